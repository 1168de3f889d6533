#pragma once
#include "sdk/pages/withdraw/JQWithdrawAccountView.h"

namespace sdk {

// The single-field currency pages. Each opens after the account list with the last listed account
// of its wallet (ShowView); the Brazilian and Philippine pages first lead the player to the
// wallet's app when it is not installed.

class JQWithdrawView_THB : public JQWithdrawAccountView {
public:
    static void ShowView(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess);

protected:
    std::string WalletType() const override { return "TrueMoney"; }
    bool CheckAccount(const std::string& text) const override;
    // A reset may change the account: it is bound anew unless the shown one is the saved one.
    bool IsBound() const override;
};

class JQWithdrawView_RUB : public JQWithdrawAccountView {
public:
    static void ShowView(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess);

protected:
    std::string WalletType() const override { return "YooMoney"; }
    bool CheckAccount(const std::string& text) const override;
    bool IsBound() const override;
};

class JQWithdrawView_NGN : public JQWithdrawAccountView {
public:
    static void ShowView(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess);
    bool IsSaved(const JQAccountInfo& account) const override;

protected:
    std::string WalletType() const override { return "CarrierBilling-NG"; }
    bool CheckAccount(const std::string& text) const override;
};

// The guide panels and the quit confirmation the Brazilian and Philippine pages share.
class JQWithdrawGuidedView : public JQWithdrawAccountView {
public:
    engine::Ref<engine::GameObject> closeBg, enterBg, emailBg;
    engine::Ref<engine::GameObject> btn_go_register, btn_close_ok, btn_close_cancel, btn_enter_click, btn_enter_cancle,
        btn_email_ok, btn_email_cancel;

    void OnCancel() override;
    void OnCloseOk();
    void OnCloseCancel();
    virtual void OnEnterClick() = 0;
    virtual void OnEnterCancel() = 0;
    virtual void OnEmailOk() = 0;
    virtual void OnEmailCancel() = 0;
    virtual void OnGoRegister() = 0;

    void SetAccount(std::optional<JQAccountInfo> saved) override;

protected:
    void Wire() override;
    virtual bool WalletInstalled() const = 0;
    virtual void ReportClosing() {}
    void Switch(const engine::Ref<engine::GameObject>& hide, const engine::Ref<engine::GameObject>& show);
};

class JQWithdrawView_BRL : public JQWithdrawGuidedView {
public:
    engine::Ref<engine::GameObject> registerBg, btn_register, btn_register_cancel;

    static void ShowView(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess);
    void OnEnterClick() override;
    void OnEnterCancel() override;
    void OnEmailOk() override;
    void OnEmailCancel() override;
    void OnGoRegister() override;
    void OnRegisterCancel();

protected:
    void Wire() override;
    void OnApplicationFocus(bool hasFocus) override;
    std::string WalletType() const override { return "PagBank"; }
    bool CheckAccount(const std::string& text) const override;
    void ShowBadAccount() const override;
    void ShowInput() override;
    bool WalletInstalled() const override;
};

class JQWithdrawView_PHP : public JQWithdrawGuidedView {
public:
    static void ShowView(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess);
    void OnEnterClick() override;
    void OnEnterCancel() override;
    void OnEmailOk() override;
    void OnEmailCancel() override;
    void OnGoRegister() override;

protected:
    void OnApplicationFocus(bool hasFocus) override;
    std::string WalletType() const override { return "LAZADA"; }
    bool CheckAccount(const std::string& text) const override;
    void ShowInput() override;
    void OnConfirmed() override;
    void ReportClosing() override;
    bool WalletInstalled() const override;

private:
    void OpenWallet();
};

} // namespace sdk
