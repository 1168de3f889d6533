/*
 * Exercises WebUtils against a local HTTP server that serves a temporary folder, checking what
 * reaches the callback, what stays in the disk cache and how often the server was asked. The
 * fixture fills the folder and starts the server before each test, and LoadNow makes the callback
 * style of loading blocking by stepping the harness until an answer comes. Server hit counts tell
 * a cached load from a download, and faults set for a path bring about the failures. The last test
 * does without the fixture and sets no static root.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/Harness.h"
#include "framework/PathTools.h"
#include "framework/WebUtils.h"
#include "sim/servers/Servers.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetWait.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using fw::PathTools;
using fw::WebUtils;
using sim::Servers;

// Downloads through the web cache from the stand-in servers.
class WebUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene change test loads this scene by name; its builder makes nothing.
        engine::SceneManager::RegisterScene("Other", 1, [] {});
        // One colour all over, 4 wide and 2 high, so the far corner (3, 1) has a known value.
        testsupport::WritePng(statics.Path() / "pic.png", 4, 2, [](int, int) { return engine::Color32{9, 8, 7, 255}; });
        // This is served like any other file, so the load fails only when the bytes are decoded as
        // an image.
        testsupport::WriteFile(statics.Path() / "broken.png", "<html>gateway</html>");
        testsupport::WriteFile(statics.Path() / "notes.txt", "line one\nline two");
        Servers::SetStaticRoot(statics.Path());
        auto url = Servers::Start();
        // A fatal failure here makes gtest skip the test body, but TearDown still runs.
        ASSERT_TRUE(url) << url.error();
        base = *url;
    }
    void TearDown() override { Servers::Stop(); }

    // Starts a load and steps the game until its callback has run, then hands over the asset. A
    // null return alone is ambiguous, so a caller that expects null passes called to learn whether
    // the callback really ran.
    template <class T>
    std::shared_ptr<T> LoadNow(const std::string& url, bool* called = nullptr) {
        bool done = false;
        std::shared_ptr<T> got;
        WebUtils::Instance()->Load<T>(url, [&](std::shared_ptr<T> asset) {
            got = std::move(asset);
            done = true;
        });
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in
        // functions returning void.
        EXPECT_TRUE(testsupport::StepUntil(game, [&] { return done; })) << url;
        if (called) *called = done;
        return got;
    }

    // As a member the harness exists before SetUp registers a scene and is still there when
    // TearDown stops the server.
    engine::testing::Harness game;
    testsupport::TempDir statics;
    std::string base;
};

TEST_F(WebUtilsTest, APictureIsDownloadedOnceAndThenServedFromDisk) {
    const std::string url = base + "/static/pic.png";
    EXPECT_FALSE(WebUtils::Instance()->isExists(url));
    auto first = LoadNow<engine::Sprite>(url);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rect.width, 4);
    EXPECT_EQ(first->pivot, (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(first->Name(), "pic");
    ASSERT_TRUE(WebUtils::Instance()->isExists(url));
    const auto cacheFile = PathTools::GetSavePath(url);
    EXPECT_FALSE(std::filesystem::exists(cacheFile + ".part"));
    // With the file an hour old, a rewrite by the second load would show clearly, however coarse
    // the file system's timestamps are.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(cacheFile, old);

    // Asking for another type with the same address shows that the cached file serves both sprites
    // and textures.
    auto second = LoadNow<engine::Texture2D>(url);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetPixel32(3, 1), (engine::Color32{9, 8, 7, 255}));
    EXPECT_EQ(second->Name(), "pic");
    EXPECT_EQ(Servers::HitCount("GET", "/static/pic.png"), 1) << "the second load came from disk";
    EXPECT_EQ(std::filesystem::last_write_time(cacheFile), old) << "a load from the cache does not write it again";
}

TEST_F(WebUtilsTest, FailedDownloadsGiveNullWithALogLineAndCacheNothing) {
    // The file exists in the static folder, so it is the fault alone that makes this request fail.
    Servers::SetFault("GET", "/static/pic.png", sim::Fault::Status(500));
    Servers::SetFault("GET", "/static/gone.png", sim::Fault::DropConnection());
    testsupport::LogCapture log;
    struct Case { std::string path; const char* error; };
    // The three failures arise at different stages: an error status, a good answer that is no
    // image, and a connection closed without an answer. Each has its own text, so one log capture
    // can count them separately.
    const Case cases[] = {
        {"/static/pic.png", "DownLoad error:HTTP/1.1 500 Internal Server Error  url:"},
        {"/static/broken.png", "DownLoad error:cannot decode image broken"},
        {"/static/gone.png", "DownLoad error:Empty reply from server"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        bool called = false;
        EXPECT_EQ(LoadNow<engine::Sprite>(base + c.path, &called), nullptr);
        EXPECT_TRUE(called);
        EXPECT_EQ(log.Count(std::string(c.error)), 1) << (log.Lines().empty() ? "" : log.Lines().back());
        EXPECT_FALSE(WebUtils::Instance()->isExists(base + c.path));
    }
    bool emptyCalled = false;
    // No stepping follows, so the callback has to run inside Load itself. The flag becomes true
    // only if it is given null.
    WebUtils::Instance()->Load<engine::Sprite>("", [&](std::shared_ptr<engine::Sprite> s) { emptyCalled = !s; });
    EXPECT_TRUE(emptyCalled);
    EXPECT_EQ(log.Count("WebUtils error: url is null!"), 1);
}

TEST_F(WebUtilsTest, ACachedFileThatNoLongerDecodesIsDroppedAndFetchedAgainNextTime) {
    const std::string url = base + "/static/pic.png";
    ASSERT_TRUE(LoadNow<engine::Sprite>(url));
    // Only the cached copy is damaged; the server still has the good picture.
    testsupport::WriteFile(PathTools::GetSavePath(url), "damaged");
    testsupport::LogCapture log;
    // The damaged copy gives null without a download in the same call. The next load fetches
    // again, which makes two hits in all: the first load and the third.
    EXPECT_EQ(LoadNow<engine::Sprite>(url), nullptr);
    EXPECT_FALSE(WebUtils::Instance()->isExists(url));
    EXPECT_TRUE(LoadNow<engine::Sprite>(url));
    EXPECT_EQ(Servers::HitCount("GET", "/static/pic.png"), 2);
}

TEST_F(WebUtilsTest, TextsReportProgressAndAreCachedUnderUrlAndSuffix) {
    const std::string url = base + "/static/notes.txt";
    std::vector<float> progress;
    std::string text;
    WebUtils::Instance()->LoadFile(url, "_v2", [&](const std::string& t) { text = t; }, [&](float p) { progress.push_back(p); });
    // Empty text serves as the sign for not yet arrived, which works because the served file is
    // not empty.
    ASSERT_TRUE(testsupport::StepUntil(game, [&] { return !text.empty(); }));
    EXPECT_EQ(text, "line one\nline two");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(WebUtils::Instance()->isExists(url + "_v2"));

    std::string again;
    WebUtils::Instance()->LoadFile(url, "_v2", [&](const std::string& t) { again = t; });
    ASSERT_TRUE(testsupport::StepUntil(game, [&] { return !again.empty(); }));
    EXPECT_EQ(again, text);
    EXPECT_EQ(Servers::HitCount("GET", "/static/notes.txt"), 1) << "read back through its file:/// address";

    // The new suffix has no cached file, so this load goes to the server and meets the 404
    // although the same address is cached under _v2.
    testsupport::LogCapture log;
    bool failedCalled = false;
    Servers::SetFault("GET", "/static/notes.txt", sim::Fault::Status(404));
    WebUtils::Instance()->LoadFile(url, "_v3", [&](const std::string&) { failedCalled = true; });
    // A failed LoadFile does not run its text callback, unlike Load, which answers null. The log
    // line is therefore the only thing to wait for.
    ASSERT_TRUE(testsupport::StepUntil(game, [&] { return log.Count("DownLoadFile error:") == 1; }));
    // Two more frames give a late callback the chance to show itself.
    game.Frames(2);
    EXPECT_FALSE(failedCalled);
}

TEST_F(WebUtilsTest, ASceneChangeEndsRunningDownloadsWithoutTheirCallbacks) {
    // The delay keeps the request running while the scene is changed.
    Servers::SetFault("GET", "/static/pic.png", sim::Fault::Delay(300));
    auto* first = WebUtils::Instance();
    bool called = false;
    first->Load<engine::Sprite>(base + "/static/pic.png", [&](std::shared_ptr<engine::Sprite>) { called = true; });
    engine::SceneManager::LoadScene("Other");
    game.Frames(1);
    // Waiting for the count to reach zero shows that the request itself has ended, and the half
    // second after it would reveal a callback that still came.
    ASSERT_TRUE(testsupport::StepUntil(game, [] { return engine::WebRequest::ActiveCount() == 0; }));
    game.Step(0.5f);
    EXPECT_FALSE(called);
    // The instance is asked for again, since it has to belong to the scene that is now active;
    // first is not used after the change.
    auto* second = WebUtils::Instance();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetGameObject()->GetScene(), engine::SceneManager::GetActiveScene());
}

} // namespace

namespace {

TEST(WebUtilsShipped, TheStandInsSoundsArriveAsClipsOfTheirLength) {
    engine::testing::Harness game;
    auto url = sim::Servers::Start();
    ASSERT_TRUE(url) << url.error();
    std::shared_ptr<engine::AudioClip> clip;
    bool done = false;
    fw::WebUtils::Instance()->Load<engine::AudioClip>(*url + "/static/sounds/coin.ogg", [&](std::shared_ptr<engine::AudioClip> c) {
        clip = std::move(c);
        done = true;
    });
    ASSERT_TRUE(testsupport::StepUntil(game, [&] { return done; }));
    ASSERT_TRUE(clip);
    // Any length from 0.55 to 0.65 seconds passes.
    EXPECT_NEAR(clip->Length(), 0.6f, 0.05f);
    EXPECT_TRUE(fw::WebUtils::Instance()->isExists(*url + "/static/sounds/coin.ogg"));
    sim::Servers::Stop();
}

} // namespace
