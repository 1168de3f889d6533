// The page templates of the sign-in page and the turntable, under their resource-map paths.
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/ButtonCustom.h"
#include "framework/UIParticleSystem.h"
#include "sdk/pages/dormant/JQSignInView.h"
#include "sdk/pages/dormant/JQTurntableItem.h"
#include "sdk/pages/dormant/JQTurntablePointer.h"
#include "sdk/pages/dormant/JQTurntableView.h"
#include "sdk/pages/withdraw/PayPageParts.h"

#include <string>

namespace sdk {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Shared by the award amounts, the turntable's title and one end of the spark colours, so a change
// here shows on both pages.
const Color Gold{1, 0.88f, 0.25f, 1};

// Sets the raycast target on every picture it makes, off unless `taps` is given, so that an icon
// or glow lying over a button does not take the button's taps. `name` is more than a label:
// JQSignInView finds its parts by these names, so renaming one here means changing the path there
// too.
GameObject* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 position,
                    Vector2 size, bool taps = false) {
    auto* object = engine::ui::MakeImage(parent, name, "Texture/SDK/" + sprite, position, size);
    object->GetComponent<engine::Image>()->SetRaycastTarget(taps);
    return object;
}

// A text set by the page's code (not by a language key), outlined so that it reads on any colour.
engine::Text* Caption(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, int fontSize,
                      Color color = Color::white()) {
    auto* text = paypage::Label(parent, name, position, size, fontSize, "", color);
    // The outline goes on the text's own object, and the text itself is returned so that a caller
    // can adjust it further, as the sign-in title does with its best fit.
    auto* outline = text->GetGameObject()->AddComponent<engine::Outline>();
    outline->SetEffectColor({0.2f, 0.1f, 0.05f, 0.9f});
    outline->SetEffectDistance({2, -2});
    return text;
}

// One day's cell under the names the page looks up: the day on top, the award's icon and amount,
// today's glow, and the mask and tick of a signed day.
void DayCell(GameObject* layout, int n, Vector2 position, bool wide) {
    // The seventh day gets a cell of more than double width; the sizes below derive from this one,
    // so both kinds of cell share the same code.
    const Vector2 size = wide ? Vector2{380, 200} : Vector2{180, 200};
    auto* cell = Picture(layout, "item" + std::to_string(n), wide ? "signin_frame7" : "signin_frame", position, size);
    // Twelve units larger than the cell in each direction, so 6 units of glow stand out on every
    // side: 192 by 212 around a cell of 180 by 200.
    Picture(cell, "signFrame", wide ? "signin_glow7" : "signin_glow", {0, 0}, {size.x + 12, size.y + 12});
    auto* day = engine::ui::MakeRect(cell, "day", {0, 72}, {size.x - 20, 44});
    // Keeps the small tick 40 units in from the left edge at either width: x is -50 in a 180 cell
    // and -150 in a 380 one. JQSignInView::Start hides it.
    Picture(day, "Image", "icon_signed", {-(size.x / 2) + 40, 0}, {32, 32});
    Caption(day, "Text", {0, 0}, {size.x - 20, 44}, 28);
    Picture(cell, "coinIcon", "coin_gold", {0, 8}, {72, 72});
    Caption(cell, "amountText", {0, -58}, {size.x - 16, 50}, 34, Gold);
    // Mask and tick are made last because later siblings are drawn over earlier ones; made sooner,
    // they would lie beneath the coin and the amount they are meant to cover.
    Picture(cell, "mask", wide ? "signin_mask7" : "signin_mask", {0, 0}, size);
    Picture(cell, "signed", "icon_signed", {0, 8}, {80, 80});
}

