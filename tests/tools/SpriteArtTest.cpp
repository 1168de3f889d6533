/*
 * Follows the sprite art from its table to the screen: the committed PNGs against their rows,
 * loading and drawing at native size, the generator's runs over a changing table, and the parser
 * with its errors. What ties these together is the record, a row's text stored inside a generated
 * PNG; a file without one is treated as art made by hand. The tests of committed art read the
 * engine's resource root, while the generator runs in a temporary folder and so leaves the
 * committed files alone.
 */
#include "engine/core/GameObject.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/TempDir.h"
#include "tools/sprites/MakeSprites.h"
#include "tools/sprites/SpriteTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::PlaceholderArt;
using Shape = PlaceholderArt::Shape;

// Ends the failure messages below; the leading semicolon joins it to the text before it.
const char* const kRegenerate = "; run \"make-sprites assets\" and commit the PNGs with the table";

// The committed art is what the committed table draws: every row has its file at its size, drawn
// from that very row (or real art that replaced it at that size), and no generated file is left
// over from a row that is gone.
TEST(SpriteArt, TheCommittedFilesAreTheTablesRows) {
    const fs::path assets = engine::Resources::Root();
    auto rows = tools::ReadSpriteTable(tools::SpriteTablePath(assets));
    // The rows are dereferenced from here on, so a table that does not parse has to end the test.
    ASSERT_TRUE(rows) << rows.error();
    ASSERT_FALSE(rows->empty());
    // The values point into the rows vector, which must not change while this map is in use.
    std::map<fs::path, const tools::SpriteRow*> byFile;
    for (const auto& row : *rows) {
        SCOPED_TRACE(row.ResourcePath());
        // Paths are compared element by element, so the key is normalised here and again at the
        // lookup below; otherwise "a/./b" and "a/b" would count as two files.
        const fs::path file = (assets / (row.ResourcePath() + ".png")).lexically_normal();
        byFile[file] = &row;
        auto facts = tools::ReadPngFacts(file);
        ASSERT_TRUE(facts) << facts.error() << kRegenerate;
        EXPECT_EQ(facts->width, row.width) << kRegenerate;
        EXPECT_EQ(facts->height, row.height) << kRegenerate;
        // Art that replaced a generated file carries no record, so only its size is held to the
        // row.
        if (facts->record) {
            EXPECT_EQ(*facts->record, row.Record()) << "drawn from another row" << kRegenerate;
        }
    }
    std::uintmax_t bytes = 0;
    // The loop above went from rows to files; this one goes from files to rows and so finds
    // generated files whose row was deleted.
    for (const auto& entry : fs::recursive_directory_iterator(assets / "Texture")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        // Counted before the record is looked at, so hand-made PNGs use up the size limit too.
        bytes += entry.file_size();
        auto facts = tools::ReadPngFacts(entry.path());
        if (!facts || !facts->record) continue;  // hand-made art is not the generator's
        EXPECT_TRUE(byFile.contains(entry.path().lexically_normal()))
            << entry.path().lexically_relative(assets) << " has no row" << kRegenerate;
    }
    // The limit is 4,194,304 bytes for all PNGs under Texture together.
    EXPECT_LT(bytes, 4u * 1024 * 1024) << "flat placeholder art stays small";
}

// "Set native size" gives the size the layouts were made for.
TEST(SpriteArt, KnownSpritesLoadAtTheirNativeSize) {
    struct Case { const char* path; float width, height; };
    const Case cases[] = {
        {"Texture/PopStar_Bubble_L/bubble1", 68, 72},  {"Texture/PopStar_Bubble_L/star4", 40, 40},
        {"Texture/CrazyBoom_Bubble_L/bubble5", 84, 84}, {"Texture/SDK/coin_gold", 64, 64},
        {"Texture/SDK/btn_claim", 360, 110},            {"Texture/SDKCommon/underReview", 180, 48},
    };
    engine::testing::Harness game;
    engine::GameObject* canvas = engine::ui::MakeCanvasRoot("Canvas");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto sprite = engine::Resources::Load<engine::Sprite>(c.path);
        ASSERT_TRUE(sprite);
        // A sprite that loads is not proof enough, since one drawn in code is a valid sprite too;
        // this flag tells the two apart.
        EXPECT_FALSE(sprite->placeholder) << "the committed file, not drawn art";
        ASSERT_TRUE(sprite->texture);
        EXPECT_EQ(sprite->rect, engine::Rect(0, 0, c.width, c.height));

        // The image starts at 10 x 10, a size no case expects, so the sizes checked below can only
        // come from SetNativeSize.
        auto* image = engine::ui::MakeImage(canvas, c.path, c.path, {}, {10, 10})->GetComponent<engine::Image>();
        image->SetNativeSize();
        const auto size = image->GetGameObject()->GetComponent<engine::RectTransform>()->SizeDelta();
        EXPECT_FLOAT_EQ(size.x, c.width);
        EXPECT_FLOAT_EQ(size.y, c.height);
    }
}

