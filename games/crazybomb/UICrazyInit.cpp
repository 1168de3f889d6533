/*
 * Builds the start screen and the pause dialog, each from its scene object's Awake. The start
 * screen looks up its objects by name, wires the taps and decides which SDK buttons show; Start
 * then puts the mascot in front, runs the shared start-up and asks for the banner. Play closes
 * this screen and hands over to the board and the HUD, which are reached through their static
 * Instance. Both classes register in an Instance of their own and leave it in OnDestroy. Most of
 * the common behaviour sits in the base classes.
 */
#include "games/crazybomb/UICrazyInit.h"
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
#include "games/crazybomb/BubbleComponent.h"
#include "games/crazybomb/UICrazyBomb.h"
#include "games/shell/GameManager.h"
#include "games/shell/GamePlayerComponent.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/DEDADUredode.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SceneType.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/FloatModel.h"

namespace games {

using fw::Data;


// ---- start screen

void UICrazyInit::Awake() {
    _UIType = fw::_UIType::UICrazyInit;
    Instance = engine::Ref<UICrazyInit>(this);
    auto* refs = GetComponent<fw::ReferenceCollector>();
    SetUpStartScreen(refs);
    PrivacyAgreementBtn = ObjectOf(refs, "PrivacyAgreementBtn");
    CoinBtn = ObjectOf(refs, "CoinBtn");
    CashBtn = ObjectOf(refs, "CashBtn");
    CashTxt = ComponentOf<engine::Text>(ObjectOf(refs, "CashTxt"));
    HomeBtn = ObjectOf(refs, "HomeBtn");
    HomeTxt = ComponentOf<engine::Text>(ChildOf(HomeBtn, "Text"));
    // The buttons are numbered from 0 and the first missing number ends the loop, so a gap hides
    // the ones after it: with 0, 1 and 3 present only 0 and 1 are taken. SetSDKBtn depends on
    // these positions.
    for (int i = 0;; ++i) {
        auto button = ObjectOf(refs, "sdkBtns" + std::to_string(i));
        if (!button) break;
        sdkBtns.push_back(button);
    }
    sdkBtn = ObjectOf(refs, "sdkBtn");

    auto self = engine::Ref<UICrazyInit>(this);
    auto* events = fw::MonoEventComponent::Instance();
    events->AddClickTrigger(PrivacyAgreementBtn.Get(), [self] { if (auto* v = self.Get()) v->PrivacyAgreementBtnClickEvent(); });
    BindHome(HomeBtn);
    const auto& login = sdk::FrameConst::loginInfo;
    // Without login data the balance counts as 0, which hides the cash button. A balance of 1
    // wires both buttons; other values leave them as they are laid out, with no tap handler from
    // here.
    const int balance = login ? login->configDto.gameScenesMap.Balance : 0;
    if (balance == 1) {
        events->AddClickTrigger(CoinBtn.Get(), [self] { if (auto* v = self.Get()) v->CoinBtnClickEvent(); });
        events->AddClickTrigger(CashBtn.Get(), [self] { if (auto* v = self.Get()) v->CashBtnClickEvent(); });
    } else if (balance == 0) {
        Show(CashBtn, false);
    }
    SetSDKBtn();
}

void UICrazyInit::Start() {
    if (auto* mascot = armature.Get()) mascot->SetSortingOrder(sortingOrder + 5);
    StartStartScreen(50);
    sdk::AdModel::ShowBanner("");
}

void UICrazyInit::OnDestroy() {
    // Cleared only while it still points here, so a screen that registered later keeps its entry.
    if (Instance.Get() == this) Instance = {};
}

// The switches unfold one after another from the top, and fold back from the bottom.
std::vector<GameStartScreen::FoldStep> UICrazyInit::FoldSteps() const {
    return {{VibrationBtn, 0, 0.2f}, {SoundBtn, 0.1f, 0.1f}, {PrivacyAgreementBtn, 0.2f, 0}};
}

void UICrazyInit::RelabelHud() {
    if (auto* hud = UICrazyBomb::Instance.Get()) hud->SetLanguage();
}

void UICrazyInit::PlayBtnClickEvent() {
    if (auto* sound = fw::SoundComponent::Instance.Get()) sound->PlayBgm(fw::SoundClassify::BGMType::BGM1);
    Close(fw::_UIType::UICrazyInit);
    if (auto* board = BubbleComponent::Instance.Get()) board->Recovery();
    if (auto* hud = UICrazyBomb::Instance.Get()) hud->ComeInAnimation(true);
}

// The stored guide step opens the buttons one by one: below 0 shows none, 0 shows the first, 1
// adds the second, and from 2 on the loop shows them all.
void UICrazyInit::SetSDKBtn() {
    const int s = Data::SDKBtnGuideDazi();
    for (std::size_t i = 0; i < sdkBtns.size(); ++i) Show(sdkBtns[i], s >= 2 || (s >= 0 && s >= static_cast<int>(i)));
    // Button 1 is decided again after the loop, because its entrance must be open as well. At step
    // 1 it can show, while the integral wall below needs its own entrance and step 2.
    if (sdkBtns.size() > 1)
        Show(sdkBtns[1], sdk::DEDADUredode::SceneEntrance(sdk::ExtendsSceneType::OldInvited) && s > 0);
    Show(sdkBtn, sdk::DEDADUredode::SceneEntrance(sdk::ExtendsSceneType::IntegralWall) && s > 1);
}

// ---- pause dialog

void UICrazyPauseComponent::Awake() {
    Instance = engine::Ref<UICrazyPauseComponent>(this);
    SetUp(fw::_UIType::UICrazyPause, fw::_UIType::UICrazyInit);
}

void UICrazyPauseComponent::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
}

} // namespace games
