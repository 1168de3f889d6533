#include "sim/servers/BoundedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

namespace sim {
namespace {

using Clock = std::chrono::steady_clock;

// Set by a handler that leaves part of a request unread; the connection then ends after the answer.
// Handlers run on the thread that serves the connection.
thread_local bool closeAfterAnswer = false;

int Milliseconds(Clock::duration d) {
    return static_cast<int>(std::max<Clock::rep>(0, std::chrono::duration_cast<std::chrono::milliseconds>(d).count()));
}

bool Ready(socket_t sock, short events, int milliseconds) {
    pollfd entry{sock, events, 0};
    int n = 0;
    do {
        n = ::poll(&entry, 1, milliseconds);
    } while (n < 0 && errno == EINTR);
    return n > 0;
}

void Address(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// A connection's bytes with the limits applied: reads fail once the current deadline has passed or
// the head has grown too long, each wait is bounded by the read or write time-out.
class LimitedStream : public httplib::Stream {
public:
    LimitedStream(socket_t sock, const HttpLimits& limits) : sock_(sock), limits_(limits) {}

    // A new request begins: its head must arrive in time and within its size.
    void StartHead() {
        deadline_ = Clock::now() + limits_.headTimeout;
        headBytes_ = 0;
        inHead_ = true;
    }
    // The head is in: the body has its own time.
    void StartBody() {
        deadline_ = Clock::now() + limits_.bodyTimeout;
        inHead_ = false;
    }
    bool HasBuffered() const { return begin_ < end_; }
    // A read gave up (a limit, a time-out, the peer's end or an error): the connection is done.
    bool Failed() const { return failed_; }

    bool is_readable() const override { return HasBuffered() || Ready(sock_, POLLIN, WaitMilliseconds(limits_.readTimeout)); }
    bool is_writable() const override { return Ready(sock_, POLLOUT, Milliseconds(limits_.writeTimeout)); }

    ssize_t read(char* ptr, size_t size) override {
        if (!HasBuffered()) {
            if (Clock::now() >= deadline_ || !Ready(sock_, POLLIN, WaitMilliseconds(limits_.readTimeout))) return Fail();
            ssize_t n = 0;
            do {
                n = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) {
                failed_ = true;
                return n;
            }
            begin_ = 0;
            end_ = static_cast<size_t>(n);
        }
        size_t n = std::min(size, end_ - begin_);
        if (inHead_) {
            if (headBytes_ + n > limits_.maxHeadBytes) return Fail();
            headBytes_ += n;
        }
        std::memcpy(ptr, buffer_.data() + begin_, n);
        begin_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n = 0;
        do {
            n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Address(address, ip, port);
    }
    socket_t socket() const override { return sock_; }

private:
    ssize_t Fail() {
        failed_ = true;
        return -1;
    }
    int WaitMilliseconds(std::chrono::milliseconds timeout) const {
        return std::min(Milliseconds(timeout), Milliseconds(deadline_ - Clock::now()));
    }

    socket_t sock_;
    const HttpLimits& limits_;
    Clock::time_point deadline_ = Clock::now();
    size_t headBytes_ = 0;
    bool inHead_ = true;
    bool failed_ = false;
    std::array<char, 4096> buffer_{};
    size_t begin_ = 0, end_ = 0;
};

}  // namespace

BoundedHttpServer::BoundedHttpServer(HttpLimits limits, Handler handler)
    : limits_(limits), handler_(std::move(handler)) {
    const size_t threads = std::max<size_t>(1, limits_.threads);
    new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    set_payload_max_length(limits_.maxBodyBytes);
    // Bodies are read here, against the limit, whether they come with a length or in chunks.
    auto withBody = [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        HandleWithBody(req, res, reader);
    };
    auto withoutBody = [this](const httplib::Request& req, httplib::Response& res) { handler_(req, req.body, res); };
    for (const char* pattern : {".*"}) {
        Get(pattern, withoutBody);
        Options(pattern, withoutBody);
        Post(pattern, withBody);
        Put(pattern, withBody);
        Patch(pattern, withBody);
        Delete(pattern, withBody);
    }
    set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        auto refuse = [&](std::string why) {
            res.status = 400;
            res.set_header("Connection", "close");
            res.set_content(std::move(why), "text/plain");
            closeAfterAnswer = true;
            return HandlerResponse::Handled;
        };
        // A control byte (a NUL above all) means something else to each program that sees the path.
        const bool control = std::any_of(req.path.begin(), req.path.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte == 0x7F;
        });
        if (control) return refuse("bad path");
        // The methods above without a reader of their own would take a chunked body without a
        // limit: they get none at all.
        const bool readsBody = req.method == "POST" || req.method == "PUT" || req.method == "PATCH" || req.method == "DELETE";
        if (!readsBody && req.has_header("Transfer-Encoding")) return refuse("a " + req.method + " request has no body");
        return HandlerResponse::Unhandled;
    });
}

void BoundedHttpServer::HandleWithBody(const httplib::Request& req, httplib::Response& res,
                                       const httplib::ContentReader& reader) {
    std::string body;
    size_t received = 0;
    bool tooLarge = false;
    auto take = [&](const char* data, size_t length, bool keep) {
        received += length;
        if (received > limits_.maxBodyBytes) {
            tooLarge = true;
            return false;
        }
        if (keep) body.append(data, length);
        return true;
    };
    bool read = false;
    if (req.is_multipart_form_data()) {
        read = reader([](const httplib::MultipartFormData&) { return true; },
                      [&](const char* data, size_t length) { return take(data, length, false); });
    } else {
        read = reader([&](const char* data, size_t length) { return take(data, length, true); });
    }
    if (!read || tooLarge) {
        // What is left of the body is not read: the connection cannot carry another request.
        tooLarge = tooLarge || res.status == 413;  // a declared length over the limit
        closeAfterAnswer = true;
        res.status = tooLarge ? 413 : 400;
        res.set_header("Connection", "close");
        res.set_content(tooLarge ? "the body is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes"
                                 : std::string("the body could not be read"),
                        "text/plain");
        return;
    }
    handler_(req, body, res);
}

bool BoundedHttpServer::process_and_close_socket(socket_t sock) {
    LimitedStream stream(sock, limits_);
    bool ok = true;
    for (size_t left = keep_alive_max_count_; left > 0; --left) {
        // Between requests the connection may idle, in short steps so that a stopping server ends it.
        const auto idleEnd = Clock::now() + limits_.idleTimeout;
        bool ready = stream.HasBuffered();
        while (!ready && svr_sock_ != INVALID_SOCKET && Clock::now() < idleEnd)
            ready = Ready(sock, POLLIN, std::min(100, Milliseconds(idleEnd - Clock::now())));
        if (!ready || svr_sock_ == INVALID_SOCKET) break;
        stream.StartHead();
        bool closed = false;
        closeAfterAnswer = false;
        ok = process_request(stream, left == 1, closed, [&](httplib::Request&) { stream.StartBody(); });
        if (!ok || closed || closeAfterAnswer || stream.Failed()) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

} // namespace sim
