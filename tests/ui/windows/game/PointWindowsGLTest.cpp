// The point windows on OpenGL at each page size, in Japanese and English,
// with the sample data's fonts, interface pictures and texts: the point
// settings panel (31) of a train that takes the branch from 08:05 to 17:01,
// the detail grid (29) with its marked minutes and two pass marks, and the
// point wizard (33); read back for ink where each part stands and saved as
// screenshots.
#include "ui/windows/game/PointDetailWindow.h"
#include "ui/windows/game/PointSettingsWindow.h"
#include "ui/windows/game/PointWizardWindow.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/WorldPointers.h"
#include "ui/DiagramWizard.h"
#include "ui/PointDiagramView.h"
#include "trains/PointSchedule.h"
#include "trains/TrainPoses.h"
#include "ui/GameOptionsApply.h"
#include "ui/MapPickCommands.h"
#include "ui/MinuteGridCursor.h"
#include "ui/PointScheduleEdits.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/UiSizes.h"
#include "world/CursorInfo.h"

#include "support/UiGlPageFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Draws the three point windows with real OpenGL, once per language, and judges them by the pixels
// read back. SetUp saves the global state the windows read, puts a private diagram pool with one
// scheduled point in its place, and TearDown puts the saved state back. The test then draws all
// three windows on one page, ends the page, and samples it relative to the places the windows'
// records hold after drawing. Exact colours are compared only for the minute cells and pass marks;
// other parts just need enough ink.
constexpr int kPwglX = 80;
constexpr int kPwglY = 80;
constexpr int kPwglLevel = 3;
constexpr int kPwglTrain = 2;
constexpr int kPwglWizardX = 20;
constexpr int kPwglWizardY = 80;

class PointWindowsGLTest : public UiGlPageTest {
protected:
    // Saving comes before the first change, so that TearDown restores what was there before the
    // test. A global newly changed here needs a matching save and restore.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        m_Pool = g_pDiagramRecords;
        m_Cell = g_SelectedTrackCell;
        m_View = std::make_unique<PointDiagramView>(g_PointScheduleView);
        m_Wizard = std::make_unique<DiagramWizardState>(g_DiagramWizard);
        m_WizardActive = g_DiagramWizardActive;
        m_Selected = g_SelectedTrain;
        std::memcpy(m_Stamps, g_PointStamps, sizeof m_Stamps);
        m_Option53 = g_OptionTable[kOptionPointBranchTimes];
        m_Option7 = g_OptionTable[kOptionTargetData];
        m_Rows = g_TrainListRows;
        m_Top = g_TrainListTop;
        m_Length = g_TrainListLength;
        m_InGame = g_InGameUi;
        m_Origin = {g_UiOriginX, g_UiOriginY};
        m_Date = GameDate;
        m_Clock = g_GameClock;
        m_Mark = g_PrevClockMark;
        // The clock at 20:00: the time marker stands on 20:01, away from
        // the rows looked at.
        GameDate.Hour = 20;
        GameDate.Minute = 0;
        // 20 hours of 3'600'000 milliseconds. GameDate, the clock and the previous mark all name
        // 20:00, so they agree with one another.
        g_GameClock.Time = 20 * 3'600'000;
        g_PrevClockMark = PrevClockMark{20, 0, 0};

