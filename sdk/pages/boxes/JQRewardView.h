#pragma once
#include "engine/core/Ref.h"
#include "sdk/core/JQCommonView.h"
#include "sdk/pages/withdraw/JQWithdrawInfo.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
}

namespace sdk {

struct AdRebateInfo;

// The one dialog through which the reward pages pay and announce a reward: box rewards of 1.00 to
// 1.50 game coins (after a rewarded advert for the boxes), amounts that the server granted, and
// cash that goes on to the withdrawal entry when the dialog closes. It may offer an advert double.
//
// The static fields describe the dialog on screen. An opener that comes while a dialog is shown is
// queued with everything it carries and shown once that dialog closes, so no credited reward goes
// unannounced and no cash request is replaced.
class JQRewardView : public JQCommonView {
public:
    static inline double rewardCoins = 0;
    static inline double rewardBonus = 0;
    static inline bool isCanDouble = false;
    static inline std::string adPlacement;
    static inline std::optional<JQWithdrawInfo> withdrawInfo;

    // The box reward: after a rewarded advert when `isShowAd`, else at once.
    static void ShowView(const std::string& adPlacement, bool isShowAd, bool isCanDouble);
    // Given amounts; pays nothing itself.
    static void ShowView(double coin, double bonus, bool doubles, const std::string& adPlacement);
    // Cash, handed to the withdrawal entry on close.
    static void ShowView(const JQWithdrawInfo& into, bool doubles);
    // What the ad rebate granted (the Christmas reward).
    static void ShowView(const AdRebateInfo& info, bool doubles);
    // The Christmas tree's reward: after a watched advert the server grants it; `rewardFinish` runs
    // once the answer is in, whatever it granted.
    static void ShowChristmasReward(std::function<void()> rewardFinish);

    engine::Ref<engine::Button> closeBtn, claimBtn, doubleBtn;
    engine::Ref<engine::GameObject> balanceContent;
    engine::Ref<engine::Text> balanceTxt;
    engine::Ref<engine::GameObject> bonusContent;
    engine::Ref<engine::Text> bonusTxt;
    engine::Ref<engine::GameObject> moneyContent;
    engine::Ref<engine::Text> moneyTxt;
    engine::Ref<engine::Button> debugBtn;
    int click = 0;
    std::optional<std::int64_t> lastClickTime;  // none: the earliest time

    void DoublesClick();
    void CloseView();
    void OpenDebug();

    // Openers waiting for the dialog on screen to close.
    static std::size_t QueuedCount() { return queue_.size(); }
    static void ResetForTests();

protected:
    void Start() override;

private:
    struct Opening {
        std::optional<double> coins, bonus;  // none: left as they are
        bool isCanDouble = false;
        std::optional<std::string> adPlacement;  // none: keep the last placement
        std::optional<JQWithdrawInfo> withdrawInfo;
        bool touchesWithdraw = false;
    };
    static void Open(Opening opening);
    static void Apply(const Opening& opening);
    static void ShowPage();
    static void Grant(const std::string& placement, bool afterAdvert, bool canDouble);
    void SetUp();

    static inline std::deque<Opening> queue_;
};

} // namespace sdk
