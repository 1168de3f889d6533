#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "framework/IComponent.h"
#include "framework/ResourcesComponent.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace fw {

// The board pieces' sprite cache, keyed by sprite name alone: the first atlas asked for a name
// decides that name's sprite for the rest of the scene. Misses are remembered too.
class SpriteAtlasManager : public IComponent {
public:
    static inline engine::Ref<SpriteAtlasManager> Instance;

    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> SpriteDic;

    std::shared_ptr<engine::Sprite> GetSprite(const std::string& name, const std::string& spriteAtlasName);

protected:
    void Start() override;

private:
    // Taken when this starts and kept, even when ResourcesComponent's instance changes later.
    engine::Ref<ResourcesComponent> resourcesComponent_;
};

} // namespace fw
