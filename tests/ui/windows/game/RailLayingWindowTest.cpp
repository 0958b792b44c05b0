/*
 * Tests the rail laying window by setting the global build state and looking at it in two ways.
 * GetRailLayingWindowView gives the computed rows, amounts and slider values, while a drawn frame
 * leaves hit rectangles, build tool fields, a cost total, a preview request and recorded draw
 * calls. The tests first set the sub-mode, options, grid and selector, and only then ask for the
 * view or the frame. Because all of this is shared global state, the fixture saves it in SetUp and
 * writes it back in TearDown.
 */
#include "ui/windows/game/RailLayingWindow.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "sim/CostEstimate.h"
#include "sim/Prices.h"
#include "sim/StructPriceTable.h"
#include "ui/BuildItemLists.h"
#include "ui/BuildItemPreview.h"
#include "ui/GameOptionsApply.h"
#include "ui/LanguageTexts.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"
#include "world/AreaSelector.h"
#include "construction/BuildTool.h"
#include "world/StructMap.h"
#include "construction/ToolCursor.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

// Fixture for both sub-modes, 0 for laying and 1 for removing. It starts without a structure grid
// or an area selector, so a test that needs one calls UseGrid or points g_pAreaSelector at
// m_AreaSelector itself.
class RailWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Choice = g_RailWindowChoice;
        m_Tool = g_BuildTool;
        m_Total = g_BuildCostTotal;
        m_AreaActive = g_AreaToolActive;
        m_Estimate = g_CostEstimate;
        m_Grid = g_pStructMap;
        m_Selector = g_pAreaSelector;
        m_Options[0] = g_OptionTable[kOptionHeightCut];
        m_Options[1] = g_OptionTable[kOptionRemoveByArea];
        m_Level = g_BuildLevelSetting;
        m_Prices = g_PriceServices;
        // Build prices come from GetStructBuildPrice here, which the gradient rail costs need. The
        // whole service record was saved on the line before, so TearDown undoes this single
        // replaced entry too.
        g_PriceServices.GetBuildPrice = GetStructBuildPrice;
        m_List = g_RailItemList;
        m_Preview = g_ItemPreview;

        g_InGameUi = 1;
        g_RailItemList = {};
        g_ItemPreview = {};
        g_RailWindowChoice = {};
        g_BuildTool = {};
        // A total of -1 cannot be mistaken for the 0 that a frame writes when there is nothing to
        // pay for.
        g_BuildCostTotal = -1;
        g_AreaToolActive = 0;
        g_CostEstimate = CostEstimateState{{}, {}, -1, 0, 0, 0, 0, 0};
        g_pStructMap = nullptr;
        g_pAreaSelector = nullptr;
        g_OptionTable[kOptionHeightCut].flag = 0;
        g_OptionTable[kOptionRemoveByArea].flag = 0;
        g_BuildLevelSetting = 2;
        // The kind decides whether a part gets registered at all: the hit area needs the area
        // kind, as the end of the first test shows, so the kinds are set before any frame is
        // drawn.
        g_UiParts[kRailLayingAreaPart].Kind = kUiPartArea;
        for (int part = kRailLayingPreviewPart; part <= kRailLayingTypePart + 1; ++part)
            g_UiParts[part].Kind = kUiPartClickable;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kRailLayingWindow);
    }
    void TearDown() override
    {
        g_RailWindowChoice = m_Choice;
        g_BuildTool = m_Tool;
        g_BuildCostTotal = m_Total;
        g_AreaToolActive = m_AreaActive;
        g_CostEstimate = m_Estimate;
        // This puts back the earlier pointer while the fixture still owns the test's grid, so the
        // global does not point to a destroyed object once the fixture is gone.
        g_pStructMap = m_Grid;
        g_pAreaSelector = m_Selector;
        g_OptionTable[kOptionHeightCut] = m_Options[0];
        g_OptionTable[kOptionRemoveByArea] = m_Options[1];
        g_BuildLevelSetting = m_Level;
        g_PriceServices = m_Prices;
        g_RailItemList = m_List;
        g_ItemPreview = m_Preview;
        WindowContentsFixture::TearDown();
    }

    // Marks the window's own parts as not registered. The range ends at kRailLayingTypePart + 1
    // because there are two rail type buttons; a part outside it keeps the rectangle of an earlier
    // draw.
    static void ClearHits()
    {
        for (int part = kRailLayingAreaPart; part <= kRailLayingTypePart + 1; ++part) {
            UiPart& p = g_UiParts[part];
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
    }
    // A part counts as registered when its top edge is no longer -1, so the answer means something
    // only after ClearHits and a draw.
    static bool Registered(int part) { return g_UiParts[part].HitTop != -1; }
    // Clears the hits and the device's call log before drawing, so whatever a test reads
    // afterwards comes from this one frame. The position handed over is the one in the record
    // before the draw, and the draw may then move the window.
    static void Frame(int alpha = 255)
    {
        ClearHits();
        g_pD3DDevice->ClearCallLog();
        const GameWindowRecord& w = g_GameWindows[kRailLayingWindow];
        DrawRailLayingWindow(w.x, w.y, alpha);
    }
    // A structure grid whose rail tool has (or has not) fixed a start point.
    void UseGrid(bool started, int groundLevel = 3)
    {
        // The assignment frees a grid from an earlier call, which is why the global has to be
        // pointed at the new one before anything is drawn or asked for. State 1 stands for a fixed
        // start point, 0 for none.
        m_StructMap = std::make_unique<CStructMap>();
        m_StructMap->RailTool.State = started ? 1 : 0;
        m_StructMap->RailTool.GroundLevel = groundLevel;
        g_pStructMap = m_StructMap.get();
    }

    std::unique_ptr<CStructMap> m_StructMap;
    CAreaSelector m_AreaSelector;

private:
    RailItemList m_List{};
    ItemPreviewState m_Preview{};
    PriceServices m_Prices{};
    ToolWindowChoice m_Choice{};
    BuildToolRecord m_Tool{};
    int64_t m_Total = 0;
    int32_t m_AreaActive = 0;
    CostEstimateState m_Estimate{};
    CStructMap* m_Grid = nullptr;
    CAreaSelector* m_Selector = nullptr;
    GameOptionEntry m_Options[2]{};
    int32_t m_Level = 0;
};

