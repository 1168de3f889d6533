#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/pages/scratch/EraseMask.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;
using sdk::EraseMask;

// A small cover in the middle of the default screen: its centre is the screen point (360, 640) and
// one canvas unit is one screen pixel, so a screen point 360 + x, 640 + y is the cover's local x, y.
class EraseMaskTest : public ::testing::Test {
protected:
    static constexpr float cx = 360, cy = 640;

    // A w x h cover, opaque but for its first `clear` pixels (bottom row first).
    static std::shared_ptr<Texture2D> Cover(int w, int h, int clear = 0, Color32 fill = {160, 160, 170, 255}) {
        auto cover = std::make_shared<Texture2D>(w, h);
        for (int i = 0; i < w * h; ++i) cover->SetPixel32(i % w, i / w, i < clear ? Color32{0, 0, 0, 0} : fill);
        cover->Apply();
        return cover;
    }
    void Build(std::shared_ptr<Texture2D> cover, int brush) {
        GameObject* canvas = ui::MakeCanvasRoot("Canvas");
        GameObject* layer = ui::MakeRect(canvas, "Mask", {}, {static_cast<float>(cover->Width()), static_cast<float>(cover->Height())});
        raw = layer->AddComponent<RawImage>();
        mask = layer->AddComponent<EraseMask>();
        mask->brushSize = brush;
        mask->eraserStartEvent = [this] { ++started; };
        mask->eraserEndEvent = [this] { ++ended; };
        mask->eraserProgressEvent = [this](double share) { shares.push_back(share); };
        mask->EraseInit(cover);
        game.Frames(1);
    }
    bool Clear(int x, int y) const { return mask->MyTex->GetPixel32(x, y).a == 0; }
    int ClearCount() const {
        int n = 0;
        for (const auto& p : mask->MyTex->Pixels()) n += p.a == 0;
        return n;
    }

    engine::testing::Harness game;
    RawImage* raw = nullptr;
    EraseMask* mask = nullptr;
    int started = 0, ended = 0;
    std::vector<double> shares;
};

TEST_F(EraseMaskTest, ATouchClearsTheBrushOnAWorkingCopyAndCountsEachPixelOnce) {
    auto cover = Cover(20, 10);
    Build(cover, 2);
    EXPECT_NE(raw->GetTexture(), cover) << "the mask shows its own copy";
    EXPECT_FLOAT_EQ(mask->maxColorA, 200);
    game.Tap({cx, cy});
    // The brush visits cx - b .. cx + b - 1 in each direction: 11 pixels around (10, 5), the square's
    // left and bottom edge included and its right and top edge left out.
    EXPECT_EQ(ClearCount(), 11);
    EXPECT_FLOAT_EQ(mask->colorA, 11);
    EXPECT_TRUE(Clear(8, 5));
    EXPECT_TRUE(Clear(10, 3));
    EXPECT_FALSE(Clear(12, 5));
    EXPECT_FALSE(Clear(10, 7));
    EXPECT_EQ(mask->MyTex->GetPixel32(10, 5), (Color32{160, 160, 170, 0})) << "colour kept, alpha gone";
    EXPECT_EQ(cover->GetPixel32(10, 5).a, 255) << "the cover itself is never changed";
    EXPECT_EQ(started, 1);
    ASSERT_FALSE(shares.empty()) << "measured at once";
    EXPECT_DOUBLE_EQ(shares.front(), 5.5);

    game.Tap({cx, cy});
    EXPECT_FLOAT_EQ(mask->colorA, 11) << "scratching the same spot again adds nothing";
    EXPECT_EQ(started, 1) << "the start is raised once per cover";
}

TEST_F(EraseMaskTest, ATouchOutsideTheCoverErasesNothingAndStartsNoMeasurement) {
    Build(Cover(20, 10), 5);
    // x = 10 is the edge (W/2): outside, even though the brush would reach into the cover.
    for (Vector2 p : {Vector2{cx + 10, cy}, Vector2{cx - 10, cy}, Vector2{cx, cy + 5}, Vector2{cx + 40, cy}})
        mask->Erase(p);
    EXPECT_EQ(ClearCount(), 0);
    EXPECT_FALSE(mask->isStartEraser);
    game.Step(0.5f);
    EXPECT_TRUE(shares.empty());
}

TEST_F(EraseMaskTest, TheCurveRunsFromTheLastDragPositionToTheNewOneBentTowardsThePointBefore) {
    // One segment: just the two drag positions.
    EXPECT_EQ(EraseMask::Beizier({0, 0}, {10, 0}, {20, 0}, 1), (std::vector<Vector2>{{10, 0}, {20, 0}}));
    const auto curve = EraseMask::Beizier({0, 10}, {0, 0}, {10, 0}, 2);
    ASSERT_EQ(curve.size(), 3u);
    EXPECT_EQ(curve[0], (Vector2{0, 0}));
    EXPECT_EQ(curve[1], (Vector2{2.5f, 5.0f})) << "0.25 mid + 0.5 start + 0.25 end";
    EXPECT_EQ(curve[2], (Vector2{10, 0}));
}

