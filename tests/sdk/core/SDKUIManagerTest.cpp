/*
 * Opens, hides and destroys pages through SDKUIManager and checks their sorting orders, the events
 * their openers hear, when the advert banner gives way and what is reported. PagesWorld installs a
 * device service and the SDK host, then points the entries of the three page configurations at
 * plain templates registered here, so a test asks for a real page type and gets a bare page.
 * Listeners from one world write into one list, which makes the order across pages testable.
 * Banner state and reports are read back from the device service, often after a frame in which a
 * destruction completes.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/JQCommonView.h"
#include "sdk/core/JQExtendsView.h"
#include "sdk/core/JQView.h"
#include "sdk/core/SDKCommonResConfig.h"
#include "sdk/core/SDKExtendsResConfig.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKResConfig.h"
#include "sdk/core/SDKUIManager.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/sim/DeviceWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using sdk::SceneCommonType;
using sdk::SceneType;
using sdk::SDKUIManager;

// A page here is a canvas root with one view component. PagesWorld::Order reads the canvas, while
// some tests call Destroy or the report methods on the view.
template <class View>
engine::GameObject* MakePage(const char* name) {
    auto* root = engine::ui::MakeCanvasRoot(name);
    root->AddComponent<View>();
    return root;
}

// Plain pages of each family, so that the tests do not depend on any real page's behaviour.
engine::TemplateRegistration rewardPage("Tests/SDKPages/Reward", [] { return MakePage<sdk::JQView>("RewardPage(Clone)"); });
engine::TemplateRegistration commonPage("Tests/SDKPages/Common", [] { return MakePage<sdk::JQCommonView>("CommonPage"); });
engine::TemplateRegistration extendsPage("Tests/SDKPages/Extends", [] { return MakePage<sdk::JQExtendsView>("ExtendsPage"); });

// A reward page that notes when its own components wake, beside its opener's events.
std::vector<std::string>* wakeLog = nullptr;
class NoticingView : public sdk::JQView {
protected:
    void OnEnable() override {
        // The pointer is null outside the one test that sets it, so a page enabled at another time
        // writes nothing. The type is part of the line to show that sceneType was already set when
        // the page was enabled.
        if (wakeLog) wakeLog->push_back("page enabled as " + sdk::ToString(sceneType));
    }
};
engine::TemplateRegistration noticingPage("Tests/SDKPages/Noticing", [] { return MakePage<NoticingView>("Noticing"); });

// Writes each event as the listener's name followed by the event into a list shared with the
// world's other listeners. One comparison then checks who heard what and also the order across
// pages.
class Recorder : public sdk::SDKViewLifeListener {
public:
    Recorder(std::string name, std::vector<std::string>& events) : name_(std::move(name)), events_(events) {}
    void OnShow() override { events_.push_back(name_ + " OnShow"); }
    void OnOpen() override { events_.push_back(name_ + " OnOpen"); }
    void OnFail(const std::string& error) override { events_.push_back(name_ + " OnFail " + error); }
    void OnHide() override { events_.push_back(name_ + " OnHide"); }
    void OnDestroy() override { events_.push_back(name_ + " OnDestroy"); }

private:
    std::string name_;
    std::vector<std::string>& events_;
};

struct PagesWorld {
    engine::testing::Harness game;
    sim::SdkDeviceService* device = nullptr;
    std::vector<std::string> events;

    PagesWorld() {
        // The device service goes in before the host is made, so that it is there for whatever the
        // host asks of it at start.
        device = testsupport::InstallDevice("");
        testsupport::MakeSdkHost();
        // An extra open page could shift the counted sorting orders. Destroying a page that is not
        // there does nothing, so this needs no check first.
        SDKUIManager::Instance()->DestroyView(SceneType::Log);  // the host may open it at start
        // Only the view path is replaced. A page is still looked up by its type among the existing
        // entries, and each family gets a page with its own view class.
        for (auto& entry : sdk::SDKResConfig::Instance()->uiConfig) entry.view = "Tests/SDKPages/Reward";
        for (auto& entry : sdk::SDKCommonResConfig::Instance()->uiConfig) entry.view = "Tests/SDKPages/Common";
        for (auto& entry : sdk::SDKExtendsResConfig::Instance()->uiConfig) entry.view = "Tests/SDKPages/Extends";
        game.Frames(2);
    }
    std::shared_ptr<Recorder> Listener(const std::string& name) { return std::make_shared<Recorder>(name, events); }
    // The page must exist, because GetView returns null for one that is gone.
    int Order(SceneType type) { return SDKUIManager::Instance()->GetView(type)->GetComponent<engine::Canvas>()->SortingOrder(); }
    int Order(SceneCommonType type) {
        return SDKUIManager::Instance()->GetView(type)->GetComponent<engine::Canvas>()->SortingOrder();
    }
};

TEST(SDKPages, SortingOrdersFollowTheLayerAndThePagesAlreadyOpen) {
    struct Case { const char* name; std::vector<SceneType> open; SceneType last; int order; };
    // The bases are 10 for a bottom page, 100 for a free one and 1000 for a top one, and each
    // counted page already open adds 10. Two free pages put the toast at 1000 + 10 x 2 = 1020, and
    // one puts the bubble box at 10 + 10 = 20. The bubble box is a bottom page and is counted, so
    // leaving out the float box is an exception for that page and not for its layer.
    const Case cases[] = {
        {"a top page alone", {}, SceneType::Loading, 1000},
        {"a bottom page alone", {}, SceneType::FloatBox, 10},
        {"a free page alone", {}, SceneType::Slot, 100},
        // The float box is not counted: 100 + 10 x (2 - 1).
        {"free over a float box and a toast", {SceneType::FloatBox, SceneType::Toast}, SceneType::Slot, 110},
        {"top over two free pages", {SceneType::Slot, SceneType::ScratchCard}, SceneType::Toast, 1020},
        {"bottom over a free page", {SceneType::Slot}, SceneType::BubbleBox, 20},
        {"free over a bubble box", {SceneType::BubbleBox}, SceneType::PopupBox, 110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a new world, since pages left open by the row before would be counted
        // too.
        PagesWorld world;
        for (auto type : c.open) SDKUIManager::Instance()->ShowView(type, nullptr);
        SDKUIManager::Instance()->ShowView(c.last, nullptr);
        EXPECT_EQ(world.Order(c.last), c.order);
    }
}

TEST(SDKPages, CommonPagesTakeTheirOwnOrderOrTheCountedOne) {
    PagesWorld world;
    SDKUIManager::Instance()->ShowView(SceneType::Slot, nullptr);
    // An order of 0 asks for the counted one: the slot page is open, so 100 + 10 x 1 = 110.
    SDKUIManager::Instance()->ShowView(SceneCommonType::RewardView, nullptr, 0);
    EXPECT_EQ(world.Order(SceneCommonType::RewardView), 110);
    // Any count is set aside when an order is given: 250 is used as it is, although two pages are
    // already open.
    SDKUIManager::Instance()->ShowView(SceneCommonType::RateView, nullptr, 250);
    EXPECT_EQ(world.Order(SceneCommonType::RateView), 250);
    // The slot page and two common pages give 3 x 10 = 30. The result is a step in sorting order
    // and not a number of pages.
    EXPECT_EQ(SDKUIManager::Instance()->GetViewCount(), 30) << "hidden and common pages count, ten each";
}

TEST(SDKPages, LifeEventsComeInOrderAndTheBannerIsAwayWhileAPageIsOpen) {
    PagesWorld world;
    auto* ui = SDKUIManager::Instance();
    sdk::AdModel::ShowBanner("");  // the game screen asks for the banner
    EXPECT_TRUE(world.device->bannerShown);

    ui->ShowView(SceneType::Slot, world.Listener("Slot"));
    EXPECT_FALSE(world.device->bannerShown);
    EXPECT_EQ(ui->GetView(SceneType::Slot)->Name(), "RewardPage") << "the clone mark is dropped";
    ui->ShowView(SceneType::Toast, world.Listener("Toast"));
    ui->ShowView(SceneType::ScratchCard, world.Listener("ScratchCard"));
    // Destroyed without being hidden first, so its listener hears OnDestroy and no OnHide.
    ui->DestroyView(SceneType::ScratchCard);
    EXPECT_FALSE(world.device->bannerShown) << "the slot page is still open";

    ui->HideView(SceneType::Slot);
    EXPECT_TRUE(world.device->bannerShown) << "the toast does not take the banner away";
    EXPECT_FALSE(ui->IsShow(SceneType::Slot));
    // The slot page was hidden and not destroyed, so the same page comes back with a new listener.
    // That listener hears OnOpen but no OnShow, which comes only when a page is made.
    ui->ShowView(SceneType::Slot, world.Listener("Slot again"));
    EXPECT_TRUE(ui->IsShow(SceneType::Slot));
    EXPECT_FALSE(world.device->bannerShown) << "a hidden page shown again takes the banner away again";
    world.game.Frames(1);
    // This goes through the page's own view instead of the manager. The banner, the listener and
    // GetView must follow all the same once a frame has run.
    ui->GetView(SceneType::Slot)->GetComponent<sdk::JQView>()->Destroy();
    world.game.Frames(1);
    EXPECT_TRUE(world.device->bannerShown);
    EXPECT_EQ(sdk::AdModel::showBannerCount, 1);
    EXPECT_EQ(ui->GetView(SceneType::Slot), nullptr);

    // The toast has no closing line because it is still open at the end. The first slot listener
    // ends on OnHide, since the second one took its place before the page was destroyed.
    const std::vector<std::string> expected = {
        "Slot OnShow",  "Slot OnOpen",         "Toast OnShow",          "Toast OnOpen",
        "ScratchCard OnShow", "ScratchCard OnOpen", "ScratchCard OnDestroy", "Slot OnHide",
        "Slot again OnOpen",  "Slot again OnDestroy",
    };
    EXPECT_EQ(world.events, expected) << "the old listener hears nothing after it was replaced";
}

TEST(SDKPages, TheOpenerHearsOnShowBeforeThePageWakesAndOnOpenAfter) {
    PagesWorld world;
    // The page and its listener write into the same list, so their order relative to each other
    // can be compared.
    wakeLog = &world.events;
    // PagesWorld has just pointed each entry at a plain page, so this has to come after it and
    // before the slot page is first made.
    for (auto& entry : sdk::SDKResConfig::Instance()->uiConfig)
        if (entry.type == SceneType::Slot) entry.view = "Tests/SDKPages/Noticing";
    SDKUIManager::Instance()->ShowView(SceneType::Slot, world.Listener("Slot"));
    // Cleared while the world still exists, so the global pointer is not left pointing at a
    // destroyed list.
    wakeLog = nullptr;
    EXPECT_EQ(world.events, (std::vector<std::string>{"Slot OnShow", "page enabled as Slot", "Slot OnOpen"}))
        << "the page wakes knowing its type";
    EXPECT_EQ(engine::GameObject::Find("SDKGaming/Noticing"), SDKUIManager::Instance()->GetView(SceneType::Slot))
        << "under the SDK's root, not the holder it was made in";
}

TEST(SDKPages, ARewardPageGoneWithItsSceneGivesTheBannerBackOnceAndReportsItsTime) {
    PagesWorld world;
    // The scene is empty, so nothing in it opens a page or asks for the banner, and the counts
    // below come from the slot page alone.
    engine::SceneManager::RegisterScene("Other", 1, [] {});
    auto* ui = SDKUIManager::Instance();
    // A page opened under the game's own canvas (before the SDK's root existed) goes with the scene.
    ui->SetUIRoot(engine::GameObject::Create("GameCanvas")->GetTransform());
    sdk::AdModel::ShowBanner("");
    ui->ShowView(SceneType::Slot, world.Listener("Slot"));
    // The request above brought the count to 1 and the open page took 1 away, so it is 0 and the
    // banner is hidden.
    EXPECT_EQ(sdk::AdModel::showBannerCount, 0);
    EXPECT_FALSE(world.device->bannerShown);
    world.game.Step(0.5f);
    // Drops the reports made so far, so that those left come from the scene change.
    world.device->reports.clear();

    engine::SceneManager::LoadScene("Other");
    world.game.Frames(2);
    EXPECT_EQ(ui->GetView(SceneType::Slot), nullptr);
    EXPECT_EQ(sdk::AdModel::showBannerCount, 1);
    EXPECT_TRUE(world.device->bannerShown) << "the banner is back";
    int takes = 0;
    for (const auto& report : world.device->reports) {
        // Other reports may arrive as well, so only the page_take ones are counted, and exactly
        // one is expected for the page.
        if (report.name != "page_take") continue;
        ++takes;
        EXPECT_EQ(report.values.value("pageName", ""), "Slot");
        // The interval is text in milliseconds. A missing value reads as 0 and then fails the
        // lower bound.
        const int interval = std::stoi(report.values.value("interval", "0"));
        EXPECT_GE(interval, 500) << "open half a second, plus the frames of the scene change";
        EXPECT_LT(interval, 600);
    }
    EXPECT_EQ(takes, 1);

    // The next page takes the banner and gives it back as any page does; the count never passes 1.
    ui->SetUIRoot(nullptr);
    ui->ShowView(SceneType::ScratchCard, world.Listener("ScratchCard"));
    // The count goes from 1 to 0 again. Had the page that went with its scene been given back
    // twice, it would have been 2 before and 1 now, and the banner would have stayed.
    EXPECT_EQ(sdk::AdModel::showBannerCount, 0);
    EXPECT_FALSE(world.device->bannerShown);
    ui->DestroyView(SceneType::ScratchCard);
    world.game.Frames(1);
    EXPECT_EQ(sdk::AdModel::showBannerCount, 1);
    EXPECT_TRUE(world.device->bannerShown);
    // The slot listener ends on OnOpen: a page that goes with its scene sends its opener neither
    // OnHide nor OnDestroy.
    EXPECT_EQ(world.events, (std::vector<std::string>{"Slot OnShow", "Slot OnOpen", "ScratchCard OnShow",
                                                      "ScratchCard OnOpen", "ScratchCard OnDestroy"}));
}

TEST(SDKPages, ReportsOfAPageTheStaticMapLacksNameItsType) {
    PagesWorld world;
    // The map has a name for the achievement page and none for the toast, so the two pages show
    // the looked-up name and the fallback.
    SDKUIManager::Instance()->ShowView(SceneType::Achievement, nullptr);
    SDKUIManager::Instance()->ShowView(SceneType::Toast, nullptr);
    // Opening pages may report too. With the list cleared, entries 0 and 1 are the two clicks
    // below in the order of the calls.
    world.device->reports.clear();
    SDKUIManager::Instance()->GetView(SceneType::Achievement)->GetComponent<sdk::JQView>()->ReportEvent_pageQuitClick();
    SDKUIManager::Instance()->GetView(SceneType::Toast)->GetComponent<sdk::JQView>()->ReportEvent_buttomClickCancel();
    world.game.Frames(1);
    ASSERT_EQ(world.device->reports.size(), 2u);
    // The click reports use the key page_name, while the page_take reports use pageName. Reading
    // the wrong key would give the empty default and fail the comparison.
    EXPECT_EQ(world.device->reports[0].values.value("page_name", ""), "achievement") << "the map's name";
    EXPECT_EQ(world.device->reports[1].values.value("page_name", ""), "Toast") << "not an empty name";
}

TEST(SDKPages, AHiddenPageDestroyedDoesNotGiveTheBannerBackTwice) {
    PagesWorld world;
    auto* ui = SDKUIManager::Instance();
    sdk::AdModel::ShowBanner("");
    ui->ShowView(SceneType::Slot, nullptr);
    ui->ShowView(SceneType::ScratchCard, nullptr);
    // Hiding already gives back the slot page's hold on the banner, so the destruction that
    // follows must add nothing. A second give-back would show the banner while the scratch card is
    // still open.
    ui->HideView(SceneType::Slot);
    ui->DestroyView(SceneType::Slot);
    EXPECT_FALSE(world.device->bannerShown) << "the scratch card is still open";
    ui->DestroyView(SceneType::ScratchCard);
    EXPECT_TRUE(world.device->bannerShown);
}

TEST(SDKPages, CommonAndExtensionPagesTakeTheBannerWhileEnabled) {
    PagesWorld world;
    auto* ui = SDKUIManager::Instance();
    sdk::AdModel::ShowBanner("");
    ui->ShowView(SceneCommonType::RewardView, world.Listener("RewardView"), 0);
    EXPECT_FALSE(world.device->bannerShown);
    ui->HideView(SceneCommonType::RewardView);
    EXPECT_TRUE(world.device->bannerShown);
    ui->ShowView(sdk::ExtendsSceneType::DailyTask, world.Listener("DailyTask"));
    EXPECT_FALSE(world.device->bannerShown);
    ui->DestroyView(sdk::ExtendsSceneType::DailyTask);
    world.game.Frames(1);
    EXPECT_TRUE(world.device->bannerShown);
    EXPECT_FALSE(ui->IsShow(sdk::ExtendsSceneType::DailyTask));
    // The reward page is only hidden in this test, so its events end with OnHide. The daily task
    // page is destroyed while shown and goes straight to OnDestroy.
    const std::vector<std::string> expected = {"RewardView OnShow", "RewardView OnOpen", "RewardView OnHide",
                                               "DailyTask OnShow", "DailyTask OnOpen", "DailyTask OnDestroy"};
    EXPECT_EQ(world.events, expected);
}

TEST(SDKPages, MissingConfigurationFailsTheListenerAndMakesNoPage) {
    PagesWorld world;
    testsupport::LogCapture log;
    // Taken by reference, so that erasing an entry changes the live configuration in which the
    // manager looks up the page.
    auto& reward = sdk::SDKResConfig::Instance()->uiConfig;
    std::erase_if(reward, [](const auto& e) { return e.type == SceneType::Slot; });
    auto& extended = sdk::SDKExtendsResConfig::Instance()->uiConfig;
    std::erase_if(extended, [](const auto& e) { return e.type == sdk::ExtendsSceneType::PointsMall; });

    SDKUIManager::Instance()->ShowView(SceneType::Slot, world.Listener("Slot"));
    SDKUIManager::Instance()->ShowView(sdk::ExtendsSceneType::PointsMall, world.Listener("PointsMall"));
    EXPECT_EQ(world.events, (std::vector<std::string>{"Slot OnFail config is null", "PointsMall OnFail config is null"}));
    // Each family logs its own text, because each has a different configuration to check. A page
    // that was never made must also leave no opening time behind.
    EXPECT_EQ(log.Count("Slot 打开失败，请检查 JQSDK->资源配置"), 1);
    EXPECT_EQ(log.Count("PointsMall 打开失败，请检查 JQSDK->拓展资源配置"), 1);
    EXPECT_FALSE(SDKUIManager::Instance()->IsShow(SceneType::Slot));
    EXPECT_TRUE(SDKUIManager::Instance()->viewOpenDateTime.empty());
}

TEST(SDKPages, DestroyingAPageReportsHowLongItWasOpen) {
    PagesWorld world;
    SDKUIManager::Instance()->ShowView(SceneType::Slot, nullptr);
    // The page is destroyed right after this step with no frame between, so the interval is
    // exactly 1.4 x 1000 = 1400. The scene test runs extra frames and can only check a range.
    world.game.Step(1.4f);
    world.device->reports.clear();
    SDKUIManager::Instance()->DestroyView(SceneType::Slot);
    world.game.Frames(1);
    ASSERT_FALSE(world.device->reports.empty());
    // The last report is taken, so others may come before it, but none may follow page_take.
    const auto& report = world.device->reports.back();
    EXPECT_EQ(report.name, "page_take");
    EXPECT_EQ(report.values.value("interval", ""), "1400");
    EXPECT_EQ(report.values.value("pageName", ""), "Slot");

    world.device->reports.clear();
    SDKUIManager::Instance()->DestroyView(SceneType::Slot);  // no page: nothing
    world.game.Frames(1);
    EXPECT_TRUE(world.device->reports.empty());
}

TEST(SDKPages, APageDestroyedByOtherMeansCountsAsGone) {
    PagesWorld world;
    sdk::AdModel::ShowBanner("");
    SDKUIManager::Instance()->ShowView(SceneType::Slot, nullptr);
    SDKUIManager::Instance()->ShowView(sdk::ExtendsSceneType::DailyTask, nullptr);
    world.device->reports.clear();
    // These two calls go straight to the engine, so the manager is not told. One frame later it
    // must still count both pages as gone, give the banner back and report their times.
    engine::Object::Destroy(SDKUIManager::Instance()->GetView(SceneType::Slot));
    engine::Object::Destroy(SDKUIManager::Instance()->GetView(sdk::ExtendsSceneType::DailyTask));
    world.game.Frames(1);
    EXPECT_FALSE(SDKUIManager::Instance()->IsShow(SceneType::Slot));
    EXPECT_EQ(SDKUIManager::Instance()->GetViewCount(), 0);
    // Each of the two pages took the banner once and gave it back once, so the count is at the 1
    // of the first request again.
    EXPECT_EQ(sdk::AdModel::showBannerCount, 1);
    EXPECT_TRUE(world.device->bannerShown);
    std::vector<std::string> taken;
    for (const auto& report : world.device->reports)
        if (report.name == "page_take") taken.push_back(report.values.value("pageName", ""));
    // The reports come in the order in which the pages were destroyed, one for each page.
    EXPECT_EQ(taken, (std::vector<std::string>{"Slot", "DailyTask"}));
    SDKUIManager::Instance()->DestroyView(SceneType::Slot);
    EXPECT_EQ(sdk::AdModel::showBannerCount, 1) << "nothing is given back twice";
    std::vector<std::string> events;
    SDKUIManager::Instance()->ShowView(SceneType::Slot, world.Listener("Slot"));
    // The first pages were opened with a null listener, so the list holds this opening only.
    // OnShow at its start proves that a new page was made, as showing a kept page again sends
    // OnOpen alone.
    EXPECT_EQ(world.events, (std::vector<std::string>{"Slot OnShow", "Slot OnOpen"})) << "made anew";
}

} // namespace
