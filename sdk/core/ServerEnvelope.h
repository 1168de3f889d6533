#pragma once
#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <string>

namespace sdk {

// The envelope of every answer of the maker's servers: an integer `code` (0 = success), an optional
// `msg` and the operation's `data`. Callers read it here so that every operation agrees on what a
// malformed answer is.
struct ServerEnvelope {
    long long code = 0;
    // Empty when the answer has none.
    std::string msg;
    // Null when the answer has none.
    nlohmann::json data;

    bool Ok() const { return code == 0; }
    // `data` when it is an object, else an empty object, for records whose members are all optional.
    nlohmann::json DataObject() const { return data.is_object() ? data : nlohmann::json::object(); }

    // A failure when the text is not a JSON object or has no integer `code`.
    static engine::Result<ServerEnvelope> Read(const std::string& text);
};

} // namespace sdk
