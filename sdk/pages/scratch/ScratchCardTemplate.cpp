// The scratch-card page's template on the 720 x 1280 reference screen: two cards stacked (the back
// one smaller, peeking out above), each with its 3 x 3 symbol grid under a scratch-off cover, the
// lock panel over the front card, the finger guide above the cards, the cards-left count and the
// close button.
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ButtonCustom.h"
#include "sdk/pages/scratch/CardItem.h"
#include "sdk/pages/scratch/CardLayout.h"
#include "sdk/pages/scratch/EraseMask.h"
#include "sdk/pages/scratch/JQScratcherView.h"
#include "sdk/pages/scratch/ScratcherCard.h"
#include "sdk/pages/withdraw/PayPageParts.h"

#include <memory>
#include <string>

namespace sdk {
namespace {

using engine::GameObject;
using engine::Vector2;

// Slots are offsets from the middle of the parent, with y growing upward. Taken as card centres,
// the front card's top edge is at -60 + 220 = 160, while the back card at scale 0.92 reaches -10 +
// 202.4 = 192.4, so about 32 units of it show above. Changing a slot, the size or the scale
// changes that strip.
constexpr Vector2 kFrontSlot{0, -60}, kBackSlot{0, -10};
constexpr Vector2 kCardSize{560, 440};

// Images made here ignore raycasts, so a decoration never takes a tap meant for what lies under
// it. A picture that has to be tapped must switch raycasts back on, as the close button does.
GameObject* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 position, Vector2 size) {
    auto* object = engine::ui::MakeImage(parent, name, "Texture/SDK/" + sprite, position, size);
    object->GetComponent<engine::Image>()->SetRaycastTarget(false);
    return object;
}

// What a layout group sizes its child by.
void Sized(GameObject* object, Vector2 size) {
    auto* element = object->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(size.x);
    element->SetPreferredHeight(size.y);
}

// A winning cell swells and settles, over and over.
std::shared_ptr<engine::AnimationClip> WinClip() {
    auto clip = std::make_shared<engine::AnimationClip>("CardWin");
    // The scale goes from 1 to 1.25 at 0.3 s and back to 1 at 0.6 s. The first and last keys are
    // equal, so the loop restarts without a jump.
    const engine::AnimationCurve pulse(std::vector<engine::Keyframe>{{0, 1}, {0.3f, 1.25f}, {0.6f, 1}});
    // The path is the name of the child below the animated cell, so it must stay the same as the
    // picture name given in Card. X and Y share one curve to keep the symbol's proportions.
    clip->SetCurve("cardIcon", engine::AnimatedProperty::LocalScaleX, pulse);
    clip->SetCurve("cardIcon", engine::AnimatedProperty::LocalScaleY, pulse);
    clip->wrapMode = engine::WrapMode::Loop;
    return clip;
}

// Builds one card and fills the references ScratcherCard works through. Both cards of the page
// come from here, so they differ only in name, slot and scale. The cover is made after the grid
// because it has to lie over the symbols.
ScratcherCard* Card(GameObject* parent, const std::string& name, Vector2 slot, float scale,
                    const std::shared_ptr<engine::Material>& grey) {
    auto* object = paypage::Panel(parent, name, slot, kCardSize, {0.98f, 0.95f, 0.86f, 1});
    object->GetTransform()->SetLocalScale({scale, scale, 1});
    auto* card = object->AddComponent<ScratcherCard>();

    auto* grid = engine::ui::MakeRect(object, "CardLayout", {0, 0}, {540, 420});
    auto* layout = grid->AddComponent<CardLayout>();
    // Three rows of 120 take 360 of the grid's 420. ScratcherCard later sets this group's spacing
    // to 20, which makes 360 + 2 * 20 = 400 and still fits; taller rows would not leave that room.
    auto* rows = grid->AddComponent<engine::VerticalLayoutGroup>();
    rows->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    rows->SetChildForceExpandWidth(false);
    rows->SetChildForceExpandHeight(false);
    // This is the grid's own rect, the object that holds the vertical group, so the spacing
    // ScratcherCard changes is the one between rows, not between cells.
    card->winLayout = grid->GetComponent<engine::RectTransform>();
    // One clip serves all nine cells of the card; each cell has its own Animation component, so
    // cells can still play and stop separately.
    const auto clip = WinClip();
    for (int r = 0; r < 3; ++r) {
        auto* row = engine::ui::MakeRect(grid, "Row" + std::to_string(r), {}, {540, 120});
        Sized(row, {540, 120});
        auto* cells = row->AddComponent<engine::HorizontalLayoutGroup>();
        cells->SetChildAlignment(engine::TextAnchor::MiddleCenter);
        cells->SetChildForceExpandWidth(false);
        cells->SetChildForceExpandHeight(false);
        // Three cells and two gaps take 3 * 120 + 2 * 40 = 440 of the row's 540, leaving 50 on
        // either side.
        cells->SetSpacing(40);
        for (int c = 0; c < 3; ++c) {
            // Cells are numbered row by row: row 1, column 2 is Cell5. The items list is filled in
            // the same order, so items[5] is that cell.
            auto* cell = engine::ui::MakeRect(row, "Cell" + std::to_string(r * 3 + c), {}, {120, 120});
            Sized(cell, {120, 120});
            Picture(cell, "cardIcon", "scratch_symbol0", {}, {120, 120});
            auto* animation = cell->AddComponent<engine::Animation>();
            // Cells stay still until the win animation is asked for; playing on creation would
            // make every symbol pulse.
            animation->playAutomatically = false;
            animation->AddClip(clip, clip->Name());
            animation->clip = clip;
            layout->items.emplace_back(cell->AddComponent<CardItem>());
        }
    }
    // The position in the list equals the number in the sprite's name, so the loading order is
    // what ties a symbol index to its picture.
    for (int i = 0; i < CardLayout::SymbolCount; ++i)
        layout->randomImages.push_back(engine::Resources::Load<engine::Sprite>("Texture/SDK/scratch_symbol" + std::to_string(i)));
    // Both cards hold the same material object, so a change made to it at run time shows on both.
    layout->grayMat = grey;
    card->cardLayout = layout;

    // The cover has the same position and size as the grid, so no symbol shows past its edge. It
    // leaves a rim of (560 - 540) / 2 = 10 units of the card around it.
    auto* cover = engine::ui::MakeRect(object, "Scratcher", {0, 0}, {540, 420});
    cover->AddComponent<engine::RawImage>();
    card->scratchers = cover->AddComponent<EraseMask>();
    // ScratcherCard::Layout looks a cover up by its wrapped index, so the list needs all
    // CoverCount entries, in order.
    for (int i = 0; i < ScratcherCard::CoverCount; ++i)
        card->cards.push_back(engine::Resources::Load<engine::Texture2D>("Texture/SDK/scratch_cover" + std::to_string(i)));
    return card;
}

engine::TemplateRegistration scratchCardTemplate("UI/SDK/JQScratchCardView", [] {
    auto* page = engine::ui::MakeCanvasRoot("JQScratchCardView");
    auto* view = page->AddComponent<JQScratcherView>();
    paypage::Shade(page, 0.7f);
    const engine::Color gold{1, 0.86f, 0.35f, 1};
    paypage::Panel(page, "Panel", {0, 0}, {660, 960}, {0.22f, 0.16f, 0.36f, 0.97f});
    paypage::Label(page, "Title", {0, 420}, {520, 80}, 54, "ScratchTitle", gold);
    auto* close = Picture(page, "CloseBtn", "btn_close", {290, 440}, {72, 72});
    // Picture has switched raycasts off, and without them the button would get no taps.
    close->GetComponent<engine::Image>()->SetRaycastTarget(true);
    view->closeBtn = close->AddComponent<engine::Button>();
    paypage::Label(page, "CardsLeftLabel", {-40, 320}, {300, 60}, 34, "ScratchCardsLeft", engine::Color::white());
    view->cardsLeftText = paypage::Label(page, "CardsLeftText", {150, 320}, {80, 60}, 40, "", gold);

    // The material that draws a symbol that is not the card's award grey.
    auto grey = std::make_shared<engine::Material>("CardGray");
    grey->SetVector(CardItem::TintProperty, {0.55f, 0.55f, 0.58f, 1});
    auto* cards = engine::ui::MakeRect(page, "Cards", {0, 0}, {600, 560});
    // The back card is made first so that the front one draws over it.
    view->nextCard = Card(cards, "NextCard", kBackSlot, 0.92f, grey);
    view->currentCard = Card(cards, "CurrentCard", kFrontSlot, 1, grey);

    // The lock hangs on the page rather than on the card, yet lands exactly on the front card: the
    // Cards parent sits at 0, 0 and both use the same slot and size constants.
    auto* lock = paypage::Panel(page, "LockView", kFrontSlot, kCardSize, {0.08f, 0.06f, 0.14f, 0.72f});
    view->lockView = lock;
    view->tipsText = paypage::Label(lock, "TipsText", {0, 70}, {520, 120}, 38, "", engine::Color::white());
    auto* unlock = paypage::Button(lock, "VideoBtn", "ScratchUnlock", {0, -80}, {360, 100});
    Picture(unlock, "AdIcon", "icon_ad", {-140, 0}, {48, 40});
    view->videoBtn = unlock->GetComponent<fw::ButtonCustom>();

    // The finger runs across the front card's cover; the path is in world units from the SDK
    // camera, 100 reference pixels to a unit.
    auto* guide = engine::ui::MakeStretched(page, "GuideView");
    view->guideView = guide;
    auto* hand = Picture(guide, "Hand", "finger", {0, -60}, {100, 120});
    view->handObj = hand;
    // At 100 pixels to a unit, x runs from -190 to 190 and y between 0 and -130. The front cover,
    // centred on y -60, spans x -270 to 270 and y -270 to 150, so the finger stays on it. Moving
    // the front slot means moving these points too.
    view->path = {{-1.9f, -0.1f, 0}, {-0.6f, -1.3f, 0}, {0.7f, 0.0f, 0}, {1.9f, -1.2f, 0}};
    guide->SetActive(false);

    // Two lines' room: the longer languages take both.
    paypage::Label(page, "Hint", {0, -380}, {600, 90}, 32, "ScratchHint", engine::Color::white());
    return page;
});

} // namespace
} // namespace sdk
