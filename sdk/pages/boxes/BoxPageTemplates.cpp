// The templates of the reward dialog, the four boxes and the slot machine, laid out on the 720 x
// 1280 reference screen. Their resource paths are the ones the resource maps name.
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ButtonCustom.h"
#include "framework/UIParticleSystem.h"
#include "sdk/core/JQWidgets.h"
#include "sdk/core/LanguageText.h"
#include "sdk/pages/boxes/JQBubbleBoxView.h"
#include "sdk/pages/boxes/JQFloatBoxView.h"
#include "sdk/pages/boxes/JQOfflineBoxView.h"
#include "sdk/pages/boxes/JQPopupBoxView.h"
#include "sdk/pages/boxes/JQRewardView.h"
#include "sdk/pages/boxes/JQSlotView.h"
#include "sdk/pages/boxes/ScrollMachine.h"

#include <memory>
#include <string>

namespace sdk {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Prefix of every sprite path in these templates. It is a plain character pointer, so one side of
// each join must be a std::string: Picture gets that from its `sprite` argument, while Sparkles
// and Reel wrap the prefix themselves.
constexpr const char* kSprites = "Texture/SDK/";

// The image ignores taps unless `taps` is true, so that decoration never steals a tap from a
// button under it. The reward and slot panels pass true, which makes the panel itself take the
// taps that land beside its buttons.
GameObject* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 position,
                    Vector2 size, bool taps = false) {
    auto* object = engine::ui::MakeImage(parent, name, kSprites + sprite, position, size);
    object->GetComponent<engine::Image>()->SetRaycastTarget(taps);
    return object;
}

// Turns an image into a button of class B. The object must already carry an Image, because it is
// used without a check, so this is called on what Picture or MakeImage returned. Picture leaves
// taps off by default, and without switching them on here the button would never be hit.
template <class B = engine::Button>
B* Tappable(GameObject* object) {
    object->GetComponent<engine::Image>()->SetRaycastTarget(true);
    return object->AddComponent<B>();
}

