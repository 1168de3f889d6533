#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/core/JQCommonView.h"
#include "sdk/pages/withdraw/JQWithdrawInfo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class InputField;
class Text;
}

namespace sdk {

// What the single-field payout pages (the e-mail page and the BRL, THB, RUB, NGN and PHP pages)
// share: an input panel that asks for the payee, a send panel that shows it, the check of the form,
// the bind and the apply. Each page says what differs: its wallet, its saved account, its check and
// toast, its cancel, whether an account is already bound, and its guide panels.
class JQWithdrawAccountView : public JQCommonView {
public:
    engine::Ref<engine::GameObject> emailContent, inputBg, sendBg;
    engine::Ref<engine::InputField> emailInput;
    engine::Ref<engine::Text> emailText, labAmount;
    engine::Ref<engine::GameObject> btn_ok, btn_cancel, btn_send, btn_back, btn_reset;

    std::shared_ptr<JQWithdrawInfo> _withdrawInfo;
    std::function<void()> _withdrawSuccess;
    std::optional<JQAccountInfo> _accountInfo;

    // The account set-up with the saved account (none when nothing matched).
    virtual void SetAccount(std::optional<JQAccountInfo> saved);

    void OnOk();
    virtual void OnCancel();
    void OnSend();
    virtual void OnBack();
    void OnReset();
    // Closes the page unless it is locked.
    void Close();

    // A tap on `button` runs `action` on the page while the page lives.
    template <class Page>
    static void WireButton(const engine::Ref<engine::GameObject>& button, Page* page, void (Page::*action)());

    // Applies the payout and then closes `page` (when it still lives); `withdrawSuccess` runs on an
    // accepted payout whether or not the page is still there.
    static void ApplyAndClose(engine::Ref<JQCommonView> page, std::shared_ptr<JQWithdrawInfo> info,
                              std::function<void()> withdrawSuccess);

    // Opens the page of `type` after the account list, with the last listed account of its wallet.
    template <class Page>
    static void OpenWithAccounts(SceneCommonType type, std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess);

protected:
    // Wires the template's buttons once, when the page is set up.
    virtual void Wire();

    // The wallet bound by the page.
    virtual std::string WalletType() const = 0;
    // Whether a listed account is one the page keeps as saved.
    virtual bool IsSaved(const JQAccountInfo& account) const { return account.withdrawType == WalletType(); }
    virtual bool CheckAccount(const std::string& text) const = 0;
    virtual void ShowBadAccount() const;
    // The account the send panel holds is known to the pay service.
    virtual bool IsBound() const { return _accountInfo.has_value(); }
    virtual void SendUnbound();
    // Shows the input panel when no payee is known; guides may show another panel first.
    virtual void ShowInput();
    virtual void OnConfirmed() {}
    virtual std::string SavedPayee() const;

    void ShowPanels(bool input);
    void Apply();
    void HideAllPanels();
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
    static bool IsActive(const engine::Ref<engine::GameObject>& object);

    bool wired_ = false;
};

} // namespace sdk

#include "engine/ui/Button.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/pages/withdraw/JQWithdrawUtils.h"

namespace sdk {

template <class Page>
void JQWithdrawAccountView::WireButton(const engine::Ref<engine::GameObject>& button, Page* page, void (Page::*action)()) {
    auto* object = button.Get();
    auto* control = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!control) return;
    auto self = engine::Ref<Page>(page);
    control->onClick.Add(self, [self, action] {
        if (auto* target = self.Get()) (target->*action)();
    });
}

template <class Page>
void JQWithdrawAccountView::OpenWithAccounts(SceneCommonType type, std::shared_ptr<JQWithdrawInfo> info,
                                             std::function<void()> withdrawSuccess) {
    JQWithdrawUtils::GetAccountInfo([type, info, withdrawSuccess](const std::vector<JQAccountInfo>& accounts) {
        auto* object = SDKUIManager::Instance()->ShowView(type, nullptr);
        Page* page = object ? object->GetComponent<Page>() : nullptr;
        if (!page) return;
        JQWithdrawAccountView* base = page;
        std::optional<JQAccountInfo> saved;
        for (const auto& account : accounts)
            if (base->IsSaved(account)) saved = account;  // the last one wins
        page->_withdrawInfo = info;
        page->_withdrawSuccess = withdrawSuccess;
        page->SetAccount(std::move(saved));
    });
}

} // namespace sdk
