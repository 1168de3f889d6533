/*
 * Gives a pooled bubble its scene copy, its looks and its answer to taps. Reset readies it for a
 * new life, the board then sets colour, place and box mark, and Init draws them. A tap goes
 * through OnClick to the board, which picks the bubbles to clear and calls Recycle on them.
 * Recycle takes a bubble off the board at once and returns it to the pool later; Cleanup then
 * reads isD to tell a pop from a silent removal.
 */
#include "games/crazybomb/Bubble.h"

#include "engine/core/Log.h"
#include "engine/device/Haptics.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "framework/Data.h"
#include "framework/DelayComponent.h"
#include "framework/MonoEventComponent.h"
#include "framework/ObjectPoolUtils.h"
#include "framework/SoundComponent.h"
#include "framework/SpriteAtlasManager.h"
#include "games/crazybomb/BubbleComponent.h"
#include "games/crazybomb/CrazyBombEffects.h"
#include "games/crazybomb/CrazyBombPrefabs.h"
#include "games/crazybomb/UICrazyBomb.h"

#include <algorithm>

namespace games {

// The scene copy is built once; later takes switch it back on and clear what the last life left
// behind. built_ is set even when the copy fails, so IsDestroyed then reports true.
void Bubble::Reset() {
    if (!built_) {
        auto* hud = UICrazyBomb::Instance.Get();
        auto* container = hud ? hud->bubbleParent.Get() : nullptr;
        parent = engine::Ref<engine::Transform>(container);
        auto* copy = CopyCrazyBombPrefab("Bubble", container);
        built_ = true;
        if (!copy) return;
        bubbleGo = engine::Ref<engine::GameObject>(copy);
        auto* root = copy->GetTransform();
        if (auto* sign = root->Find("Sign")) Sign = engine::Ref<engine::GameObject>(sign->GetGameObject());
        if (auto* image = root->Find("Icon")) icon = engine::Ref<engine::Image>(image->GetGameObject()->GetComponent<engine::Image>());
        if (auto* mark = root->Find("Box")) box = engine::Ref<engine::GameObject>(mark->GetGameObject());
        if (auto* image = icon.Get()) {
            std::weak_ptr<Bubble> self = weak_from_this();
            fw::MonoEventComponent::Instance()->AddClickTriggerNoTween(image->GetGameObject(), [self] {
                if (auto bubble = self.lock()) bubble->OnClick();
            });
        }
        collider2D = engine::Ref<engine::CircleCollider2D>(copy->GetComponent<engine::CircleCollider2D>());
        rigidbody2D = engine::Ref<engine::Rigidbody2D>(copy->GetComponent<engine::Rigidbody2D>());
        // r is the collider radius with a margin of 2, and rValue the squared distance of two
        // touching centres. A radius of 42 at scale 1 gives r 44 and rValue 88 * 88 = 7744.
        if (auto* collider = collider2D.Get()) r = (collider->Radius() + 2) * scaleValue;
        rValue = (2 * r) * (2 * r);
    } else if (auto* go = bubbleGo.Get()) {
        go->SetActive(true);
    }
    // This colour stands until the board sets another; NewGame leaves it on cells the layout lacks
    // once the level is above 0.
    bubbleType = static_cast<BubbleType>(engine::Random::Range(0, 5));
    // A pop of the piece's last life must never burst it again (a restore recycles live bubbles).
    isD = false;
    willElimination = false;
    _box = 0;
    if (auto* go = bubbleGo.Get()) {
        go->GetTransform()->SetLocalScale({scaleValue, scaleValue, scaleValue});
        go->GetTransform()->SetLocalEulerAngles({0, 0, 0});
        go->GetTransform()->SetAsLastSibling();
    }
    if (auto* body = rigidbody2D.Get()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        body->SetGravityScale(1);
    }
    if (auto* sign = Sign.Get()) sign->SetActive(false);
    // BubbleComponent::Brush recycles its bubbles while taps are locked and unlocks only those
    // left in the list, so a reused one can still carry false.
    canTouch = true;
}

void Bubble::Init() {
    willElimination = false;
    if (auto* image = icon.Get()) {
        if (auto* atlas = fw::SpriteAtlasManager::Instance.Get()) {
            const int number = std::clamp(static_cast<int>(bubbleType), 0, 4) + 1;
            image->SetSprite(atlas->GetSprite("bubble" + std::to_string(number), "CrazyBoom_Bubble_L"));
            image->SetNativeSize();
        }
    }
    if (auto* mark = box.Get()) mark->SetActive(_box == 1);
}

// Init comes last because it draws from the colour and box mark set before it; the clamp keeps a
// stored colour within 0 to 4.
void Bubble::Recovery(const _Bubble& record) {
    bubbleType = static_cast<BubbleType>(std::clamp(record._color, 0, 4));
    SetPos({static_cast<float>(record.posX), static_cast<float>(record.posY)});
    _box = record._box;
    Init();
}

engine::Vector2 Bubble::GetPos() const {
    auto* go = bubbleGo.Get();
    if (!go) return {};
    const engine::Vector3 p = go->GetTransform()->LocalPosition();
    return {p.x, p.y};
}

void Bubble::SetPos(engine::Vector2 local) {
    if (auto* go = bubbleGo.Get()) go->GetTransform()->SetLocalPosition({local.x, local.y, 0});
}

void Bubble::SetName(const std::string& name) {
    _name = name;
    if (auto* go = bubbleGo.Get()) go->SetName(name);
}

void Bubble::OnClick() {
    if (!canTouch) return;
    auto* board = BubbleComponent::Instance.Get();
    if (!board) return;
    // Clearing drops the board's reference to this bubble, so one is held here until the tap is
    // done.
    auto keep = shared_from_this();
    switch (board->downType) {
        case DownType::Brush:
            board->SetTouch(false);
            board->Brush(*this);
            break;
        case DownType::Bomb:
            // BubbleComponent::Bomb skips the tapped bubble when it marks the others, so it is
            // marked here.
            willElimination = true;
            board->Bomb(*this);
            if (auto* hud = UICrazyBomb::Instance.Get()) hud->AfterBombTap();
            break;
        case DownType::Elimination:
            willElimination = true;
            // The count starts at 1 for the tapped bubble and FindElimination adds the rest;
            // Elimination takes a count of 1 as no chain.
            board->eliminationCount = 1;
            board->FindElimination(*this);
            board->Elimination();
            if (fw::Data::GuideDazi() == 12) {
                fw::Data::SetGuideDazi(-1);
                if (auto* hud = UICrazyBomb::Instance.Get()) hud->SetGuideDazi();
            }
            break;
    }
}

void Bubble::Recycle(float time, bool pop) {
    isD = pop;
    if (auto* board = BubbleComponent::Instance.Get()) board->Remove(*this);
    if (pop) _Sign();
    // The board no longer holds the bubble, so the delayed action owns it until the pool has it
    // back.
    auto self = shared_from_this();
    auto giveBack = [self] {
        if (fw::Data::Vibration() == 1 && self->isD) engine::Haptics::Pulse(engine::HapticPulse::Selection);
        fw::ObjectPoolUtils<Bubble>::Recycle(self);
    };
    if (auto* delay = fw::DelayComponent::Instance.Get()) {
        delay->DelayAction(giveBack, time);
    } else {
        giveBack();
    }
    if (_box == 1 && pop) {
        if (auto* board = BubbleComponent::Instance.Get()) board->PopupBox();
    }
}

void Bubble::Cleanup() {
    if (isD) {
        fw::ObjectPoolUtils<RedBurst>::GetObj()->Init({GetPos().x, GetPos().y, 0}, static_cast<std::int32_t>(bubbleType));
        if (auto* sound = fw::SoundComponent::Instance.Get()) sound->PlaySe(fw::SoundClassify::SeType::Boom1, 1);
    }
    // Recycle has already done this, but BubbleComponent::Recovery hands bubbles straight to the
    // pool; removing one that is not listed does nothing.
    if (auto* board = BubbleComponent::Instance.Get()) board->Remove(*this);
    if (auto* go = bubbleGo.Get()) go->SetActive(false);
}

void Bubble::_Sign() {
    if (auto* sign = Sign.Get()) sign->SetActive(true);
}

void Bubble::Dong() {
    auto* body = rigidbody2D.Get();
    if (!body) return;
    body->SetGravityScale(2);
    // The body may be gone when the quarter second ends, so the action looks it up again through
    // the Ref.
    auto target = engine::Ref<engine::Rigidbody2D>(body);
    if (auto* delay = fw::DelayComponent::Instance.Get()) {
        delay->DelayAction([target] {
            if (auto* b = target.Get()) b->SetGravityScale(1);
        }, 0.25f);
    }
    body->AddForce({engine::Random::Range(-10.0f, 10.0f), engine::Random::Range(-10.0f, 10.0f)}, engine::ForceMode2D::Force);
}

} // namespace games
