// What the shared test main promises every test of the layers above the engine: what the test
// before it left in the stand-ins and the SDK is gone.
#include "tests/support/SharedState.h"

#include "engine/core/ListenerOwner.h"
#include "framework/EventDispatcher.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/core/TimerManager.h"
#include "sim/servers/CoinRoutes.h"
#include "sim/servers/Servers.h"

#include <gtest/gtest.h>

namespace {

using sim::Servers;

// Leaves one trace in several global places, resets, and then pokes those places to see whether
// anything still reacts.
TEST(SharedStateReset, TheStandInsAndTheSdkStartFreshForTheNextTest) {
    ASSERT_TRUE(Servers::Start());
    Servers::Route("GET", "/left/over", [](const sim::ServerRequest&, sim::Account&) { return sim::ServerReply::Ok(); });
    Servers::SetFault("GET", "/static/pic.png", sim::Fault::Status(500));
    // Three different callbacks share this counter, so a single zero at the end speaks for the
    // event, the score listener and the timer.
    int calls = 0;
    // The listener outlives the dispatch below, so silence there comes from the reset and not from
    // the listener having died.
    engine::Trackable listener;
    fw::EventDispatcher::AddListener("Left", fw::EventHandler(&listener, [&calls](const std::any&) { ++calls; }));
    sdk::PlayerInfo::scoreSyncListener.Add([&calls](double, double) { ++calls; });
    sdk::TimerManager::Instance()->CallActionDelta([&calls] { ++calls; }, 1);
    sdk::FrameConst::AdHeader = "left over";

    testsupport::ResetSharedState();
    EXPECT_FALSE(Servers::IsRunning()) << "the next Start is a fresh server";
    EXPECT_FALSE(sim::RouteTable::Find("GET", "/left/over"));
    // A reset that emptied the whole route table would leave later tests without the routes
    // registered at load time.
    EXPECT_TRUE(sim::RouteTable::Find("POST", sim::CoinRoutes::CoinConfigListPath)) << "load-time routes stay";
    fw::EventDispatcher::Dispatch("Left");
    sdk::PlayerInfo::scoreSyncListener.Invoke(1, 2);
    // No frame is stepped after the reset, so the timer is checked by its empty table and not by
    // waiting for it.
    EXPECT_TRUE(sdk::TimerManager::Instance()->deltaTickDic.empty());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(sdk::FrameConst::AdHeader);
}

} // namespace
