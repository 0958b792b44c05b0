/*
 * Drives the terrain window through global settings and checks two results: the plain description
 * from GetTerrainWindowView, and what DrawTerrainWindow leaves in g_UiParts and in the device's
 * call log. The fixture puts its own map behind g_pMapData, sets known edit settings and opens the
 * window; a test then changes the settings, calls Frame and reads hit rectangles or counts
 * coloured cells. Hit parts and the call log outlive a draw, so Frame wipes both first, and
 * results are valid only for the latest Frame. The settings are shared globals, which is why
 * TearDown puts the former values back.
 */
#include "ui/windows/game/TerrainWindow.h"
#include "ui/windows/game/MenuBar.h"

#include "ui/GameOptionsApply.h"
#include "ui/LanguageTexts.h"
#include "ui/TerrainEditSettings.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"
#include "world/MapData.h"
#include "world/TerrainQueries.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Cell colours without alpha: the counters below mask a fill with 0xFFFFFF before comparing, so
// the opacity given to Frame plays no part.
constexpr uint32_t kBright = 0x407898;
constexpr uint32_t kDark = 0x204060;
constexpr uint32_t kLow = 0x3858C8; // levels 0 and 1, never allowed

} // namespace

class TerrainWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        // The former map pointer and settings have to be read before the assignments below replace
        // them. TearDown takes the settings back by index, so a new entry needs the same place in
        // both lists.
        m_Map = g_pMapData;
        m_Settings = {g_TerrainEditMode,      g_TerrainInitKind,        g_TerrainUndoPosition,  g_TerrainToolRaiseLimit,
                      g_TerrainToolLowerLimit, g_TerrainToolLevelling, g_TerrainToolLevelSetting};
        // Each test gets a new map, so undo steps stored by one test can't reach the next.
        m_MapData = std::make_unique<CMapData>();
        m_MapData->Register();
        g_pMapData = m_MapData.get();
        g_InGameUi = 1;
        g_TerrainEditMode = 0;
        g_TerrainInitKind = 0;
        g_TerrainUndoPosition = 0;
        g_TerrainToolRaiseLimit = 11;
        g_TerrainToolLowerLimit = 0;
        g_TerrainToolLevelling = 1;
        // Setting 10 stands for level 12 - 10 = 2; it counts only while g_TerrainToolLevelling is
        // not 0.
        g_TerrainToolLevelSetting = 10;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kTerrainWindow);
    }
    void TearDown() override
    {
        // The map leaves the device's object list before the device goes.
        m_MapData.reset();
        g_pMapData = m_Map;
        // The indices 0 to 6 follow the order in which SetUp filled m_Settings.
        g_TerrainEditMode = m_Settings[0];
        g_TerrainInitKind = m_Settings[1];
        g_TerrainUndoPosition = m_Settings[2];
        g_TerrainToolRaiseLimit = m_Settings[3];
        g_TerrainToolLowerLimit = m_Settings[4];
        g_TerrainToolLevelling = m_Settings[5];
        g_TerrainToolLevelSetting = m_Settings[6];
        WindowContentsFixture::TearDown();
    }

    // Stores `steps` undo steps in the map's ring, all of them applied.
    void StoreSteps(int steps)
    {
        // Pushing adds to what the ring already holds, so a test that stores steps more than once
        // has to call ResetUndo in between.
        for (int i = 0; i < steps; ++i)
            m_MapData->UndoRing.Push(std::make_unique<CUndoInfo>());
    }

    // Marks parts 283 to 306 as unregistered, with -1 in all four edges, so that a later value can
    // only come from the next draw. A test of a part outside this range would have to widen the
    // loop, or it could read an old rectangle.
    static void ClearHits()
    {
        for (int part = 283; part <= 306; ++part) {
            UiPart& p = g_UiParts[part];
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
    }
    // Relies on the -1 of ClearHits, so it has a meaning only after Frame.
    static bool Registered(int part) { return g_UiParts[part].HitTop != -1; }
    static void Frame(int alpha = 255)
    {
        ClearHits();
        g_pD3DDevice->ClearCallLog();
        // The record is held by reference, and the draw itself may move the window. Tests
        // therefore read x and y from g_GameWindows after Frame, not before.
        const GameWindowRecord& w = g_GameWindows[kTerrainWindow];
        DrawTerrainWindow(w.x, w.y, alpha);
    }
    // The cells (36 x 14, filled one pixel over) of the level slider whose
    // left edge stands at `left`, filled in `rgb`.
    int LevelCells(uint32_t rgb, float left) const
    {
        // Both level sliders use the same cell size and colours, so only the left edge tells them
        // apart. The exact float comparison holds because the positions are small whole numbers.
        int n = 0;
        for (const Fill& f : Fills())
            if ((f.Argb & 0xFFFFFF) == rgb && f.Left == left && f.Right - f.Left == 37.0f && f.Bottom - f.Top == 15.0f)
                ++n;
        return n;
    }
    // The undo slider's cells (12 x 24, filled one pixel over) in `rgb`.
    int UndoCells(uint32_t rgb) const
    {
        // No left edge is needed here: the size of 13 x 25 already separates these cells from the
        // 37 x 15 ones of the level sliders.
        int n = 0;
        for (const Fill& f : Fills())
            if ((f.Argb & 0xFFFFFF) == rgb && f.Right - f.Left == 13.0f && f.Bottom - f.Top == 25.0f)
                ++n;
        return n;
    }
    // A null text becomes an empty string, so a missing item fails the comparison instead of
    // crashing the test.
    static std::u16string Text(int item)
    {
        const char16_t* t = GetWindowText(kTerrainWindow, item);
        return t ? std::u16string(t) : std::u16string();
    }

    // Owns the map that g_pMapData points to during a test; the tests reach its undo ring through
    // this member.
    std::unique_ptr<CMapData> m_MapData;

private:
    // The map pointer found at SetUp, only kept to be put back and not owned here.
    CMapData* m_Map = nullptr;
    std::vector<int32_t> m_Settings;
};

