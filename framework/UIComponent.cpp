/*
 * Opens, stacks and closes a scene's views by name. Opening reuses a registered view or copies a
 * template, prepares its canvas, registers it and only then derives its sorting order, because the
 * depth is counted from the registered records. Closing erases the record first and counts again,
 * so the dimming mask follows the depth that remains. The list stays in registration order, and
 * the walks that go back or clear treat its first entry as the root.
 */
#include "framework/UIComponent.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/GameObjectTemplate.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/CurrentGameName.h"
#include "framework/IsPad.h"
#include "framework/ResourcesComponent.h"

#include <algorithm>

namespace fw {
namespace {

constexpr int kBottomOrder = -30000;
const std::string kMaskFolder = "UI";
const std::string kMaskName = UIType::UIMask;

engine::Canvas* CanvasOf(UI* view) { return view ? view->GetGameObject()->GetComponent<engine::Canvas>() : nullptr; }

// Screen-space through the UI camera, scaled from the reference phone: by height on a tablet.
void Prepare(UI* view) {
    engine::GameObject* object = view->GetGameObject();
    auto* canvas = object->GetComponent<engine::Canvas>();
    if (!canvas) canvas = object->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    auto* scaler = object->GetComponent<engine::CanvasScaler>();
    if (!scaler) scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720, 1280});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // A tablet of 1536 x 2048 gets 2048 / 1280 = 1.6; matching the width would give about 2.13 and
    // leave only 960 units of height for a 1280 layout.
    scaler->SetMatchWidthOrHeight(UIComponent::IsPad() ? 1.0f : 0.0f);
}

}  // namespace

bool UIComponent::IsPad() { return fw::IsPad::_IsPad(); }

// Names left out of the depth. Apart from the root view, which does count, these are the names
// AddView gives a fixed order, so the two tests must change together.
bool UIComponent::IsUncounted(const std::string& name) {
    return name == UIType::UITips || name == UIType::UITryAgain || name.find("Guide") != std::string::npos;
}

engine::Camera* UIComponent::UICamera() {
    if (!Camera)
        if (engine::GameObject* object = engine::GameObject::Find("UICamera")) Camera = object->GetComponent<engine::Camera>();
    return Camera.Get();
}

void UIComponent::Awake() {
    instance = this;
    Global = engine::GameObject::Find("Global");
    engine::Camera* camera = UICamera();
    if (mask) return;
    // The one dimming mask of the scene, the same template for every game; never registered.
    auto source = std::dynamic_pointer_cast<engine::GameObjectTemplate>(
        ResourcesComponent::Instance()->GetAsset(kMaskFolder, kMaskName));
    if (!source) {
        engine::Log::Error("UIComponent: no mask template at " + kMaskFolder + "/" + kMaskName);
        return;
    }
    engine::GameObject* copy = engine::Instantiate(source);
    if (!copy) return;
    mask = copy;
    auto* canvas = copy->GetComponent<engine::Canvas>();
    if (!canvas) canvas = copy->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    maskCanvas = canvas;
    if (auto* view = copy->GetComponent<UI>()) view->SetParent(GetGameObject());
    else copy->GetTransform()->SetParent(GetTransform(), false);
    copy->SetActive(false);
}

