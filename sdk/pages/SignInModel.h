#pragma once
#include "sdk/core/SDKViewLifeListener.h"
#include "sdk/core/ViewModel.h"
#include "sdk/pages/RZDataCommon.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

// The sign-in page's model: a seven-day check-in calendar of the game service (game code
// "Checkin"). The page is switched off in this build (JQSDK::SceneEntrance(SignIn) is false), so
// every show ends in its listener's OnFail("") at once and nothing is requested. Switched on, a show
// asks the game service for the calendar and opens the page with it, and a claim signs today in.
class SignInModel : public JQSDK::ViewModel<SignInModel> {
public:
    static constexpr const char* StartPath = "/api/game/checkin/start";
    static constexpr const char* FinishedPath = "/api/game/checkin/finished";
    static constexpr int DayCount = 7;

    SignInModel() { sceneType = SceneType::SignIn; }

    // The calendar of the last answer; none until one arrived.
    std::optional<RZSignConfig> config;
    // The last show came from the automatic opening after the login.
    bool isAutoShow = false;

    // The player's (or the demo panel's) show: not automatic.
    void Show(std::shared_ptr<SDKViewLifeListener> target) override { Show(false, std::move(target)); }
    // The opening after the login.
    void AutoShow(std::shared_ptr<SDKViewLifeListener> target) { Show(true, std::move(target)); }
    void Show(bool isLimitShow, std::shared_ptr<SDKViewLifeListener> target);

    // Nothing left to claim: today is signed, the week is done, or there is no calendar.
    bool IsUpLimit() override;
    std::optional<std::string> GetSignCheckDay() override;

    // Switched off: `fail` at once. Switched on: the calendar, then the page; `fail` on any failure.
    void ReqStar(std::function<void()> success, std::function<void()> fail) override;
    // Today's claim. Switched off: `fail` at once, so a claim never leaves its page busy.
    void ReqFinished(std::function<void()> success, std::function<void()> fail) override;

    // A calendar the page can show: seven awards and today's cell within them (or past the last).
    static bool IsUsable(const RZSignConfig& calendar);

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace sdk
