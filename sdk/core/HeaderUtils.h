#pragma once
#include <string>
#include <string_view>

namespace sdk {

// The signature of the authorization header, renewed before the requests that need a fresh time
// stamp. The signed text and its escaping are shared with the servers (and the device service,
// which signs the header it hands over at login): change nothing of them.
class HeaderUtils {
public:
    // Re-signs FrameConst::AdHeader with a fresh time stamp; nothing without a header, or when the
    // header is not a JSON object (logged).
    static void ChangeHeader();

    // The signature of prdId, deviceId and timestamp under the configured signing key.
    static std::string Sign(std::string_view prdId, std::string_view deviceId, std::string_view timestamp,
                            std::string_view key);

    // UrlEncode, then the MD5 digest of its UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string ToMD5(std::string_view text);
    // Escapes bytes below 0x20 or above 0x7E and " @ & ; : < > = ? ' / \ ! # % + $ , { } | ^ [ ] `
    // as %XX in upper case; everything else, the space included, stays as it is.
    static std::string UrlEncode(std::string_view text);
};

} // namespace sdk
