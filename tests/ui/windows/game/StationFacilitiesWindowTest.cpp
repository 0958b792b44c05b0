/*
 * Drives the station facilities window through g_StationWindowChoice, which holds mode, tab and
 * entry, and checks it by two routes. GetStationWindowView returns the computed layout, prices,
 * names and slider limits without a draw. Frame draws the window once, and the tests then read
 * what that draw left in the shared globals: hit rectangles in g_UiParts, the chosen item in
 * g_BuildTool, the preview request, the build level and the item list. The fixture saves the
 * choice, tool, price, option, list and preview state and puts it back afterwards, so the tests
 * can overwrite these globals freely.
 */
#include "ui/windows/game/StationFacilitiesWindow.h"

#include "core/GameOptions.h"
#include "math/MapView.h"
#include "sim/CostEstimate.h"
#include "sim/Prices.h"
#include "sim/StructPriceTable.h"
#include "ui/BuildItemLists.h"
#include "ui/BuildItemPreview.h"
#include "ui/GameOptionsApply.h"
#include "ui/LanguageTexts.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"
#include "construction/BuildTool.h"
#include "world/CursorInfo.h"
#include "construction/ToolCursor.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Gives the tests a station window with known inputs: mode, tab and entry zero, the height cut
// off, and build level and ground level equal. A test changes just the inputs it is about.
class StationWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Choice = g_StationWindowChoice;
        m_Tool = g_BuildTool;
        m_Total = g_BuildCostTotal;
        m_Estimate = g_CostEstimate;
        m_Option = g_OptionTable[kOptionHeightCut];
        m_Level = g_BuildLevelSetting;
        m_Ground = g_CursorGroundLevel;
        m_Prices = g_PriceServices;
        // Has to follow the copy into m_Prices above, or TearDown would put this function back
        // instead of the earlier one.
        g_PriceServices.GetBuildPrice = GetStructBuildPrice;
        std::memcpy(m_Platforms, g_StationTypePlatforms, sizeof m_Platforms);
        std::memcpy(m_Lengths, g_StationTypePlatformLength, sizeof m_Lengths);
        m_List = g_StationItemList;
        m_Preview = g_ItemPreview;

        g_InGameUi = 1;
        g_StationItemList = {};
        g_ItemPreview = {};
        g_StationWindowChoice = {};
        g_BuildTool = {};
        g_BuildCostTotal = -1;
        // The members are filled by position, so a new or moved member in CostEstimateState
        // changes which one receives -1.
        g_CostEstimate = CostEstimateState{{}, {}, -1, 0, 0, 0, 0, 0};
        g_OptionTable[kOptionHeightCut].flag = 0;
        // Level and ground start equal, so a station stands at height zero until a test sets them
        // apart.
        g_BuildLevelSetting = 2;
        g_CursorGroundLevel = 2;
        // Length 5 is the short station and 7 the long one in these tests; both arrays are indexed
        // by station type, the Sub value of a station item.
        for (int t = 0; t < kStationTypeCount; ++t) {
            g_StationTypePlatforms[t] = 1;
            g_StationTypePlatformLength[t] = 5;
        }
        g_UiParts[kStationWindowLowerAreaPart].Kind = kUiPartArea;
        g_UiParts[kStationWindowUpperAreaPart].Kind = kUiPartArea;
        // Runs over part ids, so the ids from the preview to the platforms box must stay
        // consecutive.
        for (int part = kStationWindowPreviewPart; part <= kStationWindowPlatformsPart; ++part)
            g_UiParts[part].Kind = kUiPartClickable;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kStationFacilitiesWindow);
    }
    void TearDown() override
    {
        // The saved values go back before the base fixture tears down, the reverse of the order in
        // SetUp.
        g_StationWindowChoice = m_Choice;
        g_BuildTool = m_Tool;
        g_BuildCostTotal = m_Total;
        g_CostEstimate = m_Estimate;
        g_OptionTable[kOptionHeightCut] = m_Option;
        g_BuildLevelSetting = m_Level;
        g_CursorGroundLevel = m_Ground;
        std::memcpy(g_StationTypePlatforms, m_Platforms, sizeof m_Platforms);
        std::memcpy(g_StationTypePlatformLength, m_Lengths, sizeof m_Lengths);
        g_PriceServices = m_Prices;
        g_StationItemList = m_List;
        g_ItemPreview = m_Preview;
        WindowContentsFixture::TearDown();
    }

    // Marks the window's parts as not drawn. The loop needs the lower area part to have the lowest
    // id and the platforms part the highest; a part outside that range would keep the rectangle of
    // an earlier frame.
    static void ClearHits()
    {
        for (int part = kStationWindowLowerAreaPart; part <= kStationWindowPlatformsPart; ++part) {
            UiPart& p = g_UiParts[part];
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
    }
    // Tells a drawn part by its top edge alone: ClearHits leaves -1 there, and a part that the
    // draw registers overwrites it.
    static bool Registered(int part) { return g_UiParts[part].HitTop != -1; }
    // Draws one frame at the position in the window's record. The hits are cleared first, so a
    // part that this mode does not draw cannot pass as registered through an earlier case.
    static void Frame(int alpha = 255)
    {
        ClearHits();
        g_pD3DDevice->ClearCallLog();
        const GameWindowRecord& w = g_GameWindows[kStationFacilitiesWindow];
        DrawStationFacilitiesWindow(w.x, w.y, alpha);
    }

private:
    // The copies below hold the shared state from SetUp to TearDown.
    StationItemList m_List{};
    ItemPreviewState m_Preview{};
    PriceServices m_Prices{};
    ToolWindowChoice m_Choice{};
    BuildToolRecord m_Tool{};
    int64_t m_Total = 0;
    CostEstimateState m_Estimate{};
    GameOptionEntry m_Option{};
    int32_t m_Level = 0;
    int32_t m_Ground = 0;
    int32_t m_Platforms[kStationTypeCount]{};
    int32_t m_Lengths[kStationTypeCount]{};
};

