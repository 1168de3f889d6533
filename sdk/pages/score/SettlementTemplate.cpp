// The settlement page's template on the 720 x 1280 reference screen: the award with its currency
// icon, the balance, the main button (with the advert and double marks of a doublable award) and
// the decline button under the panel.
#include "engine/core/GameObject.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/ButtonCustom.h"
#include "sdk/pages/score/JQSettlementView.h"
#include "sdk/pages/withdraw/PayPageParts.h"

namespace sdk {
namespace {

using engine::GameObject;
using engine::Vector2;

// For decoration only: these pictures take no taps, so those inside the main button do not get in
// its way.
GameObject* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 position, Vector2 size) {
    auto* object = engine::ui::MakeImage(parent, name, "Texture/SDK/" + sprite, position, size);
    object->GetComponent<engine::Image>()->SetRaycastTarget(false);
    return object;
}

// A child of the button row, at its width.
GameObject* RowItem(GameObject* object, float width) {
    object->AddComponent<engine::LayoutElement>()->SetPreferredWidth(width);
    return object;
}

// Fills the references JQSettlementView uses; its Start adds the listeners and makes the first
// Layout call, so no click is bound here.
engine::TemplateRegistration settlementTemplate("UI/SDK/JQSettlementView", [] {
    auto* page = engine::ui::MakeCanvasRoot("JQSettlementView");
    auto* view = page->AddComponent<JQSettlementView>();
    paypage::Shade(page, 0.65f);
    auto* root = paypage::Panel(page, "Root", {0, 40}, {620, 620}, {0.22f, 0.16f, 0.36f, 0.97f});
    view->root = root;
    const engine::Color gold{1, 0.86f, 0.35f, 1};
    paypage::Label(root, "Title", {0, 230}, {560, 80}, 52, "SettlementTitle", gold);

    auto* award = engine::ui::MakeRect(root, "AwardLayout", {0, 90}, {560, 120});
    view->awardLayout = award;
    // The coin is only a starting picture: Layout sets the icon from the award's currency data.
    // The 96 wide icon ends at -102 and the amount's box begins at -100.
    view->awardIcon = Picture(award, "AwardIcon", "icon_coin", {-150, 0}, {96, 96})->GetComponent<engine::Image>();
    view->awardTxt = paypage::Label(award, "AwardTxt", {60, 0}, {320, 110}, 72, "", engine::Color::white());

    auto* balance = engine::ui::MakeRect(root, "BalanceLayout", {0, -40}, {560, 70});
    view->balanceLayout = balance;
    paypage::Label(balance, "BalanceLabel", {-110, 0}, {220, 60}, 34, "SettlementBalance", engine::Color::white());
    // Layout does not change this icon. The row reads from left to right: label up to 0, icon from
    // 6 to 54, amount from 60.
    view->balanceIcon = Picture(balance, "BalanceIcon", "icon_coin", {30, 0}, {48, 48})->GetComponent<engine::Image>();
    view->balanceTxt = paypage::Label(balance, "BalanceTxt", {160, 0}, {200, 60}, 38, "", gold);

    auto* get = paypage::Panel(root, "GetBtn", {0, -190}, {380, 110}, paypage::Accent);
    view->getBtn = get->AddComponent<fw::ButtonCustom>();
    auto* row = engine::ui::MakeRect(get, "GetLayout", {0, 0}, {340, 100});
    auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
    group->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // Without forced expansion the items stay together in the middle instead of spreading over the
    // row. With both marks they take 48 + 8 + 170 + 8 + 80 = 314 of the 340 available.
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetSpacing(8);
    // UpdatePlayBtn rebuilds this row after switching the two marks, which leaves the text centred
    // alone when they are hidden.
    view->getLayout = row->GetComponent<engine::RectTransform>();
    view->playIcon = RowItem(Picture(row, "PlayIcon", "icon_play", {}, {48, 48}), 48);
    RowItem(paypage::Label(row, "GetText", {}, {170, 90}, 40, "SettlementGet", engine::Color::white())->GetGameObject(), 170);
    view->doubleIcon = RowItem(Picture(row, "DoubleIcon", "icon_double", {}, {80, 48}), 80);

    // A child of the page, not of the panel: the panel's lower edge is at 40 - 310 = -270 and this
    // button's top at -310, leaving 40 between them.
    auto* close = engine::ui::MakeImage(page, "CloseBtn", "Texture/SDK/btn_no_thanks", {0, -350}, {300, 80});
    view->closeBtn = close->AddComponent<engine::Button>();
    return page;
});

} // namespace
} // namespace sdk
