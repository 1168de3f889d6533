#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/UI.h"

namespace games {

// The cash rain's play screen: the start mask, the 3-2-1-0 count-down that previews three item
// kinds with their points, the time left, the score with its bar over the three goals, the area in
// which the items fall, and the pause mask with its home button. It opens the prop screen while
// plays are left and the result when a play is final.
class UICashRain : public fw::UI {
public:
    static inline engine::Ref<UICashRain> Instance;

    engine::Ref<engine::Transform> TweenParent;
    engine::Ref<engine::Text> GradeTxt, GradeTxt0, GradeTxt1, GradeTxt2, TimeTxt, cdTxt, CountTxt;
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::GameObject> StopBtn, startMask, pauseMask, startBtn, continueBtn, homeBtn, hand;
    int localGrade = 0;
    int cdTween = 3;

    void ShowProp(int gameCount);
    // The start of a play's count-down.
    void PlayGame();
    void _PlayGame();
    void CDTween();
    void Timing(float gameTime, float time);
    void GradeChange(int grade);
    void GameOver(int gameCount);
    void PauseMask(bool isShow);
    void PlayGameMask(bool isShow);
    // The start mask's button: the same gates as the prop screen's start.
    void StartBtnClickEvent();

    // What a start asks for once the plays left are known not to be 0: state and configuration
    // present (else the failure report), and a completed advert for every play but the event's first.
    static void StartWithGates(int gameCount);
    // The grade bar's fill for score `s` over the goals; equal goals fill their stretch at once.
    static float GradeFill(int s, int level0, int level1, int level2);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowPlaysLeft(int gameCount);
};

} // namespace games
