/*
 * Expands the property table twice: once into a getter and setter for each property, once into a
 * constant array that describes them. Both come from the same list, so a new table row needs no
 * edit here.
 */
#include "framework/Data.h"

#include "engine/storage/PlayerPrefs.h"

#include <array>

namespace fw {

#define FW_DATA_DEFINE_Int(name, key, defaultValue) \
    std::int32_t Data::name() { return engine::PlayerPrefs::GetInt(key, defaultValue); } \
    void Data::Set##name(std::int32_t value) { engine::PlayerPrefs::SetInt(key, value); }
#define FW_DATA_DEFINE_Text(name, key, defaultValue) \
    std::string Data::name() { return engine::PlayerPrefs::GetString(key, defaultValue); } \
    void Data::Set##name(std::string_view value) { engine::PlayerPrefs::SetString(key, value); }
// The kind is pasted onto the macro name: X(Int, Music, "Music", 1) picks the Int form and yields
// Data::Music() and Data::SetMusic().
#define FW_DATA_DEFINE(kind, name, key, defaultValue) FW_DATA_DEFINE_##kind(name, key, defaultValue)
FW_DATA_PROPERTIES(FW_DATA_DEFINE)
#undef FW_DATA_DEFINE
#undef FW_DATA_DEFINE_Text
#undef FW_DATA_DEFINE_Int

namespace {

// Only the default matching the row's kind carries meaning; the other is a filler.
#define FW_DATA_ROW_Int(name, key, defaultValue) Data::Property{#name, key, Data::Kind::Int, defaultValue, ""},
#define FW_DATA_ROW_Text(name, key, defaultValue) Data::Property{#name, key, Data::Kind::Text, 0, defaultValue},
#define FW_DATA_ROW(kind, name, key, defaultValue) FW_DATA_ROW_##kind(name, key, defaultValue)
constexpr Data::Property properties[] = {FW_DATA_PROPERTIES(FW_DATA_ROW)};
#undef FW_DATA_ROW
#undef FW_DATA_ROW_Text
#undef FW_DATA_ROW_Int

} // namespace

std::span<const Data::Property> Data::Properties() { return properties; }

} // namespace fw
