#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <string>

namespace games {

// A fresh copy of the game's object template `name` ("Prefabs/" + game + "/" + name) under
// `parent`; null, with an error logged, when the template is missing.
engine::GameObject* CopyCrazyBombPrefab(const std::string& name, engine::Transform* parent);

} // namespace games