// Each colour channel may differ by the tolerance and alpha is ignored: against a red of 70, 94
// still passes and 95 does not.
bool Near(Color32 a, Color32 b, int tolerance = 24) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A board's pieces drawn by the engine from the files: each colour where its sprite is, at its
// native size. MINIGAMES_KEEP_SHOTS names a folder to keep the frame in for a person to look at.
TEST(SpriteArt, TheEngineDrawsTheFilesAtTheirSize) {
    engine::testing::HarnessOptions options;
    // The checks below read pixels of the drawn frame, so rendering has to be on.
    options.render = true;
    engine::testing::Harness game(options);
    engine::GameObject* canvas = engine::ui::MakeCanvasRoot("Canvas");
    engine::ui::MakeImage(canvas, "Back", "Texture/CrazyBomb/bg_game");
    const char* const crazy[] = {"bubble1", "bubble2", "bubble3", "bubble4", "bubble5"};
    const Color32 colours[] = {{70, 190, 80, 255}, {230, 60, 60, 255}, {245, 200, 40, 255}, {60, 120, 230, 255}, {160, 80, 210, 255}};
    // The centres lie at x = -240, -120, 0, 120 and 240. With bubbles 84 wide that leaves gaps of
    // 36, in which the outside sample below falls.
    for (int i = 0; i < 5; ++i) {
        engine::ui::MakeImage(canvas, crazy[i], std::string("Texture/CrazyBoom_Bubble_L/") + crazy[i], {-240.0f + 120 * i, 400});
        engine::ui::MakeImage(canvas, std::string("star") + crazy[i], std::string("Texture/PopStar_Bubble_L/") + crazy[i],
                              {-240.0f + 120 * i, 250});
    }
    // No pixel of these four is sampled; they can be judged in the kept picture.
    engine::ui::MakeImage(canvas, "Reward", "Texture/SDK/panel_reward", {0, -250});
    engine::ui::MakeImage(canvas, "Claim", "Texture/SDK/btn_claim", {0, -450});
    engine::ui::MakeImage(canvas, "Gold", "Texture/SDK/coin_gold", {-100, -150});
    engine::ui::MakeImage(canvas, "Status", "Texture/SDKCommon/underReview", {100, -150});
    game.Frames(2);
    if (const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS")) {
        fs::create_directories(folder);
        game.Screenshot(fs::path(folder) / "sprite-art.png");
    }
    // Screen and reference are both 720 x 1280: canvas units are pixels from the centre.
    for (int i = 0; i < 5; ++i) {
        // For i = 0 the bubble's centre is at pixel (120, 1040) and the first sample at (92,
        // 1030). That is about 30 from the centre, well within the radius of 42.
        SCOPED_TRACE(crazy[i]);
        // Beside the label, inside the circle's fill (the fill brightens towards the top).
        const Color32 seen = game.PixelAt({360.0f - 240 + 120 * i - 28, 640.0f + 400 - 10});
        EXPECT_TRUE(Near(seen, colours[i])) << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
        // 44 left of the centre is 2 pixels past the edge, so a bubble drawn slightly too large
        // would show its colour here.
        const Color32 outside = game.PixelAt({360.0f - 240 + 120 * i - 44, 640.0f + 400});
        EXPECT_FALSE(Near(outside, colours[i])) << "the bubble is 84 across, no wider";
    }
}

