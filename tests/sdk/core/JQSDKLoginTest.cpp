/*
 * Runs the SDK login from the call to the final callback against a scripted device and host. The
 * device answers frames later, so a test calls SDKInit, steps the game clock and then examines
 * callbacks, static login data, stored preferences and the captured log. Scripts make the device
 * fail, repeat, delay or garble its answer, and the count of callbacks shows that a login ends
 * once. Login data and header are static, so tests that depend on their absence clear them first.
 */
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "sdk/core/EnterSDKConfigManager.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQSDK.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/TimeMgr.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"
#include "sim/host/HostAppService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/sim/DeviceWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace sdk;
using engine::PlayerPrefs;

// The launcher's two pieces that the login needs: the device and host stand-ins behind the bridge
// and the SDK host object with the real callback table.
struct LoggedInWorld {
    engine::testing::Harness game{{.scene = "", .utcMilliseconds = 1709287200000}};  // 2024-03-01 10:00 UTC
    testsupport::LogCapture log;
    sim::SdkDeviceService* device = nullptr;
    sim::HostAppService* host = nullptr;

    // The script is parsed once and given to both services, which are installed before the SDK
    // host object that uses them. The pointers kept here are borrowed and still name the first
    // services after a test installs another device, so they are not to be used from then on.
    explicit LoggedInWorld(const std::string& script = "", const std::string& country = "") {
        auto parsed = sim::DeviceScript::Parse(script);
        EXPECT_TRUE(parsed) << parsed.error();
        device = sim::SdkDeviceService::Install(*parsed, country).value().get();
        host = sim::HostAppService::Install(*parsed).value().get();
        testsupport::MakeSdkHost();
    }
    // The index of the first log line holding `text`; the line count when none does.
    std::size_t LineOf(const std::string& text) const {
        const auto& lines = log.Lines();
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }) -
               lines.begin();
    }
};

TEST(LoginThroughDevice, RunsThePostLoginStepsInOrderAndStoresTheLogin) {
    LoggedInWorld world;
    int successes = 0, failures = 0;
    JQSDK::SDKInit(
        [&](const LoginInfo& login) {
            ++successes;
            engine::Log::Info("shell: login success");
            // Everything the steps set is in place when the shell hears of it.
            EXPECT_EQ(&login, FrameConst::loginInfo.get());
            EXPECT_EQ(login.accountDto.currency, "PHP");
            EXPECT_EQ(login.accountDto.symbol, "₱");
        },
        [&] { ++failures; }, true);
    // Day 61 is 31 days of January, 29 of February in the leap year 2024, and 1 March.
    EXPECT_EQ(PlayerPrefs::GetInt(JQSDK::InstallDayKey), 61) << "stored at the call, before the answer";
    EXPECT_EQ(successes, 0) << "the device answers a frame later, never inside the call";
    world.game.Step(0.5f);
    ASSERT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);

    // Log fragments in the order they must appear. The shell's own line comes last because the
    // success callback runs after the internal steps.
    const std::vector<std::string> steps = {
        "上报事件：sdk_login",                      // the success report comes first
        "[host] getCurrentTimeStamp",               // network time from the host
        "刷新广告场景次数",                          // the daily reset
        "OfflineBoxModel.AutoShow",                 // the automatic offline box
        "ConfigManager.GetConfig",                  // client_json is on in the profile
        "shell: login success",
    };
    // Neighbours are compared pairwise. A missing text yields the line count as its position, so
    // the first check fails if the earlier step is absent and the second if the later one is.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i]);
        EXPECT_LT(world.LineOf(steps[i - 1]), world.LineOf(steps[i]));
        EXPECT_LT(world.LineOf(steps[i]), world.log.Lines().size());
    }
    EXPECT_EQ(world.log.Count("\"is_successful\":\"1\""), 1);
    // The enter-SDK configuration was asked for; with no servers here it fails and answers null.
    EXPECT_TRUE(sdk::EnterSDKConfigManager::Instance()->isLoading || world.LineOf("请求统一配置失败") < world.log.Lines().size());

    const LoginInfo& login = *FrameConst::loginInfo;
    EXPECT_EQ(login.accountDto.userId, 80012345);
    EXPECT_EQ(login.configDto.gameScenesMap.Balance, 0) << "switched off by every login, though the profile has 1";
    ASSERT_TRUE(FrameConst::AdHeader);
    EXPECT_NE(FrameConst::AdHeader->find("\"signature\""), std::string::npos);
    EXPECT_EQ(PlayerPrefs::GetInt(JQSDK::SceneCurrentLevelKey), 61);
    EXPECT_EQ(TimeMgr::Instance()->NowTime().dayOfYear, 61);
    EXPECT_EQ(TimeMgr::Instance()->NowTime().year, 2024);
    // The clock is the host's server time (three minutes ahead of this device), not the device's.
    const std::int64_t ahead = TimeMgr::Instance()->NowTime().ToUnixMilliseconds() - engine::Clock::UtcNowMilliseconds();
    // Three minutes are 180000 ms; one second is allowed either way.
    EXPECT_GE(ahead, 179000);
    EXPECT_LE(ahead, 181000);

    // Goes through the full list of scene types, so one that is wrongly switched on shows up as
    // well as one that is missing.
    for (SceneType type : AllSceneTypes()) {
        const bool on = type == SceneType::FloatBox || type == SceneType::BubbleBox || type == SceneType::PopupBox ||
                        type == SceneType::OfflineBox || type == SceneType::Slot || type == SceneType::ScratchCard;
        EXPECT_EQ(JQSDK::SceneEntrance(type), on) << ToString(type);
    }

    // The login configuration went to the device as JSON, members in their order.
    EXPECT_EQ(world.device->lastLoginConfig.rfind("{\"appleAppID\":", 0), 0u);
    // Token and header are credentials, so no captured line may contain either.
    for (const auto& line : world.log.Lines()) {
        EXPECT_EQ(line.find(world.device->accessToken), std::string::npos) << line;
        EXPECT_EQ(line.find(*FrameConst::AdHeader), std::string::npos) << line;
    }
}

