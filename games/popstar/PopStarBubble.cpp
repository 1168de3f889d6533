/*
 * Carries one star through its pooled life: Reset readies it on a take, Init gives it a colour and
 * a cell and starts its fly-in, a tap goes to the board, and Recycle schedules its return, where
 * Cleanup frees its cell and hides its copy. The steps that wait on the delay component compare
 * use_ and leaving_ first, because the same object may be in another use by then. The board owns
 * the rules of the grid and sets x and y before it asks for a slide.
 */
#include "games/popstar/PopStarBubble.h"

#include "engine/anim/Tween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/Tweens.h"
#include "engine/device/Haptics.h"
#include "engine/math/Random.h"
#include "framework/Data.h"
#include "framework/DelayComponent.h"
#include "framework/MonoEventComponent.h"
#include "framework/ObjectPoolUtils.h"
#include "games/popstar/PopStarAssets.h"
#include "games/popstar/PopStarBubbleComponent.h"
#include "games/popstar/PopStarEffects.h"
#include "games/popstar/UIPopStar.h"

namespace games {

namespace {

// With no delay component the action is dropped, not run at once.
void Later(float seconds, std::function<void()> action) {
    if (auto* delay = fw::DelayComponent::Instance.Get()) delay->DelayAction(std::move(action), seconds);
}

} // namespace

// Runs once per star, on its first take. With no star container or no template the star stays
// without a copy, and the other methods skip their visual part.
void PopStarBubble::Build() {
    auto* container = PopStarBubbleParent();
    parent = engine::Ref<engine::Transform>(container);
    auto* copy = container ? PopStarCopy("Bubble", container) : nullptr;
    bubbleGo = engine::Ref<engine::GameObject>(copy);
    if (!copy) return;
    hadCopy_ = true;
    auto* transform = copy->GetTransform();
    if (auto* sign = transform->Find("Sign")) Sign = engine::Ref<engine::GameObject>(sign->GetGameObject());
    if (auto* iconObject = transform->Find("Icon")) icon = engine::Ref<engine::Image>(iconObject->GetGameObject()->GetComponent<engine::Image>());
    if (auto* boxObject = transform->Find("Box")) box = engine::Ref<engine::GameObject>(boxObject->GetGameObject());
    if (auto* image = icon.Get()) {
        // The click handler lives with the copy, so it holds the star weakly and does not keep it
        // alive.
        std::weak_ptr<PopStarBubble> self = weak_from_this();
        fw::MonoEventComponent::Instance()->AddClickTriggerNoTween(image->GetGameObject(), [self] {
            if (auto star = self.lock()) star->OnClick();
        });
    }
}

void PopStarBubble::Reset() {
    // Makes the delayed steps of the earlier use stale: a fly-in or recycle that noted use 4 does
    // nothing once this is 5.
    ++use_;
    leaving_ = false;
    if (!built_) {
        built_ = true;
        Build();
    }
    if (auto* copy = bubbleGo.Get()) {
        copy->SetActive(true);
        copy->GetTransform()->SetLocalScale(engine::Vector3::one());
    }
    if (auto* sign = Sign.Get()) sign->SetActive(false);
    // Taps stay off until the delayed step in Init starts the fly-in.
    canTouch = false;
}

void PopStarBubble::Cleanup() {
    leaving_ = false;
    if (isD) {
        // The burst takes its place from the copy while that still stands where the star was
        // cleared.
        auto burst = fw::ObjectPoolUtils<PopStarRedBurst>::GetObj();
        burst->Init(bubbleGo ? bubbleGo->GetTransform()->LocalPosition() : pos, color);
    }
    // Passing this star matters: by now the cell may hold another one, which must stay.
    if (auto* board = PopStarBubbleComponent::Instance.Get()) board->Remove(x, y, this);
    if (auto* copy = bubbleGo.Get()) {
        // A slide left running would go on pulling the copy after the pool hands it out again.
        engine::Tweens::Kill(copy->GetTransform());
        flyIn_.reset();
        copy->SetActive(false);
    }
}

void PopStarBubble::ShowSprite() {
    if (auto* image = icon.Get()) {
        image->SetSprite(PopStarSprite(SpriteName(color)));
        image->SetNativeSize();
    }
    if (auto* mark = box.Get()) mark->SetActive(_box == 1);
}

void PopStarBubble::Init() {
    willElimination = false;
    ShowSprite();
}

// Needs a star fresh from Reset, with _name already set. Cell (3, 2) rests at 3 * 68 = 204 and 2 *
// 72 = 144, and the copy starts 800 above that, at 944.
void PopStarBubble::Init(int color_, int x_, int y_, float delayTime) {
    willElimination = false;
    color = color_;
    x = x_;
    y = y_;
    pos = {moveX * static_cast<float>(x), moveY * static_cast<float>(y), 0};
    _pos = pos + engine::Vector3{0, 800, 0};
    if (auto* copy = bubbleGo.Get()) {
        copy->SetName(_name);
        copy->GetTransform()->SetLocalPosition(_pos);
    }
    ShowSprite();
    std::weak_ptr<PopStarBubble> self = weak_from_this();
    const auto use = use_;
    Later(delayTime, [self, use] {
        auto star = self.lock();
        if (!star || star->use_ != use || star->leaving_) return;
        // Taps open as the flight starts, not when it lands, so a star can be cleared or moved in
        // mid-air; EndFlyIn deals with the second case.
        star->canTouch = true;
        if (auto* copy = star->bubbleGo.Get()) {
            auto flyIn = engine::TweenLocalMove(copy->GetTransform(), star->pos, 0.5f);
            flyIn->SetEase(engine::Ease::Linear);
            star->flyIn_ = flyIn;
        }
    });
}

engine::Vector2 PopStarBubble::GetPos() const {
    if (auto* copy = bubbleGo.Get()) {
        const auto local = copy->GetTransform()->LocalPosition();
        return {local.x, local.y};
    }
    return {moveX * static_cast<float>(x), moveY * static_cast<float>(y)};
}

void PopStarBubble::OnClick() {
    if (!canTouch || leaving_) return;
    auto* board = PopStarBubbleComponent::Instance.Get();
    if (!board) return;
    // Clearing takes the star out of the grid, so this reference keeps it alive until the call
    // returns.
    auto self = shared_from_this();
    switch (board->popStarDownType) {
        case PopStarDownType::Elimination:
            // The search has to come first: it marks the group and sets the count that Elimination
            // tests.
            board->FindElimination(self);
            board->Elimination(x, y);
            return;
        case PopStarDownType::Bomb:
            // Bomb marks only the stars around this one, so the tapped star is marked here.
            willElimination = true;
            board->Bomb(self);
            break;
        case PopStarDownType::Brush:
            board->SetTouch(false);
            board->Brush(self);
            break;
    }
    // Only a bomb or brush tap gets here, as the normal tap has returned. -1 means that no guide
    // step is counted.
    if (fw::Data::PopStarGuideDazi() != -1) {
        fw::Data::SetPopStarGuideDazi(fw::Data::PopStarGuideDazi() + 1);
        if (auto* hud = UIPopStar::Instance.Get()) hud->SetGuideDazi();
    }
}

void PopStarBubble::Recycle(float time, bool _isD) {
    if (leaving_) return;  // already on its way: one recycle per use
    leaving_ = true;
    isD = _isD;
    if (isD) _Sign();
    // The pending recycle holds the star: the board lets go of a cleared star at once.
    auto self = shared_from_this();
    const auto use = use_;
    Later(time, [self, use] {
        auto star = self;
        if (star->use_ != use || !star->leaving_) return;  // taken out again since
        // The pulse comes as the star goes, not when it was scheduled, and only for stars recycled
        // with isD set.
        if (fw::Data::Vibration() == 1 && star->isD) engine::Haptics::Pulse(engine::HapticPulse::Selection);
        fw::ObjectPoolUtils<PopStarBubble>::Recycle(star);
    });
}

void PopStarBubble::_Sign() {
    if (auto* sign = Sign.Get()) sign->SetActive(true);
}

void PopStarBubble::Refresh() {
    // Until the stored refresh flag is set, colours are drawn from a smaller range, which makes
    // pairs likelier.
    color = engine::Random::Range(0, fw::Data::PopStarRefresh() == 0 ? 2 : 4);
    Init();
}

void PopStarBubble::EndFlyIn() {
    // A star that falls or closes up while still flying in lands first, so the two slides do not
    // pull the copy two ways.
    auto flyIn = flyIn_.lock();
    flyIn_.reset();
    if (!flyIn || !flyIn->IsActive()) return;
    flyIn->Kill();
    if (auto* copy = bubbleGo.Get()) copy->GetTransform()->SetLocalPosition(pos);
}

// The board must have set y to the new row already. The fly-in is ended before pos changes, as it
// lands the copy on the old pos, from which the slide then starts. Three rows take 0.3 seconds.
void PopStarBubble::MoveDown(int moveCount) {
    EndFlyIn();
    pos.y = moveY * static_cast<float>(y);
    if (auto* copy = bubbleGo.Get()) {
        engine::TweenLocalMoveY(copy->GetTransform(), moveY * static_cast<float>(y), static_cast<float>(moveCount) * 0.1f);
    }
}

void PopStarBubble::MoveLeft(int moveCount) {
    EndFlyIn();
    pos.x = moveX * static_cast<float>(x);
    if (auto* copy = bubbleGo.Get()) {
        // Only x is driven, so this slide can overlap a longer fall, which drives only y.
        engine::TweenLocalMoveX(copy->GetTransform(), moveX * static_cast<float>(x), static_cast<float>(moveCount) * 0.1f);
    }
}

} // namespace games
