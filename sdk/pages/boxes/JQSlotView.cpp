/*
 * Runs one visit to the slot page: Play buys a spin with a rewarded advert, StartScroll sends the
 * three reels to the same award, and PlayEnd opens the reward, counts the spin and refreshes the
 * page. UpdateBtn works out the visit's spin limit on its first call and closes the page once the
 * limit is used up. isLockView is set from the accepted tap until PlayEnd, or until the advert
 * fails, and blocks both new spins and closing.
 */
#include "sdk/pages/boxes/JQSlotView.h"

#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ButtonCustom.h"
#include "sdk/core/AudioManager.h"
#include "sdk/core/EnterSDKConfigManager.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKResConfig.h"
#include "sdk/pages/SlotModel.h"
#include "sdk/pages/boxes/BoxPageSupport.h"
#include "sdk/pages/boxes/JQRewardView.h"

#include <algorithm>

namespace sdk {

void JQSlotView::Start() {
    JQView::Start();
    engine::Ref<JQSlotView> self(this);
    if (auto* b = backBtn.Get()) b->onClick.Add(self, [self] {
        if (auto* view = self.Get()) view->Close(true);
    });
    if (auto* b = playBtn.Get()) {
        b->isOpenClickScale = true;
        b->onClick.Add(self, [self] {
            if (auto* view = self.Get()) view->Play();
        });
    }
    if (auto* b = debugBtn.Get()) b->onClick.Add(self, [self] {
        if (auto* view = self.Get()) view->OpenDebug();
    });
    Layout();
}

void JQSlotView::Layout() {
    UpdateBtn();
    int index = 1;
    for (auto* reel : {match1.Get(), match2.Get(), match3.Get()}) {
        if (reel) reel->Layout(index);
        // Goes up even when a reel is missing, because the index sets the delay: the third reel
        // waits (3 - 1) x 0.3 = 0.6 s in any case.
        ++index;
    }
}

void JQSlotView::UpdateBtn() {
    auto* model = SlotModel::Instance();
    if (levelMaxPerRound == -1) {
        // A page opened without the model's answer (the demo panel) plays by the slot's defaults.
        const JQGameSceneConfig config =
            model->SceneConfig ? *model->SceneConfig : EnterSDKConfigManager::Instance()->GetGameSceneConfig("Slot");
        // In the settings -1 means no limit: 999 replaces an open round count, and an open daily
        // count is skipped. With 5 per round, 10 per day and a current level of 8, the visit gets
        // min(5, 10 - 8) = 2. A level past the daily count gives 0, not a negative limit.
        levelMaxPerRound = config.levelMaxPerRound == -1 ? 999 : config.levelMaxPerRound;
        if (config.levelMaxPerDay != -1) levelMaxPerRound = std::min(levelMaxPerRound, config.levelMaxPerDay - model->currentLevel());
        levelMaxPerRound = std::max(levelMaxPerRound, 0);
    }
    // At least one spin must have been played, so a limit of 0 does not close the page as it
    // opens.
    if (playTimes > 0 && playTimes >= levelMaxPerRound) {
        Close(false);
        return;
    }
    if (auto* marker = videoObj.Get()) marker->SetActive(model->IsAdPlay());
    if (auto* text = currentText.Get()) {
        text->SetText(levelMaxPerRound >= 2 ? LanguagesTool::Ins()->GetTextByKey("Freetimes") +
                                                  engine::Format(":{0}/{1}", playTimes, levelMaxPerRound)
                                            : std::string());
    }
}

void JQSlotView::Play() {
    if (auto* audio = AudioManager::Instance.Get()) audio->SoundPlay(ToString(SoundName::GameEnsure), 1);
    if (isLockView) return;
    auto* model = SlotModel::Instance();
    model->ReportEvent_spinClick();
    if (model->IsUpLimit()) {
        JQToastView::ShowLimitTips();
        return;
    }
    isLockView = true;
    engine::Ref<JQSlotView> self(this);
    PlayRewardedAdvert(
        "Slot",
        [self] {
            if (auto* view = self.Get()) view->StartScroll();
        },
        [self] {
            if (auto* view = self.Get()) view->isLockView = false;
        },
        engine::Ref<engine::Object>(this));
}

// Starts a spin without the advert, the limit test and the click report of Play, but under the
// same lock.
void JQSlotView::GameStart() {
    if (isLockView) return;
    isLockView = true;
    StartScroll();
}

void JQSlotView::StartScroll() {
    const int awardId = SlotModel::Instance()->awardId;
    if (auto* reel = match1.Get()) reel->StartScroll(awardId, nullptr);
    if (auto* reel = match2.Get()) reel->StartScroll(awardId, nullptr);
    engine::Ref<JQSlotView> self(this);
    // The third reel alone carries the callback: it starts last, so with equal scroll times it
    // also stops last.
    if (auto* reel = match3.Get()) reel->StartScroll(awardId, [self] {
        if (auto* view = self.Get()) view->StartCoroutine(view->PlayEnd());
    });
}

engine::Coroutine JQSlotView::PlayEnd() {
    co_await engine::Seconds(1);
    // Unlocked before UpdateBtn, whose Close after the last spin would otherwise return early and
    // leave the page open.
    isLockView = false;
    auto* model = SlotModel::Instance();
    JQRewardView::ShowView("Slot", false, model->SceneConfig && model->SceneConfig->doubles == 1);
    ++playTimes;
    UpdateBtn();
}

void JQSlotView::Close(bool isClick) {
    if (isLockView) return;
    Destroy();
    // Only the player's close is a quit; the close after the visit's last spin is not.
    if (isClick) ReportEvent_pageQuitClick();
    auto* model = SlotModel::Instance();
    MarkShown(model, false);
    if (isClick && model->IsShowInterstitialAd()) PlayInterstitialAdvert("Slot");
}

void JQSlotView::OpenDebug() { OpenDebugTap(click, lastClickTime); }

} // namespace sdk
