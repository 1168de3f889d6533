/*
 * Shows an award and leads the player either to take it or to double it by watching an advert.
 * Layout draws the state held by the shared SettlementModel, whose doubles field decides what the
 * main button does. For a doublable award the path is GetAward, the advert, AdvertClosed and the
 * model's ReqDouble, after which Layout runs again. Leaving goes through CloseView, perhaps with
 * an interstitial, to DestroySelf. Callbacks hold a Ref to the page and check it, since the page
 * may be gone when they run.
 */
#include "sdk/pages/score/JQSettlementView.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ButtonCustom.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/AudioManager.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/SDKResConfig.h"
#include "sdk/core/SDKTool.h"
#include "sdk/pages/SettlementModel.h"

#include <memory>

namespace sdk {
namespace {

void Sound(SoundName name) {
    if (auto* audio = AudioManager::Instance.Get()) audio->SoundPlay(ToString(name), 1);
}

}  // namespace

void JQSettlementView::Start() {
    JQView::Start();
    engine::Ref<JQSettlementView> self(this);
    if (auto* b = getBtn.Get()) {
        b->isOpenClickScale = true;
        b->onClick.Add(self, [self] {
            if (auto* view = self.Get()) view->GetAward();
        });
    }
    if (auto* b = closeBtn.Get()) b->onClick.Add(self, [self] {
        auto* view = self.Get();
        if (!view) return;
        SDKReport::ReportLogged("buttom_click_cancel", {{"page_name", SettlementModel::Instance()->PageName()}});
        view->CloseView();
    });
    Layout(false);
}

// Runs at the start and again after a doubling answer, and plays the settle sound each time.
// Without settlement data it leaves the page untouched.
void JQSettlementView::Layout(bool success) {
    const auto& data = SettlementModel::Instance()->data;
    if (!data) return;
    UpdatePlayBtn(data->award.doubles == 1, success);
    if (auto* text = awardTxt.Get()) text->SetText(DoubleExtensions::ToCurrencyString(data->award.amount, true));
    if (auto* text = balanceTxt.Get()) text->SetText(DoubleExtensions::ToCurrencyString(data->userCoin.coin, true));
    SDKTool::SetCurrencyIcon(awardIcon, data->award.sysCode, data->award.sysIcon);
    Sound(SoundName::GameSettle);
}

void JQSettlementView::UpdatePlayBtn(bool isPlay, bool success) {
    if (auto* icon = playIcon.Get()) icon->SetActive(isPlay);
    if (auto* icon = doubleIcon.Get()) icon->SetActive(isPlay);
    // Declining is offered only while a doubling is still open: a plain award is taken with the
    // main button.
    if (auto* button = closeBtn.Get()) button->GetGameObject()->SetActive(isPlay && !success);
    // Showing or hiding the icons changes the row's content, so it is laid out again at once.
    if (auto* row = getLayout.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
}

void JQSettlementView::GetAward() {
    Sound(SoundName::GameEnsure);
    if (isLockView) return;
    auto* model = SettlementModel::Instance();
    model->ReportEvent_rewardButtomClick(false);
    // Nothing to double: the tap simply takes the award and leaves.
    if (!model->data || model->data->award.doubles != 1) {
        CloseView();
        return;
    }
    // Set before the advert is requested, so a second tap returns at the check above.
    isLockView = true;
    engine::Ref<JQSettlementView> self(this);
    // Shared by the callbacks, which outlive this function. The finish events only mark the advert
    // as earned; the close event then reads the mark, so the doubling request waits until the
    // advert is off the screen.
    auto earned = std::make_shared<bool>(false);
    // An advert that fails to load or show gives the button back, and the player can try again or
    // decline.
    auto usable = [self] {
        if (auto* view = self.Get()) view->isLockView = false;
    };
    AdModel::Play(ToString(model->sceneType), AdType::reward, BannerType::size_smart,
                  AdCallbacks{{adCallbackType::loadFail, usable},
                              {adCallbackType::willShowFail, usable},
                              {adCallbackType::playFinish, [earned] { *earned = true; }},
                              {adCallbackType::rewardFinish, [earned] { *earned = true; }},
                              {adCallbackType::close,
                               [self, earned] {
                                   if (auto* view = self.Get()) view->AdvertClosed(*earned);
                               }}},
                  engine::Ref<engine::Object>(self.Get()));
}

void JQSettlementView::AdvertClosed(bool earned) {
    // Closed before it was earned: no request is sent and the award can still be doubled.
    if (!earned) {
        isLockView = false;
        return;
    }
    advertClosedAt_ = engine::Clock::UtcNowMilliseconds();
    engine::Ref<JQSettlementView> self(this);
    SettlementModel::Instance()->ReqDouble(
        [self] {
            auto* view = self.Get();
            if (!view) return;
            // Time from the advert's closing to the server's answer, in seconds: 1500 ms gives
            // 1.5.
            const double interval =
                static_cast<double>(engine::Clock::UtcNowMilliseconds() - view->advertClosedAt_) / 1000.0;
            SDKReport::TrackDoubleReward(interval, SettlementModel::Instance()->PageName());
            view->Layout(true);
            view->isLockView = false;
        },
        [self](const std::string& text) {
            auto* view = self.Get();
            if (!view) return;
            auto& data = SettlementModel::Instance()->data;
            // This answer rules the doubling out for good, so doubles drops to 0 and the next tap
            // takes the plain award. After other errors it stays as it was, leaving a retry
            // possible.
            if (text == SettlementModel::NotDoublableText && data) {
                data->award.doubles = 0;
                view->Layout(true);
            }
            view->isLockView = false;
        });
}

void JQSettlementView::CloseView() {
    auto* model = SettlementModel::Instance();
    const auto& data = model->data;
    // The interstitial plays only when the data asks for it and the award was not doubled.
    if (data && data->ads && data->ads->interstitial == 1 && !model->isGetDoubleAward) {
        isLockView = true;
        engine::Ref<JQSettlementView> self(this);
        auto destroy = [self] {
            if (auto* view = self.Get()) view->DestroySelf();
        };
        // Both failures end in the same place as a normal close, so a missing advert cannot keep
        // the page open.
        AdModel::Play(ToString(model->sceneType), AdType::Interstitial, BannerType::size_smart,
                      AdCallbacks{{adCallbackType::loadFail, destroy},
                                  {adCallbackType::willShowFail, destroy},
                                  {adCallbackType::close, destroy}},
                      engine::Ref<engine::Object>(self.Get()));
        return;
    }
    DestroySelf();
}

void JQSettlementView::DestroySelf() {
    Destroy();
    // The callback belongs to the model, not to the page being destroyed.
    SettlementModel::Instance()->closeCallback.Invoke();
}

} // namespace sdk