// Runs each mode, the first and last with two sets of margins, and checks the parts that must be
// absent as well as those that must be present.
TEST_F(TerrainWindowTest, EachModeRegistersItsOwnControlsUnderTheModeButtons)
{
    struct Case {
        int Mode;
        bool WideMargins;
        std::vector<int> Shown;
    };
    const Case cases[] = {
        {0, false, {291, 292, 293, 294, 295, 296}},
        {0, true, {291, 292, 293, 294, 295, 296}},
        {1, false, {291, 292, 297, 298}},
        {2, false, {299, 300, 301, 305}},
        {2, true, {299, 300, 301, 305}},
    };
    const std::vector<int> all = {291, 292, 293, 294, 295, 296, 297, 298, 299, 300, 301, 305};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << (c.WideMargins ? " wide" : ""));
        g_TerrainEditMode = c.Mode;
        g_UiOriginX = c.WideMargins ? 64 : 20;
        g_UiOriginY = c.WideMargins ? 36 : 11;
        // A position that is wrong on purpose: the checks on w.x and w.y pass only if the draw
        // moves the window to the margins itself, for example to (20, 11 + 69 = 80).
        g_GameWindows[kTerrainWindow].x = 500;
        Frame();
        const GameWindowRecord& w = g_GameWindows[kTerrainWindow];
        EXPECT_EQ(w.x, g_UiOriginX);
        EXPECT_EQ(w.y, g_UiOriginY + 69);

        const int frame = ScaleUiSize(240, kTerrainWindow);
        // Parts 288 to 290 are the mode buttons, 17 apart, so their tops lie 20, 37 and 54 below
        // the window's top. Hit edges are inclusive, hence the + 1 in each width.
        for (int m = 0; m < 3; ++m) {
            const UiPart& p = g_UiParts[288 + m];
            EXPECT_EQ(p.HitLeft, w.x) << m;
            EXPECT_EQ(p.HitTop, w.y + 20 + 17 * m) << m;
            EXPECT_EQ(p.HitRight - p.HitLeft + 1, frame) << m;
        }
        for (int part : all) {
            const bool shown = std::find(c.Shown.begin(), c.Shown.end(), part) != c.Shown.end();
            EXPECT_EQ(Registered(part), shown) << part;
        }
        // Mode 2 has neither the undo slider nor the level sliders, so the checks after this block
        // don't apply to it.
        if (c.Mode == 2) {
            const int box = ScaleUiSize(200, kTerrainWindow);
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(g_UiParts[299 + k].HitTop, w.y + 83 + 17 * k) << k;
                EXPECT_EQ(g_UiParts[299 + k].HitRight - g_UiParts[299 + k].HitLeft + 1, box) << k;
            }
            EXPECT_EQ(g_UiParts[305].HitTop, w.y + 146 + 1);
            continue;
        }
        // The undo slider: 20 cells of 12 from x + 4, 108 below the top.
        EXPECT_EQ(g_UiParts[292].HitLeft, w.x + 3);
        // The hit area reaches one pixel past the cells on each side: 108 - 1 = 107 at the top and
        // 108 + 24 + 1 = 133 at the bottom, and across from 4 - 1 = 3 to 4 + 20 * 12 + 1 = 245.
        EXPECT_EQ(g_UiParts[292].HitTop, w.y + 107);
        EXPECT_EQ(g_UiParts[292].HitRight, w.x + 245);
        EXPECT_EQ(g_UiParts[292].HitBottom, w.y + 133);
        // The level sliders: 12 cells of 14 from 175 below the top, 36 wide.
        const int first = c.Mode == 0 ? 294 : 298;
        EXPECT_EQ(g_UiParts[first].HitLeft, w.x + 3);
        EXPECT_EQ(g_UiParts[first].HitTop, w.y + 174);
        EXPECT_EQ(g_UiParts[first].HitRight, w.x + 41);
        // The same margin of one pixel: the 12 cells end at 175 + 168 = 343, so the bottom edge is
        // 344.
        EXPECT_EQ(g_UiParts[first].HitBottom, w.y + 175 + 12 * 14 + 1);
        if (c.Mode == 0) {
            // The second slider's cells start at 42, so its area starts at 41, the very column
            // where the area of the first one ends.
            EXPECT_EQ(g_UiParts[296].HitLeft, w.x + 41);
            EXPECT_EQ(g_UiParts[296].HitTop, w.y + 174);
            // The boxes' buttons: the highest level above the sliders, the
            // lowest below them.
            EXPECT_LT(g_UiParts[293].HitBottom, g_UiParts[294].HitTop);
            EXPECT_GT(g_UiParts[295].HitTop, g_UiParts[296].HitBottom);
            EXPECT_GE(g_UiParts[295].HitTop, w.y + 351);
        }
    }
}

