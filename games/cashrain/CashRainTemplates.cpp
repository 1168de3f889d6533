// The cash-rain views and pieces, laid out on the 720 x 1280 reference screen: the play screen
// (its top bar held to the top edge, so that taller phones and tablets keep it in view), the prop
// screen, the result and the empty loading view, and the object templates of the falling items,
// the score pop and the shield flash.
#include "engine/resources/TemplateRegistration.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/ReferenceCollector.h"
#include "games/cashrain/UICashRain.h"
#include "games/cashrain/UICashRainGameOver.h"
#include "games/cashrain/UICashRainGameProp.h"

#include <algorithm>
#include <string>

namespace games {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kGold{1, 0.86f, 0.3f, 1};
const Color kPale{0.85f, 0.95f, 0.88f, 1};

GameObject* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 position, Vector2 size = {},
                    bool taps = false) {
    auto* object = engine::ui::MakeImage(parent, name, sprite.empty() ? "" : "Texture/CashRain/" + sprite, position, size);
    object->GetComponent<engine::Image>()->SetRaycastTarget(taps);
    return object;
}

GameObject* Panel(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, Color color, bool taps) {
    auto* object = engine::ui::MakeImage(parent, name, "", position, size);
    auto* image = object->GetComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(taps);
    return object;
}

engine::Text* Label(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, int fontSize,
                    const std::string& text = {}, Color color = Color::white()) {
    // A line needs about 1.4 times the font size; a shorter rectangle would cut the text away.
    size.y = std::max(size.y, fontSize * 1.5f);
    auto* object = engine::ui::MakeText(parent, name, position, size, fontSize, text);
    auto* label = object->GetComponent<engine::Text>();
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

// A dim layer over the whole view that keeps taps off what lies below.
GameObject* Shade(GameObject* parent, const std::string& name, float alpha) {
    auto* shade = engine::ui::MakeStretched(parent, name);
    shade->AddComponent<engine::Image>()->SetColor({0, 0, 0, alpha});
    return shade;
}

// Held to the top edge at `y` below it.
void AtTop(GameObject* object, float y) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.5f, 1});
    rect->SetAnchorMax({0.5f, 1});
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, -y});
}

// ---- pieces

// The four kinds, in kind order: the template's children are named by their kind.
GameObject* BuildDropObj() {
    auto* root = engine::ui::MakeRect(nullptr, "DropObj", {}, {126, 126});
    for (int kind = 0; kind < 4; ++kind) {
        const std::string name = std::to_string(kind);
        Picture(root, name, "drop_item" + name, {}, {}, true);
    }
    return root;
}

GameObject* BuildGrade() {
    auto* root = engine::ui::MakeRect(nullptr, "CashRainGrade", {}, {160, 60});
    auto* text = Label(root, "Text", {}, {160, 60}, 44, "+10", kGold);
    text->SetFontStyle(engine::FontStyle::Bold);
    return root;
}

GameObject* BuildProtect() {
    auto* root = engine::ui::MakeRect(nullptr, "CashRainProtect", {}, {140, 140});
    Picture(root, "Shield", "effect_shield", {}, {140, 140});
    return root;
}

// ---- the play screen