// Codes are matched regardless of case, as "ph" and "jp" show. A country outside the table leaves
// the server's currency and symbol untouched.
TEST(LoginThroughDevice, CurrencyAndSymbolByCountryCode) {
    struct Case { const char* country; const char* currency; const char* symbol; };
    const Case cases[] = {
        {"ph", "PHP", "₱"}, {"ID", "IDR", "Rp"}, {"TH", "THB", "฿"}, {"GB", "GBP", "￡"}, {"BR", "BRL", "R$"},
        {"jp", "JPY", "¥"}, {"AU", "AUD", "A$"}, {"NZ", "NZD", "NZ"}, {"DE", "EUR", "€"}, {"RU", "RUB", "₽"},
        {"SG", "SGD", "S$"}, {"MY", "MYR", "RM"}, {"VN", "VND", "₫"}, {"IN", "INR", "Rs"}, {"NG", "NGN", "₦"},
        {"US", "USD", "$"},  // not in the table: the server's own
    };
    LoggedInWorld world;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        // A new device for each country, because the country is given at installation.
        sim::SdkDeviceService::Install({}, c.country);
        // Declared inside the loop, so a login that does not answer leaves them empty and fails
        // instead of passing on the previous country's values.
        std::string currency, symbol;
        JQSDK::SDKInit([&](const LoginInfo& login) { currency = login.accountDto.currency; symbol = login.accountDto.symbol; },
                       nullptr, true);
        world.game.Step(0.5f);
        EXPECT_EQ(currency, c.currency);
        EXPECT_EQ(symbol, c.symbol);
    }
}

TEST(LoginThroughDevice, AnAccountWithoutCountryKeepsTheServersCurrencyAndStillLogsIn) {
    LoggedInWorld world;
    // Changed after installation but before the login, which reads the profile when it answers.
    world.device->Profile()["countryCode"] = "";
    std::string currency;
    JQSDK::SDKInit([&](const LoginInfo& login) { currency = login.accountDto.currency + login.accountDto.symbol; },
                   nullptr, true);
    world.game.Step(0.5f);
    EXPECT_EQ(currency, "USD$");
}