// Walks through both modes and the three tabs and compares which parts receive a hit rectangle and
// where the two areas stand.
TEST_F(StationWindowTest, EachModeAndTabRegistersItsControls)
{
    struct Case {
        const char* Name;
        int Mode;
        int Tab;
        int Entry;
        bool Slider;
        bool StationBoxes;
        // Offset of the preview from the window's top; the lower area begins at the same height.
        int PreviewTop;
        int UpperHeight;
        int LowerHeight;
    };
    // Building puts the preview at 142, removing at 64. The lower area is as high as the preview,
    // 219, and 34 more when the size and platform boxes show: 219 + 34 = 253. The slider shows for
    // the elevated and underground stations and for removal on either tab.
    const Case cases[] = {
        {"country station", 0, 0, 0, false, true, 142, 142, 253},
        {"elevated station", 0, 0, 1, true, true, 142, 142, 253},
        {"underground station", 0, 0, 2, true, true, 142, 142, 253},
        {"marshalling yard", 0, 0, 3, false, true, 142, 142, 253},
        {"station square", 0, 1, 0, false, false, 142, 142, 219},
        {"material yard", 0, 2, 2, false, false, 142, 142, 219},
        {"removing, stations tab", 1, 0, 0, true, false, 64, 64, 219},
        {"removing, yards tab", 1, 2, 1, true, false, 64, 64, 219},
    };
    // Nine buttons for the four, two and three items of the three tabs. They show together
    // whichever tab is chosen, and vanish in removal mode.
    const std::vector<int> items = {245, 246, 247, 248, 249, 250, 251, 252, 253};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_StationWindowChoice = {c.Mode, c.Tab, c.Entry};
        Frame();
        const GameWindowRecord& w = g_GameWindows[kStationFacilitiesWindow];
        EXPECT_EQ(w.x, g_UiOriginX);
        EXPECT_EQ(w.y, g_UiOriginY + 69);
        // The two mode buttons keep their place in both modes, 17 pixels apart.
        EXPECT_EQ(g_UiParts[kStationWindowModePart].HitTop, w.y + 20);
        EXPECT_EQ(g_UiParts[kStationWindowModePart + 1].HitTop, w.y + 37);
        for (int part : items)
            EXPECT_EQ(Registered(part), c.Mode == 0) << part;
        EXPECT_EQ(Registered(kStationWindowSliderPart), c.Slider);
        EXPECT_EQ(Registered(kStationWindowSizePart), c.StationBoxes);
        EXPECT_EQ(Registered(kStationWindowPlatformsPart), c.StationBoxes);
        const UiPart& preview = g_UiParts[kStationWindowPreviewPart];
        EXPECT_EQ(preview.HitLeft, w.x + 4);
        EXPECT_EQ(preview.HitTop, w.y + c.PreviewTop);
        // Right and bottom edges are inclusive, so a size is the difference plus one.
        EXPECT_EQ(preview.HitRight - preview.HitLeft + 1, 292);
        EXPECT_EQ(preview.HitBottom - preview.HitTop + 1, 219);
        const UiPart& upper = g_UiParts[kStationWindowUpperAreaPart];
        EXPECT_EQ(upper.HitLeft, 0);
        EXPECT_EQ(upper.HitTop, w.y + 5);
        // The upper area starts 5 below the window's top but is as high as the preview's offset.
        // With 142 it covers rows 5 to 146 and so overlaps the first five rows of the lower area.
        EXPECT_EQ(upper.HitBottom - upper.HitTop + 1, c.UpperHeight);
        const UiPart& lower = g_UiParts[kStationWindowLowerAreaPart];
        EXPECT_EQ(lower.HitLeft, 0);
        EXPECT_EQ(lower.HitTop, w.y + c.PreviewTop);
        // Both areas begin at screen column 0 and not at the window's left edge, so the width
        // includes w.x; the last column is w.x + 295.
        EXPECT_EQ(lower.HitRight - lower.HitLeft + 1, w.x + 296);
        EXPECT_EQ(lower.HitBottom - lower.HitTop + 1, c.LowerHeight);
        if (c.Slider) {
            EXPECT_GE(g_UiParts[kStationWindowSliderPart].HitLeft, w.x + 295);
            // Twelve steps of 18 pixels make 216, so with the preview at 142 the slider must reach
            // at least row 142 + 1 + 216 - 1 = 358 of the window.
            EXPECT_GE(g_UiParts[kStationWindowSliderPart].HitBottom, w.y + c.PreviewTop + 1 + 12 * 18 - 1);
        }
    }
}

