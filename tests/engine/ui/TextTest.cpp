/*
 * Checks text from characters to mesh: which characters get visible quads, where lines break,
 * which size best fit picks, and how effects add copies. Most tests change one label and read its
 * mesh or line count straight away, without running a frame. The mesh has six vertices for each
 * raw character, hidden ones included, so a character's index times six finds its quad. The last
 * test works on the text generator alone and on its glyph atlas, which is reached through static
 * calls and so shared with whatever was drawn before.
 */
#include "engine/core/GameObject.h"
#include "engine/render/TextGenerator.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace engine;

// Whether the quad of raw character `index` (six vertices) covers any area.
bool Inked(const std::vector<UIVertex>& mesh, size_t index) {
    const Vector3 a = mesh[index * 6].position, b = mesh[index * 6 + 1].position, c = mesh[index * 6 + 2].position;
    // The cross product of two edges is twice the area of the quad's first triangle. Characters
    // that draw nothing, such as tags, spaces and line breaks, keep their six vertices but
    // collapse to no area, and fabs makes the winding irrelevant.
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) > 1e-6f;
}

// Checks all six vertices, so it does not depend on which of them is the left one.
float Left(const std::vector<UIVertex>& mesh, size_t index) {
    float x = 1e9f;
    for (size_t k = 0; k < 6; ++k) x = std::min(x, mesh[index * 6 + k].position.x);
    return x;
}

class TextTest : public ::testing::Test {
protected:
    Text* Make(Vector2 size, int fontSize, const std::string& text) {
        auto* label = ui::MakeText(root, "Label", {}, size, fontSize, text)->GetComponent<Text>();
        // Starting at the upper left gives the tests a fixed edge to measure from: with a central
        // pivot and a width of 300, text begins near x = -150.
        label->SetAlignment(TextAnchor::UpperLeft);
        return label;
    }
    engine::testing::Harness harness;
    GameObject* root = ui::MakeCanvasRoot("Root");
};

