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

// A copy of a live object's whole tree, inactive parts included, named "<name>(Clone)": every
// component copies its own state (Component::CopyComponent), references into the tree point at the
// copies, and the copy wakes up as an instantiated template does (Awake and OnEnable once the tree is
// in place, Start before its first Update). Without a parent the copy is a root of the active scene
// at the original's world placement; under `parent` it keeps the original's local placement, or its
// world placement when `worldPositionStays`. Null (logged, naming the types) when a component of the
// tree cannot copy itself: nothing is made rather than a copy that lacks a part.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);

} // namespace engine