GameObject* BuildPlay() {
    auto* root = engine::ui::MakeCanvasRoot("UICashRain");
    auto* refs = root->AddComponent<fw::ReferenceCollector>();

    // The area in which items fall: the whole view, its centre the view's centre.
    auto* area = engine::ui::MakeStretched(root, "TweenParent");
    refs->Add("TweenParent", area);

    auto* top = engine::ui::MakeRect(root, "Top", {0, 0}, {720, 200});
    AtTop(top, 100);
    Panel(top, "Back", {0, 0}, {720, 200}, {0, 0, 0, 0.35f}, false);
    Label(top, "TimeTitle", {-260, 62}, {160, 36}, 26, "Time", kPale);
    refs->Add("TimeTxt", Label(top, "TimeTxt", {-260, 18}, {160, 60}, 48, "", Color::white())->GetGameObject());
    Label(top, "GradeTitle", {0, 62}, {200, 36}, 26, "Score", kPale);
    auto* grade = Label(top, "GradeTxt", {0, 18}, {240, 60}, 50, "0", kGold);
    grade->SetFontStyle(engine::FontStyle::Bold);
    refs->Add("GradeTxt", grade->GetGameObject());
    refs->Add("StopBtn", Picture(top, "StopBtn", "btn_stop", {290, 30}, {80, 80}, true));
    Picture(top, "BarBg", "bar_grade_bg", {0, -40}, {480, 32});
    auto* bar = Picture(top, "bar", "bar_grade", {0, -40}, {480, 32});
    auto* fill = bar->GetComponent<engine::Image>();
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    refs->Add("bar", bar);
    // The goals under the bar, where its fill reaches them: a third, two thirds and the end.
    const float xs[] = {-240 + 480 * 0.33f, -240 + 480 * 0.66f, 240};
    for (int i = 0; i < 3; ++i) {
        const std::string key = "GradeTxt" + std::to_string(i);
        refs->Add(key, Label(top, key, {xs[i], -76}, {120, 34}, 26, "", kPale)->GetGameObject());
    }

    // The count-down and its three previews; child 3 is where the hand rests after the last one.
    auto* countDown = Label(root, "cdTxt", {0, 240}, {300, 200}, 160, "", Color::white());
    countDown->SetFontStyle(engine::FontStyle::Bold);
    const float previews[] = {-200, 0, 200};
    for (int i = 0; i < 3; ++i) Picture(countDown->GetGameObject(), std::to_string(i), "drop_item" + std::to_string(i), {previews[i], -300});
    engine::ui::MakeRect(countDown->GetGameObject(), "3", {0, -470}, {10, 10});
    refs->Add("cdTxt", countDown->GetGameObject());
    // The hand's point is the preview it taps; its picture hangs below and to the right of it.
    auto* hand = engine::ui::MakeRect(root, "hand", {}, {10, 10});
    Picture(hand, "Picture", "hand", {30, -80}, {100, 120});
    refs->Add("hand", hand);

    auto* startMask = Shade(root, "startMask", 0.45f);
    Label(startMask, "Title", {0, 260}, {640, 120}, 84, "Cash Rain", kGold)->SetFontStyle(engine::FontStyle::Bold);
    Label(startMask, "Rule", {0, 150}, {640, 90}, 32, "Tap the money before the time runs out", Color::white());
    refs->Add("CountTxt", Label(startMask, "CountTxt", {0, 70}, {600, 60}, 34, "", kPale)->GetGameObject());
    refs->Add("startBtn", Picture(startMask, "startBtn", "btn_start", {0, -80}, {360, 110}, true));
    refs->Add("startMask", startMask);

    auto* pauseMask = Shade(root, "pauseMask", 0.6f);
    Label(pauseMask, "Title", {0, 200}, {600, 100}, 64, "Paused", Color::white());
    refs->Add("continueBtn", Picture(pauseMask, "continueBtn", "btn_continue", {0, 20}, {360, 100}, true));
    refs->Add("homeBtn", Picture(pauseMask, "homeBtn", "btn_home", {0, -120}, {360, 100}, true));
    refs->Add("pauseMask", pauseMask);

    root->AddComponent<UICashRain>();
    return root;
}

// ---- the prop screen

GameObject* BoostIcon(GameObject* panel, const std::string& key, const std::string& sprite, float x, const std::string& what) {
    auto* icon = Picture(panel, key, sprite, {x, 40}, {140, 140}, true);
    Label(icon, "Name", {0, -100}, {220, 40}, 28, what, Color::white());
    auto* plate = Panel(icon, "bg", {0, -140}, {200, 40}, {0, 0, 0, 0.45f}, false);
    Label(plate, "Text", {0, 0}, {200, 40}, 24, "Watch an ad", kPale);
    Picture(icon, "Image1", "icon_ad", {52, 52}, {48, 40});
    return icon;
}

