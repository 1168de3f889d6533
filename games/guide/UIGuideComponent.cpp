/*
 * Shows a guide step's talk bubble, its pointing or dragging hand and its dim layer with a hole,
 * using parts that Awake looks up by name. Texts, the pointing hand and holes fitted to objects
 * appear in a delayed callback through After, which holds the view by Ref since it may be gone by
 * then. The view's own hole component works out each hole, and its centre and extents are read
 * back to size the markers for fitted holes. The talk layer's raycast target decides whether that
 * layer takes a tap or lets it through.
 */
#include "games/guide/UIGuideComponent.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/MonoEventComponent.h"
#include "framework/ReferenceCollector.h"
#include "framework/SoundComponent.h"
#include "framework/UIComponent.h"
#include "games/shell/ViewParts.h"

namespace games {

namespace {

constexpr float kShortStep = 0.2f;  // before a text, a hand or a hole shows

void SetRaycast(const engine::Ref<engine::GameObject>& object, bool on) {
    if (auto* o = object.Get())
        if (auto* graphic = o->GetComponent<engine::Graphic>()) graphic->SetRaycastTarget(on);
}

} // namespace

void UIGuideComponent::Awake() {
    _UIType = fw::_UIType::UIGuide;
    Instance = engine::Ref<UIGuideComponent>(this);
    auto* refs = GetComponent<fw::ReferenceCollector>();
    HandlePanel = ObjectOf(refs, "HandlePanel");
    Handle = ObjectOf(refs, "Handle");
    Mask = ObjectOf(refs, "Mask");
    YMask = ObjectOf(refs, "YMask");
    FMask = ObjectOf(refs, "FMask");
    y = ObjectOf(refs, "y");
    f = ObjectOf(refs, "f");
    TalkBG = ObjectOf(refs, "TalkBG");
    Center = ObjectOf(refs, "Center");
    CenterText = ObjectOf(refs, "CenterText");
    canvas = engine::Ref<engine::Canvas>(GetGameObject()->GetComponent<engine::Canvas>());

    // The view's holes are its own; the scene's overlays keep the scene's hole component.
    auto* own = GetGameObject()->GetComponent<GuideMaskComponent>();
    if (!own) {
        // AddComponent runs the new component's Awake, which puts itself in the static Instance,
        // so the scene's component is saved first and put back afterwards. With no scene component
        // the view's own stays there.
        const auto sceneHoles = GuideMaskComponent::Instance;
        own = GetGameObject()->AddComponent<GuideMaskComponent>();
        if (sceneHoles) GuideMaskComponent::Instance = sceneHoles;
    }
    own->unscaledTime = true;
    guideMask = engine::Ref<GuideMaskComponent>(own);

    if (auto* talk = TalkBG.Get()) {
        fw::MonoEventComponent::Instance()->AddClickTriggerNoTween(talk, [] {
            if (auto* sound = fw::SoundComponent::Instance.Get()) sound->PlaySe(fw::SoundClassify::SeType::Button, 1);
        });
    }
}

void UIGuideComponent::OnDestroy() {
    StopHand();
    // A view closed while its hand was being placed must not leave every tap blocked.
    if (blockedClicks_) fw::MonoEventComponent::CanUseClick = true;
    // A newer view may have taken Instance already; clearing it then would lose that one.
    if (Instance.Get() == this) Instance = {};
}

// On a destroyed or inactive view the callback is dropped, not delayed, so the view has to be
// active before a call that waits.
void UIGuideComponent::After(float seconds, std::function<void()> then) {
    if (IsDestroyed() || !GetGameObject()->ActiveInHierarchy()) return;
    StartCoroutine(Wait(seconds, std::move(then)));
}

engine::Coroutine UIGuideComponent::Wait(float seconds, std::function<void()> then) {
    co_await engine::RealSeconds(seconds);
    if (then) then();
}

engine::Vector3 UIGuideComponent::WorldCentre(engine::GameObject* go) {
    if (!go) return {};
    if (auto* rect = dynamic_cast<engine::RectTransform*>(go->GetTransform())) {
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their midpoint is the rectangle's centre
        // whatever its pivot; Position would give the pivot.
        return (corners[0] + corners[2]) * 0.5f;
    }
    return go->GetTransform()->Position();
}

engine::Vector2 UIGuideComponent::GetPosition(engine::GameObject* go) const {
    return GuideMaskComponent::WordToCanvasPos(canvas.Get(), WorldCentre(go));
}

void UIGuideComponent::PlaceMarker(engine::GameObject* marker, engine::Vector2 centre, engine::Vector2 size) {
    auto* rect = marker ? dynamic_cast<engine::RectTransform*>(marker->GetTransform()) : nullptr;
    if (!rect) return;
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
}

void UIGuideComponent::Init() {
    engine::Log::Error("Init");
    Show(TalkBG, false);
    Show(HandlePanel, false);
    MaskWindow(false);
}

// The four markers go off whether the layer is turned on or off, so a caller that wants one shows
// it after this call.
void UIGuideComponent::MaskWindow(bool isShow) {
    Show(Mask, isShow);
    for (const auto& part : {f, y, FMask, YMask}) Show(part, false);
}

void UIGuideComponent::TalkWindow(bool isShow) { Show(TalkBG, isShow); }
void UIGuideComponent::HandWindow(bool isShow) { Show(HandlePanel, isShow); }

// Hides the layer first so the old text does not stay up during the wait. The callback takes its
// own copy of the text because the caller's string may be gone by then.
void UIGuideComponent::TalkShow(const std::string& str) {
    if (auto* talk = TalkBG.Get()) {
        talk->GetTransform()->SetLocalPosition({0, 0, 0});
        talk->SetActive(false);
    }
    auto self = engine::Ref<UIGuideComponent>(this);
    After(kShortStep, [self, str] {
        auto* view = self.Get();
        if (!view) return;
        if (!str.empty()) {
            if (auto* o = view->CenterText.Get())
                if (auto* text = o->GetComponent<engine::Text>()) text->SetText("<b>" + Tr(str) + "</b>");
            Show(view->Center, true);
        } else {
            // Without text only the bubble goes; the layer itself still comes up.
            Show(view->Center, false);
        }
        Show(view->TalkBG, true);
        view->isTouch = true;
    });
}

void UIGuideComponent::TalkWindowPos(int posType) {
    auto* centre = Center.Get();
    if (!centre) return;
    auto at = centre->GetTransform()->LocalPosition();
    switch (static_cast<PosType>(posType)) {
        case PosType::Top: at.y = 320; break;
        case PosType::Middle: at.y = 0; break;
        case PosType::Bottom: at.y = -320; break;
        default: return;
    }
    centre->GetTransform()->SetLocalPosition({at.x, at.y, 0});
}

// Kills the held sequence and any tween aimed at the hand's transform; otherwise an old endless
// loop would pull against the next one.
void UIGuideComponent::StopHand() {
    if (handTween) handTween->Kill();
    handTween.reset();
    if (auto* hand = Handle.Get()) engine::Tweens::Kill(hand->GetTransform());
}

void UIGuideComponent::ShowClick(engine::GameObject* go) {
    StopHand();
    // The switch is static, so it reaches beyond this view. The flag below records that this view
    // turned it off, which lets OnDestroy restore it if the callback has not run.
    fw::MonoEventComponent::CanUseClick = false;
    blockedClicks_ = true;
    SetRaycast(TalkBG, false);
    auto self = engine::Ref<UIGuideComponent>(this);
    const engine::Ref<engine::GameObject> target(go);
    const bool missing = go == nullptr;
    After(kShortStep, [self, target, missing] {
        auto* view = self.Get();
        if (!view) return;
        fw::MonoEventComponent::CanUseClick = true;
        view->blockedClicks_ = false;
        auto* go = target.Get();
        // When the target is the talk layer itself, the hand panel is not turned on and the layer
        // takes taps again. For another target the layer stays closed to taps, so they can reach
        // the object below.
        const bool onTalk = go && go == view->TalkBG.Get();
        if (!onTalk) Show(view->HandlePanel, true);
        if (!go) {
            if (missing || !target) engine::Log::Error("新手引导 go is null");
        } else if (auto* hand = view->Handle.Get()) {
            hand->SetActive(true);
            auto* t = hand->GetTransform();
            t->SetPosition(WorldCentre(go) + engine::Vector3{0.3f, -0.3f, 0});
            const auto scale = t->LocalScale();
            // One loop lasts 0.6 s: 0.3 s down to 85% and 0.3 s back to the scale read above.
            auto tap = engine::Tweens::NewSequence();
            tap->Append(engine::TweenScale(t, scale * 0.85f, 0.3f))
                .Append(engine::TweenScale(t, scale, 0.3f))
                .SetLoops(-1)
                .SetUpdate(true)
                .SetTarget(t);
            view->handTween = tap;
        }
        SetRaycast(view->TalkBG, onTalk);
        view->isTouch = false;
    });
}

void UIGuideComponent::ShowDrag(const std::vector<engine::Vector3>& dragPos, const std::vector<int>& indexList) {
    StopHand();
    localChessList = indexList;
    dragPoints_ = dragPos;
    auto* hand = Handle.Get();
    // An empty path still stops the old hand and replaces the stored lists, but starts no new
    // movement.
    if (!hand || dragPoints_.empty()) return;
    Show(HandlePanel, true);
    hand->SetActive(true);
    auto* t = hand->GetTransform();
    t->SetPosition(dragPoints_.front());
    auto moves = engine::Tweens::NewSequence();
    moves->AppendInterval(0.5f);
    // Starts at 1 because the hand already stands on point 0. Three points make a loop of 0.5 + 2
    // * 0.25 + 0.5 = 1.5 s.
    for (size_t i = 1; i < dragPoints_.size(); ++i)
        moves->Append(engine::TweenMove(t, dragPoints_[i], 0.25f)->SetEase(engine::Ease::Linear));
    moves->AppendInterval(0.5f);
    const engine::Ref<engine::Transform> handRef(t);
    const engine::Vector3 first = dragPoints_.front();
    moves->AppendCallback([handRef, first] {
        if (auto* h = handRef.Get()) h->SetPosition(first);
    });
    moves->SetLoops(-1).SetUpdate(true).SetAutoKill(false).SetTarget(t);
    handTween = moves;
}

// Pauses without killing, so ResetHandle can restart the same sequence.
void UIGuideComponent::HideLine() {
    if (handTween) handTween->Pause();
}

void UIGuideComponent::HideHandle() { Show(Handle, false); }

void UIGuideComponent::ResetHandle() {
    Show(Handle, true);
    if (!handTween) return;
    if (auto* hand = Handle.Get(); hand && !dragPoints_.empty()) hand->GetTransform()->SetPosition(dragPoints_.front());
    handTween->Restart();
}

void UIGuideComponent::InitYuanMask(engine::GameObject* target) {
    for (const auto& part : {Mask, y, FMask, YMask}) Show(part, false);
    auto* holes = guideMask.Get();
    if (!holes || !target) return;
    holes->InitMaskToYuan(canvas.Get(), Mask.Get(), target, WorldCentre(target));
    const engine::Vector2 centre{holes->center.x, holes->center.y};
    // The diameter field holds a radius, hence the doubling: a target 200 canvas units tall gives
    // 125 and markers 250 wide.
    const engine::Vector2 size{holes->diameter * 2, holes->diameter * 2};
    PlaceMarker(YMask.Get(), centre, size);
    PlaceMarker(y.Get(), centre, size);
    auto self = engine::Ref<UIGuideComponent>(this);
    After(kShortStep, [self] {
        if (auto* view = self.Get())
            for (const auto& part : {view->Mask, view->y, view->YMask}) Show(part, true);
    });
}

void UIGuideComponent::InitFangMask(engine::GameObject* target) {
    // The hole component sits on the view's root, not on Mask, so hiding Mask does not hold up the
    // shrinking during the 0.2 s wait.
    for (const auto& part : {Mask, f, FMask, YMask}) Show(part, false);
    auto* holes = guideMask.Get();
    if (!holes || !target) return;
    // The fitted square hole maps the world centre into the canvas itself: handing it a point
    // already in canvas units would move the hole away from its target.
    holes->InitMaskToFang(canvas.Get(), Mask.Get(), target, WorldCentre(target));
    const engine::Vector2 centre{holes->center.x, holes->center.y};
    const engine::Vector2 size{holes->width * 2, holes->height * 2};
    PlaceMarker(FMask.Get(), centre, size);
    PlaceMarker(f.Get(), centre, size);
    auto self = engine::Ref<UIGuideComponent>(this);
    After(kShortStep, [self] {
        if (auto* view = self.Get())
            for (const auto& part : {view->Mask, view->f, view->FMask}) Show(part, true);
    });
}

void UIGuideComponent::InitMaskToV3(float width, float height, engine::Vector3 center) {
    // Must come before FMask is shown, as it hides all four markers. Unlike the fitted holes, this
    // one appears at once.
    MaskWindow(true);
    isShowMask = true;
    auto* holes = guideMask.Get();
    if (!holes) return;
    holes->InitMaskToFang(canvas.Get(), Mask.Get(), width, height, center);
    PlaceMarker(FMask.Get(), {center.x, center.y}, {width, height});
    Show(FMask, true);
}

// Expects go1 at the lower left and go2 at the upper right, under one parent, since their local
// positions are subtracted.
void UIGuideComponent::InitMaskToTwoGo(engine::GameObject* go1, engine::GameObject* go2) {
    for (const auto& part : {Mask, f, FMask, YMask}) Show(part, false);
    isShowMask = true;
    auto* holes = guideMask.Get();
    auto* r1 = go1 ? dynamic_cast<engine::RectTransform*>(go1->GetTransform()) : nullptr;
    auto* r2 = go2 ? dynamic_cast<engine::RectTransform*>(go2->GetTransform()) : nullptr;
    if (!holes || !r1 || !r2) return;
    const engine::Vector3 world = (r1->GetWorldCorners()[0] + r2->GetWorldCorners()[2]) * 0.5f;
    // The sized square hole takes its centre in canvas units: the world point is mapped here, once.
    const auto local = GuideMaskComponent::WordToCanvasPos(canvas.Get(), world);
    // Local positions (0, 0) and (200, 100) give a hole of 319 by 224. A go2 more than 119 to the
    // left of go1 would make the width negative.
    const float width = r2->LocalPosition().x - r1->LocalPosition().x + 119;
    const float height = r2->LocalPosition().y - r1->LocalPosition().y + 124;
    holes->InitMaskToFang(canvas.Get(), Mask.Get(), width, height, {local.x, local.y, 0});
    PlaceMarker(FMask.Get(), local, {width, height});
    PlaceMarker(f.Get(), local, {width, height});
    auto self = engine::Ref<UIGuideComponent>(this);
    After(kShortStep, [self] {
        if (auto* view = self.Get())
            for (const auto& part : {view->Mask, view->f, view->FMask}) Show(part, true);
    });
}

void UIGuideComponent::ShowGuideImage(int) {}

// The flag is set before Close and is not cleared again, so further calls on the same view do
// nothing.
void UIGuideComponent::TalkBackClick() {
    if (talkClosed_) return;
    talkClosed_ = true;
    Close(fw::_UIType::UIGuide);
}

} // namespace games