TEST_F(TextTest, EveryRawCharacterHasSixVerticesTagsIncluded) {
    struct Case { const char* text; size_t characters; std::vector<size_t> inked; };
    const Case cases[] = {
        {"a<b>bc</b>d", 11, {0, 4, 5, 10}},
        {"<color=#ff0000>A</color> B", 26, {15, 25}},
        {"x<size=40>y</size>", 18, {0, 10}},
        {"<b>x", 4, {0, 1, 2, 3}},                      // no closing tag: plain text
        {"<color=nope>x</color>", 21, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {"你好 Привет", 9, {0, 1, 3, 4, 5, 6, 7, 8}},
        {"ab\ncd", 5, {0, 1, 3, 4}},
    };
    Text* label = Make({600, 200}, 30, "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        label->SetText(c.text);
        const auto& mesh = label->Mesh();
        // Stops the test on a wrong size, because the loop below would otherwise read past the end
        // of the mesh.
        ASSERT_EQ(mesh.size(), c.characters * 6);
        for (size_t i = 0; i < c.characters; ++i)
            EXPECT_EQ(Inked(mesh, i), std::count(c.inked.begin(), c.inked.end(), i) == 1) << "character " << i;
    }
    label->SetText("<color=#ff0000>A</color>");
    // The opening tag is 15 characters long, so the A is character 15 and its first vertex is 15 *
    // 6.
    EXPECT_EQ(label->Mesh()[15 * 6].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(TextGenerator::StripTags("a<b>bc</b>d <i>e"), "abcd <i>e");
}

TEST_F(TextTest, BrokenUtf8CountsOneCharacterPerBadByte) {
    // Byte ff is not valid in UTF-8 at all, and c3 opens a two-byte character that b cannot
    // complete, so the string counts as a, bad, bad, b. The b is added separately because "\xc3b"
    // would be read as one longer hex escape.
    Text* label = Make({600, 200}, 30, std::string("a\xff\xc3") + "b");
    EXPECT_EQ(label->Mesh().size(), 4u * 6);
}

TEST_F(TextTest, WrapsTruncatesAndAligns) {
    Text* label = Make({130, 200}, 30, "hello world again");
    EXPECT_EQ(label->LineCount(), 3);
    label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(label->LineCount(), 1);
    label->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    label->GetRectTransform()->SetSizeDelta({130, 50});
    EXPECT_EQ(label->LineCount(), 1) << "lines that do not fit are cut";
    // "hello " fills indices 0 to 5, so 6 is the first letter of the second line. A box 50 high
    // has room for one line at size 30 but not for two.
    EXPECT_FALSE(Inked(label->Mesh(), 6)) << "'w' of the second line is not drawn";
    label->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(label->LineCount(), 3);

    label->SetText("中文没有空格也能换行");
    label->GetRectTransform()->SetSizeDelta({100, 400});
    // Ten characters of about 30 units each cannot fit in 100 without breaking about every third
    // one, though there is no space to break at.
    EXPECT_GE(label->LineCount(), 3);

    label->SetText("ab");
    label->GetRectTransform()->SetSizeDelta({300, 100});
    const float left = Left(label->Mesh(), 0);
    label->SetAlignment(TextAnchor::UpperRight);
    const float right = Left(label->Mesh(), 0);
    EXPECT_NEAR(left, -150, 4);
    // Right-aligned text ends at 150, and two letters at size 30 take less than 50, so the first
    // one starts beyond 100.
    EXPECT_GT(right, 100);
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
    Text* label = Make({200, 40}, 30, "a rather long text for this box");
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextMinSize(8);
    label->SetResizeTextMaxSize(60);
    // The long text must shrink below its set size of 30 to fit, yet stay above the minimum of 8.
    // The bounds leave room for the font's real widths.
    const int used = label->FontSizeUsedForBestFit();
    EXPECT_GT(used, 8);
    EXPECT_LT(used, 30);
    label->SetText("ok");
    const int shortText = label->FontSizeUsedForBestFit();
    EXPECT_GT(shortText, used) << "two letters are limited by the box's height only";
    EXPECT_LT(shortText, 40);
    label->GetRectTransform()->SetSizeDelta({200, 400});
    // With the height no longer a limit, the maximum size caps the result. It also shows that best
    // fit may go above the label's own font size.
    EXPECT_EQ(label->FontSizeUsedForBestFit(), 60);
}

TEST_F(TextTest, PreferredSizesMeasureTheText) {
    Text* label = Make({100, 40}, 30, "hello");
    const float one = label->PreferredWidth();
    label->SetText("hellohello");
    // The box is only 100 wide, but the preferred width measures the text itself. The tolerance of
    // 2 allows for rounded glyph widths.
    EXPECT_NEAR(label->PreferredWidth(), 2 * one, 2);
    label->SetText("a\nb\nc");
    EXPECT_GT(label->PreferredHeight(), 3 * 30);
}

TEST_F(TextTest, ShadowAndOutlineDrawCopiesBehindTheText) {
    Text* label = Make({300, 60}, 30, "Hi");
    label->SetColor(Color{1, 1, 1, 0.5f});
    // Copied by value, because the effects added below change the label's mesh and every later
    // check compares with this state.
    const auto plain = label->Mesh();
    auto* shadow = label->GetGameObject()->AddComponent<Shadow>();
    shadow->SetEffectDistance({4, -4});
    const auto& shadowed = label->Mesh();
    ASSERT_EQ(shadowed.size(), plain.size() * 2);
    EXPECT_NEAR(shadowed[0].position.x, plain[0].position.x + 4, 1e-4f);
    // The text's alpha of 0.5 is 128, and so is that of the untouched shadow colour: 128 * 128 /
    // 255 is about 64.
    EXPECT_EQ(shadowed[0].color.a, 64) << "the shadow's alpha times the text's";
    EXPECT_EQ(shadowed[plain.size()].position, plain[0].position) << "the text itself comes last";

    shadow->SetEnabled(false);
    // The shadow is off before the outline is added. Otherwise the outline would copy the shadow's
    // quads too and the count of five would not hold.
    EXPECT_EQ(label->Mesh().size(), plain.size());
    auto* outline = label->GetGameObject()->AddComponent<Outline>();
    outline->SetEffectDistance({2, 2});
    outline->SetUseGraphicAlpha(false);
    const auto& outlined = label->Mesh();
    ASSERT_EQ(outlined.size(), plain.size() * 5);
    const Vector3 offsets[4] = {{2, 2, 0}, {2, -2, 0}, {-2, 2, 0}, {-2, -2, 0}};
    // The four copies come first, each as long as the plain mesh, so copy k starts at k * 12 for
    // the two letters of "Hi". The text itself is the fifth block.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(outlined[k * plain.size()].position, plain[0].position + offsets[k]);
    EXPECT_EQ(outlined[0].color.a, 128) << "without graphic alpha the effect colour stands";
}

TEST_F(TextTest, RebuildsForANewScaleFactorSoGlyphsStaySharp) {
    Text* label = Make({300, 60}, 30, "Scale");
    const auto before = label->Mesh();
    // Running a frame clears the dirty flag, so the checks below see only what the scaler changes.
    harness.Frames(1);
    EXPECT_FALSE(label->IsVerticesDirty());
    root->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);  // still 1 on 720 x 1280
    EXPECT_FALSE(label->IsVerticesDirty());
    // Half the reference size on the same screen doubles the scale factor, which calls for larger
    // glyphs although the layout in canvas units stays the same.
    root->GetComponent<CanvasScaler>()->SetReferenceResolution({360, 640});
    EXPECT_TRUE(label->IsVerticesDirty());
    const auto after = label->Mesh();
    // Looks at the fifth character, since rounding differences would add up along the line and
    // show most at its end.
    EXPECT_NEAR(after[6 * 4 + 1].position.x, before[6 * 4 + 1].position.x, 1.0f) << "same layout in canvas units";
}

} // namespace

