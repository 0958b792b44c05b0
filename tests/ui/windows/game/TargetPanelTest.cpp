// The target panel (window 8): the rows it shows for each kind of cell
// under the cursor and for a picked point or station, the figures of a
// property, the selection records it writes, the options and windows that
// hide it, its width and its drawn parts; names and cells outside the tables
// never reach past them.
#include "ui/windows/game/TargetPanel.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "sim/PropertyTable.h"
#include "trains/PointSchedule.h"
#include "ui/LanguageTexts.h"
#include "ui/MapPickCommands.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"
#include "construction/BuildTool.h"
#include "world/CursorInfo.h"
#include "world/MapData.h"
#include "world/StructMap.h"
#include "world/StructureFixture.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Index in g_UiParts of the frame's close button. The tests read its HitTop after a draw to tell
// whether the frame was there: -1 means the button was not registered.
constexpr int kTargetFrameClosePart = 144;

// The world of the panel's tests, all on the ground level 2 unless said:
// a company building (kind 24, 3 x 2 cells, owner (30, 40)), another
// owner's building (kind 24 at (50, 40)), a house (kind 11 at (52, 40)),
// a material yard of size class 13 at (60, 60), a curve (piece 33) at
// (70, 70), a bridge pier (part 63) at (72, 70, 3), a slope hole (part 215,
// 2 x 1 cells, owner (74, 70, 4)), a high-speed and a maglev line at (80, 80)
// and (82, 80), a two-track station with its owner at (90, 50), and cells
// whose bytes lie past the name table: kind 60 at (100, 100), kind 24 index
// 40 at (102, 100).
constexpr int kTargetGround = 2;

// Makes a comparable string from a possibly null text. The tests then compare the characters and
// not the addresses, and a null shows as "(none)" in a failure message where building a string
// from it would be undefined.
std::u16string TargetText(const char16_t* text)
{
    return text ? std::u16string(text) : std::u16string(u"(none)");
}

} // namespace

// The panel reads and writes global records, so the fixture copies those globals, puts its own
// world in their place and puts the copies back afterwards. A test that changes a further global
// must add it to both SetUp and TearDown, or restore it itself.
class TargetPanelTest : public WindowContentsFixture, public StructureWorld {
protected:
    void SetUp() override
    {
        // The base set-up runs before the globals are copied, so TearDown hands them back in the
        // state the base left them in, before the base's own clean-up.
        WindowContentsFixture::SetUp();
        m_Cursor = g_CursorInfo;
        m_TrackCell = g_SelectedTrackCell;
        m_Diagram = g_pSelectedDiagram;
        m_StationCell = g_SelectedStationCell;
        m_Station = g_pSelectedStation;
        m_Tool = g_BuildTool;
        m_Piece = g_ShownPointPiece;
        m_Map = g_pMapData;
        m_Pool = g_pDiagramRecords;
        // The whole name table is kept, because names of several kinds are overwritten below. The
        // size comes from the member, so its dimensions must match the global table's.
        std::memcpy(m_Names, g_StructureNames, sizeof m_Names);
        std::memcpy(m_StationName, g_StationNameBuffer, sizeof m_StationName);
        // The entries are stored by position in this list. TearDown walks the same four options in
        // the same order, so a change to one list must be made in the other.
        for (int option : {kOptionTargetPanel, kOptionTargetName, kOptionTargetData, kOptionWideMargin})
            m_Options.push_back(g_OptionTable[option]);

        MapData = std::make_unique<CMapData>();
        // With this flag at 0 the cell under the cursor is not looked up and the name row shows
        // its placeholder, so nearly all tests need it set.
        MapData->ToolCursorFlag = 1;
        g_pMapData = MapData.get();
        Pool = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
        g_pDiagramRecords = Pool.get();
        ClearAllDiagrams();
        SetOptions(1, 1, 1);
        // Wide margins off by default, as they can narrow the panel on a 1024 wide screen.
        g_OptionTable[kOptionWideMargin].flag = 0;
        g_InGameUi = 1;
        g_CursorInfo = CursorInfoBlock{};
        g_SelectedTrackCell = SelectedTrackCell{};
        g_pSelectedDiagram = nullptr;
        g_SelectedStationCell = SelectedStationCell{};
        g_pSelectedStation = nullptr;
        g_BuildTool = BuildToolRecord{};
        g_ShownPointPiece = ShownPointPiece{};
        std::memset(g_StationNameBuffer, 0, sizeof g_StationNameBuffer);
        // A point inside the screen: with the pointer outside it, the look-up is skipped and the
        // data rows disappear.
        g_PointerX = 400;
        g_PointerY = 300;
        g_UiParts[kTargetFrameClosePart].Kind = kUiPartClickable;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kTargetWindow);

