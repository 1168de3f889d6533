#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace sdk::detail {

// Names of an enumeration whose values run from 0 without gaps, in value order. Shared by the SDK's
// enumerations, whose names are keys and placements: the tables must list them exactly as spelt.
template <class E>
std::string EnumName(E value, std::span<const std::string_view> names) {
    const auto raw = static_cast<std::underlying_type_t<E>>(value);
    if (raw >= 0 && static_cast<std::size_t>(raw) < names.size()) return std::string(names[static_cast<std::size_t>(raw)]);
    return std::to_string(raw);
}

template <class E>
std::optional<E> EnumFromName(std::string_view name, std::span<const std::string_view> names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

} // namespace sdk::detail
