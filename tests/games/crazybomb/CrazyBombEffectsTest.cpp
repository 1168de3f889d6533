// The board's effects as a player sees them: particles drawn inside the HUD, in the popped bubble's
// colour, gone when their time is up.
#include "tests/games/crazybomb/CrazyBombGame.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/device/Haptics.h"
#include "framework/Data.h"
#include "framework/UIParticleSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using crazytest::CrazyBombGame;
using games::BubbleType;

constexpr BubbleType B = BubbleType::blue, G = BubbleType::green;

// The shown effect of that name in the jar (pooled copies wait hidden beside it).
engine::GameObject* Effect(CrazyBombGame& game, const std::string& name) {
    auto* jar = game.Hud().bubbleParent.Get();
    for (int i = 0; i < jar->ChildCount(); ++i) {
        // Only direct children of the jar are looked at, and the first active one of that name is
        // returned even if several are flying.
        auto* child = jar->GetChild(i)->GetGameObject();
        if (child->Name() == name && child->ActiveSelf()) return child;
    }
    return nullptr;
}

// Live particles under `object`, each system drawn by the HUD's own canvas.
int LiveParticles(CrazyBombGame& game, engine::GameObject* object) {
    int live = 0;
    for (auto* system : object->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        auto* drawn = system->GetComponent<fw::UIParticleSystem>();
        // This does not stop the count: a system without its drawing component fails the test, but
        // its particles are still added.
        EXPECT_NE(drawn, nullptr) << system->GetGameObject()->Name();
        if (drawn) {
            // The root canvas is compared, so a system on a nested canvas inside the HUD passes as
            // well.
            EXPECT_EQ(drawn->GetCanvas()->RootCanvas(), game.Hud().GetGameObject()->GetComponent<engine::Canvas>());
        }
        live += system->ParticleCount();
    }
    return live;
}

TEST(CrazyBombEffects, APopBurstsInTheBubblesColourOnlyAndIsGoneAfterHalfASecond) {
    CrazyBombGame game;
    auto laid = game.Lay({{0, 0, B}, {88, 0, B}, {0, 200, G}});
    game.Tap(*laid[0]);
    game.harness.Step(0.15f);
    auto* burst = Effect(game, "RedBurst");
    ASSERT_NE(burst, nullptr);
    ASSERT_TRUE(burst->ActiveInHierarchy());
    for (int colour = 0; colour < 5; ++colour) {
        auto* child = burst->GetTransform()->Find(std::to_string(colour));
        ASSERT_NE(child, nullptr);
        // The burst has one child for each colour, named by number. Only 3, blue, may be active
        // here.
        EXPECT_EQ(child->GetGameObject()->ActiveSelf(), colour == 3) << colour;
    }
    EXPECT_GT(LiveParticles(game, burst), 0);
    // With the 0.15 s before it this makes 0.75 s, enough for a burst of half a second that did
    // not start exactly at the tap.
    game.harness.Step(0.6f);
    EXPECT_EQ(Effect(game, "RedBurst"), nullptr) << "back in the pool";
}

TEST(CrazyBombEffects, TheBombBlastsAndTheBrushsSparksFlyAsParticles) {
    CrazyBombGame game;
    // The bubble 100 away falls to the bomb. The two blue corners are about 354 from the blast, so
    // they survive it and serve the brush afterwards.
    auto laid = game.Lay({{0, 0, B}, {100, 0, G}, {-250, 250, B}, {250, -250, B}});
    game.Board().downType = games::DownType::Bomb;
    game.Tap(*laid[0]);
    game.harness.Step(0.1f);
    auto* boom = Effect(game, "boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_GT(LiveParticles(game, boom), 0);
    // Together with the first 0.1 s this passes the 1.5 s the blast lasts.
    game.harness.Step(1.5f);
    EXPECT_EQ(Effect(game, "boom"), nullptr) << "its 1.5 s are up";

    game.Board().downType = games::DownType::Brush;
    game.Tap(*laid[2]);
    // The two corners are about 707 apart, so the link is still on its way after 0.2 s.
    game.harness.Step(0.2f);
    auto* link = Effect(game, "link");
    ASSERT_NE(link, nullptr) << "one still flies to the far bubble";
    EXPECT_GT(LiveParticles(game, link), 0);
}

TEST(CrazyBombEffects, EachPopTicksTheMotorOnlyWithVibrationOnButAlwaysBursts) {
    for (int vibration : {1, 0}) {
        SCOPED_TRACE(vibration);
        CrazyBombGame game;
        fw::Data::SetVibration(vibration);
        // The pulse counts are global, so earlier ones are dropped before the tap.
        engine::Haptics::Clear();
        auto laid = game.Lay({{0, 0, B}, {88, 0, B}, {0, 200, G}});
        game.Tap(*laid[0]);
        game.harness.Step(0.15f);
        // Two bubbles pop and each gives one pulse; the green one stays and gives none.
        EXPECT_EQ(engine::Haptics::Count(engine::HapticPulse::Selection), vibration == 1 ? 2 : 0);
        EXPECT_NE(Effect(game, "RedBurst"), nullptr);
    }
}

} // namespace