        // The tests compare against these names, so they do not depend on what the table held
        // before. The first subscript is the kind or track group, the second the index: piece 33
        // is found at [45][1], the bridge pier at [56][2].
        g_StructureNames[24][0].DisplayName = u"オフィスビル";
        g_StructureNames[11][0].DisplayName = u"住宅１";
        g_StructureNames[40][13].DisplayName = u"資材置場（小）";
        g_StructureNames[45][1].DisplayName = u"直線斜め";
        g_StructureNames[56][0].DisplayName = u"勾配レール";
        g_StructureNames[56][2].DisplayName = u"橋脚";

        // The owner is the corner with the highest x and y: 3 x 2 cells with the owner at (30, 40)
        // cover x 28 to 30 and y 39 to 40. The tests point at (28, 39) to reach it from the far
        // corner.
        PlaceOwner(kTargetGround, 30, 40, 24, 0, 0, 3, 2);
        // Only the owner's column gets the flag. The building at (50, 40) has the same kind and
        // index without it, which is what makes it another owner's.
        g_CellFlagTable[StructColumnOffset(30, 40)] = kCellOwnedFlag;
        PlaceOwner(kTargetGround, 50, 40, 24, 0, 0);
        PlaceOwner(kTargetGround, 52, 40, 11, 0, 0);
        PlaceYardCell(kTargetGround, 60, 60, kKindMaterialYard, 5, 0, 0, 2);
        PlaceOwner(kTargetGround, 70, 70, kKindTrack, 33, 0);
        PlaceOwner(3, 72, 70, kKindTrack, 63, 0);
        // Two cells wide with the owner at x 74, so (73, 70) is the cell that is not the owner.
        PlaceOwner(4, 74, 70, kKindTrack, 215, 0, 2, 1);
        PlaceOwner(kTargetGround, 80, 80, kKindHighSpeedLine, 0, 0);
        PlaceOwner(kTargetGround, 82, 80, kKindMaglevLine, 0, 0);
        PlaceStation(3, kStationGround, 2, 5, 0, 90, 50, kTargetGround);
        // These two store a kind and an index that the name table has no room for, so a look-up
        // without a bounds check would read outside it.
        PlaceOwner(kTargetGround, 100, 100, 60, 3, 0);
        PlaceOwner(kTargetGround, 102, 100, 24, 40, 0);
        UpdateAllColumns();
    }
    void TearDown() override
    {
        // The property table is not copied in SetUp; the records are emptied here instead. The
        // product of the two lists covers the cells the tests fill: (28, 39), (30, 40) and (50,
        // 40). A test that fills another cell must extend the lists.
        for (int x : {28, 29, 30, 50, 60})
            for (int y : {39, 40, 60})
                g_PropertyTable[PropertyCellIndex(x, y)] = PropertyRecord{};
        g_pDiagramRecords = m_Pool;
        // The global pointer goes back first, so it never points at the map data freed on the next
        // line.
        g_pMapData = m_Map;
        MapData.reset();
        g_CursorInfo = m_Cursor;
        g_SelectedTrackCell = m_TrackCell;
        g_pSelectedDiagram = m_Diagram;
        g_SelectedStationCell = m_StationCell;
        g_pSelectedStation = m_Station;
        g_BuildTool = m_Tool;
        g_ShownPointPiece = m_Piece;
        std::memcpy(g_StructureNames, m_Names, sizeof m_Names);
        std::memcpy(g_StationNameBuffer, m_StationName, sizeof m_StationName);
        int i = 0;
        for (int option : {kOptionTargetPanel, kOptionTargetName, kOptionTargetData, kOptionWideMargin})
            g_OptionTable[option] = m_Options[static_cast<size_t>(i++)];
        WindowContentsFixture::TearDown();
    }

    // The flag is a signed byte, so -1 can be passed as well; for the name row it has the same
    // effect as 0.
    static void SetOptions(int panel, int name, int data)
    {
        g_OptionTable[kOptionTargetPanel].flag = static_cast<int8_t>(panel);
        g_OptionTable[kOptionTargetName].flag = static_cast<int8_t>(name);
        g_OptionTable[kOptionTargetData].flag = static_cast<int8_t>(data);
    }
    // The cursor on (x, y, level) with nothing picked.
    static void PointAt(int x, int y, int level)
    {
        g_CursorInfo.PickKind = kPickNothing;
        g_CursorInfo.CellX = x;
        g_CursorInfo.CellY = y;
        g_CursorInfo.Level = level;
    }
    // Works out the rows without drawing them. Besides returning the view, the call writes the
    // cursor information, the selection records and the build tool's target, which the tests read
    // from the globals.
    static TargetPanelView Update() { return UpdateTargetPanel(255); }
    // Marks both parts as not registered. Without this, a rectangle left by an earlier draw would
    // pass for one set by the current draw.
    static void ClearCorner()
    {
        for (int part : {kTargetPanelCornerPart, kTargetFrameClosePart}) {
            UiPart& p = g_UiParts[part];
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
        }
    }
    // Means something only after ClearCorner and a draw, since -1 is the mark ClearCorner leaves.
    static bool CornerRegistered() { return g_UiParts[kTargetPanelCornerPart].HitTop != -1; }
    // One full draw from a known start: the hit rectangles are cleared first, so whatever is set
    // afterwards comes from this call.
    static void Frame()
    {
        ClearCorner();
        g_pD3DDevice->ClearCallLog();
        DrawTargetPanel(0, 0, 255);
    }
    // A reference into the global table, so an assignment through it changes what the panel reads.
    // Use only cells that TearDown empties.
    static PropertyRecord& PropertyAt(int x, int y) { return g_PropertyTable[PropertyCellIndex(x, y)]; }

    // These own the memory the global pointers refer to during a test.
    std::unique_ptr<CMapData> MapData;
    std::unique_ptr<DiagramRecord[]> Pool;