        // The pool pointer must be swapped before ClearAllDiagrams, which would otherwise wipe the
        // records that were in use before the test.
        m_Records = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
        g_pDiagramRecords = m_Records.get();
        ClearAllDiagrams();
        // Asserted, because the record fetched for this cell is dereferenced two lines further
        // down.
        ASSERT_EQ(AllocDiagram(kPwglX, kPwglY, kPwglLevel, 67), 1);
        g_SelectedTrackCell = {kPwglX, kPwglY, kPwglLevel, 0};
        DiagramRecord& record = *GetDiagramRecord(kPwglX, kPwglY, kPwglLevel, 0);
        // The second argument is a count, not an end: 1'021 - 485 + 1 = 537 minutes from 08:05,
        // which makes 17:01 the last marked minute.
        SetDiagramMinutes(kPwglTrain, 1'021 - 485 + 1, 8, 5, record);
        g_OptionTable[kOptionPointBranchTimes].flag = 1;
        g_OptionTable[kOptionTargetData].flag = 0;
        g_SelectedTrain = kPwglTrain;
        g_TrainListRows = 6;
        g_TrainListTop = 0;
        g_TrainListLength = 40;
        g_InGameUi = 1;
        g_UiOriginX = 20;
        g_UiOriginY = 11;
        // Built only after the pool, the selected cell, the options and the train's minutes are
        // set, so that it reflects this schedule.
        BuildPointDiagramView(kPwglTrain);
        // Two trains passed the point a moment ago.
        std::fill(std::begin(g_PointStamps), std::end(g_PointStamps), TimetableStamp{});
        g_PointStamps[38] = TimetableStamp{1'000, kPwglTrain, 9, 12, kPwglX, kPwglY, kPwglLevel};
        // Shorter lived than the mark at 09:12, hence fainter. No pixel check looks at it; it
        // shows in the screenshot.
        g_PointStamps[39] = TimetableStamp{600, kPwglTrain, 20, 40, kPwglX, kPwglY, kPwglLevel};
        g_DiagramWizard = DiagramWizardState{};
        g_DiagramWizardActive = 1;
        ResetUiInputState();
        PlaceWindow(kMenuBarWindow, 0, 0);
        // Windows 31 and 29 get a placeholder place, since they move to their corners when drawn.
        // The wizard is given the place at which it is drawn.
        PlaceWindow(kPointSettingsWindow, 0, 0);
        PlaceWindow(kPointDetailWindow, 0, 0);
        PlaceWindow(kPointWizardWindow, kPwglWizardX, kPwglWizardY);
    }
    // The old pool pointer returns before m_Records is destroyed along with the fixture, so the
    // global does not keep pointing at freed records.
    void TearDown() override
    {
        ResetUiInputState();
        g_pDiagramRecords = m_Pool;
        g_SelectedTrackCell = m_Cell;
        g_PointScheduleView = *m_View;
        g_DiagramWizard = *m_Wizard;
        g_DiagramWizardActive = m_WizardActive;
        g_SelectedTrain = m_Selected;
        std::memcpy(g_PointStamps, m_Stamps, sizeof m_Stamps);
        g_OptionTable[kOptionPointBranchTimes] = m_Option53;
        g_OptionTable[kOptionTargetData] = m_Option7;
        g_TrainListRows = m_Rows;
        g_TrainListTop = m_Top;
        g_TrainListLength = m_Length;
        g_InGameUi = m_InGame;
        g_UiOriginX = m_Origin[0];
        g_UiOriginY = m_Origin[1];
        GameDate = m_Date;
        g_GameClock = m_Clock;
        g_PrevClockMark = m_Mark;
        UiGlPageTest::TearDown();
    }

    // The page's pixel at (x, y) as 0xRRGGBB.
    uint32_t PixelAt(int x, int y) const
    {
        // Four bytes per pixel, with blue first and red third; the fourth byte is ignored. The
        // cast keeps the row offset out of int arithmetic.
        const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_ShotWidth + x) * 4];
        return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    }
    // Adds up the differences of the three channels and accepts less than 12: three channels off
    // by 3 give 9 and pass, off by 4 give 12 and fail. The casts to int keep a negative difference
    // from wrapping.
    static bool Near(uint32_t a, uint32_t b)
    {
        int d = 0;
        for (int shift : {0, 8, 16})
            d += std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF));
        return d < 12;
    }
    // Blue must lead both other channels by more than 60. The plain cell colour 0xD7E4ED, or 215,
    // 228, 237, leads red by only 22 and so does not count.
    static bool Bluish(uint32_t c)
    {
        const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
        return b > r + 60 && b > g + 60;
    }

private:
    std::unique_ptr<DiagramRecord[]> m_Records;
    // The pool that was in use before the test, kept only to be put back; the fixture does not own
    // it.
    DiagramRecord* m_Pool = nullptr;
    SelectedTrackCell m_Cell{};
    std::unique_ptr<PointDiagramView> m_View;
    std::unique_ptr<DiagramWizardState> m_Wizard;
    int32_t m_WizardActive = 0;
    int32_t m_Selected = 0;
    TimetableStamp m_Stamps[kTimetableStampCount]{};
    GameOptionEntry m_Option53{}, m_Option7{};
    int m_Rows = 0;
    int32_t m_Top = 0, m_Length = 0;
    int m_InGame = 0;
    std::array<int32_t, 2> m_Origin{};
    GameDateRecord m_Date{};
    GameClockState m_Clock{};
    PrevClockMark m_Mark;
};


