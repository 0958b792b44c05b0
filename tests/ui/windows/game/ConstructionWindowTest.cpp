/*
 * Draws frames of the construction window on a recording device and compares what they leave
 * behind with expected layouts, prices and texts. A test sets the globals the window reads
 * (choice, item list, options, map mode, area selector), draws a frame, then looks at the hit
 * rectangles, the build tool, the cost total, the recorded draws and the view. The frame does the
 * writing, so the build tool and the total are read after it. The item list depends on the map
 * mode and has to be rebuilt once that mode changes, before an entry is chosen. Area selection
 * takes two frames: one starts it, the next draws its panel.
 */
#include "ui/windows/game/ConstructionWindow.h"

#include "core/GameOptions.h"
#include "sim/CostEstimate.h"
#include "sim/Prices.h"
#include "sim/StructPriceTable.h"
#include "ui/BuildItemLists.h"
#include "ui/BuildItemPreview.h"
#include "ui/BuildItemTable.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/LanguageTexts.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"
#include "world/AreaSelector.h"
#include "construction/BuildTool.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

// Plain RGB with no alpha, because PanelFill compares it before putting the alpha byte back on
// top.
constexpr uint32_t kConsWinPanelColour = 0xF5D675;

} // namespace

// Saves the globals the window reads or writes, gives each test the same blank state and puts the
// saved values back. A test that changes a global not held here has to restore it itself, as the
// removal test does with a structure name.
class ConstructionWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Choice = g_ConstructionWindowChoice;
        m_List = g_ConstructionItemList;
        m_Tool = g_BuildTool;
        m_Total = g_BuildCostTotal;
        m_AreaActive = g_AreaToolActive;
        m_Estimate = g_CostEstimate;
        m_Selector = g_pAreaSelector;
        // Whole entries are kept, so both the flag and the value of an option come back.
        for (int k = 0; k < 3; ++k)
            m_Options[k] = g_OptionTable[kOptions[k]];
        m_Prices = g_PriceServices;
        m_Preview = g_ItemPreview;
        m_TabCount = g_ConstructionTabCount;
        m_MapMode = g_MapConstructionMode;

        // The expected prices come from CalcStructurePrice and must be above zero, so the build
        // price service is pointed at the structure price function.
        g_PriceServices.GetBuildPrice = GetStructBuildPrice;
        g_InGameUi = 1;
        g_ConstructionWindowChoice = {};
        g_ConstructionItemList = {};
        g_ItemPreview = {};
        g_BuildTool = {};
        // The value -1 marks a total that no frame has written. It tells a total left alone (still
        // -1) from one set to 0 because there is nothing to price.
        g_BuildCostTotal = -1;
        g_AreaToolActive = 0;
        // The values are positional and follow the declaration order of CostEstimateState; a field
        // inserted there shifts them.
        g_CostEstimate = CostEstimateState{{}, {}, -1, 0, 0, 0, 0, 0};
        g_pAreaSelector = nullptr;
        for (int option : kOptions)
            g_OptionTable[option].flag = 0;
        // Twelve tabs go with the game mode set below. The two are separate globals, so a test
        // that changes one does not change the other.
        g_ConstructionTabCount = kConstructionGameTabs;
        g_MapConstructionMode = 0;
        // The options of map construction read the game's mode (the fixture
        // puts the hooks back).
        g_GameHooks.IsMapConstructionMode = [] { return static_cast<int>(g_MapConstructionMode); };
        // The two hit areas register only while their parts have the area kind; the end of the tab
        // block test gives them another kind and expects them to stay out.
        g_UiParts[kConstructionLowerAreaPart].Kind = kUiPartArea;
        g_UiParts[kConstructionUpperAreaPart].Kind = kUiPartArea;
        // Relies on the part numbers running without a gap from the preview to the last tab.
        // ClearHits makes the same assumption, starting from the lower area.
        for (int part = kConstructionPreviewPart; part < kConstructionTabPart + kConstructionTabs; ++part)
            g_UiParts[part].Kind = kUiPartClickable;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kConstructionWindow);
    }
    // The base fixture is torn down last, the reverse of SetUp, so its own restoring is not
    // overwritten by the values put back here.
    void TearDown() override
    {
        g_ConstructionWindowChoice = m_Choice;
        g_ConstructionItemList = m_List;
        g_BuildTool = m_Tool;
        g_BuildCostTotal = m_Total;
        g_AreaToolActive = m_AreaActive;
        g_CostEstimate = m_Estimate;
        // The pointer may still lead to m_AreaSelector, which dies with the fixture, so it has to
        // be put back here.
        g_pAreaSelector = m_Selector;
        for (int k = 0; k < 3; ++k)
            g_OptionTable[kOptions[k]] = m_Options[k];
        g_PriceServices = m_Prices;
        g_ItemPreview = m_Preview;
        g_ConstructionTabCount = m_TabCount;
        g_MapConstructionMode = m_MapMode;
        WindowContentsFixture::TearDown();
    }

    static void ClearHits()
    {
        // A top of -1 stands for "not registered in this frame". Without this reset a part drawn
        // in an earlier case would still look registered in the next one.
        for (int part = kConstructionLowerAreaPart; part < kConstructionTabPart + kConstructionTabs; ++part) {
            UiPart& p = g_UiParts[part];
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
    }
    // Means something only after ClearHits and a draw, that is, after Frame.
    static bool Registered(int part) { return g_UiParts[part].HitTop != -1; }
    // Draws one frame from a clean start: old hit rectangles and recorded calls are dropped first,
    // so Registered and PanelFill speak of this frame alone. The frame may move the window's
    // record to follow the UI origin, so tests read the position afterwards.
    static void Frame(int alpha = 255)
    {
        ClearHits();
        g_pD3DDevice->ClearCallLog();
        const GameWindowRecord& w = g_GameWindows[kConstructionWindow];
        DrawConstructionWindow(w.x, w.y, alpha);
    }
    // The first bar of the "Scope Mode" panel, if one was drawn.
    std::optional<Fill> PanelFill() const
    {
        // The draws are searched in recorded order and the first one that passes the primitive,
        // colour and width checks is returned; no match gives an empty result.
        for (const GfxDrawRecord& d : Draws()) {
            if (d.Call.A != kPrimTriangleStrip && d.Call.A != kPrimTriangleList)
                continue;
            const auto& c = d.State.PixelConstants[0];
            // Adding a half rounds to the nearest byte. The colour 0xF5 is 245 / 255 as a float,
            // and if it came back as 244.99 plain truncation would give 244 and miss the panel.
            const auto byte = [](float f) { return static_cast<uint32_t>(f * 255.0f + 0.5f); };
            const uint32_t rgb = byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2]);
            if (rgb != kConsWinPanelColour)
                continue;
            // The panel's bars span the preview; small glyphs of the same
            // colour are not it.
            const std::array<float, 4> b = BoundsOf(d);
            // The preview is 294 pixels wide in build mode and 292 in removal mode, so a limit of
            // 200 keeps the panel's bars and drops narrow shapes.
            if (b[2] - b[0] < 200.0f)
                continue;
            return Fill{b[0], b[1], b[2], b[3], byte(c[3]) << 24 | rgb};
        }
        return std::nullopt;
    }
    // Starts from a fresh selector, so nothing an earlier frame did to it carries over. Corners
    // are stored as given, unsorted, which lets a case pass them swapped. The global points at the
    // fixture's member, so a test can read back what the frame changed.
    void UseSelector(int mode, int stage, int x0, int y0, int x1, int y1)
    {
        m_AreaSelector = CAreaSelector{};
        m_AreaSelector.Mode = mode;
        m_AreaSelector.Stage = stage;
        m_AreaSelector.CornerX[0] = x0;
        m_AreaSelector.CornerY[0] = y0;
        m_AreaSelector.CornerX[1] = x1;
        m_AreaSelector.CornerY[1] = y1;
        g_pAreaSelector = &m_AreaSelector;
    }
    // Chooses entry `entry` of tab `tab` in build mode.
    static void Choose(int tab, int entry)
    {
        // Sets the choice without drawing; the build tool learns of it in the next Frame. The tab
        // indexes the entry array unchecked, so a test of a bad tab has to set the Tab field
        // directly.
        g_BuildTool.ConstructionSubMode = 0;
        g_ConstructionWindowChoice.Tab = tab;
        g_ConstructionWindowChoice.Entry[tab] = entry;
    }

    CAreaSelector m_AreaSelector;