namespace {

// The coverage a text's first quad samples from the glyph atlas, row by row.
std::vector<std::uint8_t> FirstGlyphCoverage(const engine::TextGenerator& generator) {
    // Fetched on each call, because growing may put another texture in place of the one seen
    // before.
    const auto atlas = engine::TextGenerator::AtlasTexture();
    const auto& q = generator.Vertices();
    const int size = atlas->Width();
    // Texture coordinates become pixel indices again by multiplying with the atlas size, and
    // rounding removes the float error. The width serves for both axes, so this relies on a square
    // atlas. The loops leave out the upper bounds, so neighbouring glyphs are not read.
    const int x0 = static_cast<int>(std::lround(q[0].uv.x * size)), x1 = static_cast<int>(std::lround(q[1].uv.x * size));
    const int y0 = static_cast<int>(std::lround(q[3].uv.y * size)), y1 = static_cast<int>(std::lround(q[0].uv.y * size));
    std::vector<std::uint8_t> coverage;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) coverage.push_back(atlas->PixelData()[static_cast<size_t>(y) * size + x].a);
    return coverage;
}

// The atlas holds what is drawn and grows as more is drawn; a text laid out again after it grew
// samples the very same glyph.
TEST(GlyphAtlas, GrowsWithWhatIsDrawnAndTextsLaidOutAgainFindTheirGlyphs) {
    engine::TextGenerationSettings settings;
    settings.fontSize = 41;
    settings.generationExtents = {400, 100};
    engine::TextGenerator text;
    ASSERT_TRUE(text.Populate("Q", settings));
    const auto before = FirstGlyphCoverage(text);
    ASSERT_FALSE(before.empty());
    const int firstSize = engine::TextGenerator::AtlasTexture()->Width();
    const auto generation = engine::TextGenerator::AtlasGeneration();

    // Big glyphs at many sizes until the atlas has to grow (or, at its largest, start again).
    engine::TextGenerationSettings big = settings;
    big.generationExtents = {2000, 600};
    engine::TextGenerator filler;
    // Each new size adds seven more glyphs, and the loop stops at the first change of generation,
    // so the atlas has grown at most one step. If 29 sizes were not enough, the check below ends
    // the test, as comparing glyphs would then prove nothing.
    for (int size = 100; size < 300 && engine::TextGenerator::AtlasGeneration() == generation; size += 7) {
        big.fontSize = size;
        filler.Populate("WMQ@#%&", big);
    }
    ASSERT_NE(engine::TextGenerator::AtlasGeneration(), generation);
    // Texts drawn earlier may already have grown the shared atlas. At 2048 it starts again without
    // getting wider, so the doubling is only expected below that.
    if (firstSize < 2048) {
        EXPECT_EQ(engine::TextGenerator::AtlasTexture()->Width(), firstSize * 2);
    }

    // The old coordinates belong to the atlas as it was, so the text is laid out again before its
    // glyph is read.
    ASSERT_TRUE(text.Populate("Q", settings));
    EXPECT_EQ(FirstGlyphCoverage(text), before);
}

} // namespace
