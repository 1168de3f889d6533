#pragma once
#include "sdk/core/JQExtendsView.h"

namespace sdk {

// The credit-card home button of US-dollar accounts, shown only while the login's balance switch
// is 1 (the login turns it off, so after a login it stays hidden until the demo panel refreshes
// it). A tap opens the card page for an account with an e-mail, else the gift page that asks for
// one. It is a button, not a page: it leaves the advert banner alone.
class JQCreditCardEntrance : public JQExtendsView {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<JQCreditCardEntrance>(*this); }

    void FlushUI();
    void OpenCreditCardGift();
    void OpenCreditCardMask();

protected:
    void Start() override;
    void OnEnable() override {}
    void OnDisable() override {}
};

} // namespace sdk
