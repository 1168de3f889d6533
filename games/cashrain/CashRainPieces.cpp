/*
 * Builds, shows, animates and gives back the pooled visuals of the cash rain. Taking a piece leads
 * to Reset, which goes through Build to count the use and, the first time, copy the template; Init
 * then places the copy and starts a tween. The tween's completion callback holds a shared pointer
 * to the piece and recycles it at the end. Callbacks remember the use count they started with, so
 * one left from an earlier use does nothing to a piece taken again.
 */
#include "games/cashrain/CashRainPieces.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/resources/GameObjectTemplate.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "framework/CurrentGameName.h"
#include "framework/DelayComponent.h"
#include "framework/MonoEventComponent.h"
#include "framework/ObjectPoolUtils.h"

#include <string>

namespace games {

void CashRainPiece::Build(const char* name) {
    // Counted before the early return, so a reused piece gets a new number too. A callback that
    // captured 1 finds 2 after the next take and stops.
    ++use_;
    if (built_) return;
    // Set before the load, so a missing template is not looked for again on later takes. Such a
    // piece has no copy, and Init then starts no tween.
    built_ = true;
    const std::string game = fw::CurrentGameName.empty() ? std::string("CashRain") : fw::CurrentGameName;
    auto asset = engine::Resources::Load<engine::GameObjectTemplate>("Prefabs/" + game + "/" + name);
    if (!asset) return;
    auto* copy = engine::Instantiate(asset, nullptr, false);
    if (!copy) return;
    copy->SetActive(false);
    item = engine::Ref<engine::GameObject>(copy);
    // Lets IsDestroyed tell a copy that died from one that was never made.
    hadItem_ = true;
}

void CashRainPiece::Place(engine::Vector3 position, engine::Transform* parent, float scale) {
    auto* copy = item.Get();
    if (!copy) return;
    auto* transform = copy->GetTransform();
    // A null parent leaves the copy where it hangs. The position below is local, so it is set
    // after the move.
    if (parent && transform->Parent() != parent) transform->SetParent(parent, false);
    transform->SetAsLastSibling();
    transform->SetLocalPosition(position);
    transform->SetLocalScale({scale, scale, scale});
    copy->SetActive(true);
}

bool CashRainPiece::Shown() const {
    auto* copy = item.Get();
    return copy && copy->ActiveSelf();
}

// ---- falling item

void DropObj::Reset() {
    // Read before Build sets built_. The tap handlers are added once per copy; adding them on
    // every take would make one tap count several times.
    const bool first = !built_;
    Build("DropObj");
    auto* copy = item.Get();
    if (!first || !copy) return;
    // The handler stays registered between uses, so it holds the item weakly and reads clickEvent
    // and itemIndex at the moment of the tap.
    std::weak_ptr<DropObj> weak = weak_from_this();
    auto* transform = copy->GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        fw::MonoEventComponent::Instance()->AddPointerDown(
            transform->GetChild(i)->GetGameObject(),
            [weak](engine::BaseEventData&) {
                auto self = weak.lock();
                if (self && self->clickEvent) self->clickEvent(self->itemIndex, self);
            },
            false);
    }
}

void DropObj::StopFall() {
    if (auto fall = _tweener.lock()) fall->Kill();
    _tweener.reset();
}

void DropObj::Cleanup() {
    if (auto* copy = item.Get()) copy->SetActive(false);
    StopFall();
    // Frees whatever the click callback captured and makes a tap on a pooled item do nothing.
    clickEvent = nullptr;
}

