/*
 * Checks that a currency icon comes from the SDK configuration when the coin is known there and
 * from its picture URL when it is not. A small picture is served from a temporary folder by a
 * local server, whose request list tells whether a download took place. The server and the image
 * cache are static, so both are cleared at the end.
 */
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LoadUtils.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKTool.h"
#include "sim/servers/Servers.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/NetWait.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sim::Servers;

// A coin the SDK configuration does not know is shown from its picture URL.
TEST(CurrencyIcon, ACoinWithoutASpriteIsDownloadedFromItsUrl) {
    engine::testing::Harness game;
    sdk::SDKConfig::Unload();
    testsupport::TempDir statics;
    // The width of 10 is the mark by which the downloaded picture is recognised later.
    testsupport::WritePng(statics.Path() / "ruby.png", 10, 5, [](int, int) { return engine::Color32{200, 10, 40, 255}; });
    Servers::SetStaticRoot(statics.Path());
    auto base = Servers::Start();
    ASSERT_TRUE(base) << base.error();

    auto* canvas = engine::ui::MakeCanvasRoot("Canvas");
    auto* image = engine::ui::MakeImage(canvas, "Icon", "", {}, {100, 100})->GetComponent<engine::Image>();
    const std::string url = *base + "/static/ruby.png";
    sdk::SDKTool::SetCurrencyIcon(image, "ruby", url);
    // The download runs over several frames; its entry in the cache is the sign that it has
    // finished.
    EXPECT_TRUE(testsupport::StepUntil(game, [&] { return fw::LoadUtils::cacheImage.count(url) > 0; }));
    ASSERT_TRUE(image->GetSprite());
    EXPECT_EQ(image->GetSprite()->rect.width, 10);
    EXPECT_EQ(Servers::HitCount("GET", "/static/ruby.png"), 1);

    // A known coin uses its own sprite and asks the server for nothing.
    Servers::ClearRequests();
    // Gets the same URL, so an empty request list means the address was not used, and a width
    // other than 10 means the ruby was replaced.
    sdk::SDKTool::SetCurrencyIcon(image, "gold", url);
    EXPECT_NE(image->GetSprite()->rect.width, 10);
    EXPECT_TRUE(Servers::Requests().empty());
    Servers::Stop();
    fw::LoadUtils::cacheImage.clear();
}

} // namespace
