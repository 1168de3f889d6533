// Web requests: one loopback GET and one POST round trip through the engine's request layer, against
// the same request through plain libcurl (easy interface, one handle kept so that it reuses its
// connection, as the engine's layer does), in alternating rounds in one run. The ratio of the two is
// what our layer costs.
#include "engine/net/WebRequest.h"
#include "sim/servers/Servers.h"

#include "bench/Versus.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <string>

namespace {

const std::string kBody = R"({"data":{"game_code":"money_rain","score":1250,"level":7,"items":[1,2,3,4,5,6,7,8]}})";

struct Server {
    std::string base;
    Server() {
        sim::Servers::Route("GET", "/bench/get", [](const sim::ServerRequest&, sim::Account&) {
            return sim::ServerReply::Ok({{"coin", 12.5}, {"name", "bench"}});
        });
        sim::Servers::Route("POST", "/bench/post", [](const sim::ServerRequest& request, sim::Account&) {
            return sim::ServerReply::Ok({{"received", request.body.size()}});
        });
        auto url = sim::Servers::Start();
        base = url ? *url : std::string();
    }
    ~Server() { sim::Servers::Stop(); }
};

Server& TheServer() {
    static Server server;
    return server;
}

void RunToEnd(engine::WebRequest& request) {
    request.Send();
    while (true) {
        engine::WebRequest::Update();
        if (request.IsDone()) return;
        engine::WebRequest::Wait(5);
    }
}

size_t Discard(char*, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(size * count, ' ');
    return size * count;
}

// Ours: one request made, sent and moved on until it is done, as a tool without frames does.
class OursRequest {
public:
    OursRequest(std::string url, bool post) : url_(std::move(url)), post_(post) {}
    bool operator()() {
        auto request = post_ ? engine::WebRequest::Post(url_, kBody) : engine::WebRequest::Get(url_);
        if (post_) request.SetRequestHeader("Content-Type", "application/json");
        RunToEnd(request);
        benchmark::DoNotOptimize(request.Text().size());
        if (!request.Succeeded()) error_ = request.Error();
        return request.Succeeded();
    }
    const std::string& Error() const { return error_; }

private:
    std::string url_;
    bool post_;
    std::string error_;
};

// The reference: plain libcurl, easy interface, one handle kept so that it reuses its connection.
class CurlRequest {
public:
    CurlRequest(std::string url, bool post) : url_(std::move(url)), post_(post), easy_(curl_easy_init()) {
        headers_ = curl_slist_append(nullptr, "Content-Type: application/json");
        headers_ = curl_slist_append(headers_, "Expect:");
    }
    ~CurlRequest() {
        curl_slist_free_all(headers_);
        curl_easy_cleanup(easy_);
    }
    CurlRequest(const CurlRequest&) = delete;
    CurlRequest& operator=(const CurlRequest&) = delete;

    bool operator()() {
        body_.clear();
        curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Discard);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        if (post_) {
            curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(kBody.size()));
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, kBody.c_str());
        } else {
            curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        }
        const CURLcode code = curl_easy_perform(easy_);
        benchmark::DoNotOptimize(body_.size());
        if (code != CURLE_OK) error_ = curl_easy_strerror(code);
        return code == CURLE_OK;
    }
    const std::string& Error() const { return error_; }

private:
    std::string url_;
    bool post_;
    CURL* easy_;
    curl_slist* headers_ = nullptr;
    std::string body_;
    std::string error_;
};

// Both sides against the same server, in alternating rounds; each is warmed up first so that both
// time requests on a connection already open.
void VersusCurl(benchmark::State& state, bool post) {
    if (TheServer().base.empty()) return state.SkipWithError("the stand-in servers did not start");
    const std::string url = TheServer().base + (post ? "/bench/post" : "/bench/get");
    OursRequest ours(url, post);
    CurlRequest curl(url, post);
    bool failed = false;
    for (int i = 0; i < 20; ++i) failed |= !ours() || !curl();
    if (failed) return state.SkipWithError("a warm-up request failed");
    bench::Versus(state, {1.2, true}, 10, bench::Timing::Wall).Run([&] { failed |= !ours(); }, [&] { failed |= !curl(); });
    if (failed) state.SkipWithError((ours.Error().empty() ? curl.Error() : ours.Error()).c_str());
}

void BM_GetVersusCurl(benchmark::State& state) { VersusCurl(state, false); }
void BM_PostVersusCurl(benchmark::State& state) { VersusCurl(state, true); }

}  // namespace

BENCHMARK(BM_GetVersusCurl)->Iterations(200)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostVersusCurl)->Iterations(200)->UseRealTime()->Unit(benchmark::kMicrosecond);
