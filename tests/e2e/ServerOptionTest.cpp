/*
 * Checks which servers the program ends up pointed at. The base address outlives a run, so it is
 * read after the launcher returns: a loopback address by default, the given one with --server. A
 * missing or unsupported address is already refused when the options are parsed.
 */
#include "app/Launcher.h"
#include "app/Options.h"
#include "engine/net/ServerHosts.h"
#include "sim/servers/Servers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerOption, TheProgramTalksToTheEmbeddedServersUnlessToldOtherwise) {
    testsupport::TempDir dir;
    for (const auto& bad : {std::vector<std::string>{"--server"}, std::vector<std::string>{"--server", "ftp://x"}}) {
        auto parsed = app::Options::Parse(bad);
        ASSERT_FALSE(parsed);
        EXPECT_NE(parsed.error().find("--server needs"), std::string::npos) << parsed.error();
    }

    auto embedded = app::Options::Parse({"--headless", "--frames", "2", "--data", (dir.Path() / "data").string()});
    ASSERT_TRUE(embedded) << embedded.error();
    EXPECT_EQ(app::Launcher::Run(*embedded), 0);
    // Only the start is compared, since the port may differ: rfind from position 0 can match
    // nowhere else.
    EXPECT_EQ(engine::ServerHosts::BaseUrl().rfind("http://127.0.0.1:", 0), 0u) << engine::ServerHosts::BaseUrl();
    EXPECT_FALSE(sim::Servers::IsRunning()) << "stopped with the program";

    auto elsewhere = app::Options::Parse({"--headless", "--frames", "2", "--data", (dir.Path() / "data").string(),
                                          "--server", "https://games.example.test/"});
    ASSERT_TRUE(elsewhere) << elsewhere.error();
    EXPECT_EQ(app::Launcher::Run(*elsewhere), 0);
    // The slash at the end of the option's address is dropped.
    EXPECT_EQ(engine::ServerHosts::BaseUrl(), "https://games.example.test");
    EXPECT_EQ(engine::ServerHosts::Host("sdk"), "https://games.example.test");
}

} // namespace
