/*
 * Window points become drawable pixels, lose the offset of the centring bars and are divided by
 * one scale, the smaller axis ratio, so the whole frame fits undistorted. A separate function fits
 * a surface to the desktop.
 */
#include "WindowFit.h"

#include <algorithm>
#include <cmath>

namespace frontend {

float WindowFit::frameScale() const {
    if (framePx.width <= 0 || framePx.height <= 0) return 1;
    return std::min(drawableW / framePx.width, drawableH / framePx.height);
}

float WindowFit::framePerWindowUnit() const {
    const float k = frameScale();
    return k > 0 && windowW > 0 ? static_cast<float>(drawableW) / windowW / k : 1;
}

engine::Vec2 WindowFit::windowToFrame(float x, float y) const {
    const float k = frameScale();
    if (k <= 0 || windowW <= 0 || windowH <= 0) return {x, y};
    const float dx = x * drawableW / windowW, dy = y * drawableH / windowH;
    // An 800 x 480 drawable with a 320 x 480 frame gives k = 1 and left = 240, so drawable x 240
    // is frame x 0.
    const float left = (drawableW - framePx.width * k) / 2, top = (drawableH - framePx.height * k) / 2;
    return {(dx - left) / k, (dy - top) / k};
}

engine::Vec2 WindowFit::normalizedToFrame(float fx, float fy) const {
    return windowToFrame(fx * windowW, fy * windowH);
}

void initialWindowSize(int surfaceW, int surfaceH, int usableW, int usableH, int& windowW, int& windowH) {
    double s = 1;
    // With no usable area given the surface keeps its size; the 1.0 below stops a small one being
    // enlarged.
    if (usableW > 0 && usableH > 0)
        s = std::min({1.0, static_cast<double>(usableW) / surfaceW, static_cast<double>(usableH) / surfaceH});
    windowW = std::max(1, static_cast<int>(std::lround(surfaceW * s)));
    windowH = std::max(1, static_cast<int>(std::lround(surfaceH * s)));
}

}  // namespace frontend