// Fixes the place of the nine item buttons, which are not laid out in the order of their part
// numbers: 251 to 253 fill the middle column and 249 and 250 the right one.
TEST_F(StationWindowTest, TheItemButtonsStandInThreeColumns)
{
    Frame();
    const GameWindowRecord& w = g_GameWindows[kStationFacilitiesWindow];
    const int width = ScaleUiSize(182, kStationFacilitiesWindow);
    // Neighbouring columns overlap by 4 pixels. At an unscaled width of 182 they start at 0, 178
    // and 356. The rows are 17 apart: 64, 81, 98, 115.
    const int column = width - 4;
    struct Case {
        int Part;
        int Left;
        int Top;
    };
    const Case cases[] = {
        {245, 0, 64},          {246, 0, 81},          {247, 0, 98},          {248, 0, 115},
        {251, column, 64},     {252, column, 81},     {253, column, 98},
        {249, 2 * column, 64}, {250, 2 * column, 81},
    };
    for (const Case& c : cases) {
        const UiPart& p = g_UiParts[c.Part];
        EXPECT_EQ(p.HitLeft, w.x + c.Left) << c.Part;
        EXPECT_EQ(p.HitTop, w.y + c.Top) << c.Part;
        EXPECT_EQ(p.HitRight - p.HitLeft + 1, width) << c.Part;
    }
}

