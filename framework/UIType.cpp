#include "framework/UIType.h"

namespace fw {

const std::array<std::string, 19> UIType::UITypes = {
    Root, UILoading, UIMain, UIMask, UITips, UIGuide, UICashRainGameProp, UICashRainGameOver, UICashRainLoading,
    UICashRain, UICrazyInit, UICrazyBomb, UICrazyPause, UICrazyGuide, UITryAgain, UIPopStar, UIPopStarGuide,
    UIPopStarInit, UIPopStarPause,
};

std::string UIType::NameOf(_UIType type) {
    auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= static_cast<std::int32_t>(UITypes.size())) return {};
    return UITypes[static_cast<size_t>(index)];
}

} // namespace fw