private:
    CursorInfoBlock m_Cursor{};
    SelectedTrackCell m_TrackCell{};
    DiagramRecord* m_Diagram = nullptr;
    SelectedStationCell m_StationCell{};
    StationRecord* m_Station = nullptr;
    BuildToolRecord m_Tool{};
    ShownPointPiece m_Piece{};
    CMapData* m_Map = nullptr;
    DiagramRecord* m_Pool = nullptr;
    // Full copies made with memcpy in both directions, with the size taken from these members.
    StructureNameEntry m_Names[kItemKindCount][kItemSubCount]{};
    char16_t m_StationName[kStationNameUnits]{};
    std::vector<GameOptionEntry> m_Options;
};

// Runs one Update for each kind of cell and checks the whole view: kind, labels, value types, name
// style, name and ownership.
TEST_F(TargetPanelTest, EachKindOfCellShowsItsRows)
{
    using V = TargetPanelValue;
    using S = TargetPanelNameStyle;
    constexpr V P = V::Placeholder;
    struct Case {
        const char* Name;
        int X, Y, Level;
        int Kind;               // what the cursor information gets
        bool Labels;            // the data rows carry the three labels
        V Values[3];
        S Style;
        const char16_t* Shown;  // the name; null: the placeholder
        int Ownership;
    };
    // Three cases use a cell that is not the owner: (88, 50) of the station, (73, 70) of the slope
    // and (28, 39) of the building. The station shows placeholders here because its name is only
    // fetched when it is picked.
    const Case cases[] = {
        {"an empty cell", 20, 20, 2, 0, false, {P, P, P}, S::Placeholder, nullptr, 0},
        {"a station reached as a plain cell", 88, 50, 2, 5, false, {P, P, P}, S::Placeholder, nullptr, 0},
        {"a track piece", 70, 70, 2, kKindTrack, false, {P, P, P}, S::Centred, u"直線斜め", 0},
        {"a bridge pier", 72, 70, 3, kKindTrack, false, {P, P, P}, S::Centred, u"橋脚", 0},
        {"a slope hole", 73, 70, 4, kKindTrack, false, {P, P, P}, S::Centred, u"勾配レール", 0},
        {"the high-speed line", 80, 80, 2, kKindHighSpeedLine, false, {P, P, P}, S::Centred, u"新幹線", 0},
        {"the maglev line", 82, 80, 2, kKindMaglevLine, false, {P, P, P}, S::Centred, u"リニア", 0},
        {"the company's building", 28, 39, 2, 24, true, {V::Money, V::Ratio, V::Money}, S::WithOwnership,
         u"オフィスビル", kTargetOwnedByCompany},
        {"another owner's building", 50, 40, 2, 24, true, {V::Money, V::Ratio, V::Money}, S::WithOwnership,
         u"オフィスビル", kTargetOwnedByOther},
        {"a house", 52, 40, 2, 11, true, {P, P, P}, S::WithOwnership, u"住宅１", kTargetNotProperty},
        {"a material yard", 60, 60, 2, kKindMaterialYard, true, {P, P, P}, S::WithOwnership, u"資材置場（小）",
         kTargetOwnedByCompany},
    };
    // Both buildings get equal figures, so the expected difference between them comes from
    // ownership alone. The yard belongs to the company but gets no record, and its rows stay
    // placeholders.
    PropertyAt(30, 40) = PropertyRecord{1, 24, 0, 0, 2, 1, {}, 500, 40, 10, 0};
    PropertyAt(50, 40) = PropertyRecord{1, 24, 0, 0, 2, 1, {}, 500, 40, 10, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PointAt(c.X, c.Y, c.Level);
        // The build cursor goes along with the map cursor, because a track cell also sets the
        // build tool's target during Update.
        g_BuildTool.CursorX = c.X;
        g_BuildTool.CursorY = c.Y;
        g_BuildTool.CursorLevel = c.Level;
        // A value no cell yields. It proves that Update stored the kind, even for the empty cell,
        // where the stored value is 0.
        g_CursorInfo.Kind = -7;
        const TargetPanelView v = Update();
        ASSERT_TRUE(v.Shown);
        EXPECT_EQ(v.CellKind, c.Kind);
        EXPECT_EQ(g_CursorInfo.Kind, c.Kind);
        ASSERT_EQ(v.DataRowCount, 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(v.Data[i].Value, c.Values[i]) << "row " << i;
            // The labels are texts 4, 5 and 6 of the window, in row order: sales, profit rate and
            // value.
            const char16_t* label = c.Labels ? GetWindowText(kTargetWindow, 4 + i) : nullptr;
            EXPECT_EQ(TargetText(v.Data[i].Label), TargetText(label)) << "row " << i;
        }
        ASSERT_TRUE(v.HasNameRow);
        // Offsets count upwards from the window's y. Three data rows of 16 take 48, and the name
        // row above them another 16, which gives -64.
        EXPECT_EQ(v.NameRowTop, -64);
        EXPECT_EQ(v.TopmostRowTop, -64);
        EXPECT_EQ(v.NameStyle, c.Style);
        EXPECT_EQ(TargetText(v.Name), TargetText(c.Shown));
        EXPECT_EQ(v.Ownership, c.Ownership);
        EXPECT_TRUE(v.Framed);
    }
}

