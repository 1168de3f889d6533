/*
 * Describes the rows of the game tables and how JSON text becomes their fields. The first inst()
 * of a list type loads the asset named by its kName; the JSON reader then goes through the list's
 * Json to each row's Json, which pairs every key with the member it fills. After that the rows
 * stay in memory, and the accessors read them through Cell by position. A new field therefore
 * needs a member and a line in Json, and an accessor if code outside the board games reads it.
 */
#pragma once
#include "games/tables/TableList.h"

#include <string>

// The nine game tables under "tablecs": each row type as its file spells its fields, and its list
// type with one accessor per field. The board games read `inst().list` directly; the accessors are
// for everything else. Layout rows keep `id` equal to their position in the list, and a layout's
// `config` is a JSON text (an array of cells) inside the table's JSON.
namespace games {

// Id is only a value in the row. No look-up here searches by it, so code that wants a certain Id
// has to walk the list.
struct TableCrazyLevel {
    int Id = 0;
    int Goal = 0;
    // The quoted keys are the spelling in the file, upper and lower case included. Renaming a
    // member is free, but changing a key cuts the field off from its data.
    template <class V> void Json(V& v) { v("Id", Id); v("Goal", Goal); }
};
// The list type passes itself to TableList, so that inst() can return this type and Load can read
// its kName.
struct TableCrazyLevelList : TableList<TableCrazyLevelList, TableCrazyLevel> {
    // Load asks for the asset "tablecs/TableCrazyLevel" by this name and also puts it in the error
    // text, so it must match the asset and not the C++ type.
    static constexpr const char* kName = "TableCrazyLevel";
    int Id(int index) const { return Cell(index, &TableCrazyLevel::Id); }
    // The index is a position counted from 0: Goal(3) reads the fourth row whatever its Id.
    // Goal(-1), or Goal(10) in a table of ten rows, gives 0, which looks the same as a stored 0.
    int Goal(int index) const { return Cell(index, &TableCrazyLevel::Goal); }
};

// Unlike the level rows, the key here is a lower-case "id" while "Level" keeps its capital; both
// must stay as they are.
struct TableCrazyGameConfig {
    int id = 0;
    int Level = 0;
    // Reading the table leaves this as plain text. The inner JSON needs a second parse by whoever
    // uses the layout, and a mistake in it does not make the table itself fail to load.
    std::string config;
    template <class V> void Json(V& v) { v("id", id); v("Level", Level); v("config", config); }
};
struct TableCrazyGameConfigList : TableList<TableCrazyGameConfigList, TableCrazyGameConfig> {
    static constexpr const char* kName = "TableCrazyGameConfig";
    int id(int index) const { return Cell(index, &TableCrazyGameConfig::id); }
    int Level(int index) const { return Cell(index, &TableCrazyGameConfig::Level); }
    // Returns a copy of the whole text, or "" when the index is out of range; in a loop, call it
    // once per row and keep the result.
    std::string config(int index) const { return Cell(index, &TableCrazyGameConfig::config); }
};

// Has the same fields as TableCrazyLevel but is a type of its own, so each game's table loads and
// changes separately.
struct TablePopStarLevel {
    int Id = 0;
    int Goal = 0;
    template <class V> void Json(V& v) { v("Id", Id); v("Goal", Goal); }
};
// Its base is a different TableList instance from that of TableCrazyLevelList, so each has its own
// slot and loading one does not load the other.
struct TablePopStarLevelList : TableList<TablePopStarLevelList, TablePopStarLevel> {
    static constexpr const char* kName = "TablePopStarLevel";
    int Id(int index) const { return Cell(index, &TablePopStarLevel::Id); }
    int Goal(int index) const { return Cell(index, &TablePopStarLevel::Goal); }
};

// Several rows may carry the same Level, since nothing here checks that it is unique.
struct TablePopStarGameConfig {
    int id = 0;
    int Level = 0;
    std::string config;
    template <class V> void Json(V& v) { v("id", id); v("Level", Level); v("config", config); }
};
struct TablePopStarGameConfigList : TableList<TablePopStarGameConfigList, TablePopStarGameConfig> {
    static constexpr const char* kName = "TablePopStarGameConfig";
    int id(int index) const { return Cell(index, &TablePopStarGameConfig::id); }
    int Level(int index) const { return Cell(index, &TablePopStarGameConfig::Level); }
    std::string config(int index) const { return Cell(index, &TablePopStarGameConfig::config); }
};

// One step of a table-driven guide; the rows of one `id` form that guide, in table order.
struct TableGuide {
    int id = 0;
    int trigger_type = 0;
    int handle_type = 0;
    // Both trigger and handle values are text even where they hold a number, so the code that uses
    // them must convert them.
    std::string trigger_value1, trigger_value2, handle_value1, handle_value2;
    int can_skip = 0;
    int dazi_id = 0;
    int breakBack = 0;
    // Each key is tied to its member by name, so the order of these calls need not follow the
    // order of the keys in the file.
    template <class V> void Json(V& v) {
        v("id", id); v("trigger_type", trigger_type); v("handle_type", handle_type);
        v("trigger_value1", trigger_value1); v("trigger_value2", trigger_value2);
        v("handle_value1", handle_value1); v("handle_value2", handle_value2);
        v("can_skip", can_skip); v("dazi_id", dazi_id); v("breakBack", breakBack);
    }
};
struct TableGuideList : TableList<TableGuideList, TableGuide> {
    static constexpr const char* kName = "TableGuide";
    // The index is a row and not a guide: with ids 1, 1, 2 in the file, id(1) gives 1 and id(2)
    // gives 2. To collect a guide, compare the id of each row.
    int id(int index) const { return Cell(index, &TableGuide::id); }
    int trigger_type(int index) const { return Cell(index, &TableGuide::trigger_type); }
    int handle_type(int index) const { return Cell(index, &TableGuide::handle_type); }
    std::string trigger_value1(int index) const { return Cell(index, &TableGuide::trigger_value1); }
    std::string trigger_value2(int index) const { return Cell(index, &TableGuide::trigger_value2); }
    std::string handle_value1(int index) const { return Cell(index, &TableGuide::handle_value1); }
    std::string handle_value2(int index) const { return Cell(index, &TableGuide::handle_value2); }
    int can_skip(int index) const { return Cell(index, &TableGuide::can_skip); }
    int dazi_id(int index) const { return Cell(index, &TableGuide::dazi_id); }
    int breakBack(int index) const { return Cell(index, &TableGuide::breakBack); }
};

struct TableCrazyBox {
    int Id = 0;
    // Four separate columns, not an array: code that picks a box by number has to map that number
    // to a member itself.
    int Box1 = 0, Box2 = 0, Box3 = 0, Box4 = 0;
    template <class V> void Json(V& v) { v("Id", Id); v("Box1", Box1); v("Box2", Box2); v("Box3", Box3); v("Box4", Box4); }
};
struct TableCrazyBoxList : TableList<TableCrazyBoxList, TableCrazyBox> {
    static constexpr const char* kName = "TableCrazyBox";
    int Id(int index) const { return Cell(index, &TableCrazyBox::Id); }
    int Box1(int index) const { return Cell(index, &TableCrazyBox::Box1); }
    int Box2(int index) const { return Cell(index, &TableCrazyBox::Box2); }
    int Box3(int index) const { return Cell(index, &TableCrazyBox::Box3); }
    int Box4(int index) const { return Cell(index, &TableCrazyBox::Box4); }
};

// A falling kind of the cash rain: how many fall, how fast and how often, and what one is worth.
struct TableRain {
    int id = 0;
    int Items = 0;
    float FallTime = 0;
    // Fractions survive here because the members are floats; an int member could not hold 0.5.
    float refresh_interval1 = 0, refresh_interval2 = 0, speed_interval1 = 0, speed_interval2 = 0;
    int score = 0;
    template <class V> void Json(V& v) {
        v("id", id); v("Items", Items); v("FallTime", FallTime);
        v("refresh_interval1", refresh_interval1); v("refresh_interval2", refresh_interval2);
        v("speed_interval1", speed_interval1); v("speed_interval2", speed_interval2); v("score", score);
    }
};
struct TableRainList : TableList<TableRainList, TableRain> {
    static constexpr const char* kName = "TableRain";
    int id(int index) const { return Cell(index, &TableRain::id); }
    int Items(int index) const { return Cell(index, &TableRain::Items); }
    // A bad index gives 0 here too, so check the row before dividing by the result.
    float FallTime(int index) const { return Cell(index, &TableRain::FallTime); }
    float refresh_interval1(int index) const { return Cell(index, &TableRain::refresh_interval1); }
    float refresh_interval2(int index) const { return Cell(index, &TableRain::refresh_interval2); }
    float speed_interval1(int index) const { return Cell(index, &TableRain::speed_interval1); }
    float speed_interval2(int index) const { return Cell(index, &TableRain::speed_interval2); }
    int score(int index) const { return Cell(index, &TableRain::score); }
};

// This row has no id, so its position in the list is the only way to address it.
struct TableRainConfig {
    int Maximum_times = 0;
    int game_time = 0;
    int Protection_times = 0;
    template <class V> void Json(V& v) { v("Maximum_times", Maximum_times); v("game_time", game_time); v("Protection_times", Protection_times); }
};
struct TableRainConfigList : TableList<TableRainConfigList, TableRainConfig> {
    static constexpr const char* kName = "TableRainConfig";
    // An empty table also gives 0 for index 0, so a 0 may mean that the table did not load.
    int Maximum_times(int index) const { return Cell(index, &TableRainConfig::Maximum_times); }
    int game_time(int index) const { return Cell(index, &TableRainConfig::game_time); }
    int Protection_times(int index) const { return Cell(index, &TableRainConfig::Protection_times); }
};

struct TableRainReward {
    int id = 0;
    int Awards = 0;
    int goal = 0;
    // Stored as float, so a value such as 0.1 is only the nearest float; comparing it for equality
    // with the double 0.1 fails.
    float get_amount = 0;
    float share_ratio = 0;
    template <class V> void Json(V& v) { v("id", id); v("Awards", Awards); v("goal", goal); v("get_amount", get_amount); v("share_ratio", share_ratio); }
};
struct TableRainRewardList : TableList<TableRainRewardList, TableRainReward> {
    static constexpr const char* kName = "TableRainReward";
    int id(int index) const { return Cell(index, &TableRainReward::id); }
    int Awards(int index) const { return Cell(index, &TableRainReward::Awards); }
    int goal(int index) const { return Cell(index, &TableRainReward::goal); }
    float get_amount(int index) const { return Cell(index, &TableRainReward::get_amount); }
    float share_ratio(int index) const { return Cell(index, &TableRainReward::share_ratio); }
};

} // namespace games