private:
    // Position k here belongs to position k of m_Options, in both the saving and the restoring
    // loop.
    static constexpr int kOptions[3] = {kOptionHeightCut, kOptionRemoveByArea, kOptionBuildByArea};
    ConstructionWindowChoice m_Choice{};
    ConstructionItemList m_List{};
    BuildToolRecord m_Tool{};
    int64_t m_Total = 0;
    int32_t m_AreaActive = 0;
    CostEstimateState m_Estimate{};
    CAreaSelector* m_Selector = nullptr;
    GameOptionEntry m_Options[3]{};
    PriceServices m_Prices{};
    ItemPreviewState m_Preview{};
    int32_t m_TabCount = 0;
    int32_t m_MapMode = 0;
};

TEST_F(ConstructionWindowTest, TheTabBlockAndEverythingBelowItFollowTheTabCount)
{
    // L is the expected bottom of the tab block below the window's top: 64 + 17 * rows + 10, so
    // four rows give 142 and five give 159. Removal mode shows no tabs but reports the same value.
    struct Case {
        int TabCount;
        int Mode;
        int L;
    };
    // 12 tabs fill four rows, 15 tabs five: everything below moves 17 px.
    const Case cases[] = {{12, 0, 142}, {15, 0, 159}, {12, 1, 142}, {15, 1, 159}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.TabCount << " tabs, mode " << c.Mode);
        g_ConstructionTabCount = c.TabCount;
        g_BuildTool.ConstructionSubMode = c.Mode;
        // An origin away from zero separates screen coordinates from window ones. The window lands
        // at (64, 36 + 69) = (64, 105), and a hit rectangle that forgot to add its position would
        // fail.
        g_UiOriginX = 64;
        g_UiOriginY = 36;
        Frame();
        const GameWindowRecord& w = g_GameWindows[kConstructionWindow];
        EXPECT_EQ(w.x, 64);
        EXPECT_EQ(w.y, 36 + 69);
        const ConstructionWindowView v = GetConstructionWindowView();
        EXPECT_EQ(v.TabBlockBottom, c.L);

        const int frame = ScaleUiSize(240, kConstructionWindow);
        for (int m = 0; m < 2; ++m) {
            // Hit rectangles include their right and bottom edges, hence the + 1 wherever a width
            // or height is worked out.
            EXPECT_EQ(g_UiParts[kConstructionModePart + m].HitTop, w.y + 20 + 17 * m) << m;
            EXPECT_EQ(g_UiParts[kConstructionModePart + m].HitRight - g_UiParts[kConstructionModePart + m].HitLeft + 1,
                      frame);
        }
        // The tabs stand in rows of three, only in build mode and only as
        // many as are shown.
        const int tabWidth = ScaleUiSize(190, kConstructionWindow);
        // Goes through the hidden tabs too, to see that they stay unregistered. Tab 7, for
        // example, is in column 1 of row 2: its left is w.x + tabWidth - 4 and its top 105 + 64 +
        // 34 = 203.
        for (int t = 0; t < kConstructionTabs; ++t) {
            const UiPart& p = g_UiParts[kConstructionTabPart + t];
            const bool shown = c.Mode == 0 && t < c.TabCount;
            EXPECT_EQ(Registered(kConstructionTabPart + t), shown) << t;
            if (shown) {
                EXPECT_EQ(p.HitLeft, w.x + (t % 3) * (tabWidth - 4)) << t;
                EXPECT_EQ(p.HitTop, w.y + 64 + 17 * (t / 3)) << t;
            }
        }
        const UiPart& preview = g_UiParts[kConstructionPreviewPart];
        const UiPart& upper = g_UiParts[kConstructionUpperAreaPart];
        const UiPart& lower = g_UiParts[kConstructionLowerAreaPart];
        // Both hit areas begin at the screen's left edge, not the window's, so they also cover the
        // 64 pixels beside it.
        EXPECT_EQ(upper.HitLeft, 0);
        EXPECT_EQ(upper.HitTop, w.y + 5);
        EXPECT_EQ(upper.HitRight, w.x + 239 - 1);
        EXPECT_EQ(lower.HitLeft, 0);
        // In build mode with L = 142 the preview covers rows 264 to 494 and the lower area 237 to
        // 494, so both end on the same row. The cost box starts 10 pixels below the preview: 17 +
        // 231 + 10 = 258 under L.
        if (c.Mode == 0) {
            EXPECT_EQ(preview.HitLeft, w.x + 3);
            EXPECT_EQ(preview.HitTop, w.y + c.L + 17);
            EXPECT_EQ(preview.HitRight - preview.HitLeft + 1, 294);
            EXPECT_EQ(upper.HitBottom - upper.HitTop + 1, c.L + 17);
            EXPECT_EQ(lower.HitTop, w.y + c.L - 10);
            EXPECT_EQ(lower.HitRight, w.x + 297 - 1);
            EXPECT_EQ(lower.HitBottom - lower.HitTop + 1, 258);
            EXPECT_EQ(v.CostBoxTop, c.L + 258);
            // The name box's button sits at the right of the box under the tabs.
            EXPECT_TRUE(Registered(kConstructionNamePart));
            // LayoutY is relative to the window, unlike the hit rectangles, so w.y is not added.
            EXPECT_EQ(g_UiParts[kConstructionNamePart].LayoutY, c.L + 1);
        } else {
            // Removal mode has no tab block, so the preview moves up to 64 whatever the tab count.
            // The cost box again follows 10 pixels below it: 64 + 231 + 10 = 305.
            EXPECT_EQ(preview.HitLeft, w.x + 4);
            EXPECT_EQ(preview.HitTop, w.y + 64);
            EXPECT_EQ(preview.HitRight - preview.HitLeft + 1, 292);
            EXPECT_EQ(upper.HitBottom - upper.HitTop + 1, 64);
            EXPECT_EQ(lower.HitTop, w.y + 64);
            EXPECT_EQ(lower.HitRight, w.x + 296 - 1);
            EXPECT_EQ(lower.HitBottom - lower.HitTop + 1, 231);
            EXPECT_EQ(v.CostBoxTop, 305);
            EXPECT_FALSE(Registered(kConstructionNamePart));
        }
        EXPECT_EQ(preview.HitBottom - preview.HitTop + 1, 231);
    }
    // A tab count out of range is kept to the fifteen tabs.
    g_ConstructionTabCount = 40;
    EXPECT_EQ(GetConstructionTabCount(), 15);
    g_ConstructionTabCount = 0;
    EXPECT_EQ(GetConstructionTabCount(), 1);
    // Without their area type the hit areas are not registered.
    g_ConstructionTabCount = 12;
    g_UiParts[kConstructionLowerAreaPart].Kind = kUiPartClickable;
    g_UiParts[kConstructionUpperAreaPart].Kind = kUiPartClickable;
    Frame();
    EXPECT_FALSE(Registered(kConstructionLowerAreaPart));
    EXPECT_FALSE(Registered(kConstructionUpperAreaPart));
}

