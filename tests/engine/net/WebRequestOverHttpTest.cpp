/*
 * Sends engine requests over HTTP to servers on the loopback address and checks results, error
 * texts and files. The fixture writes static files, starts the servers and adds routes; a test
 * then builds a request, and Finish sends it and runs frames until it is done. Requests only make
 * progress for the test while frames run, so waiting always means stepping the game. Faults set on
 * a route make the server fail, stall or hang up, and the server's own request log shows what
 * really arrived.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/Harness.h"
#include "sim/servers/Servers.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/NetWait.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using engine::WebRequest;
using Result = engine::WebRequest::Result;
using sim::Servers;

// An empty component, there only to give a request an owner that can be destroyed.
class Host : public engine::Behaviour {};

// The engine's requests against the stand-in servers on loopback.
class WebRequestOverHttpTest : public ::testing::Test {
protected:
    // The files and the root folder are in place before the start. Only the start yields the
    // address that the tests put in front of their paths.
    void SetUp() override {
        // Each corner gets its own colour, so a flipped or swapped picture would show. Pixel (1,1)
        // is red 255 and green 255, which is yellow.
        testsupport::WritePng(statics.Path() / "pic.png", 2, 2, [](int x, int y) {
            return engine::Color32{static_cast<std::uint8_t>(x * 255), static_cast<std::uint8_t>(y * 255), 0, 255};
        });
        // A web page under a picture's name: the download succeeds and only the decoding can fail.
        testsupport::WriteFile(statics.Path() / "broken.png", "<html>not found</html>");
        // Headers only: enough for a download to tell the format, the mixer decodes later.
        testsupport::WriteFile(statics.Path() / "ding.ogg", std::string("OggS\0\x02", 6) + std::string(40, '\0'));
        // The lengths are spelled out because the literals contain zero bytes. Without the 10, the
        // string would end after the four bytes up to \x04.
        testsupport::WriteFile(statics.Path() / "ding.mp3", std::string("ID3\x04\0\0\0\0\0\0", 10) + std::string(40, '\0'));
        Servers::SetStaticRoot(statics.Path());
        auto url = Servers::Start();
        ASSERT_TRUE(url) << url.error();
        base = *url;
        Servers::Route("GET", "/api/echo", [](const sim::ServerRequest& r, sim::Account&) {
            return sim::ServerReply::Ok({{"method", r.method}, {"x", r.Param("x")}});
        });
        Servers::Route("POST", "/api/echo", [](const sim::ServerRequest& r, sim::Account&) {
            return sim::ServerReply::Text(200, r.body, r.Header("Content-Type"));
        });
        Servers::Route("GET", "/moved", [](const sim::ServerRequest&, sim::Account&) {
            return sim::ServerReply::Redirect("/api/echo?x=moved");
        });
    }
    // Runs before the fixture's members are destroyed, so the servers have stopped by the time the
    // static folder object goes.
    void TearDown() override { Servers::Stop(); }

    // Sends the request and steps frames until it is done or the wait gives up. The check can't be
    // an ASSERT, since those only work in functions that return nothing.
    WebRequest Finish(WebRequest request) {
        request.Send();
        EXPECT_TRUE(testsupport::StepUntil(game, [&] { return request.IsDone(); })) << request.Url();
        return request;
    }

    engine::testing::Harness game;
    testsupport::TempDir statics;
    std::string base;
};

TEST_F(WebRequestOverHttpTest, GetAndPostCarryHeadersAndRawBodies) {
    auto get = Finish(WebRequest::Get(base + "/api/echo?x=7").SetRequestHeader("Authorization", "Bearer t"));
    ASSERT_TRUE(get.Succeeded()) << get.Error();
    EXPECT_EQ(get.ResponseCode(), 200);
    // The server wraps the data in an envelope with code and msg, and the client hands over the
    // body as it came.
    EXPECT_EQ(get.Text(), R"({"code":0,"msg":"ok","data":{"method":"GET","x":"7"}})");
    EXPECT_EQ(get.GetResponseHeader("content-type"), "application/json");

    const std::string body(5000, 'b');  // over the size at which a client might wait for 100 Continue
    auto post = Finish(WebRequest::Post(base + "/api/echo", body).SetRequestHeader("Content-Type", "application/json"));
    ASSERT_TRUE(post.Succeeded()) << post.Error();
    EXPECT_EQ(post.Text(), body);
    EXPECT_EQ(post.Progress(), 1.0f);
    EXPECT_EQ(post.DownloadedBytes(), body.size());

    auto log = Servers::Requests();
    // Exactly two entries: neither request was repeated or split into several.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].Header("Authorization"), "Bearer t");
    EXPECT_EQ(log[1].method, "POST");
    EXPECT_EQ(log[1].Header("Content-Type"), "application/json");
    EXPECT_EQ(log[1].body, body);
}

TEST_F(WebRequestOverHttpTest, EachFailureComesBackAsItsKindWithAClearTextAndTheFramesGoOn) {
    // The fault is used up by a single request.
    Servers::SetFault("GET", "/api/echo", sim::Fault::Status(500, R"({"code":500,"msg":"broken"})").Times(1));
    auto http = Finish(WebRequest::Get(base + "/api/echo"));
    // ProtocolError means that the server answered, but with an error status. ConnectionError,
    // below, means that no usable answer came at all.
    EXPECT_EQ(http.GetResult(), Result::ProtocolError);
    EXPECT_EQ(http.ResponseCode(), 500);
    EXPECT_EQ(http.Error(), "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(http.Text(), R"({"code":500,"msg":"broken"})") << "the server's explanation is kept";

    // Every time: a client may retry once on a fresh connection when a reused one dies unanswered.
    Servers::SetFault("GET", "/api/echo", sim::Fault::DropConnection());
    auto dropped = Finish(WebRequest::Get(base + "/api/echo"));
    // This fault has no count, so it stays on the route until it is cleared, and would also hit
    // the requests that follow.
    Servers::ClearFault("GET", "/api/echo");
    EXPECT_EQ(dropped.GetResult(), Result::ConnectionError);
    EXPECT_NE(dropped.Error().find("Empty reply"), std::string::npos) << dropped.Error();

    // The reply is held back far longer than the timeout set on the request, so the client has to
    // give up first.
    Servers::SetFault("GET", "/api/echo", sim::Fault::Delay(5000).Times(1));
    const auto frameBefore = engine::Time::FrameCount();
    auto late = Finish(WebRequest::Get(base + "/api/echo").SetTimeout(1));
    EXPECT_EQ(late.GetResult(), Result::ConnectionError);
    EXPECT_NE(late.Error().find("Request timeout"), std::string::npos) << late.Error();
    EXPECT_GT(engine::Time::FrameCount() - frameBefore, 10) << "frames ran while the request waited";

    auto broken = Finish(WebRequest::GetTexture(base + "/static/broken.png"));
    EXPECT_EQ(broken.GetResult(), Result::DataProcessingError);
    // The status stays 200 because the transfer itself went well; only turning the bytes into a
    // picture failed.
    EXPECT_EQ(broken.ResponseCode(), 200);
    EXPECT_NE(broken.Error().find("cannot decode image broken"), std::string::npos) << broken.Error();
    EXPECT_EQ(broken.Texture(), nullptr);

    auto missing = Finish(WebRequest::GetTexture(base + "/static/none.png"));
    EXPECT_EQ(missing.GetResult(), Result::ProtocolError);
    EXPECT_EQ(missing.ResponseCode(), 404);

    auto fine = Finish(WebRequest::Get(base + "/api/echo"));
    EXPECT_TRUE(fine.Succeeded()) << fine.Error();
    // Failed requests must leave the active list just as finished ones do.
    EXPECT_EQ(WebRequest::ActiveCount(), 0);
}

TEST_F(WebRequestOverHttpTest, TexturesFilesAndRedirects) {
    auto picture = Finish(WebRequest::GetTexture(base + "/static/pic.png"));
    ASSERT_TRUE(picture.Succeeded()) << picture.Error();
    ASSERT_TRUE(picture.Texture());
    // The texture is named after the file in the address, without its extension.
    EXPECT_EQ(picture.Texture()->Name(), "pic");
    EXPECT_EQ(picture.Texture()->GetPixel32(1, 1), (engine::Color32{255, 255, 0, 255}));

    testsupport::TempDir out;
    // The folder "a" doesn't exist yet, so the download has to create it.
    auto file = Finish(WebRequest::GetFile(base + "/static/pic.png", out.Path() / "a" / "pic.png"));
    ASSERT_TRUE(file.Succeeded()) << file.Error();
    EXPECT_EQ(std::filesystem::file_size(out.Path() / "a" / "pic.png"), std::filesystem::file_size(statics.Path() / "pic.png"));
    auto failedFile = Finish(WebRequest::GetFile(base + "/static/none.png", out.Path() / "none.png"));
    EXPECT_FALSE(failedFile.Succeeded());
    EXPECT_FALSE(std::filesystem::exists(out.Path() / "none.png"));
    // A failed download leaves neither the target nor the partial file behind, so a file at the
    // target path can be taken as complete.
    EXPECT_FALSE(std::filesystem::exists(out.Path() / "none.png.part"));

    auto moved = Finish(WebRequest::Get(base + "/moved"));
    ASSERT_TRUE(moved.Succeeded()) << moved.Error();
    EXPECT_NE(moved.Text().find(R"("x":"moved")"), std::string::npos) << moved.Text();
    // With a limit of 0 the first redirect is already one too many. It ends as an error and not as
    // a success with an empty body.
    auto stopped = Finish(WebRequest::Get(base + "/moved").SetRedirectLimit(0));
    EXPECT_EQ(stopped.GetResult(), Result::ConnectionError);
    EXPECT_NE(stopped.Error().find("redirect"), std::string::npos) << stopped.Error();
}

TEST_F(WebRequestOverHttpTest, SoundsAreCheckedForTheirFormatAndKeptAsClips) {
    auto ogg = Finish(WebRequest::GetAudioClip(base + "/static/ding.ogg", engine::AudioType::OggVorbis));
    ASSERT_TRUE(ogg.Succeeded()) << ogg.Error();
    ASSERT_TRUE(ogg.Clip());
    EXPECT_EQ(ogg.Clip()->Name(), "ding");
    // The clip refers to a file on disk, which must still be there once the request is done.
    EXPECT_TRUE(std::filesystem::exists(ogg.Clip()->FilePath()));
    auto mp3 = Finish(WebRequest::GetAudioClip(base + "/static/ding.mp3", engine::AudioType::Mpeg));
    EXPECT_TRUE(mp3.Succeeded()) << mp3.Error();
    // The file starts with ID3 and not with OggS. The bytes decide, so asking for the wrong type
    // fails although the download was fine.
    auto wrong = Finish(WebRequest::GetAudioClip(base + "/static/ding.mp3", engine::AudioType::OggVorbis));
    EXPECT_EQ(wrong.GetResult(), Result::DataProcessingError);
    EXPECT_NE(wrong.Error().find("not Ogg Vorbis audio"), std::string::npos) << wrong.Error();
    EXPECT_EQ(wrong.Clip(), nullptr);
}

TEST_F(WebRequestOverHttpTest, AHostDyingMidTransferCancelsItWithoutACallback) {
    // The delay keeps the request open long enough for its host to die while it waits.
    Servers::SetFault("GET", "/api/echo", sim::Fault::Delay(300));
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    bool called = false;
    auto request = WebRequest::Get(base + "/api/echo");
    request.SetHost(engine::Ref<Host>(host)).OnCompleted([&](WebRequest&) { called = true; }).Send();
    // Waiting for the hit on the server proves that the request is under way. Destroying the host
    // any earlier would test a request that never left.
    ASSERT_TRUE(testsupport::StepUntil(game, [] { return Servers::HitCount("GET", "/api/echo") == 1; }));
    engine::Object::Destroy(host->GetGameObject());
    ASSERT_TRUE(testsupport::StepUntil(game, [&] { return request.IsDone(); }));
    EXPECT_EQ(WebRequest::ActiveCount(), 0);
    // Runs on well past the 300 of the delay, so that a late reply would have had its chance to
    // call back.
    game.Step(1.0f);
    EXPECT_FALSE(called);
    EXPECT_NE(request.Error().find("Request aborted"), std::string::npos);
}

} // namespace