UI* UIComponent::Instantiate(const std::string& name) {
    const std::string path = "UI/" + CurrentGameName + "/" + name;
    auto source = ResourcesComponent::Instance()->Load<engine::GameObjectTemplate>(path);
    if (!source) {
        engine::Log::Error("UIComponent: no view template at " + path);
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(source);
    if (!copy) return nullptr;
    UI* view = copy->GetComponent<UI>();
    if (!view) {
        engine::Log::Error("UIComponent: the template at " + path + " has no view component");
        // The copy is already in the scene and no record holds it, so it is destroyed before the
        // failure is returned.
        engine::Object::Destroy(copy);
        return nullptr;
    }
    return view;
}

UI* UIComponent::AddView(const std::string& name) {
    if (name.empty()) return nullptr;
    // A view destroyed by other code leaves a dead record: the name gets a fresh copy, once.
    std::erase_if(uIViews, [&](const UIView& v) { return v.name == name && !v.uI; });
    UI* view = Get(name);
    const bool registered = view != nullptr;
    if (!view) view = Instantiate(name);
    if (!view) return nullptr;

    Prepare(view);
    engine::Canvas* canvas = CanvasOf(view);
    if (registered) {
        view->GetGameObject()->SetActive(true);
    } else {
        // Registered before Hierarchy runs, so an active new view counts itself and the first one
        // gets depth 1.
        uIViews.push_back({name, engine::Ref<UI>(view)});
        canvas->SetWorldCamera(UICamera());
        view->sortingOrder = kBottomOrder;
        view->SetParent(GetGameObject());
    }

    if (name.find("Guide") != std::string::npos) {
        canvas->SetSortingOrder(-1000);
    } else if (name == UIType::UITips) {
        canvas->SetSortingOrder(-2000);
    } else if (name == UIType::UITryAgain) {
        canvas->SetSortingOrder(20000);
    } else if (name == UIType::UIMain) {
        canvas->SetSortingOrder(kBottomOrder);
    } else {
        // With an active root view and one new view the depth is 2: the view sorts at 2 * 1000 -
        // 30000 = -28000 and the mask at -28001, above the root at -30000.
        const int depth = Hierarchy();
        hierarchy = depth;
        canvas->SetSortingOrder(-depth * hierarchicalCardinality + kBottomOrder);
        // At depth 1 no other counted view lies beneath, so there is nothing to dim.
        if (depth > 1) {
            PlaceMask(depth);
            if (engine::GameObject* m = mask.Get()) m->SetActive(true);
        }
    }
    view->sortingOrder = canvas->SortingOrder();
    if (view->AddDelegate) view->AddDelegate(view);
    return view;
}

void UIComponent::PlaceMask(int depth) {
    if (engine::Canvas* canvas = maskCanvas.Get()) canvas->SetSortingOrder(-depth * hierarchicalCardinality + kBottomOrder - 1);
}

void UIComponent::Remove(const std::string& name) {
    auto it = std::find_if(uIViews.begin(), uIViews.end(), [&](const UIView& v) { return v.name == name; });
    if (it == uIViews.end()) return;
    // The reference is copied out because erasing destroys the record, and the erase comes before
    // Hierarchy so that the closed view no longer counts.
    engine::Ref<UI> ref = it->uI;
    uIViews.erase(it);
    UI* view = ref.Get();
    if (view) view->Dispose();

    const int depth = Hierarchy();
    const bool dialogOpen = HaveUI(UIType::UIGuide) || HaveUI(UIType::UITips) || HaveUI(UIType::UITryAgain);
    // With depth 3 left the mask moves to -27001, just under that depth; with depth 2 left it is
    // hidden only while a guide, tips or retry view is registered.
    if (depth == 1 || (depth == 2 && dialogOpen)) {
        if (engine::GameObject* m = mask.Get()) m->SetActive(false);
    } else {
        PlaceMask(depth);
    }
    if (view && view->RemoveDelegate) view->RemoveDelegate(view);
}

UI* UIComponent::Get(const std::string& name) const {
    const UIView* record = GetView(name);
    return record ? record->uI.Get() : nullptr;
}

// A record is found even when its view is inactive or destroyed, so HaveUI reports registration
// and not visibility. The pointer holds only until the list changes.
const UIView* UIComponent::GetView(const std::string& name) const {
    for (const auto& v : uIViews)
        if (v.name == name) return &v;
    return nullptr;
}

int UIComponent::Hierarchy() const {
    int count = 0;
    for (const auto& v : uIViews) {
        UI* view = v.uI.Get();
        if (!view || !view->GetGameObject()->ActiveInHierarchy() || IsUncounted(v.name)) continue;
        ++count;
    }
    return count;
}

UI* UIComponent::GetTopView() const {
    // Stops before index 0, so the first registered view is never returned; with an empty list the
    // loop does not start. Activity is not tested here, unlike in Hierarchy.
    for (size_t i = uIViews.size(); i-- > 1;) {
        const UIView& v = uIViews[i];
        if (!IsUncounted(v.name) && v.uI) return v.uI.Get();
    }
    return nullptr;
}

void UIComponent::ReturnView() {
    if (Hierarchy() == 1) return;
    UI* top = GetTopView();
    if (!top) return;
    for (size_t i = uIViews.size(); i-- > 1;)
        if (uIViews[i].uI.Get() == top) {
            Remove(std::string(uIViews[i].name));
            return;
        }
}

void UIComponent::RemoveExceptMainAllView() {
    // Backwards, so that erasing an entry does not shift the ones still to visit.
    for (size_t i = uIViews.size(); i-- > 1;) {
        if (i >= uIViews.size()) continue;  // a remove delegate may have closed others
        const std::string name = uIViews[i].name;
        if (name != UIType::UIMain) Remove(name);
    }
}

} // namespace fw
