/*
 * Runs the scratch page as a cycle driven by callbacks. An earned advert unlocks the front card,
 * its erase events lead to GameEnd, and that either lays the page again or closes it before
 * opening the reward dialog. When the settlement closes, SettlementComplete swaps the two card
 * refs and animates them into each other's place. isLockView is shared by these steps: whichever
 * starts a wait sets it, and the advert and close handlers return while it is set.
 */
#include "sdk/pages/scratch/JQScratcherView.h"

#include "engine/anim/Sequence.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ButtonCustom.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/AudioManager.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/SDKResConfig.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/pages/ScratchCardModel.h"
#include "sdk/pages/SettlementModel.h"
#include "sdk/pages/boxes/JQRewardView.h"
#include "sdk/pages/scratch/ScratcherCard.h"

#include <algorithm>
#include <memory>
#include <string>

namespace sdk {
namespace {

constexpr const char* Placement = "ScratchCard";

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

// The point at t (0..1) of a Catmull-Rom path through `points`, each segment taking an equal share.
engine::Vector3 CatmullRom(const std::vector<engine::Vector3>& points, float t) {
    if (points.empty()) return {};
    if (points.size() == 1) return points[0];
    const int segments = static_cast<int>(points.size()) - 1;
    // The whole part of the scaled value picks the segment and the rest is the position inside it:
    // five points make four segments, so t = 0.6 gives 2.4, segment 2 at 0.4. At t = 1 the minimum
    // keeps segment 3 with u = 1, which lands on the last point.
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
    const int i = std::min(static_cast<int>(scaled), segments - 1);
    const float u = scaled - static_cast<float>(i);
    // Clamping repeats the first and last points as neighbours, so the outer segments need no
    // extra control points.
    const auto at = [&](int k) { return points[static_cast<std::size_t>(std::clamp(k, 0, segments))]; };
    const engine::Vector3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) * 0.5f;
}

}  // namespace

void JQScratcherView::Awake() { sceneType = SceneType::ScratchCard; }

void JQScratcherView::Start() {
    // The handlers capture a ref instead of the raw pointer, so a callback that outlives the page
    // finds null and does nothing.
    engine::Ref<JQScratcherView> self(this);
    if (auto* b = closeBtn.Get()) b->onClick.Add(self, [self] {
        if (auto* view = self.Get()) view->CloseView(true);
    });
    if (auto* b = videoBtn.Get()) {
        b->isOpenClickScale = true;
        b->onClick.Add(self, [self] {
            if (auto* view = self.Get()) view->VedioClick();
        });
    }
    // Read before any swap: these are the front and back slots that the swap animation moves the
    // cards to, whichever card is in them.
    if (auto* card = currentCard.Get()) currentCardPos = card->GetTransform()->LocalPosition();
    if (auto* card = nextCard.Get()) nextCardPos = card->GetTransform()->LocalPosition();
    settlementListener_ = SettlementModel::Instance()->closeCallback.Add(self, [self] {
        if (auto* view = self.Get()) view->SettlementComplete();
    });
    Layout();
}

void JQScratcherView::OnDisable() {
    // Once removed, a closing settlement no longer swaps cards on this page. The -1 marks that no
    // listener is held, so a second disable removes nothing.
    if (settlementListener_ >= 0) SettlementModel::Instance()->closeCallback.Remove(settlementListener_);
    settlementListener_ = -1;
}

void JQScratcherView::Layout() {
    CardInit();
    UpdateLockView();
    GuideCheck(false);
    UpdateLeftCard();
}

void JQScratcherView::CardInit() {
    CurCardUpdate(curCardIndex, false);
    NextCardUpdate(nextCardIndex);
    CardEventBind();
}

void JQScratcherView::CurCardUpdate(int cardId, bool) {
    auto* card = currentCard.Get();
    if (!card) return;
    card->Layout(cardId, true);
    // Locked whatever the reason (a swap, the daily cap): every card costs an advert.
    card->SetCurCardEraseLock(true);
}

