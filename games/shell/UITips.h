#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/UI.h"

#include <string>

namespace games {

// A tip that closes itself after a while (1000 s unless told otherwise).
class UITips : public fw::UI {
public:
    static inline engine::Ref<UITips> Instance;
    engine::Ref<engine::Text> Tips;
    engine::Ref<engine::Canvas> bg;
    float time = 1000;
    int order = 0;

    void Init(const std::string& tips, float delayTime);

protected:
    void Awake() override;
};

} // namespace games
