#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

#include <memory>

namespace engine {

class Image;

// The tint of a selectable in each state, multiplied over its target graphic's own colour.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;  // 1..5
    float fadeDuration = 0.1f;  // seconds of unscaled time
};

// The sprites a sprite-swap selectable shows in each state (unset: its image's own sprite).
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

// The scale of the target graphic's object in each state, for the scale transition.
struct ScaleBlock {
    float normalScale = 1, highlightedScale = 1, pressedScale = 0.95f, selectedScale = 1, disabledScale = 1;
};

// How a selectable moves the selection with keys: none here, a phone has no keyboard focus keys.
struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    Mode mode = Mode::None;
};

// Base of the controls a pointer works: interactable or not (and not when a canvas group above
// says so), and the look of its states (normal, highlighted, pressed, selected, disabled) by
// colour tint, sprite swap or scale of its target graphic, which defaults to the graphic on its own
// object. A press selects the object only when navigation is on.
class Selectable : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerEnterHandler, public IPointerExitHandler, public ISelectHandler,
                   public IDeselectHandler {
public:
    Selectable() = default;
    // Settings and targets; no pointer, press, selection or running fade.
    Selectable(const Selectable& other)
        : UIBehaviour(other), interactable_(other.interactable_), transition_(other.transition_),
          colors_(other.colors_), spriteState_(other.spriteState_), scales_(other.scales_),
          navigation_(other.navigation_), targetGraphic_(other.targetGraphic_), targetChosen_(other.targetChosen_),
          baseScale_(other.baseScale_), scaled_(other.scaled_) {}
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<Selectable>(*this); }
    void RemapReferences(const CopyMap& map) override { map.Remap(targetGraphic_); }
    using RequiredTransform = RectTransform;
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Scale = 4 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;

    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    const SpriteState& GetSpriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& state);
    const ScaleBlock& Scales() const { return scales_; }
    void SetScales(const ScaleBlock& scales);
    Navigation GetNavigation() const { return navigation_; }
    void SetNavigation(Navigation navigation) { navigation_ = navigation; }
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic as an image (for sprite swap), or null.
    Image* GetImage() const;

    SelectionState CurrentSelectionState() const;
    // Selects this object in the event system.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCanvasGroupChanged() override { EvaluateAndTransitionToSelectionState(); }

    void EvaluateAndTransitionToSelectionState(bool instant = false);
    virtual void DoStateTransition(SelectionState state, bool instant);
    bool IsPressed() const { return IsActive() && isPointerDown_; }

    // A colour fade of a graphic's tint over unscaled time (used for states and checkmarks).
    struct TintFade {
        Ref<Graphic> graphic;
        Color from, to;
        float start = 0, duration = 0;
        bool running = false;
        void Begin(Graphic* target, Color tint, float seconds, bool instant);
        void Step();
    };

private:
    void StartColorTween(Color target, bool instant);
    void DoSpriteSwap(const std::shared_ptr<Sprite>& sprite);
    void DoScale(float scale);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    ScaleBlock scales_;
    Navigation navigation_;
    Ref<Graphic> targetGraphic_;
    bool targetChosen_ = false;  // set by hand (even to none): no default pick
    Vector3 baseScale_ = Vector3::one();
    bool scaled_ = false;
    TintFade fade_;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
};

} // namespace engine
