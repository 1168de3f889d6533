#pragma once
#include "engine/core/Result.h"

#include <cstdint>
#include <string>
#include <string_view>

// Hashes, signatures and identifiers for the SDK's requests and stored data. Byte strings travel in
// std::string; hex output is lowercase.
namespace engine::crypto {

std::string Md5Hex(std::string_view data);

// The raw 32-byte MAC; HmacSha256Hex gives it as 64 hex digits.
std::string HmacSha256(std::string_view key, std::string_view data);
std::string HmacSha256Hex(std::string_view key, std::string_view data);

// Standard alphabet with '=' padding, no line breaks. Decoding ignores white space (texts pasted from
// configuration wrap) and fails on any other character outside the alphabet or on bad padding.
std::string Base64Encode(std::string_view bytes);
Result<std::string> Base64Decode(std::string_view text);

// A random version 4 GUID from the system's secure generator: "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"
// in lowercase, y one of 8, 9, a, b. NewGuidN gives the same 32 digits without dashes.
std::string NewGuid();
std::string NewGuidN();

// A stored format, not a convenience: 32-bit FNV-1a over the UTF-8 bytes (offset basis 2166136261,
// prime 16777619). Saved data and server keys depend on these exact values across builds and
// platforms, which is why it is never std::hash.
std::uint32_t StableHash32(std::string_view text);

} // namespace engine::crypto
