#pragma once
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "sdk/core/PageModelBase.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKUIManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/sdk/ScriptedBridge.h"
#include "tests/support/sdk/SdkHost.h"

namespace testsupport {

// The SDK's host object with its page camera on a phone screen, and a device bridge whose adverts
// the test answers: enough for the reward pages to open, be tapped and pay.
struct BoxPagesWorld {
    engine::testing::Harness game;
    LogCapture log;
    ScriptedBridge* device = nullptr;

    explicit BoxPagesWorld(engine::testing::HarnessOptions options = {}) : game(options) {
        sdk::PageModelBase::ResetForTests();  // a table's cases each start with fresh models
        device = ScriptedBridge::Install();
        testsupport::MakeSdkHost();
        sdk::SDKUIManager::Instance()->DestroyView(sdk::SceneType::Log);  // the host may open it at start
        game.Frames(2);
    }
    bool Shown(sdk::SceneType type) { return sdk::SDKUIManager::Instance()->IsShow(type); }
    bool Shown(sdk::SceneCommonType type) { return sdk::SDKUIManager::Instance()->GetView(type) != nullptr; }
};

} // namespace testsupport
