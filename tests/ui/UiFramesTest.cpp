/*
 * Checks the frames, scroll bars, selectors, cost boxes and text boxes that the windows draw. A
 * test typically places a window, resets a part's hit rectangle, calls one drawing function, and
 * then reads back either the rectangle left in g_UiParts or the calls logged by the device. Parts
 * are passed in window coordinates, so expected rectangles are the window's position plus the
 * local one. The call log accumulates, so a test that counts draws clears it first. The fixture
 * restores the mode and language globals that the tests change.
 */
#include "ui/UiFrames.h"

#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/UiClip.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"

#include "UiSpritesFixture.h"
#include "core/GameWindowIds.h"

#include <array>
#include <string>
#include <vector>

// Adds the construction mode, the wizard flag and the language to the state the sprite fixture
// looks after, so a test can set them without restoring them itself.
class UiFramesTest : public UiSpritesFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the base tear-down last, so the values saved here are put
        // back while the base fixture's state is still in place.
        UiSpritesFixture::SetUp();
        m_Construction = g_MapConstructionMode;
        m_Wizard = g_DiagramWizardActive;
        // The language is saved but not set to a fixed value; a test whose result depends on it
        // has to set g_LanguageIndex itself.
        m_Language = g_LanguageIndex;
        g_MapConstructionMode = 0;
        g_DiagramWizardActive = 0;
    }
    void TearDown() override
    {
        g_MapConstructionMode = m_Construction;
        g_DiagramWizardActive = m_Wizard;
        g_LanguageIndex = m_Language;
        UiSpritesFixture::TearDown();
    }
    // Writes only the open flag and the position. The other fields keep what they hold, and the
    // window stays open for the rest of the test unless the test closes it.
    static void PlaceWindow(int window, int x, int y)
    {
        g_GameWindows[window].open = 1;
        g_GameWindows[window].x = x;
        g_GameWindows[window].y = y;
    }
    static UiPart& HitPart(int id, int window)
    {
        UiPart& p = SetPart(id, kUiPartClickable, 0, 17, 16, static_cast<uint8_t>(window));
        // -1 stands for "no rectangle registered". Resetting all four edges also keeps a rectangle
        // from an earlier draw from satisfying a later check.
        p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
        return p;
    }
    // Returns edges, not a width and height, in the order left, top, right, bottom that the
    // expected arrays use.
    static std::array<int, 4> HitOf(int id)
    {
        const UiPart& p = g_UiParts[id];
        return {p.HitLeft, p.HitTop, p.HitRight, p.HitBottom};
    }

private:
    int32_t m_Construction = 0;
    int32_t m_Wizard = 0;
    int32_t m_Language = 0;
};

TEST_F(UiFramesTest, ScrollThumbMaths)
{
    struct Case {
        int Height;
        int Position;
        int Total;
        int Visible;
        bool Valid;
        int Length;
        int Offset;
    };
    // Height 129 leaves a track of 100.
    const Case cases[] = {
        {129, 0, 0, 10, false, 0, 0},    // no entries: no thumb, no division
        {129, 0, -4, 10, false, 0, 0},
        {129, 0, 10, 10, true, 100, 0},  // all visible: the whole track
        {129, 0, 5, 10, true, 200, 0},   // more room than entries: longer
        {129, 50, 200, 20, true, 10, 25},
        {129, 3, 7, 2, true, 28, 42},    // truncated
        {129, 190, 200, 10, true, 5, 95},
    };
    for (const Case& c : cases) {
        // Length is track x visible / total and offset is track x position / total, both in whole
        // numbers. At position 3 of 7 with 2 visible that is 200 / 7 = 28 and 300 / 7 = 42.
        const ScrollThumb t = ComputeScrollThumb(c.Height, c.Position, c.Total, c.Visible);
        EXPECT_EQ(t.Valid, c.Valid) << c.Position << "/" << c.Total;
        // Without a valid thumb the length and offset are not compared, so the zeros in those
        // table rows are only fillers.
        if (!c.Valid)
            continue;
        EXPECT_EQ(t.Length, c.Length) << c.Position << "/" << c.Total;
        EXPECT_EQ(t.Offset, c.Offset) << c.Position << "/" << c.Total;
    }
}

