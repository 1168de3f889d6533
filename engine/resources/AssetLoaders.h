#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// How the resource loader makes assets of one kind. The folders that own a kind (render for
// textures and sprites, audio for clips) register theirs when the engine loads, so that resources
// never needs to know their types.
struct AssetLoader {
    std::string typeName;                  // for log lines: "Texture2D"
    std::vector<std::string> extensions;   // files of this kind, in search order: ".png"
    // A file of this kind made into an asset named `name`.
    std::function<Result<std::shared_ptr<Asset>>(const std::filesystem::path& file, std::string name)> fromFile;
    // A kind with no files of its own is made from the asset of `baseKind` at the same path (a
    // sprite from its texture); fromFile is then unused.
    AssetKind baseKind = AssetKind::Any;
    std::function<std::shared_ptr<Asset>(std::shared_ptr<Asset> base, std::string name)> fromBase;
    // What stands in for a missing picture; none for kinds whose absence is an error.
    std::function<std::shared_ptr<Asset>(std::string name)> placeholder;
};

class AssetLoaders {
public:
    // Kept for the life of the program: registrations run once, while the engine loads.
    static void Register(AssetKind kind, AssetLoader loader);
    // The loader of `kind`, or null when none is registered.
    static const AssetLoader* Find(AssetKind kind);
};

// A static object of this type registers a loader while the engine loads.
struct AssetLoaderRegistration {
    AssetLoaderRegistration(AssetKind kind, AssetLoader loader) { AssetLoaders::Register(kind, std::move(loader)); }
};

} // namespace engine