// Asks only the view for the selection; the last part also draws, to show that an unknown mode
// registers no controls.
TEST_F(TerrainWindowTest, TheModeButtonOfTheCurrentModeAndTheChosenChoiceShowSelected)
{
    for (int mode = 0; mode < 3; ++mode) {
        g_TerrainEditMode = mode;
        EXPECT_EQ(GetTerrainWindowView().SelectedMode, mode);
    }
    g_TerrainEditMode = 2;
    for (int kind = 0; kind < 3; ++kind) {
        g_TerrainInitKind = kind;
        EXPECT_EQ(GetTerrainWindowView().SelectedChoice, kind);
    }
    // A mode outside the three shows no controls and no button selected.
    g_TerrainEditMode = 7;
    const TerrainWindowView v = GetTerrainWindowView();
    EXPECT_EQ(v.SelectedMode, -1);
    EXPECT_FALSE(v.ShowsUndo);
    EXPECT_EQ(v.BoxCount, 0);
    Frame();
    for (int part : {291, 292, 293, 297, 299, 305})
        EXPECT_FALSE(Registered(part)) << part;
}

TEST_F(TerrainWindowTest, TheUndoControlsShowThePositionAndLightTheStoredSteps)
{
    struct Case {
        int Mode;
        int Steps;
        int Position;
    };
    const Case cases[] = {
        {0, 0, 0},  // an empty history: no bright cell, the box shows 0
        {0, 3, 3},
        {1, 5, 2},
        {0, 19, 19}, // a full ring
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " steps " << c.Steps);
        // Empties the ring for the new case. Without it the 5 steps of the third case would come
        // on top of the 3 of the second.
        m_MapData->ResetUndo();
        StoreSteps(c.Steps);
        g_TerrainEditMode = c.Mode;
        g_TerrainUndoPosition = c.Position;
        const TerrainWindowView v = GetTerrainWindowView();
        EXPECT_TRUE(v.ShowsUndo);
        EXPECT_EQ(v.UndoPosition, c.Position);
        // Brightness follows the number of stored steps and not the position: with 5 steps and
        // position 2, five cells are bright.
        EXPECT_EQ(v.UndoBrightCells, c.Steps);
        Frame();
        EXPECT_EQ(UndoCells(kBright), c.Steps);
        // The slider has 20 cells in all, so even the full ring of 19 steps leaves one dark.
        EXPECT_EQ(UndoCells(kDark), 20 - c.Steps);
    }
}