void JQScratcherView::NextCardUpdate(int cardId) {
    auto* card = nextCard.Get();
    if (!card) return;
    card->Layout(cardId, false);
    card->SetCurCardEraseLock(true);
}

void JQScratcherView::CardEventBind() {
    // Layout runs again after a win, so the flag keeps the handlers from being bound twice. Both
    // cards are bound at once because a swap exchanges only the refs; the back card stays locked
    // while it waits.
    if (isCardEventBind) return;
    isCardEventBind = true;
    engine::Ref<JQScratcherView> self(this);
    for (auto* card : {currentCard.Get(), nextCard.Get()}) {
        if (!card) continue;
        card->BindEraseEvent(
            [self] {
                if (auto* view = self.Get()) view->EaserStart();
            },
            [self] {
                if (auto* view = self.Get()) view->EaserEnd();
            },
            [self](double share) {
                if (auto* view = self.Get()) view->EaserProgressUpdate(share);
            });
    }
}

void JQScratcherView::UpdateLockView() {
    // At the limit the advert button goes and only the text and the close button remain. The close
    // button is shown in both cases because Unlocked hides it for the time of scratching.
    const bool capped = ScratchCardModel::Instance()->IsUpLimit();
    SetActive(lockView, true);
    if (auto* b = videoBtn.Get()) b->GetGameObject()->SetActive(!capped);
    if (auto* text = tipsText.Get())
        text->SetText(LanguagesTool::Ins()->GetTextByKey(capped ? "ComeBackTomorrow" : "UnlockThisCard"));
    if (auto* b = closeBtn.Get()) b->GetGameObject()->SetActive(true);
}

void JQScratcherView::GuideCheck(bool isAdBack) {
    if (!isAdBack) return;
    // EaserStart writes this key, so the guide returns after each unlock until a first scratch has
    // been made, and then stays away.
    if (engine::PlayerPrefs::HasKey(ScratchCardModel::FingerGuideKey)) {
        SetActive(guideView, false);
        return;
    }
    StartCoroutine(ShowGuide());
}

engine::Coroutine JQScratcherView::ShowGuide() {
    SetActive(guideView, true);
    // The hand stays hidden until it stands on the first path point, so it isn't seen at its old
    // position.
    SetActive(handObj, false);
    co_await engine::NextFrame();
    auto* hand = handObj.Get();
    if (!hand || path.empty()) co_return;
    engine::Vector3 origin;
    if (auto* camera = SDKUIManager::Instance()->uiCamera.Get()) origin = camera->GetTransform()->Position();
    // Works on a copy, because adding the camera position to the member itself would shift the
    // path further on each showing. A point (1, 2, 5) with the camera at (10, 0, -10) becomes (11,
    // 2, 0).
    auto points = path;
    for (auto& p : points) {
        p = p + origin;
        p.z = 0;
    }
    hand->GetTransform()->SetPosition(points.front());
    hand->SetActive(true);
    engine::Ref<engine::Transform> finger(hand->GetTransform());
    // Getter and setter share this value, which must outlive the coroutine, so both lambdas own
    // it.
    auto t = std::make_shared<float>(0.0f);
    engine::Tweens::To([t] { return *t; },
                       [t, finger, points](float v) {
                           *t = v;
                           if (auto* f = finger.Get()) f->SetPosition(CatmullRom(points, v));
                       },
                       1.0f, 2.0f)
        ->SetEase(engine::Ease::Linear)
        .SetLoops(-1)
        .SetTarget(hand);
}

