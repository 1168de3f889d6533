#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "sdk/core/JQView.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
}
namespace fw {
class ButtonCustom;
}

namespace sdk {

class ScratcherCard;

// The scratch-card page: a stack of two cards. The front card is unlocked by a rewarded advert,
// scratched until its cover is 70 % gone, shows its three award cells and, a second later, pays
// through the reward dialog; the next card of the visit is then laid, locked again, until the
// visit's count is played. The page is busy during an advert, the win pause and a card swap, and
// ignores its close and unlock buttons meanwhile.
class JQScratcherView : public JQView {
public:
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<ScratcherCard> currentCard;
    engine::Ref<ScratcherCard> nextCard;
    engine::Ref<engine::Text> cardsLeftText;
    engine::Ref<engine::GameObject> lockView;
    engine::Ref<fw::ButtonCustom> videoBtn;
    engine::Ref<engine::Text> tipsText;
    engine::Ref<engine::GameObject> guideView;
    engine::Ref<engine::GameObject> handObj;
    std::vector<engine::Vector3> path;  // the finger guide's points, local to the guide layer
    int curCardIndex = 0;
    int nextCardIndex = 1;
    int totalCardNum = 8;
    int playTimes = 0;
    int levelMaxPerRound = -1;
    engine::Vector3 currentCardPos, nextCardPos;
    bool isCardEventBind = false;

    void Layout();
    void CardInit();
    void CurCardUpdate(int cardId, bool isLockEaser);
    void NextCardUpdate(int cardId);
    void CardEventBind();
    void UpdateLockView();
    void GuideCheck(bool isAdBack);
    void UpdateLeftCard();
    void VedioClick();
    void EaserStart();
    void EaserEnd();
    void EaserProgressUpdate(double) {}
    void SettlementComplete();
    void CloseView(bool isClick);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Coroutine GameEnd();
    engine::Coroutine ShowGuide();
    void Unlocked();
    int settlementListener_ = -1;
};

} // namespace sdk