TEST_F(ConstructionWindowTest, EveryTabListsItsKindsInOrderAndRoadsCountOne)
{
    // The position in a tab is not the sub number: the fields come as 1, 2, 0, 4, 5, 6, 3. Code
    // that picks an entry has to read its kind and sub from the list.
    struct Case {
        int MapMode;
        int Tab;
        std::vector<std::pair<int, int>> Items; // (kind, sub) in list order
    };
    const Case cases[] = {
        {0, 0, {{36, 0}, {36, 1}, {36, 2}}},
        // Parks, the school, then the fields in their own order.
        {0, 1, {{37, 0}, {37, 1}, {37, 2}, {39, 0}, {4, 1}, {4, 2}, {4, 0}, {4, 4}, {4, 5}, {4, 6}, {4, 3}}},
        {0, 3, {{15, 2}, {15, 0}, {15, 1}, {15, 3}, {16, 0}, {16, 1}, {14, 0}, {14, 1}}},
        {0, 11, {{34, 0}, {28, 0}}},
        // Trees are built only while a map is being built.
        {0, 12, {}},
        {1, 12, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}}},
        {1, 13, {{44, 6}, {44, 0}, {44, 1}, {44, 2}, {44, 5}, {44, 4}, {44, 3}}},
        {1, 14, {{9, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.MapMode << " tab " << c.Tab);
        g_MapConstructionMode = c.MapMode;
        RebuildConstructionItemList();
        // Stops the test on a wrong count, since the loop below would otherwise compare entries
        // the list does not have.
        ASSERT_EQ(g_ConstructionItemList.Counts[c.Tab], static_cast<int>(c.Items.size()));
        for (size_t i = 0; i < c.Items.size(); ++i) {
            EXPECT_EQ(g_ConstructionItemList.Entries[c.Tab][i].Kind, c.Items[i].first) << i;
            EXPECT_EQ(g_ConstructionItemList.Entries[c.Tab][i].Sub, c.Items[i].second) << i;
        }
    }
    // The roads tab counts exactly one entry, whatever was appended; the
    // high-rise tab takes the mid-rise buildings, then the high-rise ones.
    g_MapConstructionMode = 0;
    RebuildConstructionItemList();
    EXPECT_EQ(g_ConstructionItemList.Counts[14], 1);
    // The mid-rise buildings take entries 0 to 3, so entry 4 is the first of the twelve high-rise
    // ones, kind 19.
    EXPECT_EQ(g_ConstructionItemList.Counts[6], 4 + 12);
    EXPECT_EQ(g_ConstructionItemList.Entries[6][4].Kind, 19);
    // The turns of the entries stay as the commands left them.
    g_ConstructionItemList.Entries[4][2].Direction = 3;
    RebuildConstructionItemList();
    // A rebuild has to leave Direction alone, or the player's chosen turn would be lost each time
    // the list is refreshed.
    EXPECT_EQ(g_ConstructionItemList.Entries[4][2].Direction, 3);
}

