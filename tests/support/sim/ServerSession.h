#pragma once
#include "engine/core/GameObject.h"
#include "engine/net/ServerHosts.h"
#include "engine/testing/Harness.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/HeaderUtils.h"
#include "sdk/core/LoginInfo.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKConfig.h"
#include "sim/servers/RequestSignature.h"
#include "sim/servers/Servers.h"
#include "tests/support/sdk/SdkHost.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <utility>

namespace testsupport {

// The SDK logged in against the stand-in servers: a fresh runtime, the servers started on a fresh
// account with an empty request log, the SDK host object that requests run on, and a login whose
// authorization header is signed (prdId "7", deviceId "d 1"). Everything is put back at the end.
struct ServerSession {
    engine::testing::Harness game;
    sdk::SDKGaming* host = nullptr;
    std::string base;

    explicit ServerSession(engine::testing::HarnessOptions options = {}) : game(std::move(options)) {
        sim::RequestSignature::SetKey(sdk::SDKConfig::Instance()->signKey);  // the servers' own copy
        base = sim::Servers::Start().value();
        engine::ServerHosts::SetBaseUrl(base);
        sim::Servers::GetAccount().Reset();
        sim::Servers::ClearRequests();
        host = testsupport::MakeSdkHost();
        sdk::FrameConst::loginInfo = std::make_shared<sdk::LoginInfo>();
        sdk::FrameConst::AdHeader = R"({"prdId":"7","deviceId":"d 1","token":"t"})";
        sdk::HeaderUtils::ChangeHeader();
    }
    ~ServerSession() {
        sim::Servers::ClearFaults();
        sim::Servers::GetAccount().Reset();
        sim::Servers::Stop();
        sdk::FrameConst::loginInfo.reset();
        sdk::FrameConst::AdHeader.reset();
    }
    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;

    // An account value the routes answer from.
    void Set(const char* key, nlohmann::json value) {
        sim::Servers::GetAccount().With([&](sim::Account::Data& data) { data.values[key] = std::move(value); });
    }
};

} // namespace testsupport
