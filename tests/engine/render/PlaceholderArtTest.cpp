/*
 * Checks pictures made up from nothing but a sprite's name and a size. The name decides shape,
 * fill and label, and the size is rounded and kept within limits. Finished pictures are cached
 * across calls, so the second test has to clear the cache before it can show that drawing again
 * gives equal pixels.
 */
#include "engine/render/PlaceholderArt.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::PlaceholderArt;
using Shape = PlaceholderArt::Shape;

TEST(PlaceholderArt, TheNamePicksShapeColourAndLabel) {
    struct Case { const char* name; Shape shape; const char* label; };
    // The word for a button is dropped from either end of the name, a number becomes the label,
    // and an icon's remaining words shrink to initials, so gift_box gives GB.
    const Case cases[] = {
        {"btn_pause", Shape::Pill, "Pause"},     {"PauseBtn", Shape::Pill, "Pause"},
        {"bubble3", Shape::Circle, "3"},          {"star_2", Shape::Star, "2"},
        {"coin", Shape::Circle, "$"},             {"UIBg", Shape::Panel, "UIBg"},
        {"mask_black", Shape::Plain, ""},         {"progress_bar", Shape::Pill, ""},
        {"dialog_frame", Shape::RoundedRect, "dialog_frame"}, {"icon_gift_box", Shape::RoundedRect, "GB"},
        {"hero", Shape::RoundedRect, "hero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto style = PlaceholderArt::StyleFor(c.name);
        EXPECT_EQ(style.shape, c.shape);
        EXPECT_EQ(style.label, c.label);
    }
    // The number picks the fill: 1 and 2 differ, while bubble and ball with the same number agree.
    EXPECT_NE(PlaceholderArt::StyleFor("bubble1").fill, PlaceholderArt::StyleFor("bubble2").fill);
    EXPECT_EQ(PlaceholderArt::StyleFor("bubble1").fill, PlaceholderArt::StyleFor("ball_1").fill);
}

TEST(PlaceholderArt, ArtIsDrawnAtItsScreenSizeAndTheSameEveryTime) {
    auto circle = PlaceholderArt::Get("bubble1", 61, 61);
    ASSERT_EQ(circle->Width(), 64) << "sizes go up in steps of 4";
    EXPECT_EQ(circle->GetPixel32(0, 0).a, 0) << "a circle's corner is clear";
    // This pixel is about 22 from the centre, well inside a radius of 32.
    EXPECT_EQ(circle->GetPixel32(32, 10).a, 255);
    EXPECT_EQ(PlaceholderArt::Get("bubble1", 64, 64), circle) << "cached";
    PlaceholderArt::ClearCache();
    auto again = PlaceholderArt::Get("bubble1", 64, 64);
    EXPECT_NE(again, circle);
    EXPECT_TRUE(std::equal(again->Pixels().begin(), again->Pixels().end(), circle->Pixels().begin()));
    // Sizes out of range are brought to the nearest limit instead of failing: 100000 becomes 2048
    // and -5 becomes 4.
    auto huge = PlaceholderArt::Get("bg", 100000, -5);
    EXPECT_EQ(huge->Width(), 2048);
    EXPECT_EQ(huge->Height(), 4);
}

} // namespace
