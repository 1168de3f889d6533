/*
 * Drives GifPlayer inside a test harness, first with a small generated GIF on an Image and then
 * with a banner file on a RawImage. Load decodes the bytes, and the harness's frames then advance
 * the player, which puts the current frame's picture on the component beside it. The tests read
 * the frame index and the shown texture back after known amounts of time.
 */
#include "engine/anim/GifPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIBuilder.h"
#include "tests/support/GifFiles.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::GifPlayer;

// Red for 0.1 s, green for 0.2 s, blue for 0.1 s.
std::string TrafficLight() {
    // Delays are in hundredths of a second, so 10, 20 and 10 make one round of 0.4 s.
    return testsupport::MakeGif(2, 2, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF},
                                {{0, 0, 2, 2, {1, 1, 1, 1}, 10, 1, -1},
                                 {0, 0, 2, 2, {2, 2, 2, 2}, 20, 1, -1},
                                 {0, 0, 2, 2, {3, 3, 3, 3}, 10, 1, -1}});
}

// One pixel is enough, because a frame of TrafficLight is a single flat colour.
std::uint8_t Red(engine::Image* image) { return image->GetSprite()->texture->GetPixel32(0, 0).r; }

TEST(GifPlayer, ShowsEachFrameForItsDelayAndLoops) {
    engine::testing::HarnessOptions options;
    options.dt = 0.05f;
    engine::testing::Harness game(options);
    auto* image = engine::ui::MakeImage(engine::ui::MakeCanvasRoot("Canvas"), "Banner", "")->GetComponent<engine::Image>();
    auto* player = image->GetGameObject()->AddComponent<GifPlayer>();
    ASSERT_TRUE(player->Load(TrafficLight(), "light"));
    EXPECT_EQ(player->FrameCount(), 3);
    EXPECT_EQ(Red(image), 255);
    std::vector<int> seen;
    engine::Time::SetTimeScale(0);  // banners move on while the game is paused
    for (int i = 0; i < 10; ++i) {
        game.Frames(1);
        seen.push_back(player->CurrentFrame());
    }
    // Steps of 0.05 s: green starts at 0.10 (second entry), blue at 0.30 (sixth), and the loop
    // returns to red at 0.40 (eighth).
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 1, 1, 2, 2, 0, 0, 1}));
    player->loop = false;
    // One second is longer than the rest of the round, so without looping the player stops and
    // holds the last frame, blue.
    game.Step(1.0f);
    EXPECT_EQ(player->CurrentFrame(), 2);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(image->GetSprite()->texture->GetPixel32(0, 0).b, 255);
}

TEST(GifPlayer, PlaysOnARawImageAndRefusesDamagedData) {
    engine::testing::HarnessOptions options;
    options.render = true;
    engine::testing::Harness game(options);
    auto* canvas = engine::ui::MakeCanvasRoot("Canvas");
    auto* holder = engine::ui::MakeRect(canvas, "Banner", {0, 300}, {720, 240});
    auto* raw = holder->AddComponent<engine::RawImage>();
    auto* player = holder->AddComponent<GifPlayer>();
    std::ifstream in(engine::Resources::Root() / "static/pictures/banner.gif", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(player->Load(bytes, "banner"));
    EXPECT_EQ(player->FrameCount(), 4);
    game.Step(0.5f);
    EXPECT_EQ(raw->GetTexture(), player->Frames()[1].texture);
    EXPECT_TRUE(game.Screenshot(testing::TempDir() + "gif-banner.png"));

    testsupport::LogCapture log;
    auto* other = engine::GameObject::Create("Other")->AddComponent<GifPlayer>();
    // A refused load returns false, logs the reason once and leaves the player stopped.
    EXPECT_FALSE(other->Load("GIF89a broken", "broken"));
    EXPECT_EQ(log.Count("GifPlayer: cannot decode GIF broken"), 1);
    EXPECT_FALSE(other->IsPlaying());
}

} // namespace