TEST_F(TerrainWindowTest, TheLevelBoxShowsADashAndTheSliderNoHandleWhileNoLevelIsGiven)
{
    g_TerrainEditMode = 1;
    struct Case {
        int Levelling;
        int Setting;
        bool Dash;
        int Level; // the box's number and the slider's handle
    };
    // Level = 12 - setting, so 10 gives 2, 1 gives 11 and 12 gives 0. With levelling 0 the setting
    // is ignored, and -1 means a slider without a handle.
    const Case cases[] = {
        {1, 10, false, 2}, {1, 1, false, 11}, {1, 12, false, 0}, {0, 12, true, -1}, {0, 4, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "levelling " << c.Levelling << " setting " << c.Setting);
        g_TerrainToolLevelling = c.Levelling;
        g_TerrainToolLevelSetting = c.Setting;
        const TerrainWindowView v = GetTerrainWindowView();
        ASSERT_EQ(v.BoxCount, 1);
        EXPECT_EQ(v.Boxes[0].Part, 297);
        EXPECT_EQ(Text(v.Boxes[0].LabelItem), u"Level");
        if (c.Dash) {
            ASSERT_NE(v.Boxes[0].Text, nullptr);
            EXPECT_EQ(std::u16string(v.Boxes[0].Text), u"-");
        } else {
            // A null Text is how the view says that the box shows Number instead, so the number is
            // checked only in this branch.
            EXPECT_EQ(v.Boxes[0].Text, nullptr);
            EXPECT_EQ(v.Boxes[0].Number, c.Level);
        }
        ASSERT_EQ(v.SliderCount, 1);
        EXPECT_EQ(v.Sliders[0].Part, 298);
        EXPECT_EQ(v.Sliders[0].Value, c.Level);
        EXPECT_EQ(v.Sliders[0].High, c.Level);
    }
}

TEST_F(TerrainWindowTest, TheLevelSlidersLightTheLevelsFromTwoUpToTheirValue)
{
    g_TerrainEditMode = 0;
    struct Case {
        int Max, Min;
    };
    // The pairs cover the full range, a middle one, equal limits, and the values 0 and 1, which
    // lie below the first level that can light.
    for (const Case c : {Case{11, 0}, Case{7, 3}, Case{5, 5}, Case{1, 0}}) {
        SCOPED_TRACE(testing::Message() << "max " << c.Max << " min " << c.Min);
        g_TerrainToolRaiseLimit = c.Max;
        g_TerrainToolLowerLimit = c.Min;
        const TerrainWindowView v = GetTerrainWindowView();
        ASSERT_EQ(v.BoxCount, 2);
        EXPECT_EQ(v.Boxes[0].Part, 293);
        EXPECT_EQ(v.Boxes[0].Number, c.Max);
        EXPECT_EQ(Text(v.Boxes[0].LabelItem), u"Max Level");
        EXPECT_EQ(v.Boxes[1].Part, 295);
        EXPECT_EQ(v.Boxes[1].Number, c.Min);
        EXPECT_EQ(Text(v.Boxes[1].LabelItem), u"Min Level");
        Frame();
        const GameWindowRecord& w = g_GameWindows[kTerrainWindow];
        const float x = static_cast<float>(w.x);
        // The highest-level slider from x + 4, the lowest-level one from
        // x + 42, each 36 wide; levels 2 up to the value bright.
        EXPECT_EQ(LevelCells(kBright, x + 4), std::max(0, c.Max - 1));
        EXPECT_EQ(LevelCells(kDark, x + 4), 11 - std::max(c.Max, 1));
        EXPECT_EQ(LevelCells(kLow, x + 4), 2);
        EXPECT_EQ(LevelCells(kBright, x + 42), std::max(0, c.Min - 1));
        EXPECT_EQ(LevelCells(kDark, x + 42), 11 - std::max(c.Min, 1));
        EXPECT_EQ(LevelCells(kLow, x + 42), 2);
    }
}

