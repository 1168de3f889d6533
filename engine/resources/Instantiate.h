#pragma once
#include "engine/resources/GameObjectTemplate.h"

#include <memory>

namespace engine {

class GameObject;
class Transform;

// A fresh copy of a template under `parent` (a root of the active scene when null). The builder runs
// inside a batch, so Awake and OnEnable of the copy's components run once the whole tree exists and
// is in place. `worldPositionStays` false keeps the builder's local placement under the new parent.
// Returns the root, or null (logged) when the builder fails.
GameObject* Instantiate(const GameObjectTemplate& source, Transform* parent = nullptr, bool worldPositionStays = false);
// Null (logged) for a null template, as callers pass what Resources::Load gave them.
GameObject* Instantiate(const std::shared_ptr<GameObjectTemplate>& source, Transform* parent = nullptr,
                        bool worldPositionStays = false);

} // namespace engine