// The tool on a folder of its own: it writes what is missing or changed, removes what it wrote for
// rows that are gone, and never draws over or removes art it did not write.
TEST(MakeSprites, WritesTheTableAndLeavesRealArtAlone) {
    testsupport::TempDir dir;
    const fs::path assets = dir.Path();
    const fs::path table = tools::SpriteTablePath(assets);
    testsupport::WriteFile(table, "atlas,sprite,width,height,shape,colour,label\n"
                                  "A,bubble1,30,20,,,\n"
                                  "A,real,16,16,,,\n"
                                  "B,btn_ok,60,24,,,\n");
    // One flat colour for each pixel; the PNGs written with it carry no record, which marks them
    // as not the generator's.
    auto real = [](int, int) { return Color32{1, 2, 3, 255}; };
    testsupport::WritePng(assets / "Texture/A/real.png", 8, 8, real);     // art someone made, at the wrong size
    testsupport::WritePng(assets / "Texture/A/other.png", 4, 4, real);    // art the table does not list

    // Of the three rows, bubble1 and btn_ok have no file yet and are written. The file for real
    // exists without a record and at another size, so it is kept and reported; other.png has no
    // row and is not reported.
    auto run = tools::MakeSprites(assets);
    ASSERT_TRUE(run) << run.error();
    EXPECT_EQ(run->sprites, 3);
    EXPECT_EQ(run->written, 2);
    ASSERT_EQ(run->kept.size(), 1u);
    EXPECT_EQ(run->kept[0], "kept the art at Texture/A/real: it is 8 x 8, the table says 16 x 16");
    EXPECT_EQ(tools::ReadPngFacts(assets / "Texture/A/real.png")->width, 8) << "not drawn over";
    auto bubble = tools::ReadPngFacts(assets / "Texture/A/bubble1.png");
    ASSERT_TRUE(bubble) << bubble.error();
    EXPECT_EQ(bubble->width, 30);
    EXPECT_EQ(bubble->record, "A,bubble1,30,20,,,");

    // A run over an unchanged table must write nothing, or each run would leave changed files to
    // commit.
    auto again = tools::MakeSprites(assets);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->written, 0) << "the same table gives the same bytes";

    // The new table widens bubble1 from 30 to 32 and drops the other two rows. So one file is
    // written again and one removed: btn_ok.png has a record, real.png has none and stays.
    testsupport::WriteFile(table, "atlas,sprite,width,height,shape,colour,label\nA,bubble1,32,20,,,\n");
    auto shrunk = tools::MakeSprites(assets);
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(shrunk->written, 1);
    EXPECT_EQ(shrunk->removed, 1) << "B/btn_ok's row is gone";
    EXPECT_FALSE(fs::exists(assets / "Texture/B/btn_ok.png"));
    EXPECT_TRUE(fs::exists(assets / "Texture/A/real.png")) << "real art outlives its row";
    EXPECT_TRUE(fs::exists(assets / "Texture/A/other.png"));
    EXPECT_EQ(tools::ReadPngFacts(assets / "Texture/A/bubble1.png")->width, 32);

    testsupport::WriteFile(table, "atlas,sprite,width,height,shape,colour,label\nA,bubble1,32,,,,\n");
    auto broken = tools::MakeSprites(assets);
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().find("line 2"), std::string::npos) << broken.error();
    EXPECT_TRUE(fs::exists(assets / "Texture/A/bubble1.png")) << "a bad table touches no file";
}

TEST(SpriteTable, EmptyFieldsKeepTheNamesStyleAndFilledOnesOverrideIt) {
    // Eight lines give five rows: the comment, the header and the blank line are not counted, so
    // the indexes below run from 0 to 4.
    auto rows = tools::ParseSpriteTable(
        "# a comment\n"
        "atlas,sprite,width,height,shape,colour,label\n"
        "PopStar,btn_pause,80,80,,,\n"
        "\n"
        "CrazyBomb,bubble_box, 84 ,84,rounded,#A0703C80,Box\n"
        "SDK,icon_tv,48,40,,,-\n"
        "SDK,panel_reward,620,700,,,\n"
        "SDK,gift_popup,300,300,,,Gift\n");
    ASSERT_TRUE(rows) << rows.error();
    ASSERT_EQ(rows->size(), 5u);
    const auto pause = (*rows)[0].Style();
    EXPECT_EQ(pause.shape, Shape::Pill);
    EXPECT_EQ(pause.label, "Pause");
    // Compared with the style looked up by name instead of a fixed colour, so a change of the
    // palette does not break this test.
    EXPECT_EQ(pause.fill, PlaceholderArt::StyleFor("btn_pause").fill);
    const auto box = (*rows)[1].Style();
    // The field is written " 84 " with spaces. They are trimmed, and Record() below gives the
    // trimmed form, so spacing alone does not make a file look out of date.
    EXPECT_EQ((*rows)[1].width, 84);
    EXPECT_EQ(box.shape, Shape::RoundedRect);
    // Eight digits give alpha as the last pair, here 0x80, or 128.
    EXPECT_EQ(box.fill, (Color32{0xA0, 0x70, 0x3C, 0x80}));
    EXPECT_EQ(box.label, "Box");
    EXPECT_EQ((*rows)[2].Style().label, "") << "\"-\" draws no label";
    EXPECT_TRUE((*rows)[3].Style().labelAtTop) << "a dialog names itself at the top";
    EXPECT_FALSE((*rows)[4].Style().labelAtTop) << "a labelled gift carries its label in the middle";
    EXPECT_EQ((*rows)[1].ResourcePath(), "Texture/CrazyBomb/bubble_box");
    EXPECT_EQ((*rows)[1].Record(), "CrazyBomb,bubble_box,84,84,rounded,#A0703C80,Box");
}