TEST_F(UiFramesTest, ScrollBarRegistersTrackAndArrowsEvenWithoutEntries)
{
    PlaceWindow(kFileSavePage, 200, 100);
    // A total of 0 has no thumb, yet the three parts must get the same rectangles as with 30
    // entries.
    for (const int total : {0, 30}) {
        HitPart(467, 40);
        HitPart(468, 40);
        HitPart(469, 40);
        DrawScrollBar(kFileSavePage, 467, 468, 469, 10, 20, 129, 0, total, 10, 255);
        // The bar starts at (200 + 10, 100 + 20) = (210, 120). Right and bottom are the last
        // covered pixels, so rows 135 to 234 are the 100-pixel track; the arrows take 120 to 135
        // and 234 to 249, each sharing one row with the track.
        EXPECT_EQ(HitOf(467), (std::array<int, 4>{210, 135, 226, 234})) << total;
        EXPECT_EQ(HitOf(468), (std::array<int, 4>{210, 120, 226, 135})) << total;
        EXPECT_EQ(HitOf(469), (std::array<int, 4>{210, 234, 226, 249})) << total;
        EXPECT_EQ(GetClipDepth(), 0);
    }
}

TEST_F(UiFramesTest, SelectorsSetTheirOuterRectangle)
{
    PlaceWindow(kHeightCutWindow, 300, 40);
    PlaceWindow(kTrainWindow, 300, 40);
    // Window 4 without the wide flag keeps the right two fifths.
    struct Case {
        int Window;
        int Wide;
        std::array<int, 4> Hit;
    };
    // The full rectangle reaches one pixel outside the box on the left and top: 300 + 10 - 1 = 309
    // and 40 + 20 - 1 = 59. The narrow form moves the left edge by three fifths of the width 100,
    // from 309 to 369, and leaves the other edges alone.
    const Case cases[] = {
        {kTrainWindow, 0, {309, 59, 411, 181}},
        {kHeightCutWindow, 0, {369, 59, 411, 181}},
        {kHeightCutWindow, 1, {309, 59, 411, 181}},
    };
    for (const Case& c : cases) {
        HitPart(290, c.Window);
        DrawSliderStandard(c.Window, 290, 10, 20, 100, 10, 3, 8, 5, 255, c.Wide);
        EXPECT_EQ(HitOf(290), c.Hit) << c.Window << " " << c.Wide;
    }
    // Hovering window 4's narrow selector changes nothing that is drawn.
    g_pD3DDevice->ClearCallLog();
    DrawSliderStandard(kHeightCutWindow, 290, 10, 20, 100, 10, 3, 8, 5, 255, 0);
    const size_t idle = Draws().size();
    // Part 290 stays hovered for the rest of the test, so the train window's selector below is
    // drawn hovered as well.
    g_UiParts[290].Hovered = 1;
    g_pD3DDevice->ClearCallLog();
    DrawSliderStandard(kHeightCutWindow, 290, 10, 20, 100, 10, 3, 8, 5, 255, 0);
    EXPECT_EQ(Draws().size(), idle);
    g_pD3DDevice->ClearCallLog();
    DrawSliderStandard(kTrainWindow, 290, 10, 20, 100, 10, 3, 8, 5, 255, 0);
    // The comparison is with window 4's narrow selector, not with an unhovered selector in the
    // train window.
    EXPECT_GT(Draws().size(), idle);

    PlaceWindow(kTerrainWindow, 50, 60);
    HitPart(292, 17);
    g_UiDrawOffsetX = 2;
    DrawLevelRangeSlider(30, 25, 10, 255);
    EXPECT_EQ(HitOf(292), (std::array<int, 4>{55, 89, 297, 115}));
}

