/*
 * Exercises requests that need no server: file addresses, addresses that can't be reached, and
 * requests that are stopped early. A sent request does its work in a following frame, which reads
 * the file, lets the handler turn it into text, a texture or a copy, and then calls the callback.
 * Aborting or losing the host ends a request too, as done and failed but without its callback.
 * Several tests depend on what happens before the next frame, so the places where frames run
 * matter.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/Harness.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/NetWait.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using engine::WebRequest;
using Result = engine::WebRequest::Result;

class WebRequestLocalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name has a space in it, so that addresses need an escape. Red is x * 100,
        // which gives 0, 100 and 200 across the three pixels.
        testsupport::WritePng(dir.Path() / "web cache" / "a1.png", 3, 1, [](int x, int) {
            return engine::Color32{static_cast<std::uint8_t>(x * 100), 0, 0, 255};
        });
        testsupport::WriteFile(dir.Path() / "note.txt", "not a picture");
    }
    // The %20 has to be decoded before the file is opened, because the folder on disk has a real
    // space. The path starts with a slash of its own, which comes on top of those passed in.
    std::string Url(const std::string& slashes) const {
        return "file:" + slashes + (dir.Path() / "web%20cache" / "a1.png").string();  // an encoded space
    }
    engine::testing::Harness game;
    testsupport::TempDir dir;
};

// An empty component that serves as the owner of a request and can be destroyed.
class Host : public engine::Behaviour {};

TEST_F(WebRequestLocalTest, LocalFilesAreReadInTheNextFrameThroughEitherAddressForm) {
    for (const std::string slashes : {"//", "///"}) {  // file:///abs and file:////abs
        SCOPED_TRACE(slashes);
        auto request = WebRequest::GetTexture(Url(slashes));
        request.Send();
        EXPECT_FALSE(request.IsDone()) << "nothing finishes inside Send";
        game.Frames(1);
        ASSERT_TRUE(request.IsDone());
        ASSERT_TRUE(request.Succeeded()) << request.Error();
        EXPECT_EQ(request.ResponseCode(), 200);
        EXPECT_EQ(request.Progress(), 1.0f);
        ASSERT_TRUE(request.Texture());
        EXPECT_EQ(request.Texture()->Width(), 3);
        // The last pixel has x = 2, so its red is 2 * 100 = 200.
        EXPECT_EQ(request.Texture()->GetPixel32(2, 0).r, 200) << "pixels stay readable";
    }
}

TEST_F(WebRequestLocalTest, FailuresTellConnectionFromDecoding) {
    struct Case { std::string url; Result result; const char* error; };
    // The table parts two kinds of failure. A file that is there but holds no picture is a
    // processing error; a missing file, a file address that names a host, an unknown scheme and a
    // refused connection all count as connection errors.
    const Case cases[] = {
        {"file:///" + (dir.Path() / "missing.png").string(), Result::ConnectionError, "no file at"},
        {"file://" + (dir.Path() / "note.txt").string(), Result::DataProcessingError, "cannot decode image note"},
        {"file://host/a.png", Result::ConnectionError, "URL"},
        {"ftp://127.0.0.1:1/a.png", Result::ConnectionError, "not supported"},
        {"http://127.0.0.1:1/a.png", Result::ConnectionError, "127.0.0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::GetTexture(c.url);
        ASSERT_TRUE(testsupport::StepUntil(game, [&] { return request.IsDone(); }));
        EXPECT_EQ(request.GetResult(), c.result) << engine::WebRequestResultName(request.GetResult());
        EXPECT_FALSE(request.Succeeded());
        EXPECT_EQ(request.Texture(), nullptr);
        EXPECT_NE(request.Error().find(c.error), std::string::npos) << request.Error();
    }
    EXPECT_EQ(WebRequest::ActiveCount(), 0);
}

TEST_F(WebRequestLocalTest, TextAndFileHandlers) {
    auto text = WebRequest::Get("file://" + (dir.Path() / "note.txt").string());
    auto copy = WebRequest::GetFile("file://" + (dir.Path() / "note.txt").string(), dir.Path() / "out" / "copy.txt");
    text.Send();
    copy.Send();
    // One frame is enough for both requests, so they don't wait in line for each other.
    game.Frames(1);
    ASSERT_TRUE(text.Succeeded()) << text.Error();
    EXPECT_EQ(text.Text(), "not a picture");
    ASSERT_TRUE(copy.Succeeded()) << copy.Error();
    std::ifstream in(dir.Path() / "out" / "copy.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a picture");
    // The partial file must be gone once the copy stands under its final name, in a folder that
    // the request had to create.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out" / "copy.txt.part"));
}

TEST_F(WebRequestLocalTest, AwaitedFromACoroutineAndCompletedOnce) {
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    bool succeeded = false;
    int completions = 0;
    // The lambda captures nothing and takes all it needs as parameters. The closure is a temporary
    // that dies at the end of this statement, so captures would dangle when the coroutine resumes,
    // while parameters live in the coroutine's own frame. The two references point to locals of
    // the test, which outlast the frames run below.
    host->StartCoroutine([](std::string url, bool& ok, int& calls) -> engine::Coroutine {
        auto request = WebRequest::GetTexture(url);
        request.OnCompleted([&calls](WebRequest&) { ++calls; });
        co_await request;  // an unsent request is sent by awaiting it
        // Runs only after the awaited request is done, so the result is final here.
        ok = request.Succeeded();
    }(Url("//"), succeeded, completions));
    game.Frames(3);
    EXPECT_TRUE(succeeded);
    // Awaiting a request doesn't replace its callback, and doesn't make it run twice.
    EXPECT_EQ(completions, 1);
}

TEST_F(WebRequestLocalTest, AbortAndTheHostsDeathEndARequestWithoutItsCallback) {
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    int completions = 0;
    auto hosted = WebRequest::GetTexture(Url("//"));
    hosted.SetHost(engine::Ref<Host>(host)).OnCompleted([&](WebRequest&) { ++completions; }).Send();
    auto aborted = WebRequest::Get(Url("//"));
    aborted.OnCompleted([&](WebRequest&) { ++completions; }).Send();
    // Both requests are ended before a single frame has run: this one by hand, the other by the
    // immediate destruction of its host.
    aborted.Abort();
    engine::Object::DestroyImmediate(host->GetGameObject());
    game.Frames(2);
    EXPECT_EQ(completions, 0);
    for (auto* request : {&hosted, &aborted}) {
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->GetResult(), Result::ConnectionError);
        // Both ways of stopping give the same result and text, so a caller can't tell them apart
        // from these.
        EXPECT_NE(request->Error().find("Request aborted"), std::string::npos) << request->Error();
    }
    // A request sent for a host that is already gone never starts.
    auto late = WebRequest::Get(Url("//"));
    // An empty reference counts as a dead host, which differs from never setting one. The request
    // is done inside Send, with no frame needed.
    late.SetHost(engine::Ref<Host>()).Send();
    EXPECT_TRUE(late.IsDone());
    EXPECT_EQ(WebRequest::ActiveCount(), 0);
}

TEST_F(WebRequestLocalTest, AHostDestroyedByAnEarlierCompletionOfTheSameFrameGetsNoCallback) {
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    int hostedCompletions = 0;
    auto first = WebRequest::Get(Url("//"));
    // This request is sent first so that its callback runs first. It destroys the host while the
    // second request, sent for that host, is still waiting for its own turn.
    first.OnCompleted([host](WebRequest&) { engine::Object::DestroyImmediate(host->GetGameObject()); }).Send();
    auto second = WebRequest::Get(Url("//"));
    second.SetHost(engine::Ref<Host>(host)).OnCompleted([&](WebRequest&) { ++hostedCompletions; }).Send();
    game.Frames(2);
    EXPECT_TRUE(second.IsDone());
    // Both files can finish in the same frame, so whether the host is alive has to be checked
    // right before each callback; one check at the start of the frame would come too early.
    EXPECT_EQ(hostedCompletions, 0);
}

} // namespace
