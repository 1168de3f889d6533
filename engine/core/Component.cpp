/*
 * Ties a component's life to its object's and routes messages to handlers kept one per name.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::GetTransform() const { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

bool Component::IsDestroyed() const {
    // A component attached to no object counts as destroyed, a fresh copy included.
    return Object::IsDestroyed() || !gameObject_ || gameObject_->IsDestroyed();
}

bool Component::ReceiveMessage(const std::string& method, const std::string& argument) {
    auto it = messages_.find(method);
    if (it == messages_.end()) return false;
    auto handler = it->second;  // the handler may replace itself
    handler(argument);
    return true;
}

void Component::RegisterMessage(std::string method, std::function<void(const std::string&)> handler) {
    messages_[std::move(method)] = std::move(handler);
}

void Component::DestroyNow() {
    // Asks the base, not the override, so a component whose object is already destroyed is still
    // marked and removed.
    if (Object::IsDestroyed()) return;
    MarkDestroyed();
    if (gameObject_) gameObject_->RemoveComponent(this);
}

} // namespace engine
