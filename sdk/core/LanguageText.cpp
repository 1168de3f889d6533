#include "sdk/core/LanguageText.h"

#include "engine/core/GameObject.h"
#include "sdk/core/LanguagesTool.h"

namespace sdk {

void LanguageText::Start() {
    text = engine::Ref<engine::Text>(GetGameObject()->GetComponent<engine::Text>());
    if (auto* element = text.Get()) element->SetText(LanguagesTool::Ins()->GetTextByKey(LanguageKey));
}

} // namespace sdk