void JQScratcherView::UpdateLeftCard() {
    auto* model = ScratchCardModel::Instance();
    // -1 means not yet worked out; the limit is then fixed for the visit. With 8 per round, 10 per
    // day and a current level of 7, the smaller of 8 and 3 leaves 3 cards. A level of 12 would
    // give -2, which is raised to 0.
    if (levelMaxPerRound == -1) {
        const JQGameSceneConfig config = model->SceneConfig.value_or(JQGameSceneConfig{});
        levelMaxPerRound = config.levelMaxPerRound == -1 ? 999 : config.levelMaxPerRound;
        if (config.levelMaxPerDay >= 0) levelMaxPerRound = std::min(levelMaxPerRound, config.levelMaxPerDay - model->currentLevel());
        levelMaxPerRound = std::max(levelMaxPerRound, 0);
    }
    totalCardNum = levelMaxPerRound - playTimes;
    if (auto* text = cardsLeftText.Get()) text->SetText(std::to_string(totalCardNum - curCardIndex));
}

void JQScratcherView::VedioClick() {
    if (isLockView) return;
    isLockView = true;
    engine::Ref<JQScratcherView> self(this);
    // Shared by the callbacks: finishing playback or earning the reward only marks it, and the
    // unlock waits for the advert to close. Closing without either mark just frees the page, as
    // the two failure callbacks do.
    auto earned = std::make_shared<bool>(false);
    AdModel::Play(Placement, AdType::reward, BannerType::size_smart,
                  AdCallbacks{{adCallbackType::loadFail,
                               [self] {
                                   if (auto* view = self.Get()) view->isLockView = false;
                                   SDKReport::ReportLogged("scratch_buttom_click", {{"is_sucessful", "0"}});
                               }},
                              {adCallbackType::willShowFail,
                               [self] {
                                   if (auto* view = self.Get()) view->isLockView = false;
                               }},
                              {adCallbackType::playFinish, [earned] { *earned = true; }},
                              {adCallbackType::rewardFinish, [earned] { *earned = true; }},
                              {adCallbackType::close,
                               [self, earned] {
                                   auto* view = self.Get();
                                   if (!view) return;
                                   view->isLockView = false;
                                   if (*earned) view->Unlocked();
                               }}},
                  engine::Ref<engine::Object>(this));
}

void JQScratcherView::Unlocked() {
    // Takes away the way out while a paid card is open; UpdateLockView brings the button back.
    if (auto* b = closeBtn.Get()) b->GetGameObject()->SetActive(false);
    SetActive(lockView, false);
    if (auto* card = currentCard.Get()) card->SetCurCardEraseLock(false);
    GuideCheck(true);
    SDKReport::ReportLogged("scratch_buttom_click", {{"is_sucessful", "1"}});
}

void JQScratcherView::EaserStart() {
    SetActive(guideView, false);
    // Recorded at the first stamp rather than when the guide appears, so a player who leaves
    // without scratching sees it again.
    engine::PlayerPrefs::SetInt(ScratchCardModel::FingerGuideKey, 1);
    SDKReport::ReportLogged("scratch_start", {{"cards_num", std::to_string(curCardIndex)}});
}

void JQScratcherView::EaserEnd() {
    StartCoroutine(GameEnd());
    SDKReport::ReportLogged("scartch_finished", {{"cards_num", std::to_string(curCardIndex)}, {"page_name", "scratchcard"}});
}

engine::Coroutine JQScratcherView::GameEnd() {
    isLockView = true;
    if (auto* audio = AudioManager::Instance.Get()) audio->SoundPlay(ToString(SoundName::GameScratchComplete), 1);
    if (auto* card = currentCard.Get()) card->PlayCardAwardAni();
    co_await engine::Seconds(1);
    // Must be cleared before the branch below, since CloseView returns at once while it is set and
    // the page would stay open.
    isLockView = false;
    ++playTimes;
    // With a limit of 3, the first two wins lay the page again, locked, and the third closes it.
    if (playTimes < levelMaxPerRound) Layout();
    else CloseView(false);
    // On the last card the page has already been told to destroy itself, so from here on only the
    // model and constants are used, no page fields.
    const auto config = ScratchCardModel::Instance()->SceneConfig.value_or(JQGameSceneConfig{});
    JQRewardView::ShowView(Placement, false, config.doubles == 1);
}

