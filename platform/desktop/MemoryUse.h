// How the desktop program asks the C library to hold its memory.
#pragma once

#include <cstddef>

namespace desktop {

// Large blocks (decoded pictures, a few MB each, freed once the GL holds
// them) are mapped on their own and go back to the system when freed, rather
// than staying in the heap after glibc raises its mapping threshold on the
// first such free: the loading scene's peak is then what it holds, not what
// it once held.
void returnLargeBlocksWhenFreed();

// Bytes decoded ahead of their upload: a stage's pictures are decoded and
// uploaded a megabyte at a time, well within the first half of its fade.
inline constexpr size_t kPreloadBacklog = 1 << 20;

// Gives the system back the free pages inside the heap. A left stage's small
// pictures, its scene and the GL's copies leave holes there that the next
// stage's, of other sizes, do not fill: without this they add up to more
// than a megabyte over the fifty stages.
void returnFreedMemory();

// Calls returnFreedMemory() once each time a stage's pictures went: given the
// picture cache's lettings() after the renderer deleted its copies of them.
class FreedMemory {
public:
    void returnAfter(unsigned lettings) {
        if (lettings == m_returned) return;
        m_returned = lettings;
        returnFreedMemory();
    }

private:
    unsigned m_returned = 0;
};

}  // namespace desktop
