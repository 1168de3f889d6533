/*
 * Checks copying of live objects: Instantiate takes a tree that is already in the scene and makes
 * a second one beside it. Components take part through CopyComponent, which duplicates their
 * state, and RemapReferences, which points references within the tree at the new objects while
 * outside ones stay. The tests judge the result by pixels, taps, references, wake-up order,
 * component types and physics. Wake-up calls go to a list shared by the file and emptied by the
 * fixture, and each test builds its objects under a harness of its own.
 */
#include "engine/anim/Animation.h"
#include "engine/anim/GifPlayer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ControlBuilder.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using namespace engine;

// Gives null for an object with a plain Transform. Callers use the result unchecked, so pass only
// objects that were made with a RectTransform.
RectTransform* RT(GameObject* o) { return dynamic_cast<RectTransform*>(o->GetTransform()); }

std::vector<std::string> calls;

// Counts the taps of a button in its tree; it hooks the button in code when it wakes up, as views do.
class TapCounter : public Behaviour {
public:
    // Held as Ref rather than raw pointers, so that RemapReferences can redirect them, and Get can
    // be tested for null before each use.
    Ref<Button> button;
    Ref<Text> shown;
    // Ordinary state that the copy constructor carries over: a counter copied after three taps
    // would start at 3. The card test copies before any tap, so both start at 0.
    int taps = 0;

    // The copy constructor takes the references over as they are, so until RemapReferences has run
    // the new counter still points at the original's button and text.
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<TapCounter>(*this); }
    // Every reference that may point into the copied tree has to be listed here. One left out
    // would leave the copy acting on the original, for example counting its taps in the original's
    // text.
    void RemapReferences(const CopyMap& map) override {
        map.Remap(button);
        map.Remap(shown);
    }
    void Awake() override { calls.push_back(GetGameObject()->Name() + ".Awake"); }
    void OnEnable() override { calls.push_back(GetGameObject()->Name() + ".OnEnable"); }
    void Start() override {
        calls.push_back(GetGameObject()->Name() + ".Start");
        // The listener holds a Ref instead of this, and the same Ref is given as its owner. As the
        // owner belongs to the tree, the copied button does not keep the original's listener; the
        // copy's own Start adds one. That is why one tap on the copy counts once there and not at
        // all on the original.
        auto self = Ref<TapCounter>(this);
        if (Button* b = button.Get()) b->onClick.Add(self, [self] {
            if (TapCounter* c = self.Get()) {
                ++c->taps;
                if (Text* t = c->shown.Get()) t->SetText(std::to_string(c->taps));
            }
        });
    }
};

// A component that never learnt to copy itself, and one that adds state to an image without a copy.
class Opaque : public Behaviour {};
// Inherits the copying of Image, which would make a plain Image and silently lose the shade. The
// copy has to be refused instead, by noticing that the type differs.
class TintedImage : public Image {
public:
    int shade = 3;
};

// Compares red, green and blue; alpha plays no part. The default tolerance of 0 asks for an exact
// match.
bool Near(Color32 a, Color32 b, int tolerance = 0) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Does nothing unless the environment variable names a folder, so an ordinary run leaves no
// pictures behind. A missing folder is created first.
void Keep(engine::testing::Harness& game, const std::string& name) {
    if (const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS")) {
        std::filesystem::create_directories(folder);
        game.Screenshot(std::filesystem::path(folder) / (name + ".png"));
    }
}

