#include "app/Launcher.h"
#include "app/Options.h"
#include "engine/render/Texture2D.h"
#include "sim/servers/CashRainRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetPacing.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <ostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using sim::CashRainRoutes;
constexpr const char* kStatePath = CashRainRoutes::StatePath;
constexpr const char* kConfigPath = "/overseas_game_service/api/game/config";

// Cash rain starts with one of its start-up requests failing: the SDK loading page stays up over the
// games' retry dialog. The player taps the retry button, which lies below the loading box. The
// frames wait for the network, so the script's waits are game time whatever the machine's load.
int RunCashRain(const testsupport::TempDir& dir, const std::string& script) {
    testsupport::NetPacedFrames paced;
    std::ofstream(dir.Path() / "script.txt") << script;
    const std::vector<std::string> args = {"--headless", "--game", "cashrain", "--data", (dir.Path() / "data").string(),
                                           "--server", sim::Servers::BaseUrl(), "--script",
                                           (dir.Path() / "script.txt").string()};
    auto options = app::Options::Parse(args);
    EXPECT_TRUE(options) << options.error();
    return options ? app::Launcher::Run(*options) : -1;
}

engine::Color32 Pixel(const std::filesystem::path& file, int x, int y) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Texture2D picture(2, 2);
    EXPECT_TRUE(picture.LoadImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})) << file;
    return picture.GetPixel32(x, y);
}

bool Orange(engine::Color32 pixel) { return pixel.r > 120 && pixel.r > 2 * pixel.b; }

// The state and configuration requests go out side by side; the configuration is answered a
// second late, so that the state request has failed when its success sends it again: without a
// tap it goes out twice, and each press of the retry button sends it once more.
struct RetryCase {
    const char* script; int stateRequests;
    friend void PrintTo(const RetryCase& c, std::ostream* out) { *out << c.stateRequests << " state requests"; }
};
class CashRainStartUpRetry : public ::testing::TestWithParam<RetryCase> {};

TEST_P(CashRainStartUpRetry, TheRetryButtonUnderTheLoadingPageSendsTheStateRequestAgain) {
    const RetryCase c = GetParam();
    ASSERT_TRUE(sim::Servers::Start());
    sim::Servers::ClearRequests();
    sim::Servers::SetFault("GET", kStatePath, sim::Fault::Status(500));
    sim::Servers::SetFault("POST", kConfigPath, sim::Fault::Delay(1000));
    testsupport::TempDir dir;
    EXPECT_EQ(RunCashRain(dir, c.script), 0);
    EXPECT_EQ(sim::Servers::HitCount("GET", kStatePath), c.stateRequests);
    sim::Servers::ClearFaults();
    sim::Servers::Stop();
}

INSTANTIATE_TEST_SUITE_P(CashRainStartUp, CashRainStartUpRetry,
                         ::testing::Values(RetryCase{"wait 4\n", 2}, RetryCase{"wait 3\ntap 360 425\nwait 2\n", 3}));

// Each way a start-up request can fail, once: the retry dialog shows, and its button sends the
// request again, which succeeds and takes the dialog away. The configuration's path also serves
// the SDK's own configuration at login, so its faults are set on the cash rain's request alone.
enum class StartUpFault { StateStatus500, StateMalformedJson, StateDropConnection, ConfigStatus500, ConfigMalformedJson };
class CashRainStartUpFault : public ::testing::TestWithParam<StartUpFault> {};

TEST_P(CashRainStartUpFault, EachFailureOfAStartUpRequestOpensTheRetryDialogAndTheRetrySucceeds) {
    const StartUpFault fault = GetParam();
    const bool config = fault == StartUpFault::ConfigStatus500 || fault == StartUpFault::ConfigMalformedJson;
    ASSERT_TRUE(sim::Servers::Start());
    sim::Servers::ClearRequests();
    const sim::RouteHandler original = sim::RouteTable::Find("POST", kConfigPath);
    if (config) {
        auto failed = std::make_shared<std::atomic<bool>>(false);
        sim::Servers::Route("POST", kConfigPath, [original, failed, fault](const sim::ServerRequest& request, sim::Account& account) {
            if (request.body.find("money_rain") == std::string::npos || failed->exchange(true)) return original(request, account);
            if (fault == StartUpFault::ConfigStatus500) return sim::ServerReply::Text(500, "internal error");
            sim::ServerReply cut = original(request, account);
            cut.body.resize(cut.body.size() / 2);
            return cut;
        });
    } else {
        const sim::Fault faults[] = {sim::Fault::Status(500), sim::Fault::MalformedJson(), sim::Fault::DropConnection()};
        sim::Servers::SetFault("GET", kStatePath, faults[static_cast<int>(fault)].Times(1));
    }
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    const std::string script = "wait 3\nshot " + (dir.Path() / "retry.png").string() + "\ntap 360 425\nwait 4\nshot " +
                               (dir.Path() / "after.png").string() + "\n";
    EXPECT_EQ(RunCashRain(dir, script), 0);
    EXPECT_EQ(log.Count(config ? "游戏配置数据失败</color> 返回结果=" : "主界面</color> 返回结果="), 1) << "only the faulty answer failed";
    if (!config) {
        EXPECT_GE(sim::Servers::HitCount("GET", kStatePath), 2) << "the retry sent it again";
    }
    EXPECT_TRUE(Orange(Pixel(dir.Path() / "retry.png", 360, 425))) << "the retry button shows";
    EXPECT_FALSE(Orange(Pixel(dir.Path() / "after.png", 360, 425))) << "the dialog has gone";
    sim::Servers::Route("POST", kConfigPath, original);
    sim::Servers::ClearFaults();
    sim::Servers::Stop();
}

std::string StartUpFaultName(const ::testing::TestParamInfo<StartUpFault>& info) {
    static const char* const names[] = {"StateStatus500", "StateMalformedJson", "StateDropConnection", "ConfigStatus500",
                                        "ConfigMalformedJson"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(CashRainStartUp, CashRainStartUpFault,
                         ::testing::Values(StartUpFault::StateStatus500, StartUpFault::StateMalformedJson,
                                           StartUpFault::StateDropConnection, StartUpFault::ConfigStatus500,
                                           StartUpFault::ConfigMalformedJson),
                         StartUpFaultName);

} // namespace
