#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "framework/IComponent.h"

#include <filesystem>
#include <memory>
#include <string>

namespace fw {

// Renders a camera once into a texture of a chosen size and saves it as PNG under the persistent
// data folder: savePath + fileName ("StreamingAssets/cameraCapture.png" by default).
class CameraCapture : public IComponent {
public:
    enum class CaptureSize { CameraSize = 0, ScreenResolution = 1, FixedSize = 2 };

    engine::Ref<engine::Camera> targetCamera;
    CaptureSize captureSize = CaptureSize::CameraSize;
    engine::Vector2 pixelSize{256, 256};
    std::string savePath = "StreamingAssets/";
    std::string fileName = "cameraCapture.png";

    // The camera's picture at that size (32 bits, point filtering); the camera's own target is
    // restored. Null for a missing camera or a size below one pixel.
    static std::shared_ptr<engine::Texture2D> capture(engine::Camera* camera, int width, int height);
    static std::shared_ptr<engine::Texture2D> capture(engine::Camera* camera);
    // Captures targetCamera at the chosen size and writes it; false (logged) when it cannot.
    bool saveCapture();
    static bool saveTexture(const std::filesystem::path& path, const engine::Texture2D& texture);
    std::filesystem::path SaveFile() const;
};

} // namespace fw
