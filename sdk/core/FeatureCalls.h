#pragma once
#include "sdk/core/JQAdRebateCoinInfo.h"
#include "sdk/core/JQEnterSdkConfig.h"
#include "sdk/core/PlayerInfo.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// The few calls that the SDK's core makes up into the features above it (the pages and the
// extension features): at login, from the score store and for the home banner. The feature that
// answers a call fills its slot once, while the SDK loads, from its own folder; an empty slot
// answers as a feature that is absent would (nothing shown, nothing counted).
struct FeatureCalls {
    // At login: the notice ticker starts on the enter-SDK configuration's marquee.
    static inline std::function<void(const JQAnnounceMarqueeConfig&)> startNoticeTicker;
    // The score store's first synchronisation: the bonus pool's coin information, when it comes...
    static inline std::function<void(std::function<void(const JQAdRebateCoinInfo&)>)> requestBonusPoolInfo;
    // ...and the custom coin's total, always answered (0 on a failure).
    static inline std::function<void(std::function<void(double)>)> requestCustomCoinTotal;
    // The newcomer-welfare counters count while its guide flag is 1; the feature hears each count.
    static inline std::function<int()> newcomerWelfareGuide;
    static inline std::function<void(PlayerInfo::NewcomerWelfareTaskType, int)> newcomerWelfareCounted;
    // The offer wall's withdraw items as (package name, invited type); none before its answer.
    static inline std::function<std::vector<std::pair<std::string, int>>()> offerWallItems;
    // Shows the home offer-wall banner, when there is one.
    static inline std::function<void()> activateHomeBanner;
};

} // namespace sdk