// Lay mode has two rail type rows between the mode buttons and the preview, and remove mode has
// not. Everything below therefore stands 44 px lower in lay mode: 108 against 64 for the preview,
// and the hit area is 286 instead of 242 high.
TEST_F(RailWindowTest, EachModeRegistersItsControlsBelowTheModeButtons)
{
    struct Case {
        int Mode;
        bool WideMargins;
        int PreviewTop;
        int SliderTop;
        int AreaHeight;
    };
    const Case cases[] = {
        {0, false, 108, 109, 286},
        {0, true, 108, 109, 286},
        {1, false, 64, 65, 242},
        {1, true, 64, 65, 242},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << (c.WideMargins ? " wide" : ""));
        g_RailWindowChoice.SubMode = c.Mode;
        g_UiOriginX = c.WideMargins ? 64 : 20;
        g_UiOriginY = c.WideMargins ? 36 : 11;
        // A wrong x on purpose: the frame has to pull the window back to the left margin.
        g_GameWindows[kRailLayingWindow].x = 500;
        Frame();
        const GameWindowRecord& w = g_GameWindows[kRailLayingWindow];
        EXPECT_EQ(w.x, g_UiOriginX);
        // With the narrow margins the window lands at (20, 11 + 69) = (20, 80), with the wide ones
        // at (64, 105).
        EXPECT_EQ(w.y, g_UiOriginY + 69);

        const int frame = ScaleUiSize(240, kRailLayingWindow);
        for (int m = 0; m < 2; ++m) {
            const UiPart& p = g_UiParts[kRailLayingModePart + m];
            EXPECT_EQ(p.HitTop, w.y + 20 + 17 * m) << m;
            // HitRight and HitBottom are the last pixels inside a part, so a width is right minus
            // left plus 1. The same holds for every size taken below.
            EXPECT_EQ(p.HitRight - p.HitLeft + 1, frame) << m;
        }
        // The rail type buttons belong to the lay mode only.
        const int typeWidth = ScaleUiSize(190, kRailLayingWindow);
        for (int k = 0; k < 2; ++k) {
            const UiPart& p = g_UiParts[kRailLayingTypePart + k];
            EXPECT_EQ(Registered(kRailLayingTypePart + k), c.Mode == 0) << k;
            if (c.Mode == 0) {
                EXPECT_EQ(p.HitTop, w.y + 64 + 17 * k) << k;
                EXPECT_EQ(p.HitRight - p.HitLeft + 1, typeWidth) << k;
            }
        }
        const UiPart& preview = g_UiParts[kRailLayingPreviewPart];
        EXPECT_EQ(preview.HitLeft, w.x + 4);
        EXPECT_EQ(preview.HitTop, w.y + c.PreviewTop);
        EXPECT_EQ(preview.HitRight - preview.HitLeft + 1, 272);
        EXPECT_EQ(preview.HitBottom - preview.HitTop + 1, 183);
        // The slider's cells of 15 stand right of the preview.
        const UiPart& slider = g_UiParts[kRailLayingSliderPart];
        EXPECT_TRUE(Registered(kRailLayingSliderPart));
        // The slider is checked with bounds because its hit area may reach past the cells. In lay
        // mode it has to cover at least w.y + 109 to w.y + 288, which is 12 cells of 15 px.
        EXPECT_GE(slider.HitLeft, w.x + 275);
        EXPECT_LE(slider.HitTop, w.y + c.SliderTop);
        EXPECT_GE(slider.HitBottom, w.y + c.SliderTop + 12 * 15 - 1);
        // The window's hit area reaches from the screen's left edge.
        const UiPart& area = g_UiParts[kRailLayingAreaPart];
        EXPECT_EQ(area.HitLeft, 0);
        EXPECT_EQ(area.HitTop, w.y + 5);
        // The right edge is counted from w.x, so the left margin is added to the area: at x = 20
        // it runs from 0 to 258.
        EXPECT_EQ(area.HitRight, w.x + 239 - 1);
        EXPECT_EQ(area.HitBottom - area.HitTop + 1, c.AreaHeight);
        EXPECT_EQ(area.HitEnabled, 1);
    }
    // Without its area type the hit area is not registered.
    g_UiParts[kRailLayingAreaPart].Kind = kUiPartClickable;
    Frame();
    EXPECT_FALSE(Registered(kRailLayingAreaPart));
}

