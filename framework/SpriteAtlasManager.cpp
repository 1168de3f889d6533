#include "framework/SpriteAtlasManager.h"

namespace fw {

void SpriteAtlasManager::Start() {
    Instance = this;
    resourcesComponent_ = ResourcesComponent::Instance();
}

std::shared_ptr<engine::Sprite> SpriteAtlasManager::GetSprite(const std::string& name, const std::string& spriteAtlasName) {
    if (auto it = SpriteDic.find(name); it != SpriteDic.end()) return it->second;
    // Asked before this started (or after its resources died): the current instance serves.
    ResourcesComponent* resources = resourcesComponent_ ? resourcesComponent_.Get() : ResourcesComponent::Instance();
    auto sprite = resources->Load<engine::Sprite>("Texture/" + spriteAtlasName + "/" + name);
    SpriteDic[name] = sprite;
    return sprite;
}

} // namespace fw