TEST_F(TargetPanelTest, ThePropertyFiguresAreThoseOfTheOwnerCell)
{
    // The cursor stands on a corner cell of the company building; the
    // corner's own record must not be read.
    PropertyAt(28, 39) = PropertyRecord{1, 24, 0, 0, 2, 1, {}, 9999, 9999, 9999, 0};
    PropertyAt(30, 40) = PropertyRecord{1, 24, 0, 0, 2, 2, {}, 700, 50, 20, 60};
    PointAt(28, 39, kTargetGround);
    const TargetPanelView v = Update();
    // The record's 50 becomes 500000 and its 20 becomes 200000, so both are scaled by 10000.
    EXPECT_EQ(v.Data[0].Amount, 500000);
    // The rate is kept as a fraction, with the factor 100 already in the numerator: 100 * 300000
    // over 500000 is 60 per cent.
    EXPECT_EQ(v.Data[1].Amount, 100 * (500000 - 200000));
    EXPECT_EQ(v.Data[1].Denominator, 500000);
    EXPECT_EQ(v.Data[2].Amount, CalcPropertyPrice(30, 40));
    // Rules out that the comparison above passes with two zeros.
    EXPECT_GT(v.Data[2].Amount, 0);
    EXPECT_EQ(g_CursorInfo.Index, 0);

    // No sales this term: the profit rate has nothing to divide by and
    // shows the placeholder; sales and value still show.
    PropertyAt(30, 40).Revenue = 0;
    const TargetPanelView idle = Update();
    EXPECT_EQ(idle.Data[0].Value, TargetPanelValue::Money);
    EXPECT_EQ(idle.Data[0].Amount, 0);
    EXPECT_EQ(idle.Data[1].Value, TargetPanelValue::Placeholder);
    EXPECT_EQ(idle.Data[2].Value, TargetPanelValue::Money);
}