// Registers the builder under the path that stands for this page. The builder wires only the
// buttons and the video icon into the view's fields; the cells and captions are left for
// JQSignInView::Start to find by path.
engine::TemplateRegistration signInTemplate("UI/SDK/JQSignInView", [] {
    auto* page = engine::ui::MakeCanvasRoot("JQSignInView");
    paypage::Shade(page, 0.7f);
    auto* view = page->AddComponent<JQSignInView>();
    auto* root = Picture(page, "Root", "panel_signin", {0, 20}, {660, 900}, true);
    auto* title = engine::ui::MakeRect(root, "titleImage", {-10, 395}, {520, 90});
    auto* titleText = Caption(title, "Text", {0, 0}, {520, 90}, 52);  // shrinks to stay clear of the close button
    titleText->SetResizeTextForBestFit(true);
    // The same as the caption's font size, so best fit can only shrink the title and not enlarge
    // it.
    titleText->SetResizeTextMaxSize(52);

    auto* layout = engine::ui::MakeRect(root, "ItemLayout", {0, 20}, {600, 640});
    for (int n = 1; n <= 6; ++n) {
        // Fills the grid row by row from the top left. Day 5 gives column 1 and row 1, hence
        // position (0, 0); day 1 lands at (-200, 220) and day 6 at (200, 0).
        const int column = (n - 1) % 3, row = (n - 1) / 3;
        DayCell(layout, n, {-200.0f + 200.0f * static_cast<float>(column), 220.0f - 220.0f * static_cast<float>(row)}, false);
    }
    // Takes the third row alone: one more step of 220 below the second row's 0.
    DayCell(layout, 7, {0, -220}, true);

    // The name is spelled this way in the path JQSignInView::Start uses for the caption, so the
    // two must change together.
    auto* claim = Picture(root, "cliamBtn_click", "btn_claim", {0, -372}, {340, 100}, true);
    view->videoObj = Picture(claim, "Video", "icon_ad", {-130, 0}, {48, 40});
    view->videoObj->SetActive(false);  // a claim plays no advert
    Caption(claim, "claim", {0, 0}, {300, 100}, 44);
    view->getBtn = claim->AddComponent<fw::ButtonCustom>();

    auto* close = Picture(root, "CloseBtn", "btn_close", {290, 410}, {72, 72}, true);
    view->closeBtn = close->AddComponent<engine::Button>();
    return page;
});

// Sparks at the tip of the pointer, played at each tick.
engine::ParticleSystem* PointerSparks(GameObject* pointer) {
    // A child of the pointer, so the sparks' origin swings with its nod. The pointer is 96 high,
    // which puts its lower edge at -48 and this point just inside it.
    auto* object = engine::ui::MakeRect(pointer, "Particle", {0, -40}, {10, 10});
    auto* system = object->AddComponent<engine::ParticleSystem>();
    // With looping and play on awake both off, nothing is emitted until JQTurntablePointer calls
    // Play. One run of 0.2 seconds at 40 a second gives about 8 sparks.
    system->main.loop = false;
    system->main.playOnAwake = false;
    system->main.duration = 0.2f;
    system->main.startLifetime = engine::MinMaxCurve(0.2f, 0.4f);
    system->main.startSpeed = engine::MinMaxCurve(60, 140);
    system->main.startSize = engine::MinMaxCurve(10, 18);
    system->main.startColor = engine::MinMaxGradient(Gold, Color::white());
    system->emission.rateOverTime = 40;
    system->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    system->shape.radius = 6;
    auto* drawn = object->AddComponent<fw::UIParticleSystem>();
    drawn->particleSprite = engine::Resources::Load<engine::Sprite>("Texture/SDK/fx_spark");
    drawn->SetRaycastTarget(false);
    return system;
}

