/*
 * A tap on the gift or its text button plays a pulse on the gift and then asks the reward dialog
 * for an advert-paid reward; the no-thanks button closes the page and may bring an interstitial.
 * isLockView is set from the accepted tap until the pulse ends, and both opening and closing
 * return early while it is set. Limits, scene settings and click reports go through the shared
 * PopupBoxModel.
 */
#include "sdk/pages/boxes/JQPopupBoxView.h"

#include "engine/anim/Animation.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "sdk/core/AudioManager.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/SDKResConfig.h"
#include "sdk/pages/PopupBoxModel.h"
#include "sdk/pages/boxes/BoxPageSupport.h"
#include "sdk/pages/boxes/JQRewardView.h"

namespace sdk {
namespace {

engine::Transform* Gift(const engine::Ref<engine::Button>& button) {
    auto* b = button.Get();
    return b ? b->GetTransform() : nullptr;
}

} // namespace

void JQPopupBoxView::Start() {
    JQView::Start();
    engine::Ref<JQPopupBoxView> self(this);
    auto open = [self] {
        if (auto* view = self.Get()) view->OpenBox();
    };
    if (auto* b = boxBtn.Get()) b->onClick.Add(self, open);
    if (auto* b = boxTextBtn.Get()) b->onClick.Add(self, open);
    if (auto* b = noThanksBtn.Get()) b->onClick.Add(self, [self] {
        if (auto* view = self.Get()) view->CloseView(true);
    });
}

void JQPopupBoxView::OpenBox() {
    if (auto* audio = AudioManager::Instance.Get()) audio->SoundPlay(ToString(SoundName::GameEnsure), 1);
    if (isLockView) return;
    auto* model = PopupBoxModel::Instance();
    // Reported before the limit test, so a tap refused by the limit still counts as a click, while
    // a tap during the pulse does not.
    model->ReportEvent_spinClick();
    if (model->IsUpLimit()) {
        JQToastView::ShowLimitTips();
        return;
    }
    isLockView = true;
    PlayScaleAni();
}

void JQPopupBoxView::PlayScaleAni() {
    if (auto* clip = boxAni.Get()) clip->Stop("popupBoxIdle");
    auto* gift = Gift(boxBtn);
    auto sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::TweenScale(gift, 1.05f, 0.2f))
        .Append(engine::TweenScale(gift, 0.7f, 0.3f))
        .Append(engine::TweenScale(gift, 1.2f, 0.3f));
    engine::Ref<JQPopupBoxView> self(this);
    sequence->SetTarget(this).OnComplete([self] {
        auto* view = self.Get();
        if (!view) return;
        auto* model = PopupBoxModel::Instance();
        JQRewardView::ShowView(ToString(model->source), true, model->SceneConfig && model->SceneConfig->doubles == 1);
        if (auto* giftNow = Gift(view->boxBtn)) engine::Tweens::Kill(giftNow);
        // The lock has to go first: CloseView returns at once while it is set, and the page would
        // stay open behind the reward.
        view->isLockView = false;
        view->CloseView(false);
    });
}

void JQPopupBoxView::CloseView(bool isClickQuit) {
    if (isLockView) return;
    if (auto* gift = Gift(boxBtn)) engine::Tweens::Kill(gift);
    Destroy();
    auto* model = PopupBoxModel::Instance();
    // Runs for both ways of closing; the cancel report and the interstitial below are for the
    // player's refusal alone.
    MarkShown(model, false);
    if (!isClickQuit) return;
    ReportEvent_buttomClickCancel();
    if (model->IsShowInterstitialAd()) PlayInterstitialAdvert("PopupBox");
}

} // namespace sdk