TEST_P(PointWindowsGLTest, SettingsDetailAndWizardInJapaneseAndEnglish)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        g_OptionTable[kOptionLanguage].value = language;
        SetLanguage(language);
        BeginPage();
        g_pD3DDevice->SetRenderState(kRsAlphaRef, 0);
        DrawPointSettingsWindow(0, 0, 255);
        DrawPointDetailWindow(0, 0, 255);
        DrawPointWizardWindow(kPwglWizardX, kPwglWizardY, 255);
        // The language suffix keeps the two pages of one screen size apart by name.
        ASSERT_NO_FATAL_FAILURE(EndPage(std::string("point-windows") + (language == 0 ? "-ja" : "-en")));

        // Window 29 at the bottom right: its title bar, and the cells of
        // the marked minutes, 7 x 5 pixels each: none before 08:05, the
        // rest of hour 8, whole hours, one minute of hour 17.
        const GameWindowRecord& d = g_GameWindows[kPointDetailWindow];
        // An assertion, because drawing closes this window when the point has no schedule, and the
        // pixel checks would then mean nothing.
        ASSERT_TRUE(d.open);
        EXPECT_EQ(d.x, static_cast<int>(m_Width) - 20 - 522);
        EXPECT_EQ(d.y, static_cast<int>(m_Height) - 11 - 426);
        // The bar covers 522 x 21 = 10'962 pixels and more than 9'396 must hold ink, so it has to
        // be nearly filled.
        EXPECT_GT(InkIn(d.x, d.y, d.x + 522, d.y + 21), 522 * 20 * 9 / 10);
        // Cells start at 42, 44 and step by 8 and 16, so 45, 46 is the middle of a 7 x 5 cell.
        // Minute 08:05 is sampled at 45 + 40 = 85 and 46 + 128 = 174. Hours with a pass mark are
        // left out of the counts, as a mark tints its cell.
        const auto cells = [&](int h) {
            int n = 0;
            for (int m = 0; m < 60; ++m)
                n += Near(PixelAt(d.x + 45 + 8 * m, d.y + 46 + 16 * h), 0xD7E4ED);
            return n;
        };
        EXPECT_EQ(cells(7), 0);
        // Minutes 5 to 59 make 55 cells, and hour 17 has two, minutes 0 and 1, because the last
        // minute is included.
        EXPECT_EQ(cells(8), 55);
        EXPECT_EQ(cells(12), 60);
        EXPECT_EQ(cells(17), 2);
        EXPECT_EQ(cells(18), 0);
        // A pass mark at 09:12, blue while the wizard runs.
        EXPECT_TRUE(Bluish(PixelAt(d.x + 45 + 8 * 12, d.y + 46 + 16 * 9)));
        // 09:13 is a marked minute without a pass mark, which shows that the blue comes from the
        // mark and not from the cell.
        EXPECT_FALSE(Bluish(PixelAt(d.x + 45 + 8 * 13, d.y + 46 + 16 * 9)));

        // Window 31 at the bottom left: the title box, the route and time
        // boxes, the two buttons.
        const GameWindowRecord& s = g_GameWindows[kPointSettingsWindow];
        ASSERT_TRUE(s.open);
        const int bw = ScaleUiSize(80, kPointSettingsWindow);
        EXPECT_GT(InkIn(s.x, s.y + 29, s.x + 340, s.y + 48), 2000);
        // At least half of the 17 pixel high route box must be inked. Its width comes from
        // ScaleUiSize, so the check follows the box when it is scaled.
        EXPECT_GT(InkIn(s.x + 108, s.y + 56, s.x + 108 + bw, s.y + 73), bw * 17 / 2);
        EXPECT_GT(InkIn(s.x + bw + 122, s.y + 56, s.x + bw + 252, s.y + 73), 1000);
        EXPECT_GT(InkIn(s.x + 88, s.y + 82, s.x + 88 + bw + 180, s.y + 117), 2000);

        // Window 33: the question and its boxes.
        const GameWindowRecord& z = g_GameWindows[kPointWizardWindow];
        EXPECT_GT(InkIn(z.x + 100, z.y, z.x + z.width, z.y + 65), 3000);
        // The wizard's first box is held to the same measure as the route box above: the same
        // scaled width and more than half its area.
        EXPECT_GT(InkIn(z.x + 141, z.y + 80, z.x + 141 + bw, z.y + 97), bw * 17 / 2);
        EXPECT_GT(InkIn(z.x + 121, z.y + 109, z.x + 121 + 300, z.y + 126), 1000);
    }
}

// Each page size runs as its own test with a fresh SetUp, so the expected corner places are worked
// out from that size.
INSTANTIATE_TEST_SUITE_P(ScreenSizes, PointWindowsGLTest, kUiGlPageSizes, UiGlPageSizeName);

} // namespace