// Follows a choice from tab and entry to the item in g_BuildTool, including entries and tabs
// outside the table, which must give an empty item instead of a read past the end.
TEST_F(StationWindowTest, TheChosenItemCarriesItsStationTypesSize)
{
    struct Case {
        const char* Name;
        int Tab;
        int Entry;
        int32_t Kind;
        int32_t Sub;
        int32_t Platforms;
        int32_t Length;
        int CostBoxTop;
        int FirstCostItem;
    };
    // The two layout values follow different inputs. CostBoxTop depends on the item: 406 for a
    // station and 372 for anything else, an empty item included. FirstCostItem depends on the tab:
    // 17 for tab 0 and 7 for the others. The negative entry on tab 0 shows the difference with 372
    // and 17. The squares stand in reverse, entry 0 being Sub 1.
    const Case cases[] = {
        {"country station", 0, 0, 57, 0, 1, 5, 406, 17},
        {"underground station", 0, 2, 57, 2, 3, 7, 406, 17},
        {"marshalling yard", 0, 3, 57, 3, 4, 5, 406, 17},
        {"first station square", 1, 0, 38, 1, 0, 0, 372, 7},
        {"second station square", 1, 1, 38, 0, 0, 0, 372, 7},
        {"large material yard", 2, 2, 40, 15, 0, 0, 372, 7},
        {"an entry past the tab", 1, 2, 0, 0, 0, 0, 372, 7},
        {"a negative entry", 0, -1, 0, 0, 0, 0, 372, 17},
        {"a tab past the three", 3, 0, 0, 0, 0, 0, 372, 7},
    };
    // Types 2 and 3 get sizes of their own, so a size taken from the wrong type shows up. Type 3
    // keeps the length 5 from SetUp.
    g_StationTypePlatforms[2] = 3;
    g_StationTypePlatformLength[2] = 7;
    g_StationTypePlatforms[3] = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_StationWindowChoice = {0, c.Tab, c.Entry};
        // Clears the item of the previous case, so the values checked below come from this frame.
        g_BuildTool = {};
        // Every entry stands turned twice; the chosen one hands its turn over.
        for (auto& row : g_StationItemList.Entries)
            for (BuildItemEntry& e : row)
                e.Direction = 2;
        const StationWindowView v = GetStationWindowView();
        EXPECT_EQ(v.CostBoxTop, c.CostBoxTop);
        EXPECT_EQ(v.FirstCostItem, c.FirstCostItem);
        EXPECT_EQ(v.IsStation, c.Kind == 57);
        Frame();
        EXPECT_EQ(g_BuildTool.ItemCategory, c.Kind);
        EXPECT_EQ(g_BuildTool.ItemIndex, c.Sub);
        // Platforms land in ItemTracks and the length in ItemLength; squares and yards have
        // neither and carry 0.
        EXPECT_EQ(g_BuildTool.ItemTracks, c.Platforms);
        EXPECT_EQ(g_BuildTool.ItemLength, c.Length);
        // An empty item has no list entry to take a turn from, so its direction stays 0.
        EXPECT_EQ(g_BuildTool.ItemDirection, c.Kind == 0 ? 0 : 2);
        if (c.Kind == 0) {
            EXPECT_EQ(g_BuildCostTotal, 0);
        }
    }
}

// Recomputes the price of each choice with the cost functions and compares it with the view's rows
// and total.
TEST_F(StationWindowTest, BuildCostsPriceAStationAboveTheGroundAndOtherItemsAtTheirPrice)
{
    struct Case {
        const char* Name;
        int Tab;
        int Entry;
    };
    const Case cases[] = {
        {"country station", 0, 0},
        {"elevated station", 0, 1},
        {"long underground station", 0, 2},
        {"station square", 1, 0},
        {"small material yard", 2, 0},
    };
    g_StationTypePlatforms[2] = 2;
    g_StationTypePlatformLength[2] = 7;
    // Stands in the estimate as the cost of the site; the view must pass it on as the second
    // amount and add it to the total.
    g_CostEstimate.Last.Total = 250000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_StationWindowChoice = {0, c.Tab, c.Entry};
        // Level 7 over ground 3 gives the height 4 that is passed to CalcStructureCost below.
        // Changing either number means changing that argument too.
        g_BuildLevelSetting = 7;
        g_CursorGroundLevel = 3;
        const StationWindowView v = GetStationWindowView();
        const StationWindowItem item = kStationWindowTabItems[c.Tab].Items[c.Entry];
        // A station's price depends on height, length and platforms; a square or yard is priced by
        // kind and sub alone, so the levels set above leave it unchanged.
        const int64_t construction =
            c.Tab == 0 ? CalcStructureCost(57, item.Sub, 4, 0, g_StationTypePlatformLength[item.Sub],
                                           g_StationTypePlatforms[item.Sub])
                       : CalcStructurePrice(item.Kind, item.Sub, 0);
        EXPECT_EQ(v.Rows, StationCostRows::Amounts);
        EXPECT_EQ(v.Amounts[0], construction);
        EXPECT_EQ(v.Amounts[1], 250000);
        EXPECT_EQ(v.CostTotal, construction + 250000);
        // Squares and yards also show the materials they consume.
        EXPECT_EQ(v.ShowsMaterials, c.Tab != 0);
        // Stations report 0 materials.
        EXPECT_EQ(v.Materials, c.Tab != 0 ? GetStructMaterialCount(item.Kind, item.Sub) : 0);
    }
    // The elevated station costs more the higher it stands above the ground.
    g_StationWindowChoice = {0, 0, 1};
    // The ground is still 3 from the loop, so this compares a height of 1 with a height of 6.
    g_BuildLevelSetting = 4;
    const int64_t low = GetStationWindowView().Amounts[0];
    g_BuildLevelSetting = 9;
    EXPECT_GT(GetStationWindowView().Amounts[0], low);
    // A long station costs half as much again as a short one.
    g_StationWindowChoice = {0, 0, 0};
    // The build level stays at 9 for both readings, so the length is the one thing that differs.
    const int64_t shortStation = GetStationWindowView().Amounts[0];
    g_StationTypePlatformLength[0] = 7;
    // The half is an integer division and drops the fraction: a short station at 101 would make a
    // long one cost 101 + 50 = 151.
    EXPECT_EQ(GetStationWindowView().Amounts[0], shortStation + shortStation / 2);
}

