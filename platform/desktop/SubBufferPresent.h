// Shows part of the back buffer without swapping (GLX_MESA_copy_sub_buffer):
// the back buffer keeps the last frame, so a frame where a small thing moves
// repaints and shows only the rectangle around it. Where the window's GL is
// not GLX with that extension, available() is false and the caller swaps as
// usual.
#pragma once

#include "platform/common/GlesRenderer.h"

namespace desktop {

class SubBufferPresent {
public:
    // Looks for the extension on the context current now (after the window's
    // context is made current).
    void open();
    bool available() const { return m_copy != nullptr; }
    // Copies `area` (drawable pixels, origin bottom-left) of the back buffer to the window.
    void show(const platform::PixelRect& area) const;

private:
    using CopyFn = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
    CopyFn m_copy = nullptr;
    void* m_display = nullptr;
    unsigned long m_drawable = 0;
};

}  // namespace desktop
