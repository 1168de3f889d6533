#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CutoutImage.h"
#include "engine/ui/Text.h"
#include "framework/Data.h"
#include "framework/EventDispatcher.h"
#include "sdk/core/LanguagesTool.h"
#include "tests/games/guide/GuideScene.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace guidetest;
using games::GuideManagerComponent;
using games::UIGuideComponent;

// The buttons are white; the dim layer lets 30 % of them through.
bool Dimmed(engine::Color32 c) { return c.r < 150; }

// The player's path through a guide of every kind of step: a text, a round hole and a tap on the
// button inside it, a wait, a square hole and a tap on the second button; then the guide is over
// and every button answers again.
TEST(GuideManagerComponent, AGuideFromItsTableDrivesTapsWaitsAndHolesAndEnds) {
    GuideScene scene({Row(7, TriggerType::FirstEnterGame, HandleType::GuideViewInit),
                      Row(7, TriggerType::None, HandleType::Talk, "GuideTapHere"),
                      Row(7, TriggerType::None, HandleType::YuanMask, "UIMain", "BtnA"),
                      Row(7, TriggerType::None, HandleType::Click, "UIMain", "BtnA"),
                      Row(7, TriggerType::None, HandleType::WaitTime, "0.5"),
                      Row(7, TriggerType::None, HandleType::FangMask, "UIMain", "BtnB"),
                      Row(7, TriggerType::None, HandleType::Click, "UIMain", "BtnB")},
                     Rendered());
    scene.manager->Init(true);
    fw::EventDispatcher::Dispatch("OnFirstEnterGame");
    EXPECT_TRUE(scene.manager->IsGuiding());
    EXPECT_EQ(scene.manager->curDazi, 3) << "text and hole go on at once; the click waits";
    scene.game.Step(2);
    auto* view = UIGuideComponent::Instance.Get();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->CenterText->GetComponent<engine::Text>()->GetText(),
              "<b>" + sdk::LanguagesTool::Ins()->GetTextByKey("GuideTapHere") + "</b>");
    EXPECT_FALSE(Dimmed(scene.game.PixelAt(GuideScene::kA))) << "the hole is on the first button";
    EXPECT_TRUE(Dimmed(scene.game.PixelAt(GuideScene::kB)));
    EXPECT_TRUE(view->HandlePanel->ActiveSelf()) << "the hand points at it";

    scene.game.Tap(GuideScene::kB);
    EXPECT_EQ(scene.tapsB, 0);
    scene.game.Tap(GuideScene::kA);
    EXPECT_EQ(scene.tapsA, 1);
    EXPECT_EQ(scene.manager->curDazi, 4) << "waiting";
    scene.game.Step(0.3f);
    EXPECT_EQ(scene.manager->curDazi, 4);
    scene.game.Step(0.4f);
    EXPECT_EQ(scene.manager->curDazi, 6);
    scene.game.Step(2);
    // The square hole's centre is mapped into the canvas once: it lies on its target.
    EXPECT_FALSE(Dimmed(scene.game.PixelAt(GuideScene::kB))) << "the square hole is on the second button";
    EXPECT_TRUE(Dimmed(scene.game.PixelAt(GuideScene::kA)));
    scene.game.Tap(GuideScene::kA);
    EXPECT_EQ(scene.tapsA, 1) << "the first button is no longer the guided one";
    scene.game.Tap(GuideScene::kB);
    EXPECT_EQ(scene.tapsB, 1);

    EXPECT_FALSE(scene.manager->IsGuiding());
    scene.game.Frames(1);
    EXPECT_FALSE(scene.ViewOpen());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GuideManagerComponent::GuideIdKey(), -1), 0);
    scene.game.Tap(GuideScene::kA);
    scene.game.Tap(GuideScene::kB);
    EXPECT_EQ(scene.tapsA, 2);
    EXPECT_EQ(scene.tapsB, 2);
}

// A guide that stops the game's time still waits, shows its text, shrinks its hole and ends; ending
// with the time still stopped gives the game its time back.
TEST(GuideManagerComponent, WithTheTimeScaleAtZeroAGuideStillEnds) {
    GuideScene scene({Row(3, TriggerType::CleanChess, HandleType::StopTime, "true"),
                      Row(3, TriggerType::None, HandleType::WaitTime, "1"),
                      Row(3, TriggerType::None, HandleType::Talk, "GuideTapHere"),
                      Row(3, TriggerType::None, HandleType::YuanMask, "UIMain", "BtnA"),
                      Row(3, TriggerType::None, HandleType::Click, "UIMain", "BtnA"),
                      Row(3, TriggerType::None, HandleType::WaitTime, "0.5")});
    scene.manager->Init(true);
    fw::EventDispatcher::Dispatch("OnCleanChess", std::string());
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    scene.game.Step(1.1f);
    EXPECT_EQ(scene.manager->curDazi, 4) << "the wait ran on unscaled time";
    scene.game.Step(3);
    auto* view = UIGuideComponent::Instance.Get();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->Center->ActiveInHierarchy()) << "the text's short step ran";
    EXPECT_TRUE(view->HandlePanel->ActiveSelf());
    EXPECT_NEAR(view->guideMask->current, view->guideMask->diameter, 0.5f) << "the hole shrank";
    scene.game.Tap(GuideScene::kA);
    EXPECT_EQ(scene.tapsA, 1);
    scene.game.Step(0.6f);
    EXPECT_FALSE(scene.manager->IsGuiding());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