// Follows the chosen column into g_BuildTool and into the cost rows. The view is read before the
// frame and the tool after it, because the tool was just emptied and the frame has to fill it.
TEST_F(RailWindowTest, TheChosenRailGoesToTheBuildToolWithItsCosts)
{
    // Grid tells whether a structure map exists and Started whether its rail tool has a start
    // point. Kind, Sub and Direction are what the tool must hold afterwards; Amounts tells whether
    // the cost rows carry numbers. Flat rail needs a start point for that, gradient rail is priced
    // without one.
    struct Case {
        const char* Name;
        int Column;
        bool Grid;
        bool Started;
        int32_t Kind;
        int32_t Sub;
        int32_t Direction;
        bool Amounts;
    };
    // The laying estimate names a curve (group 2 variant 1) costing 700,000
    // over site costs of 30,000; both rail types' entries stand turned three
    // times, which only gradient rail keeps.
    const Case cases[] = {
        {"flat rail before any grid", 0, false, false, 0, 0, 0, false},
        {"flat rail before a start point", 0, true, false, 0, 0, 0, false},
        {"flat rail while laying", 0, true, true, 47, 1, 0, true},
        {"gradient rail", 1, true, false, 56, 0, 3, true},
        {"gradient rail while laying", 1, true, true, 56, 0, 3, true},
        {"a column past the list", 2, true, true, 0, 0, 0, false},
        {"a negative column", -1, true, true, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Grid)
            UseGrid(c.Started);
        else
            g_pStructMap = nullptr;
        g_RailWindowChoice = {0, 0, c.Column};
        g_BuildTool = {};
        // Both entries are turned by 3 so that a direction of 0 in the tool shows it was dropped,
        // as flat rail does, and not merely absent from the list.
        g_RailItemList.Entries[0][0].Direction = 3;
        g_RailItemList.Entries[0][1].Direction = 3;
        g_BuildTool.CursorX = 40;
        g_BuildTool.CursorY = 50;
        g_BuildTool.CursorLevel = 6;
        // Flat rail takes its item and cost from these figures: kind 47 variant 1, 700,000 for
        // laying and 30,000 for the site, 730,000 in all. Gradient rail uses the 30,000 only.
        g_CostEstimate.TrackLayingCost = 700000;
        g_CostEstimate.FirstLaidKind = 47;
        g_CostEstimate.FirstLaidVariant = 1;
        g_CostEstimate.Last.Total = 30000;
        g_BuildCostTotal = -1;

        const RailLayingWindowView v = GetRailLayingWindowView();
        // Columns 0 and 1 are the two rails of the list. With 2 or -1 nothing is selected, and the
        // tool gets item 0 with empty cost rows.
        EXPECT_EQ(v.SelectedColumn, c.Column == 0 || c.Column == 1 ? c.Column : -1);
        Frame();
        EXPECT_EQ(g_BuildTool.ItemCategory, c.Kind);
        EXPECT_EQ(g_BuildTool.ItemIndex, c.Sub);
        EXPECT_EQ(g_BuildTool.ItemDirection, c.Direction);
        EXPECT_EQ(v.Rows, c.Amounts ? RailCostRows::Amounts : RailCostRows::Empty);
        if (!c.Amounts) {
            // The total was -1 before the frame, so 0 here means the frame really wrote it and no
            // older cost stays on show.
            EXPECT_EQ(g_BuildCostTotal, 0);
            continue;
        }
        // Gradient rail is priced at the cursor's level, whatever path the
        // laying estimate holds; flat rail takes the estimate's cost.
        const int64_t laying = c.Kind == 56 ? CalcStructurePriceAtLevel(56, 0, 40, 50, 6, 0) : 700000;
        EXPECT_EQ(v.Amounts[0], laying);
        EXPECT_EQ(v.Amounts[1], 30000);
        EXPECT_EQ(v.Amounts[2], laying + 30000);
        EXPECT_EQ(g_BuildCostTotal, laying + 30000);
    }
}