// A card of everything a view is made of: a backdrop, a title, a button that sets the title (a
// listener set up on the card, as templates do) and a counter that hooks the button in code, a
// row of swatches laid out by a layout group, and a badge on a nested canvas drawn above the card.
GameObject* MakeCard(GameObject* canvas) {
    // On a canvas 720 wide the card spans x 20 to 340 and y 340 to 940. That leaves the right half
    // free for a copy shifted by 360.
    GameObject* card = ui::MakeImage(canvas, "Card", "", {-180, 0}, {320, 600});
    card->GetComponent<Image>()->SetColor({0.15f, 0.3f, 0.45f, 1});
    card->AddComponent<Outline>()->SetEffectColor({1, 0.8f, 0, 1});
    GameObject* title = ui::MakeText(card, "Title", {0, 240}, {300, 60}, 40, "Cards");
    GameObject* count = ui::MakeText(card, "Count", {0, 170}, {300, 60}, 40, "0");
    // The badge comes before the button and overlaps it: only its own canvas puts it on top.
    GameObject* badge = ui::MakeImage(card, "Badge", "", {110, 60}, {120, 120});
    auto* badgeCanvas = badge->AddComponent<Canvas>();
    // Without this the badge would follow sibling order and be covered by the button. Across the
    // card the badge spans 50 to 170 and the button -120 to 120, so they overlap from 50 to 120,
    // and the pixel test looks at 60.
    badgeCanvas->SetOverrideSorting(true);
    badgeCanvas->SetSortingOrder(5);
    badge->GetComponent<Image>()->SetColor({0.95f, 0.95f, 0.2f, 1});
    ui::MakeText(badge, "BadgeText", {}, {120, 60}, 36, "NEW")->GetComponent<Text>()->SetColor({0, 0, 0, 1});
    GameObject* button = ui::MakeButton(card, "Btn", "Tap", {0, 60}, {240, 90});
    button->GetComponent<Image>()->SetColor({0.9f, 0.4f, 0.2f, 1});
    auto* onClick = &button->GetComponent<Button>()->onClick;
    // The target is passed as a Ref and handed to the function as an argument, not captured.
    // Copying can therefore swap in the copied title; a captured pointer would be out of its
    // reach.
    onClick->AddPersistent(Ref<Text>(title->GetComponent<Text>()), [](Text& t) { t.SetText("Tapped"); });
    auto* counter = card->AddComponent<TapCounter>();
    // These are filled in after AddComponent has returned. The counter reads them in Start, so
    // they must be set before the first frame runs.
    counter->button = button->GetComponent<Button>();
    counter->shown = count->GetComponent<Text>();

    GameObject* row = ui::MakeRect(card, "Swatches", {0, -80}, {300, 80});
    // The swatches start out 10 wide and all in one place. Of the row's 300 units, 20 go to
    // padding and 20 to the gaps, which leaves 260, or about 87 each. The first is then centred
    // near -97 and the last near 97, where the pixel test looks for red and blue at -100 and 100.
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetPadding({10, 10, 10, 10});
    const Color colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 3; ++i)
        ui::MakeImage(row, "Swatch" + std::to_string(i), "", {}, {10, 10})->GetComponent<Image>()->SetColor(colors[i]);

    return card;
}

class LiveCopy : public ::testing::Test {
protected:
    // The list is the one thing that outlives a test here, as every test has its own harness.
    void SetUp() override { calls.clear(); }
};

