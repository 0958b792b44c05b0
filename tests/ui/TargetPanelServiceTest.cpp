// The highlight the game set-up restores after a load: the structure of the
// open point, station or building-under-construction panel, at its owner
// cell.
#include "ui/TargetPanelService.h"

#include "core/GameHooks.h"
#include "ui/GameWindows.h"
#include "world/CursorInfo.h"
#include "world/StructureFixture.h"
#include "world/TrackOccupancy.h"

#include <gtest/gtest.h>

#include <cstring>

// A 2 x 1 track piece with its owner at (40, 30, 5), a station with its
// owner at (60, 30, 2) and a 3 x 2 building with its owner at (80, 30, 2);
// each panel's position names a cell that is not the owner.
class TargetPanelServiceTest : public ::testing::Test, public StructureWorld {
protected:
    // Closes every window and clears the highlight, so a test sees only the panels it opens
    // itself. The three structures stand far apart, which makes a highlight taken from the wrong
    // panel's position easy to tell.
    void SetUp() override
    {
        std::memcpy(m_Windows, g_GameWindows, sizeof m_Windows);
        m_Hooks = g_GameHooks;
        m_Highlight = g_HighlightedStructure;
        m_TrackCell = g_SelectedTrackCell;
        m_StationCell = g_SelectedStationCell;
        m_Cursor = g_CursorInfo;
        for (GameWindowRecord& w : g_GameWindows)
            w.open = 0;
        g_HighlightedStructure = {-1, -1, -1, -1, -1};

        // PlaceOwner takes the level before x and y, while the selected cells take it after them.
        // The last two numbers are the size, and the owner is the corner with the highest x and y:
        // the piece covers x 39 and 40.
        PlaceOwner(5, 40, 30, kKindTrack, 64, 0, 2, 1);
        PlaceStation(0, kStationGround, 1, 5, 0, 60, 30, 2);
        PlaceOwner(2, 80, 30, 24, 0, 0, 3, 2);
        g_SelectedTrackCell = SelectedTrackCell{39, 30, 5, 0};
        g_SelectedStationCell = SelectedStationCell{};
        g_SelectedStationCell.X = 58;
        g_SelectedStationCell.Y = 29;
        g_SelectedStationCell.Level = 2;
        g_CursorInfo = CursorInfoBlock{};
        // The building covers x 78 to 80 and y 29 to 30, so this is the corner opposite its owner.
        g_CursorInfo.PickX = 78;
        g_CursorInfo.PickY = 29;
        g_CursorInfo.PickLevel = 2;
    }
    void TearDown() override
    {
        std::memcpy(g_GameWindows, m_Windows, sizeof m_Windows);
        g_GameHooks = m_Hooks;
        g_HighlightedStructure = m_Highlight;
        g_SelectedTrackCell = m_TrackCell;
        g_SelectedStationCell = m_StationCell;
        g_CursorInfo = m_Cursor;
    }

    // Sets the flag alone, so none of the window's own opening code runs and the positions from
    // SetUp stay as they are.
    static void Open(int id) { g_GameWindows[id].open = 1; }
    // Compares the position only; the other two fields of the highlight are not checked.
    static bool HighlightIs(int x, int y, int level)
    {
        const HighlightedStructure& h = g_HighlightedStructure;
        return h.X == x && h.Y == y && h.Level == level;
    }

private:
    GameWindowRecord m_Windows[kGameWindowCount];
    GameHooks m_Hooks;
    HighlightedStructure m_Highlight{};
    SelectedTrackCell m_TrackCell{};
    SelectedStationCell m_StationCell{};
    CursorInfoBlock m_Cursor{};
};

TEST_F(TargetPanelServiceTest, TheOpenPanelsStructureIsHighlightedAtItsOwner)
{
    struct Case {
        const char* Name;
        int Windows[2];  // opened (0: none)
        int X, Y, Level; // the highlight afterwards (-1: none)
    };
    // Windows 29, 31 and 33 use the selected track cell, 30, 32 and 34 the selected station cell,
    // and 7 the cursor's pick. For 29 the cell (39, 30, 5) leads to the owner (40, 30, 5). The
    // last two rows open two panels at once to fix the precedence: point, then station, then
    // building.
    const Case cases[] = {
        {"no panel", {0, 0}, -1, -1, -1},
        {"the target panel alone", {8, 0}, -1, -1, -1},
        {"point detail", {29, 0}, 40, 30, 5},
        {"point settings", {31, 0}, 40, 30, 5},
        {"the point wizard", {33, 0}, 40, 30, 5},
        {"timetable detail", {30, 0}, 60, 30, 2},
        {"station settings", {32, 0}, 60, 30, 2},
        {"the station wizard", {34, 0}, 60, 30, 2},
        {"the building under construction", {7, 0}, 80, 30, 2},
        {"a point before a station", {32, 29}, 40, 30, 5},
        {"a station before the building", {7, 30}, 60, 30, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this the windows of earlier cases would stay open, and a point panel among them
        // would win over each later station case.
        for (GameWindowRecord& w : g_GameWindows)
            w.open = 0;
        for (int id : c.Windows)
            if (id)
                Open(id);
        // A highlight left by the case before would otherwise hide a call that sets nothing.
        g_HighlightedStructure = {-1, -1, -1, -1, -1};
        RestorePanelHighlight();
        EXPECT_TRUE(HighlightIs(c.X, c.Y, c.Level))
            << g_HighlightedStructure.X << ", " << g_HighlightedStructure.Y << ", " << g_HighlightedStructure.Level;
    }
}

TEST_F(TargetPanelServiceTest, APositionWithoutAStructureHighlightsNothing)
{
    // A point panel is open, so the selected track cell is the position looked up.
    Open(kPointSettingsWindow);
    // The first cell is empty; each of the others puts one coordinate off the grid: x at -1, y at
    // 256 and level at 16.
    for (const SelectedTrackCell cell : {SelectedTrackCell{10, 10, 5, 0}, SelectedTrackCell{-1, 30, 5, 0},
                                         SelectedTrackCell{40, 256, 5, 0}, SelectedTrackCell{40, 30, 16, 0}}) {
        g_SelectedTrackCell = cell;
        g_HighlightedStructure = {-1, -1, -1, -1, -1};
        RestorePanelHighlight();
        EXPECT_TRUE(HighlightIs(-1, -1, -1)) << cell.X << ", " << cell.Y << ", " << cell.Level;
    }
    // Without a grid nothing is read.
    g_SelectedTrackCell = SelectedTrackCell{39, 30, 5, 0};
    // The selected cell is back on the track piece, which would be highlighted with a grid, so
    // only the null pointer can keep the highlight empty.
    g_pStructMap = nullptr;
    RestorePanelHighlight();
    EXPECT_TRUE(HighlightIs(-1, -1, -1));
    // TearDown does not restore this pointer, so the test puts it back itself.
    g_pStructMap = Grid.get();
}
