/*
 * Takes a sprite from the SpriteRenderer on a template's root object, returning null when the
 * template, the renderer or its sprite is missing.
 */
#include "framework/ResourcesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/GameObjectTemplate.h"

namespace fw {

std::shared_ptr<engine::Sprite> ResourcesManager::LoadSprite(const std::string& path) {
    auto source = Load<engine::GameObjectTemplate>(path);
    if (!source) {
        engine::Log::Error("不存在这个对象，请检查路径！");
        return nullptr;
    }
    std::shared_ptr<engine::Sprite> sprite;
    // Tells a missing renderer, which is logged, from a renderer without a sprite, which returns
    // null silently.
    bool hasRenderer = false;
    source->Inspect([&](engine::GameObject* root) {
        if (auto* renderer = root->GetComponent<engine::SpriteRenderer>()) {
            hasRenderer = true;
            // The shared pointer is kept outside the callback, so the sprite stays valid after
            // Inspect returns.
            sprite = renderer->GetSprite();
        }
    });
    if (!hasRenderer) engine::Log::Error("ResourcesManager.LoadSprite: " + path + " has no SpriteRenderer");
    return sprite;
}

} // namespace fw
