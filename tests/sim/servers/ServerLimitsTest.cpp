#include "sim/servers/BoundedHttpServer.h"
#include "sim/servers/Servers.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

namespace {

using sim::Servers;

// A bare TCP connection to the server on loopback, for clients that misbehave as no library would.
class RawClient {
public:
    explicit RawClient(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval wait{10, 0};  // nothing here may block for longer
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return connected_; }
    bool Send(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }
    // Everything until the server closes (or ten seconds pass).
    std::string ReadAll() {
        std::string out;
        char buffer[4096];
        for (ssize_t n; (n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0;) out.append(buffer, static_cast<size_t>(n));
        return out;
    }
    // True once the server has closed its side (what it answered before is read and dropped).
    bool ClosedByServer(int waitMilliseconds) {
        for (;;) {
            pollfd entry{fd_, POLLIN, 0};
            if (::poll(&entry, 1, waitMilliseconds) <= 0) return false;
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return true;
            if (n < 0) return false;
        }
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

class ServerLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::WriteFile(statics.Path() / "a.txt", "inside");
        Servers::SetStaticRoot(statics.Path());
        auto url = Servers::Start();
        ASSERT_TRUE(url) << url.error();
        client = std::make_unique<httplib::Client>(*url);
        client->set_connection_timeout(5, 0);
        client->set_read_timeout(5, 0);
        Servers::Route("POST", "/sink", [this](const sim::ServerRequest& request, sim::Account&) {
            ++sinkCalls;
            return sim::ServerReply::Ok({{"size", request.body.size()}});
        });
    }
    void TearDown() override {
        client.reset();
        Servers::RemoveRoute("POST", "/sink");
        Servers::Stop();
        Servers::SetStaticRoot({});
    }
    bool StillServing() {
        auto answer = client->Get("/static/a.txt");
        return answer && answer->status == 200 && answer->body == "inside";
    }
    testsupport::TempDir statics;
    std::unique_ptr<httplib::Client> client;
    std::atomic<int> sinkCalls{0};
};

TEST_F(ServerLimitsTest, AChunkedBodyOverTheLimitIsRefusedWhileItArrives) {
    RawClient raw(Servers::Port());
    ASSERT_TRUE(raw.Connected());
    ASSERT_TRUE(raw.Send("POST /sink HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n"));
    // 300 MB offered in chunks of 64 KB, made as they go; the server stops taking them at its limit.
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
    const size_t offered = 300u << 20;
    size_t sent = 0;
    while (sent < offered && raw.Send(chunk)) sent += 0x10000;
    EXPECT_LT(sent, offered);
    // What the sockets buffer on both sides comes on top of the limit.
    EXPECT_LT(sent, sim::HttpLimits{}.maxBodyBytes + (64u << 20)) << "refused near the limit, not at the end";
    EXPECT_EQ(sinkCalls.load(), 0) << "the route never saw the body";

    // Within the limit, chunks are a body like any other.
    RawClient small(Servers::Port());
    ASSERT_TRUE(small.Send("POST /sink HTTP/1.1\r\nHost: x\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n"
                           "5\r\nhello\r\n0\r\n\r\n"));
    const std::string answer = small.ReadAll();
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_NE(answer.find(R"("size":5)"), std::string::npos) << answer;

    // A body on a method that takes none, chunked so that no length could have bounded it.
    RawClient get(Servers::Port());
    ASSERT_TRUE(get.Send("GET /static/a.txt HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"));
    EXPECT_EQ(get.ReadAll().rfind("HTTP/1.1 400", 0), 0u);

    // A declared length over the limit is refused before the body is read.
    auto declared = client->Post("/sink", std::string(sim::HttpLimits{}.maxBodyBytes + 1, 'x'), "text/plain");
    if (declared) {
        EXPECT_EQ(declared->status, 413);
    }
    EXPECT_EQ(sinkCalls.load(), 1);
    EXPECT_TRUE(StillServing());
    // The longest path a request line may carry is matched against the routes without harm.
    auto longPath = client->Get("/static/" + std::string(8000, 'a'));
    ASSERT_TRUE(longPath);
    EXPECT_EQ(longPath->status, 404);
}

TEST_F(ServerLimitsTest, TheRequestLogKeepsTheLastRequestsWithTheirBodiesCut) {
    const std::string big(20000, 'b');
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);  // else every request waits for a delayed acknowledgement
    for (int i = 0; i < 20000; ++i) {
        auto answer = client->Post("/sink?i=" + std::to_string(i), i % 1000 == 999 ? big : std::string("{}"), "application/json");
        ASSERT_TRUE(answer) << "request " << i;
    }
    auto log = Servers::Requests();
    ASSERT_EQ(log.size(), Servers::kMaxLoggedRequests);
    EXPECT_EQ(log.front().query, "i=" + std::to_string(20000 - Servers::kMaxLoggedRequests));
    EXPECT_EQ(log.back().query, "i=19999");
    EXPECT_EQ(log.back().body.size(), Servers::kMaxLoggedBytes) << "cut to its first bytes";
    EXPECT_EQ(log.back().bodySize, big.size());
    EXPECT_EQ(log.back().body, big.substr(0, Servers::kMaxLoggedBytes));
    EXPECT_EQ(Servers::HitCount("POST", "/sink"), static_cast<int>(Servers::kMaxLoggedRequests));
    EXPECT_EQ(sinkCalls.load(), 20000);
}

TEST_F(ServerLimitsTest, SlowClientsDoNotHoldUpTheOthersAndTheirHeadsTimeOut) {
    // Fourteen clients that send a request's head one byte at a time and stall.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 14; ++i) {
        slow.push_back(std::make_unique<RawClient>(Servers::Port()));
        ASSERT_TRUE(slow.back()->Connected());
        ASSERT_TRUE(slow.back()->Send("G"));
    }
    EXPECT_TRUE(StillServing());
    for (auto& s : slow) EXPECT_FALSE(s->ClosedByServer(0)) << "answered while the slow ones were still connected";

    // A head that keeps trickling is still cut once its time is up.
    RawClient trickle(Servers::Port());
    ASSERT_TRUE(trickle.Send("GET /static/a.txt HTTP/1.1\r\n"));
    const auto start = std::chrono::steady_clock::now();
    bool closed = false;
    for (int i = 0; i < 20 && !closed; ++i) {
        trickle.Send("X");
        closed = trickle.ClosedByServer(1000);
    }
    EXPECT_TRUE(closed);
    EXPECT_GE(std::chrono::steady_clock::now() - start, sim::HttpLimits{}.headTimeout - std::chrono::seconds(1));
    for (auto& s : slow) EXPECT_TRUE(s->ClosedByServer(2000));
}

TEST_F(ServerLimitsTest, StaticPathsWithAControlByteAreRefused) {
    for (const char* path : {"/static/a.txt%00.png", "/static/a.txt%00", "/static/a%01.txt", "/static/a.txt%0a", "/static/%7fa.txt"}) {
        SCOPED_TRACE(path);
        auto answer = client->Get(path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400);
        EXPECT_NE(answer->body, "inside");
    }
    EXPECT_TRUE(StillServing());
}

} // namespace
