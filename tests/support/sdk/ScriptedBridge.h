#pragma once
#include "sdk/core/PlatformUtil.h"
#include "sdk/bridge/PlatformUtilDefault.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The device bridge of a test without the device service: adverts wait until the test answers
// them, in the words the device uses ("loadShow", "playFinish", "close", ...), and every report is
// kept (name and JSON properties). Installed for one test; the SDK's reset removes it.
//
//     auto* device = testsupport::ScriptedBridge::Install();
//     ... a tap that plays an advert ...
//     device->Watch();   // or CloseEarly(), FailToLoad()
class ScriptedBridge : public sdk::PlatformUtilDefault {
public:
    struct Play {
        std::string placement, adType;
        sdk::StringCallback callback;
    };
    std::vector<Play> plays;
    std::vector<std::pair<std::string, std::string>> reports;
    // Offer-wall placements: ready or not, and those opened.
    bool offerWallReady = false;
    std::vector<std::string> offerWallOpened;

    static ScriptedBridge* Install() {
        auto bridge = std::make_unique<ScriptedBridge>();
        auto* raw = bridge.get();
        sdk::PlatformUtil::SetInstance(std::move(bridge));
        return raw;
    }

    void PlayAd(const std::string& adPlacement, const std::string& adType, const std::string&,
                sdk::StringCallback callback) override {
        plays.push_back({adPlacement, adType, std::move(callback)});
    }
    void ReportEvent(const std::string& eventName, const sdk::ReportValues& values, sdk::StringCallback callback) override {
        reports.emplace_back(eventName, sdk::ReportValuesJson(values));
        if (callback) callback("1");
    }

    bool IsOKSpinReady(const std::string&) override { return offerWallReady; }
    void OpenOKSpin(const std::string& placement) override { offerWallOpened.push_back(placement); }

    // Answers the last advert asked for.
    void Answer(std::initializer_list<const char*> answers) {
        if (plays.empty()) return;
        auto callback = plays.back().callback;
        for (const char* answer : answers)
            if (callback) callback(answer);
    }
    void Watch() { Answer({"loadShow", "willShow", "playFinish", "rewardFinish", "close"}); }
    void CloseEarly() { Answer({"loadShow", "willShow", "close"}); }
    void FailToLoad() { Answer({"loadFail"}); }

    int Count(const std::string& eventName) const {
        int count = 0;
        for (const auto& report : reports) count += report.first == eventName ? 1 : 0;
        return count;
    }
    // The properties of the last report of that name; empty when there was none.
    std::string Last(const std::string& eventName) const {
        for (auto it = reports.rbegin(); it != reports.rend(); ++it)
            if (it->first == eventName) return it->second;
        return {};
    }
    int Adverts(const std::string& adType) const {
        int count = 0;
        for (const auto& play : plays) count += play.adType == adType ? 1 : 0;
        return count;
    }
};

} // namespace testsupport
