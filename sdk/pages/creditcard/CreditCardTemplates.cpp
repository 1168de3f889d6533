// The templates of the credit-card pages and of the card's home button, on the 720 x 1280
// reference screen, under the resource paths of SDKCommonResConfig.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/core/JQScrollGridVertical.h"
#include "sdk/pages/creditcard/JQCreditCardEntrance.h"
#include "sdk/pages/creditcard/JQCreditCardGiftView.h"
#include "sdk/pages/creditcard/JQCreditCardMaskView.h"
#include "sdk/pages/creditcard/JQCreditCardView.h"
#include "sdk/pages/withdraw/PayPageParts.h"

namespace sdk {
namespace {

using engine::GameObject;
using namespace paypage;

// The card's face in all four templates, so a change here recolours the page, the gift, the mask
// and the home button together.
const engine::Color CardBlue{0.14f, 0.32f, 0.72f, 1};
const engine::Color White{1, 1, 1, 1};
// White at 80 % opacity, for the captions on the card that should stand back behind the values.
const engine::Color Soft{1, 1, 1, 0.8f};

// Builds the node tree and, on the way, stores the nodes and components the page works with in its
// public fields. A node that is renamed or moved keeps working through its field; one that is
// replaced has to be assigned again.
engine::TemplateRegistration cardTemplate("UI/SDKCommon/CreditCard", [] {
    auto* root = PageRoot("JQCreditCardView");
    auto* page = root->AddComponent<JQCreditCardView>();
    Shade(root, 0.7f);
    auto* body = Panel(root, "Body", {0, 0}, {690, 1180}, Card);
    Label(body, "Title", {0, 540}, {400, 70}, 44, "CreditCardTitle");
    page->btn_kf = Button(body, "btn_kf", "CreditCardHelp", {-250, 540}, {150, 70}, Quiet);
    page->btn_close = Button(body, "btn_close", "CreditCardClose", {250, 540}, {150, 70}, Quiet);

    // The card spans heights 110 to 470 in the body. The records title below it ends at 85 and the
    // list starts at 30, so a taller card would run into them.
    auto* card = Panel(body, "cardObj", {0, 290}, {620, 360}, CardBlue);
    Label(card, "BalanceTitle", {-150, 130}, {280, 44}, 28, "CreditCardBalance", Soft);
    page->labBalance = Label(card, "labBalance", {-130, 70}, {320, 80}, 56, "", White, "--");
    // The number sits below the card's middle: the claim guide's tap lands on the middle.
    page->btn_card_number = engine::ui::MakeRect(card, "btn_card_number", {0, -45}, {580, 60});
    // The number's area runs from -75 to -15, so its upper edge is 15 below the card's middle.
    // Making it taller or moving it up could put the guide's tap on the number.
    page->btn_card_number.Get()->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.12f});
    page->btn_card_number.Get()->AddComponent<engine::Button>();
    page->labCardNumber = Label(page->btn_card_number.Get(), "labCardNumber", {0, 0}, {560, 56}, 40, "", White, "---- ---- ---- ----");
    Label(card, "CopyHint", {0, -92}, {580, 30}, 22, "CreditCardCopy", Soft);
    page->labDeadLine = Label(card, "labDeadLine", {-150, -140}, {280, 40}, 28, "", White);
    page->labCVV = Label(card, "labCVV", {150, -140}, {280, 40}, 28, "", White);
    // Same size as the card, so it covers the balance and the number when it is switched on. It
    // starts hidden.
    auto* mask = Panel(card, "mask", {0, 0}, {620, 360}, {0.1f, 0.12f, 0.2f, 0.92f});
    Label(mask, "Text", {0, 0}, {560, 120}, 34, "CreditCardNoCard", White);
    mask->SetActive(false);

