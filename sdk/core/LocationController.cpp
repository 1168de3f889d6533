/*
 * Prepares one text element at start, font first and then wording; it does not follow later
 * changes of country.
 */
#include "sdk/core/LocationController.h"

#include "engine/core/GameObject.h"
#include "sdk/core/LanguagesTool.h"

#include <algorithm>
#include <cctype>

namespace sdk {

void LocationController::Start() {
    if (!text) text = engine::Ref<engine::Text>(GetGameObject()->GetComponent<engine::Text>());
    engine::Text* element = text.Get();
    if (!element) return;
    LanguagesTool* tool = LanguagesTool::Ins();
    tool->DefaultFont(element->GetFont());
    // Setting the font rebuilds the element's glyphs from the Thai face.
    if (tool->IsThai()) element->SetFont(tool->ThaiFont());
    // An empty id also counts as blank, since all_of is true on an empty range. The cast matters
    // because isspace is undefined for negative values.
    const bool blank = std::all_of(id.begin(), id.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    if (blank) return;
    element->SetText(tool->GetTextByKey(id));
}

} // namespace sdk
