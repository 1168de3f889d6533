// Web requests: one loopback GET and one POST round trip through the engine's request layer, next to
// the same request through plain libcurl (easy interface, one handle kept so that it reuses its
// connection, as the engine's layer does). The ratio of the two is what our layer costs.
#include "engine/net/WebRequest.h"
#include "sim/servers/Servers.h"

#include "bench/FrameBudget.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <string>

namespace {

using bench::FrameReport;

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

void EngineRequest(benchmark::State& state, bool post) {
    const std::string url = TheServer().base + (post ? "/bench/post" : "/bench/get");
    FrameReport report(state);
    for (auto _ : state) {
        auto request = post ? engine::WebRequest::Post(url, kBody) : engine::WebRequest::Get(url);
        if (post) request.SetRequestHeader("Content-Type", "application/json");
        RunToEnd(request);
        if (!request.Succeeded()) state.SkipWithError(request.Error().c_str());
        benchmark::DoNotOptimize(request.Text().size());
    }
}

void CurlEasyRequest(benchmark::State& state, bool post) {
    const std::string url = TheServer().base + (post ? "/bench/post" : "/bench/get");
    CURL* easy = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Expect:");
    std::string body;
    FrameReport report(state);
    for (auto _ : state) {
        body.clear();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        if (post) {
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(kBody.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, kBody.c_str());
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        CURLcode code = curl_easy_perform(easy);
        if (code != CURLE_OK) state.SkipWithError(curl_easy_strerror(code));
        benchmark::DoNotOptimize(body.size());
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
}

void BM_EngineGet(benchmark::State& state) { EngineRequest(state, false); }
void BM_CurlEasyGet(benchmark::State& state) { CurlEasyRequest(state, false); }
void BM_EnginePost(benchmark::State& state) { EngineRequest(state, true); }
void BM_CurlEasyPost(benchmark::State& state) { CurlEasyRequest(state, true); }

}  // namespace

BENCHMARK(BM_EngineGet)->UseRealTime();
BENCHMARK(BM_CurlEasyGet)->UseRealTime();
BENCHMARK(BM_EnginePost)->UseRealTime();
BENCHMARK(BM_CurlEasyPost)->UseRealTime();
