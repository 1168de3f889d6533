#pragma once
#include "engine/core/Ref.h"
#include "framework/IComponent.h"

#include <functional>
#include <string>

namespace games {

// Stand-in until the cash-rain game arrives: the two start-up requests the root view sends, to the
// game service's real paths, each ending in exactly one of its callbacks (a reply whose code is not
// 0 is a failure). The play, its items and the score upload come with the game, which replaces this
// header in place.
class CashRainComponent : public fw::IComponent {
public:
    static inline engine::Ref<CashRainComponent> Instance;

    void GetGameData(std::function<void()> success, std::function<void(const std::string&)> fail);
    void GetGameConfig(std::function<void()> finish, std::function<void()> fail);

protected:
    void Awake() override { Instance = engine::Ref<CashRainComponent>(this); }
};

} // namespace games
