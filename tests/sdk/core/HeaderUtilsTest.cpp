/*
 * Pins the escaping and signing of request headers byte for byte. Signing joins product, device,
 * time stamp and key into one text, escapes it and takes its MD5, so one character escaped
 * differently would change the whole signature. ChangeHeader then applies this to the stored
 * header with the current time.
 */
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
    // Escaping works on bytes: this one character is three bytes in UTF-8 and becomes three
    // escapes.
    EXPECT_EQ(HeaderUtils::UrlEncode("\xE2\x82\xB1"), "%E2%82%B1");
    // The key is joined on before escaping, so its own "&" and "=" appear as %26 and %3D in the
    // hashed text.
    EXPECT_EQ(HeaderUtils::Sign("7", "d 1", "100", "K"),
              engine::crypto::Md5Hex("prdId%3D7%26deviceId%3Dd 1%26timestamp%3D100%26key%3DK"));
}

TEST(HeaderUtils, EscapesEachListedCharacterOnItsOwnAndLeavesTheRest) {
    struct Case { std::string in; const char* out; };
    const Case cases[] = {
        {"\"", "%22"}, {"@", "%40"}, {"&", "%26"}, {";", "%3B"}, {":", "%3A"}, {"<", "%3C"}, {">", "%3E"},
        {"=", "%3D"}, {"?", "%3F"}, {"'", "%27"}, {"/", "%2F"}, {"\\", "%5C"}, {"!", "%21"}, {"#", "%23"},
        {"%", "%25"}, {"+", "%2B"}, {"$", "%24"}, {",", "%2C"}, {"{", "%7B"}, {"}", "%7D"}, {"|", "%7C"},
        {"^", "%5E"}, {"[", "%5B"}, {"]", "%5D"}, {"`", "%60"},
        // Control characters, DEL and every byte of a character beyond ASCII.
        {std::string(1, '\x01'), "%01"}, {"\t", "%09"}, {"\n", "%0A"}, {std::string(1, '\x1F'), "%1F"},
        {"\x7F", "%7F"}, {"\xC3\xA9", "%C3%A9"},
        // Not listed: kept as they are; the space's one-character form is the plus sign, so it stays.
        {" ", " "}, {"-", "-"}, {"_", "_"}, {".", "."}, {"~", "~"}, {"(", "("}, {")", ")"}, {"*", "*"},
        {"a", "a"}, {"Z", "Z"}, {"0", "0"}, {"9", "9"},
    };
    for (const auto& c : cases) {
        // The cast through unsigned char keeps bytes above 0x7F positive, so 0xC3 is traced as
        // 195.
        SCOPED_TRACE(testing::Message() << "byte " << static_cast<int>(static_cast<unsigned char>(c.in[0])));
        EXPECT_EQ(HeaderUtils::UrlEncode(c.in), c.out);
        // Letters on both sides show that the escape neither swallows nor alters its neighbours.
        EXPECT_EQ(HeaderUtils::UrlEncode("a" + c.in + "b"), std::string("a") + c.out + "b");
    }
}

TEST(HeaderUtils, ChangeHeaderSignsAFreshTimeStampAndKeepsTheOtherMembers) {
    // The clock is given in milliseconds, while the header carries seconds: 1709287200000 becomes
    // "1709287200".
    engine::testing::Harness game({.scene = "", .utcMilliseconds = 1709287200000});
    HeaderUtils::ChangeHeader();
    EXPECT_FALSE(sdk::FrameConst::AdHeader) << "nothing without a header";

    sdk::FrameConst::AdHeader = R"({"prdId":7,"deviceId":"dev","token":"keep","timestamp":"1"})";
    HeaderUtils::ChangeHeader();
    // Parsed rather than compared as text, so member order and spacing do not matter.
    auto header = nlohmann::json::parse(*sdk::FrameConst::AdHeader);
    EXPECT_EQ(header["token"], "keep");
    EXPECT_EQ(header["timestamp"], "1709287200");
    // A prdId that is not a text signs as empty.
    EXPECT_EQ(header["signature"], HeaderUtils::Sign("", "dev", "1709287200", sdk::SDKConfig::Instance()->signKey));
}

} // namespace
