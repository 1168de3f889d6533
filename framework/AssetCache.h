#pragma once
#include "engine/core/Coroutine.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace fw {

// The workings that ResourcesComponent and ResourcesManager share over their own Cache: a map
// lookup first, the engine's loader on a miss, hits stored and misses asked for again next time.
// The tasks take the cache by reference: run them only on the component that owns it, so they die
// with it.
class AssetCache {
public:
    using Map = std::unordered_map<std::string, std::shared_ptr<engine::Asset>>;

    // A live cached asset answers as it is (null when it is not a T); nothing is reloaded then.
    template <class T>
    static std::shared_ptr<T> Load(Map& cache, const std::string& path) {
        if (auto it = cache.find(path); it != cache.end() && it->second && !it->second->IsDestroyed())
            return std::dynamic_pointer_cast<T>(it->second);
        if (path.empty()) return nullptr;
        auto asset = engine::Resources::Load<T>(path);
        if (asset) cache[path] = asset;
        return asset;
    }

    // Progress is reported once a frame until done (the final 1 is not); a miss ends silently.
    template <class T>
    static engine::Coroutine LoadAsyn(Map& cache, std::string path, std::function<void(float)> progressAction,
                                      std::function<void(std::shared_ptr<T>)> completeAction) {
        auto request = engine::Resources::LoadAsync<T>(path);
        while (!request.IsDone()) {
            if (progressAction) progressAction(request.Progress());
            co_await engine::NextFrame();
        }
        auto asset = request.template GetAsset<T>();
        if (!asset) co_return;
        cache[path] = asset;
        if (completeAction) completeAction(asset);
    }

    // The same over a web request of the address `path`; a failed request ends silently.
    template <class T>
    static engine::Coroutine WWWLoadAsyn(Map& cache, std::string path, std::function<void(float)> progressAction,
                                         std::function<void(std::shared_ptr<T>)> completeAction) {
        static_assert(std::is_base_of_v<T, engine::Texture2D>, "a web load gives a texture");
        auto request = engine::WebRequest::GetTexture(path);
        request.Send();
        while (!request.IsDone()) {
            if (progressAction) progressAction(request.Progress());
            co_await engine::NextFrame();
        }
        if (!request.Succeeded()) co_return;
        std::shared_ptr<T> texture = request.Texture();
        cache[path] = texture;
        if (completeAction) completeAction(texture);
    }
};

} // namespace fw