void JQScratcherView::CloseView(bool isClick) {
    if (isLockView) return;
    auto* model = ScratchCardModel::Instance();
    Destroy();
    ReportEvent_pageQuitClick();
    model->lastShowTime = engine::Clock::UtcNowMilliseconds();
    // Only a tap on the close button can bring an interstitial; the close after the last card
    // passes false and goes straight to the reward dialog.
    if (isClick && model->IsShowInterstitialAd()) AdModel::Play(Placement, AdType::Interstitial, BannerType::size_smart);
}

void JQScratcherView::SettlementComplete() {
    isLockView = true;
    const int oldNext = nextCardIndex;
    // The back card's index moves to the front and the next one follows, wrapping at the end: with
    // 8 cards, front 0 and back 1 become 1 and 2, while a back index of 7 becomes the front and 0
    // follows.
    nextCardIndex = nextCardIndex + 1 > totalCardNum - 1 ? 0 : nextCardIndex + 1;
    curCardIndex = oldNext;
    // From here on currentCard is the card that was waiting behind, and nextCard is the one just
    // scratched.
    std::swap(currentCard, nextCard);
    CurCardUpdate(curCardIndex, true);
    auto* front = currentCard.Get();
    auto* back = nextCard.Get();
    if (!front || !back) {
        // Without both cards there is nothing to animate, so the page is freed here instead of at
        // the end of the swap.
        isLockView = false;
        return;
    }
    engine::Ref<JQScratcherView> self(this);
    engine::Ref<ScratcherCard> frontRef(front), backRef(back);
    auto* backTransform = back->GetTransform();
    // The scratched card first turns a quarter to the side; the cards change order only after
    // that.
    engine::TweenLocalRotate(backTransform, {0, 0, 90}, 0.5f, engine::RotateMode::LocalAxisAdd)
        ->SetTarget(back)
        .OnComplete([self, frontRef, backRef] {
            auto* view = self.Get();
            auto* f = frontRef.Get();
            auto* b = backRef.Get();
            if (!view || !f || !b) return;
            // The new front card takes the old one's place among the siblings before both start to
            // move.
            f->GetTransform()->SetSiblingIndex(b->GetTransform()->GetSiblingIndex());
            auto sequence = engine::Tweens::NewSequence();
            sequence->Append(engine::TweenScale(f->GetTransform(), 1.0f, 0.5f));
            sequence->Join(engine::TweenLocalMove(f->GetTransform(), view->currentCardPos, 0.5f));
            sequence->Join(engine::TweenScale(b->GetTransform(), 0.92f, 0.5f));
            // Undoes the quarter turn from the first step, so the card ends behind at its starting
            // angle and is ready for the next swap.
            sequence->Join(engine::TweenLocalRotate(b->GetTransform(), {0, 0, -90}, 0.5f, engine::RotateMode::LocalAxisAdd));
            sequence->Join(engine::TweenLocalMove(b->GetTransform(), view->nextCardPos, 0.5f));
            sequence->SetTarget(view);
            sequence->OnComplete([self, frontRef, backRef] {
                auto* v = self.Get();
                if (!v) return;
                if (auto* f2 = frontRef.Get()) engine::Tweens::Kill(f2->GetTransform());
                if (auto* b2 = backRef.Get()) engine::Tweens::Kill(b2->GetTransform());
                // The scratched card gets its new symbols only now that it lies behind, so the
                // change doesn't show during the turn. The busy flag is cleared last, once the
                // card, the lock view and the count agree.
                v->NextCardUpdate(v->nextCardIndex);
                v->UpdateLockView();
                v->UpdateLeftCard();
                v->isLockView = false;
            });
        });
}

} // namespace sdk
