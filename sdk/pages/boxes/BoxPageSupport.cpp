/*
 * Helpers for the reward pages: playing adverts, opening the log by quick taps, and moving an
 * object along a path. The rewarded advert gathers its many callbacks in one shared state that
 * runs a single action. The path code turns the points into samples with running lengths and then
 * looks positions up by distance, so movement is even however far apart the points lie. PathPoint
 * samples anew at every call, whereas TweenPath samples once and reuses the result.
 */
#include "sdk/pages/boxes/BoxPageSupport.h"

#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKUIManager.h"

#include <algorithm>
#include <cmath>

namespace sdk {

void PlayRewardedAdvert(const std::string& placement, std::function<void()> earned, std::function<void()> missed,
                        std::optional<engine::Ref<engine::Object>> owner) {
    // Shared by all the callbacks below, which outlive this function; the last of them to go frees
    // it.
    struct State {
        bool rewarded = false;
        bool settled = false;
        std::function<void()> earned, missed;
        void Settle(bool paid) {
            // The first end wins: a show failure followed by a close runs `missed` once, and the
            // close does nothing.
            if (settled) return;
            settled = true;
            auto& action = paid ? earned : missed;
            if (action) action();
        }
    };
    auto state = std::make_shared<State>();
    state->earned = std::move(earned);
    state->missed = std::move(missed);
    // Earning the reward only sets a mark. `earned` waits for the close, so the page does not go
    // on while the advert still covers it; a close without the mark runs `missed`.
    auto reward = [state] { state->rewarded = true; };
    AdCallbacks callbacks{
        {adCallbackType::loadShow, [] {}},
        {adCallbackType::loadFail, [state] { state->Settle(false); }},
        {adCallbackType::willShowFail, [state] { state->Settle(false); }},
        {adCallbackType::playFinish, reward},
        {adCallbackType::rewardFinish, reward},
        {adCallbackType::close, [state] { state->Settle(state->rewarded); }},
    };
    AdModel::Play(placement, AdType::reward, BannerType::size_smart, std::move(callbacks), std::move(owner));
}

void PlayInterstitialAdvert(const std::string& placement) {
    // No callbacks are passed, so the caller does not learn how the advert ends.
    AdModel::Play(placement, AdType::Interstitial, BannerType::size_smart);
}

// Opens the log at the eighth tap of a run in which each tap comes at most 250 ms after the one
// before. The caller keeps both counters between taps, and nothing is counted unless the
// configuration has isDebug set.
void OpenDebugTap(int& click, std::optional<std::int64_t>& lastClickTime) {
    const SDKConfig* config = SDKConfig::Instance();
    if (!config || !config->loginConfig.isDebug) return;
    const std::int64_t now = engine::Clock::UtcNowMilliseconds();
    if (lastClickTime && now - *lastClickTime <= 250) {
        // Read before the increment: the first tap sets `click` to 1, so the eighth finds it at 7.
        const bool eighth = click >= 7;
        ++click;
        if (eighth) {
            click = 0;
            engine::PlayerPrefs::SetInt(SDKGaming::LogOpenKey, 1);
            if (auto* host = SDKGaming::instance.Get()) host->ShowLogView();
            else if (!SDKUIManager::Instance()->IsShow(SceneType::Log)) SDKUIManager::Instance()->ShowView(SceneType::Log, nullptr);
            // Leaves lastClickTime at the seventh tap. That does no harm, since the next tap
            // brings `click` to 1 by either branch.
            return;
        }
    } else {
        click = 1;
    }
    lastClickTime = now;
}

namespace {

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only bend the curve. At t = 0 all but 2 * b
// vanishes, and half of that is b.
engine::Vector3 CatmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}

// The point `u` (0..1) of segment i; the ends of a Catmull-Rom path repeat their end points.
engine::Vector3 SegmentPoint(const std::vector<engine::Vector3>& p, PathType type, std::size_t i, float u) {
    if (type == PathType::Linear) return engine::Vector3::LerpUnclamped(p[i], p[i + 1], u);
    const auto& a = p[i == 0 ? 0 : i - 1];
    const auto& d = p[std::min(i + 2, p.size() - 1)];
    return CatmullRom(a, p[i], p[i + 1], d, u);
}

// The path sampled at even steps of each segment, with the running length at each sample.
struct Samples {
    std::vector<engine::Vector3> points;
    std::vector<float> lengths;
};

// Needs at least one point. Three points at resolution 10 give 21 samples: the start and ten for
// each of the two segments. Both lists grow together, so an index fits either one.
Samples Sample(const std::vector<engine::Vector3>& p, PathType type, int resolution) {
    Samples s;
    // A resolution of zero or less would leave out the segments and divide by zero.
    const int steps = std::max(1, resolution);
    s.points.push_back(p.front());
    s.lengths.push_back(0);
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        for (int k = 1; k <= steps; ++k) {
            auto point = SegmentPoint(p, type, i, static_cast<float>(k) / static_cast<float>(steps));
            s.lengths.push_back(s.lengths.back() + engine::Vector3::Distance(s.points.back(), point));
            s.points.push_back(point);
        }
    }
    return s;
}

// `t` is a share of the whole length, not of the number of points. With lengths 0, 1 and 4, t =
// 0.5 wants 2; the search stops at index 2, and u = (2 - 1) / 3 gives a point one third of the way
// from sample 1 to sample 2.
engine::Vector3 At(const Samples& s, float t) {
    const float total = s.lengths.back();
    if (total <= 0 || t <= 0) return s.points.front();
    if (t >= 1) return s.points.back();
    const float want = t * total;
    auto it = std::lower_bound(s.lengths.begin(), s.lengths.end(), want);
    // At least 1, so that the sample before it exists.
    const auto j = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - s.lengths.begin()));
    const float span = s.lengths[j] - s.lengths[j - 1];
    // Samples on the same spot have no span, and dividing by it must be avoided.
    const float u = span > 0 ? (want - s.lengths[j - 1]) / span : 0;
    return engine::Vector3::LerpUnclamped(s.points[j - 1], s.points[j], u);
}

} // namespace

engine::Vector3 PathPoint(const std::vector<engine::Vector3>& points, PathType type, float t, int resolution) {
    // Sample reads the first point, so an empty list has to end here, with a default vector.
    if (points.empty()) return {};
    if (points.size() == 1) return points.front();
    return At(Sample(points, type, resolution), t);
}

// The tween runs on after this function returns, so its actions share ownership of the samples and
// the progress. Without points it still runs its full duration but moves nothing; a single point
// puts the object there at each update.
std::shared_ptr<engine::Tweener> TweenPath(engine::Transform* transform, std::vector<engine::Vector3> points,
                                           float duration, PathType type, bool local, int resolution) {
    engine::Ref<engine::Transform> target(transform);
    auto samples = std::make_shared<Samples>();
    if (!points.empty()) *samples = Sample(points, type, points.size() > 1 ? resolution : 1);
    auto progress = std::make_shared<float>(0.0f);
    auto tween = engine::Tweens::To([progress] { return *progress; },
                                    [progress, samples, target, local](float t) {
                                        *progress = t;
                                        // Looked up at every update, as the object may have been
                                        // destroyed meanwhile; the tween then goes on without
                                        // moving anything.
                                        auto* moved = target.Get();
                                        if (!moved || samples->points.empty()) return;
                                        const auto point = At(*samples, t);
                                        if (local) moved->SetLocalPosition(point);
                                        else moved->SetPosition(point);
                                    },
                                    1.0f, duration);
    tween->SetTarget(transform);
    return tween;
}

} // namespace sdk