TEST_F(ConstructionWindowTest, TheChosenItemGoesToTheBuildToolWithItsCostsAndMaterials)
{
    struct Case {
        const char* Name;
        int Tab;
        int Entry;
        int32_t Kind; // 0: no item
        int32_t Sub;
    };
    const Case cases[] = {
        {"a house", 4, 0, 11, 0},
        {"the third department store", 2, 5, 23, 3},
        {"the airport", 11, 0, 34, 0},
        {"an entry past the tab", 0, 3, 0, 0},
        {"a negative entry", 0, -1, 0, 0},
    };
    // Stands in the second cost row and is added to the structure's price, so the expected total
    // is price + 420000.
    g_CostEstimate.Last.Total = 420000;
    RebuildConstructionItemList();
    g_ConstructionItemList.Entries[4][0].Direction = 7; // kept to 0..3
    g_ConstructionItemList.Entries[2][5].Direction = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Choose(c.Tab, c.Entry);
        // Stale values from another tool; the frame must clear both to 0 even when no item is
        // chosen.
        g_BuildTool.ItemTracks = 9;
        g_BuildTool.ItemLength = 9;
        g_BuildCostTotal = -1;
        Frame();
        const ConstructionWindowView v = GetConstructionWindowView();
        EXPECT_EQ(g_BuildTool.ItemCategory, c.Kind);
        EXPECT_EQ(g_BuildTool.ItemIndex, c.Sub);
        EXPECT_EQ(g_BuildTool.ItemTracks, 0);
        EXPECT_EQ(g_BuildTool.ItemLength, 0);
        EXPECT_EQ(v.Tab, c.Tab);
        // An entry outside the tab still reports the tab, but the frame empties the rows and
        // writes a total of 0 over the -1.
        if (c.Kind == 0) {
            EXPECT_EQ(v.Rows, ConstructionCostRows::Empty);
            EXPECT_FALSE(v.ShowsMaterials);
            EXPECT_EQ(g_BuildCostTotal, 0);
            continue;
        }
        const int64_t price = CalcStructurePrice(c.Kind, c.Sub, 0);
        EXPECT_GT(price, 0);
        EXPECT_EQ(v.Rows, ConstructionCostRows::Amounts);
        EXPECT_EQ(v.Amounts[0], price);
        EXPECT_EQ(v.Amounts[1], 420000);
        EXPECT_EQ(v.Amounts[2], price + 420000);
        EXPECT_EQ(g_BuildCostTotal, price + 420000);
        EXPECT_TRUE(v.ShowsMaterials);
        EXPECT_EQ(v.Materials, FindBuildItemRecord(c.Kind, c.Sub)->Materials);
    }
    Choose(4, 0);
    Frame();
    // The stored 7 comes out as 3. Clamping and keeping the two low bits would both give that, so
    // this value does not tell them apart.
    EXPECT_EQ(g_BuildTool.ItemDirection, 3);
    Choose(2, 5);
    Frame();
    EXPECT_EQ(g_BuildTool.ItemDirection, 2);
    // A current tab outside the list chooses nothing.
    for (int tab : {-1, 15}) {
        g_ConstructionWindowChoice.Tab = tab;
        Frame();
        EXPECT_EQ(g_BuildTool.ItemCategory, 0) << tab;
        EXPECT_EQ(GetConstructionWindowView().Tab, -1) << tab;
    }
}

