#pragma once
#include "engine/bridge/NativeObject.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// What crosses the native bridge: the arguments of a static call and what a method or field gives
// back. A value converts to a C++ type only when nothing can be lost, so a device method that
// changed its return type fails loudly instead of being silently truncated.
using BridgeArg = std::variant<std::string, std::vector<std::string>, std::int32_t, std::int64_t, float, double,
                               bool, NativeObject>;
// The same kinds of value, plus none: what a method with nothing to return gives back.
using BridgeValue = std::variant<std::monostate, std::string, std::vector<std::string>, std::int32_t, std::int64_t,
                                 float, double, bool, NativeObject>;

// The types a call or a field read can ask for.
template <class T>
concept BridgeType = std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<std::string>> ||
                     std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> ||
                     std::is_same_v<T, double> || std::is_same_v<T, bool> || std::is_same_v<T, NativeObject>;

// The name error messages use for a kind of value.
template <class T>
constexpr const char* BridgeTypeName() {
    if constexpr (std::is_same_v<T, std::monostate>) return "none";
    else if constexpr (std::is_same_v<T, std::string>) return "text";
    else if constexpr (std::is_same_v<T, std::vector<std::string>>) return "text array";
    else if constexpr (std::is_same_v<T, std::int32_t>) return "int";
    else if constexpr (std::is_same_v<T, std::int64_t>) return "int64";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, NativeObject>) return "object";
    else static_assert(!sizeof(T), "not a bridge type");
}

template <class Variant>
const char* BridgeTypeNameOf(const Variant& value) {
    return std::visit([](const auto& v) { return BridgeTypeName<std::decay_t<decltype(v)>>(); }, value);
}

// The value as T: the same kind, or a lossless widening (int to int64 or double, float to double);
// nothing otherwise.
template <BridgeType T>
std::optional<T> BridgeValueTo(const BridgeValue& value) {
    if (const auto* same = std::get_if<T>(&value)) return *same;
    if constexpr (std::is_same_v<T, std::int64_t>) {
        if (const auto* v = std::get_if<std::int32_t>(&value)) return *v;
    } else if constexpr (std::is_same_v<T, double>) {
        if (const auto* v = std::get_if<std::int32_t>(&value)) return *v;
        if (const auto* v = std::get_if<float>(&value)) return *v;
    }
    return std::nullopt;
}

// An argument passed straight back as a value (stand-ins that echo or store what they were given).
inline BridgeValue ToBridgeValue(const BridgeArg& arg) {
    return std::visit([](const auto& v) -> BridgeValue { return v; }, arg);
}

// For method bodies: the argument at `index` as exactly T. A missing or differently typed argument
// throws, which the bridge reports as the method's failure with this text.
template <BridgeType T>
const T& BridgeArgAt(const std::vector<BridgeArg>& args, std::size_t index) {
    if (index >= args.size())
        throw std::invalid_argument("argument " + std::to_string(index) + ": expected " + BridgeTypeName<T>() +
                                    ", got " + std::to_string(args.size()) + " argument(s)");
    if (const auto* v = std::get_if<T>(&args[index])) return *v;
    throw std::invalid_argument("argument " + std::to_string(index) + ": expected " + BridgeTypeName<T>() + ", got " +
                                BridgeTypeNameOf(args[index]));
}

} // namespace engine
