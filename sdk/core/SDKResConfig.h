#pragma once
#include "sdk/core/SceneType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sdk {

// One reward page of the resource map: its type, the resource path of its view template, the
// sorting layer of its canvas and its layer.
struct SDKUIConfig {
    SceneType type = SceneType::None;
    std::string view;
    std::string sortingLayer = "Default";
    ShowType showType = ShowType::Free;
};

enum class SoundName : std::int32_t {
    GameAward = 0, GameCancel = 1, GameEnsure = 2, GameScratchComplete = 3, GameScratching = 4, GameSettle = 5,
    GameSlotStop = 6, GameWheel = 7,
};
enum class SoundType : std::int32_t { mp3 = 0, ogg = 1 };

std::string ToString(SoundName name);

// One SDK sound: `clip` is the resource path of the clip.
struct SDKAudioConfig {
    SoundName name = SoundName::GameAward;
    SoundType format = SoundType::mp3;
    std::string clip;
};

// The resource map of the reward pages, asset "SDKResConfig". Entries are authored by type name; an
// entry whose type, layer or sound is not a known name is left out with an error log. Loaded once on
// first use; a missing asset is looked for again at the next use.
class SDKResConfig {
public:
    static constexpr const char* AssetPath = "SDKResConfig";

    std::vector<SDKUIConfig> uiConfig;
    std::vector<SDKAudioConfig> audioConfig;

    // Null (with the error log "请先配置: JQSDK -> 资源配置") when the asset is missing or damaged.
    static SDKResConfig* Instance();
    static void Unload();

    // The first entry of that type, in list order; null when there is none.
    const SDKUIConfig* GetConfig(SceneType type) const;
};

} // namespace sdk
