#pragma once
#include "engine/anim/Sequence.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "framework/UI.h"
#include "games/guide/GuideMaskComponent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace games {

// The view of the table-driven guide: a talk bubble, a hand that points or drags, and the dim layer
// "Mask" with a round or square hole (drawn by the view's own GuideMaskComponent). Its short steps
// (the 0.2 s before a text, a hand or a hole shows) and its hand run on unscaled time, so a guide
// that stops the game's time still shows them. While the hand is being placed taps are blocked
// through the input-event component's click switch; the view gives the switch back when it closes.
class UIGuideComponent : public fw::UI {
public:
    static inline engine::Ref<UIGuideComponent> Instance;

    // Where the talk bubble ("Center") sits: 320 above the middle, the middle, 320 below.
    enum class PosType : int { Top = 0, Middle = 1, Bottom = 2 };

    engine::Ref<engine::GameObject> HandlePanel, Handle, Mask, YMask, FMask, y, f, TalkBG, Center, CenterText;
    engine::Ref<GuideMaskComponent> guideMask;
    engine::Ref<engine::Canvas> canvas;
    std::shared_ptr<engine::Sequence> handTween;
    bool isTouch = false;
    bool isClick = false;
    std::vector<int> localChessList;
    bool isShowMask = true;

    void Init();
    void TalkShow(const std::string& str);
    void ShowClick(engine::GameObject* go);
    // The hand drags along the world points for ever: 0.5 s, 0.25 s a point, 0.5 s, back to the first.
    void ShowDrag(const std::vector<engine::Vector3>& dragPos, const std::vector<int>& indexList);
    void MaskWindow(bool isShow);
    void TalkWindow(bool isShow);
    void HandWindow(bool isShow);
    void TalkWindowPos(int posType);
    void InitYuanMask(engine::GameObject* target);
    void InitFangMask(engine::GameObject* target);
    // A square hole of that size at a centre in the view canvas's local units.
    void InitMaskToV3(float width, float height, engine::Vector3 center);
    void InitMaskToTwoGo(engine::GameObject* go1, engine::GameObject* go2);
    // The middle of the object's rectangle in the view canvas's local units.
    engine::Vector2 GetPosition(engine::GameObject* go) const;
    void HideLine();
    void HideHandle();
    void ResetHandle();
    void ShowGuideImage(int guideType);
    void TalkBackClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Runs `then` after `seconds` of unscaled time, on this view (it dies with the view).
    void After(float seconds, std::function<void()> then);
    static engine::Coroutine Wait(float seconds, std::function<void()> then);
    void StopHand();
    void PlaceMarker(engine::GameObject* marker, engine::Vector2 centre, engine::Vector2 size);
    static engine::Vector3 WorldCentre(engine::GameObject* go);

    bool blockedClicks_ = false;  // this view turned the click switch off
    bool talkClosed_ = false;     // TalkBackClick has closed the view once
    std::vector<engine::Vector3> dragPoints_;
};

} // namespace games