TEST_F(UiFramesTest, MenuFramePlatesAndCloseButton)
{
    struct Case {
        int Window;
        int Construction;
        int Plate;
    };
    // Only the train window changes its plate with the construction mode here, from 45 to 46. The
    // terrain window has 46 in both modes.
    const Case cases[] = {{kFileMenuWindow, 0, 48},   {kReportMenuWindow, 0, 47}, {kTrainWindow, 0, 45},
                          {kTrainWindow, 1, 46},      {kTerrainWindow, 0, 46},    {kTerrainWindow, 1, 46},
                          {kMarketMenuWindow, 1, 47}, {kHelpWindow, 0, 48}};
    for (const Case& c : cases) {
        g_MapConstructionMode = c.Construction;
        EXPECT_EQ(GetMenuWindowPlatePart(c.Window), c.Plate) << c.Window << " " << c.Construction;
    }
    g_MapConstructionMode = 0;
    PlaceWindow(kTrainWindow, 100, 80);
    HitPart(465, 12);
    DrawWindowFrame(kTrainWindow, 0, 300, 255);
    // The button is centred on the frame's right edge, 100 + 300 = 400, with 13 pixels on either
    // side, and starts 8 pixels above the window's top at 80.
    EXPECT_EQ(HitOf(465), (std::array<int, 4>{387, 72, 413, 91}));

    // A panel outside the side-panel table draws and registers nothing.
    HitPart(465, 12);
    g_pD3DDevice->ClearCallLog();
    DrawPanelFrame(kTrainWindow, 0, 0, 200, 255);
    EXPECT_TRUE(Draws().empty());
    // The left edge still being -1 shows that the panel call did not touch the close button's
    // part.
    EXPECT_EQ(HitOf(465)[0], -1);
}

TEST_F(UiFramesTest, CostBoxPlacesItsButton)
{
    PlaceWindow(kOptionsWindow, 100, 80);
    UiPart& button = HitPart(400, 20);
    // Replaces the height of 16 that HitPart gave the part; the bottom edge expected below follows
    // from 15.
    button.Height = 15;
    DrawCostBox(kOptionsWindow, 30, 300, u"Cost", 400, 90, u"", -5000, CostBoxFigure::Money, 255);
    // The box places the button from its right edge at 300: the button's width of 90 and a gap of
    // 8 give 202.
    EXPECT_EQ(button.LayoutX, 300 - 90 - 8);
    EXPECT_EQ(button.LayoutY, 31);
    EXPECT_EQ(button.Width, 90);
    // Window position plus layout gives 100 + 202 = 302 and 80 + 31 = 111. The far edges are
    // inclusive: 302 + 90 - 1 = 391 and 111 + 15 - 1 = 125.
    EXPECT_EQ(HitOf(400), (std::array<int, 4>{302, 111, 391, 125}));
}

