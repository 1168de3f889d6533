/*
 * Wraps route handlers so that they run only for requests whose Authorization header carries a
 * matching signature and a timestamp near the servers' clock. A wrapped handler first goes through
 * the request overload of Check, which gathers the header, the stored key and the current time for
 * the overload that does the comparing; that one recomputes the signature with Sign. The key is
 * process-wide state behind a mutex and is read anew for each request, so routes can be wrapped at
 * load time, before SetKey has run.
 */
#include "sim/servers/RequestSignature.h"

#include "engine/core/Clock.h"
#include "engine/crypto/Crypto.h"
#include "engine/text/Json.h"
#include "engine/text/Parse.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <mutex>

namespace sim {
namespace {

std::string TextMember(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

struct KeyStore {
    std::mutex mutex;
    std::string key;
};

KeyStore& Store() {
    static KeyStore store;
    return store;
}

// The escaping of the signed text as the servers read the rule: every byte below 0x20 or above 0x7E,
// the double quote and @&;:<>=?'/\!#%+$,{}|^[]` become %XX in upper case; everything else, the space
// included, stays.
std::string Escape(std::string_view text) {
    constexpr std::string_view escaped = "\"@&;:<>=?'/\\!#%+$,{}|^[]`";
    constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // The unsigned byte keeps the range test and both digit lookups right where char is
        // signed: 0xC3 is 195, which gives digits 12 and 3, so "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte <= 0x7E && escaped.find(c) == std::string_view::npos) {
            out += c;
            continue;
        }
        out += '%';
        out += digits[byte / 16];
        out += digits[byte % 16];
    }
    return out;
}

}  // namespace

void RequestSignature::SetKey(std::string key) {
    auto& store = Store();
    std::lock_guard lock(store.mutex);
    store.key = std::move(key);
}

std::string RequestSignature::Key() {
    auto& store = Store();
    std::lock_guard lock(store.mutex);
    return store.key;
}

std::string RequestSignature::Sign(std::string_view prdId, std::string_view deviceId, std::string_view timestamp,
                                   std::string_view key) {
    std::string text;
    text.append("prdId=").append(prdId).append("&deviceId=").append(deviceId);
    text.append("&timestamp=").append(timestamp).append("&key=").append(key);
    // The separators are escaped along with the values: "prdId=a&deviceId=b" is hashed as
    // "prdId%3Da%26deviceId%3Db".
    return engine::crypto::Md5Hex(Escape(text));
}

engine::Result<bool> RequestSignature::Check(const std::string& authorization, const std::string& key,
                                             std::int64_t nowSeconds, std::int64_t windowSeconds) {
    if (authorization.empty()) return engine::Fail("unsigned request: no Authorization header");
    if (key.empty()) return engine::Fail("no signing key configured");
    auto parsed = engine::json::ParseValue(authorization);
    if (!parsed || !parsed->is_object()) return engine::Fail("Authorization is not a JSON object");
    const nlohmann::json& header = *parsed;
    const std::string signature = TextMember(header, "signature");
    const std::string timestamp = TextMember(header, "timestamp");
    // A timestamp sent as a JSON number has been read as empty text, so it is refused here; it
    // must be a string.
    if (signature.empty() || timestamp.empty()) return engine::Fail("unsigned request: no signature or timestamp");
    // A prdId or deviceId that is missing or not text takes part in the signature as empty text
    // and is not refused for that alone.
    if (signature != Sign(TextMember(header, "prdId"), TextMember(header, "deviceId"), timestamp, key))
        return engine::Fail("signature mismatch");
    auto seconds = engine::ParseLong(timestamp);
    if (!seconds) return engine::Fail("timestamp is not a number of seconds");
    // The distance counts in both directions and the edge is inside: with a window of 300, a
    // header 300 seconds off passes and one 301 seconds off does not.
    if (std::llabs(nowSeconds - *seconds) > windowSeconds)
        return engine::Fail("timestamp outside the accepted window: sign the header again");
    return true;
}

engine::Result<bool> RequestSignature::Check(const ServerRequest& request, std::int64_t windowSeconds) {
    return Check(request.Header("Authorization"), Key(), engine::Clock::UtcNowSeconds(), windowSeconds);
}

namespace {

RouteHandler Guarded(RouteHandler handler, std::int64_t windowSeconds) {
    return [handler = std::move(handler), windowSeconds](const ServerRequest& request, Account& account) {
        auto checked = RequestSignature::Check(request, windowSeconds);
        if (!checked) {
            ServerReply refused = ServerReply::Envelope(RequestSignature::RefusedCode, checked.error());
            // Envelope leaves the HTTP status at 200, so the refusal sets it separately from the
            // code in the body.
            refused.status = RequestSignature::RefusedCode;
            return refused;
        }
        return handler(request, account);
    };
}

}  // namespace

RouteHandler RequestSignature::Signed(RouteHandler handler) { return Guarded(std::move(handler), SessionWindowSeconds); }
RouteHandler RequestSignature::Fresh(RouteHandler handler) { return Guarded(std::move(handler), FreshWindowSeconds); }

} // namespace sim