// Builds the turntable and hands its parts to the view's fields. What hangs under Wheel turns
// during a spin; Hub and Pointer hang under Rim instead, so they stand still, and being later
// siblings they are drawn over the wheel.
engine::TemplateRegistration turntableTemplate("UI/SDK/JQTurntableView", [] {
    auto* page = engine::ui::MakeCanvasRoot("JQTurntableView");
    paypage::Shade(page, 0.7f);
    auto* view = page->AddComponent<JQTurntableView>();
    // Long titles (some languages) shrink to stay clear of the close button.
    auto* title = paypage::Label(page, "Title", {-20, 420}, {500, 90}, 60, "TurntableTitle", Gold);
    title->SetResizeTextForBestFit(true);
    title->SetResizeTextMaxSize(60);

    // Scaled to fit a tablet's shorter screen together with the title and the spin button.
    auto* rim = Picture(page, "Rim", "turntable_rim", {0, 40}, {620, 620}, true);
    // The scale reaches all the children, so wheel, balls, pointer and colliders shrink together
    // and their distances below can be read in unscaled units.
    rim->GetTransform()->SetLocalScale({0.9f, 0.9f, 1});
    view->light = rim->GetComponent<engine::Image>();
    auto* wheel = engine::ui::MakeRect(rim, "Wheel", {0, 0}, {560, 560});
    view->wheel = wheel->GetTransform();
    // Under the sectors, so that no seam between two of them shows the rim.
    Picture(wheel, "Base", "turntable_sector", {0, 0}, {496, 496})->GetComponent<engine::Image>()->SetColor({0.87f, 0.83f, 1, 1});
    auto* sectors = engine::ui::MakeRect(wheel, "ItemParent", {0, 0}, {560, 560});
    view->itemParent = sectors->GetTransform();
    // Made after ItemParent so that the award texts, which JQTurntableView::Layout moves here, are
    // drawn above all the sectors and no neighbour cuts them off.
    auto* texts = engine::ui::MakeRect(wheel, "TextParent", {0, 0}, {560, 560});
    view->textParent = texts->GetTransform();

    // The sector template: a radial fill from the top, clockwise, of the sector's share.
    auto* item = Picture(wheel, "ItemOri", "turntable_sector", {0, 0}, {500, 500});
    auto* fill = item->GetComponent<engine::Image>();
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Radial360);
    fill->SetFillOrigin(2);
    fill->SetFillClockwise(true);
    // These references name the template's own parts; on each copy
    // JQTurntableItem::RemapReferences points them at the copy's.
    auto* sector = item->AddComponent<JQTurntableItem>();
    sector->bgImage = fill;
    // As large as the sector and centred on it, so turning the container swings icon and text
    // around the wheel's centre to the middle of the sector.
    auto* container = engine::ui::MakeRect(item, "Container", {0, 0}, {500, 500});
    sector->containerTrans = container->GetTransform();
    sector->iconImage = Picture(container, "Icon", "coin_gold", {0, 175}, {72, 72})->GetComponent<engine::Image>();
    sector->awardText = Caption(container, "AwardText", {0, 110}, {150, 50}, 34);
    // Stays hidden as the pattern; Layout switches on each copy it makes.
    item->SetActive(false);
    view->itemOri = item;

    auto* ball = Picture(wheel, "ball", "turntable_ball", {0, 0}, {22, 22});
    // Half the picture's side of 22, so the collider matches the drawn ball.
    ball->AddComponent<engine::CircleCollider2D>()->SetRadius(11);
    ball->SetActive(false);
    view->ballOri = ball;

    Picture(rim, "Hub", "turntable_hub", {0, 0}, {120, 120});
    auto* pointer = Picture(rim, "Pointer", "turntable_pointer", {0, 300}, {64, 96});
    auto* body = pointer->AddComponent<engine::Rigidbody2D>();
    // No gravity and all axes frozen: physics must not move the pointer, whose nod comes from a
    // tween on its transform.
    body->SetGravityScale(0);
    body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    auto* trigger = pointer->AddComponent<engine::BoxCollider2D>();
    // With the offset below, the box spans heights 250 to 290 above the wheel's centre (300 - 30,
    // plus or minus 20). A ball at the top, 262 out with radius 11, spans 251 to 273 and so passes
    // through it.
    trigger->SetSize({16, 40});
    trigger->SetOffset({0, -30});
    // A trigger reports the ball without pushing against it.
    trigger->SetIsTrigger(true);
    pointer->AddComponent<JQTurntablePointer>()->pointerParticle = PointerSparks(pointer);

    view->currentText = paypage::Label(page, "CurrentText", {0, -275}, {500, 50}, 36, "", Color::white());
    auto* play = Picture(page, "SpinBtn", "btn_spin", {0, -360}, {360, 110}, true);
    // Left visible, since a spin plays an advert. The label beside it is shifted 25 to the right,
    // so it begins at -105, just past the icon's right edge at -106.
    view->videoObj = Picture(play, "Video", "icon_ad", {-130, 0}, {48, 40});
    paypage::Label(play, "Text", {25, 0}, {260, 100}, 44, "Spin", Color::white());
    view->playBtn = play->AddComponent<fw::ButtonCustom>();
    auto* back = Picture(page, "BackBtn", "btn_close", {300, 420}, {72, 72}, true);
    view->backBtn = back->AddComponent<engine::Button>();
    return page;
});

} // namespace
} // namespace sdk
