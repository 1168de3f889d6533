#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/IComponent.h"
#include "framework/UI.h"
#include "framework/UIType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

// One registered view: its name and the view.
struct UIView {
    std::string name;
    engine::Ref<UI> uI;
};

// The games' view stack, one per game scene: opens views by type from the current game's templates
// ("UI/" + CurrentGameName + "/" + name), shows each on its own canvas in front of the UI camera,
// scaled from 720 x 1280, and sorts them by fixed rules: tutorials at -1000, tips at -2000, the
// retry dialog at 20000, the root view at -30000, and every other view at 1000 x depth - 30000
// with the shared dimming mask one below the newest. The depth counts the open views but tips,
// retry and tutorials. Keep these numbers: the games' views place their inner canvases by them.
class UIComponent : public IComponent {
public:
    static inline engine::Ref<UIComponent> instance;

    engine::Ref<engine::GameObject> Global;
    std::int32_t hierarchicalCardinality = -1000;
    // The UI camera; when unset, the camera of the scene object "UICamera".
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::GameObject> mask;
    engine::Ref<engine::Canvas> maskCanvas;
    std::vector<UIView> uIViews;
    std::int32_t hierarchy = 0;

    // Opens the view of that type (T is the caller's view class; null when the view is none).
    template <class T = UI>
    T* Add(::fw::_UIType type) { return dynamic_cast<T*>(AddView(UIType::NameOf(type))); }
    template <class T = UI>
    T* Add(const std::string& name) { return dynamic_cast<T*>(AddView(name)); }
    void Remove(::fw::_UIType type) { Remove(UIType::NameOf(type)); }
    // Closes the registered view of that name; nothing when none is.
    void Remove(const std::string& name);
    bool HaveUI(const std::string& uiName) const { return GetView(uiName) != nullptr; }
    bool HaveUI(::fw::_UIType type) const { return HaveUI(UIType::NameOf(type)); }
    bool ContainsView(const std::string& viewName) const { return HaveUI(viewName); }
    UI* Get(const std::string& name) const;
    const UIView* GetView(const std::string& name) const;
    // The open views that count for depth (see the class comment); the root view counts.
    int Hierarchy() const;
    // The newest counted view but the first registered one, or null.
    UI* GetTopView() const;
    // Closes the top view unless only one counted view is open.
    void ReturnView();
    // Closes every view but the first registered one and any named "UIMain".
    void RemoveExceptMainAllView();
    // Whether the device is a tablet (fw::IsPad::_IsPad).
    static bool IsPad();

protected:
    void Awake() override;

private:
    UI* AddView(const std::string& name);
    UI* Instantiate(const std::string& name);
    engine::Camera* UICamera();
    void PlaceMask(int depth);
    static bool IsUncounted(const std::string& name);
};

} // namespace fw
