/*
 * Keeps one text element in step with the current language. Start finds the element, fills it and
 * then subscribes; each language change fills it again, and destruction unsubscribes.
 */
#include "framework/LanguageComponent.h"

#include "framework/EventDispatcher.h"
#include "framework/LanguageManager.h"

namespace fw {

// Takes effect only before Start, which reads the holder once and only when txt is unset.
void LanguageComponent::Init(engine::GameObject* textObject) { text = engine::Ref<engine::GameObject>(textObject); }

void LanguageComponent::Start() {
    if (!txt) {
        engine::GameObject* holder = text ? text.Get() : GetGameObject();
        txt = engine::Ref<engine::Text>(holder->GetComponent<engine::Text>());
    }
    Refresh();
    EventDispatcher::AddListener(LanguageManager::OnLanguageChangeKey, EventHandler(this, &LanguageComponent::OnLanguageChange));
    listening_ = true;
}

void LanguageComponent::OnDestroy() {
    // A component destroyed before its Start ran has nothing to remove. The handler built here
    // equals the one added in Start because owner and method are the same.
    if (listening_)
        EventDispatcher::RemoveListener(LanguageManager::OnLanguageChangeKey, EventHandler(this, &LanguageComponent::OnLanguageChange));
    listening_ = false;
}

void LanguageComponent::OnLanguageChange(const std::any&) { Refresh(); }

void LanguageComponent::Refresh() {
    if (auto* element = txt.Get()) element->SetText(LanguageManager::inst().GetTxt(key));
}

} // namespace fw