// Compares the build tool before and after Update. The target takes the same pair of numbers that
// finds the name in the table, so the curve gives 45 and 1.
TEST_F(TargetPanelTest, TrackCellsBecomeTheBuildToolsTarget)
{
    struct Case {
        const char* Name;
        int X, Y, Level;      // the cursor cell, and the build cursor's column
        int ToolLevelBefore;  // the build cursor's level
        int Category, Index;  // the target afterwards
        int ToolX, ToolY, ToolLevel;
    };
    const Case cases[] = {
        // A track piece names its group and variant; the build cursor stays.
        {"a curve piece", 70, 70, 2, 2, 45, 1, 70, 70, 2},
        // A support part names its class; the build cursor moves to the
        // part's owner.
        {"a bridge pier", 72, 70, 3, 3, 56, 2, 72, 70, 3},
        // A slope hole lies one level under the build cursor.
        {"a slope hole", 73, 70, 4, 5, 56, 0, 74, 70, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PointAt(c.X, c.Y, c.Level);
        // Starts from an empty record, so a target left by the previous case cannot satisfy the
        // checks.
        g_BuildTool = BuildToolRecord{};
        g_BuildTool.CursorX = c.X;
        g_BuildTool.CursorY = c.Y;
        // Set apart from the map cursor's level for the slope: the build cursor starts at (73, 70,
        // 5) and must end on the owner at (74, 70, 4), one cell over and one level down.
        g_BuildTool.CursorLevel = c.ToolLevelBefore;
        Update();
        EXPECT_EQ(g_BuildTool.TargetCategory, c.Category);
        EXPECT_EQ(g_BuildTool.TargetIndex, c.Index);
        EXPECT_EQ(g_BuildTool.CursorX, c.ToolX);
        EXPECT_EQ(g_BuildTool.CursorY, c.ToolY);
        EXPECT_EQ(g_BuildTool.CursorLevel, c.ToolLevel);
    }
    // Other cells leave the build tool's target alone.
    g_BuildTool = BuildToolRecord{};
    // A value the building's cell would have to overwrite if it were handled like track.
    g_BuildTool.TargetCategory = 57;
    PointAt(50, 40, kTargetGround);
    Update();
    EXPECT_EQ(g_BuildTool.TargetCategory, 57);
}

TEST_F(TargetPanelTest, APickedPointShowsItsPieceWhileItHasASchedule)
{
    // The schedule must exist before the pick, because Update looks it up by cell, level and slot
    // and shows no rows when it finds none.
    ASSERT_EQ(AllocDiagram(70, 70, 2, 33), 1);
    g_SelectedTrackCell = SelectedTrackCell{70, 70, 2, 0};
    g_CursorInfo.PickKind = kPickPointSchedule;
    g_CursorInfo.CellX = 5; // the cursor cell plays no part
    const TargetPanelView v = Update();
    EXPECT_EQ(g_pSelectedDiagram, GetDiagramRecord(70, 70, 2, 0));
    ASSERT_NE(g_pSelectedDiagram, nullptr);
    // The group here counts from 0, while the name comes from row 45 of the table: group 0,
    // variant 1 shows the text at [45][1].
    EXPECT_EQ(g_ShownPointPiece.Group, 0);
    EXPECT_EQ(g_ShownPointPiece.Variant, 1);
    EXPECT_EQ(v.DataRowCount, 3);
    EXPECT_EQ(v.Data[0].Label, nullptr);
    EXPECT_EQ(v.NameStyle, TargetPanelNameStyle::Centred);
    EXPECT_EQ(TargetText(v.Name), u"直線斜め");

    // The second schedule of the cell is not there: only the frame shows.
    g_SelectedTrackCell.Slot = 1;
    // The pointer found by the first Update must be cleared, not kept. The frame stays although
    // there are no rows, unlike with the panel option off, where it goes too.
    const TargetPanelView none = Update();
    EXPECT_EQ(g_pSelectedDiagram, nullptr);
    EXPECT_EQ(none.DataRowCount, 0);
    EXPECT_FALSE(none.HasNameRow);
    EXPECT_TRUE(none.Framed);
    EXPECT_EQ(none.TopmostRowTop, 0);

    // A schedule whose piece is no classed point has no name to show.
    ASSERT_EQ(AllocDiagram(71, 70, 2, 250), 1);
    g_SelectedTrackCell = SelectedTrackCell{71, 70, 2, 0};
    const TargetPanelView odd = Update();
    EXPECT_EQ(g_ShownPointPiece.Group, -1);
    EXPECT_TRUE(odd.HasNameRow);
    EXPECT_EQ(odd.Name, nullptr);
}

TEST_F(TargetPanelTest, APickedStationShowsItsNameFromItsOwnerCell)
{
    g_SelectedStationCell.X = 88; // a cell of the station, not its owner
    g_SelectedStationCell.Y = 50;
    g_SelectedStationCell.Level = kTargetGround;
    g_CursorInfo.PickKind = kPickStation;
    const TargetPanelView v = Update();
    // Record 3 is the one SetUp placed, reached from a cell two columns away from the owner.
    EXPECT_EQ(g_pSelectedStation, &Stations->Records[3]);
    EXPECT_EQ(std::u16string(g_StationNameBuffer), u"Station-001");
    EXPECT_EQ(v.CellKind, kKindStation);
    EXPECT_EQ(v.DataRowCount, 3);
    EXPECT_EQ(v.NameStyle, TargetPanelNameStyle::StationName);
    // The view points at the shared buffer and holds no copy, so the next Update that fetches a
    // station name changes the text of an earlier view too.
    EXPECT_EQ(v.Name, g_StationNameBuffer);
    // The selected cell itself is left as it was.
    EXPECT_EQ(g_SelectedStationCell.X, 88);

    // A name that fills the record without an end is cut to the buffer.
    for (char16_t& unit : Stations->Records[3].Name)
        unit = u'駅';
    Update();
    // The last unit is kept for the terminating zero.
    EXPECT_EQ(std::u16string(g_StationNameBuffer).size(), static_cast<size_t>(kStationNameUnits - 1));

    // No station there (or a cell off the grid): only the frame.
    for (const SelectedStationCell cell : {SelectedStationCell{20, 20, 2, 0, 0, 0},
                                           SelectedStationCell{-1, 50, 2, 0, 0, 0},
                                           SelectedStationCell{90, 50, 99, 0, 0, 0}}) {
        g_SelectedStationCell = cell;
        // A leftover selection is put in place before each case, to show that a failed look-up
        // clears it.
        g_pSelectedStation = &Stations->Records[3];
        const TargetPanelView none = Update();
        EXPECT_EQ(g_pSelectedStation, nullptr);
        EXPECT_EQ(none.DataRowCount, 0);
        EXPECT_FALSE(none.HasNameRow);
        EXPECT_TRUE(none.Framed);
    }
}

// Separates two questions: which rows the options allow, and whether the cell can be read. The
// pointer and the cursor flag decide the second.
TEST_F(TargetPanelTest, OptionsAndThePointerChooseTheRows)
{
    struct Case {
        const char* Name;
        int Panel, NameOption, Data;
        int PointerX;
        int CursorFlag;
        int DataRows;
        bool NameRow;
        TargetPanelNameStyle Style;
        int Topmost;
    };
    using S = TargetPanelNameStyle;
    // A pointer outside 0 to 1279 drops the data rows and leaves a placeholder name at -16. A
    // hidden map cursor keeps all rows but fills the name with the placeholder.
    const Case cases[] = {
        {"both rows", 1, 1, 1, 400, 1, 3, true, S::WithOwnership, -64},
        {"the name only", 1, 1, 0, 400, 1, 0, true, S::WithOwnership, -16},
        {"the data only", 1, 0, 1, 400, 1, 3, false, S::WithOwnership, -48},
        {"the panel off", 0, 1, 1, 400, 1, 0, false, S::Placeholder, 0},
        {"the pointer off the screen", 1, 1, 1, -3, 1, 0, true, S::Placeholder, -16},
        {"the pointer past the right edge", 1, 1, 1, 1280, 1, 0, true, S::Placeholder, -16},
        {"the map cursor hidden", 1, 1, 1, 400, 0, 3, true, S::Placeholder, -64},
        {"an option not in use", 1, -1, 1, 400, 1, 3, false, S::WithOwnership, -48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetOptions(c.Panel, c.NameOption, c.Data);
        g_PointerX = c.PointerX;
        MapData->ToolCursorFlag = c.CursorFlag;
        PointAt(52, 40, kTargetGround);
        g_CursorInfo.Kind = -7;
        const TargetPanelView v = Update();
        // Shown stays true even with the panel option off; in that case the panel is absent
        // because it has no rows and no frame.
        EXPECT_TRUE(v.Shown);
        EXPECT_EQ(v.DataRowCount, c.DataRows);
        EXPECT_EQ(v.HasNameRow, c.NameRow);
        // The style is compared only where there is a name row to use it.
        if (c.NameRow) {
            EXPECT_EQ(v.NameStyle, c.Style);
        }
        EXPECT_EQ(v.TopmostRowTop, c.Topmost);
        EXPECT_EQ(v.Framed, c.DataRows > 0 || c.NameRow);
        // The look-up runs whenever the cursor can be read, rows or not.
        const bool looked = c.PointerX >= 0 && c.PointerX < 1280 && c.CursorFlag != 0;
        // With the panel option off the kind is still 11, so the cursor information is kept up to
        // date for a panel that is not drawn.
        EXPECT_EQ(g_CursorInfo.Kind, looked ? 11 : -7);
    }
}

TEST_F(TargetPanelTest, ToolsCamerasAndTheQuitVeilHideThePanel)
{
    struct Case {
        const char* Name;
        int Window;      // opened (0: none)
        int CameraMode;
        int QuitVeil;
        bool Placed;     // the window record gets the origin
    };
    // The last column tells how far the draw got. The quit veil lets the window record be placed
    // and stops before the look-up; the other causes stop before the placing.
    const Case cases[] = {
        {"the file menu", kFileMenuWindow, 0, 0, false},
        {"the construction window", kConstructionWindow, 0, 0, false},
        {"the real estate window", kRealEstateWindow, 0, 0, false},
        {"a train followed", 0, 1, 0, false},
        {"the quit veil", 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Window)
            OpenWindow(c.Window);
        g_TrainCameraMode = c.CameraMode;
        g_QuitDimActive = c.QuitVeil;
        // A position the panel never takes here, so an unchanged -5 means the record was not
        // touched, and 20 means it was placed.
        g_GameWindows[kTargetWindow].x = -5;
        PointAt(52, 40, kTargetGround);
        g_CursorInfo.Kind = -7;
        Frame();
        EXPECT_FALSE(CornerRegistered());
        EXPECT_EQ(g_UiParts[kTargetFrameClosePart].HitTop, -1);
        // The look-up must not run for a hidden panel, so the mark set above survives.
        EXPECT_EQ(g_CursorInfo.Kind, -7);
        EXPECT_EQ(g_GameWindows[kTargetWindow].x, c.Placed ? 20 : -5);
        // Closed again so that each case tests its own cause alone.
        if (c.Window)
            g_GameWindows[c.Window].open = 0;
    }
    // Windows that are not in front of it leave it be: the point settings,
    // the message window.
    g_TrainCameraMode = kTrainCameraOff;
    // The last case left the veil on, and it would hide the panel in the check below.
    g_QuitDimActive = 0;
    OpenWindow(kPointSettingsWindow);
    OpenWindow(kMessageWindow);
    Frame();
    EXPECT_TRUE(CornerRegistered());
    // The kind was still -7 from the last case, so 11 shows that this draw ran the look-up.
    EXPECT_EQ(g_CursorInfo.Kind, 11);
}

TEST_F(TargetPanelTest, TheWidthFollowsLanguageScreenAndMargins)
{
    struct Case {
        int Language;
        int ScreenWidth;
        int Wide;
        int Base;
    };
    // Language 0 has a base of 266 that drops to 236 with wide margins at 1024, but not at 1100.
    // Languages 1 and 4 keep 276 whatever the margins or screen.
    const Case cases[] = {
        {0, 1280, 0, 266}, {0, 1024, 0, 266}, {0, 1024, 1, 236}, {0, 1100, 1, 266},
        {1, 1024, 1, 276}, {1, 1920, 0, 276}, {4, 1280, 0, 276},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.Language << " width " << c.ScreenWidth << " wide "
                                        << c.Wide);
        g_LanguageIndex = c.Language;
        g_UiScreenWidth = c.ScreenWidth;
        g_OptionTable[kOptionWideMargin].flag = static_cast<int8_t>(c.Wide);
        int expected = ScaleUiSize(c.Base, kTargetWindow);
        // The extra 12 per cent comes after the scaling and is cut to a whole number. If the
        // scaling left 276 as it is, the result would be 309, so swapping the two steps could
        // change it.
        if (c.Language == 4)
            expected = expected * 112 / 100;
        EXPECT_EQ(ComputeTargetPanelWidth(), expected);
    }
}

TEST_F(TargetPanelTest, TheCornerPartFollowsTheTopmostRow)
{
    struct Case {
        const char* Name;
        int NameOption, Data;
        int Topmost;
    };
    const Case cases[] = {
        {"both rows", 1, 1, -64},
        {"the name row", 1, 0, -16},
        {"the data rows", 0, 1, -48},
    };
    // Fixes the vertical position: the window's y is 720 - 11 - 5 = 704.
    g_UiScreenHeight = 720;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetOptions(1, c.NameOption, c.Data);
        PointAt(52, 40, kTargetGround);
        Frame();
        const GameWindowRecord& w = g_GameWindows[kTargetWindow];
        EXPECT_EQ(w.x, 20);
        EXPECT_EQ(w.y, 720 - 11 - 5);
        // Taken from the function because it depends on language and scaling; its own values are
        // tested above.
        const int width = ComputeTargetPanelWidth();
        const UiPart& corner = g_UiParts[kTargetPanelCornerPart];
        ASSERT_TRUE(CornerRegistered());
        // The part is 27 wide and starts 13 left of the panel's right edge, so it is centred on
        // that edge.
        EXPECT_EQ(corner.HitLeft, w.x + width - 13);
        // With both rows this is 704 - 64 - 29 = 611, and the part ends at 630.
        EXPECT_EQ(corner.HitTop, w.y + c.Topmost - 29);
        // The hit edges are inclusive, so the size is their difference plus 1.
        EXPECT_EQ(corner.HitRight - corner.HitLeft + 1, 27);
        EXPECT_EQ(corner.HitBottom - corner.HitTop + 1, 20);
        EXPECT_EQ(corner.HitEnabled, 1);
        // The frame's close button stands on the frame's top edge.
        const UiPart& close = g_UiParts[kTargetFrameClosePart];
        // The three terms add up to 29, so the close button and the corner part start at the same
        // height.
        EXPECT_EQ(close.HitTop, w.y + c.Topmost - 6 - 18 - 5);
    }
    // With the panel option off neither the frame nor the corner is there.
    SetOptions(0, 1, 1);
    // Frame clears both rectangles first, so the -1 checks below show that this draw registered
    // neither part.
    Frame();
    EXPECT_FALSE(CornerRegistered());
    EXPECT_EQ(g_UiParts[kTargetFrameClosePart].HitTop, -1);
}

