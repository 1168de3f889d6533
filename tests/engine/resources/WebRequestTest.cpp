/*
 * Checks picture requests that read from local file URLs, including the ways they fail. The
 * fixture writes one small picture into a folder with a space in its name and builds URLs in which
 * that space is encoded. Sending finishes within the call, so no test steps a frame, and a failed
 * request counts as done just like a successful one.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebRequest.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::WebRequest;

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        testsupport::WritePng(dir.Path() / "web cache" / "a1.png", 3, 1, [](int x, int) {
            // The red value encodes the column: 0, 100 and 200 for the three pixels, all within a
            // byte. Reading 200 at x = 2 shows that columns are neither swapped nor shifted.
            return engine::Color32{static_cast<std::uint8_t>(x * 100), 0, 0, 255};
        });
    }
    void TearDown() override { engine::Runtime::Reset(); }
    // The path itself begins with a slash, so "//" yields three slashes after the scheme and "///"
    // yields four. The folder on disk has a plain space, so a request that does not decode the URL
    // finds no file.
    std::string Url(const std::string& slashes) const {
        std::string path = (dir.Path() / "web%20cache" / "a1.png").string();  // an encoded space
        return "file:" + slashes + path;
    }
    testsupport::TempDir dir;
};

TEST_F(WebRequestTest, TextureFromALocalFile) {
    for (const std::string slashes : {"//", "///"}) {  // file:///abs and file:////abs
        SCOPED_TRACE(slashes);
        auto request = WebRequest::GetTexture(Url(slashes));
        request.Send();
        ASSERT_TRUE(request.IsDone());
        ASSERT_TRUE(request.Succeeded()) << request.Error();
        EXPECT_EQ(request.Progress(), 1.0f);
        ASSERT_TRUE(request.Texture());
        EXPECT_EQ(request.Texture()->Width(), 3);
        EXPECT_EQ(request.Texture()->GetPixel32(2, 0).r, 200);
    }
}

TEST_F(WebRequestTest, AnythingElseFailsWithAClearError) {
    testsupport::WriteFile(dir.Path() / "note.txt", "not a picture");
    struct Case { std::string url; const char* error; };
    // The first two are turned down for the URL itself, one for its scheme and one for naming a
    // host. The other two get as far as the disk, where one file is missing and the other exists
    // but is no picture.
    const Case cases[] = {
        {"http://127.0.0.1:1/a.png", "only reads local files"},
        {"file://host/a.png", "only reads local files"},
        {"file:///" + (dir.Path() / "missing.png").string(), "no file at"},
        {"file://" + (dir.Path() / "note.txt").string(), "cannot decode image note.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::GetTexture(c.url);
        request.Send();
        EXPECT_TRUE(request.IsDone());
        EXPECT_FALSE(request.Succeeded());
        EXPECT_EQ(request.Texture(), nullptr);
        EXPECT_NE(request.Error().find(c.error), std::string::npos) << request.Error();
    }
}

class Host : public engine::Behaviour {};

TEST_F(WebRequestTest, AwaitingAnUnsentRequestSendsIt) {
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    bool succeeded = false;
    // The URL is taken by value so that the coroutine frame owns a copy; the caller's temporary
    // string dies with this statement.
    host->StartCoroutine([](std::string url, bool& ok) -> engine::Coroutine {
        auto request = WebRequest::GetTexture(url);
        co_await request;
        ok = request.Succeeded();
    }(Url("//"), succeeded));
    // The flag is read straight after StartCoroutine. Awaiting both sends the request and
    // continues without a frame passing.
    EXPECT_TRUE(succeeded);
}

} // namespace
