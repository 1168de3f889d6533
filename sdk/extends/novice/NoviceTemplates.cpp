// The templates of the novice envelope's pages, under the resource paths of SDKExtendsResConfig:
// the gift box over a dimmed screen, and the envelope with its amount, the claim and the decline.
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/extends/novice/JQNoviceTaskRewardView.h"
#include "sdk/extends/novice/JQNoviceTaskView.h"
#include "sdk/pages/withdraw/PayPageParts.h"

namespace sdk {
namespace {

using engine::GameObject;
using namespace paypage;

// Colour components run from 0 to 1 with alpha last. This red fills the reward card.
const engine::Color Envelope{0.86f, 0.2f, 0.2f, 1};
// Used on the red card for the title and the amount, while the line between them is white.
const engine::Color Gold{0.98f, 0.8f, 0.3f, 1};

// The builder makes the page's objects, stores references to them in the view component and
// returns the root.
engine::TemplateRegistration giftBoxTemplate("UI/SDKExtends/NoviceTask", [] {
    auto* root = PageRoot("JQNoviceTaskView");
    auto* page = root->AddComponent<JQNoviceTaskView>();
    auto* shade = Shade(root, 0.7f);
    // The button sits on the shade, so a tap on the dimmed area opens the box and no separate
    // button is drawn. The title and both box images give up raycasts below so that they don't
    // swallow taps meant for it.
    page->root = engine::Ref<engine::Button>(shade->AddComponent<engine::Button>());
    auto* title = engine::ui::MakeImage(root, "title", "Texture/SDKExtends/novice_title_en", {0, 380});
    title->GetComponent<engine::Image>()->SetRaycastTarget(false);
    page->title = engine::Ref<engine::Image>(title->GetComponent<engine::Image>());
    // The title image starts with the English sprite. Both language versions are kept on the page
    // beside the image they belong to.
    page->titleImgEn = engine::Resources::Load<engine::Sprite>("Texture/SDKExtends/novice_title_en");
    page->titleImgId = engine::Resources::Load<engine::Sprite>("Texture/SDKExtends/novice_title_id");
    auto* box = engine::ui::MakeImage(root, "boxBtn", "Texture/SDKExtends/novice_box", {0, 0});
    box->GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto* opened = engine::ui::MakeImage(root, "openBox", "Texture/SDKExtends/novice_box_open", {0, 0});
    opened->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The opened box shares the closed box's position and starts at scale zero, so it is active
    // but can't be seen until something scales it up.
    opened->GetTransform()->SetLocalScale({0, 0, 0});
    Label(root, "Tip", {0, -360}, {600, 60}, 34, "NoviceTapToOpen", engine::Color::white());
    page->boxBtn = engine::Ref<GameObject>(box);
    page->openBox = engine::Ref<GameObject>(opened);
    // Added to the root, whose children include both box states.
    page->boxAni = engine::Ref<engine::Animation>(root->AddComponent<engine::Animation>());
    return root;
});

engine::TemplateRegistration rewardTemplate("UI/SDKExtends/NoviceTaskReward", [] {
    auto* root = PageRoot("JQNoviceTaskRewardView");
    auto* page = root->AddComponent<JQNoviceTaskRewardView>();
    Shade(root, 0.7f);
    // Built before the card so that it lies behind it. It takes no raycasts, being decoration.
    auto* light = engine::ui::MakeImage(root, "light", "Texture/SDKExtends/novice_light", {0, 120});
    light->GetComponent<engine::Image>()->SetRaycastTarget(false);
    page->light = engine::Ref<engine::Transform>(light->GetTransform());
    auto* card = Panel(root, "Envelope", {0, 60}, {560, 700}, Envelope);
    Label(card, "Title", {0, 280}, {520, 70}, 44, "NoviceRewardTitle", Gold);
    Label(card, "Sub", {0, 200}, {520, 60}, 30, "NoviceRewardTips", engine::Color::white());
    page->amountText = engine::Ref<engine::Text>(Label(card, "amountText", {0, 60}, {520, 130}, 84, "", Gold));
    // A child of the card, so its position is relative to the card's centre: -180 inside a card at
    // 60 puts it at -120 on the page.
    page->withdrawBtn = engine::Ref<GameObject>(Button(card, "withdrawBtn", "NoviceRewardClaim", {0, -180}, {400, 110}));
    // A child of the root, placed below the card. The card ends at 60 - 350 = -290 and this button
    // starts at -385 + 38 = -347, which leaves a gap of 57.
    page->noThanksBtn = engine::Ref<GameObject>(Button(root, "noThanksBtn", "NoviceRewardNoThanks", {0, -385}, {320, 76}, Quiet));
    return root;
});

} // namespace
} // namespace sdk