GameObject* BuildProp() {
    auto* root = engine::ui::MakeCanvasRoot("UICashRainGameProp");
    Shade(root, "Shade", 0.5f);
    auto* panel = Picture(root, "Panel", "panel_prop", {0, 0}, {620, 760}, true);
    Label(panel, "Title", {0, 300}, {520, 80}, 56, "Cash Rain", kGold)->SetFontStyle(engine::FontStyle::Bold);
    Label(panel, "CountTitle", {0, 225}, {400, 40}, 30, "Plays left", kPale);
    auto* refs = root->AddComponent<fw::ReferenceCollector>();
    refs->Add("CountTxt", Label(panel, "CountTxt", {0, 178}, {300, 60}, 48, "3/3", Color::white())->GetGameObject());
    refs->Add("Icon0", BoostIcon(panel, "Icon0", "icon_shield", -140, "Shield"));
    refs->Add("Icon1", BoostIcon(panel, "Icon1", "icon_gold", 140, "More money"));
    auto* start = Picture(panel, "StartBtn", "btn_start", {0, -270}, {360, 110}, true);
    Picture(start, "Ad", "icon_ad", {150, 40}, {48, 40});  // first child: this start costs an advert
    refs->Add("StartBtn", start);
    refs->Add("CloseBtn", Picture(panel, "CloseBtn", "btn_close", {270, 340}, {72, 72}, true));
    root->AddComponent<UICashRainGameProp>();
    return root;
}

// ---- the result

GameObject* BuildOver() {
    auto* root = engine::ui::MakeCanvasRoot("UICashRainGameOver");
    Shade(root, "Shade", 0.55f);
    auto* panel = Picture(root, "Panel", "panel_over", {0, 0}, {600, 600}, true);
    Label(panel, "Title", {0, 220}, {520, 80}, 56, "Time's up!", kGold)->SetFontStyle(engine::FontStyle::Bold);
    Label(panel, "GradeTitle", {0, 110}, {400, 40}, 32, "Your score", kPale);
    auto* refs = root->AddComponent<fw::ReferenceCollector>();
    auto* grade = Label(panel, "GradeTxt", {0, 30}, {400, 110}, 96, "0", Color::white());
    grade->SetFontStyle(engine::FontStyle::Bold);
    refs->Add("GradeTxt", grade->GetGameObject());
    refs->Add("AgainBtn", Picture(panel, "AgainBtn", "btn_again", {0, -170}, {300, 100}, true));
    refs->Add("CloseBtn", Picture(panel, "CloseBtn", "btn_close", {260, 260}, {72, 72}, true));
    root->AddComponent<UICashRainGameOver>();
    return root;
}

GameObject* BuildLoading() {
    auto* root = engine::ui::MakeCanvasRoot("UICashRainLoading");
    root->AddComponent<UICashRainLoading>();
    return root;
}

const engine::TemplateRegistration dropObjTemplate("Prefabs/CashRain/DropObj", BuildDropObj);
const engine::TemplateRegistration gradeTemplate("Prefabs/CashRain/CashRainGrade", BuildGrade);
const engine::TemplateRegistration protectTemplate("Prefabs/CashRain/CashRainProtect", BuildProtect);
const engine::TemplateRegistration playTemplate("UI/CashRain/UICashRain", BuildPlay);
const engine::TemplateRegistration propTemplate("UI/CashRain/UICashRainGameProp", BuildProp);
const engine::TemplateRegistration overTemplate("UI/CashRain/UICashRainGameOver", BuildOver);
const engine::TemplateRegistration loadingTemplate("UI/CashRain/UICashRainLoading", BuildLoading);

}  // namespace
} // namespace games
