/*
 * Keeps one loader per asset kind in a map that is built on first use.
 */
#include "engine/resources/AssetLoaders.h"

#include <map>

namespace engine {
namespace {

// A function-local static, so registrations from static objects in other source files find the map
// already built.
std::map<AssetKind, AssetLoader>& Loaders() {
    static std::map<AssetKind, AssetLoader> loaders;
    return loaders;
}

}  // namespace

void AssetLoaders::Register(AssetKind kind, AssetLoader loader) { Loaders()[kind] = std::move(loader); }

// The pointer stays valid as other kinds register, since map nodes do not move.
const AssetLoader* AssetLoaders::Find(AssetKind kind) {
    auto it = Loaders().find(kind);
    return it == Loaders().end() ? nullptr : &it->second;
}

} // namespace engine