TEST_F(EraseMaskTest, AFastDragFillsItsGapAlongTheCurveAndASlowOneErasesOnlyWhereItMoved) {
    Build(Cover(200, 20), 2);
    // Down at -90; past the drag threshold at -60 (recorded only); then 80 pixels in one event:
    // the position and 7 curve points between -60 and +20 are erased.
    game.Press({cx - 90, cy});
    game.MoveTo({cx - 60, cy});
    const float afterRecord = mask->colorA;
    EXPECT_FLOAT_EQ(afterRecord, 11) << "the first drag position is only recorded";
    game.MoveTo({cx + 20, cy});
    // The curve from -60 to +20 bent back towards -90 (d = 80, 6 segments) passes -66.1, -64.4,
    // -55, -37.8 and -12.8: those pixels are cleared, the gap between -12.8 and +20 stays.
    for (int x : {-55, -38, -13, 20}) EXPECT_TRUE(Clear(100 + x, 10)) << x;
    EXPECT_FALSE(Clear(100 + 5, 10));
    EXPECT_FALSE(Clear(100 - 25, 10));
    EXPECT_FLOAT_EQ(mask->penultPos.x, EraseMask::Beizier({cx - 90, cy}, {cx - 60, cy}, {cx + 20, cy}, 6)[5].x);

    // Slow: one pixel an event erases nothing; the next event 1.5 pixels from the last recorded
    // position erases again.
    const float before = mask->colorA;
    game.MoveTo({cx + 21, cy});
    game.MoveTo({cx + 22, cy});
    EXPECT_FLOAT_EQ(mask->colorA, before);
    game.MoveTo({cx + 60, cy + 6});
    EXPECT_GT(mask->colorA, before);
    game.Release({cx + 60, cy + 6});
    EXPECT_FALSE(mask->startDraw);
    EXPECT_FALSE(mask->twoPoints);
}

TEST_F(EraseMaskTest, ACoverFinishesAtTheFirstMeasurementAtSeventyPercentAndThenIgnoresTheFinger) {
    // 30 of 100 pixels already transparent: clearing the rest gives exactly 70.00 %; 31 can never
    // finish, which is why no cover of the card may be more than 30 % transparent. The second
    // cover lies over the first, which is hidden once finished.
    struct Case { int transparent; bool finishes; double share; };
    for (const Case c : {Case{30, true, 70.0}, Case{31, false, 69.0}}) {
        SCOPED_TRACE(c.transparent);
        started = ended = 0;
        shares.clear();
        Build(Cover(10, 10, c.transparent), 50);
        game.Tap({cx, cy});
        game.Step(1);
        EXPECT_EQ(ended, c.finishes ? 1 : 0);
        EXPECT_DOUBLE_EQ(mask->curFate, c.share);
        EXPECT_EQ(mask->GetGameObject()->ActiveSelf(), !c.finishes) << "a finished mask hides";
        if (c.finishes) EXPECT_EQ(shares.size(), 1u) << "no measurement after the finish";
        else EXPECT_GE(shares.size(), 5u) << "measured five times a second";
    }
}

TEST_F(EraseMaskTest, WhileLockedTheFingerChangesNothing) {
    Build(Cover(20, 10), 3);
    mask->SetLock(true);
    game.Drag({cx - 8, cy}, {cx + 8, cy}, 0.3f);
    EXPECT_EQ(ClearCount(), 0);
    EXPECT_FALSE(mask->isStartEraser);
    EXPECT_FALSE(mask->startDraw);
    mask->SetLock(false);
    game.Tap({cx, cy});
    EXPECT_GT(ClearCount(), 0);
}

TEST_F(EraseMaskTest, ANewCoverOrANewTouchNeverJoinsTheLastDragPosition) {
    Build(Cover(200, 20), 2);
    // A drag left off mid-stroke at -60, then a new cover: the next drag position is only recorded.
    game.Press({cx - 90, cy});
    game.MoveTo({cx - 60, cy});
    mask->EraseInit(Cover(200, 20));
    game.MoveTo({cx + 60, cy});
    EXPECT_EQ(ClearCount(), 0) << "no stripe from the old cover's last position";
    game.Release({cx + 60, cy});

    // A stroke whose release came while the mask was locked, then a new touch far away.
    game.Press({cx - 90, cy});
    game.MoveTo({cx - 60, cy});
    mask->SetLock(true);
    game.Release({cx - 60, cy});
    mask->SetLock(false);
    const float before = mask->colorA;
    game.Press({cx + 60, cy});
    game.MoveTo({cx + 90, cy});
    EXPECT_FLOAT_EQ(mask->colorA - before, 11) << "only the new touch's own point";
    EXPECT_FALSE(Clear(100, 10)) << "nothing between the two strokes";
}

} // namespace