TEST_F(ConstructionWindowTest, WithTheAreaOptionAnAreaOfSeveralCellsShowsDashesAndKeepsTheTotal)
{
    struct Case {
        const char* Name;
        bool Option;
        int Mode;
        int Stage;
        int Corners[4];
        ConstructionCostRows Rows;
    };
    // Dashes need the option on, a selection running, its first corner set and more than one cell;
    // each of the first four cases lacks at least one of these. Corners (3, 4) and (4, 6) span 2 x
    // 3 cells, and the swapped pair (9, 4) and (5, 4) spans 5 x 1.
    const Case cases[] = {
        {"no option, an area of 2 x 3", false, 1, 1, {3, 4, 4, 6}, ConstructionCostRows::Amounts},
        {"no selection", true, 0, 0, {3, 4, 4, 6}, ConstructionCostRows::Amounts},
        {"first corner to come", true, 1, 0, {3, 4, 9, 9}, ConstructionCostRows::Amounts},
        {"one cell", true, 1, 1, {3, 4, 3, 4}, ConstructionCostRows::Amounts},
        {"2 x 3", true, 1, 1, {3, 4, 4, 6}, ConstructionCostRows::Dashes},
        {"a row, corners swapped", true, 1, 2, {9, 4, 5, 4}, ConstructionCostRows::Dashes},
    };
    g_CostEstimate.Last.Total = 1000;
    RebuildConstructionItemList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Choose(4, 0);
        g_OptionTable[kOptionRemoveByArea].flag = c.Option ? 1 : 0;
        UseSelector(c.Mode, c.Stage, c.Corners[0], c.Corners[1], c.Corners[2], c.Corners[3]);
        g_BuildCostTotal = -1;
        Frame();
        const ConstructionWindowView v = GetConstructionWindowView();
        EXPECT_EQ(v.Rows, c.Rows);
        const int64_t price = CalcStructurePrice(11, 0, 0);
        // With dashes the frame does not write the total, so the -1 set above survives; otherwise
        // it becomes the price plus the 1000 of the estimate.
        EXPECT_EQ(g_BuildCostTotal, c.Rows == ConstructionCostRows::Dashes ? -1 : price + 1000);
        // The build mode never starts a selection on the removal option.
        EXPECT_EQ(m_AreaSelector.Mode, c.Mode);
    }
}

