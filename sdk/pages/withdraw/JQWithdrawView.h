#pragma once
#include "sdk/pages/withdraw/JQWithdrawAccountView.h"

namespace engine {
class Image;
}

namespace sdk {

// The withdrawal entry through which every cash payout of the SDK passes, and the common e-mail
// payout page of the currencies without a page of their own. The entry resolves invitation amounts
// from the withdraw list and routes by the account's currency: six currency pages, the credit card
// at once for US dollars, the e-mail page for the rest. `withdrawSuccess` runs once, only when the
// server accepted the payout; it may be empty.
class JQWithdrawView : public JQWithdrawAccountView {
public:
    engine::Ref<engine::Image> intPutWithdrawType, sendWithdrawType;

    static void ShowView(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess);
    static void ShowViewByCountry(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess);
    static void ShowEmailView(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess);

    void SetAccount(std::optional<JQAccountInfo> saved) override;
    void OnCancel() override;

protected:
    std::string WalletType() const override { return ""; }
    bool IsSaved(const JQAccountInfo&) const override { return false; }
    bool CheckAccount(const std::string& text) const override;
    void ShowBadAccount() const override;
    // Bound when the login has an e-mail.
    bool IsBound() const override;
    void SendUnbound() override;
    std::string SavedPayee() const override;

private:
    void ShowWalletIcon();
};

} // namespace sdk