    Label(body, "RecordsTitle", {0, 60}, {600, 50}, 32, "CreditCardRecords");
    auto* list = engine::ui::MakeRect(body, "BillItemContent", {0, -250}, {640, 560});
    list->AddComponent<engine::ScrollRect>();
    auto* grid = list->AddComponent<JQScrollGridVertical>();
    // Rows of 96 with a gap of 8 repeat every 104, so the 560 high list holds five full rows and
    // 40 of a sixth.
    grid->spacing = 8;
    // One payout row: its date, its amount and its state's badge.
    auto* row = Panel(body, "BillItem", {0, -10000}, {640, 96}, {0.93f, 0.94f, 0.97f, 1});
    // The date takes -310 to -40 and the amount -30 to 200, which leaves the right end to the
    // badge. Aligning them left and right keeps the two texts apart when they are short.
    auto* date = Label(row, "data", {-175, 0}, {270, 40}, 24, "", Quiet);
    date->SetAlignment(engine::TextAnchor::MiddleLeft);
    auto* dollar = Label(row, "dollar", {85, 0}, {230, 44}, 28, "", Accent);
    dollar->SetAlignment(engine::TextAnchor::MiddleRight);
    // The badge starts with the review picture and takes no taps or drags, which pass through to
    // what lies behind it.
    engine::ui::MakeImage(row, "status", "Texture/CreditCard/status_review", {258, 0}, {0, 0})
        ->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The row serves as the pattern for the list. It stays active but sits at -10000, far below
    // the 1280 high screen, so it is not seen itself.
    page->BillItem = row;
    page->BillItemContent = grid;
    // Loaded once with the template, so the page has the three state pictures at hand for its
    // rows.
    page->success = engine::Resources::Load<engine::Sprite>("Texture/CreditCard/status_paid");
    page->fail = engine::Resources::Load<engine::Sprite>("Texture/CreditCard/status_failed");
    page->underReview = engine::Resources::Load<engine::Sprite>("Texture/CreditCard/status_review");

    // The claim guide: a dim over the page, the card lifted above it and a hand pointing at it.
    auto* guide = engine::ui::MakeStretched(root, "guideView");
    auto* dim = engine::ui::MakeStretched(guide, "guideCanvas");
    // The dim and the hand have a canvas each, and the page holds both, so their drawing order can
    // be set apart from each other and from the card.
    dim->AddComponent<engine::Canvas>();
    dim->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    Label(dim, "Tip", {0, -20}, {620, 100}, 36, "CreditCardGuide", White);
    auto* hand = engine::ui::MakeRect(guide, "handCanvas", {0, 0}, {120, 120});
    hand->AddComponent<engine::Canvas>();
    // The picture is shifted right and down, covering 5 to 115 across and -135 to -25 in height,
    // so the canvas's own centre stays free at its upper left as the spot pointed at. It ignores
    // taps, so it does not block what is under it.
    engine::ui::MakeImage(hand, "Hand", "Texture/CreditCard/guide_hand", {60, -80}, {110, 110})
        ->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // Hidden from the start, so the page opens without the guide until guideView is switched on.
    guide->SetActive(false);
    page->guideView = guide;
    page->guideCanvas = dim->GetComponent<engine::Canvas>();
    page->handCanvas = hand->GetComponent<engine::Canvas>();
    page->cardObj = card;
    page->mask = mask;
    return root;
});

