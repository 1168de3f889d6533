/*
 * Exercises the check-in page and its model inside a simulated SDK world. The model tests call its
 * show and request methods with the dormant-page switch off or on, and read the answer from a
 * recorder of life events. The view tests pass by that switch: they write a calendar into the
 * model's shared config, ask the UI manager for the page, then look its parts up by path. Model,
 * manager and login are global state, so a test that touches them builds its BoxPagesWorld first.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQSDK.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/pages/SignInModel.h"
#include "sdk/pages/dormant/JQSignInView.h"
#include "tests/support/sdk/BoxPagesWorld.h"
#include "tests/support/sdk/LifeRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace sdk;
using testsupport::BoxPagesWorld;
using testsupport::LifeRecorder;

// Replaces the global login with a fresh one, so nothing set on an earlier login carries over.
void LogIn(int checkinSwitch = 1) {
    FrameConst::loginInfo = std::make_shared<LoginInfo>();
    // The login's own sign-in switch is on: the page stays off all the same.
    FrameConst::loginInfo->configDto.gameScenesMap.Checkin = checkinSwitch;
}

// Builds one award per day, DayCount in all, with amounts 10, 20, up to 70 that tell the cells
// apart. currentDay counts the days already signed before today, so 2 means that days 1 and 2 are
// done and day 3 is next. The arguments aren't range-checked, which lets a test build a finished
// week with 7.
RZSignConfig Calendar(int currentDay, int checkedToday) {
    RZSignConfig calendar;
    calendar.currentDay = currentDay;
    calendar.checkedToday = checkedToday;
    for (int day = 0; day < SignInModel::DayCount; ++day) {
        RZAward award;
        award.sysCode = day % 2 ? "gem" : "gold";
        award.amount = 10.0 * (day + 1);
        calendar.awards.push_back(award);
    }
    return calendar;
}

// Asks the manager anew on each call instead of keeping a pointer, so it stays right after the
// page closes. Null means there is no page, which Active turns into false and TextAt into an empty
// string.
engine::Transform* Page() {
    auto* page = SDKUIManager::Instance()->GetView(SceneType::SignIn);
    return page ? page->GetTransform() : nullptr;
}
// False covers a missing page, an unknown path and a part hidden by itself or by a parent. A false
// expectation therefore can't tell a hidden part from a path that no longer exists; keep that in
// mind when renaming parts.
bool Active(const std::string& path) {
    auto* part = Page() ? Page()->Find(path) : nullptr;
    return part && part->GetGameObject()->ActiveInHierarchy();
}
// No page, no part and no Text component all give an empty string, so a match with non-empty text
// also proves that the part exists.
std::string TextAt(const std::string& path) {
    auto* part = Page() ? Page()->Find(path) : nullptr;
    auto* text = part ? part->GetGameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

// Opens the page as a switched-on model would, with the calendar given.
void Open(BoxPagesWorld& world, RZSignConfig calendar) {
    // The calendar has to be in the model before the page is shown, because the page fills its
    // cells from it. Going straight to the manager skips the model's own checks, so this works
    // with the switch off and without a login.
    SignInModel::Instance()->config = std::move(calendar);
    SDKUIManager::Instance()->ShowView(SceneType::SignIn, nullptr);
    world.game.Step(0.3f);
}

TEST(SignInModel, EveryShowIsRefusedAtOnceWhileTheSwitchIsOffWhateverTheLoginSays) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        // One signature for all entry points, so the table can pair any set-up with any way of
        // showing the page.
        std::function<void(std::shared_ptr<SDKViewLifeListener>)> show;
    };
    auto show = [](auto l) { SignInModel::Instance()->Show(l); };
    auto autoShow = [](auto l) { SignInModel::Instance()->AutoShow(l); };
    auto limited = [](auto l) { SignInModel::Instance()->Show(true, l); };
    auto unlimited = [](auto l) { SignInModel::Instance()->Show(false, l); };
    const Case cases[] = {
        {"no login", [] {}, show},
        {"login with its switch on", [] { LogIn(); }, show},
        {"login, automatic", [] { LogIn(); }, autoShow},
        {"login, limited", [] { LogIn(); }, limited},
        {"login, unlimited", [] { LogIn(); }, unlimited},
        {"switched on, no login", [] { JQSDK::SwitchDormantPageOnForTests(SceneType::SignIn); }, show},
        {"the turntable switched on", [] { LogIn(); JQSDK::SwitchDormantPageOnForTests(SceneType::Turntable); }, autoShow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxPagesWorld world;
        c.setUp();
        auto recorder = std::make_shared<LifeRecorder>();
        c.show(recorder);
        // Read before the world is stepped, so the refusal must have come from inside the call
        // itself. The trailing blank is part of the recorded event.
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"OnFail "})) << "at once";
        SignInModel::Instance()->Show(nullptr);  // no listener: nothing to tell, nothing opened
        world.game.Step(1);
        // Still one event after a whole second: no late answer followed the first.
        EXPECT_EQ(recorder->events.size(), 1u);
        EXPECT_FALSE(world.Shown(SceneType::SignIn));
        EXPECT_FALSE(world.Shown(SceneType::Loading)) << "nothing was requested";
        EXPECT_FALSE(SignInModel::Instance()->config);
        // The case "switched on, no login" follows four that log in; a login left behind would
        // change what it tests.
        FrameConst::loginInfo.reset();
        // Takes the sign-in switch back before the turntable case, which is about the other page's
        // switch alone.
        JQSDK::ResetForTests();
    }
}

TEST(SignInModel, ItsRequestsFailAtOnceWhileSwitchedOffAndAnOpenPageRefusesASecondShow) {
    BoxPagesWorld world;
    LogIn();
    int fails = 0;
    // The failure callback runs before the call returns, so the count can be read without a step.
    // FAIL() only leaves the lambda it stands in, which is why it fits a callback returning void.
    SignInModel::Instance()->ReqStar([] { FAIL() << "no calendar without a switch"; }, [&] { ++fails; });
    SignInModel::Instance()->ReqFinished([] { FAIL() << "no claim without a switch"; }, [&] { ++fails; });
    EXPECT_EQ(fails, 2);

    // The page is opened first and the switch turned on afterwards. With login and switch both in
    // place, the open page is what remains to refuse the show.
    Open(world, Calendar(0, 0));
    JQSDK::SwitchDormantPageOnForTests(SceneType::SignIn);
    auto recorder = std::make_shared<LifeRecorder>();
    SignInModel::Instance()->Show(recorder);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"OnFail "}));
    EXPECT_FALSE(world.Shown(SceneType::Loading));
}

TEST(SignInModel, OnlyTheOpeningAfterTheLoginIsFlaggedAutomatic) {
    BoxPagesWorld world;
    LogIn();
    JQSDK::SwitchDormantPageOnForTests(SceneType::SignIn);
    auto* model = SignInModel::Instance();
    model->AutoShow(nullptr);
    EXPECT_TRUE(model->isAutoShow);
    model->Show(nullptr);
    EXPECT_FALSE(model->isAutoShow);
    // The overload with a bool passes it on to the flag: true reads as automatic, just like
    // AutoShow, while the plain Show above cleared it.
    model->Show(true, nullptr);
    EXPECT_TRUE(model->isAutoShow);
    world.game.Step(1);  // the requests fail here: there is no authorization header
}

TEST(SignInModel, TheLimitAndTheCheckDayComeFromTheCalendar) {
    BoxPagesWorld world;
    auto* model = SignInModel::Instance();
    EXPECT_TRUE(model->IsUpLimit()) << "no calendar, nothing to claim";
    EXPECT_FALSE(model->GetSignCheckDay());
    struct Case { int day, checked; bool limit; };
    // Either condition reaches the limit: today already signed (3, 1) or the whole week done (7,
    // 0). Day 6 is the last index of the seven awards, so (6, 0) can still be claimed. The check
    // day is currentDay as text, "6" in that case, whether or not the limit is reached.
    for (const Case c : {Case{0, 0, false}, Case{6, 0, false}, Case{3, 1, true}, Case{7, 0, true}}) {
        SCOPED_TRACE(c.day);
        model->config = Calendar(c.day, c.checked);
        EXPECT_EQ(model->IsUpLimit(), c.limit);
        EXPECT_EQ(model->GetSignCheckDay(), std::to_string(c.day));
    }
}

TEST(SignInModel, OnlyACalendarOfSevenDaysWithTodayAmongThemIsUsable) {
    struct Case { const char* name; std::function<void(RZSignConfig&)> change; bool usable; };
    // Each case alters one thing in a calendar that is usable as built, so a refusal comes from
    // that change alone. A currentDay of 7 lies one past the last award yet is accepted, as it
    // stands for the finished week; -1 and 8 fall outside.
    const Case cases[] = {
        {"as sent", [](RZSignConfig&) {}, true},
        {"the week done", [](RZSignConfig& c) { c.currentDay = 7; }, true},
        {"six days", [](RZSignConfig& c) { c.awards.pop_back(); }, false},
        {"eight days", [](RZSignConfig& c) { c.awards.push_back({}); }, false},
        {"a day before the first", [](RZSignConfig& c) { c.currentDay = -1; }, false},
        {"a day after the week", [](RZSignConfig& c) { c.currentDay = 8; }, false},
        {"a signed flag of 2", [](RZSignConfig& c) { c.checkedToday = 2; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RZSignConfig calendar = Calendar(2, 0);
        c.change(calendar);
        EXPECT_EQ(SignInModel::IsUsable(calendar), c.usable);
    }
}

TEST(JQSignInView, TheCalendarShowsEachDaysAwardMasksTheSignedDaysAndLightsToday) {
    BoxPagesWorld world;
    Open(world, Calendar(2, 0));
    EXPECT_EQ(TextAt("Root/titleImage/Text"), "<color=#FDE034>7</color>-day check-in");
    EXPECT_EQ(TextAt("Root/cliamBtn_click/claim"), "Claim");
    // Cells are numbered from 1 and currentDay counts from 0, so with 2 the cells 1 and 2 are
    // signed and cell 3 is today, showing 30.
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const std::string cell = "Root/ItemLayout/item" + std::to_string(n) + "/";
        EXPECT_EQ(TextAt(cell + "day/Text"), "Day " + std::to_string(n));
        EXPECT_FALSE(Active(cell + "day/Image"));
        EXPECT_EQ(TextAt(cell + "amountText"), std::to_string(10 * n));
        EXPECT_EQ(Active(cell + "mask"), n <= 2);
        EXPECT_EQ(Active(cell + "signed"), n <= 2);
        EXPECT_EQ(Active(cell + "signFrame"), n == 3);
    }
    EXPECT_TRUE(Active("Root/cliamBtn_click"));

    // currentDay stays at 2 while checkedToday becomes 1, so cell 3 moves from framed to signed: 2
    // + 1 days are now done. The open page takes this up through UpdateView.
    SignInModel::Instance()->config = Calendar(2, 1);
    Page()->GetGameObject()->GetComponent<JQSignInView>()->UpdateView();
    EXPECT_TRUE(Active("Root/ItemLayout/item3/mask"));
    EXPECT_TRUE(Active("Root/ItemLayout/item3/signed"));
    EXPECT_FALSE(Active("Root/ItemLayout/item3/signFrame"));
    EXPECT_FALSE(Active("Root/cliamBtn_click")) << "nothing left to claim today";
}

TEST(JQSignInView, AClaimOfASignedDayOnlyToastsAndAFailedClaimLeavesThePageClosable) {
    BoxPagesWorld world;
    Open(world, Calendar(4, 1));
    auto* view = Page()->GetGameObject()->GetComponent<JQSignInView>();
    // Called directly because the claim button is hidden once today is signed, so there is nothing
    // to tap.
    view->GetReward();
    world.game.Step(0.5f);
    ASSERT_TRUE(JQToastView::Instance);
    EXPECT_EQ(JQToastView::Instance->contentText->GetText(), JQSignInView::AlreadySignedText);
    EXPECT_EQ(world.device->Last("buttom_click"), R"({"page_name":"check-in","buttom_stutas":"3","check-day":"4"})");
    EXPECT_FALSE(view->isLockView);

    // Today not signed: the claim asks the switched-off model, which refuses at once.
    SignInModel::Instance()->config = Calendar(4, 0);
    // Brings the claim button back; without this redraw the tap below would find it hidden.
    view->UpdateView();
    ASSERT_TRUE(world.game.TapObject("cliamBtn_click"));
    world.game.Frames(1);
    // A lock left on after the refusal would keep the close button from working, which the next
    // tap confirms.
    EXPECT_FALSE(view->isLockView);
    ASSERT_TRUE(world.game.TapObject("CloseBtn"));
    world.game.Frames(2);
    EXPECT_FALSE(world.Shown(SceneType::SignIn));
    EXPECT_EQ(world.device->Last("page_quit_click"), R"({"page_name":"check-in"})");
}

TEST(JQSignInView, ABusyPageKeepsItsCloseButtonShut) {
    BoxPagesWorld world;
    Open(world, Calendar(0, 0));
    auto* view = Page()->GetGameObject()->GetComponent<JQSignInView>();
    // Set by hand to stand for a claim still waiting for its answer.
    view->isLockView = true;
    ASSERT_TRUE(world.game.TapObject("CloseBtn"));
    world.game.Frames(2);
    EXPECT_TRUE(world.Shown(SceneType::SignIn));
    // Ends the pretended claim the way a successful answer would. The same tap that was ignored
    // before now closes the page, so this callback must release the lock.
    view->reqFinishSuccess();
    ASSERT_TRUE(world.game.TapObject("CloseBtn"));
    world.game.Frames(2);
    EXPECT_FALSE(world.Shown(SceneType::SignIn));
}

} // namespace
