#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/core/Asset.h"
#include "framework/AssetCache.h"
#include "framework/IComponent.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fw {

// The scene's cache in front of the engine's resource loader: a path is loaded once, then served
// from memory. Misses of Load and LoadAll are asked for again; GetSprite and GetSprites remember
// them. The caches live as long as the component (its scene).
class ResourcesComponent : public IComponent {
public:
    // The instance set up last; when unset or destroyed, a new one added to the object named
    // "Global" (made when the scene has none).
    static ResourcesComponent* Instance();

    AssetCache::Map Cache;
    std::unordered_map<std::string, std::vector<std::shared_ptr<engine::Asset>>> Caches;
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> SpriteDic;
    std::unordered_map<std::string, std::vector<std::shared_ptr<engine::Asset>>> SpritesDic;

    template <class T>
    std::shared_ptr<T> Load(const std::string& path) { return AssetCache::Load<T>(Cache, path); }
    // Any asset at path + "/" + name (templates, tables).
    std::shared_ptr<engine::Asset> GetAsset(const std::string& path, const std::string& name);
    // Empty for an empty path (not cached).
    std::vector<std::shared_ptr<engine::Asset>> LoadAll(const std::string& path);
    // Keyed by the sprite name alone: the first atlas asked for a name decides it.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& name, const std::string& spriteAtlasName);
    std::vector<std::shared_ptr<engine::Asset>> GetSprites(const std::string& name, const std::string& spriteAtlasName);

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

    // Empties Cache only; the assets stay valid for whoever holds them.
    void ClearCache() { Cache.clear(); }

protected:
    void Awake() override;

private:
    static inline engine::Ref<ResourcesComponent> instance_;
};

} // namespace fw
