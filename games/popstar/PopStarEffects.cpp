/*
 * Plays the board's short effects from pooled pieces: Reset builds the engine objects on a piece's
 * first take and counts the take in use_, Init places and starts the piece, Cleanup hides it. Init
 * also arranges the piece's own return to its pool, after a delay or at the end of a flight. Those
 * callbacks remember use_ and do nothing once it has moved on. Two effects report back as well: an
 * arriving link signs its star and calls the board's Brush, and an arriving points star calls the
 * HUD's PlayStarEndEff.
 */
#include "games/popstar/PopStarEffects.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/Tweens.h"
#include "framework/DelayComponent.h"
#include "framework/ObjectPoolUtils.h"
#include "framework/UniformMotion.h"
#include "games/popstar/PopStarAssets.h"
#include "games/popstar/PopStarBubble.h"
#include "games/popstar/PopStarBubbleComponent.h"
#include "games/popstar/UIPopStar.h"

#include <string>

namespace games {

namespace {

// True once, on the piece's first take.
bool FirstTake(bool& built) {
    if (built) return false;
    // Set before anything is built, so a failed build is not tried again. hadCopy_ then stays
    // false, IsDestroyed stays false too, and the piece goes on without a picture.
    built = true;
    return true;
}

} // namespace

// The piece must be owned by a shared_ptr, since shared_from_this is called on it. Without a
// DelayComponent the action is dropped.
void PopStarEffect::AfterThisUse(float seconds, std::function<void(PopStarEffect&)> action) {
    auto* delay = fw::DelayComponent::Instance.Get();
    if (!delay) return;
    // A playing effect is held by what it waits for: nobody else keeps it until it is back in its pool.
    auto self = shared_from_this();
    // Copied by value for the later comparison: scheduled at use 3, the action is skipped if the
    // piece was taken again and use_ is now 4.
    const auto use = use_;
    delay->DelayAction([self, use, action = std::move(action)] {
        if (self->use_ == use) action(*self);
    }, seconds);
}

void PopStarEffect::ScaleParticles(engine::GameObject* copy, float scale) {
    if (!copy) return;
    for (auto* system : copy->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        system->main.scalingMode = engine::ParticleSystemScalingMode::Local;
        system->GetTransform()->SetLocalScale({scale, scale, scale});
    }
}

// ---- bomb

void PopStarBoom::Reset() {
    ++use_;
    if (FirstTake(built_)) {
        auto* container = PopStarBubbleParent();
        parent = engine::Ref<engine::Transform>(container);
        auto* copy = container ? PopStarCopy("boom", container) : nullptr;
        boomGo = engine::Ref<engine::GameObject>(copy);
        hadCopy_ = copy != nullptr;
        if (copy) copy->GetTransform()->SetLocalScale(engine::Vector3::one());
        ScaleParticles(copy, psScaleFloat);
    }
    // Needed on later takes, because Cleanup left the copy hidden.
    if (auto* copy = boomGo.Get()) copy->SetActive(true);
}

void PopStarBoom::Cleanup() {
    if (auto* copy = boomGo.Get()) copy->SetActive(false);
}

void PopStarBoom::Init(engine::Vector3 pos) {
    if (auto* copy = boomGo.Get()) {
        copy->GetTransform()->SetLocalPosition(pos);
        copy->GetTransform()->SetAsLastSibling();
        copy->SetActive(true);
    }
    // Scheduled even without a copy, so a piece with no picture also goes back. The cast holds
    // because the effect passed in is this same piece.
    AfterThisUse(1.5f, [](PopStarEffect& effect) {
        fw::ObjectPoolUtils<PopStarBoom>::Recycle(std::static_pointer_cast<PopStarBoom>(effect.shared_from_this()));
    });
}

// ---- brush link

void PopStarLink::Reset() {
    ++use_;
    if (FirstTake(built_)) {
        auto* container = PopStarBubbleParent();
        parent = engine::Ref<engine::Transform>(container);
        auto* copy = container ? PopStarCopy("link", container) : nullptr;
        link = engine::Ref<engine::GameObject>(copy);
        hadCopy_ = copy != nullptr;
        if (!copy) return;
        copy->GetTransform()->SetLocalPosition({});
        copy->GetTransform()->SetLocalScale(engine::Vector3::one());
        ScaleParticles(copy, psScaleFloat);
        // Stays hidden until Init has moved it to its start, so it does not flash at an old place.
        copy->SetActive(false);
    }
}

void PopStarLink::Cleanup() {
    if (auto* copy = link.Get()) copy->SetActive(false);
}

// startPos is local to the container; endPos goes unchanged to UniformMotion, whose speed is in
// world units. The callback's shared_ptr keeps the star alive during the flight.
void PopStarLink::Init(engine::Vector3 startPos, engine::Vector3 endPos, std::shared_ptr<PopStarBubble> popStarBubble) {
    auto* copy = link.Get();
    auto* motion = fw::UniformMotion::Instance.Get();
    auto self = shared_from_this();
    const auto use = use_;
    auto arrive = [self, use, popStarBubble] {
        // A local copy keeps the piece alive to the end of the call, even if the callback holding
        // self is released meanwhile.
        auto effect = self;
        if (effect->use_ != use) return;
        if (popStarBubble) popStarBubble->_Sign();
        effect->AfterThisUse(0.1f, [](PopStarEffect& e) {
            fw::ObjectPoolUtils<PopStarLink>::Recycle(std::static_pointer_cast<PopStarLink>(e.shared_from_this()));
        });
        // Comes after _Sign, so the star is already signed when the board hears of the arrival. An
        // outdated arrival has returned above and reaches neither.
        if (auto* board = PopStarBubbleComponent::Instance.Get()) board->Brush();
    };
    if (!copy || !motion) {
        // Nothing to fly: the spark arrives at once, so the brush still completes.
        arrive();
        return;
    }
    copy->GetTransform()->SetLocalPosition(startPos);
    copy->GetTransform()->SetAsLastSibling();
    copy->SetActive(true);
    motion->Move(copy->GetTransform(), endPos, kSpeed, arrive);
}

// ---- burst

void PopStarRedBurst::Reset() {
    ++use_;
    if (FirstTake(built_)) {
        auto* container = PopStarBubbleParent();
        parent = engine::Ref<engine::Transform>(container);
        auto* copy = container ? PopStarCopy("RedBurst", container) : nullptr;
        bubbleEff = engine::Ref<engine::GameObject>(copy);
        hadCopy_ = copy != nullptr;
        effs.clear();
        if (!copy) return;
        copy->GetTransform()->SetLocalScale(engine::Vector3::one());
        copy->SetActive(false);
        ScaleParticles(copy, psScaleFloat);
        for (int i = 0; i < 5; ++i) {
            auto* child = copy->GetTransform()->Find(std::to_string(i));
            // A missing child still gets a null entry, so that index i keeps meaning colour i.
            effs.emplace_back(child ? child->GetGameObject() : nullptr);
        }
    }
}

void PopStarRedBurst::Cleanup() {
    if (auto* copy = bubbleEff.Get()) copy->SetActive(false);
}

void PopStarRedBurst::Init(engine::Vector3 pos, int color) {
    for (std::size_t i = 0; i < effs.size(); ++i) {
        // Colour 2 shows child "2" and hides the rest; a colour outside 0 to 4 shows none.
        if (auto* child = effs[i].Get()) child->SetActive(std::to_string(i) == std::to_string(color));
    }
    if (auto* copy = bubbleEff.Get()) {
        copy->GetTransform()->SetLocalPosition(pos);
        copy->GetTransform()->SetAsLastSibling();
        copy->SetActive(true);
    }
    AfterThisUse(0.5f, [](PopStarEffect& effect) {
        fw::ObjectPoolUtils<PopStarRedBurst>::Recycle(std::static_pointer_cast<PopStarRedBurst>(effect.shared_from_this()));
    });
}

// ---- points star

void PopStarEliminationEffAndIntegral::Reset() {
    ++use_;
    if (FirstTake(built_)) {
        auto* container = PopStarBubbleParent();
        auto* copy = container ? PopStarCopy("EliminationEffAndIntegral", container) : nullptr;
        eeai = engine::Ref<engine::GameObject>(copy);
        hadCopy_ = copy != nullptr;
        if (!copy) return;
        copy->GetTransform()->SetLocalScale(engine::Vector3::one());
        if (auto* child = copy->GetTransform()->Find("Star")) {
            star = engine::Ref<engine::GameObject>(child->GetGameObject());
            icon = engine::Ref<engine::Image>(child->GetGameObject()->GetComponent<engine::Image>());
            if (auto* text = child->Find("AddText")) addText = engine::Ref<engine::Text>(text->GetGameObject()->GetComponent<engine::Text>());
        }
        return;
    }
    if (auto* copy = eeai.Get()) copy->SetActive(true);
    // The last flight left the star at the score text; this brings it back to the copy's origin.
    if (auto* s = star.Get()) s->GetTransform()->SetLocalPosition({});
}

void PopStarEliminationEffAndIntegral::Cleanup() {
    if (auto* copy = eeai.Get()) copy->SetActive(false);
}

void PopStarEliminationEffAndIntegral::Init(int x, int y, int integral, int color, bool isEnd) {
    if (auto* image = icon.Get()) image->SetSprite(PopStarSprite("star" + std::to_string(color + 1)));
    // 70 x 75, not the grid's 68 x 72: the points star starts a little off its star, as it always has.
    pos = {70.0f * static_cast<float>(x), 75.0f * static_cast<float>(y), 0};
    // Shared by the flight and the fallback delay, both 1 s, so the HUD hears at the same moment
    // either way. The HUD is looked up again on arrival, as it may be gone by then.
    auto finish = [isEnd](PopStarEffect& effect) {
        if (auto* hud = UIPopStar::Instance.Get()) hud->PlayStarEndEff(isEnd);
        fw::ObjectPoolUtils<PopStarEliminationEffAndIntegral>::Recycle(
            std::static_pointer_cast<PopStarEliminationEffAndIntegral>(effect.shared_from_this()));
    };
    auto* copy = eeai.Get();
    auto* s = star.Get();
    auto* hud = UIPopStar::Instance.Get();
    auto* target = hud ? hud->NowTxt.Get() : nullptr;
    if (!copy || !s || !target) {
        AfterThisUse(1.0f, finish);
        return;
    }
    copy->GetTransform()->SetLocalPosition(pos);
    copy->GetTransform()->SetAsLastSibling();
    s->SetActive(true);
    if (auto* text = addText.Get()) text->SetText(std::string("+").append(std::to_string(integral)));
    auto self = shared_from_this();
    const auto use = use_;
    // Stops a tween left from an earlier use, which would otherwise pull the star along with the
    // new one.
    engine::Tweens::Kill(s->GetTransform());
    engine::TweenMove(s->GetTransform(), target->GetTransform()->Position(), 1.0f)
        ->SetEase(engine::Ease::Linear)
        .OnComplete([self, use, finish] {
            if (self->use_ == use) finish(*self);
        });
}

} // namespace games
