/*
 * Fetches the check-in calendar, opens the page with it and claims the current day. Show leads to
 * ReqStar, which stores a calendar only if IsUsable accepts it; ReqFinished puts the claim's
 * answer through the same test, then replaces the calendar and passes the new balance to
 * ScoreInfoSys. Both requests first ask whether the page is on and otherwise fail without sending
 * anything.
 */
#include "sdk/pages/SignInModel.h"

#include "engine/core/Log.h"
#include "sdk/core/JQSDK.h"
#include "sdk/pages/ScoreInfoSys.h"
#include "sdk/pages/dormant/GameServiceCall.h"

#include <utility>

namespace sdk {
namespace {

// Callers may leave an action out. The void result allows `return Run(fail)` in functions that
// return nothing.
void Run(const std::function<void()>& action) {
    if (action) action();
}

void Failed(const char* what, const std::string& error) {
    engine::Log::Error(std::string("<color=#FF0000>SignInModel</color> ") + what + ": " + error);
}

}  // namespace

void SignInModel::Show(bool isLimitShow, std::shared_ptr<SDKViewLifeListener> target) {
    if (ViewIsShow(sceneType) || !JQSDK::SceneEntrance(SceneType::SignIn)) {
        if (target) target->OnFail("");
        return;
    }
    isAutoShow = isLimitShow;
    listener = target;
    // The failure action captures `target` itself, so it tells this show's listener even if a
    // later show has replaced `listener`.
    ReqStar(nullptr, [target] {
        if (target) target->OnFail("");
    });
}

// Days count from 0: with seven days, 6 is the last one to claim and 7 means the week is over.
bool SignInModel::IsUpLimit() { return !config || config->checkedToday == 1 || config->currentDay > DayCount - 1; }

std::optional<std::string> SignInModel::GetSignCheckDay() {
    if (!config) return std::nullopt;
    return std::to_string(config->currentDay);
}

bool SignInModel::IsUsable(const RZSignConfig& calendar) {
    // A currentDay of 7 passes although no award has that index, because a finished week must
    // still be accepted.
    return calendar.awards.size() == static_cast<std::size_t>(DayCount) && calendar.currentDay >= 0 &&
           calendar.currentDay <= DayCount && (calendar.checkedToday == 0 || calendar.checkedToday == 1);
}

void SignInModel::ReqStar(std::function<void()> success, std::function<void()> fail) {
    SetReqCallBack(success, fail);
    if (!JQSDK::IsDormantPageOn(sceneType)) return Run(fail);
    ShowWithAnswer<RZData_Sign>(
        this, StartPath, alive_,
        [this](RZData_Sign& answer) -> std::string {
            // The returned text is the reason for a refusal, and the empty text accepts the
            // calendar. A refused answer leaves the former `config` in place.
            if (!IsUsable(answer.config)) return "not seven days with today among them";
            config = std::move(answer.config);
            return "";
        },
        success, fail, [](const std::string& error) { Failed("calendar", error); });
}

void SignInModel::ReqFinished(std::function<void()> success, std::function<void()> fail) {
    if (!JQSDK::IsDormantPageOn(sceneType)) return Run(fail);
    PostGameService<RZData_Sign>(
        FinishedPath, GetReqParam(), alive_,
        [this, success, fail](RZData_Sign answer) {
            // Tested before anything is stored: an unusable answer changes neither the calendar
            // nor the known balance.
            if (!IsUsable(answer.config)) {
                Failed("claim", "not seven days with today among them");
                return Run(fail);
            }
            config = std::move(answer.config);
            ScoreInfoSys::UpdateScore(answer.userCoin.sysCode, answer.userCoin.coin);
            Run(success);
        },
        [fail](const std::string& error) {
            Failed("claim", error);
            Run(fail);
        });
}

} // namespace sdk