TEST_F(LiveCopy, ACopiedCardLooksTheSameAndItsButtonActsOnTheCopy) {
    engine::testing::HarnessOptions options;
    options.render = true;
    engine::testing::Harness game(options);
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    // One even colour over the whole screen, so the margins around the card match in both halves
    // as well.
    ui::MakeImage(canvas, "Backdrop", "", {}, {720, 1280})->GetComponent<Image>()->SetColor({0.2f, 0.2f, 0.2f, 1});
    GameObject* card = MakeCard(canvas);
    // The frames let the original's Start add its listener first, so the copy is made from a
    // button that is already hooked in code.
    game.Frames(2);

    GameObject* copy = Instantiate(card, canvas->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Card(Clone)");
    EXPECT_EQ(copy->Parent(), canvas);
    EXPECT_EQ(copy->GetTransform()->Find("Btn/Label")->GetGameObject()->Name(), "Label") << "children keep their names";
    // The copy comes up at the original's position, exactly on top of it. Going from -180 to 180
    // moves it 360 pixels to the right.
    RT(copy)->SetAnchoredPosition({180, 0});
    game.Frames(2);
    Keep(game, "live-copy");

    // Pixel for pixel, the copy (360 pixels to the right) shows what the original shows.
    int compared = 0, differ = 0;
    // Every third pixel is enough to catch a missing part. The range takes in the card and a
    // margin around it, and the largest x, 349 + 360 = 709, is still on the screen.
    for (int y = 300; y < 1000; y += 3)
        for (int x = 10; x < 350; x += 3) {
            ++compared;
            if (!Near(game.PixelAt({static_cast<float>(x), static_cast<float>(y)}),
                      game.PixelAt({static_cast<float>(x + 360), static_cast<float>(y)})))
                ++differ;
        }
    EXPECT_EQ(differ, 0) << "of " << compared;
    // And what it shows is the card: the swatches laid out, the badge above the button.
    EXPECT_TRUE(Near(game.PixelAt({360 + 180 - 100, 640 - 80}), Color32{255, 0, 0, 255}));
    // The blue swatch is the last in the row, so finding it here shows that the layout ran on the
    // copy too.
    EXPECT_TRUE(Near(game.PixelAt({360 + 180 + 100, 640 - 80}), Color32{0, 0, 255, 255}));
    // 0.95 of 255 is about 242 and 0.2 is 51; the tolerance of 2 allows for rounding while
    // drawing.
    EXPECT_TRUE(Near(game.PixelAt({360 + 180 + 60, 640 + 60}), Color32{242, 242, 51, 255}, 2)) << "badge over the button";

    ASSERT_TRUE(game.TapObject("Canvas/Card(Clone)/Btn"));
    game.Frames(1);
    EXPECT_EQ(game.FindText("Canvas/Card(Clone)/Title"), "Tapped");
    EXPECT_EQ(game.FindText("Canvas/Card(Clone)/Count"), "1") << "the copy's own hook, once";
    EXPECT_EQ(game.FindText("Canvas/Card/Title"), "Cards");
    EXPECT_EQ(game.FindText("Canvas/Card/Count"), "0");
    // Looks at the component itself, not just its text: the copy's click must not have run the
    // original's counter.
    EXPECT_EQ(card->GetComponent<TapCounter>()->taps, 0);

    // The same in the other direction. The copy's count has to stay at 1, which shows that the two
    // buttons share no listener list.
    ASSERT_TRUE(game.TapObject("Canvas/Card/Btn"));
    game.Frames(1);
    EXPECT_EQ(game.FindText("Canvas/Card/Title"), "Tapped");
    EXPECT_EQ(game.FindText("Canvas/Card/Count"), "1");
    EXPECT_EQ(game.FindText("Canvas/Card(Clone)/Count"), "1");
}

TEST_F(LiveCopy, ListenersInCodeFromOutsideTheTreeAreCopiedAsTheyAre) {
    engine::testing::Harness game;
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    GameObject* outside = GameObject::Create("Outside");
    GameObject* button = ui::MakeButton(canvas, "Btn", "Tap", {0, 0});
    int heard = 0, unowned = 0;
    // This listener's owner is outside the copied tree and the next has no owner at all. Neither
    // has a counterpart in the copy, so both are carried over unchanged and add to the same
    // counters as before.
    button->GetComponent<Button>()->onClick.Add(Ref<GameObject>(outside), [&heard] { ++heard; });
    button->GetComponent<Button>()->onClick.Add([&unowned] { ++unowned; });
    game.Frames(1);
    GameObject* copy = Instantiate(button, canvas->GetTransform());
    ASSERT_NE(copy, nullptr);
    // Moves the copy off the original, so that the tap below cannot land on the wrong button.
    RT(copy)->SetAnchoredPosition({0, 300});
    game.Frames(1);
    ASSERT_TRUE(game.TapObject("Canvas/Btn(Clone)"));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(unowned, 1);
    // Destroyed at once rather than at the end of a frame, because the next tap follows without a
    // frame between. The listener without an owner goes on counting to 2.
    Object::DestroyImmediate(outside);
    ASSERT_TRUE(game.TapObject("Canvas/Btn(Clone)"));
    EXPECT_EQ(heard, 1) << "a copied listener still dies with its owner";
    EXPECT_EQ(unowned, 2);
}

TEST_F(LiveCopy, ReferencesIntoTheTreeMoveToTheCopiesAndOthersStay) {
    engine::testing::Harness game;
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
    canvas->GetComponent<Canvas>()->SetWorldCamera(camera);
    // A child of the canvas but not of the panel. Only the panel is copied, so this group has no
    // copy, and a toggle that uses it must keep pointing here.
    auto* outsideGroup = GameObject::Create<RectTransform>("Group", canvas)->AddComponent<ToggleGroup>();

    GameObject* panel = ui::MakeRect(canvas, "Panel", {}, {600, 900});
    auto* panelCanvas = panel->AddComponent<Canvas>();
    panelCanvas->SetWorldCamera(camera);
    GameObject* view = ui::MakeScrollView(panel, "List", {0, 200}, {400, 300});
    GameObject* inner = GameObject::Create<RectTransform>("Tabs", panel);
    auto* innerGroup = inner->AddComponent<ToggleGroup>();
    auto* a = ui::MakeToggle(inner, "A", "A", {0, 0})->GetComponent<Toggle>();
    a->SetGroup(innerGroup);
    auto* b = ui::MakeToggle(panel, "B", "B", {0, -100})->GetComponent<Toggle>();
    b->SetGroup(outsideGroup);
    auto* button = ui::MakeButton(panel, "Btn", "Go", {0, -300})->GetComponent<Button>();
    auto* label = GameObject::Find("Panel")->GetTransform()->Find("Btn/Label")->GetGameObject()->GetComponent<Text>();
    // Points the button at a graphic on its child, so remapping has to find the copy of a
    // component on another object, not just on the button's own.
    button->SetTargetGraphic(label);
    auto* dropdown = ui::MakeDropdown(panel, "Pick", {"one", "two"}, {0, -400})->GetComponent<Dropdown>();
    game.Frames(1);

    GameObject* copy = Instantiate(panel, canvas->GetTransform());
    ASSERT_NE(copy, nullptr);
    // All lookups start from the copy's root. The original has children with the same names, and a
    // search of the whole scene could return those.
    Transform* t = copy->GetTransform();
    auto* scroll = t->Find("List")->GetGameObject()->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->Content(), t->Find("List/Viewport/Content")) << "content";
    EXPECT_EQ(scroll->VerticalScrollbar(), t->Find("List/Scrollbar Vertical")->GetGameObject()->GetComponent<Scrollbar>());
    EXPECT_NE(scroll->Content(), view->GetComponent<ScrollRect>()->Content());
    auto* buttonCopy = t->Find("Btn")->GetGameObject()->GetComponent<Button>();
    EXPECT_EQ(buttonCopy->TargetGraphic(), t->Find("Btn/Label")->GetGameObject()->GetComponent<Text>());
    EXPECT_EQ(t->Find("Tabs/A")->GetGameObject()->GetComponent<Toggle>()->Group(),
              t->Find("Tabs")->GetGameObject()->GetComponent<ToggleGroup>()) << "a group inside moves";
    EXPECT_EQ(t->Find("B")->GetGameObject()->GetComponent<Toggle>()->Group(), outsideGroup) << "a group outside stays";
    // The camera lies outside the panel, so the original and the copied canvas go on sharing it.
    EXPECT_EQ(copy->GetComponent<Canvas>()->WorldCamera(), camera) << "a camera outside stays";
    auto* dropdownCopy = t->Find("Pick")->GetGameObject()->GetComponent<Dropdown>();
    EXPECT_EQ(dropdownCopy->Template(), t->Find("Pick/Template"));
    EXPECT_EQ(dropdownCopy->CaptionText(), t->Find("Pick/Label")->GetGameObject()->GetComponent<Text>());
    EXPECT_NE(dropdownCopy->Template(), dropdown->Template());

    // The copied scroll bar drives the copy's list only.
    game.Frames(1);
    auto* content = dynamic_cast<RectTransform*>(scroll->Content());
    // Makes the content 1200 high in a list 300 high, so that there is something to scroll. The
    // frame after it lets the list take in the new size before the bar is moved.
    content->SetSizeDelta({0, 1200});
    game.Frames(1);
    // Read right before the bar moves, so any difference afterwards can only come from the copy's
    // bar.
    const Vector2 before = dynamic_cast<RectTransform*>(view->GetComponent<ScrollRect>()->Content())->AnchoredPosition();
    scroll->VerticalScrollbar()->SetValue(0);
    // About 900 units can be scrolled, so a move of more than 100 proves the link without fixing
    // the exact end position.
    EXPECT_GT(content->AnchoredPosition().y, 100);
    EXPECT_EQ(dynamic_cast<RectTransform*>(view->GetComponent<ScrollRect>()->Content())->AnchoredPosition(), before);
}

