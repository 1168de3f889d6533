#pragma once
#include "sdk/core/ExtendsViewModel.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/pages/withdraw/JQWithdrawInfo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

enum class PointsMallEnum : std::int32_t { None = 0, Money = 1, GiftCard = 2, Goods = 3 };

// One unlock task of a mall item.
struct Tasks {
    double amount = 0;
    std::string gameCode;  // "sign", "invite", "level", "adNumDaily" or another code
    std::string title;
    int levels = 0;
    int currentLevel = 0;
    int taked = 0;
    template <class V> void Json(V& v) {
        v("amount", amount); v("gameCode", gameCode); v("title", title); v("levels", levels);
        v("currentLevel", currentLevel); v("taked", taked);
    }
};

// One item of the mall; exhausted once withdrawTimes reaches maxWithdrawTimes.
struct WithdrawItems {
    int id = 0;
    int goodsId = 0;
    double amount = 0;
    int maxWithdrawTimes = 0;
    int withdrawTimes = 0;
    std::string image;
    int type = 0;       // PointsMallEnum
    int resetType = 0;  // 3: a new-user item
    int unCheck = 0;    // 1: the price is not held against the player's cash
    std::vector<Tasks> tasks;
    std::string title;
    template <class V> void Json(V& v) {
        v("id", id); v("goodsId", goodsId); v("amount", amount); v("maxWithdrawTimes", maxWithdrawTimes);
        v("withdrawTimes", withdrawTimes); v("image", image); v("type", type); v("resetType", resetType);
        v("unCheck", unCheck); v("tasks", tasks); v("title", title);
    }
};

// The mall's page record, shared with the currency mall.
struct JQWithdrawPage {
    double amount = 0;
    double coin = 0;
    bool sign = false;
    std::vector<WithdrawItems> withdrawItems;
    std::string withdrawType;
    std::string withdrawTypeIcon;
    int rate = 0;
    double exchange = 0;
    template <class V> void Json(V& v) {
        v("amount", amount); v("coin", coin); v("sign", sign); v("withdrawItems", withdrawItems);
        v("withdrawType", withdrawType); v("withdrawTypeIcon", withdrawTypeIcon); v("rate", rate); v("exchange", exchange);
    }
};

struct RebateSign {
    int day = 0;
    bool signResult = false;
    template <class V> void Json(V& v) { v("day", day); v("signResult", signResult); }
};

// The points mall's page model. While the extension switch is off (always, in this build) Show hands
// the player to the host app's own mall page and asks nothing of the servers; with it on, the page
// record and the new-user envelope's state decide whether the SDK's mall page opens. `commonData`
// holds the last JQWithdrawPage.
class JQPointsMallModel : public DEDADUredode::ViewModel<JQPointsMallModel> {
public:
    static constexpr const char* ShowTimeKey = "points_mall_view_show_time";
    static constexpr const char* HadGetNewUserRewardKey = "had_get_new_user_reward";

    std::vector<WithdrawItems> newUserWithdrawItems;
    // The envelope with its cash already in the account currency; none until loaded and again after
    // the novice withdrawal.
    std::optional<JQNewUserAmount> newUserAmount;
    std::optional<JQInvitationAdWithdrawRecord_beanList> newUserRecord;

    int showTime() const;
    void SetShowTime(int value);

    void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
    void Show(int level);
    static void SetGameLevel(int level) { PlayerInfo::SetGameLevel(level); }
    void ReqStar(std::function<void()> success, std::function<void()> fail) override;

    // The page record; finish gets null when it could not be had.
    void ReqAdRebateInfo(std::function<void(const JQWithdrawPage*)> finish);
    // The daily sign-in; success only when the server answered code 0.
    void Sign(std::function<void(int, bool)> success);

    const JQWithdrawPage* Page() const { return std::any_cast<JQWithdrawPage>(&commonData); }

private:
    void OpenDecision();
};

} // namespace sdk