TEST_F(TerrainWindowTest, TheNewMapButtonFollowsTheChoiceAndGivesWayToTheConfirmation)
{
    g_TerrainEditMode = 2;
    const std::u16string labels[3] = {u"全ての建造物を消去する", u"全てを平地にする", u"全てを海にする"};
    const std::u16string choices[3] = {u"建造物初期化", u"平地に初期化", u"海に初期化"};
    // One button serves all three choices: its text item changes with g_TerrainInitKind, while the
    // choices keep the fixed items 20 to 22.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        g_TerrainInitKind = kind;
        const TerrainWindowView v = GetTerrainWindowView();
        EXPECT_TRUE(v.ShowsAction);
        EXPECT_EQ(Text(v.ActionItem), labels[kind]);
        EXPECT_EQ(Text(20 + kind), choices[kind]);
    }
    EXPECT_EQ(Text(1), u"頂点操作");
    EXPECT_EQ(Text(2), u"平地作成");
    EXPECT_EQ(Text(3), u"初期化");
    EXPECT_EQ(Text(7), u"Undo");

    // With the confirmation open the button is gone and window 48 stands
    // where it was, 146 below the window's top.
    OpenWindow(kConfirmWindow);
    // The margins change after the confirmation has opened, so its expected place, (64, 251), has
    // to come from the draw.
    g_UiOriginX = 64;
    g_UiOriginY = 36;
    Frame();
    EXPECT_FALSE(GetTerrainWindowView().ShowsAction);
    EXPECT_FALSE(Registered(305));
    EXPECT_EQ(g_GameWindows[kConfirmWindow].x, 64);
    EXPECT_EQ(g_GameWindows[kConfirmWindow].y, 36 + 69 + 146);
}

TEST_F(TerrainWindowTest, HitAreasRegisterOnlyForPartsOfTheAreaKind)
{
    struct Case {
        int Mode;
        int Part;
        int Top;   // below the window's top
        int Right; // past the window's x
        int Height;
    };
    const int box = ScaleUiSize(200, kTerrainWindow);
    const int frame = ScaleUiSize(240, kTerrainWindow);
    const Case cases[] = {
        {0, 286, 5, 240, 66},  {0, 285, 71, box, 95},  {0, 284, 165, 80, 190},
        {0, 283, 351, box, 17}, {1, 284, 165, 42, 180}, {2, 284, 147, frame - 7, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " part " << c.Part);
        g_TerrainEditMode = c.Mode;
        // Each case starts from the clickable kind because part 284 comes up three times and would
        // still have the area kind from the case before.
        g_UiParts[c.Part].Kind = kUiPartClickable;
        Frame();
        EXPECT_FALSE(Registered(c.Part));
        g_UiParts[c.Part].Kind = kUiPartArea;
        Frame();
        const GameWindowRecord& w = g_GameWindows[kTerrainWindow];
        const UiPart& p = g_UiParts[c.Part];
        // The area starts at the screen's left edge, not the window's, so its width includes the
        // margin: a Right of 80 with the window at x = 20 covers columns 0 to 99.
        EXPECT_EQ(p.HitLeft, 0);
        EXPECT_EQ(p.HitTop, w.y + c.Top);
        EXPECT_EQ(p.HitRight - p.HitLeft + 1, w.x + c.Right);
        EXPECT_EQ(p.HitBottom - p.HitTop + 1, c.Height);
        EXPECT_EQ(p.HitEnabled, 1);
    }
    // The lowest-level box's area belongs to the raise and lower mode only.
    g_UiParts[283].Kind = kUiPartArea;
    // The part keeps the area kind here, so the mode alone must keep it from registering.
    g_TerrainEditMode = 1;
    Frame();
    EXPECT_FALSE(Registered(283));
}

TEST_F(TerrainWindowTest, TheInterfaceResetReturnsToTheRaiseAndLowerMode)
{
    // Both values start away from 0, so a reset can be told from a value left alone.
    g_TerrainEditMode = 2;
    g_TerrainInitKind = 1;
    ResetInterfaceSelection();
    EXPECT_EQ(g_TerrainEditMode, 0);
    // The new-map choice lives on.
    EXPECT_EQ(g_TerrainInitKind, 1);
}
