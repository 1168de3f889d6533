#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/core/JQExtendsView.h"
#include "sdk/pages/withdraw/JQWithdrawInfo.h"

#include <optional>

namespace engine {
class Text;
class Transform;
}

namespace sdk {

// The page that hands out the novice envelope: cash goes into the withdrawal flow as the new-user
// envelope payout, coins send the player to the points mall; a rewarded advert may follow. The
// envelope stays in `withdrawAmount` after the page is gone, for the malls.
class JQNoviceTaskRewardView : public JQExtendsView {
public:
    static inline std::optional<JQNewUserAmount> withdrawAmount;

    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Transform> light;
    engine::Ref<engine::GameObject> noThanksBtn;
    engine::Ref<engine::GameObject> withdrawBtn;

    static void Show(const JQNewUserAmount& amount);

    void OnWithdrawClick() { Withdraw(); }
    void Withdraw();
    void OnNoThanksBtnClick();
    void CloseView();

protected:
    void Start() override;
};

} // namespace sdk
