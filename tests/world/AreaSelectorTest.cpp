/*
 * Drives a CAreaSelector by cursor moves and clicks and checks the rectangle and boxes it yields.
 * With a nonzero mode, the first click fixes one corner and raises Stage to 1, later moves drag
 * the other corner, and the second click makes the rectangle available to TakeRect. The cursor
 * cell comes from the camera control behind g_pCameraControl, so the fixture installs its own.
 * Rectangles are in cells; boxes are in world units, 20 to a cell, with y negated.
 */
#include "world/AreaSelector.h"

#include "math/CameraControl.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class AreaSelectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Previous = g_pCameraControl;
        g_pCameraControl = &m_Control;
        Selector.Reset();
    }
    void TearDown() override
    {
        g_pCameraControl = m_Previous;
        // The query is global: left installed, it would still supply a footprint to later tests.
        SetToolCursorFootprintQuery(nullptr);
    }
    void MoveCursor(int x, int y)
    {
        m_Control.CursorCellX = x;
        m_Control.CursorCellY = y;
        Selector.FollowCursor();
    }

    CAreaSelector Selector;

private:
    CCameraControl m_Control;
    CCameraControl* m_Previous = nullptr;
};

struct SelectorRectCase {
    int From[2], To[2];
    int Expected[4];   // x min, y min, x max, y max
    int StoredSecondX; // the second corner after the limit
};

TEST_F(AreaSelectorTest, TwoClicksTakeARectangleOfAtMostTenCells)
{
    // The limit counts from the first corner in each direction: from 10 towards 30 the selection
    // ends at 19, from 30 towards 10 at 21, and in the last case y stops at 49.
    const SelectorRectCase cases[] = {
        {{10, 10}, {30, 12}, {10, 10, 19, 12}, 19},
        {{30, 10}, {10, 10}, {21, 10, 30, 10}, 21},
        {{5, 5}, {5, 5}, {5, 5, 5, 5}, 5},
        {{40, 40}, {35, 60}, {35, 40, 40, 49}, 35},
    };
    for (const SelectorRectCase& c : cases) {
        SCOPED_TRACE(c.StoredSecondX);
        Selector.SetMode(3);
        MoveCursor(c.From[0], c.From[1]);
        EXPECT_EQ(Selector.Click(), 0);
        EXPECT_EQ(Selector.Stage, 1);
        MoveCursor(c.To[0], c.To[1]);
        EXPECT_EQ(Selector.Click(), 1);
        int x0, y0, x1, y1;
        EXPECT_EQ(Selector.TakeRect(&x0, &y0, &x1, &y1), 1);
        EXPECT_EQ(x0, c.Expected[0]);
        EXPECT_EQ(y0, c.Expected[1]);
        EXPECT_EQ(x1, c.Expected[2]);
        EXPECT_EQ(y1, c.Expected[3]);
        // The stored corner is limited but not sorted: in the second case it is 21, while TakeRect
        // reports 30 as the x maximum.
        EXPECT_EQ(Selector.RectX1, c.StoredSecondX);
        EXPECT_EQ(Selector.Stage, 0);
        Selector.SetMode(0);
    }
}

TEST_F(AreaSelectorTest, NoRectangleBeforeTheSecondClickOrWithoutAMode)
{
    // Starting from 7 shows that a refused TakeRect still writes zeros to all four outputs.
    int x0 = 7, y0 = 7, x1 = 7, y1 = 7;
    EXPECT_EQ(Selector.Click(), 0);
    EXPECT_EQ(Selector.Stage, 0);
    EXPECT_EQ(Selector.TakeRect(&x0, &y0, &x1, &y1), 0);
    EXPECT_EQ(x0 | y0 | x1 | y1, 0);
    Selector.SetMode(2);
    Selector.Click();
    EXPECT_EQ(Selector.TakeRect(&x0, &y0, &x1, &y1), 0);
}

TEST_F(AreaSelectorTest, BoxesOfTheCursorAndTheSelection)
{
    float box[4];
    MoveCursor(5, 5);
    Selector.GetBox(box);
    // Cell 5 is centred on 100 and reaches 10 to either side, so x runs from 90 to 110 and y from
    // -90 to -110.
    EXPECT_FLOAT_EQ(box[0], 90.0f);
    EXPECT_FLOAT_EQ(box[1], -90.0f);
    EXPECT_FLOAT_EQ(box[2], 110.0f);
    EXPECT_FLOAT_EQ(box[3], -110.0f);

    MoveCursor(-1, 5); // off the map: nothing
    Selector.GetBox(box);
    EXPECT_FLOAT_EQ(box[0] + box[1] + box[2] + box[3], 0.0f);

    Selector.SetMode(1);
    MoveCursor(5, 5);
    Selector.Click();
    MoveCursor(5, 5);
    Selector.GetBox(box);
    EXPECT_FLOAT_EQ(box[0], 90.0f);
    EXPECT_FLOAT_EQ(box[3], -110.0f);
    // From cell 5 the x side stops at cell 14, whose far edge is 290; y reaches cell 6, ending at
    // -130.
    MoveCursor(30, 6); // at most ten cells wide
    Selector.GetBox(box);
    EXPECT_FLOAT_EQ(box[2], 20.0f * 15.0f - 10.0f);
    EXPECT_FLOAT_EQ(box[3], -20.0f * 7.0f + 10.0f);
}

TEST_F(AreaSelectorTest, ToolCursorFootprintBoxEndsAtTheCursorCell)
{
    SetToolCursorFootprintQuery([](ToolCursorFootprint* out) {
        out->Category = 5;
        out->Length = 9; // clamped to 7
        out->Tracks = 2; // depth 3
        out->Direction = 1;
        out->X = 100;
        out->Y = 100;
    });
    float box[4];
    Selector.GetBox(box);
    // Direction 1 swaps: 3 wide, 7 deep, ending at (100, 100).
    EXPECT_FLOAT_EQ(box[0], 20.0f * 98.0f - 10.0f);
    // The cells are x 98..100 and y 94..100, so the box spans x 1950..2010 and y -1870..-2010.
    EXPECT_FLOAT_EQ(box[2], 20.0f * 101.0f - 10.0f);
    EXPECT_FLOAT_EQ(box[1], -20.0f * 94.0f + 10.0f);
    EXPECT_FLOAT_EQ(box[3], -20.0f * 101.0f + 10.0f);
}

TEST_F(AreaSelectorTest, ModeChangesAndStepsBack)
{
    Selector.SetMode(4);
    MoveCursor(3, 3);
    Selector.Click();
    ASSERT_EQ(Selector.Stage, 1);
    Selector.SetMode(4); // the same mode changes nothing
    EXPECT_EQ(Selector.Stage, 1);
    MoveCursor(9, 9);
    // Going back to stage 0 frees corner 0, which takes the current cursor cell 9 in place of the
    // clicked 3.
    Selector.StepBack();
    EXPECT_EQ(Selector.Stage, 0);
    EXPECT_EQ(Selector.CornerX[0], 9);
    Selector.StepBack(); // in stage 0 only corner 0 moves
    EXPECT_EQ(Selector.Stage, 0);
    Selector.SetMode(0);
    MoveCursor(50, 50); // without a mode the corners stay
    EXPECT_EQ(Selector.CornerX[0], 9);
}

} // namespace
