/*
 * Opens the pop-star game: the start screen tops up the prop stocks for an unfinished tutorial,
 * and Play closes it and hands over to the board and the HUD. Both are reached through their
 * Instance references, and one that is not there is skipped. The pause dialog only supplies its
 * view type and the screen to return to; its behaviour comes from GamePauseDialog.
 */
#include "games/popstar/UIPopStarInit.h"
#include "games/shell/ViewParts.h"

#include "engine/anim/Tween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/device/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "framework/Data.h"
#include "framework/DelayComponent.h"
#include "framework/MonoEventComponent.h"
#include "framework/ReferenceCollector.h"
#include "framework/SoundComponent.h"
#include "framework/UIComponent.h"
#include "games/popstar/PopStarBubbleComponent.h"
#include "games/popstar/UIPopStar.h"
#include "games/shell/GameManager.h"
#include "games/shell/GamePlayerComponent.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/FloatModel.h"

namespace games {

using fw::Data;

// ---- start screen

void UIPopStarInit::Awake() {
    _UIType = fw::_UIType::UIPopStarInit;
    Instance = engine::Ref<UIPopStarInit>(this);
    auto* refs = GetComponent<fw::ReferenceCollector>();
    SetUpStartScreen(refs);
    (void)ObjectOf(refs, "CashTxt");
    homeBtn = ObjectOf(refs, "homeBtn");
    HomeTxt = ComponentOf<engine::Text>(ObjectOf(refs, "HomeTxt"));
    BindHome(homeBtn);
    // While the tutorial runs, the step to resume gets stock to be done with.
    const int step = Data::PopStarGuideDazi();
    // Steps 1 and 4 are rewound to 0 and 3, steps that UIPopStarGuide::GuideDes has a text for.
    // The stocks are set to 3, not raised by 3, and props of steps already passed keep their
    // count: at step 2 the bombs are left alone.
    if (step == 0 || step == 1) {
        Data::SetPopStarBombCount(3);
        Data::SetPopStarRefreshCount(3);
        Data::SetPopStarBrushCount(3);
        Data::SetPopStarWindmillCount(3);
        Data::SetPopStarGuideDazi(0);
    } else if (step == 2) {
        Data::SetPopStarRefreshCount(3);
        Data::SetPopStarBrushCount(3);
        Data::SetPopStarWindmillCount(3);
    } else if (step == 3 || step == 4) {
        Data::SetPopStarBrushCount(3);
        Data::SetPopStarWindmillCount(3);
        Data::SetPopStarGuideDazi(3);
    } else if (step == 5) {
        Data::SetPopStarWindmillCount(3);
    }
}

void UIPopStarInit::Start() {
    // One above the view's own order, so the mascot is drawn in front of this screen.
    if (auto* mascot = armature.Get()) mascot->SetSortingOrder(sortingOrder + 1);
    StartStartScreen(60);
}

void UIPopStarInit::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
}

// The two switches unfold one after the other, and fold back in the reverse order.
std::vector<GameStartScreen::FoldStep> UIPopStarInit::FoldSteps() const {
    return {{VibrationBtn, 0, 0.2f}, {SoundBtn, 0.1f, 0.1f}};
}

void UIPopStarInit::RelabelHud() {
    // The HUD lies under this screen with its texts already written, so a change of language has
    // to be passed on to it.
    if (auto* hud = UIPopStar::Instance.Get()) hud->SetLanguage();
}

void UIPopStarInit::PlayBtnClickEvent() {
    if (auto* sound = fw::SoundComponent::Instance.Get()) sound->PlayBgm(fw::SoundClassify::BGMType::BGM1);
    Close(fw::_UIType::UIPopStarInit);
    // The board starts its game before the HUD makes its entrance. Passing true sets the HUD's
    // isInit, after which further calls to ComeInAnimation replay the entrance but start no new
    // look-around loop.
    if (auto* board = PopStarBubbleComponent::Instance.Get()) board->NewGame();
    if (auto* hud = UIPopStar::Instance.Get()) hud->ComeInAnimation(true);
}

// ---- pause dialog

void UIPopStarPause::Awake() {
    Instance = engine::Ref<UIPopStarPause>(this);
    // The second argument is the screen that HomeBtnClickEvent opens once this dialog is closed.
    SetUp(fw::_UIType::UIPopStarPause, fw::_UIType::UIPopStarInit);
}

void UIPopStarPause::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
}

} // namespace games