TEST_F(ConstructionWindowTest, AreaConstructionStartsOnlyWhileAMapIsBuiltForTheItemsItSuits)
{
    struct Item {
        int Kind;
        int Sub;
        bool Area;
    };
    // Kind alone does not decide: 4/4 suits and 4/5 does not, 17/7 does and 17/6 does not. No item
    // at all (0/0) does not suit either.
    const Item items[] = {
        {1, 0, true},   {2, 1, true},   {3, 0, true},   {4, 4, true},   {4, 5, false}, {4, 3, true},
        {11, 5, true},  {17, 0, true},  {17, 6, false}, {17, 7, true},  {37, 2, true}, {37, 0, false},
        {9, 0, false},  {44, 6, false}, {36, 0, false}, {20, 0, false}, {0, 0, false},
    };
    for (const Item& item : items)
        EXPECT_EQ(IsConstructionAreaItem(item.Kind, item.Sub), item.Area) << item.Kind << "/" << item.Sub;

    struct Case {
        const char* Name;
        int MapMode;
        bool Option;
        int Tab;
        int Entry;
        bool Starts;
    };
    const Case cases[] = {
        {"trees while a map is built", 1, true, 12, 0, true},
        {"houses while a map is built", 1, true, 4, 0, true},
        {"without the option", 1, false, 12, 0, false},
        {"in a game, whatever the option", 0, true, 4, 0, false},
        {"a factory", 1, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The mode has to be set before the rebuild, because the tree tab is empty in a game and
        // entry 0 would then choose nothing.
        g_MapConstructionMode = c.MapMode;
        g_OptionTable[kOptionBuildByArea].flag = c.Option ? 1 : 0;
        RebuildConstructionItemList();
        Choose(c.Tab, c.Entry);
        UseSelector(0, 0, 0, 0, 0, 0);
        g_AreaToolActive = 0;
        Frame();
        EXPECT_EQ(g_AreaToolActive, c.Starts ? 1 : 0);
        EXPECT_EQ(m_AreaSelector.Mode, c.Starts ? 1 : 0);
        // The panel shows from the next frame on, over the preview.
        EXPECT_FALSE(PanelFill().has_value());
        Frame();
        const std::optional<Fill> panel = PanelFill();
        EXPECT_EQ(panel.has_value(), c.Starts);
        if (panel) {
            const GameWindowRecord& w = g_GameWindows[kConstructionWindow];
            // The panel sits 3 pixels inside the preview, whose corner is at (3, 142 + 17) in the
            // window. The tab count is still 12 here although a map is being built, so 142 holds.
            EXPECT_FLOAT_EQ(panel->Left, static_cast<float>(w.x + 3 + 3));
            EXPECT_FLOAT_EQ(panel->Top, static_cast<float>(w.y + 142 + 17 + 3));
        }
    }
    // While a map is built with the option on, an item that does not suit
    // (a factory, or the airport after the houses) clears the flag and
    // switches the selection off: it is placed alone, with its own footprint
    // under the cursor.
    g_MapConstructionMode = 1;
    g_OptionTable[kOptionBuildByArea].flag = 1;
    // No rebuild is needed: the list still stands as the last case left it, made for map
    // construction.
    for (int tab : {0, 11}) {
        SCOPED_TRACE(tab);
        Choose(tab, 0);
        UseSelector(1, 1, 2, 2, 4, 4);
        g_AreaToolActive = 1;
        Frame();
        EXPECT_EQ(g_AreaToolActive, 0);
        EXPECT_EQ(m_AreaSelector.Mode, 0);
        EXPECT_EQ(m_AreaSelector.Stage, 0);
        Frame();
        EXPECT_FALSE(PanelFill().has_value());
    }
    // In a game the flag is not touched at all.
    g_MapConstructionMode = 0;
    g_AreaToolActive = 1;
    Frame();
    EXPECT_EQ(g_AreaToolActive, 1);
}

TEST_F(ConstructionWindowTest, RemovalPricesThePickedStructureOrStaysEmpty)
{
    // The name table is not among the globals the fixture saves. The checks below are EXPECT,
    // which carry on after a failure, so the test still reaches the line that puts the entry back.
    const StructureNameEntry saved = g_StructureNames[13][1];
    g_StructureNames[13][1].DisplayName = u"マンション";
    g_BuildTool.ConstructionSubMode = 1;
    g_BuildTool.CursorX = 30;
    g_BuildTool.CursorY = 40;
    g_BuildTool.CursorLevel = 2;

    // The cursor has a cell, but the cleared build tool has no target, so nothing is priced and
    // the total goes from -1 to 0.
    Frame();
    ConstructionWindowView v = GetConstructionWindowView();
    EXPECT_EQ(v.Rows, ConstructionCostRows::Empty);
    EXPECT_EQ(v.Name, nullptr);
    EXPECT_EQ(g_BuildCostTotal, 0);
    EXPECT_FALSE(v.ShowsMaterials);

    g_BuildTool.TargetCategory = 13;
    g_BuildTool.TargetIndex = 1;
    g_BuildTool.TargetDirection = 1;
    g_BuildTool.ItemCategory = 11; // the build mode's item is left alone
    Frame();
    v = GetConstructionWindowView();
    const int64_t removal = CalcDemolitionCost(13, 1, 0);
    // Uses the target's kind, sub and direction at the cursor's cell and level, so a turned
    // building is priced over its turned footprint.
    const int64_t site = EstimateFootprintClearingCost(13, 1, 1, 30, 40, 2);
    EXPECT_GT(removal, 0);
    EXPECT_EQ(v.Rows, ConstructionCostRows::Amounts);
    EXPECT_EQ(std::u16string(v.Name), u"マンション");
    EXPECT_EQ(v.Amounts[0], removal);
    EXPECT_EQ(v.Amounts[1], site);
    EXPECT_EQ(g_BuildCostTotal, removal + site);
    EXPECT_EQ(g_BuildTool.ItemCategory, 11);
    // A picked kind past the name table has no name but keeps its costs.
    g_BuildTool.TargetCategory = 60;
    // Read without a new frame, since the view is worked out from the globals at the time of the
    // call.
    EXPECT_EQ(GetConstructionWindowView().Name, nullptr);
    g_StructureNames[13][1] = saved;
}

TEST_F(ConstructionWindowTest, RemovingWithTheAreaOptionStartsASelectionAndPricesTheArea)
{
    g_BuildTool.ConstructionSubMode = 1;
    UseSelector(0, 0, 0, 0, 0, 0);
    // Without the option nothing starts.
    Frame();
    EXPECT_EQ(g_AreaToolActive, 0);
    EXPECT_EQ(m_AreaSelector.Mode, 0);

    g_OptionTable[kOptionRemoveByArea].flag = 1;
    // The map mode is still 0: unlike construction by area, removal by area also starts in a game.
    // This frame sets the flag and the selector's mode, and the panel waits for the next one.
    Frame();
    EXPECT_EQ(g_AreaToolActive, 1);
    EXPECT_EQ(m_AreaSelector.Mode, 1);
    EXPECT_FALSE(PanelFill().has_value());
    // From the next frame the panel stands over the preview and the rows
    // show the area's amounts even with nothing picked.
    Frame();
    const std::optional<Fill> panel = PanelFill();
    ASSERT_TRUE(panel.has_value());
    const GameWindowRecord& w = g_GameWindows[kConstructionWindow];
    // Again 3 pixels inside the preview, which in removal mode starts at (4, 64) in the window.
    EXPECT_FLOAT_EQ(panel->Left, static_cast<float>(w.x + 4 + 3));
    EXPECT_FLOAT_EQ(panel->Top, static_cast<float>(w.y + 64 + 3));
    const ConstructionWindowView v = GetConstructionWindowView();
    EXPECT_TRUE(v.UsesArea);
    EXPECT_EQ(v.Rows, ConstructionCostRows::Amounts);
    EXPECT_EQ(g_BuildCostTotal, v.Amounts[2]);
}

TEST_F(ConstructionWindowTest, TheWindowTextsAreBuiltIn)
{
    struct Case {
        int Item;
        const char16_t* Text;
    };
    // Items 19 and 25 carry the same text on purpose of the check: each is looked up by its own
    // number.
    const Case cases[] = {
        {0, u"建設"},           {1, u"Scope Mode"},   {2, u"資材工場"},       {13, u"スーパーストラクチャ"},
        {16, u"道路"},          {19, u"物件名"},      {22, u"建設費用合計"},  {23, u"資材消費数"},
        {25, u"物件名"},        {28, u"撤去費用合計"}, {29, u"建設モード"},    {30, u"撤去モード"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(GetWindowText(kConstructionWindow, c.Item)), std::u16string(c.Text)) << c.Item;
    // Every text lies within the window's rows of the language table.
    for (int item = 0; item <= 30; ++item) {
        // Items with an empty text are passed over; the row check applies to those that have one.
        if (GetWindowText(kConstructionWindow, item)[0] != 0) {
            EXPECT_GE(GetWindowTextRow(kConstructionWindow, item), 0) << item;
        }
    }
}
