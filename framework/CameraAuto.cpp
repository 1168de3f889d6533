/*
 * Adjusts an orthographic camera's size to the screen once, at Start.
 */
#include "framework/CameraAuto.h"

#include "engine/device/Screen.h"

namespace fw {

void CameraAuto::Start() {
    if (!camera) camera = GetComponent<engine::Camera>();
    engine::Camera* own = camera.Get();
    if (!own || engine::Screen::Height() <= 0) return;
    own->SetOrthographic(true);
    const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // Builds on the present size, so running it again would scale again. At 1080 x 1920, size 5
    // becomes about 4.75.
    own->SetOrthographicSize(aspect * own->OrthographicSize() * fDefaultRatio * 3);
}

} // namespace fw
