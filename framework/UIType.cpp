/*
 * Maps a view type to its name by using the enum's number as an index into one table, so 9 gives
 * "UICashRain".
 */
#include "framework/UIType.h"

#include "framework/UtilsCollections.h"

namespace fw {

// The order must follow the numbers of _UIType, or NameOf returns another view's name.
const std::array<std::string, 19> UIType::UITypes = {
    Root, UILoading, UIMain, UIMask, UITips, UIGuide, UICashRainGameProp, UICashRainGameOver, UICashRainLoading,
    UICashRain, UICrazyInit, UICrazyBomb, UICrazyPause, UICrazyGuide, UITryAgain, UIPopStar, UIPopStarGuide,
    UIPopStarInit, UIPopStarPause,
};

std::string UIType::NameOf(_UIType type) { return UtilsCollections::GetByIndex(UITypes, static_cast<int>(type)); }

} // namespace fw
