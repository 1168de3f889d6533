#pragma once
#include "engine/core/Log.h"
#include "engine/resources/TextAsset.h"
#include "framework/JsonHelper.h"
#include "framework/ResourcesComponent.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace games {

// The shared shape of the game tables: a table is the text asset "tablecs/<name>" holding
// {"list": [rows]}, read once by its first reader and kept for the rest of the run, across scenes.
// Rows are used as found, in file order; nothing re-indexes them by their id. A missing or empty
// asset is an empty table; text that does not read as the table is logged and read as empty too, so
// a broken file can never hand a game half a table.
//
// Derived: `struct TableRainList : TableList<TableRainList, TableRain> { static constexpr const char*
// kName = "TableRain"; ... }`, with one accessor per row field through Cell().
template <class Derived, class Row>
class TableList {
public:
    std::vector<Row> list;
    std::optional<nlohmann::json> data;  // set only by Init; counted before list when set

    static Derived& inst() {
        auto& slot = Slot();
        if (!slot) slot = std::make_unique<Derived>(Load());
        return *slot;
    }

    int DataCount() const {
        if (data) return data->is_array() || data->is_object() ? static_cast<int>(data->size()) : 0;
        return static_cast<int>(list.size());
    }

    void Init(nlohmann::json jsonData) { data = std::move(jsonData); }

    template <class V>
    void Json(V& v) { v("list", list); }

    // The loaded table is dropped so the next read loads the asset again. The program never calls
    // this: it exists for tests that point the resources at other tables.
    static void Forget() { Slot().reset(); }

protected:
    // Field `member` of row `index`; out of range gives the field's default.
    template <class T>
    T Cell(int index, T Row::*member) const {
        if (index < 0 || index >= static_cast<int>(list.size())) return T{};
        return list[static_cast<size_t>(index)].*member;
    }

private:
    static std::unique_ptr<Derived>& Slot() {
        static std::unique_ptr<Derived> slot;
        return slot;
    }

    static Derived Load() {
        const std::string name = Derived::kName;
        Derived table;
        auto* resources = fw::ResourcesComponent::Instance();
        auto asset = resources ? std::dynamic_pointer_cast<engine::TextAsset>(resources->GetAsset("tablecs", name)) : nullptr;
        if (!asset || asset->Text().empty()) return table;
        auto parsed = fw::JsonHelper::FromJson<Derived>(asset->Text());
        if (!parsed) {
            engine::Log::Error("tablecs/" + name + ": " + parsed.error());
            return table;
        }
        table.list = std::move(parsed->list);
        return table;
    }
};

} // namespace games
