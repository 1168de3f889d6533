#pragma once
#include "engine/core/Result.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/text/Json.h"

#include <string>

namespace sdk {

// Reads a configuration asset (JSON under the asset root) into its record. A missing or damaged
// asset is a failure naming the path, never an exception: the SDK's configuration is outside input.
template <class T>
engine::Result<T> LoadConfigAsset(const std::string& path) {
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset) return engine::Fail(path + ": no such asset");
    auto parsed = engine::json::Parse<T>(asset->Text());
    if (!parsed) return engine::Fail(path + ": " + parsed.error());
    return parsed;
}

} // namespace sdk