TEST_F(LiveCopy, TheCopyWakesUpAsAnInstantiatedTemplateAndIsPlacedAsAsked) {
    engine::testing::Harness game;
    GameObject* holder = GameObject::Create("Holder");
    // The holder's offset makes local and world placement differ: the piece is at (5, 6) locally
    // and at (105, 6) in the world. The checks below can then tell which of the two a copy kept.
    holder->GetTransform()->SetLocalPosition({100, 0, 0});
    GameObject* original = GameObject::Create("Piece", holder);
    original->GetTransform()->SetLocalPosition({5, 6, 0});
    original->AddComponent<TapCounter>();
    GameObject* hidden = GameObject::Create("Hidden", original);
    hidden->AddComponent<TapCounter>();
    hidden->SetActive(false);
    game.Frames(1);
    // Everything logged so far belongs to the originals and is dropped, so the next comparison
    // sees the copy's calls alone.
    calls.clear();

    GameObject* free = Instantiate(original);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"Piece(Clone).Awake", "Piece(Clone).OnEnable"}))
        << "Awake and OnEnable at once, Start not yet, nothing on the inactive child";
    EXPECT_EQ(free->Parent(), nullptr);
    // With no parent, the copy takes the world placement; keeping the local numbers would have put
    // it at (5, 6).
    EXPECT_EQ(free->GetTransform()->Position(), Vector3(105, 6, 0)) << "at the original's world placement";
    EXPECT_FALSE(free->GetTransform()->Find("Hidden")->GetGameObject()->ActiveSelf());
    game.Frames(1);
    EXPECT_EQ(calls.back(), "Piece(Clone).Start");

    GameObject* other = GameObject::Create("Other");
    other->GetTransform()->SetLocalPosition({0, 50, 0});
    // Under a parent the local numbers stay, so this copy really stands at (5, 56) in the world.
    // With true, as in the next check, it keeps (105, 6) instead.
    EXPECT_EQ(Instantiate(original, other->GetTransform())->GetTransform()->LocalPosition(), Vector3(5, 6, 0));
    EXPECT_EQ(Instantiate(original, other->GetTransform(), true)->GetTransform()->Position(), Vector3(105, 6, 0));
    // The suffix is added to whatever the name is, so a copy of a copy carries it twice.
    EXPECT_EQ(Instantiate(free)->Name(), "Piece(Clone)(Clone)");
}