// A step naming an object that is not there ends the guide, instead of leaving a guide that points
// at nothing and refuses every tap.
TEST(GuideManagerComponent, AStepWhoseObjectIsMissingEndsTheGuide) {
    struct Case { HandleType handle; const char* value1; const char* value2; const char* logged; };
    const Case cases[] = {
        {HandleType::Click, "UIMain", "Nope", "在窗口UIMain中找不到路径Nope的对象"},
        {HandleType::YuanMask, "UIShop", "BtnA", "找不到窗口对象UIShop"},
        {HandleType::FangMask, "UIMain", "Nope", "在窗口UIMain中找不到路径Nope的对象"},
        {HandleType::ShowSomeOne, "UIGuide", "Nope", "在窗口UIGuide中找不到路径Nope的对象"},
        {HandleType::MaskToTwoGo, "UIMain-BtnA", "UIMain-Nope", "在窗口UIMain中找不到路径Nope的对象"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.handle));
        GuideScene scene({Row(1, TriggerType::FirstEnterGame, HandleType::GuideViewInit),
                          Row(1, TriggerType::None, c.handle, c.value1, c.value2),
                          Row(1, TriggerType::None, HandleType::Click, "UIMain", "BtnA")});
        testsupport::LogCapture log;
        scene.manager->Init(true);
        fw::EventDispatcher::Dispatch("OnFirstEnterGame");
        EXPECT_FALSE(scene.manager->IsGuiding());
        EXPECT_EQ(log.Count(c.logged), 1);
        scene.game.Step(0.5f);
        EXPECT_FALSE(scene.ViewOpen());
        scene.game.Tap(GuideScene::kA);
        scene.game.Tap(GuideScene::kB);
        EXPECT_EQ(scene.tapsA, 1);
        EXPECT_EQ(scene.tapsB, 1);
    }
}

// Guides start by their first step's trigger and values, once each; the position survives a
// restart and is resumed from the step's breakBack; the stored switch turns all of it off.
TEST(GuideManagerComponent, TriggersStartAGuideOnceAndARestartResumesItFromItsBreakBack) {
    const std::vector<games::TableGuide> table = {
        [] { auto r = Row(2, TriggerType::OpenWindow, HandleType::None); r.trigger_value1 = "UIShop"; return r; }(),
        [] { auto r = Row(5, TriggerType::OpenWindow, HandleType::None); r.trigger_value1 = "UIPopStar"; return r; }(),
        Row(5, TriggerType::None, HandleType::ShowSomeOne, "UIMain", "Hidden"),
        Row(5, TriggerType::None, HandleType::Click, "UIMain", "BtnA", 1),
    };
    GuideScene scene(table);
    auto* hidden = engine::ui::MakeRect(games::UIMain::Instance->GetGameObject(), "Hidden");
    hidden->SetActive(false);
    scene.manager->Init(true);
    fw::EventDispatcher::Dispatch("OnOpenWindow", std::string("UIMain"));
    EXPECT_FALSE(scene.manager->IsGuiding()) << "no guide waits for that window";
    fw::EventDispatcher::Dispatch("OnOpenWindow", std::string("UIPopStar"));
    EXPECT_EQ(scene.manager->curGuideId, 5);
    EXPECT_EQ(scene.manager->curDazi, 2);
    EXPECT_TRUE(hidden->ActiveSelf());
    hidden->SetActive(false);

    // The next run: the scene's start-up object is made anew over the same stored settings.
    engine::Object::DestroyImmediate(scene.manager->GetGameObject());
    auto* manager = engine::GameObject::Create("Init")->AddComponent<GuideManagerComponent>();
    manager->Init(true);
    EXPECT_EQ(manager->curGuideId, 5);
    EXPECT_EQ(manager->curDazi, 2);
    EXPECT_TRUE(manager->CheckContinueGuide());
    EXPECT_TRUE(hidden->ActiveSelf()) << "resumed from the click step's breakBack";
    EXPECT_EQ(manager->curDazi, 2);
    scene.game.Step(0.5f);
    scene.game.Tap(GuideScene::kB);
    EXPECT_EQ(scene.tapsB, 0) << "the gate is on the first button";
    scene.game.Tap(GuideScene::kA);
    EXPECT_EQ(scene.tapsA, 1);
    EXPECT_FALSE(manager->IsGuiding());
    fw::EventDispatcher::Dispatch("OnOpenWindow", std::string("UIPopStar"));
    EXPECT_FALSE(manager->IsGuiding()) << "a guide starts once";
    fw::Data::SetGuideOpen(1);
    manager->StartGuide(2, 0);
    EXPECT_FALSE(manager->IsGuiding()) << "switched off";
    EXPECT_FALSE(manager->CheckContinueGuide());
}

} // namespace
