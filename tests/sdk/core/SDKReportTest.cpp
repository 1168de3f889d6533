/*
 * Checks which event reports the SDK hands to the device and what becomes of the device's answers.
 * ReportWorld installs a simulated device, optionally scripted, and then makes the host; calls on
 * SDKReport and TrackModel end up in the device's reports and afReports lists, where names and
 * values are compared. The script decides whether a report succeeds or fails.
 */
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/text/Culture.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/TrackModel.h"
#include "sdk/core/SDKExtendsReport.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"
#include "tests/support/sim/DeviceWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sdk::SDKReport;

struct ReportWorld {
    engine::testing::Harness game{{.scene = ""}};
    // Pins the culture for the life of the world, so the decimal point in texts such as 2.50 does
    // not follow the machine's settings.
    engine::ScopedCulture invariant{""};
    sim::SdkDeviceService* device = nullptr;

    explicit ReportWorld(const std::string& script = "") {
        // The device goes in first, so the host never runs without one to report to.
        device = testsupport::InstallDevice(script);
        testsupport::MakeSdkHost();
    }
    std::vector<std::string> Names(const std::vector<sim::SdkDeviceService::Report>& list) const {
        std::vector<std::string> names;
        for (const auto& r : list) names.push_back(r.name);
        return names;
    }
};

TEST(Reports, AdRebateCountsOnlySuccessesAndFormatsTheInterval) {
    ReportWorld world;
    engine::PlayerPrefs::SetInt("ad_rebate_count", 4);
    SDKReport::TrackAdRebate(2.5, true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ad_rebate_count", 0), 5);
    SDKReport::TrackAdRebate(3, false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ad_rebate_count", 0), 5);
    ASSERT_EQ(world.device->reports.size(), 2u);
    EXPECT_EQ(world.device->reports[0].name, "ad_rebate");
    EXPECT_EQ(world.device->reports[0].values,
              (nlohmann::json{{"interval", "2.50"}, {"is_successful", "1"}, {"ad_rebate_count", "5"}}));
    EXPECT_EQ(world.device->reports[1].values,
              (nlohmann::json{{"interval", "3.00"}, {"is_successful", "0"}, {"ad_rebate_count", "5"}}));
}

// An empty key is skipped but keeps its place, so "c" is key_event3 rather than key_event2. Two
// keys go to both lists, which with the two game events makes four in reports; a missing list
// sends nothing.
TEST(Reports, GameEventsAddTheLevelAndKeyEventsGoOutTwiceByPosition) {
    ReportWorld world;
    SDKReport::TrackGamePass(12);
    sdk::ReportValues extra{{"mode", "hard"}};
    SDKReport::TrackGameIn(3, extra);
    SDKReport::TrackKeyEvent(std::vector<std::string>{"a", "", "c"});
    SDKReport::TrackKeyEvent(std::nullopt);
    ASSERT_EQ(world.device->reports.size(), 4u);
    EXPECT_EQ(world.device->reports[0].values, (nlohmann::json{{"level", "12"}}));
    EXPECT_EQ(world.device->reports[1].name, "game_in");
    EXPECT_EQ(world.device->reports[1].values, (nlohmann::json{{"mode", "hard"}, {"level", "3"}}));
    EXPECT_EQ(world.Names(world.device->reports), (std::vector<std::string>{"game_pass", "game_in", "key_event1", "key_event3"}));
    EXPECT_EQ(world.Names(world.device->afReports), (std::vector<std::string>{"key_event1", "key_event3"}));
    // The position shows only in the event's name; the member is called key1 in the third event as
    // well.
    EXPECT_EQ(world.device->reports[3].values, (nlohmann::json{{"key1", "c"}}));
    EXPECT_EQ(world.device->afReports[0].values, (nlohmann::json{{"key1", "a"}}));
}

TEST(Reports, TheDevicesAnswerCallsOnlyTheMatchingAction) {
    for (const char* script : {"report ok", "report fail"}) {
        SCOPED_TRACE(script);
        ReportWorld world(script);
        int successes = 0, failures = 0, afCalls = 0;
        sdk::TrackModel::ReportEvent("x", {}, [&] { ++successes; }, [&] { ++failures; });
        // Both actions raise the same counter, which stays 0: an answer to this kind of event
        // calls neither.
        sdk::TrackModel::ReportAFEvent("y", {}, [&] { ++afCalls; }, [&] { ++afCalls; });
        // The answers come after the calls have returned, so time must pass before counting.
        world.game.Step(0.5f);
        const bool ok = std::string(script) == "report ok";
        EXPECT_EQ(successes, ok ? 1 : 0);
        EXPECT_EQ(failures, ok ? 0 : 1);
        EXPECT_EQ(afCalls, 0);
    }
}

} // namespace