// The text takes no taps, so a tap on a button's caption reaches the button's own image. A caption
// that must act as a button has to switch its taps on again, as the pop-up box does.
engine::Text* Label(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, int fontSize,
                    const std::string& text, Color color = Color::white()) {
    auto* label = engine::ui::MakeText(parent, name, position, size, fontSize, text)->GetComponent<engine::Text>();
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

// A text that follows the player's language by its key. The longer languages (a Filipino or
// Portuguese title, a Malay "no thanks") shrink to fit their box rather than lose their last words.
engine::Text* Localised(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, int fontSize,
                        const std::string& key, Color color = Color::white()) {
    auto* label = Label(parent, name, position, size, fontSize, "", color);
    label->SetResizeTextForBestFit(true);
    // Multiplied before it is divided, because this is integer arithmetic: size 50 may shrink to
    // 30 and size 32 to 96 / 5 = 19, whereas 3 / 5 on its own would be 0.
    label->SetResizeTextMinSize(fontSize * 3 / 5);
    label->SetResizeTextMaxSize(fontSize);
    // The label was made with an empty text; the component gets both the key and the label it has
    // to fill. A new caption needs only another key here, not a text.
    auto* localised = label->GetGameObject()->AddComponent<LanguageText>();
    localised->LanguageKey = key;
    localised->text = engine::Ref<engine::Text>(label);
    return label;
}

// A page over the whole screen: laid out on the reference screen and scaled by the screen's height
// where the screen is wider than a phone's 9:16, so that a tablet shows it whole.
GameObject* FullScreenPage(const std::string& name) {
    auto* root = engine::ui::MakeCanvasRoot(name);
    root->AddComponent<JQViewAdjust>();
    return root;
}

// Full-screen templates call this straight after making the root, so that everything added later
// lies over the shade and stays tappable.
GameObject* Shade(GameObject* root, float alpha) {
    auto* shade = engine::ui::MakeStretched(root, "Mask");
    shade->AddComponent<engine::Image>()->SetColor({0, 0, 0, alpha});  // also keeps taps off the game
    return shade;
}

// Sparkles that keep rising from a ring around the object, drawn inside the page.
GameObject* Sparkles(GameObject* parent, const std::string& name, Vector2 position, float radius, Color color,
                     float rate, float size) {
    // The rectangle only marks the centre; how far the sparkles spread comes from `radius`, so the
    // small size here does not limit them.
    auto* object = engine::ui::MakeRect(parent, name, position, {10, 10});
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->main.loop = true;
    system->main.duration = 2;
    // Lifetime and speed are each drawn from a range, so sparks do not move in step. The fastest
    // and longest-lived one covers 90 * 1.4 = 126 units from where it started, which is the margin
    // to keep in mind when choosing a radius near an edge.
    system->main.startLifetime = engine::MinMaxCurve(0.8f, 1.4f);
    system->main.startSpeed = engine::MinMaxCurve(30, 90);
    system->main.startSize = engine::MinMaxCurve(size * 0.5f, size);
    // Colours range from the given one to white. White takes over the given alpha, so both ends
    // are equally transparent.
    system->main.startColor = engine::MinMaxGradient(color, Color{1, 1, 1, color.a});
    system->emission.rateOverTime = rate;
    system->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    system->shape.radius = radius;
    system->shape.radiusThickness = 0.2f;
    system->sizeOverLifetime.enabled = true;
    // Each spark shrinks from its full size to nothing over its life, so it fades out by size
    // instead of vanishing abruptly.
    system->sizeOverLifetime.size = engine::MinMaxCurve(1, engine::AnimationCurve::Linear(0, 1, 1, 0));
    auto* drawn = object->AddComponent<fw::UIParticleSystem>();
    // The drawing component gets its picture separately from the particle settings above, and it
    // takes no taps, since sparkles often overlap a button.
    drawn->particleSprite = engine::Resources::Load<engine::Sprite>(std::string(kSprites) + "fx_spark");
    drawn->SetRaycastTarget(false);
    return object;
}

// A looping clip of one property of the animated object (or of a child by path): from `from` to
// `to` and back over `seconds`.
std::shared_ptr<engine::AnimationClip> Swing(const std::string& name, const std::string& path,
                                             std::initializer_list<engine::AnimatedProperty> properties, float from,
                                             float to, float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    // Every listed property gets the same curve. The bubble lists the X and Y scale together and
    // therefore grows evenly instead of being stretched.
    for (auto property : properties) {
        engine::AnimationCurve curve;
        // The first and last keys hold the same value, so the loop restarts without a jump. For
        // the float box this gives -8 degrees at 0 s, 8 at 0.6 s and -8 again at 1.2 s.
        curve.AddKey(0, from);
        curve.AddKey(seconds / 2, to);
        curve.AddKey(seconds, from);
        clip->SetCurve(path, property, curve);
    }
    clip->wrapMode = engine::WrapMode::Loop;
    return clip;
}

// Registers the clip under its own name and also as the default clip. The name matters to code
// that starts it by hand: the bubble view calls Play("bubbleIdle"), so renaming the clip means
// changing that call too. With `playNow` false the object rests until such a call.
engine::Animation* Idle(GameObject* object, std::shared_ptr<engine::AnimationClip> clip, bool playNow) {
    auto* animation = object->AddComponent<engine::Animation>();
    const std::string name = clip->Name();
    animation->AddClip(clip, name);
    animation->clip = clip;
    animation->playAutomatically = playNow;
    return animation;
}

// ---- the reward dialog

GameObject* Row(GameObject* parent, const std::string& name, const std::string& icon, const std::string& textName,
               engine::Text** text) {
    // The row's position is left at zero because the vertical layout of the parent places it. The
    // preferred size repeats the rectangle's 460 x 96, since that layout does not stretch its
    // children. The row is returned and its number text comes back through `text`, which must not
    // be null.
    auto* row = engine::ui::MakeRect(parent, name, {}, {460, 96});
    auto* size = row->AddComponent<engine::LayoutElement>();
    size->SetPreferredWidth(460);
    size->SetPreferredHeight(96);
    Picture(row, "Icon", icon, {-150, 0}, {72, 72});
    *text = Label(row, textName, {50, 0}, {300, 90}, 56, "0", {0.55f, 0.25f, 0.05f, 1});
    (*text)->SetAlignment(engine::TextAnchor::MiddleLeft);
    return row;
}

// A namespace-scope object, so the path is tied to its builder during static initialization and no
// other code has to call it. The builder makes the objects, adds the view to the root and fills
// the view's references by hand; a reference forgotten here stays empty in the view.
engine::TemplateRegistration rewardTemplate("UI/SDKCommon/RewardView", [] {
    auto* root = FullScreenPage("RewardView");
    Shade(root, 0.65f);
    auto* panel = Picture(root, "Panel", "panel_reward", {0, 40}, {620, 700}, true);
    Sparkles(panel, "Shine", {0, 120}, 230, {1, 0.8f, 0.25f, 0.95f}, 24, 30);
    Localised(panel, "Title", {0, 250}, {560, 80}, 50, "RewardTitle", {0.75f, 0.3f, 0.1f, 1});
    // Tall enough for all three rows at once: 3 * 96 plus two gaps of 12 is 312 of the 320 units.
    // A fourth row or a larger gap needs a taller area.
    auto* rows = engine::ui::MakeRect(panel, "Rows", {0, 50}, {480, 320});
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetSpacing(12);
    auto* view = root->AddComponent<JQRewardView>();
    // One variable serves all three rows. Each call of Row overwrites it, so it has to be copied
    // into the view before the next call.
    engine::Text* text = nullptr;
    view->balanceContent = Row(rows, "BalanceContent", "icon_coin", "BalanceTxt", &text);
    view->balanceTxt = text;
    view->bonusContent = Row(rows, "BonusContent", "icon_bonus", "BonusTxt", &text);
    view->bonusTxt = text;
    view->moneyContent = Row(rows, "MoneyContent", "icon_money", "MoneyTxt", &text);
    view->moneyTxt = text;

    // The claim and double buttons have the same place and size, so moving or resizing one means
    // doing the same to the other.
    auto* claim = Picture(panel, "ClaimBtn", "btn_claim", {0, -230}, {360, 110});
    Localised(claim, "Text", {0, 0}, {340, 100}, 44, "Claim");
    view->claimBtn = Tappable(claim);
    auto* twice = Picture(panel, "DoubleBtn", "btn_double", {0, -230}, {360, 110});
    Picture(twice, "Video", "icon_ad", {-130, 0}, {48, 40});
    // Shifted right and narrowed to clear the advert icon: the icon covers x from -154 to -106,
    // and the text box runs from -105 to 155.
    Localised(twice, "Text", {25, 0}, {260, 100}, 40, "DoubleClaim");
    view->doubleBtn = Tappable(twice);
    auto* close = Picture(panel, "CloseBtn", "btn_close", {268, 308}, {72, 72});
    view->closeBtn = Tappable(close);
    // The unmarked button: an invisible corner of the panel.
    auto* debug = engine::ui::MakeImage(panel, "DebugBtn", "", {-250, 300}, {120, 100});
    // Alpha 0 hides the image, but it still exists as a tap target once Tappable has switched its
    // taps on. Disabling or removing the image would disable the button as well.
    debug->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    view->debugBtn = Tappable(debug);
    return root;
});

// ---- the bubble and float boxes

engine::TemplateRegistration bubbleTemplate("UI/SDK/JQBubbleBoxView", [] {
    // No shade here, so the game stays visible and playable around the bubble. The nesting divides
    // the work: the holder takes the position the game asked for, the box is scaled and bobbed,
    // and the picture inside is faded.
    auto* root = engine::ui::MakeCanvasRoot("JQBubbleBoxView");
    auto* holder = engine::ui::MakeRect(root, "Root", {}, {200, 200});
    auto* box = engine::ui::MakeRect(holder, "Box", {}, {180, 180});
    auto* bubble = Picture(box, "BubbleBtn", "box_bubble", {}, {160, 160});
    auto* view = root->AddComponent<JQBubbleBoxView>();
    view->bubbleBtn = Tappable(bubble);
    // Attached to the holder and not to the box, so the ring of sparkles keeps its size while the
    // box pulses.
    view->lizi = Sparkles(holder, "Lizi", {}, 85, {1, 0.75f, 0.9f, 0.9f}, 14, 22);
    // Not started automatically: the clip drives the same scale that the view's entrance tween
    // drives, so the view plays it only when that tween has finished.
    view->ani = Idle(box, Swing("bubbleIdle", "", {engine::AnimatedProperty::LocalScaleX, engine::AnimatedProperty::LocalScaleY},
                                1, 1.07f, 1.6f),
                     false);
    view->root = holder->GetTransform();
    view->box = box->GetTransform();
    return root;
});

engine::TemplateRegistration floatTemplate("UI/SDK/JQFloatBoxView", [] {
    auto* root = engine::ui::MakeCanvasRoot("JQFloatBoxView");
    auto* box = engine::ui::MakeRect(root, "BoxRoot", {}, {160, 160});
    Sparkles(box, "Trail", {}, 60, {1, 0.9f, 0.4f, 0.9f}, 16, 20);
    auto* picture = Picture(box, "FloatBoxBtn", "box_float", {}, {150, 150});
    // The swing turns the picture only. Its parent, the box, is what the flight moves, so the two
    // motions do not disturb each other and the trail does not rotate.
    Idle(picture, Swing("floatIdle", "", {engine::AnimatedProperty::LocalEulerZ}, -8, 8, 1.2f), true);
    auto* view = root->AddComponent<JQFloatBoxView>();
    view->boxBtn = Tappable(picture);
    view->boxRoot = box->GetTransform();
    // World units around the SDK camera: in from beyond the left edge over the upper board, a wave,
    // and out beyond the right edge (wider than a tablet's screen as well as a phone's).
    view->path = {{-5.2f, 2.4f, 0}, {-2.6f, 3.5f, 0}, {0, 2.2f, 0}, {2.6f, 3.4f, 0}, {5.2f, 2.0f, 0}};
    return root;
});

// ---- the pop-up box

engine::TemplateRegistration popupTemplate("UI/SDK/JQPopupBoxView", [] {
    auto* root = FullScreenPage("JQPopupBoxView");
    Shade(root, 0.65f);
    Sparkles(root, "Glow", {0, 120}, 170, {1, 0.8f, 0.3f, 0.9f}, 22, 28);
    auto* view = root->AddComponent<JQPopupBoxView>();
    // Same place and size as the closed gift below and hidden at first, so that swapping the two
    // looks like the gift opening on the spot. Keep both rectangles equal.
    auto* opened = Picture(root, "OpenBox", "gift_popup_open", {0, 120}, {300, 300});
    opened->SetActive(false);
    view->openBox = opened->GetTransform();
    auto* gift = Picture(root, "BoxBtn", "gift_popup", {0, 120}, {300, 300});
    view->boxBtn = Tappable(gift);
    view->boxAni = Idle(gift, Swing("popupBoxIdle", "", {engine::AnimatedProperty::LocalEulerZ}, -6, 6, 1.0f), true);
    auto* caption = Localised(root, "BoxTextBtn", {0, -100}, {480, 80}, 46, "OpenGift", {1, 0.92f, 0.5f, 1});
    // Label switched taps off, but this caption is a button itself. Tappable cannot be used
    // because it works through an Image, so the text is made the tap target and the button is
    // added directly.
    caption->SetRaycastTarget(true);
    view->boxTextBtn = caption->GetGameObject()->AddComponent<engine::Button>();
    auto* no = Picture(root, "NoThanksBtn", "btn_no_thanks", {0, -300}, {300, 80});
    Localised(no, "Text", {0, 0}, {280, 70}, 32, "NoThanks");
    view->noThanksBtn = Tappable(no);
    return root;
});

// ---- the offline box

engine::TemplateRegistration offlineTemplate("UI/SDK/JQOfflineBoxView", [] {
    auto* root = FullScreenPage("JQOfflineBoxView");
    Shade(root, 0.7f);
    Localised(root, "Title", {0, 330}, {660, 90}, 46, "OfflineGiftTitle", {1, 0.92f, 0.55f, 1});
    auto* view = root->AddComponent<JQOfflineBoxView>();
    auto* gifts = engine::ui::MakeRect(root, "Gifts", {0, 0}, {680, 300});
    Sparkles(gifts, "Glow", {0, 51}, 260, {1, 0.85f, 0.4f, 0.8f}, 20, 24);
    // The centres are 220 apart and each gift is 200 wide, which leaves gaps of 20; the row
    // reaches from -320 to 320 inside the 680-wide group.
    const float xs[] = {-220, 0, 220};
    for (int i = 0; i < 3; ++i) {
        auto* item = engine::ui::MakeRect(gifts, "Gift" + std::to_string(i + 1), {xs[i], -40}, {200, 200});
        auto* gift = item->AddComponent<GiftItem>();
        gift->bg = Picture(item, "Bg", "gift_offline_bg", {}, {200, 200})->GetComponent<engine::Image>();
        auto* opened = Picture(item, "Open", "gift_offline_open", {}, {180, 180});
        opened->SetActive(false);
        gift->open = opened->GetTransform();
        // This name is used twice: for the closed picture and as the child path in the clip. The
        // animation sits on the item, so if the two names differed the clip would find nothing to
        // swing. The background and the opened picture stay still.
        const std::string closed = "Gift" + std::to_string(i + 1) + "Btn";
        gift->close = Tappable(Picture(item, closed, "gift_offline", {}, {180, 180}));
        // The periods are 0.9, 1.05 and 1.2 seconds for the three gifts, so they drift apart
        // instead of swinging in step.
        gift->idle = Idle(item, Swing("giftIdle", closed, {engine::AnimatedProperty::LocalEulerZ}, -5, 5, 0.9f + 0.15f * static_cast<float>(i)), true);
        // The order of this list gives each gift its index in the view, here from left to right.
        view->items.emplace_back(gift);
    }
    auto* no = Picture(root, "NoThankBtn", "btn_no_thanks", {0, -340}, {300, 80});
    Localised(no, "Text", {0, 0}, {280, 70}, 32, "NoThanks");
    view->noThankBtn = Tappable<fw::ButtonCustom>(no);
    view->noThankBtn->isOpenClickScale = true;
    return root;
});

// ---- the slot machine

ScrollMachine* Reel(GameObject* panel, const std::string& name, float x, GameObject* symbol) {
    // An image without a sprite serves as the plain, nearly white backing of the reel. Its mask
    // clips the strip inside, so symbols show only within the 170 x 300 window.
    auto* window = Picture(panel, name + "Window", "", {x, 20}, {170, 300});
    window->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0.92f});
    window->AddComponent<engine::RectMask2D>();
    auto* strip = engine::ui::MakeRect(window, name, {}, {150, 300});
    auto* reel = strip->AddComponent<ScrollMachine>();
    // All three reels are given the same symbol object, so a change to it affects each of them.
    reel->matchineItem = symbol;
    // The file names count from 1 but the list from 0: entry 0 is slot_symbol1 and entry 8 is
    // slot_symbol9.
    for (int i = 1; i <= 9; ++i)
        reel->randomSprites.push_back(engine::Resources::Load<engine::Sprite>(std::string(kSprites) + "slot_symbol" + std::to_string(i)));
    // Slow start, fast middle, a soft stop exactly on the award at the end; held there after it.
    reel->curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    return reel;
}

