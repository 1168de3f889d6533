// The guide view's template, one per game under "UI/<Game>/UIGuide": the dim layer with its hole,
// the talk bubble over a full-screen catcher, and the hand.
#include "engine/resources/TemplateRegistration.h"
#include "engine/ui/CutoutImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/ReferenceCollector.h"
#include "games/guide/UIGuideComponent.h"
#include "games/shell/GameManager.h"

#include <memory>
#include <string>
#include <vector>

namespace games {
namespace {

using engine::GameObject;

// The object's own name is also its collector key, by which the view's Awake finds it.
GameObject* Marker(GameObject* parent, fw::ReferenceCollector* refs, const std::string& name) {
    auto* object = engine::ui::MakeRect(parent, name);
    object->SetActive(false);
    refs->Add(name, object);
    return object;
}

GameObject* BuildGuide(const std::string& game) {
    auto* root = engine::ui::MakeCanvasRoot("UIGuide");
    auto* refs = root->AddComponent<fw::ReferenceCollector>();

    auto* mask = engine::ui::MakeStretched(root, "Mask");
    mask->AddComponent<engine::CutoutImage>()->SetColor({0, 0, 0, 0.7f});
    mask->SetActive(false);
    refs->Add("Mask", mask);
    // As children of Mask the markers can show only while Mask itself is active, so the view turns
    // on both.
    for (const char* part : {"YMask", "y", "FMask", "f"}) Marker(mask, refs, part);

    auto* talk = engine::ui::MakeStretched(root, "TalkBG");
    // Alpha 0 keeps the layer invisible while it can still take taps. The guide view switches its
    // raycast target to choose whether a tap stops here or reaches what lies below.
    talk->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    talk->SetActive(false);
    refs->Add("TalkBG", talk);
    auto* centre = engine::ui::MakeImage(talk, "Center", "Texture/" + game + "/talk_bg", {0, 0}, {560, 160});
    // The bubble and its text take no taps, so a tap on them lands on the catcher behind.
    centre->GetComponent<engine::Image>()->SetRaycastTarget(false);
    refs->Add("Center", centre);
    auto* text = engine::ui::MakeText(centre, "CenterText", {0, 0}, {520, 140}, 30);
    auto* label = text->GetComponent<engine::Text>();
    label->SetColor({0.15f, 0.15f, 0.2f, 1});
    // Needed for the bold tags that TalkShow puts round the text.
    label->SetSupportRichText(true);
    label->SetRaycastTarget(false);
    refs->Add("CenterText", text);

    auto* hands = engine::ui::MakeStretched(root, "HandlePanel");
    hands->SetActive(false);
    refs->Add("HandlePanel", hands);
    auto* hand = engine::ui::MakeImage(hands, "Handle", "Texture/" + game + "/hand", {0, 0}, {100, 120});
    // The hand is placed close to its target and could otherwise take the tap meant for it.
    hand->GetComponent<engine::Image>()->SetRaycastTarget(false);
    refs->Add("Handle", hand);

    // Added last: its Awake reads the collector, which must hold the names by then.
    root->AddComponent<UIGuideComponent>();
    return root;
}

const std::vector<std::unique_ptr<engine::TemplateRegistration>> registrations = [] {
    std::vector<std::unique_ptr<engine::TemplateRegistration>> all;
    // The builder copies the game name because it may run after this loop has ended.
    for (const auto& game : GameManager::gameName)
        all.push_back(std::make_unique<engine::TemplateRegistration>("UI/" + game + "/UIGuide", [game] { return BuildGuide(game); }));
    return all;
}();

} // namespace
} // namespace games
