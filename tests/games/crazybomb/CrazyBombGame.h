#pragma once
// The crazy-bomb scene as the shell starts it, with the start screen's Play pressed, and a way to
// lay bubbles by hand: frozen bodies at exact places, so that the board's rules are tested on the
// positions written here rather than on wherever a pile settles.
#include "engine/core/GameObject.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/testing/Harness.h"
#include "framework/CurrentGameName.h"
#include "framework/ObjectPoolUtils.h"
#include "games/crazybomb/Bubble.h"
#include "games/crazybomb/BubbleComponent.h"
#include "games/crazybomb/CrazyBombEffects.h"
#include "games/crazybomb/UICrazyBomb.h"
#include "games/crazybomb/UICrazyInit.h"
#include "games/shell/GameManager.h"
#include "games/shell/GameScenes.h"

#include <functional>
#include <memory>
#include <vector>

namespace crazytest {

struct Placed {
    float x, y;
    games::BubbleType colour;
};

inline engine::testing::HarnessOptions Screen(int width, int height) {
    engine::testing::HarnessOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

class CrazyBombGame {
public:
    // `before` runs on the fresh saved state, before the scene loads.
    explicit CrazyBombGame(engine::testing::HarnessOptions options = {}, bool play = true,
                           const std::function<void()>& before = {})
        : harness(options) {
        if (before) before();
        games::GameScenes::Register();
        games::GameManager::GameIndex = 1;
        fw::CurrentGameName = "CrazyBomb";
        harness.LoadScene("CrazyBomb");
        harness.Frames(2);
        if (play) Play();
    }
    ~CrazyBombGame() {
        fw::ObjectPoolUtils<games::Bubble>::Cleanup();
        fw::ObjectPoolUtils<games::RedBurst>::Cleanup();
        fw::ObjectPoolUtils<games::Link>::Cleanup();
        fw::ObjectPoolUtils<games::Boom>::Cleanup();
        fw::ObjectPoolUtils<games::Fraction>::Cleanup();
        fw::CurrentGameName.clear();
    }

    void Play() {
        if (auto* start = games::UICrazyInit::Instance.Get()) start->PlayBtnClickEvent();
        harness.Frames(2);
    }

    games::BubbleComponent& Board() const { return *games::BubbleComponent::Instance.Get(); }
    games::UICrazyBomb& Hud() const { return *games::UICrazyBomb::Instance.Get(); }

    // Empties the jar silently and lays exactly these bubbles, bodies frozen.
    std::vector<std::shared_ptr<games::Bubble>> Lay(const std::vector<Placed>& placed) {
        auto& board = Board();
        for (auto& bubble : std::vector<std::shared_ptr<games::Bubble>>(board.bubbles)) bubble->Recycle(0, false);
        harness.Frames(1);
        std::vector<std::shared_ptr<games::Bubble>> laid;
        for (const auto& p : placed) {
            auto bubble = board.AddBubble({p.x, p.y});
            bubble->bubbleType = p.colour;
            bubble->Init();
            if (auto* body = bubble->rigidbody2D.Get()) body->SetSimulated(false);
            laid.push_back(bubble);
        }
        return laid;
    }

    // A player's tap on the centre of the bubble's icon.
    void Tap(const games::Bubble& bubble) {
        if (auto* icon = bubble.icon.Get()) TapView(&Hud(), icon->GetGameObject());
    }

    // A tap on the centre of an object of a view, seen by the view's camera.
    void TapView(fw::UI* view, engine::GameObject* object) {
        auto* canvas = view && object ? view->GetGameObject()->GetComponent<engine::Canvas>() : nullptr;
        if (!canvas) return;
        harness.Tap(engine::RectTransformUtility::WorldToScreenPoint(canvas->WorldCamera(), object->GetTransform()->Position()));
    }

    // A tap on a named active object of the HUD (a button): a path below the HUD, or a name found
    // anywhere in it.
    void TapHud(const std::string& name) {
        auto* object = Hud().GetTransform()->Find(name);
        if (!object) object = FindBelow(Hud().GetTransform(), name);
        auto* canvas = Hud().GetGameObject()->GetComponent<engine::Canvas>();
        if (!object || !canvas) return;
        harness.Tap(engine::RectTransformUtility::WorldToScreenPoint(canvas->WorldCamera(), object->Position()));
    }

    engine::testing::Harness harness;

private:
    static engine::Transform* FindBelow(engine::Transform* root, const std::string& name) {
        for (int i = 0; i < root->ChildCount(); ++i) {
            auto* child = root->GetChild(i);
            if (child->GetGameObject()->Name() == name) return child;
            if (auto* found = FindBelow(child, name)) return found;
        }
        return nullptr;
    }
};

} // namespace crazytest
