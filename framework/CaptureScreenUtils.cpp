/*
 * Reads a rectangle of the drawn screen into a texture and hands it to CameraCapture::saveTexture
 * for writing.
 */
#include "framework/CaptureScreenUtils.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "framework/CameraCapture.h"

namespace fw {

std::filesystem::path CaptureScreenUtils::ScreenShotPath() { return engine::DataFolder::Path() / "ScreenShot.png"; }

std::shared_ptr<engine::Texture2D> CaptureScreenUtils::CaptureScreen(const engine::Rect& rect) {
    // Fractions are cut off, so a side shorter than one pixel becomes 0 and is refused below.
    const int width = static_cast<int>(rect.width), height = static_cast<int>(rect.height);
    if (width <= 0 || height <= 0 || !engine::Renderer::IsOpen() || engine::Renderer::FramesRendered() == 0) {
        engine::Log::Error("CaptureScreenUtils: no drawn frame to capture");
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, false);
    texture->ReadPixels(rect, 0, 0);
    texture->Apply();
    // The texture is returned whether or not the file could be written. Each capture replaces the
    // previous file.
    CameraCapture::saveTexture(ScreenShotPath(), *texture);
    return texture;
}

} // namespace fw
