// The SDK's transport: one signed JSON POST to the stand-in servers (which check the signature),
// answered with about 2 KB of enter-SDK configuration that is parsed into its record, all through the
// frame loop as the SDK runs it (the stepwise task on the SDK host object). Quoted from the release
// build only: the sanitizer build runs it about twenty times slower.
#include "engine/core/GameObject.h"
#include "engine/net/ServerHosts.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/Harness.h"
#include "engine/text/Json.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/HeaderUtils.h"
#include "sdk/core/JQEnterSdkConfig.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"
#include "sim/servers/SdkRoutes.h"
#include "sdk/core/SDKConfig.h"
#include "sim/servers/RequestSignature.h"
#include "sim/servers/Servers.h"

#include "bench/FrameBudget.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

nlohmann::json TwoKilobytesOfRules() {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 12; ++i)
        list.push_back({{"gameCode", "Openbox__scene_" + std::to_string(i)}, {"firstTimes", i}, {"lockTimes", 2},
                        {"lockInterval", 30}, {"levelMaxPerRound", 1}, {"levelMaxPerDay", -1},
                        {"firstInterstitial", 0}, {"screenInterstitial", 3}, {"doubles", 1}});
    return {{"gameSceneConfigList", list}, {"needCustomCoin", 0}, {"popUpAdVOList", nlohmann::json::array()}};
}

void BM_SignedPostParsedIntoItsRecord(benchmark::State& state) {
    engine::testing::Harness game({.scene = ""});
    sim::RequestSignature::SetKey(sdk::SDKConfig::Instance()->signKey);
    auto base = sim::Servers::Start();
    if (!base) {
        state.SkipWithError(base.error().c_str());
        return;
    }
    engine::ServerHosts::SetBaseUrl(*base);
    sim::Servers::GetAccount().With([](sim::Account::Data& d) { d.values["enter_sdk"] = TwoKilobytesOfRules(); });
    auto* object = engine::GameObject::Create(sdk::SDKGaming::ObjectName);
    engine::GameObject::Create("SDKCamera", object);
    auto* host = object->AddComponent<sdk::SDKGaming>();
    sdk::FrameConst::loginInfo = std::make_shared<sdk::LoginInfo>();
    sdk::FrameConst::AdHeader = R"({"prdId":"3017","deviceId":"bench-device","token":"t"})";
    sdk::HeaderUtils::ChangeHeader();
    const std::string url = sdk::FrameConst::ServerHost() + "/api/game/enter_sdk";

    std::size_t answerBytes = 0;
    {
        bench::FrameReport report(state);
        for (auto _ : state) {
            bool done = false;
            std::size_t rules = 0;
            host->StartCoroutine(sdk::SDKTool::SendPostRequest(
                url, "{}",
                [&](const std::string& text) {
                    answerBytes = text.size();
                    // Parsed once: the record is read from the parsed answer, not from a text of it.
                    auto reply = engine::json::ParseValue(text);
                    if (reply && reply->is_object() && reply->contains("data")) {
                        auto config = engine::json::FromJson<sdk::JQEnterSdkConfig>((*reply)["data"]);
                        if (config) rules = config->gameSceneConfigList.size();
                    }
                    done = true;
                },
                [&](const std::string& error) {
                    state.SkipWithError(error.c_str());
                    done = true;
                }));
            while (!done) {
                game.Frames(1);
                if (!done) engine::WebRequest::Wait(1);
            }
            benchmark::DoNotOptimize(rules);
        }
    }
    state.counters["answer_bytes"] = static_cast<double>(answerBytes);
    sdk::FrameConst::loginInfo.reset();
    sdk::FrameConst::AdHeader.reset();
    sim::Servers::Stop();
}
BENCHMARK(BM_SignedPostParsedIntoItsRecord)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