// Only the cursor level changes between the two readings, from 3 to 9, so the higher price can
// come from nothing else. No frame is needed because the view computes the cost from the build
// tool each time it is asked.
TEST_F(RailWindowTest, GradientRailCostFollowsTheCursorLevel)
{
    UseGrid(false);
    g_RailWindowChoice = {0, 0, 1};
    g_BuildTool.CursorX = 40;
    g_BuildTool.CursorY = 50;
    g_BuildTool.CursorLevel = 3;
    const int64_t low = GetRailLayingWindowView().Amounts[0];
    g_BuildTool.CursorLevel = 9;
    const int64_t high = GetRailLayingWindowView().Amounts[0];
    EXPECT_GT(low, 0);
    EXPECT_GT(high, low);
    EXPECT_EQ(high, CalcStructurePriceAtLevel(56, 0, 40, 50, 9, 0));
}

// The slider goes up to 12 unless the height cut option is on, and then up to the option's value.
// The build level of 7 lies below the smallest cut used with the option on, 8, so it comes back
// unchanged in every case.
TEST_F(RailWindowTest, TheSliderAllowsLevelsUpToTheHeightCutWhileItIsOn)
{
    struct Case {
        int Flag;
        int Value;
        int High;
    };
    const Case cases[] = {
        {0, 8, 12},
        {1, 8, 8},
        {1, 11, 11},
        {-1, 5, 12}, // an option not in use counts as off
    };
    UseGrid(false, 4);
    g_BuildLevelSetting = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flag " << c.Flag << " value " << c.Value);
        g_OptionTable[kOptionHeightCut].flag = static_cast<int8_t>(c.Flag);
        g_OptionTable[kOptionHeightCut].value = c.Value;
        for (int mode = 0; mode < 2; ++mode) {
            g_RailWindowChoice.SubMode = mode;
            const RailLayingWindowView v = GetRailLayingWindowView();
            EXPECT_EQ(v.SliderHigh, c.High);
            EXPECT_EQ(v.SliderValue, 7);
            // The mark is a cell index counted from 0, one less than the ground level: level 4
            // gives 3. Without a grid there is no ground level, and the mark is -1.
            EXPECT_EQ(v.GroundMark, 3);
        }
    }
    g_pStructMap = nullptr;
    EXPECT_EQ(GetRailLayingWindowView().GroundMark, -1);
}