TEST(SpriteTable, AMalformedRowFailsWithItsLine) {
    struct Case { const char* rows; const char* error; };
    const Case cases[] = {
        {"A,b,1,1,,,\n", "line 1: the first row is the header"},
        {"atlas,sprite,width,height,shape,colour,label\nA,b,1,1,,\n", "line 2: 7 fields expected, 6 found"},
        {"atlas,sprite,width,height,shape,colour,label\nA,b,0,1,,,\n", "line 2: width and height"},
        {"atlas,sprite,width,height,shape,colour,label\nA,b,4096,1,,,\n", "width and height"},
        {"atlas,sprite,width,height,shape,colour,label\nA,b,1x,1,,,\n", "width and height"},
        {"atlas,sprite,width,height,shape,colour,label\nA,b,1,1,hexagon,,\n", "unknown shape \"hexagon\""},
        {"atlas,sprite,width,height,shape,colour,label\nA,b,1,1,,#12345,\n", "colour is #RRGGBB"},
        {"atlas,sprite,width,height,shape,colour,label\nA,b,1,1,,#GG0000,\n", "colour is #RRGGBB"},
        {"atlas,sprite,width,height,shape,colour,label\nA,../b,1,1,,,\n", "atlas and sprite are names"},
        {"atlas,sprite,width,height,shape,colour,label\nA,b,1,1,,,\"x\"\n", "no quotes"},
        {"atlas,sprite,width,height,shape,colour,label\nA,b,1,1,,,\n\nA,b,2,2,,,\n", "line 4: Texture/A/b is listed twice"},
        {"# only a comment\n", "no header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        auto rows = tools::ParseSpriteTable(c.rows);
        // A case that parses ends the whole test here, because its error could not be read; the
        // cases after it are then not run.
        ASSERT_FALSE(rows);
        EXPECT_NE(rows.error().find(c.error), std::string::npos) << rows.error();
    }
}

TEST(SpriteTable, TheRecordRidesInThePngWithoutChangingThePicture) {
    auto art = PlaceholderArt::Render("bubble2", PlaceholderArt::StyleFor("bubble2"), 30, 20);
    ASSERT_EQ(art->Width(), 30) << "exactly the size asked for";
    ASSERT_EQ(art->Height(), 20);
    const auto plain = art->EncodeToPNG();
    // The marked bytes are a separate result, so the plain ones stay available for the comparison
    // below.
    const auto marked = tools::WithSpriteRecord(plain, "A,bubble2,30,20,,,");
    auto facts = tools::ReadPngFacts(marked);
    ASSERT_TRUE(facts) << facts.error();
    EXPECT_EQ(facts->width, 30);
    EXPECT_EQ(facts->height, 20);
    EXPECT_EQ(facts->record, "A,bubble2,30,20,,,");
    // Without this check, a record already written by the encoder would go unnoticed.
    EXPECT_FALSE(tools::ReadPngFacts(plain)->record);

    // Loading has to replace the 1 x 1 size with the picture's own, or the 600 pixels of 30 x 20
    // could not match.
    engine::Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(marked)) << "decoders skip the text chunk";
    EXPECT_EQ(decoded.GetPixels32(), art->GetPixels32());

    // Three bytes are fewer than the eight of a PNG signature.
    const std::vector<std::uint8_t> junk{1, 2, 3};
    EXPECT_FALSE(tools::ReadPngFacts(junk));
    EXPECT_EQ(tools::WithSpriteRecord(junk, "x"), junk) << "bytes that are no PNG stay as they are";
    auto cut = marked;
    // The signature takes 8 bytes and the header chunk 25, so byte 33 starts the next chunk. A cut
    // at 40 leaves 7 of the 8 bytes that hold its length and type.
    cut.resize(40);
    EXPECT_FALSE(tools::ReadPngFacts(cut)) << "a chunk that runs past the end";
}

}  // namespace
