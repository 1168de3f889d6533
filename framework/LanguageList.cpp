/*
 * Loads the language table on first use and answers cell lookups by row and column. Rows come
 * either from the typed list or, when data is set, from a raw JSON array, and the row count and
 * cell access both make that same choice.
 */
#include "framework/LanguageList.h"

#include "engine/core/Log.h"
#include "engine/resources/TextAsset.h"
#include "framework/JsonHelper.h"
#include "framework/ResourcesComponent.h"

namespace fw {

namespace {

LanguageList Read() {
    LanguageList loaded;
    auto asset = ResourcesComponent::Instance()->Load<engine::TextAsset>("tablecs/Language");
    if (!asset || asset->Text().empty()) return loaded;
    auto parsed = JsonHelper::FromJson<LanguageList>(asset->Text());
    if (!parsed) {
        engine::Log::Error("tablecs/Language: " + parsed.error());
        return loaded;
    }
    // Moves the rows out of the parsed result instead of copying them.
    return std::move(*parsed);
}

std::optional<LanguageList>& Table() {
    // The optional separates "not read yet" from "read but empty", so a missing or broken table is
    // not loaded again at every call.
    static std::optional<LanguageList> table;
    return table;
}

} // namespace

// Main thread only, like the resources component that reads it.
LanguageList& LanguageList::inst() {
    auto& table = Table();
    if (!table) table = Read();
    return *table;
}

// Destroys the table, so references obtained earlier from inst() must not be used afterwards.
void LanguageList::ResetForTests() { Table().reset(); }

int LanguageList::DataCount() const {
    // Raw data that is not an array counts as 0 rows, which makes Cell refuse every index before
    // it tries to subscript.
    if (data) return data->is_array() ? static_cast<int>(data->size()) : 0;
    return static_cast<int>(list.size());
}

// The member pointer and the column name denote the same cell in the two forms of the table, so
// each accessor must pass a matching pair.
std::string LanguageList::Cell(int index, std::string Language::*member, const char* column) const {
    if (index < 0 || index >= DataCount()) return "";
    if (data) {
        const auto& row = (*data)[static_cast<size_t>(index)];
        if (!row.is_object()) return "";
        auto it = row.find(column);
        return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
    }
    return list[static_cast<size_t>(index)].*member;
}

} // namespace fw
