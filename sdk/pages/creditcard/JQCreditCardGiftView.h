#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/core/JQCommonView.h"

namespace engine {
class InputField;
}

namespace sdk {

// The credit-card gift page: it asks a US-dollar account without an e-mail address for one and
// binds it on the account service. The bind button is locked while the request runs.
class JQCreditCardGiftView : public JQCommonView {
public:
    engine::Ref<engine::GameObject> GiftView, EmailInputView, btnClaim, btnBind, btnClose;
    engine::Ref<engine::InputField> emailInput;

    void SetUp();
    void OnClaim();
    void OnBind();
    void OnClose();

protected:
    void Start() override;

private:
    bool setUp_ = false;
    bool binding_ = false;
};

} // namespace sdk
