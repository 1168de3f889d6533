/*
 * Exercises the spin page, its model, its sectors and the in-game entrance in a simulated SDK
 * world. The model tests expect an immediate refusal unless switch and login are both there and no
 * page is open. The view tests write a generated wheel into the model's shared config and open the
 * page through the UI manager. They then either play a prepared result or tap the buttons while a
 * scripted device answers the advert. The order matters: world first, config before the page
 * opens, result before Play.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQEntrance.h"
#include "sdk/core/JQSDK.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/pages/SettlementModel.h"
#include "sdk/pages/TurntableModel.h"
#include "sdk/pages/dormant/JQTurntablePointer.h"
#include "sdk/pages/dormant/JQTurntableView.h"
#include "tests/support/sdk/BoxPagesWorld.h"
#include "tests/support/sdk/LifeRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace sdk;
using testsupport::BoxPagesWorld;
using testsupport::LifeRecorder;

void LogIn() {
    FrameConst::loginInfo = std::make_shared<LoginInfo>();
    FrameConst::loginInfo->configDto.gameScenesMap.LuckyWheel = 1;  // the login's own switch: ignored
}

// The index can be read back from each award: sector 5 has id "s5", code "gem" and amount 30. The
// ids matter to the spin test, which recognises the won award by them.
RZTurntableConfig Wheel(int count) {
    RZTurntableConfig wheel;
    for (int i = 0; i < count; ++i) {
        RZAward award;
        award.id = "s" + std::to_string(i);
        award.sysCode = i % 2 ? "gem" : "gold";
        award.amount = 5.0 * (i + 1);
        wheel.awards.push_back(award);
    }
    return wheel;
}

// Skips the model's switch and requests, so no login is needed. The config is set before the page
// is shown because the sectors are built from it. The page owns the view that is returned; null
// means that page or component is missing, so callers assert it before use.
JQTurntableView* Open(BoxPagesWorld& world, int sectors) {
    TurntableModel::Instance()->config = Wheel(sectors);
    SDKUIManager::Instance()->ShowView(SceneType::Turntable, nullptr);
    world.game.Step(0.3f);
    auto* page = SDKUIManager::Instance()->GetView(SceneType::Turntable);
    return page ? page->GetComponent<JQTurntableView>() : nullptr;
}

// Brings an angle into one turn, so -90 becomes 270. The small term inside the floor handles
// rounding near a full turn: 359.99 comes out as about -0.01 instead of 359.99, and so still
// compares as near 0.
float Normalised(float degrees) { return degrees - 360.0f * std::floor(degrees / 360.0f + 1e-4f); }

TEST(TurntableModel, EveryShowIsRefusedAtOnceWhileTheSwitchIsOff) {
    struct Case { const char* name; std::function<void()> setUp; };
    const Case cases[] = {
        {"no login", [] {}},
        {"login with its switch on", [] { LogIn(); }},
        {"switched on, no login", [] { JQSDK::SwitchDormantPageOnForTests(SceneType::Turntable); }},
        {"only the sign-in page switched on", [] { LogIn(); JQSDK::SwitchDormantPageOnForTests(SceneType::SignIn); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxPagesWorld world;
        c.setUp();
        // False in all four cases: the entrance needs both the login and the switch of this very
        // page.
        EXPECT_FALSE(JQSDK::SceneEntrance(SceneType::Turntable));
        auto recorder = std::make_shared<LifeRecorder>();
        TurntableModel::Instance()->Show(recorder);
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"OnFail "})) << "at once";
        world.game.Step(1);
        EXPECT_EQ(recorder->events.size(), 1u);
        EXPECT_FALSE(world.Shown(SceneType::Turntable));
        EXPECT_FALSE(world.Shown(SceneType::Loading)) << "nothing was requested";
        // The wheel is held by value, so an empty award list is what "nothing loaded" looks like
        // here.
        EXPECT_TRUE(TurntableModel::Instance()->config.awards.empty());
        // The third case needs no login although the second made one.
        FrameConst::loginInfo.reset();
        // Likewise the fourth case needs the turntable's switch off again after the third turned
        // it on.
        JQSDK::ResetForTests();
    }
}

TEST(TurntableModel, ItsRequestsFailAtOnceWhileSwitchedOffAndAnOpenPageRefusesASecondShow) {
    BoxPagesWorld world;
    LogIn();
    int fails = 0;
    // Both requests answer through the failure callback before they return, so the count is read
    // without stepping the world.
    TurntableModel::Instance()->ReqStar([] { FAIL() << "no wheel without a switch"; }, [&] { ++fails; });
    TurntableModel::Instance()->ReqFinished([] { FAIL() << "no spin without a switch"; }, [&] { ++fails; });
    EXPECT_EQ(fails, 2);

    ASSERT_TRUE(Open(world, 6));
    JQSDK::SwitchDormantPageOnForTests(SceneType::Turntable);
    // Shows that the entrance is open now, so the refusal below is due to the page already being
    // up.
    EXPECT_TRUE(JQSDK::SceneEntrance(SceneType::Turntable));
    auto recorder = std::make_shared<LifeRecorder>();
    TurntableModel::Instance()->Show(recorder);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"OnFail "}));
    EXPECT_FALSE(world.Shown(SceneType::Loading));
}

TEST(TurntableModel, TheInGameEntranceStaysHiddenAndItsTapOpensNothing) {
    BoxPagesWorld world;
    LogIn();
    auto* root = engine::GameObject::Create("Game");
    auto* entrance = root->AddComponent<JQEntrance>();
    // Set before the first frames run, since the entrance decides from it whether to hide its
    // object.
    entrance->sceneType = SceneType::Turntable;
    world.game.Frames(2);
    EXPECT_FALSE(root->ActiveSelf());
    // Called directly because the hidden object can't be tapped; opening has to be refused on this
    // path too.
    entrance->OpenView();
    world.game.Step(0.5f);
    EXPECT_FALSE(world.Shown(SceneType::Turntable));
}

TEST(JQTurntableItem, SectorsShareTheCircleAndShrinkTheirIconsBelowSixtyDegrees) {
    struct Case { int count; float angle; float scale; };
    // The angle is 360 / count. At 45 degrees icon and text shrink to 45 / 60 = 0.75; from 60
    // degrees up they keep full size, so the four wide sectors stay at 1.
    for (const Case c : {Case{6, 60, 1}, Case{8, 45, 0.75f}, Case{4, 90, 1}}) {
        SCOPED_TRACE(c.count);
        BoxPagesWorld world;
        auto* view = Open(world, c.count);
        ASSERT_TRUE(view);
        ASSERT_EQ(view->items.size(), static_cast<std::size_t>(c.count));
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE(i);
            auto* item = view->items[i].Get();
            EXPECT_EQ(item->index, i);
            EXPECT_NEAR(item->bgImage->FillAmount(), c.angle / 360, 1e-5);
            // Each sector is turned to its own middle: with 8 sectors, 22.5 for the first and
            // 337.5 for the last.
            EXPECT_NEAR(Normalised(item->GetTransform()->LocalEulerAngles().z), (i + 0.5f) * c.angle, 0.01f);
            // The container turns back by half a sector, so item and container together stand at i
            // * angle and the first one is upright.
            EXPECT_NEAR(Normalised(item->containerTrans->LocalEulerAngles().z), 360 - c.angle / 2, 0.01f);
            EXPECT_NEAR(item->iconImage->GetTransform()->LocalScale().x, c.scale, 1e-5);
            EXPECT_NEAR(item->awardText->GetTransform()->LocalScale().x, c.scale, 1e-5);
            const bool odd = i % 2 == 1;
            EXPECT_EQ(item->bgImage->GetColor(), odd ? SDKTool::HexToColor("DFD4FFFF") : SDKTool::HexToColor("FFFFFFFF"));
            const engine::Color text = odd ? engine::Color::white() : engine::Color{1, 0.92f, 0.016f, 1};
            EXPECT_EQ(item->awardText->GetColor(), text);
            EXPECT_EQ(item->awardText->GetText(), std::to_string(5 * (i + 1)));
            EXPECT_EQ(item->awardText->GetTransform()->Parent(), view->textParent.Get()) << "texts lie above every sector";
        }
        // Later sectors lie below earlier ones.
        EXPECT_EQ(view->itemParent->GetChild(0), view->items.back()->GetTransform());
    }
}

TEST(JQTurntableView, ASpinStopsWithTheWonSectorUnderThePointerTicksOnTheWayAndPaysOnTheSettlementPage) {
    BoxPagesWorld world;
    auto* view = Open(world, 8);
    ASSERT_TRUE(view);
    auto* model = TurntableModel::Instance();
    RZData_Turntable spin;
    // Copied whole from the config so that the result matches a sector of this wheel. It must be
    // in the model before Play, which aims the wheel at it.
    spin.award = model->config.awards[5];
    spin.userCoin.sysCode = "gem";
    spin.userCoin.coin = 130;
    model->result = spin;
    view->isLockView = true;  // as after the advert
    view->Play();
    // Just past the stop but well within the second's wait before the award, so the checks below
    // see a resting wheel that is still locked.
    world.game.Step(JQTurntableView::SpinSeconds + 0.1f);
    // The won sector's amount is the highest text of the wheel: right under the pointer.
    auto* won = view->items[5]->awardText->GetTransform();
    for (auto& item : view->items) {
        if (item.Get() == view->items[5].Get()) continue;
        EXPECT_LT(item->awardText->GetTransform()->Position().y, won->Position().y);
    }
    // Together with the height check this fixes the place: highest of all texts and centred over
    // the wheel's axis.
    EXPECT_NEAR(std::fabs(won->Position().x - view->wheel->Position().x), 0, 0.02f);
    auto* pointer = engine::GameObject::Find("Pointer")->GetComponent<JQTurntablePointer>();
    // Only a lower bound, so the exact number of turns isn't fixed by this test.
    EXPECT_GE(pointer->ticks, 8) << "balls passed the pointer";
    EXPECT_EQ(view->items[5]->bgImage->GetColor(), view->items[5]->rewardColor) << "the won sector lights up";
    EXPECT_TRUE(view->isLockView) << "the award comes a second after the stop";
    EXPECT_FALSE(world.Shown(SceneType::Settlement));

    // Brings the time since the stop to about 1.2 seconds, past the wait. By then the lock is off,
    // the spin has been counted once and the settlement page holds the award of sector 5.
    world.game.Step(1.1f);
    EXPECT_FALSE(view->isLockView);
    EXPECT_EQ(view->playTimes, 1);
    ASSERT_TRUE(world.Shown(SceneType::Settlement));
    EXPECT_EQ(SettlementModel::Instance()->sceneType, SceneType::Turntable);
    EXPECT_EQ(SettlementModel::Instance()->Data()->award.id, "s5");
}

TEST(JQTurntableView, AfterItsAdvertTheTurntableCanAlwaysBeClosedAgain) {
    struct Case { const char* name; std::function<void(testsupport::ScriptedBridge&)> answer; };
    // The page's switch stays off throughout, so after a watched advert the spin request is
    // refused. All three answers therefore end without a spin, and each must release the lock that
    // the tap on the spin button set.
    const Case cases[] = {
        {"advert watched, spin refused", [](auto& device) { device.Watch(); }},
        {"advert closed early", [](auto& device) { device.CloseEarly(); }},
        {"advert failed to load", [](auto& device) { device.FailToLoad(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxPagesWorld world;
        LogIn();
        ASSERT_TRUE(Open(world, 6));
        ASSERT_TRUE(world.game.TapObject("SpinBtn"));
        world.game.Frames(1);
        ASSERT_EQ(world.device->plays.size(), 1u);
        EXPECT_EQ(world.device->plays.back().placement, "Turntable");
        // A wheel has no check day, so the field is sent as a bare null, not as text. The status
        // is "2" for a spin that goes ahead and "3" at the daily cap.
        EXPECT_EQ(world.device->Last("buttom_click"), R"({"page_name":"spin","buttom_stutas":"2","check-day":null})");
        // The tap itself lands, which is all this assertion says; the page ignores it while
        // locked.
        ASSERT_TRUE(world.game.TapObject("BackBtn"));  // busy while the advert plays
        world.game.Frames(2);
        EXPECT_TRUE(world.Shown(SceneType::Turntable));
        c.answer(*world.device);
        world.game.Step(0.5f);
        ASSERT_TRUE(world.game.TapObject("BackBtn"));
        world.game.Frames(2);
        EXPECT_FALSE(world.Shown(SceneType::Turntable));
        EXPECT_EQ(world.device->Last("page_quit_click"), R"({"page_name":"spin"})");
        FrameConst::loginInfo.reset();
    }
}

TEST(JQTurntableView, AtTheDailyCapASpinTapOnlyToastsTheLimit) {
    BoxPagesWorld world;
    ASSERT_TRUE(Open(world, 6));
    JQGameSceneConfig rules;
    rules.levelMaxPerDay = 3;
    TurntableModel::Instance()->SceneConfig = rules;
    // Reaching the maximum is enough: 3 of 3 already counts as the limit.
    TurntableModel::Instance()->SetCurrentLevel(3);
    ASSERT_TRUE(world.game.TapObject("SpinBtn"));
    world.game.Step(0.5f);
    // The cap has to be checked before the advert, or the player would watch one for nothing. The
    // tap is still reported.
    EXPECT_TRUE(world.device->plays.empty());
    EXPECT_EQ(world.device->Last("buttom_click"), R"({"page_name":"spin","buttom_stutas":"3","check-day":null})");
    ASSERT_TRUE(JQToastView::Instance);
    EXPECT_EQ(JQToastView::Instance->contentText->GetText(), "Today's limit has been reached. Come back tomorrow!");
}

} // namespace
