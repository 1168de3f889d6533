#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/core/JQCommonView.h"
#include "sdk/pages/withdraw/JQWithdrawInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class InputField;
class Sprite;
class Text;
}

namespace sdk {

// The Indonesian payout page: an account number and a name, for one of two wallets (DANA or OVO).
// The saved account is the first listed DANA or OVO account; any other is bound before the apply.
class JQWithdrawView_IDR : public JQCommonView {
public:
    engine::Ref<engine::GameObject> accountContent, accountInputBg, accountSendBg;
    engine::Ref<engine::InputField> accountInput, nameInput;
    engine::Ref<engine::GameObject> account_btn_ok, account_btn_cancel, account_btn_send, account_btn_back, btn_ovo, btn_dana;
    engine::Ref<engine::Image> img_ovo, img_dana, img_select;
    engine::Ref<engine::Text> accountText, nameText, labAmount;
    std::shared_ptr<engine::Sprite> spr_select, spr_unselect;

    std::shared_ptr<JQWithdrawInfo> _withdrawInfo;
    std::function<void()> _withdrawSuccess;
    // The account in use: one of _accountInfos (saved) or a record of its own (new).
    std::shared_ptr<JQAccountInfo> _accountInfo;
    std::vector<std::shared_ptr<JQAccountInfo>> _accountInfos;

    static void ShowView(std::shared_ptr<JQWithdrawInfo> info, std::function<void()> withdrawSuccess);

    void SetAccounts(const std::vector<JQAccountInfo>& accounts);
    void ChooseWallet(const std::string& withdrawType);
    void OnOk();
    void OnSend();
    void OnBack();
    void OnCancel();

private:
    // Wires the template's buttons once, when the page is set up.
    void Wire();
    bool IsListed() const;
    void ShowPanels(bool input);
    void Apply();
    void Close();
    bool wired_ = false;
};

} // namespace sdk
