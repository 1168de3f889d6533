/*
 * Plays the board's short-lived effects from pooled objects. Reset builds an effect's object tree
 * the first time and readies it on later takes; Init then places it, shows it and arranges its
 * return to the pool, after a delay or when a flight ends. Cleanup hides the tree instead of
 * destroying it, so that the next take can reuse it. Two effects also carry the game on when they
 * land: the spark marks its bubble and calls the board's next brush step, and the points text
 * passes its points to the HUD. Both do so at once when the flight cannot be shown.
 */
#include "games/crazybomb/CrazyBombEffects.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Log.h"
#include "engine/resources/GameObjectTemplate.h"
#include "engine/resources/Instantiate.h"
#include "framework/DelayComponent.h"
#include "framework/ObjectPoolUtils.h"
#include "framework/ResourcesComponent.h"
#include "framework/UniformMotion.h"
#include "games/crazybomb/Bubble.h"
#include "games/crazybomb/BubbleComponent.h"
#include "games/crazybomb/CrazyBombPrefabs.h"
#include "games/crazybomb/UICrazyBomb.h"
#include "games/shell/GameManager.h"

namespace games {
namespace {

// Null while no HUD exists. An effect first taken at that moment is built without a parent and
// keeps that state, because its Reset builds once.
engine::Transform* BubbleContainer() {
    auto* hud = UICrazyBomb::Instance.Get();
    return hud ? hud->bubbleParent.Get() : nullptr;
}

// The effects' particles are authored at the world's scale: shrunk once to the canvas's.
void ScaleParticles(engine::GameObject* copy, float scale) {
    for (auto* ps : copy->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // Local mode takes the scale from the emitter's own transform and ignores its parents, so
        // the canvas's scale does not multiply in.
        ps->main.scalingMode = engine::ParticleSystemScalingMode::Local;
        ps->GetTransform()->SetLocalScale({scale, scale, scale});
    }
}

// The closure holds a shared pointer, which keeps the piece alive until the timer fires. Without a
// delay component the piece goes back at once, so it cannot stay out of the pool for good.
template <class T>
void GiveBackLater(const std::shared_ptr<T>& piece, float seconds) {
    auto giveBack = [piece] { fw::ObjectPoolUtils<T>::Recycle(piece); };
    if (auto* delay = fw::DelayComponent::Instance.Get()) {
        delay->DelayAction(giveBack, seconds);
    } else {
        giveBack();
    }
}

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (auto* object = go.Get()) object->SetActive(shown);
}

} // namespace

engine::GameObject* CopyCrazyBombPrefab(const std::string& name, engine::Transform* parent) {
    auto asset = fw::ResourcesComponent::Instance()->GetAsset("Prefabs/" + GameManager::GetGameName(), name);
    // A missing asset and an asset of another type both give null here, so one check covers both.
    auto source = std::dynamic_pointer_cast<engine::GameObjectTemplate>(asset);
    if (!source) {
        engine::Log::Error("crazy bomb: no object template " + name);
        return nullptr;
    }
    auto* copy = engine::Instantiate(source, parent, false);
    if (copy) copy->SetName(name);
    return copy;
}

void Boom::Reset() {
    // The flag is set before the copy is made: a failed copy is not tried again, and IsDestroyed
    // then reports true because the reference stays empty.
    if (!built_) {
        built_ = true;
        parent = engine::Ref<engine::Transform>(BubbleContainer());
        if (auto* copy = CopyCrazyBombPrefab("boom", parent.Get())) {
            boomGo = engine::Ref<engine::GameObject>(copy);
            copy->GetTransform()->SetLocalScale({1, 1, 1});
            ScaleParticles(copy, psScaleFloat);
        }
    }
    Show(boomGo, true);
}

void Boom::Cleanup() { Show(boomGo, false); }

void Boom::Init(engine::Vector3 pos) {
    if (auto* go = boomGo.Get()) {
        go->GetTransform()->SetLocalPosition(pos);
        go->GetTransform()->SetAsLastSibling();
    }
    Show(boomGo, true);
    // The wait of 1.5 s outlasts the template's longest particle life, 0.7 s, so the blast is not
    // cut off.
    GiveBackLater(shared_from_this(), 1.5f);
}

void Link::Reset() {
    if (!built_) {
        built_ = true;
        parent = engine::Ref<engine::Transform>(BubbleContainer());
        if (auto* copy = CopyCrazyBombPrefab("link", parent.Get())) {
            link = engine::Ref<engine::GameObject>(copy);
            copy->GetTransform()->SetLocalPosition({0, 0, 0});
            copy->GetTransform()->SetLocalScale({1, 1, 1});
            ScaleParticles(copy, psScaleFloat);
        }
        // Hidden until Init knows where the flight starts; later takes find it already hidden by
        // Cleanup.
        Show(link, false);
    }
}

