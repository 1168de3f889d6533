// The templates of the payout pages, on the 720 x 1280 reference screen, under the resource paths
// of SDKCommonResConfig. Every single-field page has the same card: title, wallet, amount, then the
// input panel or the send panel in the same place; the guided pages lay their panels over it.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/pages/withdraw/JQWithdrawCurrencyViews.h"
#include "sdk/pages/withdraw/JQWithdrawView.h"
#include "sdk/pages/withdraw/JQWithdrawView_IDR.h"
#include "sdk/pages/withdraw/PayPageParts.h"

namespace sdk {
namespace {

using engine::GameObject;
using namespace paypage;

// What differs between the pages built on the shared card; hintKey serves both as the heading of
// the input panel and as the placeholder of its field.
struct Form {
    std::string wallet;   // shown under the title
    std::string hintKey;  // what the input panel asks for
    bool reset = false;   // the send panel's "change account"
};

// The card every single-field page shares; fills the page's references.
GameObject* AccountCard(GameObject* root, JQWithdrawAccountView& page, const Form& form) {
    Shade(root);
    auto* content = Panel(root, "emailContent", {0, 40}, {660, 820}, Card);
    Label(content, "Title", {0, 350}, {600, 70}, 46, "WithdrawTitle");
    // The wallet's name goes in as plain text without a key, so it reads the same in every
    // language. The amount below has no key either and starts out empty.
    Label(content, "Wallet", {0, 285}, {600, 50}, 32, "", Quiet, form.wallet);
    page.labAmount = Label(content, "labAmount", {0, 195}, {600, 100}, 68, "", Accent, "");

    // The input and send panels have the same place and size, so only one may be active at a time.
    // With its centre at -90 and a height of 440, a panel reaches up to -90 + 220 = 130, clear of
    // the amount's lower edge at 195 - 50 = 145.
    auto* input = engine::ui::MakeRect(content, "inputBg", {0, -90}, {620, 440});
    Label(input, "Hint", {0, 150}, {580, 60}, 30, form.hintKey);
    page.emailInput = Input(input, "emailInput", form.hintKey, {0, 60}, {560, 84});
    page.btn_cancel = Button(input, "btn_cancel", "WithdrawCancel", {-150, -80}, {260, 90}, Quiet);
    page.btn_ok = Button(input, "btn_ok", "WithdrawOk", {150, -80}, {260, 90});

    auto* send = engine::ui::MakeRect(content, "sendBg", {0, -90}, {620, 440});
    Label(send, "SendTo", {0, 150}, {580, 50}, 30, "WithdrawSendTo", Quiet);
    page.emailText = Label(send, "emailText", {0, 80}, {600, 70}, 36, "");
    page.btn_back = Button(send, "btn_back", "WithdrawBack", {-150, -80}, {260, 90}, Quiet);
    page.btn_send = Button(send, "btn_send", "WithdrawSend", {150, -80}, {260, 90});
    // btn_reset is set only for forms that ask for it; on the other pages the template leaves the
    // reference alone, so page code has to allow for that.
    if (form.reset) page.btn_reset = Button(send, "btn_reset", "WithdrawChange", {0, -200}, {340, 70}, Quiet);
    send->SetActive(false);

    page.emailContent = content;
    page.inputBg = input;
    page.sendBg = send;
    return content;
}

// A panel over the card with a text and two buttons, hidden until the page shows it.
GameObject* Choice(GameObject* content, const std::string& name, const std::string& textKey, const std::string& leftName,
                   const std::string& leftKey, const std::string& rightName, const std::string& rightKey,
                   engine::Ref<GameObject>& left, engine::Ref<GameObject>& right) {
    // At 640 x 460 around the same centre as the 620 x 440 input and send panels, it covers either
    // one with 10 to spare on each side.
    auto* panel = Panel(content, name, {0, -90}, {640, 460}, Card);
    Label(panel, "Text", {0, 110}, {580, 200}, 32, textKey);
    // left and right refer to members of the page, so filling them here spares the caller a search
    // for the buttons by name.
    left = Button(panel, leftName, leftKey, {-150, -120}, {270, 90}, Quiet);
    right = Button(panel, rightName, rightKey, {150, -120}, {270, 90});
    panel->SetActive(false);
    return panel;
}

// Adds the question panels and the register button that the guided pages share. AccountCard has to
// run first, since it fills page.inputBg, which is used below. emailCancelKey is a parameter
// because the two pages word that button differently.
void GuidePanels(GameObject* content, JQWithdrawGuidedView& page, const std::string& emailCancelKey) {
    page.enterBg = Choice(content, "enterBg", "WithdrawGuideInstall", "btn_enter_cancle", "WithdrawGuideLater",
                          "btn_enter_click", "WithdrawGuideInstallBtn", page.btn_enter_cancle, page.btn_enter_click);
    page.emailBg = Choice(content, "emailBg", "WithdrawGuideHaveAccount", "btn_email_cancel", emailCancelKey,
                          "btn_email_ok", "WithdrawGuideEnter", page.btn_email_cancel, page.btn_email_ok);
    // Here the ok button is the grey one on the left and leaves, while the green one on the right
    // stays; in the two panels above, the cancel button is on the left.
    page.closeBg = Choice(content, "closeBg", "WithdrawQuitAsk", "btn_close_ok", "WithdrawQuitLeave", "btn_close_cancel",
                          "WithdrawQuitStay", page.btn_close_ok, page.btn_close_cancel);
    // The register button is a child of the input panel rather than of the card, so it is hidden
    // along with that panel.
    auto* input = page.inputBg.Get();
    page.btn_go_register = Button(input, "btn_go_register", "WithdrawGoRegister", {0, -190}, {420, 64}, Quiet);
}

// Page must derive from JQWithdrawAccountView, as AccountCard fills the references of that class.
// The component is added first so that there is a page to fill.
template <class Page>
GameObject* SingleField(const char* name, const Form& form) {
    auto* root = PageRoot(name);
    auto* page = root->AddComponent<Page>();
    AccountCard(root, *page, form);
    return root;
}

// Constructing these file-scope objects registers the pages by resource path. The builders capture
// nothing, so each run makes a new page with its own objects.
engine::TemplateRegistration emailTemplate("UI/SDKCommon/Withdraw", [] {
    auto* root = PageRoot("JQWithdrawView");
    auto* page = root->AddComponent<JQWithdrawView>();
    auto* content = AccountCard(root, *page, {"E-mail", "WithdrawHintEmail", false});
    // A zero scale hides the card while leaving it active, unlike the SetActive(false) used for
    // the send panel.
    content->GetTransform()->SetLocalScale({0, 0, 0});  // shown once the e-mail is known
    // The wallet's icon on both panels, clear until the payout names one.
    page->intPutWithdrawType = engine::ui::MakeImage(page->inputBg.Get(), "intPutWithdrawType", "", {-260, 150}, {72, 72})
                                   ->GetComponent<engine::Image>();
    page->sendWithdrawType = engine::ui::MakeImage(page->sendBg.Get(), "sendWithdrawType", "", {-260, 150}, {72, 72})
                                 ->GetComponent<engine::Image>();
    return root;
});

engine::TemplateRegistration thbTemplate("UI/SDKCommon/Withdraw_THB", [] {
    return SingleField<JQWithdrawView_THB>("JQWithdrawView_THB", {"TrueMoney", "WithdrawHintPhone", true});
});

engine::TemplateRegistration rubTemplate("UI/SDKCommon/Withdraw_RUB", [] {
    return SingleField<JQWithdrawView_RUB>("JQWithdrawView_RUB", {"YooMoney", "WithdrawHintAccount", true});
});

engine::TemplateRegistration ngnTemplate("UI/SDKCommon/Withdraw_NGN", [] {
    return SingleField<JQWithdrawView_NGN>("JQWithdrawView_NGN", {"Carrier Billing", "WithdrawHintPhone", false});
});

// Built step by step rather than with SingleField, since the guide panels need the card that
// AccountCard returns.
engine::TemplateRegistration brlTemplate("UI/SDKCommon/Withdraw_BRL", [] {
    auto* root = PageRoot("JQWithdrawView_BRL");
    auto* page = root->AddComponent<JQWithdrawView_BRL>();
    auto* content = AccountCard(root, *page, {"PagBank", "WithdrawHintEmail", false});
    GuidePanels(content, *page, "WithdrawGuideNotNow");
    // The registration question belongs to this page alone, so it is kept out of GuidePanels,
    // which the PHP page uses too.
    page->registerBg = Choice(content, "registerBg", "WithdrawGuideRegister", "btn_register_cancel", "WithdrawCancel",
                              "btn_register", "WithdrawRegister", page->btn_register_cancel, page->btn_register);
    return root;
});

engine::TemplateRegistration phpTemplate("UI/SDKCommon/Withdraw_PHP", [] {
    auto* root = PageRoot("JQWithdrawView_PHP");
    auto* page = root->AddComponent<JQWithdrawView_PHP>();
    auto* content = AccountCard(root, *page, {"LAZADA Wallet", "WithdrawHintPhoneOrEmail", false});
    GuidePanels(content, *page, "WithdrawGuideOpenWallet");
    return root;
});

// A wallet's logo button with its mark in the corner.
GameObject* Wallet(GameObject* parent, const std::string& name, const std::string& logo, engine::Vector2 position,
                   engine::Ref<engine::Image>& mark, const std::string& markName) {
    auto* button = engine::ui::MakeImage(parent, name, "Texture/Withdraw/" + logo, position, {240, 100});
    button->AddComponent<engine::Button>();
    // Centred at {100, 30} and 40 square, the mark spans 80 to 120 across and 10 to 50 up, which
    // is exactly the upper right corner of the 240 x 100 logo. Both wallets start with the
    // unselected mark.
    mark = engine::ui::MakeImage(button, markName, "Texture/Withdraw/spr_unselect", {100, 30}, {40, 40})
               ->GetComponent<engine::Image>();
    // A tap on the mark has to reach the button beneath it.
    mark.Get()->SetRaycastTarget(false);
    return button;
}

// This page takes two fields and a choice of wallet, and its class isn't a JQWithdrawAccountView,
// so it can't use AccountCard. It lays out a taller card, 900 instead of 820, in the same manner.
engine::TemplateRegistration idrTemplate("UI/SDKCommon/Withdraw_IDR", [] {
    auto* root = PageRoot("JQWithdrawView_IDR");
    auto* page = root->AddComponent<JQWithdrawView_IDR>();
    Shade(root);
    auto* content = Panel(root, "accountContent", {0, 40}, {660, 900}, Card);
    Label(content, "Title", {0, 390}, {600, 70}, 46, "WithdrawTitle");
    page->labAmount = Label(content, "labAmount", {0, 300}, {600, 100}, 68, "", Accent, "");

    auto* input = engine::ui::MakeRect(content, "accountInputBg", {0, -60}, {620, 600});
    Label(input, "Choose", {0, 230}, {580, 50}, 30, "WithdrawChooseWallet", Quiet);
    // Wallet returns the button and fills the mark through its reference parameter. Centred at
    // -140 and 140 with a width of 240, the two logos leave a gap of 40.
    page->btn_dana = Wallet(input, "btn_dana", "logo_dana", {-140, 150}, page->img_dana, "img_dana");
    page->btn_ovo = Wallet(input, "btn_ovo", "logo_ovo", {140, 150}, page->img_ovo, "img_ovo");
    page->accountInput = Input(input, "accountInput", "WithdrawHintAccount", {0, 40}, {560, 84});
    page->nameInput = Input(input, "nameInput", "WithdrawHintName", {0, -70}, {560, 84});
    page->account_btn_cancel = Button(input, "account_btn_cancel", "WithdrawCancel", {-150, -200}, {260, 90}, Quiet);
    page->account_btn_ok = Button(input, "account_btn_ok", "WithdrawOk", {150, -200}, {260, 90});

    auto* send = engine::ui::MakeRect(content, "accountSendBg", {0, -60}, {620, 600});
    Label(send, "SendTo", {0, 230}, {580, 50}, 30, "WithdrawSendTo", Quiet);
    page->img_select = engine::ui::MakeImage(send, "img_select", "", {0, 140}, {240, 100})->GetComponent<engine::Image>();
    page->accountText = Label(send, "accountText", {0, 40}, {600, 60}, 36, "");
    page->nameText = Label(send, "nameText", {0, -30}, {600, 60}, 32, "", Quiet);
    page->account_btn_back = Button(send, "account_btn_back", "WithdrawBack", {-150, -200}, {260, 90}, Quiet);
    page->account_btn_send = Button(send, "account_btn_send", "WithdrawSend", {150, -200}, {260, 90});
    send->SetActive(false);

    // Both mark sprites are loaded up front and kept by the page, so changing a mark needs no
    // further load.
    page->spr_select = engine::Resources::Load<engine::Sprite>("Texture/Withdraw/spr_select");
    page->spr_unselect = engine::Resources::Load<engine::Sprite>("Texture/Withdraw/spr_unselect");
    page->accountContent = content;
    page->accountInputBg = input;
    page->accountSendBg = send;
    return root;
});

} // namespace
} // namespace sdk
