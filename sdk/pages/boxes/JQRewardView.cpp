/*
 * Pays coin rewards, after a rewarded advert if the opener asks for one, and announces rewards in
 * a single dialog. An opener packs its values into an Opening; Open either copies it into the
 * static fields and shows the page, or queues it while a dialog is up. The page reads those
 * statics in SetUp, so they must be in place before ShowPage. CloseView clears them and then
 * applies the next Opening. Grant and DoublesClick credit their coins before the dialog shows
 * them, so closing it pays no further coins.
 */
#include "sdk/pages/boxes/JQRewardView.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/JQCurrencyMallModel.h"
#include "sdk/pages/AdRebateModel.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/FloatModel.h"
#include "sdk/pages/OfflineBoxModel.h"
#include "sdk/pages/PopupBoxModel.h"
#include "sdk/pages/ScratchCardModel.h"
#include "sdk/pages/SlotModel.h"
#include "sdk/pages/boxes/BoxPageSupport.h"
#include "sdk/pages/withdraw/JQWithdrawView.h"

namespace sdk {
namespace {

// 1.00 to 1.50 game coins in steps of 0.01, as whole hundredths.
int DrawCents() { return engine::Random::Range(100, 151); }

// The amount as the dialog shows it: scaled from the whole hundredths, so that 1.14 at a display
// rate of 100 reads 114 and not the 113.99 of 1.14 x 100 in binary.
double Shown(int cents) { return cents * JQCurrencyMallModel::GameCoinShowRate() / 100.0; }

void ReportReward(const char* event, const std::string& placement) {
    ReportValues values;
    values.Set("pageName", placement);
    SDKReport::Report(event, values);
}

// The opener's pacing after a paid box reward: the slot and the scratch card pay without an advert,
// the four boxes after one; any other placement has no counters here.
void CountPaidShow(const std::string& placement, bool afterAdvert) {
    if (!afterAdvert) {
        if (placement == "Slot") MarkShown(SlotModel::Instance());
        else if (placement == "ScratchCard") MarkShown(ScratchCardModel::Instance());
        return;
    }
    if (placement == "BubbleBox") MarkShown(BubbleModel::Instance());
    else if (placement == "FloatBox") MarkShown(FloatModel::Instance());
    else if (placement == "PopupBox") MarkShown(PopupBoxModel::Instance());
    else if (placement == "OfflineBox") MarkShown(OfflineBoxModel::Instance());
}

void SetRow(engine::GameObject* row, bool shown) {
    if (row) row->SetActive(shown);
}

} // namespace

void JQRewardView::ShowView(const std::string& placement, bool isShowAd, bool canDouble) {
    // A dialog on screen keeps its own placement (its double uses it); the queued opening carries this one.
    if (!SDKUIManager::Instance()->GetView(SceneCommonType::RewardView) && queue_.empty()) adPlacement = placement;
    if (!isShowAd) {
        Grant(placement, false, canDouble);
        return;
    }
    // The placement is captured by value because the grant runs when the advert reports back, and
    // by then the static adPlacement may belong to another dialog. There is no second callback, as
    // nothing was locked here.
    PlayRewardedAdvert(placement, [placement, canDouble] { Grant(placement, true, canDouble); }, nullptr);
}

void JQRewardView::Grant(const std::string& placement, bool afterAdvert, bool canDouble) {
    // One draw feeds both figures: 114 adds 1.14 to the balance, and the dialog gets 114 at a
    // display rate of 100. The credit comes before ShowView, so it stands even if the dialog has
    // to wait in the queue.
    const int cents = DrawCents();
    JQCurrencyMallModel::SetGameCoin(JQCurrencyMallModel::GameCoin() + cents / 100.0);
    ShowView(Shown(cents), 0, canDouble, placement);
    ReportReward(SDKReportEvent::reward_get, placement);
    CountPaidShow(placement, afterAdvert);
}

void JQRewardView::ShowView(double coin, double bonus, bool doubles, const std::string& placement) {
    Opening opening;
    opening.coins = coin;
    // A bonus of 0 is still a value and overwrites rewardBonus; an unset optional would leave the
    // old one.
    opening.bonus = bonus;
    opening.isCanDouble = doubles;
    opening.adPlacement = placement;
    Open(std::move(opening));
}

void JQRewardView::ShowView(const JQWithdrawInfo& into, bool doubles) {
    Opening opening;
    opening.isCanDouble = doubles;
    // Tells Apply to write withdrawInfo. The other openers leave the flag false, so they do not
    // touch that field.
    opening.touchesWithdraw = true;
    opening.withdrawInfo = into;
    Open(std::move(opening));
}

void JQRewardView::ShowView(const AdRebateInfo& info, bool doubles) {
    // No placement is set, so a report or a double from this dialog would use the last one.
    Opening opening;
    opening.coins = info.addCoin;
    opening.bonus = info.addBonus;
    opening.isCanDouble = doubles;
    Open(std::move(opening));
}

void JQRewardView::ShowChristmasReward(std::function<void()> rewardFinish) {
    constexpr const char* placement = "tree_reward";
    PlayRewardedAdvert(placement, [rewardFinish = std::move(rewardFinish)] {
        JQSDKCommon::ShowLoading();
        AdRebateModel::ReqChristmas([rewardFinish](const AdRebateInfo& info) {
            JQSDKCommon::HideLoading();
            if (rewardFinish) rewardFinish();
            // rewardFinish has already run by now. A grant without coins ends here with no report
            // and no dialog, even if it carries a bonus.
            if (info.addCoin <= 0) return;
            ReportReward(SDKReportEvent::reward_get, placement);
            ShowView(info, false);
        });
    }, nullptr);
}

void JQRewardView::Open(Opening opening) {
    // The queue is tested as well as the page, so a newcomer cannot overtake openings that already
    // wait.
    if (SDKUIManager::Instance()->GetView(SceneCommonType::RewardView) || !queue_.empty()) {
        queue_.push_back(std::move(opening));
        return;
    }
    Apply(opening);
    ShowPage();
}

void JQRewardView::Apply(const Opening& opening) {
    if (opening.adPlacement) adPlacement = *opening.adPlacement;
    isCanDouble = opening.isCanDouble;
    if (opening.coins) rewardCoins = *opening.coins;
    if (opening.bonus) rewardBonus = *opening.bonus;
    if (opening.touchesWithdraw) withdrawInfo = opening.withdrawInfo;
}

void JQRewardView::ShowPage() { SDKUIManager::Instance()->ShowView(SceneCommonType::RewardView, nullptr, 0); }

void JQRewardView::ResetForTests() {
    // Static state outlives the page, so each test has to start from cleared fields and an empty
    // queue.
    rewardCoins = 0;
    rewardBonus = 0;
    isCanDouble = false;
    adPlacement.clear();
    withdrawInfo.reset();
    queue_.clear();
}

void JQRewardView::Start() {
    JQCommonView::Start();
    engine::Ref<JQRewardView> self(this);
    auto bind = [&](const engine::Ref<engine::Button>& button, void (JQRewardView::*action)()) {
        if (auto* b = button.Get()) b->onClick.Add(self, [self, action] {
            if (auto* view = self.Get()) (view->*action)();
        });
    };
    // Close and claim do the same, since the coins are already credited; SetUp shows one of the
    // two at a time.
    bind(closeBtn, &JQRewardView::CloseView);
    bind(claimBtn, &JQRewardView::CloseView);
    bind(doubleBtn, &JQRewardView::DoublesClick);
    bind(debugBtn, &JQRewardView::OpenDebug);
    SetUp();
}

void JQRewardView::SetUp() {
    // SetUp runs again after a double, so each coin and bonus row is switched both ways by its
    // amount.
    if (rewardCoins > 0 && balanceTxt) balanceTxt->SetText(DoubleExtensions::ToCurrencyString(rewardCoins, true));
    SetRow(balanceContent.Get(), rewardCoins > 0);
    if (rewardBonus > 0 && bonusTxt) bonusTxt->SetText(DoubleExtensions::ToCurrencyString(rewardBonus, true));
    SetRow(bonusContent.Get(), rewardBonus > 0);
    // The money row is switched off here but not on, so it has to be active beforehand for cash to
    // show. Without login data the amount appears without a currency symbol.
    if (withdrawInfo) {
        const std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
        if (moneyTxt) moneyTxt->SetText(symbol + DoubleExtensions::ToCurrencyString(withdrawInfo->amount, true));
    } else {
        SetRow(moneyContent.Get(), false);
    }
    // The rows that are left stack in the middle of the panel.
    if (auto* row = balanceContent.Get())
        if (auto* rows = row->GetTransform()->Parent())
            if (auto* rect = dynamic_cast<engine::RectTransform*>(rows)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // With a double on offer the player sees close and double; without one, claim alone.
    if (auto* b = claimBtn.Get()) b->GetGameObject()->SetActive(!isCanDouble);
    if (auto* b = closeBtn.Get()) b->GetGameObject()->SetActive(isCanDouble);
    if (auto* b = doubleBtn.Get()) {
        b->GetGameObject()->SetActive(isCanDouble);
        if (auto* rect = b->GetGameObject()->GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

void JQRewardView::DoublesClick() {
    if (isLockView) return;
    // Locked while the advert runs, so that the dialog cannot be closed under a reward being earned.
    isLockView = true;
    engine::Ref<JQRewardView> self(this);
    const std::string placement = adPlacement;
    PlayRewardedAdvert(
        placement,
        [self, placement] {
            auto* view = self.Get();
            if (!view) return;
            view->isLockView = false;
            const int cents = DrawCents();
            JQCurrencyMallModel::SetGameCoin(JQCurrencyMallModel::GameCoin() + cents / 100.0);
            // The shown sum grows in display units while the balance grew in coins: at a rate of
            // 100, 114 on screen plus a draw of 120 reads 234, with 1.20 credited.
            rewardCoins += Shown(cents);
            // Cleared before SetUp, which then hides the double button, so one dialog doubles
            // once.
            isCanDouble = false;
            view->SetUp();
            ReportReward(SDKReportEvent::reward_double_get, placement);
            if (placement == "BubbleBox") MarkShown(BubbleModel::Instance(), false);
            else if (placement == "FloatBox") MarkShown(FloatModel::Instance(), false);
            else if (placement == "PopupBox") MarkShown(PopupBoxModel::Instance(), false);
        },
        [self] {
            // Without this an advert that pays nothing would leave the dialog locked, with neither
            // close nor double working.
            if (auto* view = self.Get()) view->isLockView = false;
        },
        engine::Ref<engine::Object>(this));
}

void JQRewardView::CloseView() {
    if (isLockView) return;
    Destroy();
    // The withdrawal entry gets its own copy because the static is reset just below.
    if (withdrawInfo) JQWithdrawView::ShowView(std::make_shared<JQWithdrawInfo>(*withdrawInfo), [] {});
    // Reset before the next Apply, which skips unset amounts: a cash opening would otherwise show
    // the coins of the dialog just closed.
    rewardCoins = 0;
    rewardBonus = 0;
    withdrawInfo.reset();
    if (queue_.empty()) return;
    Opening next = std::move(queue_.front());
    queue_.pop_front();
    // Applied directly and not through Open, which would send this opening to the back of the
    // queue while others still wait.
    Apply(next);
    ShowPage();
}

void JQRewardView::OpenDebug() { OpenDebugTap(click, lastClickTime); }

} // namespace sdk
