#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace games {

// The pop-star pieces' assets: a copy of an object template of the game's folder
// ("Prefabs/" + the game's name + "/" + name) under `parent`, and a sprite of the atlas
// "PopStar_Bubble_L". A missing template gives no copy, a missing sprite no picture.
engine::GameObject* PopStarCopy(const std::string& name, engine::Transform* parent);
std::shared_ptr<engine::Sprite> PopStarSprite(const std::string& name);
// The HUD's star container, or null when the HUD is not open.
engine::Transform* PopStarBubbleParent();

} // namespace games
