#pragma once
#include "engine/core/Result.h"
#include "engine/text/Json.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace fw {

// JSON conversion over the engine's record mapper, for the game tables, the saved boards and the
// older language table. A record lists its members with Json(v) (see engine/text/Json.h). The
// mapper's failures reach the caller unchanged, as the Result's error.
class JsonHelper {
public:
    template <class T>
    static std::string ToJson(const T& obj) { return engine::json::Serialize(obj); }

    template <class T>
    static engine::Result<T> FromJson(std::string_view str) { return engine::json::Parse<T>(str); }

    // The type known only at run time: the text as a JSON value, for the caller to map.
    static engine::Result<nlohmann::json> FromJson(std::string_view str) { return engine::json::ParseValue(str); }

    // A deep copy made by writing `t` out and reading it back.
    template <class T>
    static engine::Result<T> Clone(const T& t) { return FromJson<T>(ToJson(t)); }
};

} // namespace fw