// Dashes appear only when the area option is on, the selector has its first corner (stage 1) and
// the corners span more than one cell. Otherwise a picked piece or the area option gives amounts,
// and neither gives empty rows.
TEST_F(RailWindowTest, RemovalShowsTheColumnCostOrDashesOverALargerArea)
{
    struct Case {
        const char* Name;
        bool AreaOption;
        int TargetKind;
        int SelectorMode;
        int Stage;
        int Corners[4]; // x0, y0, x1, y1
        RailCostRows Rows;
    };
    const Case cases[] = {
        {"nothing picked", false, 0, 0, 0, {0, 0, 0, 0}, RailCostRows::Empty},
        {"a track piece picked", false, 45, 0, 0, {0, 0, 0, 0}, RailCostRows::Amounts},
        {"area, first click to come", true, 0, 1, 0, {3, 4, 9, 9}, RailCostRows::Amounts},
        {"area of one cell", true, 45, 1, 1, {3, 4, 3, 4}, RailCostRows::Amounts},
        {"area of a row", true, 45, 1, 1, {3, 4, 5, 4}, RailCostRows::Dashes},
        {"area of 2 x 3", true, 0, 1, 1, {3, 4, 4, 6}, RailCostRows::Dashes},
    };
    UseGrid(false);
    g_pAreaSelector = &m_AreaSelector;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_RailWindowChoice = {1, 0, 0};
        g_OptionTable[kOptionRemoveByArea].flag = c.AreaOption ? 1 : 0;
        g_BuildTool = {};
        g_BuildTool.TargetCategory = c.TargetKind;
        g_BuildTool.CursorX = 3;
        g_BuildTool.CursorY = 4;
        g_BuildTool.CursorLevel = 5;
        m_AreaSelector.Mode = c.SelectorMode;
        m_AreaSelector.Stage = c.Stage;
        m_AreaSelector.CornerX[0] = c.Corners[0];
        m_AreaSelector.CornerY[0] = c.Corners[1];
        m_AreaSelector.CornerX[1] = c.Corners[2];
        m_AreaSelector.CornerY[1] = c.Corners[3];
        const RailLayingWindowView v = GetRailLayingWindowView();
        EXPECT_EQ(v.Rows, c.Rows);
        EXPECT_EQ(v.UsesArea, c.AreaOption);
        EXPECT_EQ(v.FirstCostItem, 10);
        // Remove mode has its own texts, from item 10 on, and its cost box is at 257. That is 44
        // px above the 301 of lay mode, the height of the missing type rows.
        EXPECT_EQ(v.CostBoxTop, 257);
        // The amounts are worked out for the column under the cursor in every case, even where the
        // rows show dashes or nothing. Rows alone decides what the player gets to see.
        const int64_t removal = CalcPickedColumnRemovalCost(3, 4, 5, 0);
        EXPECT_EQ(v.Amounts[0], removal);
        EXPECT_EQ(v.Amounts[1], 0);
        EXPECT_EQ(v.CostTotal, removal);
    }
}

// Walks one selector through the frames in order, each step building on the state the last one
// left. Drawing the window in remove mode with the option on is what starts the selection; no
// click is involved.
TEST_F(RailWindowTest, RemovingWithTheAreaOptionStartsAnAreaSelection)
{
    g_pAreaSelector = &m_AreaSelector;
    m_AreaSelector.Mode = 0;
    g_RailWindowChoice = {1, 0, 0};

    // Without the option nothing changes.
    Frame();
    EXPECT_EQ(g_AreaToolActive, 0);
    EXPECT_EQ(m_AreaSelector.Mode, 0);

    g_OptionTable[kOptionRemoveByArea].flag = 1;
    Frame();
    EXPECT_EQ(g_AreaToolActive, 1);
    EXPECT_EQ(m_AreaSelector.Mode, 1);
    EXPECT_EQ(m_AreaSelector.Stage, 0);
    EXPECT_EQ(GetRailLayingWindowView().Rows, RailCostRows::Amounts);

    // A selection under way is kept.
    m_AreaSelector.Stage = 1;
    m_AreaSelector.CornerX[0] = 1;
    m_AreaSelector.CornerX[1] = 4;
    Frame();
    EXPECT_EQ(m_AreaSelector.Stage, 1);
    EXPECT_EQ(GetRailLayingWindowView().Rows, RailCostRows::Dashes);

    // The lay mode never starts one, and no selector means single cells.
    m_AreaSelector.Mode = 0;
    g_AreaToolActive = 0;
    g_RailWindowChoice.SubMode = 0;
    Frame();
    EXPECT_EQ(m_AreaSelector.Mode, 0);
    EXPECT_EQ(g_AreaToolActive, 0);
    // The option is still on here, so UsesArea can only be false because the selector is missing.
    g_pAreaSelector = nullptr;
    g_RailWindowChoice.SubMode = 1;
    Frame();
    EXPECT_FALSE(GetRailLayingWindowView().UsesArea);
}

