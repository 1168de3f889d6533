/*
 * Puts in-memory maps in front of the resource loader. Sprite look-ups pass two layers, first a
 * map keyed by name, then the path-keyed cache behind Load or LoadAll. Emptying Cache therefore
 * leaves GetSprite returning the sprites it has already found.
 */
#include "framework/ResourcesComponent.h"

#include "engine/core/GameObject.h"

namespace fw {

ResourcesComponent* ResourcesComponent::Instance() {
    // The reference also tests false once its component is destroyed, so the next call makes a new
    // one.
    if (!instance_) {
        engine::GameObject* global = engine::GameObject::Find("Global");
        if (!global) global = engine::GameObject::Create("Global");
        // Set here too: inside a template build, Awake only runs once the build ends.
        instance_ = global->AddComponent<ResourcesComponent>();
    }
    return instance_.Get();
}

void ResourcesComponent::Awake() { instance_ = this; }

std::shared_ptr<engine::Asset> ResourcesComponent::GetAsset(const std::string& path, const std::string& name) {
    return Load<engine::Asset>(path + "/" + name);
}

std::vector<std::shared_ptr<engine::Asset>> ResourcesComponent::LoadAll(const std::string& path) {
    if (auto it = Caches.find(path); it != Caches.end()) return it->second;
    if (path.empty()) return {};
    auto assets = engine::Resources::LoadAll<engine::Asset>(path);
    // An empty result is stored as well, and later calls for the path return it without asking the
    // loader.
    Caches[path] = assets;
    return assets;
}

std::shared_ptr<engine::Sprite> ResourcesComponent::GetSprite(const std::string& name, const std::string& spriteAtlasName) {
    if (auto it = SpriteDic.find(name); it != SpriteDic.end()) return it->second;
    auto sprite = Load<engine::Sprite>("Texture/" + spriteAtlasName + "/" + name);
    // Null is stored too: a name missing from the first atlas asked for stays null, even if a
    // later call names an atlas that has it.
    SpriteDic[name] = sprite;
    return sprite;
}

std::vector<std::shared_ptr<engine::Asset>> ResourcesComponent::GetSprites(const std::string& name,
                                                                           const std::string& spriteAtlasName) {
    if (auto it = SpritesDic.find(name); it != SpritesDic.end()) return it->second;
    auto sprites = LoadAll("Texture/" + spriteAtlasName + "/" + name);
    // A separate map from SpriteDic, so one name can hold both a single sprite and a list.
    SpritesDic[name] = sprites;
    return sprites;
}

} // namespace fw
