#pragma once
#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Mapping between JSON and plain records. A record lists its members once, in a member template that
// both reading and writing walk:
//
//     struct AccountDto {
//         std::string userId; int coin = 0; std::vector<std::string> tags; std::optional<double> rate;
//         template <class V> void Json(V& v) { v("userId", userId); v("coin", coin); v("tags", tags); v("rate", rate); }
//     };
//
// Reading is lenient about what is there and strict about what it is: a missing member or a JSON null
// keeps the member's default, an unknown member is ignored, and a type mismatch is a failure naming the
// path ("data.items[2].name: expected string, got number"). Nothing here throws.
//
// Member types: bool, every integer type (a JSON integer, or a float with no fraction, within range),
// float and double (any JSON number), std::string, enums (as their integer), std::vector<T>,
// std::map<std::string, T>, std::optional<T>, records, and nlohmann::json kept as it is.
namespace engine::json {

namespace detail {

// The way from the document's root to a value, built into text only when a failure names it.
struct Path {
    const Path* parent = nullptr;
    std::string_view member;
    std::size_t index = 0;
    bool isIndex = false;

    Path Member(std::string_view name) const { return Path{this, name, 0, false}; }
    Path Index(std::size_t i) const { return Path{this, {}, i, true}; }
};

std::string PathText(const Path& path);
std::string Mismatch(const Path& path, std::string_view expected, const nlohmann::json& got);
std::string OutOfRange(const Path& path, const nlohmann::json& got, std::string_view type);
bool ReadSigned(const nlohmann::json& value, const Path& path, std::int64_t min, std::int64_t max,
                std::string_view type, std::int64_t& out, std::string& error);
bool ReadUnsigned(const nlohmann::json& value, const Path& path, std::uint64_t max, std::string_view type,
                  std::uint64_t& out, std::string& error);
bool ReadFloat(const nlohmann::json& value, const Path& path, float& out, std::string& error);
std::string ParseFailure(const nlohmann::json::exception& e);
double FloatAsWritten(float value);

// Stands in for a visitor to find out whether a type describes itself with Json(v).
struct Probe {
    template <class M>
    void operator()(std::string_view, M&) {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& record, Probe& probe) { record.Json(probe); };

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
constexpr std::string_view IntegerName() {
    // The names the system's records use, so a failure reads in its terms.
    constexpr bool isSigned = std::is_signed_v<T>;
    switch (sizeof(T)) {
    case 1: return isSigned ? "sbyte" : "byte";
    case 2: return isSigned ? "short" : "ushort";
    case 4: return isSigned ? "int" : "uint";
    default: return isSigned ? "long" : "ulong";
    }
}

template <class T>
bool Read(const nlohmann::json& value, T& out, const Path& path, std::string& error);

class ObjectReader {
public:
    ObjectReader(const nlohmann::json& object, const Path& path, std::string& error)
        : object_(object), path_(path), error_(error) {}

    template <class M>
    void operator()(std::string_view name, M& member) {
        if (!error_.empty()) return;
        const auto found = object_.find(name);
        if (found == object_.end()) return;
        Read(*found, member, path_.Member(name), error_);
    }

private:
    const nlohmann::json& object_;
    const Path& path_;
    std::string& error_;
};

template <class T>
bool Read(const nlohmann::json& value, T& out, const Path& path, std::string& error) {
    if (value.is_null()) return true;  // keeps the default
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = value;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) { error = Mismatch(path, "bool", value); return false; }
        out = value.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!Read(value, raw, path, error)) return false;
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            std::int64_t raw = 0;
            if (!ReadSigned(value, path, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                            IntegerName<T>(), raw, error)) return false;
            out = static_cast<T>(raw);
        } else {
            std::uint64_t raw = 0;
            if (!ReadUnsigned(value, path, std::numeric_limits<T>::max(), IntegerName<T>(), raw, error)) return false;
            out = static_cast<T>(raw);
        }
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(value, path, out, error);
    } else if constexpr (std::is_same_v<T, double>) {
        if (!value.is_number()) { error = Mismatch(path, "double", value); return false; }
        out = value.get<double>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) { error = Mismatch(path, "string", value); return false; }
        out = value.get_ref<const std::string&>();
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type inner{};
        if (!Read(value, inner, path, error)) return false;
        out = std::move(inner);
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) { error = Mismatch(path, "array", value); return false; }
        T items;
        items.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type item{};
            if (!Read(value[i], item, path.Index(i), error)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (IsStringMap<T>::value) {
        if (!value.is_object()) { error = Mismatch(path, "object", value); return false; }
        T items;
        for (const auto& [key, element] : value.items()) {
            typename T::mapped_type item{};
            if (!Read(element, item, path.Member(key), error)) return false;
            items.emplace(key, std::move(item));
        }
        out = std::move(items);
    } else if constexpr (Record<T>) {
        if (!value.is_object()) { error = Mismatch(path, "object", value); return false; }
        ObjectReader reader(value, path, error);
        out.Json(reader);
        return error.empty();
    } else {
        static_assert(sizeof(T) == 0, "engine::json: unsupported member type");
    }
    return true;
}