engine::TemplateRegistration giftTemplate("UI/SDKCommon/CreditCardGiftView", [] {
    auto* root = PageRoot("JQCreditCardGiftView");
    auto* page = root->AddComponent<JQCreditCardGiftView>();
    Shade(root);
    auto* gift = Panel(root, "GiftView", {0, 40}, {640, 760}, Card);
    Label(gift, "Title", {0, 300}, {580, 70}, 44, "CreditCardGiftTitle");
    auto* card = Panel(gift, "Card", {0, 80}, {480, 280}, CardBlue);
    Label(card, "Label", {0, 0}, {440, 60}, 40, "CreditCardTitle", White);
    Label(gift, "Text", {0, -140}, {560, 120}, 30, "CreditCardGiftText");
    page->btnClaim = Button(gift, "btnClaim", "CreditCardGiftClaim", {0, -290}, {320, 96});

    // Shares its centre with the gift panel and starts hidden: the two are steps of one page, and
    // showing both would lay one over the other.
    auto* email = Panel(root, "EmailInputView", {0, 40}, {640, 560}, Card);
    Label(email, "Title", {0, 200}, {580, 100}, 36, "CreditCardGiftEmail");
    page->emailInput = Input(email, "emailInput", "WithdrawHintEmail", {0, 40}, {560, 84});
    // Cancel covers -280 to -20 and bind 20 to 280, which leaves a gap of 40 between the two taps.
    page->btnClose = Button(email, "btnClose", "WithdrawCancel", {-150, -150}, {260, 90}, Quiet);
    page->btnBind = Button(email, "btnBind", "CreditCardGiftBind", {150, -150}, {260, 90});
    email->SetActive(false);
    page->GiftView = gift;
    page->EmailInputView = email;
    return root;
});

engine::TemplateRegistration maskTemplate("UI/SDKCommon/CreditCardMask", [] {
    auto* root = PageRoot("JQCreditCardMaskView");
    auto* page = root->AddComponent<JQCreditCardMaskView>();
    Shade(root, 0.75f);
    auto* box = Panel(root, "Box", {0, 60}, {640, 700}, Card);
    auto* card = Panel(box, "Card", {0, 200}, {480, 240}, CardBlue);
    Label(card, "Label", {0, 0}, {440, 60}, 40, "CreditCardTitle", White);
    const char* keys[] = {"CreditCardMaskLine1", "CreditCardMaskLine2", "CreditCardMaskLine3"};
    // The lines stand at 20, -50 and -120, and txts keeps them in that order as whole nodes, so
    // each can be shown or hidden by its index.
    for (int i = 0; i < 3; ++i)
        page->txts.push_back(Label(box, "txt" + std::to_string(i + 1), {0, 20.0f - 70.0f * static_cast<float>(i)}, {580, 60}, 32,
                                   keys[i])->GetGameObject());
    // Close and claim share the same centre, and the 300 wide close lies within the 420 wide
    // claim, so they overlap if both are visible.
    page->btn_close = Button(box, "btn_close", "CreditCardClose", {0, -270}, {300, 90}, Quiet);
    page->btn_claim = Button(box, "btn_claim", "CreditCardMaskClaim", {0, -270}, {420, 90});
    // The visible claim button takes no taps itself, so a tap on it falls through to the
    // full-screen button below.
    page->btn_claim.Get()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The claim is the whole dim: a tap anywhere pays the first payout.
    auto* claimAll = engine::ui::MakeStretched(root, "btn_close_mask");
    // Fully transparent, yet it gives the button a surface to hit across the whole screen.
    // Removing it as invisible would leave the claim without a tap area.
    claimAll->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    claimAll->AddComponent<engine::Button>();
    page->btn_close_mask = claimAll;
    return root;
});

// The card's home button: a small card with its label.
engine::TemplateRegistration entranceTemplate("UI/SDKExtends/CreditCardEntrance", [] {
    auto* root = engine::ui::MakeCanvasRoot("CreditCardEntrance");
    // With a width of 130 around -280 the button begins at -345, 15 from the left edge of the 720
    // wide screen.
    auto* button = Panel(root, "JQCreditCardEntrance", {-280, 420}, {130, 90}, CardBlue);
    Label(button, "Label", {0, 0}, {120, 40}, 24, "CreditCardEntrance", White);
    button->AddComponent<engine::Button>();
    // Sits on the same node as the Button and not on the root, so code that looks for it must go
    // to the child.
    button->AddComponent<JQCreditCardEntrance>();
    return root;
});

} // namespace
} // namespace sdk
