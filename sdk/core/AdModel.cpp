/*
 * Carries an advert from the request to the caller's actions. Play records a PlayState in
 * loading_, shows the loading page and calls the bridge, whose answers come back by name through
 * Answer. Answer moves the play from Loading to Playing to Ended, counts rewards and hands the
 * event to Deliver. A hook in the frame loop ends plays whose first answer is overdue. The plays
 * share the loading list, the newest play's number and the reward flag, while the banner functions
 * only keep a count of their own.
 */
#include "sdk/core/AdModel.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/core/EnumNames.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/core/SDKUIManager.h"

#include <algorithm>

namespace sdk {
namespace {

// The names in these three tables stand in the order of their enum's numbers; a new value must be
// added at the same position in both.
constexpr std::string_view adTypeNames[] = {"reward", "Interstitial", "reward2"};
constexpr std::string_view bannerTypeNames[] = {"size_32050", "size_32090", "size_30050", "size_smart"};
constexpr std::string_view callbackNames[] = {"loadShow", "loadFail",     "close",      "click",
                                              "willShow", "willShowFail", "playFinish", "rewardFinish"};

bool Filtered(const std::string& entrance) {
    // The match is exact and case-sensitive: "Toast" is filtered, "toast" is not.
    return std::any_of(AdModel::BannerFilter.begin(), AdModel::BannerFilter.end(),
                       [&](const char* name) { return entrance == name; });
}

} // namespace

std::string ToString(AdType type) { return detail::EnumName(type, adTypeNames); }
std::string ToString(BannerType type) { return detail::EnumName(type, bannerTypeNames); }
std::string ToString(adCallbackType type) { return detail::EnumName(type, callbackNames); }
std::optional<adCallbackType> ParseAdCallbackType(std::string_view name) {
    return detail::EnumFromName<adCallbackType>(name, callbackNames);
}

// One play: the caller's actions still to call, where it stands, and whom it answers to.
struct AdModel::PlayState {
    // Moves forward only. A play leaves loading_ when it leaves Loading.
    enum class Stage { Loading, Playing, Ended };
    std::uint64_t id = 0;
    std::string placement;
    // Deliver removes each entry it uses, which is what limits an action to one call.
    std::optional<AdCallbacks> callbacks;
    // Empty means no owner was named and the actions run unconditionally; a reference that is set
    // but dead blocks them.
    std::optional<engine::Ref<engine::Object>> owner;
    double giveUpAt = 0;
    Stage stage = Stage::Loading;
    bool gaveUp = false;
    bool rewarded = false;
};

namespace {

bool IsOutcome(adCallbackType type) {
    return type == adCallbackType::loadFail || type == adCallbackType::willShowFail || type == adCallbackType::close;
}

// A play may report both names. Each can reach its own action, but Rewarded counts the pair once.
bool IsReward(adCallbackType type) {
    return type == adCallbackType::playFinish || type == adCallbackType::rewardFinish;
}

} // namespace

void AdModel::EnsureClock() {
    // Within one run of the loop this returns early, so many plays share a single hook.
    if (clockGeneration_ == engine::Runtime::Generation()) return;
    // A new run of the frame loop (a test's new world): plays of the old one have nobody to answer.
    clockGeneration_ = engine::Runtime::Generation();
    loading_.clear();
    engine::Runtime::AddHook(engine::FramePhase::Timers, [] { GiveUpLateLoads(); });
}

void AdModel::Play(const std::string& adPlacement, AdType adType, BannerType bannerType,
                   std::optional<AdCallbacks> callbacks, std::optional<engine::Ref<engine::Object>> owner) {
    engine::Log::Info("广告播放调用-> adPlacement = " + adPlacement + ", adType = " + ToString(adType));
    isReward = false;
    // Must come before the play is added to loading_, because a new run clears that list and would
    // drop the play with it.
    EnsureClock();
    auto play = std::make_shared<PlayState>();
    play->id = ++lastPlay_;
    play->placement = adPlacement;
    play->callbacks = std::move(callbacks);
    play->owner = std::move(owner);
    play->giveUpAt = engine::Time::RealtimeAsDouble() + LoadTimeout;
    // The list entry and the loading page must both be in place before the bridge is called:
    // PlatformUtilDefault can answer from inside PlayAd, and StopLoading then has to find the play
    // and hide the page.
    loading_.push_back(play);
    SDKUIManager::Instance()->ShowView(SceneType::AdLoad, nullptr);
    // The lambda shares ownership of the play, so it outlives its entry in loading_ and a late
    // reward still finds its callbacks.
    PlatformUtil::GetInstance()->PlayAd(adPlacement, std::to_string(static_cast<std::int32_t>(adType)),
                                        ToString(bannerType),
                                        [play](const std::string& answer) { Answer(play, answer); });
}

void AdModel::Answer(const std::shared_ptr<PlayState>& play, const std::string& answer) {
    const auto type = ParseAdCallbackType(answer);
    if (play->stage == PlayState::Stage::Ended) {
        // The play has its outcome; only a reward the player earned after it still counts.
        if (type && IsReward(*type)) {
            engine::Log::Warning("广告奖励晚于结束到达: " + play->placement + " " + answer);
            Rewarded(*play);
            Deliver(*play, *type);
            return;
        }
        engine::Log::Warning(std::string(play->gaveUp ? "广告回调已超时，忽略: " : "广告已结束，忽略回调: ") +
                             play->placement + " " + answer);
        return;
    }
    if (!type) {
        // Not an answer the play can act on: it keeps waiting, and gives up in time if nothing follows.
        engine::Log::Warning("广告回调类型未知: " + answer);
        return;
    }
    // Any known name counts as the first answer, even click or close. From then on the play has no
    // time limit.
    if (play->stage == PlayState::Stage::Loading) {
        play->stage = PlayState::Stage::Playing;
        StopLoading(play);
    }
    // The stage and the reward are settled before the action runs, so an action can read isReward,
    // and one that triggers another answer for this play finds it already ended.
    if (IsOutcome(*type)) play->stage = PlayState::Stage::Ended;
    if (IsReward(*type)) Rewarded(*play);
    Deliver(*play, *type);
}

void AdModel::Rewarded(PlayState& play) {
    if (play.rewarded) return;
    play.rewarded = true;
    // The flag speaks of the latest play: a late reward of an older one does not make a newer one rewarded.
    if (play.id == lastPlay_) isReward = true;
    // Goes up by one for each rewarded play, including an older one that leaves isReward
    // untouched.
    PlayerInfo::AddNewcomerWelfareData(PlayerInfo::NewcomerWelfareTaskType::ad_num, 1);
}

void AdModel::Deliver(PlayState& play, adCallbackType type) {
    if (!play.callbacks) return;
    auto it = play.callbacks->find(type);
    if (it == play.callbacks->end() || !it->second) return;
    // Moved out first, since erasing the entry destroys the function stored in it. The entry is
    // spent even if the owner then turns out to be dead.
    auto action = std::move(it->second);
    play.callbacks->erase(it);  // before the call: an action that plays again cannot see itself
    if (play.owner && !*play.owner) {
        engine::Log::Warning("广告回调的调用者已销毁，忽略: " + play.placement + " " + ToString(type));
        return;
    }
    action();
}

void AdModel::StopLoading(const std::shared_ptr<PlayState>& play) {
    std::erase(loading_, play);
    if (loading_.empty()) SDKUIManager::Instance()->HideView(SceneType::AdLoad);
}

void AdModel::GiveUpLateLoads() {
    if (loading_.empty()) return;
    const double now = engine::Time::RealtimeAsDouble();
    // Collected in a separate list because StopLoading erases from loading_ and a loadFail action
    // may call Play, which appends to it; either would break a loop running over loading_ itself.
    std::vector<std::shared_ptr<PlayState>> late;
    for (const auto& play : loading_)
        if (now >= play->giveUpAt) late.push_back(play);
    for (const auto& play : late) {
        engine::Log::Warning("广告加载超时: " + play->placement);
        play->stage = PlayState::Stage::Ended;
        play->gaveUp = true;
        StopLoading(play);
        Deliver(*play, adCallbackType::loadFail);
    }
}

std::size_t AdModel::WaitingPlays() { return loading_.size(); }

// Clears just the waiting list. Play numbers, isReward and the banner count carry over.
void AdModel::ResetForTests() { loading_.clear(); }

double AdModel::LoadSecondsLeft() {
    double last = 0;
    for (const auto& play : loading_) last = std::max(last, play->giveUpAt);
    // With deadlines at 100 and 104 and the time at 98, the result is 6. The lower bound covers a
    // deadline that has passed before the hook has run.
    return loading_.empty() ? 0 : std::max(0.0, last - engine::Time::RealtimeAsDouble());
}

void AdModel::HideBanner(const std::string& entrance) {
    if (Filtered(entrance)) return;
    // Has no floor: two hides starting from 1 leave the count at -1.
    --showBannerCount;
    PlatformUtil::GetInstance()->HideBanner();
}

void AdModel::ShowBanner(const std::string& entrance) {
    if (Filtered(entrance)) return;
    // Raises the count by one only from 0 or below, so repeated shows stop at 1. From -1 the first
    // show gives 0 and no banner, and the second gives 1 and shows it.
    if (showBannerCount <= 0) ++showBannerCount;
    if (showBannerCount >= 1) PlatformUtil::GetInstance()->ShowBanner();
}

} // namespace sdk