TEST_F(TargetPanelTest, BadCellsAndIndicesNeverReachPastTheTables)
{
    struct Case {
        const char* Name;
        int X, Y, Level;
        int Kind;   // stored into the cursor information
    };
    // Kinds outside the table are still stored as found, while a cell outside the map or the grid
    // is stored as 0, like an empty one.
    const Case cases[] = {
        {"a kind past the name table", 100, 100, 2, 60},
        {"an index past the name table", 102, 100, 2, 24},
        {"x before the map", -1, 10, 2, 0},
        {"x past the map", 256, 10, 2, 0},
        {"y past the map", 10, 300, 2, 0},
        {"a level past the grid", 10, 10, kStructLevels, 0},
        {"a negative level", 10, 10, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PointAt(c.X, c.Y, c.Level);
        const TargetPanelView v = Update();
        EXPECT_EQ(g_CursorInfo.Kind, c.Kind);
        EXPECT_TRUE(v.HasNameRow);
        EXPECT_EQ(v.Name, nullptr);
        // Ownership comes from the kind and the column and needs no name, so it is still settled
        // for the two real cells.
        if (c.Kind != 0) {
            EXPECT_EQ(v.Ownership, c.Kind == 24 ? kTargetOwnedByOther : kTargetNotProperty);
        }
        // Drawing has to cope with the null name as well, not just the calculation.
        Frame();
        EXPECT_TRUE(CornerRegistered());
    }

    // Without a grid every cell reads as empty.
    g_pStructMap = nullptr;
    // This cell held the company's building a moment ago, so the placeholder can only come from
    // the missing grid.
    PointAt(30, 40, kTargetGround);
    EXPECT_EQ(Update().NameStyle, TargetPanelNameStyle::Placeholder);
    EXPECT_EQ(g_CursorInfo.Kind, 0);
    g_SelectedStationCell = SelectedStationCell{90, 50, 2, 0, 0, 0};
    g_CursorInfo.PickKind = kPickStation;
    EXPECT_EQ(Update().DataRowCount, 0);
    EXPECT_EQ(g_pSelectedStation, nullptr);
    // The grid pointer goes back as soon as the checks without it are done.
    g_pStructMap = Grid.get();

    // The name table's look-up answers within its bounds only.
    struct NameCase {
        int Kind, Index;
        bool Found;
    };
    // The two entries expected to be found are names SetUp wrote, so the result does not depend on
    // the table's earlier contents.
    const NameCase names[] = {{24, 0, true}, {-1, 0, false}, {58, 0, false}, {255, 0, false},
                              {24, -1, false}, {24, 32, false}, {56, 2, true}, {57, 31, false}};
    for (const NameCase& n : names)
        EXPECT_EQ(GetTargetStructureName(n.Kind, n.Index) != nullptr, n.Found) << n.Kind << ", " << n.Index;
}

TEST_F(TargetPanelTest, TheWindowTextsAreBuiltIn)
{
    struct Case {
        int Window, Item;
        const char16_t* Text;
    };
    // The data rows pick items 4 to 6 by row number, so their order matters. Items 9 and 10 of
    // window 22 are the names the high-speed and maglev cells show in the first test.
    const Case cases[] = {
        {8, 0, u"Target"}, {8, 1, u"自社物件"}, {8, 2, u"他社物件"}, {8, 3, u"その他"},  {8, 4, u"今期売上"},
        {8, 5, u"利益率"}, {8, 6, u"評価額"},   {22, 9, u"新幹線"},  {22, 10, u"リニア"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(GetWindowText(c.Window, c.Item)), std::u16string(c.Text))
            << c.Window << " " << c.Item;
}
