/*
 * Runs the toast as a small state machine stepped once per frame, and keeps the count behind the
 * loading page. Show brings the page up through the view manager, then hands the text to the
 * instance that registered itself in Awake. PopUp sets the starting phase and place, and Update
 * derives alpha and height from the elapsed time until the phase is Idle again.
 */
#include "sdk/core/JQToastView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKUIManager.h"

#include <algorithm>

namespace sdk {
namespace {

constexpr float slideSeconds = 0.3f;

engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& object) {
    auto* o = object.Get();
    return o ? dynamic_cast<engine::RectTransform*>(o->GetTransform()) : nullptr;
}

void Named(const char* key, float seconds) { JQToastView::Show(LanguagesTool::Ins()->GetTextByKey(key), false, seconds); }

} // namespace

void JQToastView::Show(const std::string& text, bool flip, float duration) {
    // The page has to be up before Instance is read, because Awake is what fills it. If there is
    // still no instance afterwards, the toast is dropped silently.
    if (!SDKUIManager::Instance()->GetView(SceneType::Toast)) SDKUIManager::Instance()->ShowView(SceneType::Toast, nullptr);
    else if (!SDKUIManager::Instance()->IsShow(SceneType::Toast)) SDKUIManager::Instance()->ShowView(SceneType::Toast, nullptr);
    if (auto* view = Instance.Get()) view->PopUp(text, flip, duration);
}

void JQToastView::ShowLimitTips() { Named("LimitTips", 2); }
void JQToastView::ShowEmailFail() { Named("EmailFail", 2); }
void JQToastView::ShowNetworkError() { Named("NetworkError", 2); }
void JQToastView::ShowWithdrawSuccess() { Named("WithdrawSuccessTips", 5); }
void JQToastView::ShowWithdrawLimit() { Named("WithdrawLimitTips", 5); }
void JQToastView::ShowWithdrawFailed() { Named("WithdrawFailedTips", 2); }
void JQToastView::ShowBindLimit() { Named("BindLimitTips", 5); }
void JQToastView::ShowWithdrawTotalLimit() { Named("WithdrawTotalLimitTips", 5); }

void JQToastView::Awake() {
    Instance = this;
    if (auto* group = canvasGroup.Get()) group->SetAlpha(0);
}

void JQToastView::Start() {
    if (yPos == -100000)
        if (auto* rect = RectOf(toast)) yPos = rect->AnchoredPosition().y;
}

void JQToastView::Place(float alpha, float y) {
    if (auto* group = canvasGroup.Get()) group->SetAlpha(alpha);
    if (auto* rect = RectOf(toast)) rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
}

void JQToastView::PopUp(const std::string& text, bool flip, float duration) {
    // -100000 means the resting height has not been read yet. It is read here as well as in Start,
    // and before Place moves the toast, since otherwise the shifted starting height would be taken
    // for the resting one.
    if (yPos == -100000)
        if (auto* rect = RectOf(toast)) yPos = rect->AnchoredPosition().y;
    if (auto* label = contentText.Get()) label->SetText(text);
    if (running) return;  // the running toast shows the new text and keeps its timing
    running = true;
    // Flip mirrors the resting height about the anchor: 200 becomes -200.
    y_ = flip ? -yPos : yPos;
    duration_ = duration;
    phase_ = Phase::In;
    phaseTime_ = 0;
    Place(0, y_ - 30);
}

void JQToastView::Update() {
    if (phase_ == Phase::Idle) return;
    // Times count from the pop-up: the toast leaves `duration` seconds after it was asked for.
    phaseTime_ += engine::Time::DeltaTime();
    if (phase_ == Phase::In || phase_ == Phase::Stay) {
        // Halfway in, at 0.15 s, t is 0.5: alpha is 0.5 and the toast sits 15 below y_, which it
        // reaches at 0.3 s.
        const float t = std::min(1.0f, phaseTime_ / slideSeconds);
        Place(t, y_ - 30 + 30 * t);
        if (t >= 1) phase_ = Phase::Stay;
        if (phaseTime_ >= duration_) phase_ = Phase::Out;
        return;
    }
    // With a duration of 2, t is 0.5 at 2.15 s, and the toast is gone at 2.3 s, 30 above y_.
    const float t = std::min(1.0f, (phaseTime_ - duration_) / slideSeconds);
    Place(1 - t, y_ + 30 * t);
    if (t >= 1) {
        phase_ = Phase::Idle;
        running = false;
    }
}

void JQSDKCommon::ShowLoading() {
    // A page that went away with its scene took its count with it.
    if (!SDKUIManager::Instance()->GetView(SceneType::Loading)) loadingCount_ = 0;
    ++loadingCount_;
    SDKUIManager::Instance()->ShowView(SceneType::Loading, nullptr);
}

void JQSDKCommon::HideLoading() {
    // The count stops at zero, so a surplus hide cannot cancel out a later show.
    if (loadingCount_ > 0) --loadingCount_;
    if (loadingCount_ == 0) SDKUIManager::Instance()->HideView(SceneType::Loading);
}

} // namespace sdk
