// The rating page's template on the 720 x 1280 reference screen: a panel with the configured title
// and text, five star buttons that choose one to five stars, the OK button and the close button.
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/ButtonCustom.h"
#include "sdk/pages/score/JQRateView.h"
#include "sdk/pages/withdraw/PayPageParts.h"

namespace sdk {
namespace {

using engine::GameObject;

// Builds the page and fills the references that JQRateView works with; Start adds the listeners of
// the OK and close buttons, while the stars are bound here.
engine::TemplateRegistration rateViewTemplate("UI/SDKCommon/RateView", [] {
    auto* page = engine::ui::MakeCanvasRoot("JQRateView");
    auto* view = page->AddComponent<JQRateView>();
    paypage::Shade(page, 0.65f);
    auto* panel = engine::ui::MakeImage(page, "Panel", "Texture/SDK/panel_rate", {0, 40}, {600, 560});
    panel->GetComponent<engine::Image>()->SetRaycastTarget(false);

    // Both labels start without a text key, as Start writes their texts.
    view->titleText = paypage::Label(panel, "TitleText", {0, 205}, {540, 70}, 44, "");
    auto* content = paypage::Label(panel, "ContentText", {0, 110}, {520, 110}, 30, "", paypage::Quiet);
    content->SetAlignment(engine::TextAnchor::MiddleCenter);
    view->contentText = content;

    // OnStartClick swaps between these two sprites.
    view->img_star = engine::Resources::Load<engine::Sprite>("Texture/SDK/rate_star");
    view->img_star_grey = engine::Resources::Load<engine::Sprite>("Texture/SDK/rate_star_grey");
    for (int i = 0; i < 5; ++i) {
        // Centres run from -220 to 220 in steps of 110, with the third star at 0; at 96 wide they
        // leave gaps of 14. All five start bright, matching the initial rateStar of 5.
        auto* star = engine::ui::MakeImage(panel, "Star" + std::to_string(i + 1), "Texture/SDK/rate_star",
                                           {-220.0f + 110.0f * static_cast<float>(i), -20}, {96, 96});
        view->img_stars[static_cast<std::size_t>(i)] = star->GetComponent<engine::Image>();
        // The number is copied into the listener, so each star keeps its own: index 0 reports 1,
        // index 4 reports 5.
        star->AddComponent<engine::Button>()->onClick.AddPersistent(
            engine::Ref<JQRateView>(view), [num = i + 1](JQRateView& v) { v.OnStartClick(num); });
    }

    auto* ok = paypage::Button(panel, "OkBtn", "RateSubmit", {0, -175}, {300, 100});
    view->btn_ok = ok->GetComponent<fw::ButtonCustom>();
    // At 72 wide it reaches 298 by 278, just inside the panel's corner at 300 by 280.
    auto* close = engine::ui::MakeImage(panel, "CloseBtn", "Texture/SDK/btn_close", {262, 242}, {72, 72});
    view->btn_close = close->AddComponent<engine::Button>();
    return page;
});

} // namespace
} // namespace sdk
