// How the desktop program asks the C library to hold its memory.
#pragma once

namespace desktop {

// Large blocks (decoded pictures, a few MB each, freed once the GL holds
// them) are mapped on their own and go back to the system when freed, rather
// than staying in the heap after glibc raises its mapping threshold on the
// first such free: the loading scene's peak is then what it holds, not what
// it once held.
void returnLargeBlocksWhenFreed();

}  // namespace desktop
