/*
 * Drives the rating guide from its entry, RateGuideModel::OpenRateGuide, to the buttons of its
 * page, and checks what is stored, logged, shown and opened in the store. A RateWorld brings up
 * the drawn session, installs the device and lays the rating configuration over the service before
 * a test acts. Version code, stored counters and faults have to be in place before Open(), because
 * the model weighs them while it answers that call. Open() then runs frames until the
 * configuration has been dealt with, and Tap() plays the part of the finger. The store address is
 * also checked alone, through RateGuideModel::StorePage, without a session.
 */
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/pages/RateGuideModel.h"
#include "sdk/pages/score/JQRateView.h"
#include "sim/device/SdkDeviceService.h"
#include "sim/servers/RateRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetWait.h"
#include "tests/support/sim/DeviceWorld.h"
#include "tests/support/sim/ServerSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

using engine::PlayerPrefs;
using nlohmann::json;
using sdk::JQRateView;
using sdk::RateGuideModel;
using sdk::SceneCommonType;

// The harness's clock stands at 2026-01-01 12:00 UTC.
constexpr int Today = 20260101;

// The SDK logged in against the stand-in common service, whose rating configuration the test lays
// over the service's own; the device stand-in tells the app's version code.
struct RateWorld {
    // Declared ahead of the session, so it is built first and destroyed last, and exists for the
    // whole of the session's life.
    testsupport::LogCapture log;
    testsupport::ServerSession session;
    sim::SdkDeviceService* device = nullptr;

    // The configuration is set only once the session stands, and before the first test frames. An
    // empty object overrides nothing, so the service's own values apply.
    explicit RateWorld(json config = json::object(), int width = 720, int height = 1280)
        : session({.render = true, .screenWidth = width, .screenHeight = height}) {
        device = testsupport::InstallDevice();
        session.Set("rate_config", std::move(config));
        session.game.Frames(2);
    }
    int Requests() const { return sim::Servers::HitCount("POST", sim::RateRoutes::ConfigPath); }
    // The games' entry, then the frames until the answer is read.
    void Open() {
        // A missing key reads as -1 and counts as not rated. A rated guide sends nothing, so the
        // wait below would have no request to end on.
        if (PlayerPrefs::GetInt(RateGuideModel::RatedKey, -1) == 1) {  // no request to wait for
            RateGuideModel::OpenRateGuide();
            session.game.Step(0.5f);
            return;
        }
        // Taken before the call, so that a second Open() in one world waits for its own request:
        // with one already counted it waits for the second.
        const int before = Requests();
        RateGuideModel::OpenRateGuide();
        // Both halves are needed: the count shows that the request went out, and the hidden
        // loading page that its answer has been handled. The loading page alone could also be
        // hidden before the request starts.
        testsupport::StepUntil(session.game, [&] {
            return Requests() > before && !sdk::SDKUIManager::Instance()->IsShow(sdk::SceneType::Loading);
        });
        session.game.Step(0.3f);
    }
    bool Shown() { return sdk::SDKUIManager::Instance()->GetView(SceneCommonType::RateView) != nullptr; }
    // Null while the page is closed, so a test asserts Shown() before it reads through the result.
    JQRateView* Page() {
        auto* page = sdk::SDKUIManager::Instance()->GetView(SceneCommonType::RateView);
        return page ? page->GetComponent<JQRateView>() : nullptr;
    }
    // A failed ASSERT leaves only this helper; the test goes on with its next line.
    void Tap(const std::string& name) {
        ASSERT_TRUE(session.game.TapObject(name)) << name;
        session.game.Step(0.4f);
    }
};