void Link::Cleanup() { Show(link, false); }

void Link::Init(engine::Vector3 startPos, engine::Vector3 endPos, std::shared_ptr<Bubble> bubble) {
    auto* go = link.Get();
    auto* motion = fw::UniformMotion::Instance.Get();
    auto self = shared_from_this();
    // The order matters to the board: the bubble is marked before Brush runs. The spark itself
    // lingers for 0.1 s after landing.
    auto arrive = [self, bubble] {
        if (bubble) bubble->_Sign();
        GiveBackLater(self, 0.1f);
        if (auto* board = BubbleComponent::Instance.Get()) board->Brush();
    };
    // With nothing to fly, the landing still runs, so the brush goes on to its next step.
    if (!go || !motion) {
        arrive();
        return;
    }
    go->GetTransform()->SetLocalPosition(startPos);
    go->GetTransform()->SetAsLastSibling();
    go->SetActive(true);
    motion->Move(go->GetTransform(), endPos, 5, arrive);
}

void RedBurst::Reset() {
    if (!built_) {
        built_ = true;
        parent = engine::Ref<engine::Transform>(BubbleContainer());
        if (auto* copy = CopyCrazyBombPrefab("RedBurst", parent.Get())) {
            bubbleEff = engine::Ref<engine::GameObject>(copy);
            copy->GetTransform()->SetLocalScale({1, 1, 1});
            ScaleParticles(copy, psScaleFloat);
            for (const char* name : {"0", "1", "2", "3", "4"}) {
                auto* child = copy->GetTransform()->Find(name);
                // A missing child is stored as an empty reference, which keeps the index in effs
                // equal to the colour number.
                effs.emplace_back(child ? child->GetGameObject() : nullptr);
            }
        }
        Show(bubbleEff, false);
    }
}

void RedBurst::Cleanup() { Show(bubbleEff, false); }

void RedBurst::Init(engine::Vector3 pos, std::int32_t color) {
    // Colour 2 shows child "2" and hides the other four; a number outside 0 to 4 hides them all.
    for (size_t i = 0; i < effs.size(); ++i) Show(effs[i], static_cast<std::int32_t>(i) == color);
    if (auto* go = bubbleEff.Get()) {
        go->GetTransform()->SetLocalPosition(pos);
        go->GetTransform()->SetAsLastSibling();
    }
    Show(bubbleEff, true);
    GiveBackLater(shared_from_this(), 0.5f);
}

void Fraction::Reset() {
    if (!built_) {
        built_ = true;
        auto* hud = UICrazyBomb::Instance.Get();
        parent = engine::Ref<engine::Transform>(hud ? hud->FractionParent.Get() : nullptr);
        if (auto* copy = CopyCrazyBombPrefab("Fraction", parent.Get())) {
            fraction = engine::Ref<engine::GameObject>(copy);
            _fraction = engine::Ref<engine::Text>(copy->GetComponentInChildren<engine::Text>(true));
        }
    } else {
        Show(fraction, true);
    }
    // Set on every take, because the last flight left the text shrunk to 1.
    if (auto* go = fraction.Get()) go->GetTransform()->SetLocalScale({2, 2, 2});
}

void Fraction::Cleanup() { Show(fraction, false); }

void Fraction::Init(std::int32_t points, engine::Vector3 startPos, std::int32_t totalAdd) {
    if (auto* text = _fraction.Get()) text->SetText("+  " + std::to_string(points));
    auto* go = fraction.Get();
    auto self = shared_from_this();
    auto arrive = [self, points, totalAdd] {
        fw::ObjectPoolUtils<Fraction>::Recycle(self);
        if (auto* hud = UICrazyBomb::Instance.Get()) hud->SetNow(points, totalAdd);
    };
    auto* hud = UICrazyBomb::Instance.Get();
    auto* score = hud ? hud->NowTxt.Get() : nullptr;
    // Without a text or a score to fly to, the points are still handed over.
    if (!go || !score) {
        arrive();
        return;
    }
    auto* transform = go->GetTransform();
    transform->SetLocalPosition({startPos.x, startPos.y, 0});
    // The target is the score's world position, since the two sit under different parents. Both
    // tweens last 1 s, so the end of the scaling, from 2 to 1, also marks the arrival.
    engine::TweenMove(transform, score->GetTransform()->Position(), 1)->SetEase(engine::Ease::Linear);
    engine::TweenScale(transform, 1.0f, 1)->SetEase(engine::Ease::Linear).OnComplete(arrive);
}

} // namespace games