TEST_F(LiveCopy, AComponentThatCannotCopyItselfStopsTheCopyAndIsNamed) {
    engine::testing::Harness game;
    GameObject* original = ui::MakeCanvasRoot("Root");
    // The component sits on a child, so the root alone could be copied. One part that cannot be
    // still stops the whole tree.
    GameObject::Create("Odd", original)->AddComponent<Opaque>();
    testsupport::LogCapture log;
    // Counted before the attempt, so that a half-built root left in the scene by the failed copy
    // would be noticed.
    const int roots = static_cast<int>(original->GetScene()->GetRootGameObjects().size());
    EXPECT_EQ(Instantiate(original), nullptr);
    EXPECT_EQ(log.Count("Opaque cannot copy itself"), 1);
    EXPECT_EQ(static_cast<int>(original->GetScene()->GetRootGameObjects().size()), roots) << "nothing half made";

    GameObject* tinted = GameObject::Create<RectTransform>("Tinted");
    tinted->AddComponent<TintedImage>();
    EXPECT_EQ(Instantiate(tinted), nullptr) << "not copied as a plain image";
    EXPECT_EQ(log.Count("TintedImage cannot copy itself"), 1);
    // The cast gives the null a type, so that the call for live objects is tested and not the one
    // for templates.
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(log.Count("null or destroyed"), 1);
}

