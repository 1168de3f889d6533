#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "sdk/core/JQView.h"
#include "sdk/pages/boxes/ScrollMachine.h"

#include <cstdint>
#include <optional>

namespace engine {
class Button;
class GameObject;
class Text;
}

namespace fw {
class ButtonCustom;
}

namespace sdk {

// The slot machine: each spin is bought with a rewarded advert; the three reels then stop, 0.3 s
// apart, all on the model's award, and a second after the last one the box reward pays without a
// further advert. A visit allows the configured spins, no more than today's remaining shows; after
// the last one the page closes by itself. Busy from a spin tap until the reward starts.
class JQSlotView : public JQView {
public:
    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::Text> currentText;
    engine::Ref<fw::ButtonCustom> playBtn;
    engine::Ref<engine::GameObject> videoObj;
    engine::Ref<ScrollMachine> match1, match2, match3;
    int playTimes = 0;
    int levelMaxPerRound = -1;
    int click = 0;
    std::optional<std::int64_t> lastClickTime;  // none: the earliest time
    engine::Ref<engine::Button> debugBtn;

    void Layout();
    void UpdateBtn();
    void Play();
    void StartScroll();
    engine::Coroutine PlayEnd();
    void Close(bool isClick);
    void OpenDebug();
    void GameStart();

protected:
    void Start() override;
};

} // namespace sdk
