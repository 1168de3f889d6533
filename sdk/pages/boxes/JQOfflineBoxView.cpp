/*
 * Lets the player pick one of several gifts, plays its opening and hands over to the reward
 * dialog, or closes on a refusal. Layout gives each gift its index and a callback; a tap goes from
 * GiftItem::OpenGift to Get, then through PlayMoveAni to OpenSettle. The lock set in Get holds
 * until OpenSettle and blocks further picks and the refusal button meanwhile.
 */
#include "sdk/pages/boxes/JQOfflineBoxView.h"

#include "engine/anim/Animation.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "framework/ButtonCustom.h"
#include "sdk/core/JQToastView.h"
#include "sdk/pages/OfflineBoxModel.h"
#include "sdk/pages/boxes/BoxPageSupport.h"
#include "sdk/pages/boxes/JQRewardView.h"

namespace sdk {

void GiftItem::Init(int at, std::function<void(int)> action) {
    index = at;
    callback = std::move(action);
}

// A tap before Init has supplied a callback does nothing.
void GiftItem::OpenGift() {
    if (callback) callback(index);
}

void GiftItem::Start() {
    engine::Ref<GiftItem> self(this);
    if (auto* button = close.Get()) button->onClick.Add(self, [self] {
        if (auto* gift = self.Get()) gift->OpenGift();
    });
}

void JQOfflineBoxView::Start() {
    JQView::Start();
    engine::Ref<JQOfflineBoxView> self(this);
    if (auto* button = noThankBtn.Get()) {
        button->onClick.Add(self, [self] {
            if (auto* view = self.Get()) view->CloseView(true);
        });
        auto* t = button->GetTransform();
        // The refusal button starts at zero size, waits 1.5 s and grows for 0.5 s, so it has its
        // full size 2 s after the start.
        t->SetLocalScale({0, 0, 0});
        engine::TweenScale(t, 1.0f, 0.5f)->SetDelay(1.5f);
    }
    Layout();
}

void JQOfflineBoxView::Layout() {
    engine::Ref<JQOfflineBoxView> self(this);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (auto* gift = items[i].Get()) gift->Init(static_cast<int>(i), [self](int index) {
            if (auto* view = self.Get()) view->Get(index);
        });
    }
}

void JQOfflineBoxView::Get(int index) {
    if (isLockView) return;
    if (index < 0 || static_cast<std::size_t>(index) >= items.size() || !items[static_cast<std::size_t>(index)]) return;
    auto* model = OfflineBoxModel::Instance();
    // Reported before the limit check, so a tap refused by the limit is counted too. That refusal
    // leaves the view unlocked, and the player can still quit.
    model->ReportEvent_spinClick();
    if (model->IsUpLimit()) {
        JQToastView::ShowLimitTips();
        return;
    }
    isLockView = true;
    PlayMoveAni(items[static_cast<std::size_t>(index)].Get());
}

void JQOfflineBoxView::PlayMoveAni(GiftItem* item) {
    for (auto& other : items)
        if (auto* gift = other.Get(); gift && gift != item) gift->GetGameObject()->SetActive(false);
    // The idle swing and the background are switched off so that only the gift itself travels.
    if (auto* clip = item->idle.Get()) clip->Stop();
    if (auto* image = item->bg.Get()) image->SetEnabled(false);
    engine::Ref<JQOfflineBoxView> self(this);
    engine::Ref<GiftItem> picked(item);
    // One second of movement, then the opened picture shows for another second: the reward dialog
    // comes about 2 s after the tap. The delayed call has the view as its target, tying it to the
    // page.
    engine::TweenLocalMove(item->GetTransform(), openAwardPos, 1.0f)->OnComplete([self, picked] {
        auto* view = self.Get();
        auto* gift = picked.Get();
        if (!view || !gift) return;
        if (auto* opened = gift->open.Get()) opened->GetGameObject()->SetActive(true);
        engine::Tweens::DelayedCall(1.0f, [self] {
            if (auto* page = self.Get()) page->OpenSettle();
        })->SetTarget(view);
    });
}

void JQOfflineBoxView::OpenSettle() {
    auto* model = OfflineBoxModel::Instance();
    JQRewardView::ShowView("OfflineBox", true, model->SceneConfig && model->SceneConfig->doubles == 1);
    // Must come before CloseView, which returns at once while the view is locked and would leave
    // the page open.
    isLockView = false;
    CloseView(false);
}

// Only a refusal by the player passes true; it reports the cancel and may bring an interstitial
// advert. Closing after a reward skips both.
void JQOfflineBoxView::CloseView(bool isClickQuit) {
    if (isLockView) return;
    Destroy();
    if (!isClickQuit) return;
    ReportEvent_buttomClickCancel();
    if (OfflineBoxModel::Instance()->IsShowInterstitialAd()) PlayInterstitialAdvert("OfflineBox");
}

} // namespace sdk
