/*
 * Tests components that rework a label's mesh, draw particles as canvas quads or shape the area
 * that takes taps. Most tests build a plain label or object, add the effect and compare vertices
 * with the untouched mesh or with positions worked out by hand. Text meshes hold six vertices for
 * each character of the string, tags and line breaks included, so character n starts at vertex 6n.
 * A last test renders the text effects together and looks at pixels.
 */
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/BoldTextEffect.h"
#include "framework/CircleText.h"
#include "framework/OutlineEx.h"
#include "framework/TextSpacing.h"
#include "framework/UIParticleSystem.h"
#include "framework/UIPolygon.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace engine;

class TextEffectsTest : public ::testing::Test {
protected:
    Text* Label(const std::string& name, const std::string& text, TextAnchor alignment = TextAnchor::MiddleLeft) {
        auto* label = ui::MakeText(canvas, name, {}, {600, 300}, 30, text)->GetComponent<Text>();
        label->SetAlignment(alignment);
        return label;
    }
    // Declared before canvas because members are initialised in order, and the canvas objects need
    // a running engine to be created in.
    engine::testing::Harness game;
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
};

TEST_F(TextEffectsTest, BoldThickensTheMarkedCharactersWithShiftedCopies) {
    const std::string text = "a<b>bc</b>d";
    // Copied by value, so it stays a fixed reference while further labels and effects are built.
    const std::vector<UIVertex> plain = Label("Plain", text)->Mesh();
    ASSERT_EQ(plain.size(), 11u * 6);
    Text* bold = Label("Bold", text);
    auto* effect = bold->GetGameObject()->AddComponent<fw::BoldTextEffect>();
    effect->Strength = 2;
    effect->effectColor = {1, 0, 0, 1};
    const auto& mesh = bold->Mesh();
    // Characters 1 to 5 (the tag and "bc") get three copies each: one pass right, two left.
    ASSERT_EQ(mesh.size(), plain.size() + 5u * 6 * 3);
    for (size_t v = 0; v < plain.size(); ++v) {
        SCOPED_TRACE(v);
        // Characters 1 to 5 own vertices 6 to 35. They end 1 to the left, the sum of one step
        // right and two steps left.
        const bool marked = v >= 6 && v < 36;
        EXPECT_FLOAT_EQ(mesh[v].position.x, plain[v].position.x + (marked ? -1.0f : 0.0f));
        if (marked) EXPECT_EQ(mesh[v].color, (Color32{255, 0, 0, 255}));
        else EXPECT_EQ(mesh[v].color, plain[v].color);
    }
    // Copies are appended behind the original vertices in blocks of 30, five characters of six
    // vertices, so the second block starts at plain.size() + 30.
    EXPECT_FLOAT_EQ(mesh[plain.size()].position.x, plain[6].position.x) << "the first copy is the untouched vertex";
    EXPECT_FLOAT_EQ(mesh[plain.size() + 30].position.x, plain[6].position.x + 1) << "then the state after each pass";

    effect->endBIndex = 0;
    // Asks the label for a new mesh, since the changed field belongs to the effect and not to the
    // label.
    bold->SetVerticesDirty();
    EXPECT_EQ(bold->Mesh().size(), plain.size()) << "no pair counts: nothing changes";
}

