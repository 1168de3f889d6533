#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/core/SDKViewLifeListener.h"
#include "sdk/extends/JQChristmasTaskModel.h"
#include "sdk/extends/JQExtendsEntrance.h"
#include "sdk/extends/JQNewcomerWelfareEntrance.h"
#include "sdk/extends/JQPointsMallModel.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/FloatModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace sdk;

// What the games call on the reward pages and extension features before those are built: every
// box refuses at once with the failure code, and every entrance stays hidden.
TEST(GameFacingServices, BoxesRefuseAtOnceWithTheFailureCodeAndRemoveSafelyWhenNothingIsOpen) {
    engine::testing::Harness game;
    std::vector<int> codes;
    BubbleModel::Instance()->Show({120, -40, 0}, std::make_shared<SDKCallBack>([&](int code) { codes.push_back(code); }));
    FloatModel::Instance()->Show(std::make_shared<SDKCallBack>([&](int code) { codes.push_back(code); }));
    EXPECT_EQ(codes, (std::vector<int>{1, 1}));
    BubbleModel::Instance()->Show({0, 0, 0}, nullptr);  // no listener: nothing to tell
    BubbleModel::Instance()->Remove();
    FloatModel::Instance()->Remove();
    game.Step(0.1f);
}

TEST(GameFacingServices, EntrancesStayHiddenWhileTheirSwitchIsOffAndTheMallKeepsTheLevel) {
    engine::testing::Harness game;
    auto* pool = engine::GameObject::Create("BonusPoolBtn");
    pool->AddComponent<JQBonusPoolEntrance>();
    auto* welfare = engine::GameObject::Create("WelfareBtn");
    welfare->AddComponent<JQNewcomerWelfareEntrance>();
    auto* daily = engine::GameObject::Create("DailyBonusBtn");
    daily->AddComponent<JQDailyBonusEntrance>()->FlushUI();
    game.Step(0.1f);
    EXPECT_FALSE(pool->ActiveSelf());
    EXPECT_FALSE(welfare->ActiveSelf());
    EXPECT_FALSE(daily->ActiveSelf());

    JQPointsMallModel::SetGameLevel(7);
    EXPECT_EQ(PlayerInfo::GameLevel(), 7);
    JQChristmasTaskModel::AddChristmasTaskLevel();  // switched off: nothing to count, nothing breaks
}

} // namespace