// A count (a station's platforms, a level, the undo steps) shows as it is
// in every language; only an amount of money goes into the language's
// currency unit (English shows yen in hundreds, so 3 platforms showed 0).
TEST_F(UiFramesTest, CostBoxShowsACountAsItIsAndMoneyInTheLanguagesUnit)
{
    struct Case {
        int Language;
        int64_t Figure;
        CostBoxFigure Kind;
        std::u16string Shown;
    };
    const Case cases[] = {
        {0, 3, CostBoxFigure::Count, u" 3"},
        {1, 3, CostBoxFigure::Count, u" 3"},
        {1, 19, CostBoxFigure::Count, u" 19"},
        {1, 0, CostBoxFigure::Count, u" 0"},
        {0, 500, CostBoxFigure::Money, u" 500"},
        {1, 500, CostBoxFigure::Money, u" 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.Language << " figure " << c.Figure);
        g_LanguageIndex = c.Language;
        // The layout is returned as text pieces, so the digits can be compared directly without
        // looking at draw calls.
        const UiTextPieces pieces = LayoutCostBoxFigure(284, 40, c.Figure, c.Kind, 255);
        std::u16string shown;
        for (const UiTextPiece& p : pieces)
            if (p.Text != u"")
                shown = p.Text; // the shadow and the text carry the same digits
        // Every case expects digits, so an empty layout already fails here; the check for pieces
        // below only keeps back() off an empty vector.
        EXPECT_EQ(shown, c.Shown);
        // Right-aligned on the box's edge, as the amounts are.
        if (!pieces.empty()) {
            EXPECT_EQ(pieces.back().X, 284);
            EXPECT_EQ(pieces.back().Alignment, 2);
        }
    }
}

TEST_F(UiFramesTest, ScrollingTextBoxLeavesTheClipStackAsItFoundIt)
{
    PlaceWindow(kOptionsWindow, 100, 80);
    for (const int height : {1, 20, 30, 120})
        DrawScrollingTextBox(kOptionsWindow, 10, 10, 200, height, height > 20 ? u"line one\nline two" : nullptr, 0, 255,
                             0xFFFFFF);
    // One check after all the heights is enough to catch a clip that was pushed and never popped,
    // since it would still be on the stack.
    EXPECT_EQ(GetClipDepth(), 0);
}

TEST_F(UiFramesTest, MenuFrameDimsWhileConfirmingOrWhileTheWizardRuns)
{
    struct Case {
        int Window;
        int Plate;
        bool Confirm;
        bool ScheduleOpen;
        int Wizard;
        uint32_t Alpha;
    };
    // Dimming takes the alpha from 200 to 120. An open confirm window is enough by itself, but the
    // wizard flag counts only while the diagram window is open: the file menu stays at 200 with
    // the wizard on and that window closed.
    const Case cases[] = {
        {kFileMenuWindow, 48, false, false, 0, 200}, {kFileMenuWindow, 48, true, false, 0, 120},
        {kDiagramWindow, 45, false, true, 1, 120},   {kDiagramWindow, 45, false, true, 0, 200},
        {kFileMenuWindow, 48, false, false, 1, 200}, {kFileMenuWindow, 48, false, true, 1, 120},
    };
    AddPicture("cmd1.tga", 256, 64);
    for (const Case& c : cases) {
        SetPart(c.Plate, kUiPartDrawn, 21, 256, 64, static_cast<uint8_t>(c.Window));
        PlaceWindow(c.Window, 100, 80);
        g_GameWindows[kConfirmWindow].open = c.Confirm ? 1 : 0;
        // The case's own window may be the diagram window, which must then stay open whatever
        // ScheduleOpen says.
        g_GameWindows[kDiagramWindow].open = c.ScheduleOpen || c.Window == kDiagramWindow ? 1 : 0;
        g_DiagramWizardActive = c.Wizard;
        g_pD3DDevice->ClearCallLog();
        DrawWindowFrame(c.Window, 0, 300, 200);
        ASSERT_EQ(Draws().size(), 1u) << c.Window;
        // The plate is drawn in white at the frame's alpha.
        const std::array<float, 4> white = {1.0f, 1.0f, 1.0f, static_cast<float>(c.Alpha) / 255.0f};
        bool found = false;
        // Searches all the pixel constants, so the test does not depend on which register holds
        // the colour. The floats are compared exactly.
        for (const auto& constant : Draws()[0].State.PixelConstants)
            found = found || constant == white;
        EXPECT_TRUE(found) << c.Window << " " << c.Confirm << " " << c.Wizard;
        g_GameWindows[c.Window].open = 0;
    }
}

TEST_F(UiFramesTest, ScrollingTextBoxFrameSlices)
{
    struct Case {
        int Height;
        std::vector<std::array<int, 2>> Slices; // top and height of each clip
    };
    // Box at (110, 90): caps of half the height below 30, 15 above; the
    // bottom slice one pixel taller.
    const Case cases[] = {
        {20, {{90, 10}, {100, 11}}},
        {30, {{90, 15}, {105, 16}}},
        {40, {{90, 15}, {105, 10}, {115, 16}}},
    };
    AddPicture("cmd1.tga", 256, 17);
    PlaceWindow(kOptionsWindow, 100, 80);
    for (const Case& c : cases) {
        SetPart(629, kUiPartDrawn, 21, 256, 17, 20);
        SetPart(14, kUiPartDrawn, 0, 16, 128, 20);
        g_pD3DDevice->ClearCallLog();
        DrawScrollingTextBox(kOptionsWindow, 10, 10, 200, c.Height, nullptr, 0, 255, 0xFFFFFF);
        // No text is passed, so the logged draws are the frame slices alone. Up to height 30 the
        // two caps fill the box; at 40 a middle slice of 40 - 2 x 15 = 10 appears.
        ASSERT_EQ(Draws().size(), c.Slices.size()) << c.Height;
        for (size_t i = 0; i < c.Slices.size(); ++i) {
            // The slices are told apart by their scissor rectangles, which must come in order from
            // top to bottom.
            const GfxRect& clip = Draws()[i].State.Scissor;
            EXPECT_EQ(clip.Left, 110) << c.Height << " slice " << i;
            EXPECT_EQ(clip.Right - clip.Left, 200) << c.Height << " slice " << i;
            EXPECT_EQ(clip.Top, c.Slices[i][0]) << c.Height << " slice " << i;
            EXPECT_EQ(clip.Bottom - clip.Top, c.Slices[i][1]) << c.Height << " slice " << i;
        }
        EXPECT_EQ(GetClipDepth(), 0);
    }
}