TEST_F(RailWindowTest, TheLayModeBoxStandsBelowThePreview)
{
    const RailLayingWindowView v = GetRailLayingWindowView();
    EXPECT_EQ(v.Mode, 0);
    EXPECT_EQ(v.CostBoxTop, 301);
    EXPECT_EQ(v.FirstCostItem, 6);
    // A sub-mode other than remove is the lay mode.
    g_RailWindowChoice.SubMode = 5;
    EXPECT_EQ(GetRailLayingWindowView().Mode, 0);
}

TEST_F(RailWindowTest, TheWindowTextsAreBuiltIn)
{
    struct Case {
        int Item;
        const char16_t* Text;
    };
    // Items 9 and 13 are the totals of the two cost boxes. Each is the fourth text of its box,
    // counted from the first cost item of the view: 6 + 3 when laying and 10 + 3 when removing.
    const Case cases[] = {
        {0, u"レール敷設"},  {3, u"平坦レール"},   {4, u"勾配レール"},   {6, u"レールの種類"},
        {9, u"敷設費用合計"}, {13, u"撤去費用合計"}, {20, u"敷設モード"}, {21, u"撤去モード"},
    };
    for (const Case& c : cases) {
        const char16_t* t = GetWindowText(kRailLayingWindow, c.Item);
        // A null text has to end the test here, because a string cannot be built from a null
        // pointer on the next line.
        ASSERT_NE(t, nullptr) << c.Item;
        EXPECT_EQ(std::u16string(t), std::u16string(c.Text)) << c.Item;
    }
}

TEST_F(RailWindowTest, TheNameRowShowsTheItemOrThePickedStructure)
{
    // The fixture does not save the name table, so this test keeps the three entries it changes
    // and puts them back at its end. Use EXPECT and not ASSERT in between: a failed ASSERT returns
    // at once and would leave the changed names behind.
    const StructureNameEntry saved[3] = {g_StructureNames[56][0], g_StructureNames[47][1], g_StructureNames[0][0]};
    g_StructureNames[56][0].DisplayName = u"勾配";
    g_StructureNames[47][1].DisplayName = u"曲線";
    g_StructureNames[0][0].DisplayName = u"なし";
    struct Case {
        const char* Name;
        int Mode;
        int Column;
        int TargetKind;
        int TargetSub;
        const char16_t* Shown; // null: the row stays empty
    };
    // Lay mode names the chosen item, so flat rail with a start point shows the estimate's kind 47
    // variant 1. Remove mode names the picked target. With kind 0 the sub is ignored, so 7 still
    // gives entry 0; a kind of 80 or a sub of 32 or -1 lies outside the table and gives no name.
    const Case cases[] = {
        {"gradient rail", 0, 1, 0, 0, u"勾配"},
        {"flat rail while laying", 0, 0, 0, 0, u"曲線"},
        {"the picked piece", 1, 0, 47, 1, u"曲線"},
        {"nothing picked names sub 0", 1, 0, 0, 7, u"なし"},
        {"a kind past the table", 1, 0, 80, 1, nullptr},
        {"a sub past the table", 1, 0, 47, 32, nullptr},
        {"a negative sub", 1, 0, 47, -1, nullptr},
    };
    UseGrid(true);
    g_CostEstimate.FirstLaidKind = 47;
    g_CostEstimate.FirstLaidVariant = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_RailWindowChoice = {c.Mode, 0, c.Column};
        g_BuildTool.TargetCategory = c.TargetKind;
        g_BuildTool.TargetIndex = c.TargetSub;
        const RailLayingWindowView v = GetRailLayingWindowView();
        if (c.Shown == nullptr)
            EXPECT_EQ(v.Name, nullptr);
        else
            EXPECT_EQ(std::u16string(v.Name ? v.Name : u""), std::u16string(c.Shown));
        Frame(); // draws without reading past the table
    }
    g_StructureNames[56][0] = saved[0];
    g_StructureNames[47][1] = saved[1];
    g_StructureNames[0][0] = saved[2];
}