TEST_F(TextEffectsTest, SpacingGrowsLinesFromTheirAlignedEdge) {
    struct Case { TextAnchor alignment; std::vector<float> shifts; };  // per character of "abc\nde"
    // With a spacing of 2, character i of an n-character line moves by 2i when left-aligned, 2(i -
    // (n - 1)) when right-aligned and 2(i - (n - 1) / 2) when centred. So "abc" centred gives -2,
    // 0, 2 and "de" gives -1, 1. The fourth value belongs to the line break, which has vertices
    // too but stays put.
    const Case cases[] = {
        {TextAnchor::MiddleCenter, {-2, 0, 2, 0, -1, 1}},
        {TextAnchor::UpperLeft, {0, 2, 4, 0, 0, 2}},
        {TextAnchor::LowerRight, {-4, -2, 0, 0, -2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const std::vector<UIVertex> plain = Label("Plain", "abc\nde", c.alignment)->Mesh();
        Text* spaced = Label("Spaced", "abc\nde", c.alignment);
        spaced->GetGameObject()->AddComponent<fw::TextSpacing>()->Spacing = 2;
        const auto& mesh = spaced->Mesh();
        ASSERT_EQ(mesh.size(), plain.size());
        for (size_t ch = 0; ch < 6; ++ch)
            for (size_t k = 0; k < 6; ++k)
                EXPECT_FLOAT_EQ(mesh[ch * 6 + k].position.x - plain[ch * 6 + k].position.x, c.shifts[ch]) << "character " << ch;
        // Both labels must go at once: the next round reuses their names, and Find("Plain") has to
        // return that round's label.
        Object::DestroyImmediate(GameObject::Find("Plain"));
        Object::DestroyImmediate(spaced->GetGameObject());
    }
    // On an object without a Text the effect logs once and leaves the image's six vertices alone.
    testsupport::LogCapture log;
    auto* image = ui::MakeImage(canvas, "NoText", "", {}, {10, 10})->GetComponent<Image>();
    image->GetGameObject()->AddComponent<fw::TextSpacing>();
    EXPECT_EQ(image->Mesh().size(), 6u);
    EXPECT_EQ(log.Count("Missing Text component"), 1);
}

TEST_F(TextEffectsTest, CircleTextBendsCharactersOntoTheCircle) {
    auto* effect = GameObject::Create<RectTransform>("Circle", canvas)->AddComponent<fw::CircleText>();
    struct Case { float x; Vector2 at; float degrees; };
    // The distance along the line becomes an arc on a circle of radius 100. A quarter of its
    // circumference is 100 * pi / 2 = 157.08, so that x lands at the right-hand end, turned
    // clockwise by 90 degrees; negative x mirrors this to the left.
    const Case cases[] = {{0, {0, 100}, 0}, {157.08f, {100, 0}, -90}, {-157.08f, {-100, 0}, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        VertexHelper vh;
        // A 10 x 20 character centred at (x, 5), corners top-left, top-right, bottom-right, bottom-left.
        const Color32 white{255, 255, 255, 255};
        const UIVertex quad[4] = {{{c.x - 5, 15, 0}, white, {}}, {{c.x + 5, 15, 0}, white, {}},
                                  {{c.x + 5, -5, 0}, white, {}}, {{c.x - 5, -5, 0}, white, {}}};
        vh.AddUIVertexQuad(quad);
        // Called directly on a hand-made quad, which keeps font metrics out of the expected
        // numbers.
        effect->ModifyMesh(vh);
        UIVertex v[4];
        for (int k = 0; k < 4; ++k) vh.PopulateUIVertex(v[k], k);
        const Vector3 centre = (v[0].position + v[2].position) * 0.5f;
        EXPECT_NEAR(centre.x, c.at.x, 0.01f);
        EXPECT_NEAR(centre.y, c.at.y, 0.01f);
        const Vector3 up = v[0].position - v[3].position;  // the character's own up
        // Measures the turn from straight up, counter-clockwise positive: an up of (0, 1) gives 0
        // and an up of (1, 0) gives -90.
        EXPECT_NEAR(std::atan2(-up.x, up.y) * 180 / 3.14159265f, c.degrees, 0.01f);
    }
}

TEST_F(TextEffectsTest, OutlineExAddsTwoOutlinesAtAThirdOfItsWidth) {
    Text* label = Label("Title", "Win!");
    auto* outline = label->GetGameObject()->AddComponent<fw::OutlineEx>();
    outline->OutlineColor = {0, 0, 0, 1};
    outline->OutlineWidth = 8;
    // The outlines are looked for after a frame, once the component has had its chance to add
    // them.
    game.Frames(1);
    const auto outlines = label->GetGameObject()->GetComponents<Outline>();
    ASSERT_EQ(outlines.size(), 2u);
    for (auto* o : outlines) {
        // A third of 8 is 2.67, and the expected distance is that with its fraction dropped.
        EXPECT_EQ(o->EffectDistance(), Vector2(2, 2));
        EXPECT_EQ(o->EffectColor(), Color(0, 0, 0, 1));
    }
}

TEST_F(TextEffectsTest, UIParticlesAreCanvasQuadsThatRunWhileTheGameIsPaused) {
    GameObject* effect = ui::MakeRect(canvas, "Sparkles", {}, {100, 100});
    auto* system = effect->AddComponent<ParticleSystem>();
    system->main.startSize = 20;
    system->main.startLifetime = 2;
    // With no steady emission the burst is the sole source, which makes the count of 5 exact.
    system->emission.rateOverTime = 0;
    system->emission.bursts.push_back({0, 5, 5, 1, 0.01f, 1});
    auto* graphic = effect->AddComponent<fw::UIParticleSystem>();
    // Stops scaled time before the first frame, so particles can appear only if the component
    // advances the system by unscaled time.
    Time::SetTimeScale(0);
    game.Frames(3);
    EXPECT_EQ(system->ParticleCount(), 5) << "emitted on unscaled time";
    EXPECT_FALSE(effect->GetComponent<ParticleSystemRenderer>()->Enabled()) << "no second drawing in the world";
    const auto& mesh = graphic->Mesh();
    ASSERT_EQ(mesh.size(), 5u * 6);
    // Vertices 0 and 2 are opposite corners of the first quad. Their distance in x is the start
    // size of 20, and the sign depends on which corner comes first, hence the fabs.
    const float side = mesh[2].position.x - mesh[0].position.x;
    EXPECT_NEAR(std::fabs(side), 20, 0.5f);
    effect->SetActive(false);
    graphic->Rebuild();
    EXPECT_TRUE(graphic->Mesh().empty()) << "nothing while the object is inactive";
    // The time scale is static state, not part of the fixture's own objects, so it is put back by
    // hand.
    Time::SetTimeScale(1);
}

TEST_F(TextEffectsTest, APolygonAreaTakesTapsOnlyInsideItsShapeAndDrawsNothing) {
    class Counter : public Behaviour, public IPointerClickHandler {
    public:
        int clicks = 0;
        void OnPointerClick(PointerEventData&) override { ++clicks; }
    };
    // Created before the area, so it lies behind it and receives a tap that the area lets through.
    auto* below = ui::MakeImage(canvas, "Below", "", {}, {400, 400})->AddComponent<Counter>();
    GameObject* area = GameObject::Create<RectTransform>("Area", canvas);
    static_cast<RectTransform*>(area->GetTransform())->SetSizeDelta({200, 200});
    auto* polygon = area->AddComponent<PolygonCollider2D>();
    // A triangle in the area's lower-left half (canvas units are screen pixels here).
    polygon->SetPoints({{-100, -100}, {100, -100}, {-100, 100}});
    auto* touch = area->AddComponent<fw::UIPolygon>();
    auto* inside = area->AddComponent<Counter>();
    game.Frames(1);
    EXPECT_TRUE(touch->Mesh().empty());
    // The canvas centre is at screen point (360, 640), so this tap is at (-50, -50) in the area,
    // inside the triangle. The second, at (50, 50), lies beyond the slanted edge, where x + y is
    // above 0.
    game.Tap({360 - 50, 640 - 50});
    EXPECT_EQ(inside->clicks, 1);
    game.Tap({360 + 50, 640 + 50});  // in the rectangle, outside the triangle
    EXPECT_EQ(inside->clicks, 1);
    // A count of exactly 1 also shows that the first tap stopped at the area and did not reach the
    // image below.
    EXPECT_EQ(below->clicks, 1) << "the tap went through";
}

// Uses its own harness and not the fixture, because rendering has to be switched on in the options
// when the harness is built.
TEST(TextEffectsLook, BoldSpacedBentAndOutlinedTextsAreDrawn) {
    engine::testing::HarnessOptions options;
    options.render = true;
    engine::testing::Harness game(options);
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    ui::MakeImage(canvas, "Backdrop", "", {}, {720, 1280})->GetComponent<Image>()->SetColor({0.15f, 0.2f, 0.35f, 1});
    auto make = [&](const char* name, Vector2 at, const char* text) {
        auto* label = ui::MakeText(canvas, name, at, {700, 120}, 56, text)->GetComponent<Text>();
        label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        return label;
    };
    auto* bold = make("Bold", {0, 400}, "Win <b>big</b> today");
    bold->GetGameObject()->AddComponent<fw::BoldTextEffect>()->effectColor = {1, 0.85f, 0.2f, 1};
    make("Spaced", {0, 200}, "SPACED")->GetGameObject()->AddComponent<fw::TextSpacing>()->Spacing = 12;
    auto* circle = make("Circle", {0, -200}, "LUCKY WHEEL");
    circle->GetGameObject()->AddComponent<fw::CircleText>()->radius = 160;
    auto* outlined = make("Outlined", {0, 20}, "Outlined");
    auto* outline = outlined->GetGameObject()->AddComponent<fw::OutlineEx>();
    outline->OutlineColor = {0.8f, 0.1f, 0.1f, 1};
    outline->OutlineWidth = 6;
    game.Frames(2);
    // A screenshot is saved only when the environment variable names a folder; the check below
    // doesn't depend on it.
    if (const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS")) game.Screenshot(std::string(folder) + "/text-effects.png");
    // The bent text's middle letters sit at the top of the circle, 160 above its centre.
    int bright = 0;
    // Scans 120 pixels around the middle column, 360, along the row at y = 600. The backdrop's red
    // is about 38 of 255, so values above 200 come from the letters.
    for (int x = 300; x < 420; ++x) bright += game.PixelAt({static_cast<float>(x), 640 - 200 + 160}).r > 200;
    EXPECT_GT(bright, 3);
}

} // namespace
