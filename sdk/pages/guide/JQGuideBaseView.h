#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/core/JQCommonView.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
}

namespace sdk {

// The base of the one-time guide overlays: a common page one sorting order above the page it
// explains, which lifts chosen parts of that page above itself and routes a button's next tap
// through the guide. A routed button gets its own click list back after that tap, or when the
// overlay goes away first: a guide never leaves a page's button dead, nor acts through a dead page.
class JQGuideBaseView : public JQCommonView {
public:
    // Lifts `btn` one order above the overlay; its next tap runs the button's own actions, then
    // `onClick`, then drops the button back into its page with its own actions restored.
    void ShowButton(engine::Button* btn, std::function<void()> onClick);

    // A canvas of its own (the one it has, else a new one) with override sorting at canvasLayer + 1.
    static void AddCanvasComponent(engine::GameObject* go, int canvasLayer);
    // The part keeps taking taps above the overlay. The event system casts every canvas that sorts
    // on its own, so a lifted part needs only its canvas switched on.
    static void AddRaycaster(engine::GameObject* go);
    // Activates `go` and lifts it to the overlay's order + addLayer + 1.
    void ShowGameObject(engine::GameObject* go, int addLayer);
    // The part drops back into its page: its own canvas, if any, is switched off and destroyed.
    static void RemoveCanvasComponent(engine::GameObject* go);

    template <class T>
    static T* AddMissingComponent(engine::GameObject* go) {
        if (auto* found = go->GetComponent<T>()) return found;
        return go->AddComponent<T>();
    }

    // The sorting order of the overlay's own canvas (0 without one).
    int OverlayOrder() const;

protected:
    void OnDestroy() override;

private:
    struct Routed {
        int id;
        engine::Ref<engine::Button> button;
        engine::Event<> saved;
    };
    void RunRouted(int id, const std::function<void()>& onClick);

    std::vector<Routed> routed_;
    int nextRouted_ = 1;
};

} // namespace sdk
