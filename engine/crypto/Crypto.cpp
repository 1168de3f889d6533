/*
 * Wraps OpenSSL for MD5, HMAC-SHA256 and random bytes, and implements hex, Base64, GUID formatting
 * and a 32-bit hash by hand. The digest functions log an OpenSSL failure and return an empty
 * string, so callers tell failure by emptiness, whereas Base64Decode reports bad input through its
 * Result. Both GUID forms come from one generator of 32 digits and differ only in dashes. There is
 * no state shared between calls.
 */
#include "engine/crypto/Crypto.h"

#include "engine/core/Log.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <random>

namespace engine::crypto {

namespace {

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // Reading the bytes as unsigned matters: a negative char would shift to a negative index. The
    // high half comes first, so 0xAF becomes "af".
    for (unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

// A symbol's position is its 6-bit value; Base64Value is the reverse mapping and must agree with
// this order.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    // Covers '=' too, so padding anywhere but at the end is rejected as an invalid character.
    return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::array<unsigned char, 16> RandomBytes16() {
    std::array<unsigned char, 16> bytes{};
    // RAND_bytes reports success as exactly 1; other results, negative ones included, count as
    // failure.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // Should not happen on a working system; an identifier must still come out unique enough.
        Log::Error("crypto: the secure random generator failed, using the fallback generator");
        std::random_device device;
        for (auto& byte : bytes) byte = static_cast<unsigned char>(device());
    }
    return bytes;
}

std::string GuidDigits() {
    auto bytes = RandomBytes16();
    // Keeps the low four random bits and fixes the high ones, so 0xAB becomes 0x4B. This byte
    // supplies the 13th hex digit, the one that starts the third group.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Fixes the top two bits and leaves six random: 0xFF becomes 0xBF. The 17th digit is therefore
    // 8, 9, a or b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the standard variant, binary 10xx
    return Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

std::string Md5Hex(std::string_view data) {
    // Sized for the largest digest OpenSSL can produce; the call sets length to the bytes really
    // written, 16 for MD5, and only those are turned into hex.
    unsigned char digest[EVP_MAX_MD_SIZE];
    size_t length = 0;
    if (EVP_Q_digest(nullptr, "MD5", nullptr, data.data(), data.size(), digest, &length) != 1) {
        Log::Error("crypto: MD5 is not available");
        return {};
    }
    return Hex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string HmacSha256(std::string_view key, std::string_view data) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    size_t length = 0;
    // An empty key is a valid HMAC key; give the library a real pointer for it all the same.
    static const char kNoKey = 0;
    const char* keyBytes = key.empty() ? &kNoKey : key.data();
    if (EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, keyBytes, key.size(),
                  reinterpret_cast<const unsigned char*>(data.data()), data.size(), mac, sizeof mac, &length) == nullptr) {
        Log::Error("crypto: HMAC-SHA256 is not available");
        return {};
    }
    // Built with an explicit length because the MAC is binary and may contain zero bytes.
    return std::string(reinterpret_cast<const char*>(mac), length);
}

// A failed MAC arrives here as an empty string and stays empty in hex.
std::string HmacSha256Hex(std::string_view key, std::string_view data) { return Hex(HmacSha256(key, data)); }

std::string Base64Encode(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups of four symbols: 4 input bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Packs three bytes into 24 bits and reads them back as four 6-bit indices: "Man" is
        // 0x4D616E, giving 19, 22, 5, 46, or "TWFu". The casts to unsigned char stop bytes from
        // 0x80 up from spreading sign bits over their neighbours.
        const std::uint32_t block = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                    static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                    static_cast<unsigned char>(bytes[i + 2]);
        text += kAlphabet[(block >> 18) & 0x3F];
        text += kAlphabet[(block >> 12) & 0x3F];
        text += kAlphabet[(block >> 6) & 0x3F];
        text += kAlphabet[block & 0x3F];
    }
    // One or two bytes may remain. The missing low bits stay zero and '=' fills the group: "M"
    // gives "TQ==" and "Ma" gives "TWE=".
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
        std::uint32_t block = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left == 2) block |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        text += kAlphabet[(block >> 18) & 0x3F];
        text += kAlphabet[(block >> 12) & 0x3F];
        text += left == 2 ? kAlphabet[(block >> 6) & 0x3F] : '=';
        text += '=';
    }
    return text;
}

Result<std::string> Base64Decode(std::string_view text) {
    std::string symbols;
    symbols.reserve(text.size());
    // White space goes first, since the length check and the grouping by four count real symbols
    // only. The position in the error below also refers to this stripped text.
    for (char c : text) {
        if (!IsSpace(c)) symbols += c;
    }
    if (symbols.size() % 4 != 0) return Fail("base64: length is not a multiple of 4");
    std::size_t padding = 0;
    while (padding < 2 && padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') ++padding;

    std::string bytes;
    bytes.reserve(symbols.size() / 4 * 3);
    std::uint32_t block = 0;
    const std::size_t dataSymbols = symbols.size() - padding;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        int value = 0;
        // Padding symbols keep the value 0, so the last group still fills 24 bits and goes through
        // the same output step.
        if (i < dataSymbols) {
            value = Base64Value(symbols[i]);
            if (value < 0) return Fail("base64: invalid character at " + std::to_string(i));
        }
        block = block << 6 | static_cast<std::uint32_t>(value);
        if (i % 4 == 3) {
            bytes += static_cast<char>((block >> 16) & 0xFF);
            bytes += static_cast<char>((block >> 8) & 0xFF);
            bytes += static_cast<char>(block & 0xFF);
            block = 0;
        }
    }
    // Drops the bytes that padding stood for: "TQ==" decodes to 4D 00 00 and is cut to "M". Any
    // padding implies at least one full group, so the size cannot go below zero.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string NewGuidN() { return GuidDigits(); }

std::string NewGuid() {
    const std::string digits = GuidDigits();
    // Cuts the 32 digits into groups of 8, 4, 4, 4 and 12.
    return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" + digits.substr(16, 4) +
           "-" + digits.substr(20);
}

std::uint32_t StableHash32(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    // The byte must be unsigned, or non-ASCII text would hash differently where char is signed.
    for (unsigned char byte : text) {
        // The XOR comes before the multiplication, which is what makes this the 1a variant;
        // swapping them changes the stored values. The product wraps modulo 2^32, as unsigned
        // arithmetic defines.
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
}

} // namespace engine::crypto
