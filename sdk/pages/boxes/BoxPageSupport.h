#pragma once
#include "engine/anim/Tweens.h"
#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace sdk {

// What the reward dialog, the boxes and the slot machine share.

// A rewarded advert of a page's placement: `earned` runs once when the advert closes after its
// reward was given; `missed` once when it fails to load or to show, or closes before its reward.
// With an owner, neither runs once the owner is gone.
void PlayRewardedAdvert(const std::string& placement, std::function<void()> earned, std::function<void()> missed,
                        std::optional<engine::Ref<engine::Object>> owner = std::nullopt);

// An interstitial advert of a page's placement, without callbacks.
void PlayInterstitialAdvert(const std::string& placement);

// One tap on the hidden log switch of a page (the reward dialog's and the slot's unmarked button):
// eight taps, each at most 250 ms after the one before, store "rz_log_open" = 1 and open the SDK
// log page. The log page shows the server traffic, so the switch works only in a debug build of the
// SDK configuration (`isDebug`); otherwise a tap does nothing at all.
void OpenDebugTap(int& click, std::optional<std::int64_t>& lastClickTime);

// A page model's show counted now: the interval starts again and today's count rises, or only the
// interval when `count` is false.
template <class Model>
void MarkShown(Model* model, bool count = true) {
    model->lastShowTime = engine::Clock::UtcNowMilliseconds();
    if (count) model->SetCurrentLevel(model->currentLevel() + 1);
}

enum class PathType { Linear, CatmullRom };

// Moves a transform through `points` (local or world positions) in `duration` seconds at an even
// speed along the path, each segment measured in `resolution` steps; a Catmull-Rom path passes
// through every point on a smooth curve. The tween's target is the transform, so it stops with it.
std::shared_ptr<engine::Tweener> TweenPath(engine::Transform* transform, std::vector<engine::Vector3> points,
                                           float duration, PathType type, bool local, int resolution = 10);

// The point at `t` (0..1) of a path as TweenPath moves along it.
engine::Vector3 PathPoint(const std::vector<engine::Vector3>& points, PathType type, float t, int resolution = 10);

} // namespace sdk
