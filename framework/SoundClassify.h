#pragma once
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>

namespace fw {

// The names of the games' clips: effects and music are enumerations whose values index fixed name
// tables, and each clip is loaded once per scene from "AudioClip/" + CurrentGameName + "/" + name.
// The clip values are a stored contract with the assets: keep names and numbers as they are.
class SoundClassify {
public:
    enum class SeType : std::int32_t {
        Boom = 0,
        Boom1 = 1,
        BombProp = 2,
        RefreshProp = 3,
        Cool = 4,
        Crazy = 5,
        Nice = 6,
        Button = 7,
        Electricity = 8,
        GameAward = 9,
        None = 9999,  // no clip: every effect operation ignores it
    };
    enum class BGMType : std::int32_t { BGM1 = 0, BGM2 = 1 };

    static constexpr const char* SeNames[] = {"Boom", "Boom1", "BombProp", "refreshProp", "cool",
                                              "crazy", "nice", "Button", "electricity", "GameAward"};
    static constexpr const char* BGMNames[] = {"BGM", "InitBgm"};

    // The clip of the effect from the sound component's clip map, loaded on first use. A clip missing
    // from the game's folder is remembered as missing (null). Needs a live SoundComponent.
    static std::shared_ptr<engine::AudioClip> GetSe(SeType seType);
    static std::shared_ptr<engine::AudioClip> GetBGM(BGMType bgmType);
    // False for every effect.
    static bool IsCannotDelaySe(SeType se);

    // The clip name of a value; empty for None and values outside the table.
    static std::string SeName(SeType seType);
    static std::string BGMName(BGMType bgmType);
};

} // namespace fw
