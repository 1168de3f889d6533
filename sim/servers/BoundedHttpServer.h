#pragma once
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace sim {

// What one client may cost the stand-in servers, as a real service would bound it.
struct HttpLimits {
    std::size_t maxBodyBytes = 8u << 20;    // chunked or not; more is answered 413 and the connection closed
    std::size_t maxHeadBytes = 64u << 10;   // request line and headers together
    std::chrono::milliseconds headTimeout{5000};   // from a request's first byte to the end of its headers
    std::chrono::milliseconds bodyTimeout{30000};  // from the end of the headers to the end of the body
    std::chrono::milliseconds readTimeout{5000};   // any one wait for bytes
    std::chrono::milliseconds writeTimeout{5000};  // any one wait to send
    std::chrono::milliseconds idleTimeout{5000};   // a kept-alive connection between requests
    std::size_t threads = 64;  // connections served at once; a slow one holds a thread until a limit ends it
};

// The HTTP server under the stand-in servers: every connection is read through a stream that gives
// up when a limit of HttpLimits is reached, so that slow, endless or oversized requests end as they
// would at a real service instead of holding the server's threads or memory.
class BoundedHttpServer : public httplib::Server {
public:
    // `body` is the whole body, at most maxBodyBytes long (empty for multipart forms, whose parts
    // are read and dropped).
    using Handler = std::function<void(const httplib::Request&, const std::string& body, httplib::Response&)>;

    BoundedHttpServer(HttpLimits limits, Handler handler);

    const HttpLimits& Limits() const { return limits_; }

private:
    bool process_and_close_socket(socket_t sock) override;
    void HandleWithBody(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader);

    HttpLimits limits_;
    Handler handler_;
};

} // namespace sim
