#pragma once
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/shell/GameHud.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace games {

class Bubble;

// The crazy-bomb game's main screen: the jar (bubble container and walls), level, goal and score,
// the four prop buttons with their stocks and advert refills, praise tips, the end-of-level score
// panel and the mascot; it also decides the prop tutorial's steps. The board calls it throughout.
class UICrazyBomb : public GameHud {
public:
    static inline engine::Ref<UICrazyBomb> Instance;

    engine::Ref<engine::RectTransform> rectT;
    engine::Ref<engine::GameObject> PauseBtn, BombBtn, RefreshBtn, BrushBtn, WindmillBtn;
    engine::Ref<engine::GameObject> BombBtnTV, RefreshBtnTV, BrushBtnTV, WindmillBtnTV;
    engine::Ref<engine::GameObject> NextGameBtn, AgainBtn;
    engine::Ref<engine::Text> GoalTxt, NowTxt, LvTxt, GoalDesTxt, NowDesTxt, LvDesTxt;
    engine::Ref<engine::Text> BombTxt, RefreshTxt, BrushTxt, WindmillTxt;
    engine::Ref<engine::Transform> bubbleParent, FractionParent;
    engine::Ref<engine::GameObject> NewLevel, Score, firework;
    engine::Ref<engine::Text> NewLevelTxt, Level, Core, levelTxt, GoalDesTxt1, CountTxt, ScoreTxt;
    engine::Ref<engine::EdgeCollider2D> edgeCollider2D;
    engine::Ref<engine::Transform> Point1, Point2;
    engine::Ref<engine::Text> coinText, nextText;
    std::vector<engine::Ref<engine::Transform>> poss;
    // The SDK's entrance buttons: 0 the row's first entrance, 1 old-player invitation, 2 bonus pool,
    // 3 newcomer welfare, 4 daily bonus; `sdkBtn` the integral wall. What each opens is its entrance
    // component's business; the HUD keeps only their guide flags and who may show.
    std::vector<engine::Ref<engine::GameObject>> sdkBtns;
    engine::Ref<engine::GameObject> sdkBtn;
    engine::Ref<engine::GridLayoutGroup> sdkBtnHLG;

    bool isReward = false;
    bool setGuideDazi = true;
    std::shared_ptr<Bubble> guideBubble;
    engine::Ref<engine::Canvas> canvas;

    void ShowNewLevel(bool init);
    void SetBtnState();
    void SetGuideDazi();
    void ShowTips(int index);
    void SetScore(std::int32_t count);
    void Slot();
    void SetNow();
    void SetNow(std::int32_t add, std::int32_t totalAdd);
    void SetGoal();
    void SetLv();
    void SetLanguage();
    void SetBoxBar() {}
    void CurrencyUpdate(double amount);
    void NewGameSetView();
    void SetSDKBtn();
    void SetSdkHLG(bool flag);
    // A tap on SDK button `index` of `sdkBtns`, and on the integral-wall button.
    void SdkBtnClick(int index);
    void SdkBtnClick();
    // Tutorial steps after a bomb tap and after a brush has popped its bubbles.
    void AfterBombTap();
    void AfterBrush();
    // The prop buttons' handlers (0 bomb, 1 refresh, 2 brush, 3 windmill).
    void OnProp(int prop);
    void OnNextGame();
    void OnAgain();
    // While locked (a sweep, the score panel), the prop buttons take no taps.
    void LockProps(bool locked);
    bool PropsLocked() const { return propsLocked_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void FitJar();
    engine::GameObject* SdkButton(std::size_t index) const;
    void SdkGuideDone(bool buttons);
    void RefillByAdvert(int prop);
    void Reward(int prop);
    void ExitCleanup();
    bool propsLocked_ = false;
};

} // namespace games
