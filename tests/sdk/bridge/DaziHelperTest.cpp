/*
 * Checks how two host helpers report their answers. The Android one calls a registered native
 * class and turns a throw, an answer of the wrong type or an unknown method into an empty
 * optional, while a real 0 stays a value. The default one answers from constants and, for the time
 * stamp, from the shared login info.
 */
#include "engine/bridge/NativeBridge.h"
#include "engine/testing/Harness.h"
#include "sdk/bridge/DaziHelperAndroid.h"
#include "sdk/bridge/DaziHelperDefault.h"
#include "sdk/core/FrameConst.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::BridgeArg;
using engine::BridgeValue;

TEST(DaziHelperAndroid, AFailedCallIsAFailureNotAZero) {
    engine::testing::Harness game;
    testsupport::LogCapture log;
    std::vector<std::int32_t> levels;
    // Each getter stands for one outcome: a throw, a real 0, and text where a number is expected.
    // getBonus is left out on purpose, to give the unknown method.
    engine::NativeBridge::RegisterClass(
        sdk::DaziHelperAndroid::ServiceClassName,
        engine::NativeClass()
            .AddMethod("getGameIndex", [](const std::vector<BridgeArg>&) -> BridgeValue { throw std::runtime_error("host gone"); })
            .AddMethod("getDiamond", [](const std::vector<BridgeArg>&) { return BridgeValue{0.0}; })
            .AddMethod("getCurrentTimeStamp", [](const std::vector<BridgeArg>&) { return BridgeValue{std::string("soon")}; })
            .AddVoidMethod("sdkGameLevel", [&](const std::vector<BridgeArg>& a) { levels.push_back(engine::BridgeArgAt<std::int32_t>(a, 0)); }));
    sdk::DaziHelperAndroid host;

    auto index = host.GetGameIndex();
    EXPECT_FALSE(index);
    EXPECT_EQ(index.value_or(0), 0) << "callers that want the old default ask for it";
    EXPECT_EQ(log.Count("调用java方法getGameIndex出现异常:"), 1);
    ASSERT_TRUE(host.GetDiamond());
    EXPECT_EQ(*host.GetDiamond(), 0.0) << "a real 0 is a value";
    EXPECT_FALSE(host.GetCurrentTimeStamp()) << "an answer of the wrong type is a failure";
    EXPECT_FALSE(host.GetBonus()) << "no such method";

    host.SDKGameLevel(1);
    host.SDKGameLevel(1);
    // Both calls arrive although the level is the same: repeats are not merged.
    EXPECT_EQ(levels, (std::vector<std::int32_t>{1, 1}));
}

TEST(DaziHelperDefault, FixedAnswers) {
    sdk::DaziHelperDefault host;
    EXPECT_EQ(*host.GetCustomCoinShowRate(), 10000.0);
    EXPECT_EQ(*host.GetGameIndex(), 2);
    // The login info is shared by the whole process, so it is cleared before the first ask and
    // again at the end.
    sdk::FrameConst::loginInfo.reset();
    EXPECT_FALSE(host.GetCurrentTimeStamp());
    sdk::FrameConst::loginInfo = std::make_shared<sdk::LoginInfo>();
    sdk::FrameConst::loginInfo->accountDto.currentTimeStamp = 1709287200123;
    EXPECT_EQ(*host.GetCurrentTimeStamp(), 1709287200123);
    sdk::FrameConst::loginInfo.reset();
}

} // namespace
