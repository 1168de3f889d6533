/*
 * Wraps common scene-object operations behind one liveness test, so that null and destroyed
 * arguments end in a quiet no-op or an empty result. Callers get no sign that a call was skipped,
 * except from Clone's null and GetScenePath's empty text.
 */
#include "framework/GameObjectUtils.h"

#include "engine/core/Transform.h"
#include "engine/resources/Instantiate.h"

namespace fw {
namespace {

// Null is tested first, so IsDestroyed is never called through a null pointer.
bool Live(const engine::Object* object) { return object && !object->IsDestroyed(); }

}  // namespace

engine::GameObject* GameObjectUtils::Clone(engine::GameObject* go, bool sameParent) {
    if (!Live(go)) return nullptr;
    engine::Transform* parent = sameParent ? go->GetTransform()->Parent() : nullptr;
    return engine::Instantiate(go, parent, false);
}

void GameObjectUtils::SetEnabled(engine::Behaviour* wid, bool flag) {
    if (Live(wid)) wid->SetEnabled(flag);
}

void GameObjectUtils::SetActive(engine::GameObject* go, bool isActive) {
    if (Live(go)) go->SetActive(isActive);
}

void GameObjectUtils::SetActive(engine::Component* com, bool isActive) {
    // The component is tested here and its object again in the other overload, as either may be
    // gone.
    if (Live(com)) SetActive(com->GetGameObject(), isActive);
}

void GameObjectUtils::SetParent(engine::GameObject* go, engine::GameObject* parent, bool isSameLayer) {
    if (!Live(go) || !Live(parent)) return;
    engine::Transform* t = go->GetTransform();
    // Both values are read before the move and written back after it, so they hold whatever
    // SetParent does to them; rotation is left to SetParent's false argument.
    const engine::Vector3 scale = t->LocalScale();
    const engine::Vector3 position = t->LocalPosition();
    t->SetParent(parent->GetTransform(), false);
    t->SetLocalScale(scale);
    t->SetLocalPosition(position);
    if (isSameLayer) go->SetLayer(parent->Layer());
}

std::string GameObjectUtils::GetScenePath(engine::GameObject* go) {
    if (!Live(go)) return "";
    std::string path = go->Name();
    // Walks upwards and puts each name in front: "Button" becomes "Panel/Button", then
    // "Canvas/Panel/Button". The loop ends at the object that has no parent.
    for (engine::GameObject* up = go->Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

void GameObjectUtils::SetPosition(engine::GameObject* go, engine::Vector3 pos, bool isLocal) {
    if (!Live(go)) return;
    if (isLocal) go->GetTransform()->SetLocalPosition(pos);
    else go->GetTransform()->SetPosition(pos);
}

} // namespace fw
