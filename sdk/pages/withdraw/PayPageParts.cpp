/*
 * Builds the UI pieces that payout page templates are put together from. Apart from PageRoot,
 * which starts a page, each piece is added under the parent it is given and returned, or its text
 * or input component is, for the caller to keep. Button goes through Panel for its face and Label
 * for its caption, and both Label and Input hand their language key to Localise.
 */
#include "sdk/pages/withdraw/PayPageParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ControlBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/ButtonCustom.h"
#include "sdk/core/JQWidgets.h"
#include "sdk/core/LanguageText.h"

namespace sdk::paypage {
namespace {

// An empty key adds no LanguageText, so the text the caller gave stays as it is; a wallet's name
// is shown this way.
void Localise(engine::Text* text, const std::string& key) {
    if (key.empty()) return;
    auto* localised = text->GetGameObject()->AddComponent<LanguageText>();
    localised->LanguageKey = key;
    localised->text = engine::Ref<engine::Text>(text);
}

} // namespace

engine::GameObject* PageRoot(const std::string& name) {
    auto* root = engine::ui::MakeCanvasRoot(name);
    root->AddComponent<JQViewAdjust>();
    return root;
}

engine::GameObject* Shade(engine::GameObject* root, float alpha) {
    auto* shade = engine::ui::MakeStretched(root, "Shade");
    shade->AddComponent<engine::Image>()->SetColor({0, 0, 0, alpha});
    return shade;
}

engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                          engine::Vector2 size, engine::Color color) {
    auto* panel = engine::ui::MakeImage(parent, name, "", position, size);
    panel->GetComponent<engine::Image>()->SetColor(color);
    return panel;
}

engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 position, engine::Vector2 size,
                    int fontSize, const std::string& key, engine::Color color, const std::string& text) {
    auto* label = engine::ui::MakeText(parent, name, position, size, fontSize, text)->GetComponent<engine::Text>();
    label->SetColor(color);
    // Without this a label lying on a button would take the tap meant for the button.
    label->SetRaycastTarget(false);
    Localise(label, key);
    return label;
}

engine::GameObject* Button(engine::GameObject* parent, const std::string& name, const std::string& key,
                           engine::Vector2 position, engine::Vector2 size, engine::Color color) {
    auto* button = Panel(parent, name, position, size, color);
    auto* custom = button->AddComponent<fw::ButtonCustom>();
    custom->isOpenClickScale = true;
    // The label is inset by 8 at the left and right and by 4 at the top and bottom: a 260 x 90
    // button gets a 244 x 82 label.
    auto* label = Label(button, "Label", {0, 0}, {size.x - 16, size.y - 8}, 32, key, engine::Color::white());
    // A long word of another language ("Закрыть", "Kumpirmahin") shrinks rather than wrap out of sight.
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextMinSize(18);
    label->SetResizeTextMaxSize(32);
    return button;
}

engine::InputField* Input(engine::GameObject* parent, const std::string& name, const std::string& placeholderKey,
                          engine::Vector2 position, engine::Vector2 size) {
    auto* object = engine::ui::MakeInputField(parent, name, "", position, size, 30);
    // The placeholder is a child found by name; if there is none the field is still returned, only
    // without a hint that follows the language.
    if (auto* placeholder = object->GetTransform()->Find("Placeholder"))
        if (auto* text = placeholder->GetGameObject()->GetComponent<engine::Text>()) Localise(text, placeholderKey);
    return object->GetComponent<engine::InputField>();
}

} // namespace sdk::paypage
