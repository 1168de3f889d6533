#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace fw {

// The games' views. A value's name is both the key of the view stack and the file name of the
// view's template, so the member names and the texts of UIType must stay identical.
enum class _UIType : std::int32_t {
    Root = 0, UILoading = 1, UIMain = 2, UIMask = 3, UITips = 4, UIGuide = 5, UICashRainGameProp = 6,
    UICashRainGameOver = 7, UICashRainLoading = 8, UICashRain = 9, UICrazyInit = 10, UICrazyBomb = 11,
    UICrazyPause = 12, UICrazyGuide = 13, UITryAgain = 14, UIPopStar = 15, UIPopStarGuide = 16,
    UIPopStarInit = 17, UIPopStarPause = 18
};

// The names of the views: UITypes is indexed by _UIType; one constant per name.
struct UIType {
    static const std::array<std::string, 19> UITypes;
    // The name of a type; empty for a value outside the table.
    static std::string NameOf(_UIType type);

    static constexpr const char* Root = "Root";
    static constexpr const char* UILoading = "UILoading";
    static constexpr const char* UIMain = "UIMain";
    static constexpr const char* UIMask = "UIMask";
    static constexpr const char* UITips = "UITips";
    static constexpr const char* UIGuide = "UIGuide";
    static constexpr const char* UICashRainGameProp = "UICashRainGameProp";
    static constexpr const char* UICashRainGameOver = "UICashRainGameOver";
    static constexpr const char* UICashRainLoading = "UICashRainLoading";
    static constexpr const char* UICashRain = "UICashRain";
    static constexpr const char* UICrazyInit = "UICrazyInit";
    static constexpr const char* UICrazyBomb = "UICrazyBomb";
    static constexpr const char* UICrazyPause = "UICrazyPause";
    static constexpr const char* UICrazyGuide = "UICrazyGuide";
    static constexpr const char* UITryAgain = "UITryAgain";
    static constexpr const char* UIPopStar = "UIPopStar";
    static constexpr const char* UIPopStarGuide = "UIPopStarGuide";
    static constexpr const char* UIPopStarInit = "UIPopStarInit";
    static constexpr const char* UIPopStarPause = "UIPopStarPause";
};

} // namespace fw
