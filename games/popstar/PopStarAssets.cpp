/*
 * Looks up what the star pieces are made of through the framework's shared instances and answers
 * null when one of them is not there, so callers must test every result.
 */
#include "games/popstar/PopStarAssets.h"

#include "engine/resources/GameObjectTemplate.h"
#include "engine/resources/Instantiate.h"
#include "framework/ResourcesComponent.h"
#include "framework/SpriteAtlasManager.h"
#include "games/popstar/UIPopStar.h"
#include "games/shell/GameManager.h"

namespace games {

engine::GameObject* PopStarCopy(const std::string& name, engine::Transform* parent) {
    auto* resources = fw::ResourcesComponent::Instance();
    if (!resources) return nullptr;
    std::string game = GameManager::GetGameName();
    // Without a game name the folder is "Prefabs/PopStar".
    if (game.empty()) game = "PopStar";
    auto asset = std::dynamic_pointer_cast<engine::GameObjectTemplate>(resources->GetAsset("Prefabs/" + game, name));
    if (!asset) return nullptr;
    return engine::Instantiate(asset, parent, false);
}

std::shared_ptr<engine::Sprite> PopStarSprite(const std::string& name) {
    // The atlas manager is asked first; the resources component is asked only when there is no
    // manager, not when the manager lacks the sprite.
    if (auto* atlas = fw::SpriteAtlasManager::Instance.Get()) return atlas->GetSprite(name, "PopStar_Bubble_L");
    if (auto* resources = fw::ResourcesComponent::Instance()) return resources->GetSprite(name, "PopStar_Bubble_L");
    return nullptr;
}

engine::Transform* PopStarBubbleParent() {
    auto* hud = UIPopStar::Instance.Get();
    return hud ? hud->bubbleParent.Get() : nullptr;
}

} // namespace games
