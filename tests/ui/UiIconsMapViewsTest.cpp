/*
 * Checks which marks the satellite map collects for trains, events and edge-line vehicles, along
 * with the train position snapshot and the slot number ranges. The fixture swaps in its own train
 * data and empty event slots, and a test then alters single fields and calls Marks(). That call
 * uses a fake position function, so a mark's place follows from the train's number alone. Since
 * the baseline gives every train a mark, tests about other marks first turn the trains off.
 */
#include "ui/UiMapViews.h"

#include "core/WorldPointers.h"
#include "sim/EventSlot.h"
#include "trains/EdgeLines.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/GameOptionsApply.h"
#include "support/KeptSavedState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

// Train i stands in block (i + 10, 100).
bool FakeSatelliteTrainCentre(int train, TrainCameraPose* pose)
{
    // A block is 20 units, and the extra 5 puts the train a quarter block in: train 5 is at 305,
    // or block 15.25. Truncation is therefore visible. The function succeeds for any train, so a
    // missing mark comes from the collector's own checks.
    pose->X = static_cast<float>(train + 10) * 20.0f + 5.0f;
    pose->Y = 100.0f * 20.0f + 5.0f;
    return true;
}

class UiIconsMapViewsTest : public ::testing::Test {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    void SetUp() override
    {
        m_Trains = g_pTrainOperation;
        m_EdgeLines = g_pEdgeLines;
        m_Length = g_TrainListLength;
        m_Selected = g_SelectedTrain;
        std::memcpy(m_Events, g_EventSlots, sizeof m_Events);
        std::memset(g_EventSlots, 0, sizeof m_Events);
        // The fixture owns this object and the global only borrows it; TearDown puts the old
        // pointer back before the member is destroyed.
        Trains = std::make_unique<CTrainOperation>();
        for (int i = 0; i < kTrainCount; ++i) {
            // Baseline for every train: in use, on the track and neither idle nor away, so that it
            // gets an ordinary mark until a test changes a field.
            Trains->slotType[i] = 3;
            Trains->placed[i] = 1;
            Trains->state[i] = 4;
        }
        g_pTrainOperation = Trains.get();
        // With no edge-line block there are no vehicle marks, so the counts in the train and event
        // tests are exact.
        g_pEdgeLines = nullptr;
    }
    void TearDown() override
    {
        g_pTrainOperation = m_Trains;
        g_pEdgeLines = m_EdgeLines;
        g_TrainListLength = m_Length;
        g_SelectedTrain = m_Selected;
        std::memcpy(g_EventSlots, m_Events, sizeof m_Events);
    }
    // Passes 200 as the full alpha, which the alpha checks rely on. Only scale and offset vary
    // between tests.
    static std::vector<SatelliteMark> Marks(float scale = 1.0f, int dx = 0, int dy = 0)
    {
        std::vector<SatelliteMark> marks;
        CollectSatelliteMarks(dx, dy, 0, 0, 0.0f, 200, scale, marks, FakeSatelliteTrainCentre);
        return marks;
    }

    std::unique_ptr<CTrainOperation> Trains;

private:
    CTrainOperation* m_Trains = nullptr;
    EdgeLineBlock* m_EdgeLines = nullptr;
    int32_t m_Length = 40;
    int32_t m_Selected = 0;
    EventSlot m_Events[kEventSlotCount];
};

TEST_F(UiIconsMapViewsTest, TrainMarksFollowTheListLengthAndTheSelection)
{
    struct Case {
        int Length;
        int Selected;
        size_t Marks;  // ordinary trains, then the selected one
    };
    const Case cases[] = {
        {40, 5, 40},   // 39 ordinary + the selected train
        {40, 45, 41},  // trains 40..59 have no marks, but the selected train always has one
        {60, 5, 60},
    };
    for (const Case& c : cases) {
        g_TrainListLength = c.Length;
        g_SelectedTrain = c.Selected;
        const std::vector<SatelliteMark> marks = Marks();
        ASSERT_EQ(marks.size(), c.Marks) << c.Length << " " << c.Selected;
        // The selected train's mark comes last and is checked separately after the loop. Writing i
        // + 1 < size also avoids subtracting from an unsigned size.
        for (size_t i = 0; i + 1 < marks.size(); ++i) {
            // At scale 1 the mark's X is the train number plus 10, so subtracting 10 gives the
            // train back.
            EXPECT_LT(marks[i].X - 10, c.Length);
            EXPECT_NE(marks[i].X - 10, c.Selected);
            EXPECT_EQ(marks[i].Colour, kMarkTrain);
        }
        EXPECT_EQ(marks.back().X, c.Selected + 10);
        EXPECT_EQ(marks.back().Y, 100);
        EXPECT_EQ(marks.back().Colour, kMarkSelected);
    }
}

TEST_F(UiIconsMapViewsTest, TrainMarkColoursAndPlacement)
{
    g_TrainListLength = 40;
    g_SelectedTrain = 0;
    for (int i = 4; i < 60; ++i)
        Trains->slotType[i] = 255;  // only trains 0..3
    Trains->placed[3] = 0;          // not on the track: no mark
    Trains->state[1] = 1;           // idle
    Trains->offMapActive[2] = 1;    // away (wins over idle)
    Trains->state[2] = 1;
    Trains->offMapActive[0] = 1;
    const std::vector<SatelliteMark> marks = Marks(0.5f, 7, 9);
    // Train 3 drops out, and the selected train 0 moves behind the others, so the order is train
    // 1, train 2, train 0.
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].Colour, kMarkTrainIdle);
    EXPECT_EQ(marks[1].Colour, kMarkTrainAway);
    EXPECT_EQ(marks[2].Colour, kMarkSelectedAway);
    // Block (11.25, 100.25) x 0.5, truncated, then moved by (7, 9).
    EXPECT_EQ(marks[0].X, 5 + 7);
    EXPECT_EQ(marks[0].Y, 50 + 9);
    EXPECT_EQ(marks[0].Alpha, 200);
}