TEST_F(RailWindowTest, ThePreviewShowsTheChosenRailOrAnEmptyBox)
{
    // Collects the bounds of the triangle strips drawn since the last Frame(), as left, top,
    // right, bottom.
    auto fills = [] {
        std::vector<std::array<float, 4>> out;
        for (const GfxDrawRecord& d : g_pD3DDevice->DrawRecords())
            if (d.Call.A == kPrimTriangleStrip)
                out.push_back(BoundsOf(d));
        return out;
    };
    // Counts draws that use the preview render target as texture and are 320 px wide, which is how
    // the model picture is told from the other draws of the window.
    auto pictures = [this] {
        int n = 0;
        for (const GfxDrawRecord& d : g_pD3DDevice->DrawRecords()) {
            const std::array<float, 4> b = BoundsOf(d);
            n += d.State.Textures[0] == Lib->GetPreviewTarget()->GetTexture() && b[2] - b[0] == 320.0f;
        }
        return n;
    };
    // The rail list comes from the item table: flat rail, gradient rail.
    UseGrid(false);
    Frame();
    // SetUp emptied the rail list, so the two entries found here were filled in by the frame just
    // drawn.
    ASSERT_EQ(g_RailItemList.Counts[0], 2);
    EXPECT_EQ(g_RailItemList.Entries[0][0].Kind, 45);
    EXPECT_EQ(g_RailItemList.Entries[0][1].Kind, 56);

    // Flat rail before a start point: nothing to show, an empty dark box,
    // and the render is asked for nothing.
    g_ItemPreview.Request.ModelIndex = 4;
    Frame();
    const GameWindowRecord& w = g_GameWindows[kRailLayingWindow];
    EXPECT_EQ(g_ItemPreview.Request.Category, 0);
    Frame();
    EXPECT_EQ(pictures(), 0);
    bool darkBox = false;
    for (const std::array<float, 4>& b : fills())
        darkBox |= b[0] == w.x + 4 && b[1] == w.y + 108 && b[2] == w.x + 4 + 272;
    EXPECT_TRUE(darkBox);

    // Gradient rail: the window asks for its piece; once the render has
    // drawn a model the picture shows.
    g_RailWindowChoice.Entry = 1;
    Frame();
    EXPECT_EQ(g_ItemPreview.Request.Category, 6);
    EXPECT_EQ(g_ItemPreview.Request.Item, 1);
    // Plays the part of the renderer, which reports a finished model through this index. Set it
    // after the frame that makes the request, so that it belongs to the gradient piece and not to
    // the request before it.
    g_ItemPreview.Request.ModelIndex = 4;
    Frame();
    EXPECT_EQ(pictures(), 1);
}

TEST_F(RailWindowTest, TheScopePanelPulsesWhileAnAreaIsChosenForRemoval)
{
    // Looks in the last frame for the panel's bar by place and colour: a strip from w.x + 7 to w.x
    // + 273, with its top at w.y + 67 and a red value within 0.01 of 0xF5 / 255. Only red is
    // compared, and the small tolerance absorbs rounding.
    auto panelBar = [] {
        const GameWindowRecord& w = g_GameWindows[kRailLayingWindow];
        for (const GfxDrawRecord& d : g_pD3DDevice->DrawRecords()) {
            const std::array<float, 4> b = BoundsOf(d);
            const auto& c = d.State.PixelConstants[0];
            if (d.Call.A == kPrimTriangleStrip && b[0] == w.x + 4 + 3 && b[1] == w.y + 64 + 3 &&
                b[2] == w.x + 275 - 3 + 1 && std::abs(c[0] - 0xF5 / 255.0f) < 0.01f)
                return true;
        }
        return false;
    };
    g_pAreaSelector = &m_AreaSelector;
    m_AreaSelector.Mode = 0;
    g_RailWindowChoice = {1, 0, 0};
    // Without area removal there is no panel.
    Frame();
    EXPECT_FALSE(panelBar());
    // The frame that starts the selection draws none yet; the next ones do.
    g_OptionTable[kOptionRemoveByArea].flag = 1;
    Frame();
    EXPECT_FALSE(panelBar());
    Frame();
    EXPECT_TRUE(panelBar());
    // Not in lay mode.
    g_RailWindowChoice.SubMode = 0;
    Frame();
    EXPECT_FALSE(panelBar());
}