engine::TemplateRegistration slotTemplate("UI/SDK/JQSlotView", [] {
    auto* root = FullScreenPage("JQSlotView");
    Shade(root, 0.7f);
    auto* view = root->AddComponent<JQSlotView>();
    Localised(root, "Title", {0, 420}, {600, 90}, 54, "SlotTitle", {1, 0.9f, 0.4f, 1});
    auto* panel = Picture(root, "Panel", "panel_slot", {0, 80}, {660, 520}, true);
    Sparkles(panel, "Lights", {0, 20}, 300, {1, 0.95f, 0.5f, 0.85f}, 16, 20);
    // Must be made before the reels, which receive its pointer. It is hidden and kept on the root,
    // outside the reel windows, because it is a pattern and not a visible symbol.
    auto* symbol = Picture(root, "MachineItem", "slot_symbol1", {}, {117, 94});
    symbol->AddComponent<MachineItem>();
    symbol->SetActive(false);
    // At x -200, 0 and 200 the 170-wide windows leave gaps of 30 and end at 285 on either side,
    // inside the panel's half width of 330.
    view->match1 = Reel(panel, "Match1", -200, symbol);
    view->match2 = Reel(panel, "Match2", 0, symbol);
    view->match3 = Reel(panel, "Match3", 200, symbol);
    // Its y of 20 is also the centre of the reel windows, so the line crosses their middle; move
    // both together. It is added after the reels so that it lies over them.
    auto* line = engine::ui::MakeImage(panel, "WinLine", "", {0, 20}, {620, 6});
    line->GetComponent<engine::Image>()->SetColor({1, 0.3f, 0.3f, 0.8f});
    line->GetComponent<engine::Image>()->SetRaycastTarget(false);
    view->currentText = Label(root, "CurrentText", {0, -230}, {500, 60}, 38, "", {1, 0.95f, 0.7f, 1});
    auto* play = Picture(root, "SpinBtn", "btn_spin", {0, -340}, {360, 110});
    view->videoObj = Picture(play, "Video", "icon_ad", {-130, 0}, {48, 40});
    Localised(play, "Text", {25, 0}, {260, 100}, 44, "Spin");
    view->playBtn = Tappable<fw::ButtonCustom>(play);
    auto* back = Picture(root, "BackBtn", "btn_close", {290, 470}, {72, 72});
    view->backBtn = Tappable(back);
    // Placed on the root because it lies above the panel, whose top edge is at 80 + 260 = 340.
    // Like the reward dialog's, it is invisible yet takes taps.
    auto* debug = engine::ui::MakeImage(root, "DebugBtn", "", {-280, 470}, {120, 100});
    debug->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    view->debugBtn = Tappable(debug);
    return root;
});

} // namespace
} // namespace sdk
