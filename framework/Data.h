#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The saved state of the games and the framework: every property is one stored-settings key with a
// fixed default, read and written straight through, nothing kept in memory. The keys, kinds and
// defaults are a stored format: a build must read unchanged what an earlier one wrote.
//
// X(kind, property, stored key, default), in declared order. Kind Int is a 32-bit signed integer,
// Text a text. The stored key is the property's name, except PropGuide, stored under "BoxReward".
#define FW_DATA_PROPERTIES(X) \
    X(Text, Coin, "Coin", "0") \
    X(Text, Cash, "Cash", "0") \
    X(Text, Bonus, "Bonus", "0") \
    X(Text, Money, "Money", "0") \
    X(Int, Music, "Music", 1) \
    X(Int, Sound, "Sound", 1) \
    X(Int, Shock, "Shock", 1) \
    X(Int, NewGuide, "NewGuide", 0) \
    X(Int, YSTK, "YSTK", 1) \
    X(Int, ADSMusic, "ADSMusic", 1) \
    X(Int, ADSSound, "ADSSound", 1) \
    X(Int, IsGuide, "IsGuide", 0) \
    X(Int, _Year, "_Year", 0) \
    X(Int, _Month, "_Month", 0) \
    X(Int, _Day, "_Day", 0) \
    X(Int, GameDay, "GameDay", 1) \
    X(Int, _Sign, "_Sign", 0) \
    X(Int, Year, "Year", 0) \
    X(Int, Month, "Month", 0) \
    X(Int, Day, "Day", 0) \
    X(Int, Days, "Days", 1) \
    X(Int, GuideOpen, "GuideOpen", 0) \
    X(Int, LanguagesToolKey, "LanguagesToolKey", 0) \
    X(Int, FirstEnterGame, "FirstEnterGame", 0) \
    X(Text, CashRainGameTime, "CashRainGameTime", "") \
    X(Text, CashRainProtectTime, "CashRainProtectTime", "") \
    X(Text, CashRainGoldTime, "CashRainGoldTime", "") \
    X(Text, Bubbles, "Bubbles", "") \
    X(Int, Level, "Level", -1) \
    X(Int, BoxLevel, "BoxLevel", 1) \
    X(Int, _Level, "_Level", 0) \
    X(Int, Now, "Now", 0) \
    X(Int, Revival, "Revival", 0) \
    X(Int, _Now, "_Now", 0) \
    X(Int, LastNow, "LastNow", 0) \
    X(Int, IsShowBonus, "IsShowBonus", 0) \
    X(Int, IsDailyBonus, "IsDailyBonus", 0) \
    X(Int, PopBoxCount, "PopBoxCount", 0) \
    X(Int, PopBox1Count, "PopBox1Count", 0) \
    X(Int, BubbleBoxCount, "BubbleBoxCount", 0) \
    X(Int, FloatBoxCount, "FloatBoxCount", 0) \
    X(Int, BombCount, "BombCount", 3) \
    X(Int, RefreshCount, "RefreshCount", 3) \
    X(Int, BrushCount, "BrushCount", 3) \
    X(Int, WindmillCount, "WindmillCount", 3) \
    X(Text, PropGuide, "BoxReward", "0,0,0,0") \
    X(Int, GuideDazi, "GuideDazi", -1) \
    X(Int, SDKBtnGuideDazi, "SDKBtnGuideDazi", 0) \
    X(Int, HowToPlay, "HowToPlay", 0) \
    X(Int, UseProp1, "UseProp1", 0) \
    X(Int, UseProp2, "UseProp2", 0) \
    X(Int, UseProp3, "UseProp3", 0) \
    X(Int, UseProp4, "UseProp4", 0) \
    X(Int, IsNew, "IsNew", 0) \
    X(Int, EliminateCount, "EliminateCount", 0) \
    X(Int, NewPTask, "NewPTask", 0) \
    X(Int, Vibration, "Vibration", 1) \
    X(Text, PopStarStarts, "PopStarStarts", "") \
    X(Int, PopStarLevel, "PopStarLevel", 0) \
    X(Int, _PopStarLevel, "_PopStarLevel", 0) \
    X(Int, PopStarNow, "PopStarNow", 0) \
    X(Int, PopStarRevival, "PopStarRevival", 0) \
    X(Int, _PopStarNow, "_PopStarNow", 0) \
    X(Int, PopStarLastNow, "PopStarLastNow", 0) \
    X(Int, PopStarIsShowBonus, "PopStarIsShowBonus", 0) \
    X(Int, PopStarPopBoxCount, "PopStarPopBoxCount", 0) \
    X(Int, PopStarBubbleBoxCount, "PopStarBubbleBoxCount", 0) \
    X(Int, PopStarFloatBoxCount, "PopStarFloatBoxCount", 0) \
    X(Int, PopStarPopupBoxCount, "PopStarPopupBoxCount", 0) \
    X(Int, PopStarEliminateCount, "PopStarEliminateCount", 0) \
    X(Int, PopStarNewPTask, "PopStarNewPTask", 0) \
    X(Int, PopStarBombCount, "PopStarBombCount", 3) \
    X(Int, PopStarRefreshCount, "PopStarRefreshCount", 3) \
    X(Int, PopStarRefresh, "PopStarRefresh", 0) \
    X(Int, PopStarBrushCount, "PopStarBrushCount", 3) \
    X(Int, PopStarWindmillCount, "PopStarWindmillCount", 1) \
    X(Int, PopStarGuideDazi, "PopStarGuideDazi", 0) \
    X(Int, PopStarHowToPlay, "PopStarHowToPlay", 1) \
    X(Int, PopStarBoxLevel, "PopStarBoxLevel", 1) \
    X(Int, PopStarUseProp1, "PopStarUseProp1", 0) \
    X(Int, PopStarUseProp2, "PopStarUseProp2", 0) \
    X(Int, PopStarUseProp3, "PopStarUseProp3", 0)

namespace fw {

class Data {
public:
    enum class Kind { Int, Text };
    // One row of the table above, for tools and the demo panel that list the saved state.
    struct Property {
        std::string_view name;
        std::string_view key;
        Kind kind;
        std::int32_t intDefault;       // Int properties
        std::string_view textDefault;  // Text properties
    };
    static std::span<const Property> Properties();

    // A getter named after each property, and Set + the name to store a value.
#define FW_DATA_DECLARE_Int(name) \
    static std::int32_t name(); \
    static void Set##name(std::int32_t value);
#define FW_DATA_DECLARE_Text(name) \
    static std::string name(); \
    static void Set##name(std::string_view value);
#define FW_DATA_DECLARE(kind, name, key, defaultValue) FW_DATA_DECLARE_##kind(name)
    FW_DATA_PROPERTIES(FW_DATA_DECLARE)
#undef FW_DATA_DECLARE
#undef FW_DATA_DECLARE_Text
#undef FW_DATA_DECLARE_Int
};

} // namespace fw