void DropObj::Init(engine::Vector3 formPos, engine::Vector3 toPos, int kind, float time, engine::Transform* parent,
                   ClickEvent click, std::function<void()> endEvent) {
    StopFall();
    itemIndex = kind;
    clickEvent = std::move(click);
    Place(formPos, parent, 1);
    auto* copy = item.Get();
    if (!copy) return;
    auto* transform = copy->GetTransform();
    // Kind 2 shows the third child and hides the others; a kind with no matching child shows
    // nothing.
    for (int i = 0; i < transform->ChildCount(); ++i) transform->GetChild(i)->GetGameObject()->SetActive(i == kind);
    // The running fall holds the item: nobody else keeps it until it is back in its pool.
    auto self = shared_from_this();
    const auto use = use_;
    auto fall = engine::TweenLocalMove(transform, toPos, time);
    _tweener = fall;
    fall->SetEase(engine::Ease::Linear).OnComplete([self, use, endEvent] {
        if (self->use_ != use) return;
        // An item already hidden skips endEvent but is still recycled.
        if (endEvent && self->Shown()) endEvent();
        fw::ObjectPoolUtils<DropObj>::Recycle(self);
    });
}

engine::Vector3 DropObj::Position() const {
    auto* copy = item.Get();
    return copy ? copy->GetTransform()->LocalPosition() : engine::Vector3{};
}

// ---- score pop

std::string CashRainGrade::TextOf(int _grade) {
    // Built in place: g++ 12 warns, wrongly, of an overlapping copy in "+" + std::to_string(...).
    std::string text = std::to_string(_grade);
    if (_grade > 0) text.insert(text.begin(), '+');
    return text;
}

void CashRainGrade::Reset() {
    const bool first = !built_;
    Build("CashRainGrade");
    if (!first) return;
    if (auto* copy = item.Get()) {
        auto* text = copy->GetTransform()->Find("Text");
        // Without a "Text" child the reference stays null, and the pop rises with its text
        // unchanged.
        grade = engine::Ref<engine::Text>(text ? text->GetGameObject()->GetComponent<engine::Text>() : nullptr);
    }
}

void CashRainGrade::Cleanup() {
    if (auto* copy = item.Get()) copy->SetActive(false);
}

void CashRainGrade::Init(engine::Vector3 formPos, int _grade, engine::Transform* parent, std::function<void()> endEvent) {
    Place(formPos, parent, 1);
    if (auto* text = grade.Get()) text->SetText(TextOf(_grade));
    auto* copy = item.Get();
    if (!copy) return;
    auto self = shared_from_this();
    const auto use = use_;
    engine::TweenLocalMove(copy->GetTransform(), formPos + engine::Vector3{0, 20, 0}, 0.5f)->OnComplete([self, use, endEvent] {
        if (self->use_ != use) return;
        if (endEvent && self->Shown()) endEvent();
        fw::ObjectPoolUtils<CashRainGrade>::Recycle(self);
    });
}

// ---- shield flash

void CashRainProtect::Reset() { Build("CashRainProtect"); }

void CashRainProtect::Cleanup() {
    if (auto* copy = item.Get()) copy->SetActive(false);
}

void CashRainProtect::Init(engine::Vector3 formPos, engine::Transform* parent, std::function<void()> endEvent) {
    Place(formPos, parent, 0.5f);
    auto* copy = item.Get();
    if (!copy) return;
    auto self = shared_from_this();
    const auto use = use_;
    // The flash grows from 0.5 to 1 and endEvent runs at full size, before the wait, so the piece
    // goes back about 0.55 s after Init.
    engine::TweenScale(copy->GetTransform(), 1.0f, 0.3f)->OnComplete([self, use, endEvent] {
        if (self->use_ != use) return;
        if (endEvent && self->Shown()) endEvent();
        auto* delays = fw::DelayComponent::Instance.Get();
        if (!delays) return fw::ObjectPoolUtils<CashRainProtect>::Recycle(self);
        delays->DelayAction([self, use] {
            // Checked again because the piece may have been taken anew during the wait.
            if (self->use_ == use) fw::ObjectPoolUtils<CashRainProtect>::Recycle(self);
        }, 0.25f);
    });
}

void ClearCashRainPools() {
    fw::ObjectPoolUtils<DropObj>::Cleanup();
    fw::ObjectPoolUtils<CashRainGrade>::Cleanup();
    fw::ObjectPoolUtils<CashRainProtect>::Cleanup();
}

} // namespace games
