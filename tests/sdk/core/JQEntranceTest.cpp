/*
 * Checks that an entrance button hides its own object when the login's switch for its page is off.
 * The login must be in place before the entrances start, since they read the switches from that
 * static data.
 */
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQEntrance.h"

#include <gtest/gtest.h>

namespace {

TEST(JQEntrance, ShowsOnlyWhileItsPagesSwitchIsOn) {
    engine::testing::Harness game;
    sdk::FrameConst::loginInfo = std::make_shared<sdk::LoginInfo>();
    sdk::FrameConst::loginInfo->configDto.gameScenesMap.Slot = 1;
    // Switched on deliberately: the turntable entrance must stay hidden even so.
    sdk::FrameConst::loginInfo->configDto.gameScenesMap.LuckyWheel = 1;
    auto* root = engine::ui::MakeCanvasRoot("Game");
    struct Case { sdk::SceneType type; bool shown; };
    const Case cases[] = {{sdk::SceneType::Slot, true}, {sdk::SceneType::ScratchCard, false},
                          {sdk::SceneType::Turntable, false}};  // the turntable's switch is always off
    std::vector<std::pair<engine::GameObject*, bool>> entrances;
    for (const auto& c : cases) {
        auto* button = engine::ui::MakeImage(root, "Entrance" + sdk::ToString(c.type), "", {0, 0}, {100, 100});
        button->AddComponent<sdk::JQEntrance>()->sceneType = c.type;
        entrances.emplace_back(button, c.shown);
    }
    // Two frames let the added components start and apply their switch before the result is read.
    game.Frames(2);
    for (const auto& [button, shown] : entrances) {
        SCOPED_TRACE(button->Name());
        EXPECT_EQ(button->ActiveSelf(), shown);
    }
    // The login is static and would otherwise leak into later tests.
    sdk::FrameConst::loginInfo.reset();
}

} // namespace
