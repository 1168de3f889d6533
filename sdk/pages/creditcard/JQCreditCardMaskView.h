#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/core/JQCommonView.h"
#include "sdk/core/SDKViewLifeListener.h"
#include "sdk/pages/withdraw/JQWithdrawInfo.h"

#include <functional>
#include <optional>
#include <vector>

namespace sdk {

// The credit-card mask, opened instead of the card page when the account has no card yet: as a
// guide it offers the new-user envelope as the first card payout; otherwise it shows its lines one
// a second before the player may close it. Closing it ends the guide for good.
class JQCreditCardMaskView : public JQCommonView {
public:
    static inline bool _isGuide = false;
    static inline std::optional<JQNewUserAmount> _amount;

    engine::Ref<engine::GameObject> btn_close, btn_claim, btn_close_mask;
    std::vector<engine::Ref<engine::GameObject>> txts;
    float _time = 0;
    int timeIndex = 0;

    static void Init(bool isGuide, std::optional<JQNewUserAmount> amount);

    void SetUp();
    void Close();
    void Claim();

protected:
    void Start() override;
    void Update() override;

private:
    bool setUp_ = false;
};

// The life listener of the gift and mask pages that the entrance opens: when a guide page goes
// away it runs the entrance model's follow-up action, if one was given.
class CreditCardMaskListener : public SDKViewLifeListener {
public:
    explicit CreditCardMaskListener(bool isGuide) : _isGuide(isGuide) {}
    void OnShow() override {}
    void OnOpen() override {}
    void OnFail(const std::string&) override {}
    void OnHide() override {}
    void OnDestroy() override;

private:
    bool _isGuide;
};

// Holds the follow-up action of the entrance's guide pages; nothing in the SDK sets it.
class JQCreaditCardEntranceModle {
public:
    static JQCreaditCardEntranceModle* Instance() {
        static JQCreaditCardEntranceModle model;
        return &model;
    }
    std::function<void()> JQCreaditCardEntranceGuide;
};

} // namespace sdk
