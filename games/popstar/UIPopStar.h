#pragma once
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/AnimationPlayer.h"
#include "games/shell/GameHud.h"
#include "games/popstar/PopStarBubble.h"
#include "sdk/core/SDKViewLifeListener.h"

#include <memory>
#include <vector>

namespace games {

// The pop-star main screen: the star container, level, goal and score (counted up), the three props
// with their stocks and advert refills, the praise tips, the new-level banner, the score panel with
// its mascot, the SDK entrance buttons and the coin text; it also decides the tutorial's steps,
// which the overlay UIPopStarGuide draws. Everything it writes later (count-ups, delays, tweens)
// holds references that die with the view.
class UIPopStar : public GameHud {
public:
    static inline engine::Ref<UIPopStar> Instance;

    engine::Ref<engine::GameObject> PauseBtn, BombBtn, RefreshBtn, BrushBtn, NextGameBtn, AgainBtn;
    engine::Ref<engine::GameObject> BombBtnTV, RefreshBtnTV, BrushBtnTV;
    engine::Ref<engine::Text> GoalTxt, NowTxt, LvTxt, GoalDesTxt, NowDesTxt, LvDesTxt;
    engine::Ref<engine::Text> BombTxt, RefreshTxt, BrushTxt, coinText, nextText;
    engine::Ref<engine::Transform> bubbleParent;
    engine::Ref<engine::GameObject> NewLevel, Score, firework;
    engine::Ref<engine::Text> NewLevelTxt, Level, Core, levelTxt, GoalDesTxt1, CountTxt, ScoreTxt;
    std::vector<engine::Ref<engine::GameObject>> sdkBtns;
    engine::Ref<engine::GameObject> sdkBtn;
    engine::Ref<engine::GameObject> eff;
    engine::Ref<fw::AnimationPlayer> animationPlayer;
    std::vector<engine::Ref<engine::Transform>> poss;

    std::shared_ptr<sdk::SDKCallBack> listener;
    bool isWindmill = false;
    bool isReward = false;
    std::shared_ptr<PopStarBubble> _guidePopStarBubble;
    engine::Ref<engine::Canvas> canvas;

    void ShowNewLevel();
    void SetBtnState();
    void SetGuideDazi();
    void ShowTips(int index);
    void SetScore(int count);
    void Slot(bool flag);
    void SetNow();
    void SetNow(int add, int totalAdd);
    void SetGoal();
    void SetLv();
    void SetLanguage();
    void PlayStarEndEff(bool isEnd);
    void CurrencyUpdate(double amount);
    void NewGameSetView();
    void SetSDKBtn() {}

    // The buttons' handlers, as a player's tap reaches them.
    void BombBtnClick();
    void RefreshBtnClick();
    void BrushBtnClick();
    void NextGameBtnClick();
    void AgainBtnClick();
    void SdkBtnClick(int index);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetUp();
    void MoveGuideOn();
    void RefillByAdvert(std::function<void()> reward);
    // Points the overlay at `target` and lifts it; false when the target is not shown.
    bool PointAt(engine::GameObject* target);
    std::shared_ptr<engine::Tween> pulse_;
    bool setUp_ = false;
    int currencyListener_ = -1;
};

} // namespace games
