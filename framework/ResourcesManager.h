#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "framework/AssetCache.h"

#include <functional>
#include <memory>
#include <string>

namespace fw {

// A smaller per-scene cache of the same kind as ResourcesComponent, with its own Cache. Instance
// only returns what the component's set-up stored: it never makes one.
class ResourcesManager : public engine::Behaviour {
public:
    static ResourcesManager* Instance() { return instance_.Get(); }

    AssetCache::Map Cache;

    template <class T>
    std::shared_ptr<T> Load(const std::string& path) { return AssetCache::Load<T>(Cache, path); }
    template <class T>
    void LoadAsyn(const std::string& path, std::function<void(float)> progressAction = {},
                  std::function<void(std::shared_ptr<T>)> completeAction = {}) {
        StartCoroutine(AssetCache::LoadAsyn<T>(Cache, path, std::move(progressAction), std::move(completeAction)));
    }
    template <class T>
    void WWWLoadAsyn(const std::string& path, std::function<void(float)> progressAction = {},
                     std::function<void(std::shared_ptr<T>)> completeAction = {}) {
        StartCoroutine(AssetCache::WWWLoadAsyn<T>(Cache, path, std::move(progressAction), std::move(completeAction)));
    }
    void ClearCache() { Cache.clear(); }

    // The sprite of the sprite renderer on the root of the object template at `path`.
    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path);

protected:
    void Awake() override { instance_ = this; }

private:
    static inline engine::Ref<ResourcesManager> instance_;
};

} // namespace fw