template <class J, class T>
J Write(const T& value);

template <class J>
class ObjectWriter {
public:
    explicit ObjectWriter(J& object) : object_(object) {}

    template <class M>
    void operator()(std::string_view name, const M& member) {
        object_[std::string(name)] = Write<J>(member);
    }

private:
    J& object_;
};

template <class J, class T>
J Write(const T& value) {
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        return J(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return J(value);
    } else if constexpr (std::is_enum_v<T>) {
        return J(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) return J(static_cast<std::int64_t>(value));
        else return J(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return J(FloatAsWritten(value));
    } else if constexpr (std::is_same_v<T, double>) {
        return J(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return J(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write<J>(*value) : J(nullptr);
    } else if constexpr (IsVector<T>::value) {
        J items = J::array();
        for (const auto& item : value) items.push_back(Write<J>(static_cast<const typename T::value_type&>(item)));
        return items;
    } else if constexpr (IsStringMap<T>::value) {
        J items = J::object();
        for (const auto& [key, item] : value) items[key] = Write<J>(item);
        return items;
    } else if constexpr (Record<T>) {
        J object = J::object();
        ObjectWriter<J> writer(object);
        // Json(v) is written once for both directions, so it is not const; the writer only reads.
        const_cast<T&>(value).Json(writer);
        return object;
    } else {
        static_assert(sizeof(T) == 0, "engine::json: unsupported member type");
    }
}

} // namespace detail

// Arrays and objects nested deeper than this are refused before a value is built: copying, writing
// and reading a value recurse once a level, and text from outside could otherwise nest as deep as it
// is long and overflow the stack.
inline constexpr int kMaxDepth = 256;

// Any JSON text as a value; a failure reads "malformed JSON at byte N: ...", also for text nested
// deeper than kMaxDepth.
Result<nlohmann::json> ParseValue(std::string_view text);
// The same, keeping members in the order the text gives them.
Result<nlohmann::ordered_json> ParseOrderedValue(std::string_view text);

template <class T>
Result<T> FromJson(const nlohmann::json& value) {
    try {
        T out{};
        std::string error;
        if (!detail::Read(value, out, detail::Path{}, error)) return Fail(std::move(error));
        return out;
    } catch (const nlohmann::json::exception& e) {
        return Fail(std::string("JSON: ") + e.what());
    }
}

template <class T>
Result<T> Parse(std::string_view text) {
    auto value = ParseValue(text);
    if (!value) return Fail(value.error());
    return FromJson<T>(*value);
}

// Every member is written, an empty optional as null.
template <class T>
nlohmann::json ToJson(const T& value) {
    return detail::Write<nlohmann::json>(value);
}

// Compact text with the members in the order Json(v) lists them, so the same record always gives
// the same bytes (a signature over a body depends on them). Bytes that are not UTF-8 are replaced
// rather than failing the whole text.
template <class T>
std::string Serialize(const T& value) {
    return detail::Write<nlohmann::ordered_json>(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine::json
