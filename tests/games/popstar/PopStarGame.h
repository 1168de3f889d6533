#pragma once
// The pop-star scene as the shell starts it, on a simulated screen, and taps on the real buttons
// and stars of its views, each seen through its own canvas's camera, as a player taps them.
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/CurrentGameName.h"
#include "framework/ObjectPoolUtils.h"
#include "framework/UI.h"
#include "framework/UIComponent.h"
#include "games/popstar/PopStarBubble.h"
#include "games/popstar/PopStarBubbleComponent.h"
#include "games/popstar/PopStarEffects.h"
#include "games/popstar/UIPopStar.h"
#include "games/popstar/UIPopStarInit.h"
#include "games/shell/GameManager.h"
#include "games/shell/GameScenes.h"

#include <functional>
#include <string>

namespace popstartest {

inline engine::testing::HarnessOptions Screen(int width, int height, bool render = false) {
    engine::testing::HarnessOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    options.render = render;
    return options;
}

class PopStarGame {
public:
    // `before` runs on the fresh saved state, before the scene loads.
    explicit PopStarGame(engine::testing::HarnessOptions options = {}, const std::function<void()>& before = {})
        : harness(options) {
        if (before) before();
        Load();
    }
    ~PopStarGame() {
        fw::ObjectPoolUtils<games::PopStarBubble>::Cleanup();
        fw::ObjectPoolUtils<games::PopStarBoom>::Cleanup();
        fw::ObjectPoolUtils<games::PopStarLink>::Cleanup();
        fw::ObjectPoolUtils<games::PopStarRedBurst>::Cleanup();
        fw::ObjectPoolUtils<games::PopStarEliminationEffAndIntegral>::Cleanup();
        fw::CurrentGameName.clear();
    }

    // The scene loaded anew, as the next start of the app loads it: the start screen is open.
    void Load() {
        games::GameScenes::Register();
        games::GameManager::GameIndex = 2;
        fw::CurrentGameName = "PopStar";
        harness.LoadScene("PopStar");
        harness.Frames(2);
    }

    games::PopStarBubbleComponent& Board() const { return *games::PopStarBubbleComponent::Instance.Get(); }
    games::UIPopStar& Hud() const { return *games::UIPopStar::Instance.Get(); }

    static bool Open(fw::_UIType type) {
        auto* stack = fw::UIComponent::instance.Get();
        return stack && stack->HaveUI(type);
    }

    // The screen point of an object of a view, through that view's camera.
    engine::Vector2 PointOf(const fw::UI& view, const engine::GameObject& object) const {
        auto* canvas = view.GetGameObject()->GetComponent<engine::Canvas>();
        return engine::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->WorldCamera() : nullptr,
                                                               object.GetTransform()->Position());
    }

    // A tap on the centre of an object of a view.
    void TapView(const fw::UI* view, const engine::GameObject* object) {
        if (view && object) harness.Tap(PointOf(*view, *object));
    }
    void TapView(const fw::UI* view, const engine::Ref<engine::GameObject>& object) { TapView(view, object.Get()); }

    // A tap on a named object of the HUD (a button).
    void TapHud(const std::string& name) {
        auto* object = Hud().GetTransform()->Find(name);
        if (object) TapView(&Hud(), object->GetGameObject());
    }

    // A tap on the icon of a star of the board.
    void TapStar(const games::PopStarBubble& star) {
        if (auto* icon = star.icon.Get()) TapView(&Hud(), icon->GetGameObject());
    }

    // Play on the start screen, then the board's fly-in.
    void Play() {
        if (auto* start = games::UIPopStarInit::Instance.Get()) TapView(start, start->PlayBtn);
        harness.Step(1.5f);
    }

    engine::testing::Harness harness;
};

} // namespace popstartest
