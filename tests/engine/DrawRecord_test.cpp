// The part of the picture two frames differ in, from their lists of draws.
#include "engine/render/DrawRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::DrawRecord;
using engine::PixelRect;

// Builds draw records from position and size, then compares lists of them on a 100 x 100 target.
// Differing draws add their old and new bounds to the area, and inexact draws it touches are added
// whole.
DrawRecord draw(uint64_t hash, float x, float y, float w, float h, bool exact = true) {
    return {hash, x, y, x + w, y + h, exact};
}

TEST(ChangedArea, TakesInBothSidesOfEveryDrawThatDiffersAndTheStretchedDrawsItCuts) {
    // Exact, so it is not taken in whole, though it lies under every change.
    const DrawRecord background = draw(1, 0, 0, 100, 100);
    const DrawRecord stone = draw(2, 10, 10, 10, 10);
    const DrawRecord stoneMoved = draw(2, 30, 10, 10, 10);
    const DrawRecord stretched = draw(3, 35, 50, 40, 40, false);
    // In the cut case the stone covers x 30..40, y 40..65 over both frames. That reaches the
    // stretched draw at 35..75, 50..90, so the area grows to 30..75, 40..90, or {30, 40, 45, 50}.
    // In the clamped case the union is -20..30, 10..140, which the target trims to 0..30, 10..100.
    const struct Case {
        const char* name;
        std::vector<DrawRecord> before, after;
        bool changed;
        PixelRect area;
    } cases[] = {
        {"the same draws", {background, stone}, {background, stone}, false, {}},
        {"a draw moved", {background, stone}, {background, stoneMoved}, true, {10, 10, 30, 10}},
        {"a draw changed in place",
         {background, stone},
         {background, draw(9, 10, 10, 10, 10)},
         true,
         {10, 10, 10, 10}},
        {"a draw added", {background}, {background, stone}, true, {10, 10, 10, 10}},
        {"a draw gone", {background, stone}, {background}, true, {10, 10, 10, 10}},
        // The moved stone reaches into the stretched picture, which is taken in whole.
        {"a stretched draw cut",
         {background, draw(2, 30, 40, 10, 20), stretched},
         {background, draw(2, 30, 45, 10, 20), stretched},
         true,
         {30, 40, 45, 50}},
        {"a stretched draw not reached",
         {background, stone, stretched},
         {background, stoneMoved, stretched},
         true,
         {10, 10, 30, 10}},
        {"clamped to the target", {stone}, {draw(2, -20, 90, 50, 50)}, true, {0, 10, 30, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No real area has these values, so x still being -1 shows that an unchanged picture
        // leaves it unwritten.
        PixelRect area{-1, -1, -1, -1};
        ASSERT_EQ(engine::changedArea(c.before, c.after, 100, 100, area), c.changed);
        if (c.changed) {
            EXPECT_EQ(area.x, c.area.x);
            EXPECT_EQ(area.y, c.area.y);
            EXPECT_EQ(area.w, c.area.w);
            EXPECT_EQ(area.h, c.area.h);
        } else {
            EXPECT_EQ(area.x, -1);
        }
    }
}

}  // namespace
