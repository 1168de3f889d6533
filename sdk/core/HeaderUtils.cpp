/*
 * Signs the authorization header and writes it back to FrameConst::AdHeader. ChangeHeader parses
 * the stored JSON, puts in the current time and a new signature, and stores the text again. The
 * signature comes from Sign, which joins the fields and the key and passes them through UrlEncode
 * into MD5.
 */
#include "sdk/core/HeaderUtils.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/crypto/Crypto.h"
#include "engine/text/Json.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/SDKConfig.h"

#include <nlohmann/json.hpp>

namespace sdk {

std::string HeaderUtils::UrlEncode(std::string_view text) {
    static constexpr std::string_view reserved = "\"@&;:<>=?'/\\!#%+$,{}|^[]`";
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Plain char may be signed; as unsigned, a byte such as 0xC3 compares above 0x7E and its
        // high half indexes the digits correctly, giving "%C3".
        const auto byte = static_cast<unsigned char>(c);
        // A space escapes to the single character "+", and a one-character form keeps the character
        // itself: the space stays.
        if (byte < 0x20 || byte > 0x7E || reserved.find(c) != std::string_view::npos) {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

std::string HeaderUtils::ToMD5(std::string_view text) { return engine::crypto::Md5Hex(UrlEncode(text)); }

// The field order and separators are part of the digest, and ToMD5 escapes the whole joined text,
// so "prdId=" is hashed as "prdId%3D".
std::string HeaderUtils::Sign(std::string_view prdId, std::string_view deviceId, std::string_view timestamp,
                              std::string_view key) {
    std::string text = "prdId=";
    text.append(prdId).append("&deviceId=").append(deviceId).append("&timestamp=").append(timestamp);
    text.append("&key=").append(key);
    return ToMD5(text);
}

void HeaderUtils::ChangeHeader() {
    if (!FrameConst::AdHeader) return;
    auto parsed = engine::json::ParseOrderedValue(*FrameConst::AdHeader);
    // A text that fails to parse becomes null, so the object check below covers it too. The
    // ordered type keeps the header's fields in their sequence.
    nlohmann::ordered_json header = parsed ? std::move(*parsed) : nlohmann::ordered_json();
    if (!header.is_object()) {
        engine::Log::Error("HeaderUtils.ChangeHeader: the authorization header is not a JSON object; left as it is");
        return;
    }
    auto text = [&](const char* name) {
        auto it = header.find(name);
        return it != header.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // One string serves both the header and the signature; reading the clock twice could make them
    // disagree.
    const std::string timestamp = std::to_string(engine::Clock::UtcNowSeconds());
    const SDKConfig* config = SDKConfig::Instance();
    header["timestamp"] = timestamp;
    header["signature"] = Sign(text("prdId"), text("deviceId"), timestamp, config ? config->signKey : "");
    // Invalid UTF-8 is replaced here, where the default handling would throw.
    FrameConst::AdHeader = header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The new text differs from the one registered before, so it is registered again.
    engine::Log::RegisterSecret(*FrameConst::AdHeader);
}

} // namespace sdk