// In removal mode the price comes from the Target fields of g_BuildTool, the structure under the
// cursor, and not from the chosen entry.
TEST_F(StationWindowTest, RemovalPricesThePickedFacility)
{
    struct Case {
        const char* Name;
        int Tab;
        int Kind;
        int Sub;
        int FirstCostItem;
        bool Amounts;
    };
    // FirstCostItem follows the tab even here: 21 on the stations tab with nothing picked, 11 on
    // the other tabs even when a station is picked. Both are 4 more than in build mode.
    const Case cases[] = {
        {"nothing picked", 0, 0, 0, 21, false},
        {"a station from the stations tab", 0, 57, 1, 21, true},
        {"a station from the yards tab", 2, 57, 1, 21, true},
        {"a station square", 1, 38, 0, 11, true},
        {"a material yard", 2, 40, 14, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_StationWindowChoice = {1, c.Tab, 0};
        g_BuildTool = {};
        g_BuildTool.TargetCategory = c.Kind;
        g_BuildTool.TargetIndex = c.Sub;
        g_BuildTool.TargetLength = 7;
        g_BuildTool.TargetTracks = 2;
        // The same position and level go into the clearing estimate below, so the two places must
        // agree.
        g_BuildTool.CursorX = 30;
        g_BuildTool.CursorY = 40;
        g_BuildTool.CursorLevel = 2;
        const StationWindowView v = GetStationWindowView();
        EXPECT_EQ(v.CostBoxTop, 293);
        EXPECT_EQ(v.FirstCostItem, c.FirstCostItem);
        EXPECT_TRUE(v.ShowsSlider);
        EXPECT_EQ(v.Rows, c.Amounts ? StationCostRows::Amounts : StationCostRows::Empty);
        if (!c.Amounts) {
            EXPECT_EQ(v.CostTotal, 0);
            // With nothing picked there is no kind to price, so the cost functions below are
            // skipped.
            continue;
        }
        // The picked cell's record prices the removal only from the
        // stations tab.
        const int64_t removal = c.Tab == 0 ? CalcPickedStructureRemovalCost(c.Kind, c.Sub, 0, 7, 2, 0)
                                           : CalcDemolitionCost(c.Kind, c.Sub, 0);
        // The clearing cost is taken for the footprint at the cursor, in the order x, y, level,
        // and is the same for either tab.
        const int64_t site = EstimateFootprintClearingCost(c.Kind, c.Sub, 0, 30, 40, 2);
        EXPECT_EQ(v.Amounts[0], removal);
        EXPECT_EQ(v.Amounts[1], site);
        EXPECT_EQ(v.CostTotal, removal + site);
    }
}

// Covers the limits of the level slider with the height cut off and on.
TEST_F(StationWindowTest, TheSliderAllowsLevelsUpToTheHeightCutAndMarksTheGround)
{
    g_StationWindowChoice = {0, 0, 1};
    g_CursorGroundLevel = 5;
    // With the option off the slider reaches its full 12 levels.
    EXPECT_EQ(GetStationWindowView().SliderHigh, 12);
    // The mark is one less than the ground level: ground 5 gives mark 4.
    EXPECT_EQ(GetStationWindowView().GroundMark, 4);
    g_OptionTable[kOptionHeightCut].flag = 1;
    // The value counts once the flag is set, and then lowers the top from 12 to 9.
    g_OptionTable[kOptionHeightCut].value = 9;
    EXPECT_EQ(GetStationWindowView().SliderHigh, 9);
}

TEST_F(StationWindowTest, EveryFrameSetsTheBuildLevelFromTheCursorBlock)
{
    g_BuildTool.CursorX = 12;
    g_BuildTool.CursorY = 34;
    // A level above 11, the highest allowed below, so a frame that left the setting alone would
    // fail.
    g_BuildLevelSetting = 15;
    // GetBlockLevel takes y before x. The level is read before the frame, so the expectation does
    // not depend on the draw.
    const int expected = GetBlockLevel(34, 12);
    Frame();
    EXPECT_EQ(g_BuildLevelSetting, expected);
    EXPECT_LE(g_BuildLevelSetting, 11);
}

TEST_F(StationWindowTest, TheNamesComeFromTheStructureNamesWithinTheTable)
{
    // The name table is shared and not covered by the fixture, so the entry is kept here and put
    // back at the end.
    const StructureNameEntry saved = g_StructureNames[57][1];
    g_StructureNames[57][1].DisplayName = u"高架";
    g_StationWindowChoice = {0, 0, 1};
    const StationWindowView v = GetStationWindowView();
    // Must stop the test on null, because building a string from a null pointer is undefined.
    ASSERT_NE(v.Name, nullptr);
    EXPECT_EQ(std::u16string(v.Name), u"高架");
    // A picked structure outside the name table shows no name and draws.
    g_StationWindowChoice = {1, 0, 0};
    // Kinds just above the station kind 57, far above it and below zero, each with a sub of 40.
    for (int kind : {58, 200, -3}) {
        g_BuildTool.TargetCategory = kind;
        g_BuildTool.TargetIndex = 40;
        EXPECT_EQ(GetStationWindowView().Name, nullptr) << kind;
        Frame();
    }
    g_StructureNames[57][1] = saved;
}

// Looks the window's texts up by item number and compares their characters, not their pointers.
TEST_F(StationWindowTest, TheWindowTextsAreBuiltIn)
{
    struct Case {
        int Item;
        const char16_t* Text;
    };
    const Case cases[] = {
        {7, u"鉄道関連施設の種類"}, {17, u"駅の種類"},  {25, u"資材消費数"},       {33, u"駅のサイズ"},
        {34, u"ショート"},           {35, u"ロング"},    {37, u"ホーム数（番線）"}, {40, u"建設モード"},
        {41, u"撤去モード"},
    };
    for (const Case& c : cases) {
        const char16_t* t = GetWindowText(kStationFacilitiesWindow, c.Item);
        ASSERT_NE(t, nullptr) << c.Item;
        EXPECT_EQ(std::u16string(t), std::u16string(c.Text)) << c.Item;
    }
}

// Checks how a choice is turned into a preview request, which numbers stations differently from
// the build tool.
TEST_F(StationWindowTest, ThePreviewShowsTheChosenItemWithItsPlatforms)
{
    g_StationTypePlatforms[1] = 3;
    g_StationTypePlatformLength[1] = 7;
    struct Case {
        const char* Name;
        int Mode;
        int Tab;
        int Entry;
        int32_t Kind;
        int32_t Index;
        int32_t Variant;
        int32_t Length;
    };
    // A station is requested as category 5 instead of 57: the item is the platform count less one,
    // the variant is the station type and the level carries the length. Three platforms of type 1
    // at length 7 give 5, 2, 1, 7. Squares and yards pass kind and sub unchanged, with 0 for the
    // rest.
    const Case cases[] = {
        {"elevated station, 3 long platforms", 0, 0, 1, 5, 2, 1, 7},
        {"country station", 0, 0, 0, 5, 0, 0, 5},
        {"second station square", 0, 1, 1, 38, 0, 0, 0},
        {"small material yard", 0, 2, 0, 40, 13, 0, 0},
        {"the picked station", 1, 2, 0, 5, 3, 2, 5},
    };
    // The picked structure: an underground station of four platforms.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_StationWindowChoice = {c.Mode, c.Tab, c.Entry};
        // The picked structure is set in the build cases too, where it must have no influence. Its
        // length stays 0, yet the preview is expected to ask for length 5.
        g_BuildTool = {};
        g_BuildTool.TargetCategory = 57;
        g_BuildTool.TargetIndex = 2;
        g_BuildTool.TargetTracks = 4;
        Frame();
        EXPECT_EQ(g_ItemPreview.Request.Category, c.Kind);
        EXPECT_EQ(g_ItemPreview.Request.Item, c.Index);
        EXPECT_EQ(g_ItemPreview.Request.Variant, c.Variant);
        EXPECT_EQ(g_ItemPreview.Request.Level, c.Length);
    }
    // The rows come from the item table.
    EXPECT_EQ(g_StationItemList.Counts[0], 4);
    EXPECT_EQ(g_StationItemList.Counts[1], 2);
    EXPECT_EQ(g_StationItemList.Counts[2], 3);
    // SetUp emptied the list, so the frames above filled it; 15 is also the Sub that the large
    // material yard hands to the build tool.
    EXPECT_EQ(g_StationItemList.Entries[2][2].Sub, 15);
}
