// The shell's own views, the same in every game's view folder, and the view stack's shared mask:
// laid out on the 720 x 1280 reference screen.
#include "engine/resources/TemplateRegistration.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/ReferenceCollector.h"
#include "framework/UI.h"
#include "games/shell/GameManager.h"
#include "games/shell/UIMain.h"
#include "games/shell/UITips.h"
#include "games/shell/UITryAgain.h"
#include "sdk/core/LanguageText.h"

#include <memory>
#include <string>
#include <vector>

namespace games {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

GameObject* Box(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, Color color, bool blocksTaps) {
    auto* box = engine::ui::MakeImage(parent, name, "", position, size);
    auto* image = box->GetComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(blocksTaps);
    return box;
}

GameObject* Shade(GameObject* root, float alpha) {
    auto* shade = engine::ui::MakeStretched(root, "Shade");
    shade->AddComponent<engine::Image>()->SetColor({0, 0, 0, alpha});  // keeps taps off what lies below
    return shade;
}

engine::Text* Label(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, int fontSize,
                    const std::string& text, Color color = Color::white()) {
    auto* object = engine::ui::MakeText(parent, name, position, size, fontSize, text);
    auto* label = object->GetComponent<engine::Text>();
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

// A text that follows the player's language by its key.
void Localise(engine::Text* text, const std::string& key) {
    auto* localised = text->GetGameObject()->AddComponent<sdk::LanguageText>();
    localised->LanguageKey = key;
    localised->text = engine::Ref<engine::Text>(text);
}

struct Look { Color top, bottom; };

Look LookOf(const std::string& game) {
    if (game == "CashRain") return {{0.06f, 0.42f, 0.24f, 1}, {0.02f, 0.2f, 0.12f, 1}};
    if (game == "CrazyBomb") return {{0.34f, 0.14f, 0.46f, 1}, {0.16f, 0.06f, 0.24f, 1}};
    return {{0.14f, 0.22f, 0.52f, 1}, {0.05f, 0.08f, 0.24f, 1}};
}

// The root view: the game's backdrop, under every screen of the game. It runs from the game's top
// colour down to its bottom colour in even bands, across the whole width whatever the screen's
// shape: a single step between two halves would cut the board in two with a hard line.
GameObject* BuildMain(const std::string& game) {
    constexpr int kBands = 32;
    auto* root = engine::ui::MakeCanvasRoot("UIMain");
    const Look look = LookOf(game);
    auto* back = engine::ui::MakeStretched(root, "Bg");
    for (int band = 0; band < kBands; ++band) {
        auto* strip = engine::ui::MakeStretched(back, "Band" + std::to_string(band));
        auto* rect = strip->GetComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, static_cast<float>(band) / kBands});
        rect->SetAnchorMax({1, static_cast<float>(band + 1) / kBands});
        auto* image = strip->AddComponent<engine::Image>();
        // Band 0 is the bottom one; its middle sets its shade.
        image->SetColor(Color::Lerp(look.bottom, look.top, (static_cast<float>(band) + 0.5f) / kBands));
        image->SetRaycastTarget(false);
    }
    root->AddComponent<UIMain>();
    return root;
}

GameObject* BuildTryAgain() {
    auto* root = engine::ui::MakeCanvasRoot("UITryAgain");
    Shade(root, 0.55f);
    // The SDK loading page may stay up over this dialog (a start-up request is retried behind it):
    // its box covers the middle of the screen, so the message sits above it and the button below.
    auto* panel = Box(root, "Panel", {0, 0}, {600, 640}, {0.17f, 0.18f, 0.26f, 0.98f}, true);
    Localise(Label(panel, "Tips", {0, 205}, {540, 170}, 36, "Network"), "Network");
    auto* button = Box(panel, "okBtn", {0, -215}, {300, 100}, {0.98f, 0.62f, 0.16f, 1}, true);
    Localise(Label(button, "Text", {0, 0}, {280, 90}, 38, "Try again"), "TryAgain");
    auto* refs = root->AddComponent<fw::ReferenceCollector>();
    refs->Add("okBtn", button);
    root->AddComponent<UITryAgain>();
    return root;
}

GameObject* BuildTips() {
    auto* root = engine::ui::MakeCanvasRoot("UITips");
    auto* backdrop = Box(root, "Bg", {0, 0}, {600, 140}, {0, 0, 0, 0.7f}, false);
    auto* canvas = backdrop->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    auto* tips = Label(root, "Tips", {0, 0}, {560, 120}, 34, "");
    auto* refs = root->AddComponent<fw::ReferenceCollector>();
    refs->Add("Bg", backdrop);
    refs->Add("Tips", tips->GetGameObject());
    root->AddComponent<UITips>();
    return root;
}

GameObject* BuildMask() {
    auto* root = engine::ui::MakeCanvasRoot("UIMask");
    Shade(root, 0.6f);
    root->AddComponent<fw::UI>()->_UIType = fw::_UIType::UIMask;
    return root;
}

const std::vector<std::unique_ptr<engine::TemplateRegistration>> registrations = [] {
    std::vector<std::unique_ptr<engine::TemplateRegistration>> all;
    all.push_back(std::make_unique<engine::TemplateRegistration>("UI/UIMask", BuildMask));
    for (const auto& game : GameManager::gameName) {
        const std::string folder = "UI/" + game + "/";
        all.push_back(std::make_unique<engine::TemplateRegistration>(folder + "UIMain", [game] { return BuildMain(game); }));
        all.push_back(std::make_unique<engine::TemplateRegistration>(folder + "UITryAgain", BuildTryAgain));
        all.push_back(std::make_unique<engine::TemplateRegistration>(folder + "UITips", BuildTips));
    }
    return all;
}();

}  // namespace
} // namespace games
