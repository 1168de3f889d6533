/*
 * Builds a small running game in which a guide can be played and tapped through. A test lists its
 * steps as rows, and the scene's constructor puts them in the shared guide table before it creates
 * the views, the buttons and the manager. The test then calls the manager's Init and dispatches a
 * trigger, or adds the guide view itself. Taps and frames go through the harness, and the counters
 * show which button answered.
 */
#pragma once
// A game scene's bare bones for the guide: the UI camera, the view stack, the root view with two
// buttons wired as the games wire theirs, and the guide engine on its own object, fed a guide table
// written by the test.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIBuilder.h"
#include "framework/CurrentGameName.h"
#include "framework/MonoEventComponent.h"
#include "framework/UIComponent.h"
#include "games/guide/GuideManagerComponent.h"
#include "games/guide/GuideType.h"
#include "games/guide/UIGuideComponent.h"
#include "games/shell/UIMain.h"
#include "games/tables/GameTables.h"

#include <string>
#include <vector>

namespace guidetest {

using games::GuideType::HandleType;
using games::GuideType::TriggerType;

// Rows with the same id form one guide: the first carries the trigger, later ones pass None. The
// trigger's own value is not a parameter, so a test that needs one sets it on the returned row.
inline games::TableGuide Row(int id, TriggerType trigger, HandleType handle, std::string value1 = {},
                             std::string value2 = {}, int breakBack = 0) {
    games::TableGuide row;
    row.id = id;
    row.trigger_type = static_cast<int>(trigger);
    row.handle_type = static_cast<int>(handle);
    row.handle_value1 = std::move(value1);
    row.handle_value2 = std::move(value2);
    row.breakBack = breakBack;
    return row;
}

// For tests that read pixels back from the screen.
inline engine::testing::HarnessOptions Rendered() {
    engine::testing::HarnessOptions options;
    options.render = true;
    return options;
}

class GuideScene {
public:
    explicit GuideScene(std::vector<games::TableGuide> rows, engine::testing::HarnessOptions options = {})
        : game(options) {
        games::TableGuideList::inst().list = std::move(rows);
        fw::CurrentGameName = "PopStar";
        auto* global = engine::GameObject::Create("Global");
        engine::GameObject::Create("UICamera", global)->AddComponent<engine::Camera>();
        stack = engine::GameObject::Create("UIComponent", global)->AddComponent<fw::UIComponent>();
        game.Frames(1);
        stack->Add<games::UIMain>(fw::_UIType::UIMain);
        game.Frames(1);
        auto* root = games::UIMain::Instance->GetGameObject();
        // Rows find the buttons by these object names, and kA and kB repeat these positions, so
        // they must change together.
        btnA = engine::ui::MakeImage(root, "BtnA", "", {-200, 300}, {160, 100});
        btnB = engine::ui::MakeImage(root, "BtnB", "", {200, -300}, {160, 100});
        auto* events = fw::MonoEventComponent::Instance();
        events->AddClickTrigger(btnA, [this] { ++tapsA; });
        events->AddClickTrigger(btnB, [this] { ++tapsB; });
        manager = engine::GameObject::Create("Init")->AddComponent<games::GuideManagerComponent>();
        game.Frames(1);
    }
    ~GuideScene() { fw::CurrentGameName.clear(); }

    // Screen points of the buttons' centres on the 720 x 1280 screen.
    static constexpr engine::Vector2 kA{360 - 200, 640 + 300};
    static constexpr engine::Vector2 kB{360 + 200, 640 - 300};

    bool ViewOpen() const { return stack->HaveUI(fw::_UIType::UIGuide); }

    // Built in the constructor's initialiser list, so the game is running before the body creates
    // objects in it.
    engine::testing::Harness game;
    fw::UIComponent* stack = nullptr;
    engine::GameObject* btnA = nullptr;
    engine::GameObject* btnB = nullptr;
    games::GuideManagerComponent* manager = nullptr;
    int tapsA = 0, tapsB = 0;
};

} // namespace guidetest