TEST_F(UiIconsMapViewsTest, EventMarksOnlyInsideTheMap)
{
    g_TrainListLength = 40;
    for (int i = 0; i < 60; ++i)
        Trains->slotType[i] = 255;
    // The selected train's slot is switched off too, so not even its special mark adds to the
    // counts.
    g_SelectedTrain = 0;
    struct Case {
        int Slot;
        float X, Y;
        bool Shown;
        uint32_t Colour;
        int Alpha;
    };
    // The map covers blocks 0 to 255: 5119 / 20 truncates to 255, while 5120 / 20 is 256. The -0.5
    // case matters because it would truncate to block 0, so the sign has to be tested before the
    // conversion.
    const Case cases[] = {
        {0, 100.0f, 100.0f, true, kMarkEvent, 100},  // ordinary events at half alpha
        {1, -40.0f, 100.0f, false, 0, 0},            // negative
        {2, 100.0f, 5'120.0f, false, 0, 0},          // block 256
        {3, 5'119.0f, 0.0f, true, kMarkBigEvent, 200},
        {4, 100.0f, -0.5f, false, 0, 0},
        {9, 2'000.0f, 2'000.0f, true, kMarkBigEvent, 200},  // the jet
        {13, 100.0f, 100.0f, false, 0, 0},                  // slot 13 has no mark
    };
    for (const Case& c : cases) {
        // Clears the previous case's slot, leaving one active event at a time.
        std::memset(g_EventSlots, 0, sizeof(EventSlot) * kEventSlotCount);
        g_EventSlots[c.Slot].Active = 1;
        g_EventSlots[c.Slot].Position[0] = c.X;
        g_EventSlots[c.Slot].Position[1] = c.Y;
        const std::vector<SatelliteMark> marks = Marks();
        ASSERT_EQ(marks.size(), c.Shown ? 1u : 0u) << c.Slot;
        if (c.Shown) {
            EXPECT_EQ(marks[0].Colour, c.Colour) << c.Slot;
            EXPECT_EQ(marks[0].Alpha, c.Alpha) << c.Slot;
            EXPECT_EQ(marks[0].X, static_cast<int>(c.X / 20.0f)) << c.Slot;
        }
    }
    // An inactive slot has no mark.
    std::memset(g_EventSlots, 0, sizeof(EventSlot) * kEventSlotCount);
    g_EventSlots[3].Position[0] = 100.0f;
    EXPECT_TRUE(Marks().empty());
}

TEST_F(UiIconsMapViewsTest, EdgeLineVehiclesOnlyOnCompleteLines)
{
    for (int i = 0; i < 60; ++i)
        Trains->slotType[i] = 255;
    EdgeLineBlock lines{};
    // Points at a local variable; TearDown restores the saved pointer even when an assertion ends
    // the test early.
    g_pEdgeLines = &lines;
    EdgeLine& growing = lines.lines[0];
    // This line has a vehicle position inside the map, so its growth is what must keep the mark
    // away.
    growing.growth = 40;
    growing.position = 3;
    growing.x[0] = 32 * 20;
    growing.y[0] = 32 * 30;
    EdgeLine& done = lines.lines[1];
    done.growth = kEdgeLineComplete;
    done.orientation = 1;     // along x: y is the line's row
    done.position = 200;
    // Line coordinates have 32 units to a block: 415 / 32 truncates to 12. The row comes from
    // position, 200, and not from y[0], which would give block 5.
    done.x[0] = 32 * 12 + 31;
    done.y[0] = 32 * 5;
    done.x[2] = -32;          // off the map: no mark
    done.y[2] = 0;
    const std::vector<SatelliteMark> marks = Marks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].X, 12);
    EXPECT_EQ(marks[0].Y, 200);
    EXPECT_EQ(marks[0].Colour, kMarkEdgeVehicle);
}

TEST_F(UiIconsMapViewsTest, SnapshotLeavesTrainsPastTheListLengthAlone)
{
    g_TrainListLength = 40;
    for (int i = 0; i < kTrainBlockCount; ++i) {
        // 77 and 88 are arbitrary values that show which entries the snapshot writes.
        g_TrainBlockX[i] = 77;
        g_TrainBlockY[i] = 88;
    }
    // No train has cars on the track here: every listed train loses its
    // position; trains 40..59 keep theirs.
    SnapshotTrainBlockPositions();
    for (int i = 0; i < kTrainBlockCount; ++i) {
        EXPECT_EQ(g_TrainBlockX[i], i < 40 ? -1 : 77) << i;
        // Losing a position means X becomes -1; Y keeps its old value, so X is the one to test.
        EXPECT_EQ(g_TrainBlockY[i], 88) << i;
    }
}

TEST(UiIconsSlotKindsTest, SlotGroups)
{
    // The ranges are inclusive and follow on without gaps from 0 to 112; kinds outside 0 to 5 are
    // refused.
    const int expected[6][2] = {{0, 9}, {10, 29}, {30, 69}, {70, 109}, {110, 111}, {112, 112}};
    for (int kind = 0; kind < 6; ++kind) {
        int first = -1, last = -1;
        ASSERT_TRUE(GetSlotKindRange(kind, &first, &last));
        EXPECT_EQ(first, expected[kind][0]);
        EXPECT_EQ(last, expected[kind][1]);
    }
    int first = 0, last = 0;
    EXPECT_FALSE(GetSlotKindRange(6, &first, &last));
    EXPECT_FALSE(GetSlotKindRange(-1, &first, &last));
}
