/*
 * Labels a text element by key and relabels it whenever the country changes.
 */
#include "sdk/core/LanguageText.h"

#include "engine/core/GameObject.h"
#include "sdk/core/LanguagesTool.h"

namespace sdk {

void LanguageText::Start() {
    text = engine::Ref<engine::Text>(GetGameObject()->GetComponent<engine::Text>());
    Refresh();
    // The listener captures a Ref, so a label already destroyed reads as null.
    auto self = engine::Ref<LanguageText>(this);
    LanguagesTool::countryChanged.Add(self, [self] {
        if (auto* label = self.Get()) label->Refresh();
    });
}

void LanguageText::Refresh() {
    if (auto* element = text.Get()) element->SetText(LanguagesTool::Ins()->GetTextByKey(LanguageKey));
}

} // namespace sdk
