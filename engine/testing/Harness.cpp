/*
 * Puts the engine's process-wide state into a known condition, drives it frame by frame and takes
 * it down again. The services it touches are static, so two live instances would overwrite each
 * other's screen, clock and data folder. Input methods feed the event first and then run a frame,
 * which lets the engine react to it. Name lookups yield a screen point that the tap path sends
 * back as input.
 */
#include "engine/testing/Harness.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace engine::testing {

// The body reads options_ because the parameter has been moved from. Screen, clock, data folder
// and renderer are ready before LoadScene, since that call already runs a frame.
Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    Runtime::Reset();
    Input::Reset();
    Screen::Reset();
    Application::Reset();
    SystemInfo::Reset();
    Screen::Configure(options_.screenWidth, options_.screenHeight, options_.dpi);
    Clock::SetFixed(options_.utcMilliseconds);
    Clock::SetUtcOffsetMinutes(options_.utcOffsetMinutes);
    std::string pattern = (std::filesystem::temp_directory_path() / "minigames-data-XXXXXX").string();
    // mkdtemp replaces the X's in place and creates the folder, so pattern must be writable and
    // then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Harness: cannot make a temporary data folder");
    dataFolder_ = pattern;
    engine::DataFolder::Set(dataFolder_);
    if (options_.render) Renderer::Open(RenderBackend::Headless, options_.screenWidth, options_.screenHeight, "test");
    if (!options_.scene.empty()) LoadScene(options_.scene);
}

// Runtime is reset while the renderer and data folder still exist, and the database is closed
// before its folder is deleted. The error_code overload keeps a failed removal from throwing out
// of the destructor.
Harness::~Harness() {
    Runtime::Reset();
    if (options_.render) Renderer::Close();
    Input::Reset();
    Screen::Reset();
    PlayerPrefs::Close();
    engine::DataFolder::Set({});
    Clock::UseSystemClock();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
}

void Harness::Step(float seconds) {
    // Subtracting 1e-4 absorbs rounding error, so an exact multiple gains no extra frame: at dt
    // 1/45, 1 s gives 45 frames, while 0.1 s is 4.5 and rounds up to 5.
    int frames = std::max(1, static_cast<int>(std::ceil(seconds / options_.dt - 1e-4)));
    Frames(frames);
}

void Harness::Frames(int count) {
    for (int i = 0; i < count; ++i) Runtime::Step(options_.dt);
}

bool Harness::Screenshot(const std::filesystem::path& file) const {
    return Renderer::IsOpen() && Renderer::SaveScreenshot(file);
}

Color32 Harness::PixelAt(Vector2 screenPoint) const {
    return Renderer::PixelAt(static_cast<int>(std::floor(screenPoint.x)), static_cast<int>(std::floor(screenPoint.y)));
}

void Harness::Press(Vector2 screenPoint, int fingerId) {
    if (fingerId == 0) Input::PointerDown(screenPoint);
    else Input::TouchDown(fingerId, screenPoint);
    Frames(1);
}

void Harness::MoveTo(Vector2 screenPoint, int fingerId) {
    if (fingerId == 0) Input::PointerMove(screenPoint);
    else Input::TouchMove(fingerId, screenPoint);
    Frames(1);
}

void Harness::Release(Vector2 screenPoint, int fingerId) {
    if (fingerId == 0) Input::PointerUp(screenPoint);
    else Input::TouchUp(fingerId, screenPoint);
    Frames(1);
}

void Harness::Tap(Vector2 screenPoint, int fingerId) {
    Press(screenPoint, fingerId);
    Release(screenPoint, fingerId);
}

void Harness::Drag(Vector2 from, Vector2 to, float seconds, int fingerId) {
    Press(from, fingerId);
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / options_.dt - 1e-4)));
    // Starts at 1 because Press already covered the start point; the last fraction is 1, which
    // lands on the end point. A 0.1 s drag at dt 1/45 makes 5 moves, 7 frames in all.
    for (int i = 1; i <= steps; ++i) MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), fingerId);
    Release(to, fingerId);
}

bool Harness::TapObject(const std::string& name) {
    auto point = ScreenPointOf(name);
    if (!point) return false;
    Tap(*point);
    return true;
}

std::optional<Vector2> Harness::ScreenPointOf(const std::string& name) const {
    GameObject* object = GameObject::Find(name);
    if (!object) return std::nullopt;
    if (auto* rect = dynamic_cast<RectTransform*>(object->GetTransform())) {
        Canvas* canvas = nullptr;
        // Climbs from the object itself to the nearest enabled canvas. Without one, the rectangle
        // is handled as a world object below.
        for (GameObject* o = object; o && !canvas; o = o->Parent())
            for (auto* c : o->GetComponents<Canvas>())
                if (c->Enabled()) canvas = c;
        if (canvas) {
            const Vector3 centre = rect->TransformPoint(Vector3(rect->GetRect().center()));
            return RectTransformUtility::WorldToScreenPoint(canvas->EventCamera(), centre);
        }
    }
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    return Vector2(camera->WorldToScreenPoint(object->GetTransform()->Position()));
}

std::string Harness::FindText(const std::string& name) const {
    GameObject* object = GameObject::Find(name);
    // A missing object, a missing Text and an empty Text all give the same empty string.
    Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

void Harness::LoadScene(const std::string& name) {
    SceneManager::LoadScene(name);
    Runtime::Step(options_.dt);
}

} // namespace engine::testing
