#include "engine/crypto/Crypto.h"
#include "engine/testing/Harness.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/HeaderUtils.h"
#include "sdk/core/SDKConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using sdk::HeaderUtils;

TEST(HeaderUtils, EscapesTheSignedTextAsTheServersDo) {
    EXPECT_EQ(HeaderUtils::UrlEncode("prdId=7&deviceId=d 1&timestamp="), "prdId%3D7%26deviceId%3Dd 1%26timestamp%3D");
    EXPECT_EQ(HeaderUtils::UrlEncode("a-b_c.d~"), "a-b_c.d~");
    EXPECT_EQ(HeaderUtils::UrlEncode("{\"x\":[1|2]}"), "%7B%22x%22%3A%5B1%7C2%5D%7D");
    EXPECT_EQ(HeaderUtils::UrlEncode("\xE2\x82\xB1"), "%E2%82%B1");
    EXPECT_EQ(HeaderUtils::Sign("7", "d 1", "100", "K"),
              engine::crypto::Md5Hex("prdId%3D7%26deviceId%3Dd 1%26timestamp%3D100%26key%3DK"));
}

TEST(HeaderUtils, ChangeHeaderSignsAFreshTimeStampAndKeepsTheOtherMembers) {
    engine::testing::Harness game({.scene = "", .utcMilliseconds = 1709287200000});
    HeaderUtils::ChangeHeader();
    EXPECT_FALSE(sdk::FrameConst::AdHeader) << "nothing without a header";

    sdk::FrameConst::AdHeader = R"({"prdId":7,"deviceId":"dev","token":"keep","timestamp":"1"})";
    HeaderUtils::ChangeHeader();
    auto header = nlohmann::json::parse(*sdk::FrameConst::AdHeader);
    EXPECT_EQ(header["token"], "keep");
    EXPECT_EQ(header["timestamp"], "1709287200");
    // A prdId that is not a text signs as empty.
    EXPECT_EQ(header["signature"], HeaderUtils::Sign("", "dev", "1709287200", sdk::SDKConfig::Instance()->signKey));
}

} // namespace
