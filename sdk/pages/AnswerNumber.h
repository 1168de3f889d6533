#pragma once
#include "engine/text/Parse.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace sdk {

// A member of a server answer read as a number: the game service sends amounts as numbers or as
// their invariant texts. None when the member is absent or neither.
inline std::optional<double> AnswerNumber(const nlohmann::json& data, const char* member) {
    if (!data.is_object()) return std::nullopt;
    const auto it = data.find(member);
    if (it == data.end()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) {
        if (auto value = engine::ParseDouble(it->get<std::string>())) return *value;
    }
    return std::nullopt;
}

} // namespace sdk
