/*
 * Checks how the build cursor's level, cell, visibility and footprint follow from the pointed
 * cell, the topmost window and the tool mode. Each test writes the shared globals and fixture
 * objects, calls one or more cursor functions, then reads the same state back, so a value is often
 * both the input and the result. Table-driven tests run many rows on one fixture and therefore set
 * their starting state again for each row. The camera tests at the end run the whole chain: a
 * camera frame turns a picked point into a cell and sets the cursor flag, and the build tool then
 * takes over that cell.
 */
#include "construction/ToolCursor.h"

#include "construction/RailToolReset.h"
#include "construction/ToolCursorFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

namespace {

// ---- The build cursor's level ----------------------------------------------

enum class CursorGround { Flat, Sloped };

// One situation and its expected levels. Level and GroundLevel are separate because the cursor may
// leave the ground: with a cut at 1 over ground at 5, the cursor goes to 1 while the ground level
// stays 5.
struct CursorLevelCase {
    const char* Name;
    int Window;                 // the topmost window
    ToolWindowChoice Station;   // window 15's choice
    int RailState;              // 1: a rail segment is being dragged
    int Cut;                    // the height cut's level, -1 off
    int Setting;                // g_BuildLevelSetting before
    CursorGround Shape;
    int CellLevel;              // flat: its level; sloped: the low side's level, two levels up to the high side
    int Level;                  // the cursor level
    int GroundLevel;            // g_CursorGroundLevel
};

// An active height cut decides the level in whatever window these rows put on top. Without one,
// window 12 takes the higher of setting and ground, so 7 over 3 gives 7 and 2 over 5 gives 5.
// Window 14 also raises the setting to flat ground but caps it at 11, and a slope or a drag leaves
// the setting alone, even at 14. Window 15 keeps the setting only for some choices. The remaining
// rows follow the ground but never go below 2, so water at level 0 or 1 gives 2; window 12 has no
// such floor and gives 1.
const CursorLevelCase kCursorLevelCases[] = {
    {"other window, flat ground", 0, {}, 0, -1, 2, CursorGround::Flat, 5, 5, 5},
    {"terrain window over water at level 1", 17, {}, 0, -1, 2, CursorGround::Flat, 1, 2, 1},
    {"no window over water at level 0", 0, {}, 0, -1, 9, CursorGround::Flat, 0, 2, 0},
    {"sloped ground: one below its top", 0, {}, 0, -1, 2, CursorGround::Sloped, 2, 3, 3},
    {"height cut at 1 over a hill", 0, {}, 0, 1, 2, CursorGround::Flat, 5, 1, 5},
    {"height cut at 1 in the rail window", 14, {}, 1, 1, 9, CursorGround::Flat, 5, 1, 5},
    {"height cut at 13", 17, {}, 0, 13, 2, CursorGround::Flat, 2, 13, 2},
    {"train window: the setting above the ground", 12, {}, 0, -1, 7, CursorGround::Flat, 3, 7, 3},
    {"train window: the ground above the setting", 12, {}, 0, -1, 2, CursorGround::Flat, 5, 5, 5},
    {"train window over water", 12, {}, 0, -1, 0, CursorGround::Flat, 1, 1, 1},
    {"rail window: the setting raised to the ground", 14, {}, 0, -1, 4, CursorGround::Flat, 6, 6, 6},
    {"rail window: at most 11", 14, {}, 0, -1, 14, CursorGround::Flat, 2, 11, 2},
    {"rail window on a slope keeps the setting", 14, {}, 0, -1, 4, CursorGround::Sloped, 6, 4, 6},
    {"rail window while dragging keeps the setting", 14, {}, 1, -1, 9, CursorGround::Flat, 2, 9, 2},
    {"rail window while dragging, setting 14", 14, {}, 1, -1, 14, CursorGround::Flat, 2, 14, 2},
    {"station window, tab 0, type 1", 15, {0, 0, 1}, 0, -1, 7, CursorGround::Flat, 2, 7, 2},
    {"station window, removing in tab 2", 15, {1, 2, 0}, 0, -1, 7, CursorGround::Flat, 2, 7, 2},
    {"station window, tab 0, type 0", 15, {0, 0, 0}, 0, -1, 7, CursorGround::Flat, 1, 2, 1},
    {"station window, tab 1", 15, {0, 1, 1}, 0, -1, 7, CursorGround::Flat, 4, 4, 4},
    {"station window, sub-mode 2", 15, {2, 0, 1}, 0, -1, 7, CursorGround::Flat, 3, 3, 3},
};

class ToolCursorLevelTest : public ToolCursorTest, public ::testing::WithParamInterface<CursorLevelCase> {};

// Runs once per table row. The resulting level has to reach three places, the cursor, the global
// setting and the rail tool, because each of them is read on its own elsewhere in these tests.
TEST_P(ToolCursorLevelTest, TheLevelGoesToTheCursorTheSettingAndTheRailTool)
{
    const CursorLevelCase& c = GetParam();
    constexpr int x = 110, y = 95;
    // Corner heights count four units to a level. A sloped row with CellLevel 2 gets corners 8, 8,
    // 16 and 16, so its top is level 4 and the expected ground level is 3, one below the top. In
    // the rail window row with CellLevel 6 the corners are 24 and 32, and the expected ground
    // level is the low side's 6.
    const int low = 4 * c.CellLevel;
    if (c.Shape == CursorGround::Flat)
        FlatCell(x, y, c.CellLevel);
    else
        SetCorners(x, y, low, low, low + 8, low + 8);
    Ui.Top(c.Window);
    g_StationWindowChoice = c.Station;
    Rail().State = c.RailState;
    if (c.Cut >= 0)
        HeightCutAt(c.Cut);
    // The setting is input and output at once: the call below overwrites it with the level it
    // chose, so it must be set before the call.
    g_BuildLevelSetting = c.Setting;
    PointAt(x, y);

    SetupBuildCursorHeight();

    EXPECT_EQ(g_BuildTool.CursorX, x);
    EXPECT_EQ(g_BuildTool.CursorY, y);
    EXPECT_EQ(g_BuildTool.CursorLevel, c.Level);
    EXPECT_EQ(g_BuildLevelSetting, c.Level);
    EXPECT_EQ(Rail().LevelSetting, c.Level);
    EXPECT_EQ(g_CursorGroundLevel, c.GroundLevel);
}

INSTANTIATE_TEST_SUITE_P(Situations, ToolCursorLevelTest, ::testing::ValuesIn(kCursorLevelCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameterized test's name, so other characters become underscores:
                             // "station window, tab 1" turns into "station_window__tab_1". Names
                             // must still differ after this replacement, which matters when adding
                             // a row.
                             std::string name;
                             // The cast to unsigned char is needed because std::isalnum has
                             // undefined behaviour for negative values other than EOF.
                             for (const char* p = info.param.Name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(ToolCursorTest, ACursorOffTheMapReadsNoTerrainAndStandsOnLevelTwo)
{
    // Cell coordinates run from 0 to 255, so 256 is the first one past the edge. Each pair leaves
    // the map on one axis only, which shows that both axes are tested at both ends.
    for (const auto& [x, y] : {std::pair{-1, 40}, std::pair{40, -7}, std::pair{256, 40}, std::pair{40, 1000}}) {
        PointAt(x, y);
        // A stale value that the call has to replace: a 0 afterwards proves the ground level was
        // written and not merely left alone. The cursor cell, by contrast, takes the off-map
        // coordinates unchanged.
        g_CursorGroundLevel = 9;
        SetupBuildCursorHeight();
        EXPECT_EQ(g_BuildTool.CursorX, x);
        EXPECT_EQ(g_BuildTool.CursorY, y);
        EXPECT_EQ(g_CursorGroundLevel, 0) << x << ", " << y;
        EXPECT_EQ(g_BuildTool.CursorLevel, 2) << x << ", " << y;
    }
}

// ---- Aiming the camera ------------------------------------------------------

struct AimCase {
    const char* Name;
    int Cut;            // -1 off
    int TrainSetting;   // window 12 on top with this build level setting; -1: the terrain window on top
    int CameraMode;     // 0 free, 1 following a train
    bool ToolWindow;    // window 17 open (the terrain window)
    bool Aimed;
};

// Levels 11 and 12 mark the two sides of the limit. The row with cut 13 shows that a height cut
// turns the camera even above it. The last two rows differ only in whether window 17 is open,
// which decides whether a camera that follows a train may be turned.
const AimCase kAimCases[] = {
    {"a ground level cursor", -1, -1, 0, true, true},
    {"level 11", -1, 11, 0, false, true},
    {"level 12 stays", -1, 12, 0, false, false},
    {"the height cut above 11", 13, 12, 0, false, true},
    {"following a train with no tool window", -1, -1, 1, false, false},
    {"following a train with the terrain window", -1, -1, 1, true, true},
};

TEST_F(ToolCursorTest, TheCameraTurnsBackToItsTargetBelowLevelTwelveOrUnderTheHeightCut)
{
    for (const AimCase& c : kAimCases) {
        SCOPED_TRACE(c.Name);
        // The rows share one fixture, so the options go back to their defaults before a row
        // applies its own cut.
        Options = {};
        if (c.Cut >= 0)
            HeightCutAt(c.Cut);
        if (c.TrainSetting >= 0) {
            Ui.Top(12);
            // Window 12 uses the higher of setting and ground, which makes it a handy way to put
            // the cursor on exactly level 11 or 12.
            g_BuildLevelSetting = c.TrainSetting;
        } else {
            Ui.Top(0);
            if (c.ToolWindow)
                Ui.OpenWindows.insert(17);
        }
        // Static, so that the lambda below can read it without a capture; a lambda with captures
        // could not convert to a plain function pointer. Assigning it in each pass changes what
        // the hook returns.
        static int s_Mode;
        s_Mode = c.CameraMode;
        g_GameHooks.GetCameraMode = [] { return s_Mode; };
        PointAt(90, 90);
        Control.TargetHeight = 140.0f;
        Camera.Target = {0.0f, 0.0f, 0.0f, 1.0f};
        Camera.Pitch = -0.25f;

        SetupBuildCursorHeight();

        if (c.Aimed) {
            EXPECT_EQ(Control.TargetHeight, 60.0f);
            // The centre of cell 100, at 20 units a cell: 20 * 100 + 10 = 2010, with z running
            // negative. The pointer is on cell (90, 90), so the camera turns to its own target and
            // not to the cursor's cell.
            EXPECT_EQ(Camera.Target.x, 2010.0f);
            EXPECT_EQ(Camera.Target.y, 60.0f);
            EXPECT_EQ(Camera.Target.z, -2010.0f);
        } else {
            EXPECT_EQ(Control.TargetHeight, 140.0f);
            EXPECT_EQ(Camera.Target.x, 0.0f);
        }
        // Under the height cut the camera never looks up from below.
        EXPECT_EQ(Camera.Pitch, c.Cut >= 0 ? 0.0f : -0.25f);
    }
}

// ---- The rail tool's cursor cell --------------------------------------------

TEST_F(ToolCursorTest, UpdateBuildCursorFollowsTheCameraCellOnTheMapOnly)
{
    // The far corner is the last valid cell, and its level differs from that of (30, 40), so a
    // ground level read from the wrong cell would show.
    FlatCell(255, 255, 4);
    FlatCell(30, 40, 6);
    struct Case {
        int X, Y, Setting;
        bool Moves;
        // Only compared when Moves is true; the 0 in the other rows is a filler.
        int CursorLevel;
    } cases[] = {
        {30, 40, kRailLevelFollowsGround, true, 6},
        {30, 40, 9, true, 9},
        {255, 255, kRailLevelFollowsGround, true, 4},
        {-1, 40, kRailLevelFollowsGround, false, 0},
        {30, -1, 9, false, 0},
        {256, 40, 9, false, 0},
        {30, 300, 9, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y);
        // Marker values that no row would produce. For a cell off the map all four fields must
        // keep them, since UpdateBuildCursor skips such a cell and does not clamp it.
        Rail().CursorX = Rail().CursorY = 7;
        Rail().CursorLevel = Rail().GroundLevel = 3;
        Rail().LevelSetting = c.Setting;
        PointAt(c.X, c.Y);
        UpdateBuildCursor(World.Grid.get());
        if (c.Moves) {
            EXPECT_EQ(Rail().CursorX, c.X);
            EXPECT_EQ(Rail().CursorY, c.Y);
            // The follow-ground setting yields the cell's own level, 6 at (30, 40), while a fixed
            // setting of 9 is used as it is. The ground level is recorded either way.
            EXPECT_EQ(Rail().CursorLevel, c.CursorLevel);
            EXPECT_EQ(Rail().GroundLevel, c.X == 30 ? 6 : 4);
        } else {
            EXPECT_EQ(Rail().CursorX, 7);
            EXPECT_EQ(Rail().CursorY, 7);
            EXPECT_EQ(Rail().CursorLevel, 3);
            EXPECT_EQ(Rail().GroundLevel, 3);
        }
    }
}

// Unlike UpdateBuildCursor, which ignores a cell off the map, the reset always ends on a valid
// cell. Each axis is clamped by itself: (-3, 300) becomes (0, 255).
TEST_F(ToolCursorTest, ResetRailToolCellClampsTheCameraCellToTheMap)
{
    FlatCell(0, 255, 5);
    FlatCell(255, 0, 3);
    FlatCell(12, 34, 7);
    struct Case {
        int X, Y, CellX, CellY, Level;
    } cases[] = {
        {-3, 300, 0, 255, 5},
        {1000, -1, 255, 0, 3},
        {12, 34, 12, 34, 7},
    };
    for (const Case& c : cases) {
        PointAt(c.X, c.Y);
        // A fixed setting that UpdateBuildCursor would turn into cursor level 9. The reset has to
        // ignore it and use the ground level.
        Rail().LevelSetting = 9;
        ResetRailToolCell(World.Grid.get());
        EXPECT_EQ(Rail().CursorX, c.CellX);
        EXPECT_EQ(Rail().CursorY, c.CellY);
        EXPECT_EQ(Rail().GroundLevel, c.Level);
        EXPECT_EQ(Rail().CursorLevel, c.Level) << "the ground level, whatever the setting";
    }
}

TEST_F(ToolCursorTest, SetBuildLevelFromSettingClampsIntoTheRailTool)
{
    // Levels are limited to 0 through 15: 15 passes, 16 and 40 become 15, and -3 becomes 0. Only
    // the returned value and the rail tool's copy are limited.
    for (const auto& [setting, level] : {std::pair{-3, 0}, std::pair{0, 0}, std::pair{7, 7}, std::pair{15, 15},
                                         std::pair{16, 15}, std::pair{40, 15}}) {
        g_BuildLevelSetting = setting;
        EXPECT_EQ(SetBuildLevelFromSetting(), level);
        EXPECT_EQ(Rail().LevelSetting, level);
        EXPECT_EQ(g_BuildLevelSetting, setting) << "the setting itself stays";
    }
}

// ---- Show, hide and cancel --------------------------------------------------

// A rail segment being dragged, a structure preview, an area selection with
// its first corner set and the tool cursor shown.
class ToolCursorShowTest : public ToolCursorTest {
protected:
    void SetUp() override
    {
        ToolCursorTest::SetUp();
        FlatCell(60, 70, 4);
        PointAt(60, 70);
        Arrange();
    }
    // Separate from SetUp because the tests that loop call it again for each row, as showing,
    // hiding and cancelling change this state.
    void Arrange()
    {
        Rail().State = 1;
        Rail().EntryCount = 5;
        Rail().StartPiece = 32;
        Rail().Heading = 16;
        Rail().HeadingFixed = 1;
        Rail().LevelSetting = 6;
        Rail().PieceDirection = 3;
        // Differs from the pointed cell (60, 70), so a test can tell whether the rail cell was
        // moved to the cursor.
        Rail().CursorX = Rail().CursorY = 20;
        g_BuildPreview.Mode = kBuildPreviewStructure;
        // The order matters: the selector is cleared and given its mode before the click that sets
        // the first corner and brings it to stage 1.
        Selector.Reset();
        Selector.SetMode(1);
        Selector.Click();
        Map.ToolCursorFlag = 1;
    }
    bool SegmentKept() const
    {
        const RailToolState& r = World.Grid->RailTool;
        return r.State == 1 && r.EntryCount == 5 && r.StartPiece == 32;
    }
    // The state a rail tool reset leaves behind. The cell is the pointed one, and the cursor level
    // is 4 because the setting follows the ground that SetUp made there. PieceDirection is left
    // out on purpose: a reset keeps it, as the mode 3 row of the show test expects 3.
    bool RailToolIdle() const
    {
        const RailToolState& r = World.Grid->RailTool;
        return r.State == 0 && r.EntryCount == 0 && r.StartPiece == -1 && r.Heading == 0 && r.HeadingFixed == 0 &&
               r.LevelSetting == kRailLevelFollowsGround && r.CursorX == 60 && r.CursorY == 70 &&
               r.CursorLevel == 4;
    }
};

struct ShowCase {
    int32_t Mode;
    bool Shown;
    bool RailReset;      // the rail tool back to idle
    bool Placement;      // piece direction 0, rail cell at the cursor, no preview
};

// Modes 2 to 12 show the cursor; 0, 1 and 13 lie outside and change nothing. Mode 3 alone resets
// the rail tool, and the even modes from 4 to 10 prepare a placement.
const ShowCase kShowCases[] = {
    {0, false, false, false}, {1, false, false, false}, {2, true, false, false},  {3, true, true, false},
    {4, true, false, true},   {5, true, false, false},  {6, true, false, true},   {7, true, false, false},
    {8, true, false, true},   {9, true, false, false},  {10, true, false, true},  {11, true, false, false},
    {12, true, false, false}, {13, false, false, false},
};

TEST_F(ToolCursorShowTest, ShowPreparesEachModesCursor)
{
    for (const ShowCase& c : kShowCases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode);
        Arrange();
        // Lowered after Arrange raised it, so that a 1 can only come from ShowToolCursor.
        Map.ToolCursorFlag = 0;
        g_BuildToolMode = c.Mode;
        ShowToolCursor();
        EXPECT_EQ(Map.ToolCursorFlag, c.Shown ? 1 : 0);
        EXPECT_EQ(RailToolIdle(), c.RailReset);
        EXPECT_EQ(SegmentKept(), !c.RailReset);
        EXPECT_EQ(Rail().PieceDirection, c.Placement ? 0 : 3);
        EXPECT_EQ(Rail().CursorX, c.Placement || c.RailReset ? 60 : 20);
        EXPECT_EQ(g_BuildPreview.Mode, c.Placement ? 0 : kBuildPreviewStructure);
        EXPECT_EQ(Selector.Stage, 1) << "showing leaves the area selection alone";
    }
}

struct WithdrawCase {
    int32_t PrevMode;
    bool Hidden;
    bool PreviewCleared;
    bool CandidatesCleared; // the rail tool's pending start candidates
};

// Hiding covers the same modes 2 to 12 as showing. The modes that prepare a placement on show (4,
// 6, 8 and 10) drop the preview here, while 2 and 3 drop the start candidates.
const WithdrawCase kWithdrawCases[] = {
    {0, false, false, false}, {1, false, false, false}, {2, true, false, true},   {3, true, false, true},
    {4, true, true, false},   {5, true, false, false},  {6, true, true, false},   {7, true, false, false},
    {8, true, true, false},   {9, true, false, false},  {10, true, true, false},  {11, true, false, false},
    {12, true, false, false}, {13, false, false, false},
};

TEST_F(ToolCursorShowTest, HideAndCancelWithdrawThePreviousModesCursor)
{
    for (const bool cancel : {false, true}) {
        for (const WithdrawCase& c : kWithdrawCases) {
            SCOPED_TRACE(testing::Message() << (cancel ? "cancel" : "hide") << ", previous mode " << c.PrevMode);
            Arrange();
            g_RailCandidateCount = 3;
            g_PrevBuildToolMode = c.PrevMode;
            // The current mode is the same in each row, so the differences between rows can only
            // come from the previous mode.
            g_BuildToolMode = kBuildModeCursorOnly;
            if (cancel)
                CancelToolCursor();
            else
                HideToolCursor();
            EXPECT_EQ(Map.ToolCursorFlag, c.Hidden ? 0 : 1);
            EXPECT_EQ(g_RailCandidateCount, c.CandidatesCleared ? 0 : 3);
            EXPECT_EQ(g_BuildPreview.Mode, c.PreviewCleared ? 0 : kBuildPreviewStructure);
            // Holds for each row, even for modes 0, 1 and 13, which leave the cursor flag alone.
            EXPECT_EQ(Selector.Stage, 0) << "the area selection steps back";
            // Only cancelling the rail-laying mode drops the segment.
            EXPECT_EQ(SegmentKept(), !(cancel && c.PrevMode == kBuildModeRailLaying));
        }
    }
}

TEST_F(ToolCursorShowTest, HidingKeepsTheDraggedSegmentAndCancellingDropsIt)
{
    // Hide and cancel go by the previous mode and show by the current one, so the mode has to be
    // settled before this sequence starts.
    SettleMode(kBuildModeRailLaying);
    HideToolCursor();
    EXPECT_TRUE(SegmentKept());
    EXPECT_EQ(Map.ToolCursorFlag, 0);
    ShowToolCursor();
    EXPECT_TRUE(SegmentKept()) << "the segment is still there when the cursor comes back";
    EXPECT_EQ(Map.ToolCursorFlag, 1);

    CancelToolCursor();
    EXPECT_TRUE(RailToolIdle());
    EXPECT_EQ(Map.ToolCursorFlag, 0) << "cancelling hides the cursor the reset showed";
}

TEST_F(ToolCursorShowTest, WithoutAMapOrGridNothingIsTouched)
{
    // Both pointers are put back before the final checks. The expectations in between are
    // non-fatal, so a failure there cannot skip the restore.
    CMapData* map = g_pMapData;
    CStructMap* grid = g_pStructMap;
    g_pMapData = nullptr;
    g_pStructMap = nullptr;
    // Covers the different kinds of mode: no cursor, plain cursor, rail reset and placement.
    for (const int32_t mode : {0, 2, 3, 4, 12}) {
        g_BuildToolMode = g_PrevBuildToolMode = mode;
        ShowToolCursor();
        HideToolCursor();
        CancelToolCursor();
    }
    UpdateBuildCursor(nullptr);
    ResetRailToolCell(nullptr);
    EXPECT_EQ(SetBuildLevelFromSetting(), 2);
    g_pMapData = map;
    g_pStructMap = grid;
    EXPECT_TRUE(SegmentKept());
    EXPECT_EQ(Map.ToolCursorFlag, 1);
}

// ---- The footprint ------------------------------------------------------------

struct ToolFootprintCase {
    const char* Name;
    int Window;
    // The sub-mode of each of the three windows. In the first six rows the two windows not on top
    // hold the opposite kind of choice, so reading the wrong one would swap item and target.
    int RailSub, StationSub, ConstructionSub;
    int32_t ItemCategory, ItemIndex, ItemDirection;
    // category, index, length, tracks, direction, x, y, level
    int32_t Out[8];
};

// Item: category, index, direction as given, tracks 3, length 7. Target:
// 57/2 in direction 1 with 3 tracks and length 5. The build cursor stands
// at (50, 60) on level 4.
const ToolFootprintCase kToolFootprintCases[] = {
    {"rail window builds its item", 14, 0, 1, 1, 6, 1, 2, {6, 1, 0, 0, 2, 50, 60, 4}},
    {"rail window removes the target", 14, 1, 0, 0, 6, 1, 2, {57, 2, 0, 0, 1, 50, 60, 4}},
    {"station window builds a station", 15, 1, 0, 1, 5, 2, 3, {5, 2, 7, 3, 3, 50, 60, 4}},
    {"station window removes a station", 15, 0, 2, 0, 5, 2, 3, {57, 2, 5, 3, 1, 50, 60, 4}},
    {"construction window builds a house", 16, 1, 1, 0, 11, 4, 1, {11, 4, 0, 0, 1, 50, 60, 4}},
    {"construction window demolishes", 16, 0, 0, 1, 11, 4, 1, {57, 2, 0, 0, 1, 50, 60, 4}},
    {"factory 0 facing 0", 16, 0, 0, 0, 36, 0, 0, {36, 0, 0, 0, 0, 50, 59, 4}},
    {"factory 0 facing 1", 16, 0, 0, 0, 36, 0, 1, {36, 0, 0, 0, 1, 49, 60, 4}},
    {"factory 0 facing 2", 16, 0, 0, 0, 36, 0, 2, {36, 0, 0, 0, 2, 50, 60, 4}},
    {"factory 1 facing 0", 16, 0, 0, 0, 36, 1, 0, {36, 1, 0, 0, 0, 48, 60, 4}},
    {"factory 1 facing 3", 16, 0, 0, 0, 36, 1, 3, {36, 1, 0, 0, 3, 50, 58, 4}},
    {"factory 1 facing 1", 16, 0, 0, 0, 36, 1, 1, {36, 1, 0, 0, 1, 50, 60, 4}},
    {"factory 2 facing 0", 16, 0, 0, 0, 36, 2, 0, {36, 2, 0, 0, 0, 50, 58, 4}},
    {"factory 2 facing 1", 16, 0, 0, 0, 36, 2, 1, {36, 2, 0, 0, 1, 48, 60, 4}},
    {"factory 3 facing 0", 16, 0, 0, 0, 36, 3, 0, {36, 3, 0, 0, 0, 50, 60, 4}},
    {"port facing 2", 16, 0, 0, 0, 28, 0, 2, {28, 0, 0, 0, 2, 50, 59, 4}},
    {"port facing 3", 16, 0, 0, 0, 28, 0, 3, {28, 0, 0, 0, 3, 49, 60, 4}},
    {"port facing 0", 16, 0, 0, 0, 28, 0, 0, {28, 0, 0, 0, 0, 50, 60, 4}},
    {"a factory being demolished keeps the cursor cell", 16, 0, 0, 1, 36, 0, 0, {57, 2, 0, 0, 1, 50, 60, 4}},
    {"a factory in the station window keeps the cursor cell", 15, 1, 0, 1, 36, 0, 0, {36, 0, 7, 3, 0, 50, 60, 4}},
    {"the terrain window", 17, 0, 0, 0, 11, 4, 1, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"no window", 0, 0, 0, 0, 11, 4, 1, {0, 0, 0, 0, 0, 0, 0, 0}},
};

// Only the station window reports length and tracks; the others give 0 for both. Building a
// factory (36) or port (28) in window 16 also shifts the cell by index and direction: factory 1
// facing 0 moves x from 50 to 48, and a port facing 2 moves y from 60 to 59. Demolishing or
// another window applies no shift.
TEST_F(ToolCursorTest, TheFootprintIsTheItemOrTheTargetOfTheTopmostConstructionWindow)
{
    for (const ToolFootprintCase& c : kToolFootprintCases) {
        SCOPED_TRACE(c.Name);
        Ui.Top(c.Window);
        g_RailWindowChoice.SubMode = c.RailSub;
        g_StationWindowChoice.SubMode = c.StationSub;
        // The build tool stores tracks before length (3, 7 for the item and 3, 5 for the target),
        // whereas the outputs give length first, so a station reads 7, 3.
        g_BuildTool = {c.ItemCategory, c.ItemIndex, 3, 7, c.ItemDirection, 50, 60, 4, 57, 2, 3, 5, 1, 0,
                       c.ConstructionSub};
        // No row expects -9, so the rows of zeros prove that all eight outputs are written even
        // when no construction window is on top.
        int32_t out[8] = {-9, -9, -9, -9, -9, -9, -9, -9};
        GetToolCursorFootprint(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7]);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(out[i], c.Out[i]) << "output " << i;
    }
}

// ---- The camera's frame over the terrain window --------------------------------

// The camera controller with its pick fixed on a cell over flat ground at
// level 0; the terrain window on top.
class ToolCursorCameraTest : public ToolCursorTest {
protected:
    void SetUp() override
    {
        ToolCursorTest::SetUp();
        SetCameraInput(&Input);
        SetCameraTerrain(&Terrain);
        Ui.Top(17);
    }
    // One camera frame with the pointer over cell (x, y); the camera
    // target stands at cell (100, 100).
    void CameraFrameOver(int x, int y)
    {
        // The centre of the cell at 20 units a cell, with y running along negative z: cell (130,
        // 100) gives x 2610 and z -2010.
        m_Pick = {20.0f * static_cast<float>(x) + 10.0f, 40.0f, -20.0f * static_cast<float>(y) - 10.0f};
        Terrain.FixedPick = &m_Pick;
        Control.Update(Camera, 0.016f);
    }

    FakeInput Input;
    FakeTerrain Terrain;

private:
    // A member and not a local, because the terrain keeps a pointer to it that must stay valid
    // after CameraFrameOver returns.
    Vector3 m_Pick;
};

// The limit is a straight-line distance, not one per axis. From (100, 100), cell (121, 121) is
// about 29.7 cells away and shows the cursor, while (122, 122) is about 31.1 away and hides it,
// although each axis differs by only 22.
TEST_F(ToolCursorCameraTest, ThirtyCellsFromTheTargetShowTheCursorAndThirtyOneHideIt)
{
    // Without a settled mode the camera would leave the flag as it is, and the rows could not
    // pass.
    SettleMode(kBuildModeCursorOnly);
    struct Case {
        int X, Y;
        int Flag;
    } cases[] = {
        {130, 100, 1}, {131, 100, 0}, {100, 70, 1}, {100, 69, 0}, {121, 121, 1}, {122, 122, 0},
    };
    for (const Case& c : cases) {
        // Starts from the opposite flag, so each row needs the camera to change it.
        Map.ToolCursorFlag = 1 - c.Flag;
        CameraFrameOver(c.X, c.Y);
        EXPECT_EQ(Control.CursorCellX, c.X);
        EXPECT_EQ(Control.CursorCellY, c.Y);
        EXPECT_EQ(Map.ToolCursorFlag, c.Flag) << c.X << ", " << c.Y;
    }
}

TEST_F(ToolCursorCameraTest, TheTerrainWindowKeepsTheCursorThatTheGameStartRaised)
{
    // Before the build tool's first run (the title screen) the camera shows
    // no cursor.
    Map.ToolCursorFlag = 0;
    ASSERT_EQ(g_BuildToolMode, kBuildModeNone);
    CameraFrameOver(104, 97);
    EXPECT_EQ(Map.ToolCursorFlag, 0);

    // The game's start raises the flag; the build tool's first frame is a
    // mode change that keeps it.
    Map.ToolCursorFlag = 1;
    // In this mode the camera neither raises nor lowers the flag: the 0 stayed 0 above, and the 1
    // stays 1 here.
    CameraFrameOver(104, 97);
    EXPECT_EQ(Map.ToolCursorFlag, 1);
    ExecuteBuildTool();
    EXPECT_EQ(g_BuildToolMode, kBuildModeCursorOnly);
    EXPECT_EQ(Map.ToolCursorFlag, 1);

    // The next frames keep the cursor over the cell under the pointer.
    CameraFrameOver(105, 98);
    // The camera frame has to come first, as it supplies the cell that the build tool copies into
    // its cursor.
    ExecuteBuildTool();
    EXPECT_EQ(Map.ToolCursorFlag, 1);
    EXPECT_EQ(g_BuildTool.CursorX, 105);
    EXPECT_EQ(g_BuildTool.CursorY, 98);
    EXPECT_EQ(g_BuildTool.CursorLevel, 2);

    // Over the window itself the camera input is blocked: the cursor goes,
    // and the build tool rests.
    Ui.Blocked = true;
    CameraFrameOver(106, 98);
    EXPECT_EQ(Map.ToolCursorFlag, 0);
    ExecuteBuildTool();
    // Still 105 although the pointer moved on to 106: with the input blocked, the build tool does
    // not take over the new cell.
    EXPECT_EQ(g_BuildTool.CursorX, 105);

    Ui.Blocked = false;
    // Once unblocked, a single camera frame raises the flag again, and the cursor goes straight
    // from 105 to 107.
    CameraFrameOver(107, 99);
    EXPECT_EQ(Map.ToolCursorFlag, 1);
    ExecuteBuildTool();
    EXPECT_EQ(g_BuildTool.CursorX, 107);
}

} // namespace
