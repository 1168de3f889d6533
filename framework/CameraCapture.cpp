/*
 * Takes a camera picture off screen and stores it as PNG. saveCapture picks the size, capture
 * renders into a temporary target and reads the pixels back, and saveTexture encodes and writes
 * them; capture and saveTexture are static and also work without a component.
 */
#include "framework/CameraCapture.h"

#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/DataFolder.h"

#include <fstream>

namespace fw {

std::shared_ptr<engine::Texture2D> CameraCapture::capture(engine::Camera* camera, int width, int height) {
    if (!camera || width < 1 || height < 1) {
        engine::Log::Error("CameraCapture: no camera or no size to capture");
        return nullptr;
    }
    auto target = std::make_shared<engine::RenderTexture>(width, height, 24);
    target->SetAntiAliasing(8);
    // The camera's target and the active render texture are both changed below, so both are
    // remembered to be put back.
    const auto previousTarget = camera->TargetTexture();
    const auto previousActive = engine::RenderTexture::Active();
    camera->SetTargetTexture(target);
    camera->Render();
    // ReadPixels is given no source; the new target has to be active before it runs.
    engine::RenderTexture::SetActive(target);
    auto picture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
    picture->SetFilterMode(engine::FilterMode::Point);
    picture->ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    picture->Apply();
    // Restored only after the pixels are read. Without this the camera would go on drawing into
    // the temporary target.
    camera->SetTargetTexture(previousTarget);
    engine::RenderTexture::SetActive(previousActive);
    return picture;
}

std::shared_ptr<engine::Texture2D> CameraCapture::capture(engine::Camera* camera) {
    return capture(camera, engine::Screen::Width(), engine::Screen::Height());
}

// The strings are joined without a separator, so savePath needs its own trailing slash: "shots"
// and "a.png" would give "shotsa.png".
std::filesystem::path CameraCapture::SaveFile() const { return engine::DataFolder::Path() / (savePath + fileName); }

bool CameraCapture::saveCapture() {
    engine::Camera* camera = targetCamera.Get();
    if (!camera) {
        engine::Log::Error("CameraCapture: no target camera");
        return false;
    }
    // A captureSize outside the enum leaves both at 0, which capture refuses.
    int width = 0, height = 0;
    switch (captureSize) {
        case CaptureSize::FixedSize:
            // Fractions are cut off: 256.9 becomes 256, and 0.5 becomes 0, which capture refuses.
            width = static_cast<int>(pixelSize.x);
            height = static_cast<int>(pixelSize.y);
            break;
        case CaptureSize::CameraSize:
            width = camera->PixelWidth();
            height = camera->PixelHeight();
            break;
        case CaptureSize::ScreenResolution:
            width = engine::Screen::Width();
            height = engine::Screen::Height();
            break;
    }
    auto picture = capture(camera, width, height);
    return picture && saveTexture(SaveFile(), *picture);
}

bool CameraCapture::saveTexture(const std::filesystem::path& path, const engine::Texture2D& texture) {
    const auto bytes = texture.EncodeToPNG();
    if (bytes.empty()) return false;
    std::error_code error;
    // The error code keeps this call from throwing on a file system error; a folder that is still
    // absent shows up as a failed stream below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state and the write does nothing, so this one
    // check covers both.
    if (!out) {
        engine::Log::Error("CameraCapture: cannot write " + path.string());
        return false;
    }
    return true;
}

} // namespace fw
