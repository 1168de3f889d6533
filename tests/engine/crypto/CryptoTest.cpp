/*
 * Compares the hash, keyed hash, Base64 and string hash functions with known answers, and checks
 * GUIDs, which are random, by shape and uniqueness. The fixed answers sit in tables, and each loop
 * puts the current case into the trace so that a failure names it. Decoding returns either bytes
 * or an error text, so tests assert success before they read the bytes.
 */
#include "engine/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

using namespace engine::crypto;

std::string Repeat(char byte, std::size_t count) { return std::string(count, byte); }

TEST(Crypto, Md5MatchesTheReferenceVectors) {
    struct Case { const char* data; const char* hex; };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(Md5Hex(c.data), c.hex);
    }
}

TEST(Crypto, HmacSha256MatchesTheReferenceVectors) {
    std::string key4;
    // Makes the 25 bytes 0x01 to 0x19 in rising order.
    for (char b = 1; b <= 25; ++b) key4 += b;
    struct Case { std::string key; std::string data; const char* hex; };
    const Case cases[] = {
        {Repeat('\x0b', 20), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Repeat('\xaa', 20), Repeat('\xdd', 50), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {key4, Repeat('\xcd', 50), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        // Keys longer than the block are hashed first.
        {Repeat('\xaa', 131), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {Repeat('\xaa', 131),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
         "hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
        {"", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(HmacSha256Hex(c.key, c.data), c.hex);
    }
    // The raw form is the same 32 bytes, not text.
    const std::string raw = HmacSha256("Jefe", "what do ya want for nothing?");
    ASSERT_EQ(raw.size(), 32u);
    // These are the first and last byte of the hex answer for the same key, 5b...43. The cast
    // makes the comparison independent of whether char is signed on the platform.
    EXPECT_EQ(static_cast<unsigned char>(raw[0]), 0x5b);
    EXPECT_EQ(static_cast<unsigned char>(raw[31]), 0x43);
}

TEST(Crypto, Base64EncodesTheReferenceVectorsAndRoundTripsEveryByte) {
    struct Case { const char* bytes; const char* text; };
    const Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Base64Encode(c.bytes), c.text);
        auto decoded = Base64Decode(c.text);
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_EQ(*decoded, c.bytes);
    }
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // The three lengths cover each kind of ending: 256 leaves one byte over and needs two padding
    // signs, 255 divides by three and needs none, 254 leaves two bytes and needs one sign.
    for (std::size_t cut : {256u, 255u, 254u}) {
        const std::string bytes = all.substr(0, cut);
        auto decoded = Base64Decode(Base64Encode(bytes));
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_EQ(*decoded, bytes);
    }
}

TEST(Crypto, Base64DecodeSkipsWhiteSpaceAndRejectsBadText) {
    // White space is dropped wherever it stands, at the ends and between groups of four, so
    // line-wrapped text decodes as if it were joined.
    auto wrapped = Base64Decode(" Zm9v\r\nYmFy\n");
    ASSERT_TRUE(wrapped) << wrapped.error();
    EXPECT_EQ(*wrapped, "foobar");

    // Among the refused texts are a group of three characters, a character outside the alphabet,
    // data after a padding sign, a lone character that carries only six bits, a second padded
    // group after the end, and the minus sign of the URL-safe alphabet.
    for (const char* bad : {"Zm9", "Zm9v!A==", "Zg=a", "Z===", "====", "=Zm9", "Zg==Zg==", "Zm-v"}) {
        SCOPED_TRACE(bad);
        auto decoded = Base64Decode(bad);
        EXPECT_FALSE(decoded);
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(decoded.error().rfind("base64: ", 0), 0u) << decoded.error();
    }
}

TEST(Crypto, NewGuidIsARandomVersion4Guid) {
    // The fixed 4 is the version digit. The digit after the next dash holds the variant in its top
    // two bits, 10, which leaves 8, 9, a or b.
    const std::regex dashed("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    // The same digits without dashes: 12 + 1 + 3 + 1 + 15 = 32.
    const std::regex plain("[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string guid = NewGuid();
        const std::string digits = NewGuidN();
        ASSERT_TRUE(std::regex_match(guid, dashed)) << guid;
        ASSERT_TRUE(std::regex_match(digits, plain)) << digits;
        seen.insert(guid);
        seen.insert(digits);
    }
    // 200 rounds add two strings each. A dashed string can't equal a plain one, so 400 entries
    // mean that neither form repeated itself.
    EXPECT_EQ(seen.size(), 400u);
}

TEST(Crypto, StableHash32IsFnv1aOverUtf8Bytes) {
    struct Case { const char* text; std::uint32_t hash; };
    const Case cases[] = {
        {"", 2166136261u},
        {"a", 0xe40c292cu},
        {"foobar", 0xbf9cf968u},
        // Bytes above 0x7F must not be sign-extended before mixing.
        {"\xC3\xA9", 0x1e9de8c1u},
        {"\xE9\x87\x91\xE5\xB8\x81", 0x482ba264u},
    };
    // Empty text returns the starting value untouched. For each byte FNV-1a does the xor before
    // the multiplication; swapping the two would give the other FNV variant and different numbers.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StableHash32(c.text), c.hash);
    }
}

} // namespace
