#pragma once
#include "engine/testing/Harness.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"
#include "tests/support/sdk/SdkHost.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace testsupport {

// The device service stand-in playing `script` (its lines as sim/DeviceScript reads them); a script
// that does not read fails the test and leaves a service that answers as scripted by default.
inline sim::SdkDeviceService* InstallDevice(const std::string& script = "", const std::string& country = "") {
    auto parsed = sim::DeviceScript::Parse(script);
    EXPECT_TRUE(parsed) << parsed.error();
    return sim::SdkDeviceService::Install(parsed ? *parsed : sim::DeviceScript{}, country).value().get();
}

// The SDK on the device stand-in: the service playing `script`, the host object, and the frame in
// which the host sets itself up.
struct DeviceWorld {
    engine::testing::Harness game;
    sim::SdkDeviceService* device = nullptr;

    explicit DeviceWorld(const std::string& script = "", engine::testing::HarnessOptions options = {})
        : game(std::move(options)) {
        device = InstallDevice(script);
        MakeSdkHost();
        game.Frames(1);
    }
};

} // namespace testsupport
