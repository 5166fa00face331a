#include "MemoryUse.h"

#include <cstdlib>  // defines __GLIBC__ where it is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace desktop {

void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    // glibc's own starting threshold, now fixed: setting it stops the growth.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace desktop
