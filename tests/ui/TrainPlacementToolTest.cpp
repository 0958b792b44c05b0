// The train placement tool: it takes the selected train when it starts,
// follows the camera's cursor and lays the train on real track at the cursor
// cell, or answers why not; and whether the selected train waits to be laid.
#include "trains/TrainOperation.h"
#include "trains/TrainPlacement.h"
#include "trains/TrainPoses.h"
#include "ui/UiInput.h"
#include "construction/RailToolReset.h"
#include "construction/ToolCursorFixture.h"
#include "world/TrackShapes.h"
#include "ui/TrainPlacementTool.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kPlacementToolGround = 2; // the fixture's flat terrain
constexpr int kPlacementToolRow = 100;

// Each test runs against its own train table and track piece table. The globals that SetUp points
// at them, and the two others the tests change, are saved first and put back in TearDown.
class TrainPlacementToolTest : public ToolCursorTest {
protected:
    void SetUp() override
    {
        ToolCursorTest::SetUp();
        m_Trains = g_pTrainOperation;
        m_Pieces = g_pNextTrackPieceTable;
        m_Selected = g_SelectedTrain;
        m_BeingPlaced = g_pfnIsSelectedTrainBeingPlaced;
        Pieces = std::make_unique<NextTrackPieceTable>();
        g_pNextTrackPieceTable = Pieces.get();
        // Comes after the pointer swap above, so the test's own piece table is already behind the
        // global when the paths are built.
        BuildTrackPiecePaths();
        Trains = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Trains.get();
    }
    void TearDown() override
    {
        // The globals get their old values while Pieces and Trains still exist. Both are freed
        // later, with the fixture object, so no global is left pointing at a freed table.
        g_pfnIsSelectedTrainBeingPlaced = m_BeingPlaced;
        g_SelectedTrain = m_Selected;
        g_pNextTrackPieceTable = m_Pieces;
        g_pTrainOperation = m_Trains;
        ToolCursorTest::TearDown();
    }

    // Straights along x (piece 32) on `level` from x0 to x1.
    void StraightX(int level, int y, int x0, int x1)
    {
        // x1 is included: 0 to 255 lays 256 pieces.
        for (int x = x0; x <= x1; ++x)
            World.PlaceOwner(level, x, y, kKindTrack, 32, 1);
    }
    // The tests expect 10 in a cell under a laid train and 0 where none was laid.
    int Mark(int level, int x, int y) { return World.Grid->Cell(level, x, y).State; }

    std::unique_ptr<NextTrackPieceTable> Pieces;
    std::unique_ptr<CTrainOperation> Trains;

private:
    CTrainOperation* m_Trains = nullptr;
    NextTrackPieceTable* m_Pieces = nullptr;
    int32_t m_Selected = 0;
    bool (*m_BeingPlaced)() = nullptr;
};

TEST_F(TrainPlacementToolTest, StartingTakesTheSelectedTrainAndPutsTheRailToolBackToIdle)
{
    // These fields start away from their idle values, so the checks below can only pass if the
    // reset writes them.
    Rail().State = 1;
    Rail().EntryCount = 4;
    Rail().LevelSetting = 7;
    Rail().StartPiece = 33;
    PointAt(30, 40);
    g_SelectedTrain = 9;
    ResetRailToolForTrain();
    EXPECT_EQ(Rail().TrainIndex, 9);
    EXPECT_EQ(Rail().State, 0);
    EXPECT_EQ(Rail().EntryCount, 0);
    EXPECT_EQ(Rail().StartPiece, -1);
    EXPECT_EQ(Rail().LevelSetting, kRailLevelFollowsGround);
    EXPECT_EQ(Rail().CursorX, 30);
    EXPECT_EQ(Rail().CursorY, 40);
}

