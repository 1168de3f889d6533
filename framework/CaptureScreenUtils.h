#pragma once
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

#include <filesystem>
#include <memory>

namespace fw {

// A screenshot of part of the screen: the last drawn frame's pixels in `rect` (screen pixels,
// origin bottom-left) as a new 24-bit texture, also written as PNG to the persistent data folder
// (the package folder is read-only on the device). Null when nothing has been drawn yet.
class CaptureScreenUtils {
public:
    static std::shared_ptr<engine::Texture2D> CaptureScreen(const engine::Rect& rect);
    // Where CaptureScreen writes.
    static std::filesystem::path ScreenShotPath();
};

} // namespace fw