// A device service that misbehaves: every login ends in exactly one callback, the success chain
// never runs twice, and neither the token nor the header reaches the log.
TEST(LoginThroughDevice, AMisbehavingDeviceNeverHangsTheLoginNorRunsItTwice) {
    // An empty logged text means that the case has no particular message to look for.
    struct Case { const char* script; int successes; int failures; const char* logged; };
    const Case cases[] = {
        {"login ok", 1, 0, ""},
        {"login fail", 0, 1, ""},
        {"login twice", 1, 0, "another answer to sdkInit"},
        {"login throw", 0, 1, "调用java方法sdkInit出现异常:"},
        {"login never", 0, 1, "no answer within 30 seconds"},
        {"login bad-json", 0, 1, "the login JSON does not read"},
        {"login garbage", 0, 1, "neither \"1\" nor \"0\""},
        {"login no-header", 0, 1, "no authorization header"},
        {"login ok\ndelay 40", 0, 1, "an answer after the login had timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Cleared for each case. A header left from an earlier case would let "login no-header"
        // succeed, and an old login would spoil the null check below.
        FrameConst::loginInfo.reset();
        FrameConst::AdHeader.reset();
        LoggedInWorld world(c.script);
        int successes = 0, failures = 0;
        JQSDK::SDKInit([&](const LoginInfo&) { ++successes; }, [&] { ++failures; }, true);
        // Long enough to pass both the 30 second limit and the answer delayed to 40. In that last
        // case the failure comes at 30, and the late answer is merely logged.
        world.game.Step(45.0f);
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(world.log.Count("\"is_successful\":\"" + std::string(c.successes ? "1" : "0") + "\""), 1);
        // Together with the line above, this rules out a second report with the opposite result.
        EXPECT_EQ(world.log.Count("\"is_successful\""), 1) << "one login report";
        if (*c.logged) {
            EXPECT_EQ(world.log.Count(c.logged), 1);
        }
        // A failed login must leave no login data behind.
        EXPECT_EQ(FrameConst::loginInfo != nullptr, c.successes == 1);
        for (const auto& line : world.log.Lines()) {
            EXPECT_EQ(line.find(world.device->accessToken), std::string::npos) << line;
            // The header may not exist in the failing cases, so its signature member is searched
            // for instead of the header text.
            EXPECT_EQ(line.find("\"signature\""), std::string::npos) << line;
        }
    }
}

// When the host's time call throws, the clock keeps the device's time. Taking a zero time stamp
// instead would give 1970 and a wrong day for the daily reset, which still has to store day 61.
TEST(LoginThroughDevice, AHostWithoutServerTimeLeavesTheDeviceClockNot1970) {
    LoggedInWorld world("host getCurrentTimeStamp throw");
    int successes = 0;
    JQSDK::SDKInit([&](const LoginInfo&) { ++successes; }, nullptr, true);
    world.game.Step(0.5f);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(world.log.Count("no server time from the host app"), 1);
    EXPECT_EQ(TimeMgr::Instance()->NowTime().year, 2024);
    EXPECT_EQ(PlayerPrefs::GetInt(JQSDK::SceneCurrentLevelKey), 61);
}

TEST(LoginThroughDevice, ALaterLoginWithoutHeaderKeepsTheFirstHeader) {
    LoggedInWorld world;
    // Both callbacks may be null; the login still runs and stores its header.
    JQSDK::SDKInit(nullptr, nullptr, true);
    world.game.Step(0.5f);
    ASSERT_TRUE(FrameConst::AdHeader);
    // Copied, because the second login could overwrite the static value it is compared with.
    const std::string first = *FrameConst::AdHeader;

    // From here the device answers without a header, which fails a first login but not one that
    // already has a header.
    sim::SdkDeviceService::Install(sim::DeviceScript::Parse("login no-header").value());
    int successes = 0;
    JQSDK::SDKInit([&](const LoginInfo&) { ++successes; }, nullptr, true);
    world.game.Step(0.5f);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(*FrameConst::AdHeader, first);
}

TEST(LoginThroughDevice, LoginAgainHandsTheLoginOnWithoutStoringIt) {
    LoggedInWorld world;
    // Cleared so that the later check can tell whether LoginAgain wrote to it.
    FrameConst::loginInfo.reset();
    std::vector<std::int64_t> users;
    int failures = 0;
    JQSDK::LoginAgain([&](const LoginInfo& login) { users.push_back(login.accountDto.userId); }, [&] { ++failures; });
    world.game.Step(0.5f);
    EXPECT_EQ(users, std::vector<std::int64_t>{80012345});
    EXPECT_FALSE(FrameConst::loginInfo);

    sim::SdkDeviceService::Install(sim::DeviceScript::Parse("login-again fail").value());
    // Would add user 0 if success were wrongly reported; the size check at the end would then find
    // two entries.
    JQSDK::LoginAgain([&](const LoginInfo&) { users.push_back(0); }, [&] { ++failures; });
    world.game.Step(0.5f);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(users.size(), 1u);
}

} // namespace
