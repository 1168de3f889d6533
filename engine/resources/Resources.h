#pragma once
#include "engine/core/Asset.h"
#include "engine/resources/GameObjectTemplate.h"
#include "engine/resources/ResourceRequest.h"
#include "engine/resources/TextAsset.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Assets by resource path ("UI/PopStar/UIPopStar", "tablecs/Level", "Texture/<atlas>/<sprite>").
// A path is looked up among the registered templates first, then as a file under the root with a
// known extension (.json .csv .txt .bytes, then those of the registered loaders: engine/render's
// .png .jpg .jpeg, engine/audio's .wav .ogg .mp3), then, for kinds with a placeholder (sprites and
// textures), as placeholder art named after the path's last segment (a warning names each such
// path once, until the cache is cleared). Hits are cached per path
// and type, misses are not (a file may appear later). Main thread only.
class Resources {
public:
    // A T at `path`, or null: nothing there (logged once per call) or something of another type.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path, KindOf<T>()));
    }
    static std::shared_ptr<Asset> Load(const std::string& path, AssetKind kind = AssetKind::Any);

    // Every asset at `path` and below the folder `path` (templates by prefix, files recursively),
    // sorted by path; an image gives its texture and its sprite. No placeholders.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& path) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& asset : LoadAll(path, KindOf<T>()))
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) out.push_back(std::move(typed));
        return out;
    }
    static std::vector<std::shared_ptr<Asset>> LoadAll(const std::string& path, AssetKind kind = AssetKind::Any);

    // Done at the start of the next frame (needs the frame loop running).
    template <class T>
    static ResourceRequest LoadAsync(const std::string& path) { return LoadAsync(path, KindOf<T>()); }
    static ResourceRequest LoadAsync(const std::string& path, AssetKind kind = AssetKind::Any);

    // The asset root; a new root forgets every cached asset (held ones stay valid).
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();
    static void ClearCache();

    // Calls of Load, LoadAll and LoadAsync so far: tests use it to see whether a cache asked again.
    static std::uint64_t LoadCount();

    // The default root, no cached asset and no pending request: a fresh start between tests.
    static void ResetForTests();

    // The kind a load of T asks for; T's header names it (AssetKindOf), so include the header of
    // the type you load.
    template <class T>
    static constexpr AssetKind KindOf() { return AssetKindOf<T>::value; }
};

} // namespace engine