// Every engine component copies itself as its own type; the state the checks name is the copy's.
TEST_F(LiveCopy, EveryEngineComponentCopiesItself) {
    engine::testing::Harness game;
    GameObject* root = ui::MakeCanvasRoot("Root");
    root->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // Both the number in the next object's name and its place among the root's children, which the
    // lookups and the loop below rely on.
    int n = 0;
    // Takes an empty tag whose type names the component, because there is no value of the
    // component type to pass in.
    auto add = [&](auto tag) {
        using T = typename decltype(tag)::type;
        GameObject* o = GameObject::Create<RectTransform>("C" + std::to_string(n++), root);
        o->AddComponent<T>();
        return o;
    };
    // The comma fold adds the components strictly from left to right, so C0 is the first type in
    // the list.
    auto each = [&]<class... T>() { (add(std::type_identity<T>{}), ...); };
    // The position in this list sets the name: Image is C0, Text is C2 and BoxCollider2D is C29. A
    // type put in anywhere but at the end shifts the later names, and the lookups before and after
    // the copy must follow.
    each.template operator()<Image, RawImage, Text, Button, Toggle, ToggleGroup, HorizontalLayoutGroup,
                             VerticalLayoutGroup, GridLayoutGroup, LayoutElement, ContentSizeFitter, Mask, RectMask2D,
                             Shadow, Outline, ScrollRect, Scrollbar, Dropdown, InputField, EventTrigger, Selectable,
                             CanvasScaler, Camera, SpriteRenderer, ParticleSystem, SkeletonAnimation, Animation,
                             GifPlayer, AudioSource, BoxCollider2D, CircleCollider2D, EdgeCollider2D, PolygonCollider2D,
                             Rigidbody2D, Collider>();
    root->GetTransform()->Find("C0")->GetGameObject()->GetComponent<Image>()->SetFillAmount(0.25f);
    root->GetTransform()->Find("C2")->GetGameObject()->GetComponent<Text>()->SetText("copied");
    root->GetTransform()->Find("C29")->GetGameObject()->GetComponent<BoxCollider2D>()->SetSize({7, 8});
    game.Frames(1);
    // Starts after the originals have run a frame, so it holds only what the copying and the
    // copies themselves report. If the copy is null, its first line should name the component that
    // refused.
    testsupport::LogCapture log;
    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr) << (log.Lines().empty() ? "" : log.Lines().front());
    for (int i = 0; i < n; ++i) {
        GameObject* from = root->GetTransform()->GetChild(i)->GetGameObject();
        GameObject* to = copy->GetTransform()->GetChild(i)->GetGameObject();
        // Has to stop the test rather than just note the failure, as the loop below uses one index
        // for both lists and would run past the end of the shorter.
        ASSERT_EQ(from->Components().size(), to->Components().size()) << from->Name();
        // Components are paired by position. The typeid of a dereferenced pointer is the type at
        // run time, so a component copied as its base class fails here.
        for (size_t c = 0; c < from->Components().size(); ++c)
            EXPECT_EQ(typeid(*from->Components()[c]), typeid(*to->Components()[c])) << from->Name();
    }
    EXPECT_FLOAT_EQ(copy->GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(copy->GetTransform()->Find("C0")->GetGameObject()->GetComponent<Image>()->FillAmount(), 0.25f);
    EXPECT_EQ(copy->GetTransform()->Find("C2")->GetGameObject()->GetComponent<Text>()->GetText(), "copied");
    EXPECT_EQ(copy->GetTransform()->Find("C29")->GetGameObject()->GetComponent<BoxCollider2D>()->Size(), Vector2(7, 8));
    // Lets the copied components run, since a broken copy may only complain once it is updated.
    game.Frames(2);
    // The message is built only on failure, and then there is a first line to show.
    EXPECT_EQ(log.Lines().size(), 0u) << log.Lines().front();
}

TEST_F(LiveCopy, ACopiedBodyFallsOnItsOwn) {
    engine::testing::Harness game;
    GameObject* ball = GameObject::Create("Ball");
    ball->GetTransform()->SetPosition({0, 10, 0});
    // Without gravity the original hangs still, so any movement it shows later must have come from
    // the copy.
    ball->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    // Simulates for a while first, so the copy is made from a body that is already taking part in
    // the physics world.
    game.Step(0.5f);
    GameObject* copy = Instantiate(ball);
    // Five units apart, the circles of radius 0.5 cannot touch, so neither pushes the other.
    copy->GetTransform()->SetPosition({5, 10, 0});
    copy->GetComponent<Rigidbody2D>()->SetGravityScale(1);
    game.Step(0.5f);
    EXPECT_FLOAT_EQ(ball->GetTransform()->Position().y, 10) << "the original keeps its own body";
    // Under gravity of about 9.8 half a second of free fall covers about 1.2 units, so the copy
    // should be near 8.8.
    EXPECT_LT(copy->GetTransform()->Position().y, 9);
    EXPECT_FLOAT_EQ(copy->GetTransform()->Position().x, 5);
}

} // namespace
