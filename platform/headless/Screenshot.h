// Pictures of the current frame without a display: an off-screen GLES2
// context (EGL, surfaceless Mesa works with no GPU and no X server) draws the
// director's draw list at its frame size, and the pixels go to a PNG file.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Director;
}

namespace platform {

class GlesRenderer;
class TextureLoader;

// The off-screen context's renderer with a w x h target bound, for drawing
// without reading back (benchmarks); null with `error` set when there is no
// usable EGL/GLES2.
GlesRenderer* offscreenTarget(int widthPx, int heightPx, std::string& error);

// A loader for the off-screen renderer (GlesRenderer::setLoader): pictures go
// up on a thread of their own, as the desktop has them. Null with `error` set
// when there is no off-screen GL.
std::unique_ptr<TextureLoader> offscreenLoader(std::string& error);

// Draws `director.drawList()` as the screen would show it (frameSize()
// pixels, show-all fit, black bars) and writes it to `pngPath`. The context
// is made on the first call and kept for the process. False with `error` set
// when there is no usable EGL/GLES2 or the file cannot be written.
[[nodiscard]] bool writeScreenshot(const engine::Director& director, const std::string& pngPath, std::string& error);

// Same drawing, pixels returned RGBA8 top row first instead of written.
[[nodiscard]] bool captureFrame(const engine::Director& director, int& widthPx, int& heightPx,
                                std::vector<unsigned char>& rgba, std::string& error);

}  // namespace platform
