#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/ReferenceCollector.h"
#include "framework/UIComponent.h"
#include "framework/UIType.h"

#include <string>

// The small look-ups the games' views share: a reference table's objects, their components and
// children held as engine references, texts by language key, showing, closing, and the one sound
// switch the player sees.
namespace games {

// The text of a language key in the player's language; "" before the sheets load.
std::string Tr(const std::string& key);

inline engine::Ref<engine::GameObject> ObjectOf(fw::ReferenceCollector* refs, const std::string& key) {
    return engine::Ref<engine::GameObject>(refs ? refs->Get<engine::GameObject>(key) : nullptr);
}

template <class T>
engine::Ref<T> ComponentOf(const engine::Ref<engine::GameObject>& object) {
    return engine::Ref<T>(object ? object->GetComponent<T>() : nullptr);
}

inline engine::Ref<engine::GameObject> ChildOf(const engine::Ref<engine::GameObject>& object, const std::string& name) {
    auto* child = object ? object->GetTransform()->Find(name) : nullptr;
    return engine::Ref<engine::GameObject>(child ? child->GetGameObject() : nullptr);
}

inline void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

inline void Close(fw::_UIType type) {
    if (auto* stack = fw::UIComponent::instance.Get()) stack->Remove(type);
}

// Whether sound effects play (the sound component's switch, else the saved one).
bool EffectsOn();
// Sound and music are one switch to the player: both take one new value, the opposite of the
// effects switch, so that they can never end up apart.
void FlipSoundSwitches();

} // namespace games
