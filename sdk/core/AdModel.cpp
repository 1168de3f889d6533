#include "sdk/core/AdModel.h"

#include "engine/core/Log.h"
#include "sdk/bridge/PlatformUtil.h"
#include "sdk/core/EnumNames.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/core/SDKUIManager.h"

#include <algorithm>

namespace sdk {
namespace {

constexpr std::string_view adTypeNames[] = {"reward", "Interstitial", "reward2"};
constexpr std::string_view bannerTypeNames[] = {"size_32050", "size_32090", "size_30050", "size_smart"};
constexpr std::string_view callbackNames[] = {"loadShow", "loadFail",     "close",      "click",
                                              "willShow", "willShowFail", "playFinish", "rewardFinish"};

bool Filtered(const std::string& entrance) {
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

// One play: the caller's actions still to call, and whether it heard anything yet.
struct AdModel::PlayState {
    std::string placement;
    std::optional<AdCallbacks> callbacks;
    bool answered = false;
    bool gaveUp = false;
};

void AdModel::Play(const std::string& adPlacement, AdType adType, BannerType bannerType,
                   std::optional<AdCallbacks> callbacks) {
    engine::Log::Info("广告播放调用-> adPlacement = " + adPlacement + ", adType = " + ToString(adType));
    isReward = false;
    auto play = std::make_shared<PlayState>();
    play->placement = adPlacement;
    play->callbacks = std::move(callbacks);
    std::erase_if(waiting_, [](const auto& weak) { return weak.expired(); });
    waiting_.push_back(play);
    SDKUIManager::Instance()->ShowView(SceneType::AdLoad, nullptr);
    PlatformUtil::GetInstance()->PlayAd(adPlacement, std::to_string(static_cast<std::int32_t>(adType)),
                                        ToString(bannerType),
                                        [play](const std::string& answer) { Answer(play, answer); });
}

void AdModel::Answer(const std::shared_ptr<PlayState>& play, const std::string& answer) {
    SDKUIManager::Instance()->HideView(SceneType::AdLoad);
    if (play->gaveUp) {
        engine::Log::Warning("广告回调已超时，忽略: " + play->placement + " " + answer);
        return;
    }
    play->answered = true;
    const auto type = ParseAdCallbackType(answer);
    if (!type) {
        engine::Log::Warning("广告回调类型未知: " + answer);
        return;
    }
    if ((*type == adCallbackType::playFinish || *type == adCallbackType::rewardFinish) && !isReward) {
        isReward = true;
        PlayerInfo::AddNewcomerWelfareData(PlayerInfo::NewcomerWelfareTaskType::ad_num, 1);
    }
    if (!play->callbacks) return;
    auto it = play->callbacks->find(*type);
    if (it == play->callbacks->end() || !it->second) return;
    auto action = std::move(it->second);
    play->callbacks->erase(it);  // before the call: an action that plays again cannot see itself
    action();
}

void AdModel::LoadTimedOut() {
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto& weak : waiting) {
        auto play = weak.lock();
        if (!play || play->answered || play->gaveUp) continue;
        engine::Log::Warning("广告加载超时: " + play->placement);
        Answer(play, ToString(adCallbackType::loadFail));
        play->gaveUp = true;
    }
}

std::size_t AdModel::WaitingPlays() {
    return static_cast<std::size_t>(std::count_if(waiting_.begin(), waiting_.end(), [](const auto& weak) {
        auto play = weak.lock();
        return play && !play->answered && !play->gaveUp;
    }));
}

void AdModel::HideBanner(const std::string& entrance) {
    if (Filtered(entrance)) return;
    --showBannerCount;
    PlatformUtil::GetInstance()->HideBanner();
}

void AdModel::ShowBanner(const std::string& entrance) {
    if (Filtered(entrance)) return;
    if (showBannerCount <= 0) ++showBannerCount;
    if (showBannerCount >= 1) PlatformUtil::GetInstance()->ShowBanner();
}

} // namespace sdk
