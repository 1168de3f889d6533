/*
 * Decides whether the credit-card button is visible for the current login and routes a tap to a
 * page. Start wires the tap and then calls FlushUI, which can be called again after the login data
 * changes. OpenCreditCardMask is a separate way in: it falls back to the mask page when no card
 * could be read.
 */
#include "sdk/pages/creditcard/JQCreditCardEntrance.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/pages/creditcard/JQCreditCardMaskView.h"
#include "sdk/pages/creditcard/JQCreditCardView.h"

#include <cctype>

namespace sdk {
namespace {

bool IsUsd() {
    if (!FrameConst::loginInfo) return false;
    std::string currency = FrameConst::loginInfo->accountDto.currency;
    for (char& c : currency) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return currency == "USD";
}

} // namespace

void JQCreditCardEntrance::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
        auto self = engine::Ref<JQCreditCardEntrance>(this);
        button->onClick.Add(self, [self] {
            if (auto* entrance = self.Get()) entrance->OpenCreditCardGift();
        });
    }
    FlushUI();
}

void JQCreditCardEntrance::FlushUI() {
    // IsUsd must stay first: it is false without a login, so the second test never reads a null
    // loginInfo.
    GetGameObject()->SetActive(IsUsd() && FrameConst::loginInfo->configDto.gameScenesMap.Balance == 1);
}

void JQCreditCardEntrance::OpenCreditCardGift() {
    if (FrameConst::loginInfo && !FrameConst::loginInfo->accountDto.email.empty()) {
        JQCreditCardView::ShowView();
        return;
    }
    SDKUIManager::Instance()->ShowView(SceneCommonType::CreditCardGiftView, std::make_shared<CreditCardMaskListener>(true));
}

void JQCreditCardEntrance::OpenCreditCardMask() {
    if (!IsUsd()) return;
    JQCreditCardView::ShowView([](bool isGuide, std::optional<JQNewUserAmount> amount) {
        // Init comes before ShowView because the mask page reads these static values in its SetUp.
        JQCreditCardMaskView::Init(isGuide, std::move(amount));
        SDKUIManager::Instance()->ShowView(SceneCommonType::CreditCardMask, std::make_shared<CreditCardMaskListener>(isGuide));
    });
}

} // namespace sdk
