#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKUIManager.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"
#include "tests/support/sim/ServerSession.h"
#include "tests/support/NetWait.h"

#include <functional>
#include <string>

namespace testsupport {

// A logged-in player of a currency against the stand-in servers and the device service: the
// payout pages open from their templates on the SDK camera and their requests reach the servers.
struct PayWorld {
    ServerSession session;
    sim::SdkDeviceService* device = nullptr;

    // Drawn, so that the pages' camera has a screen and taps land where the player sees a button.
    explicit PayWorld(const std::string& currency, const std::string& symbol = "$",
                      engine::testing::HarnessOptions options = {.render = true})
        : session(std::move(options)) {
        device = sim::SdkDeviceService::Install(sim::DeviceScript::Parse("").value()).value().get();
        SetCurrency(currency, symbol);
        session.game.Frames(2);
    }

    void SetCurrency(const std::string& currency, const std::string& symbol) {
        sdk::FrameConst::loginInfo->accountDto.currency = currency;
        sdk::FrameConst::loginInfo->accountDto.symbol = symbol;
    }

    // Generous: a loaded machine draws frames slowly, and the apply waits a second of frames.
    bool StepUntil(const std::function<bool()>& done, double seconds = 30) { return testsupport::StepUntil(session.game, done, seconds); }
    // Steps until nothing of the withdrawal road is on the way: no request out, no loading page.
    void Settle(double seconds = 30) {
        StepUntil([] { return sdk::JQSDKCommon::LoadingCount() == 0; }, seconds);
        session.game.Step(0.2f);
    }

    static bool Shows(sdk::SceneCommonType type) {
        auto* page = sdk::SDKUIManager::Instance()->GetView(type);
        return page && page->ActiveInHierarchy();
    }
    static std::string Toast() {
        auto* toast = sdk::JQToastView::Instance.Get();
        auto* text = toast ? toast->contentText.Get() : nullptr;
        return text ? text->GetText() : "";
    }
    static std::string Key(const char* key) { return sdk::LanguagesTool::Ins()->GetTextByKey(key); }
    int Hits(const char* method, const char* path) const { return sim::Servers::HitCount(method, path); }
};

} // namespace testsupport