TEST(RateGuide, OpensOnlyWithinItsLimitsAndCountsEveryOpen) {
    struct Case {
        const char* name;
        json config;
        int versionCode;
        // The day is one number, year, month, day, as in Today. The mark for "not stored" is -2
        // because -1 is a real value of the rated key, used by the last row.
        int rated, lastDay, dayCount, totalCount;  // stored before; -2: not stored
        bool shown;
        int dayAfter, totalAfter;
    };
    // A limit of -1 means none. The day count belongs to the stored day: with 20251231 stored and
    // a limit of 1, today's count starts again at 0 and the open makes it 1, while the total goes
    // on from 1 to 2. The whole date is compared, so 20250101 is another day than 20260101. A
    // refused open leaves both counts as they were.
    const Case cases[] = {
        {"first open", {{"dayLimit", 1}, {"totalLimit", 3}}, 1, -2, -2, -2, -2, true, 1, 1},
        {"day limit reached today", {{"dayLimit", 1}}, 1, -2, Today, 1, 1, false, 1, 1},
        {"day limit of yesterday", {{"dayLimit", 1}}, 1, -2, 20251231, 1, 1, true, 1, 2},
        {"same day of the year, a year ago", {{"dayLimit", 1}}, 1, -2, 20250101, 1, 1, true, 1, 2},
        {"day of the year stored by an older run", {{"dayLimit", 1}}, 1, -2, 1, 1, 1, true, 1, 2},
        {"total limit reached", {{"dayLimit", -1}, {"totalLimit", 3}}, 1, -2, 20251230, 0, 3, false, 0, 3},
        {"total limit not reached", {{"dayLimit", -1}, {"totalLimit", 3}}, 1, -2, Today, 5, 2, true, 6, 3},
        {"no limits", {{"dayLimit", -1}, {"totalLimit", -1}}, 1, -2, Today, 99, 999, true, 100, 1000},
        {"version not listed", {{"versionLimit", "15,16"}}, 17, -2, -2, -2, -2, false, 0, 0},
        {"version listed with spaces", {{"versionLimit", " 15 , 17 "}}, 17, -2, -2, -2, -2, true, 1, 1},
        {"empty version list", {{"versionLimit", " "}}, 17, -2, -2, -2, -2, true, 1, 1},
        {"switched off", {{"status", 0}}, 1, -2, -2, -2, -2, false, 0, 0},
        {"already rated", {}, 1, 1, -2, -2, -2, false, 0, 0},
        {"closed without rating before", {{"dayLimit", 2}}, 1, -1, Today, 1, 1, true, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row: the rows that store nothing expect their counts to start from
        // 0.
        RateWorld world(c.config);
        // Set before Open(), since the version list is compared with it during the open.
        world.device->Profile()["versionCode"] = c.versionCode;
        auto store = [](const char* key, int value) {
            if (value != -2) PlayerPrefs::SetInt(key, value);
        };
        store(RateGuideModel::RatedKey, c.rated);
        store(RateGuideModel::LastDayKey, c.lastDay);
        store(RateGuideModel::DayCountKey, c.dayCount);
        store(RateGuideModel::TotalCountKey, c.totalCount);

        world.Open();
        if (c.rated == 1) {
            EXPECT_EQ(world.Requests(), 0);
            EXPECT_EQ(world.log.Count("用户已经评论过了"), 1);
        }
        EXPECT_EQ(world.Shown(), c.shown);
        // The default of 0 lets a key that was never written pass as a count of 0, as in the
        // "switched off" row.
        EXPECT_EQ(PlayerPrefs::GetInt(RateGuideModel::DayCountKey, 0), c.dayAfter);
        EXPECT_EQ(PlayerPrefs::GetInt(RateGuideModel::TotalCountKey, 0), c.totalAfter);
        // The bool stands for a count: one line in the row named here and none in the others.
        // Wrapping the name in std::string compares the text, not the pointers.
        EXPECT_EQ(world.log.Count("当前版本<color=#00FF00>17</color>不展示评分引导"), std::string(c.name) == "version not listed");
        EXPECT_EQ(world.log.Count("获取评分引导配置失败"), 0);
        EXPECT_FALSE(sdk::SDKUIManager::Instance()->IsShow(sdk::SceneType::Loading));
    }
}

// The total goes 1 on the first day, stays 1 at the refused second open, becomes 2 on the next
// day, and on the third day the total limit of 2 refuses although the day's count is fresh.
TEST(RateGuide, ADayLimitOfOneShowsOncePerDayAndATotalLimitEndsItForGood) {
    RateWorld world(json{{"dayLimit", 1}, {"totalLimit", 2}});
    world.Open();
    ASSERT_TRUE(world.Shown());
    world.Tap("CloseBtn");
    EXPECT_FALSE(world.Shown());
    world.Open();
    EXPECT_FALSE(world.Shown()) << "the day's one open is spent";

    // From noon to noon, so the stored day changes from 20260101 to 20260102 and the day limit no
    // longer holds.
    engine::Clock::Advance(24 * 3600);
    world.Open();
    ASSERT_TRUE(world.Shown());
    world.Tap("CloseBtn");
    engine::Clock::Advance(24 * 3600);
    world.Open();
    EXPECT_FALSE(world.Shown()) << "two opens in total";
    EXPECT_NE(PlayerPrefs::GetInt(RateGuideModel::RatedKey, -1), 1) << "closing is not rating";
}

TEST(RateGuide, ARefusedOrFailedConfigurationOpensNoPageAndHidesTheLoadingPage) {
    struct Case {
        const char* name;
        sim::Fault fault;
        bool logged;
    };
    // The last row is a well-formed success that merely carries no data: it opens nothing either,
    // but is not logged as a failure.
    const Case cases[] = {
        {"transport failure", sim::Fault::Status(500, std::string("down")), true},
        {"error code", sim::Fault::Status(200, std::string(R"({"code":7,"msg":"no product"})")), true},
        {"malformed answer", sim::Fault::MalformedJson(), true},
        {"data of the wrong kind", sim::Fault::Status(200, std::string(R"({"code":0,"data":{"status":"on"}})")), true},
        {"no data", sim::Fault::Status(200, std::string(R"({"code":0,"msg":"ok"})")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RateWorld world;
        // Laid on the configuration path only, after the session has logged in, so the login
        // itself is not disturbed.
        sim::Servers::SetFault("POST", sim::RateRoutes::ConfigPath, c.fault);
        world.Open();
        EXPECT_FALSE(world.Shown());
        EXPECT_FALSE(sdk::SDKUIManager::Instance()->IsShow(sdk::SceneType::Loading));
        EXPECT_EQ(world.log.Count("获取评分引导配置失败"), c.logged ? 1 : 0);
        // A failed open must not use up one of the player's limited opens.
        EXPECT_EQ(PlayerPrefs::GetInt(RateGuideModel::TotalCountKey, 0), 0);
    }
}

TEST(RateGuide, ConfirmedStarsThankThePlayerEndTheGuideAndAboveThreeOpenTheStore) {
    // 3 and 4 lie on either side of the store's threshold; 1 and 5 are the ends of the scale.
    for (int stars : {1, 3, 4, 5}) {
        SCOPED_TRACE(stars);
        RateWorld world(json{{"appleId", "com.example.minigames"}, {"title", "Rate us"}, {"content", "Five stars?"}});
        world.Open();
        ASSERT_TRUE(world.Shown());
        EXPECT_EQ(world.session.game.FindText("TitleText"), "Rate us");
        EXPECT_EQ(world.session.game.FindText("ContentText"), "Five stars?");
        world.Tap("Star" + std::to_string(stars));
        EXPECT_EQ(world.Page()->rateStar, stars);
        world.Tap("OkBtn");

        EXPECT_FALSE(world.Shown());
        // Asserted first because the next line reads through the instance.
        ASSERT_TRUE(sdk::JQToastView::Instance);
        EXPECT_EQ(sdk::JQToastView::Instance->contentText->GetText(), JQRateView::ThanksText);
        EXPECT_EQ(PlayerPrefs::GetInt(RateGuideModel::RatedKey, -1), 1);
        // The test expects exactly one address for 4 and again for 5, so the list has to start
        // empty in each world.
        const auto& urls = engine::Application::OpenedUrls();
        if (stars > 3) {
            ASSERT_EQ(urls.size(), 1u);
            EXPECT_EQ(urls[0], "https://store.example.com/store/apps/details?id=com.example.minigames");
        } else {
            EXPECT_TRUE(urls.empty());
        }

        // The rated key is now 1, so Open() takes its short way and the one request counted below
        // is that of the first open.
        world.Open();
        EXPECT_FALSE(world.Shown());
        EXPECT_EQ(world.Requests(), 1) << "a rated guide asks the server no more";
    }
}

TEST(RateGuide, TheStorePageTakesOnlyAPackageNameUnderTheConfiguredAddress) {
    struct Case {
        const char* id;
        const char* base;
        const char* page;  // "" : none
    };
    // The id is appended with "?" or, where the address already has a query, with "&". Letters,
    // digits, dots and underscores pass; "&", "/", a space, a byte beyond ASCII or an empty id
    // give no page, and neither does an empty address.
    const Case cases[] = {
        {"com.example.app_2", "https://store.example.com/details", "https://store.example.com/details?id=com.example.app_2"},
        {"6449012873", "https://store.example.com/details?hl=en", "https://store.example.com/details?hl=en&id=6449012873"},
        {"com.example&id=com.evil", "https://store.example.com/details", ""},
        {"com.example/../x", "https://store.example.com/details", ""},
        {"com example", "https://store.example.com/details", ""},
        {"com.example\xC3\xA9", "https://store.example.com/details", ""},
        {"", "https://store.example.com/details", ""},
        {"com.example.app", "", ""},
    };
    testsupport::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        sdk::SDKConfig::Instance()->storeDetailsUrl = c.base;
        const auto page = RateGuideModel::StorePage(c.id);
        // An absent page becomes "", which is how the rows write "none".
        EXPECT_EQ(page.value_or(""), c.page);
    }
}

TEST(RateGuide, AStoreIdThatIsNoPackageNameOpensNothingButTheRatingStillCounts) {
    // The quote, the space and the equals sign keep this id from being a package name, so the
    // store step ends in a log line while the rating is stored all the same.
    RateWorld world(json{{"appleId", "x\" onclick=1"}});
    world.Open();
    ASSERT_TRUE(world.Shown());
    world.Tap("OkBtn");  // five stars, as the page starts
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
    EXPECT_EQ(world.log.Count("no store page"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(RateGuideModel::RatedKey, -1), 1);
}

// The page as a player sees it on a phone and on a tablet: five stars, gold up to the chosen one and
// grey after it, and the buttons inside the screen.
TEST(RateGuideLook, TheStarsShowTheChosenRatingAtPhoneAndTabletSizes) {
    // Pictures are written only when the variable names a folder; the checks run either way.
    const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS");
    for (auto [width, height] : {std::pair{720, 1280}, std::pair{1536, 2048}}) {
        SCOPED_TRACE(width);
        RateWorld world(json::object(), width, height);
        world.Open();
        ASSERT_TRUE(world.Shown());
        // The page starts at five stars, which would leave no grey star to look at; two gives both
        // colours.
        world.Tap("Star2");
        if (folder) world.session.game.Screenshot(std::string(folder) + "/rate-" + std::to_string(width) + ".png");
        for (int star = 1; star <= 5; ++star) {
            SCOPED_TRACE(star);
            const auto point = world.session.game.ScreenPointOf("Star" + std::to_string(star));
            ASSERT_TRUE(point);
            const auto pixel = world.session.game.PixelAt(*point);
            // Gold has far more red than blue, grey nearly equal parts: (255, 200, 40) differs by
            // 215 and (160, 160, 170) by 10. A difference from 40 to 100 passes as neither.
            if (star <= 2) EXPECT_GT(pixel.r - pixel.b, 100) << "gold";
            else EXPECT_LT(std::abs(pixel.r - pixel.b), 40) << "grey";
        }
        for (const char* button : {"OkBtn", "CloseBtn"}) {
            SCOPED_TRACE(button);
            const auto point = world.session.game.ScreenPointOf(button);
            ASSERT_TRUE(point);
            EXPECT_GT(point->x, 0);
            EXPECT_LT(point->x, static_cast<float>(width));
            EXPECT_GT(point->y, 0);
            EXPECT_LT(point->y, static_cast<float>(height));
        }
    }
}

} // namespace
