#pragma once
#include "engine/core/Result.h"
#include "sdk/pages/RZDataCommon.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace sdk {

// The client of the game service's achievement chests: the state with the next chest, the claim of
// the reached chest (its balance goes to the score system before the caller hears of it), the
// doubling of a claimed award, and the reports of the achievement advert. It keeps nothing between
// calls and shows nothing itself but the loading page; every request ends in exactly one call of
// its success or its fail action, which must both be given.
class AchievementModel {
public:
    using Success = std::function<void(const RZData_Achievement&)>;
    using Fail = std::function<void(const std::string&)>;

    static constexpr const char* StartPath = "/api/game/achievement/start";
    static constexpr const char* FinishedPath = "/api/game/achievement/finished";
    static constexpr const char* DoublesPath = "/api/game/doubles";

    static AchievementModel* Instance();

    void GetData(bool showLoading, Success success, Fail fail);
    void ReachReward(bool showLoading, Success success, Fail fail);
    // `success` gets `data` with the extra award added, nothing more to double and the new balance.
    void DoubleReward(bool showLoading, RZData_Achievement data, Success success, Fail fail);

    void AdClick();
    void AdShow();
    void AdSuccess();
    void AdFailed();

    void ShowLoading();
    void HideLoading();

private:
    // POSTs `body` to the game service; `read` turns the data of a code-0 answer into the record
    // for `success`, or a failure text.
    void Request(const char* path, std::string body, bool showLoading,
                 std::function<engine::Result<RZData_Achievement>(const nlohmann::json&)> read, Success success,
                 Fail fail);
};

} // namespace sdk