TEST_F(TrainPlacementToolTest, AClickLaysTheToolsTrainOnTheTrackAtTheCursorOrSaysWhyNot)
{
    // Two straights share the row on levels 2 and 6, so the level setting alone decides which one
    // a click finds.
    StraightX(kPlacementToolGround, kPlacementToolRow, 0, 255);
    StraightX(6, kPlacementToolRow, 0, 255);
    World.PlaceOwner(kPlacementToolGround, 90, 90, kKindTrack, 8, 0); // a curve
    struct Case {
        const char* What;
        int X, Y;
        int LevelSetting;
        int Result;
    };
    // X 5 and 253 both lie on the straight, which runs from 0 to 255, so these refusals come from
    // the distance to the edge and not from missing track. Level 4 lies between the two straights
    // and has no track.
    const Case cases[] = {
        {"a long straight", 125, kPlacementToolRow, kRailLevelFollowsGround, kTrainPlacementFits},
        {"the straight one level up", 125, kPlacementToolRow, 6, kTrainPlacementFits},
        {"too near the map edge", 5, kPlacementToolRow, kRailLevelFollowsGround, kTrainPlacementNearEdge},
        {"too near the far edge", 253, kPlacementToolRow, kRailLevelFollowsGround, kTrainPlacementNearEdge},
        {"a curve", 90, 90, kRailLevelFollowsGround, kTrainPlacementUnsuitable},
        {"no track", 91, 91, kRailLevelFollowsGround, kTrainPlacementUnsuitable},
        {"no track on the chosen level", 125, kPlacementToolRow, 4, kTrainPlacementUnsuitable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(CreateTrainOfType(9, 3, 4));
        g_SelectedTrain = 9;
        ResetRailToolForTrain();
        // Must follow the reset, which puts the level back to following the ground and would wipe
        // the case's setting.
        Rail().LevelSetting = c.LevelSetting;
        // Another train chosen since the tool started: the tool's own is laid.
        g_SelectedTrain = 2;
        PointAt(c.X, c.Y);
        EXPECT_EQ(PlaceSelectedTrainAtCursor(1), c.Result);
        // The cursor level is checked for refused clicks too: 2 when following the ground,
        // otherwise the chosen level.
        const int level = c.LevelSetting == kRailLevelFollowsGround ? kPlacementToolGround : c.LevelSetting;
        EXPECT_EQ(Rail().CursorLevel, level);
        if (c.Result == kTrainPlacementFits) {
            EXPECT_EQ(Trains->placed[9], 1);
            // The train reaches from the cursor towards lower x: a click at 125 marks cells 125,
            // 124, 123 and 122.
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(Mark(level, c.X - k, c.Y), 10) << k;
            RemoveTrainFromTrack(9);
        } else {
            EXPECT_EQ(Trains->placed[9], 0);
            EXPECT_EQ(Mark(level, c.X, c.Y), 0);
        }
        // Slot 2 was selected but never created, and the click must not fill it.
        EXPECT_FALSE(Trains->IsTrainSlotUsed(2));
        // Frees slot 9 again, as the next case creates its train there.
        DeleteTrain(9);
    }
}

TEST_F(TrainPlacementToolTest, WithoutGoOrWithoutATrainNothingIsLaid)
{
    StraightX(kPlacementToolGround, kPlacementToolRow, 0, 255);
    ASSERT_TRUE(CreateTrainOfType(4, 3, 2));
    g_SelectedTrain = 4;
    ResetRailToolForTrain();
    PointAt(120, kPlacementToolRow);
    // Without go only the cursor follows the camera.
    EXPECT_EQ(PlaceSelectedTrainAtCursor(0), 0);
    EXPECT_EQ(Rail().CursorX, 120);
    EXPECT_EQ(Rail().CursorY, kPlacementToolRow);
    EXPECT_EQ(Trains->placed[4], 0);
    EXPECT_EQ(Mark(kPlacementToolGround, 120, kPlacementToolRow), 0);

    // A free slot is refused.
    g_SelectedTrain = 5;
    // Hands slot 5 to the tool. Without this the tool would still hold train 4, which could be
    // laid here. The cursor stays on the straight, so the refusal is due to the slot.
    ResetRailToolForTrain();
    EXPECT_EQ(PlaceSelectedTrainAtCursor(1), kTrainPlacementUnsuitable);
    EXPECT_EQ(Mark(kPlacementToolGround, 120, kPlacementToolRow), 0);

    // A damaged train index in the tool's state is refused too.
    Rail().TrainIndex = 400;
    EXPECT_EQ(PlaceSelectedTrainAtCursor(1), kTrainPlacementUnsuitable);
    Rail().TrainIndex = -1;
    EXPECT_EQ(PlaceSelectedTrainAtCursor(1), kTrainPlacementUnsuitable);
}

TEST_F(TrainPlacementToolTest, OnlyABoughtTrainOffTheTrackIsBeingPlaced)
{
    StraightX(kPlacementToolGround, kPlacementToolRow, 0, 255);
    ASSERT_TRUE(CreateTrainOfType(3, 3, 2));
    ASSERT_TRUE(CreateTrainOfType(6, 3, 2));
    ASSERT_EQ(PlaceTrainOnTrack(6, 120, kPlacementToolRow, kPlacementToolGround), kTrainPlacementFits);
    // Train 3 is bought but not laid, 6 is on the track, and 7, 60 and -1 name no bought train.
    const std::pair<int, bool> cases[] = {{3, true}, {6, false}, {7, false}, {60, false}, {-1, false}};
    for (const auto& [train, placing] : cases) {
        g_SelectedTrain = train;
        EXPECT_EQ(IsSelectedTrainBeingPlaced(), placing) << "train " << train;
    }
    // Train 3 gave true in the loop, so a false here comes from the missing train table alone.
    g_SelectedTrain = 3;
    g_pTrainOperation = nullptr;
    EXPECT_FALSE(IsSelectedTrainBeingPlaced());
    // Needed before the pointer is tried below, where train 3 must count as being placed again.
    g_pTrainOperation = Trains.get();

    // The interface's input asks through its pointer.
    g_pfnIsSelectedTrainBeingPlaced = nullptr;
    InstallTrainPlacementTool();
    ASSERT_NE(g_pfnIsSelectedTrainBeingPlaced, nullptr);
    EXPECT_TRUE(g_pfnIsSelectedTrainBeingPlaced());
    RemoveTrainPlacementTool();
    EXPECT_EQ(g_pfnIsSelectedTrainBeingPlaced, nullptr);
    // Removing the tool clears the pointer only while it holds the tool's own function. One set by
    // someone else stays.
    bool (*other)() = [] { return false; };
    g_pfnIsSelectedTrainBeingPlaced = other;
    RemoveTrainPlacementTool();
    EXPECT_EQ(g_pfnIsSelectedTrainBeingPlaced, other);
}

} // namespace
