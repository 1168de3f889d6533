/*
 * Loads pictures and sounds from a local server and from resources, and checks who gets them and
 * when. The fixture fills a temporary directory, serves it and builds a canvas for the image
 * widgets. Downloads need game frames to progress, so the tests step the harness until a callback
 * has run. Server hit counts then tell a shared or cached picture from a fresh download. LoadUtils
 * keeps its waiting images and its picture cache in static maps, which some tests read directly.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LoadUtils.h"
#include "sim/servers/Servers.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetWait.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fw::LoadUtils;
using sim::Servers;

// Pictures on image widgets through the web cache, from the stand-in servers.
class LoadUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty scene to switch to, for the test in which a download loses its scene.
        engine::SceneManager::RegisterScene("Other", 1, [] {});
        // The width of 8 is what a test later looks for to know that this picture arrived.
        testsupport::WritePng(statics.Path() / "pic.png", 8, 4, [](int, int) { return engine::Color32{200, 10, 10, 255}; });
        // The length of 6 is given because the literal contains a zero byte; without it the string
        // would end after "OggS".
        testsupport::WriteFile(statics.Path() / "ding.ogg", std::string("OggS\0\x02", 6) + std::string(40, '\0'));
        Servers::SetStaticRoot(statics.Path());
        auto url = Servers::Start();
        ASSERT_TRUE(url) << url.error();
        base = *url;
        canvas = engine::ui::MakeCanvasRoot("Canvas");
    }
    // Runs before the members are destroyed, so the server stops before the directory it serves
    // goes away.
    void TearDown() override { Servers::Stop(); }
    // With an empty path the image starts without a sprite, so a sprite found later came from the
    // code under test.
    engine::Image* NewImage(const std::string& name) {
        return engine::ui::MakeImage(canvas, name, "")->GetComponent<engine::Image>();
    }
    engine::testing::Harness game;
    testsupport::TempDir statics;
    std::string base;
    engine::GameObject* canvas = nullptr;
};

TEST_F(LoadUtilsTest, ImagesWaitingForOneNewUrlShareOneDownload) {
    const std::string url = base + "/static/pic.png";
    engine::Image* images[] = {NewImage("A"), NewImage("B"), NewImage("C")};
    std::vector<std::string> finished;
    // The first call starts the download. The other two add their images to the waiting list and
    // have their callbacks run at once, so a callback does not mean that the picture is there.
    for (int i = 0; i < 3; ++i) LoadUtils::SetImage(url, images[i], "", [&finished, i] { finished.push_back(std::to_string(i)); });
    EXPECT_EQ(finished, (std::vector<std::string>{"1", "2"})) << "the later callers finish at once";
    EXPECT_EQ(LoadUtils::loadingImage.at(url).size(), 3u);
    ASSERT_TRUE(testsupport::StepUntil(game, [&] { return finished.size() == 3; }));
    EXPECT_EQ(finished.back(), "0");
    EXPECT_EQ(Servers::HitCount("GET", "/static/pic.png"), 1);
    for (auto* image : images) {
        ASSERT_TRUE(image->GetSprite());
        EXPECT_EQ(image->GetSprite()->rect.width, 8);
    }
    // The list of waiting images goes when the download ends; a later call would otherwise join a
    // download that is over.
    EXPECT_FALSE(LoadUtils::loadingImage.count(url));

    // A fetch without an image fills the memory cache for the next caller.
    const std::string other = base + "/static/pic.png?v=2";
    bool fetched = false;
    LoadUtils::SetImage(other, nullptr, "", [&] { fetched = true; });
    ASSERT_TRUE(testsupport::StepUntil(game, [&] { return fetched; }));
    auto* late = NewImage("D");
    bool lateFinished = false;
    LoadUtils::SetImage(other, late, "", [&] { lateFinished = true; });
    // No frame was stepped since the call: a picture in the memory cache is delivered within
    // SetImage itself.
    EXPECT_TRUE(lateFinished);
    EXPECT_TRUE(late->GetSprite());
    EXPECT_EQ(Servers::HitCount("GET", "/static/pic.png"), 2);
}

TEST_F(LoadUtilsTest, AFailedDownloadFinishesTheFirstCallerAndTheNextCallTriesAgain) {
    const std::string url = base + "/static/pic.png";
    // Just the first request fails, so the second attempt can show that the failure was not
    // remembered.
    Servers::SetFault("GET", "/static/pic.png", sim::Fault::Status(500).Times(1));
    auto* image = NewImage("A");
    bool finished = false;
    testsupport::LogCapture log;
    LoadUtils::SetImage(url, image, "", [&] { finished = true; });
    ASSERT_TRUE(testsupport::StepUntil(game, [&] { return finished; }));
    EXPECT_FALSE(image->GetSprite()) << "the image keeps what it showed";
    EXPECT_FALSE(LoadUtils::loadingImage.count(url));
    bool again = false;
    LoadUtils::SetImage(url, image, "", [&] { again = true; });
    ASSERT_TRUE(testsupport::StepUntil(game, [&] { return again; }));
    EXPECT_TRUE(image->GetSprite());
    EXPECT_EQ(Servers::HitCount("GET", "/static/pic.png"), 2);
}

TEST_F(LoadUtilsTest, ADownloadThatDiedWithItsSceneNoLongerBlocksItsUrl) {
    const std::string url = base + "/static/pic.png";
    Servers::SetFault("GET", "/static/pic.png", sim::Fault::Delay(200).Times(1));
    bool firstFinished = false;
    LoadUtils::SetImage(url, NewImage("Old"), "", [&] { firstFinished = true; });
    // The request has to reach the server before the scene changes; the delay then keeps it open
    // while the scene goes away.
    ASSERT_TRUE(testsupport::StepUntil(game, [] { return Servers::HitCount("GET", "/static/pic.png") == 1; }));
    engine::SceneManager::LoadScene("Other");
    game.Frames(2);
    // The old canvas belonged to the scene that was left, so NewImage needs a new one to build on.
    canvas = engine::ui::MakeCanvasRoot("Canvas");
    auto* image = NewImage("New");
    bool finished = false;
    LoadUtils::SetImage(url, image, "", [&] { finished = true; });
    // A caller that joins a running download is called back at once, so an unfinished callback
    // here is the sign of a fresh one.
    EXPECT_FALSE(finished) << "a new download started instead of joining the dead one";
    ASSERT_TRUE(testsupport::StepUntil(game, [&] { return finished; }));
    EXPECT_TRUE(image->GetSprite());
    EXPECT_FALSE(firstFinished);
    EXPECT_EQ(Servers::HitCount("GET", "/static/pic.png"), 2);
}

TEST_F(LoadUtilsTest, ResourceNamesSheetsAndSounds) {
    auto* image = NewImage("Icon");
    bool finished = false;
    // A name that is not a web address is loaded from the given folder within the call. The
    // extension is dropped, which makes "Texture/Common/icon" the cache key.
    LoadUtils::SetImage("icon.png", image, "Texture/Common", [&] { finished = true; });
    EXPECT_TRUE(finished);
    ASSERT_TRUE(image->GetSprite());
    EXPECT_EQ(image->GetSprite()->Name(), "icon");
    EXPECT_TRUE(LoadUtils::cacheImage.count("Texture/Common/icon"));

    testsupport::LogCapture log;
    LoadUtils::SetChildImage(image, "Texture/NoSuchSheet", "a");
    EXPECT_EQ(log.Count("SetChildImage url error:Texture/NoSuchSheet"), 1);

    auto* speaker = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    // The clip arrives some frames later and takes its name from the file, without the extension.
    LoadUtils::SetAudio(base + "/static/ding.ogg", speaker);
    ASSERT_TRUE(testsupport::StepUntil(game, [&] { return speaker->Clip() != nullptr; }));
    EXPECT_EQ(speaker->Clip()->Name(), "ding");
    LoadUtils::SetAudio("", speaker);  // nothing happens
    LoadUtils::SetAudio("x.ogg", nullptr);
}

} // namespace
