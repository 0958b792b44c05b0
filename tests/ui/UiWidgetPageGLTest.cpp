// Every widget of the drawing kit on one page, on OpenGL at 1280 x 720 and
// 1920 x 1080, laid out per size so that nothing overlaps: buttons in their
// states, rows, option buttons, switches, scroll bars, text boxes, sliders,
// trend charts titled from the language texts, money, ratios, dates and
// times in several languages, train icons and advisor faces, the clock
// panel, the station time panel, HUD texts and slot previews, read back and
// saved as screenshots.
#include "core/SlotPreviews.h"
#include "core/WorldPointers.h"
#include "tools/datagen/GenTrainData.h"
#include "trains/StationTimetable.h"
#include "trains/TrainOperation.h"
#include "trains/TrainTypeList.h"
#include "ui/UiButtons.h"
#include "ui/UiCharts.h"
#include "ui/UiClip.h"
#include "ui/UiFrames.h"
#include "ui/UiHudText.h"
#include "ui/UiIcons.h"
#include "ui/UiMapViews.h"
#include "ui/UiNumbers.h"
#include "ui/UiPrimitives.h"
#include "ui/UiText.h"
#include "ui/UiTimePanel.h"
#include "world/StationTable.h"

#include "support/SampleRunFiles.h"
#include "support/UiGlPageFixture.h"
#include "trains/TrainCatalogueFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class UiWidgetPageGLTest : public UiGlPageTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        std::memcpy(m_SavedPreviews.get(), g_SlotPreviews, sizeof g_SlotPreviews);
        m_SavedTable = g_pStationTable;
        m_SavedTimetables = g_pStationTimetables;
        m_SavedOperation = g_pTrainOperation;
        m_SavedList = g_TrainTypeList;
        // The sample catalogue and its icon archive, for the train icons.
        std::filesystem::create_directories("Data/Train");
        for (const char* name : {"Data/Train/_traindata.dat", "Data/Train/_TCAT.DAT", "Data/Train/_DCAT.DAT",
                                 "Data/Train/TrainDataJ.ini", "Data/Train/TrainDataA.ini",
                                 "Data/Train/TrainDataC2.ini", "Data/train_ico.bin"})
            CopySampleRunFile(name);
        ResetTrainTypeStatus();
        m_Catalogue = std::make_unique<::TrainCatalogueScope>();
        ASSERT_EQ((*m_Catalogue)->LoadTrainData(), 1);
        m_Operation = std::make_unique<CTrainOperation>();
        m_Operation->ResetTrains();
        g_pTrainOperation = m_Operation.get();
    }
    void TearDown() override
    {
        ClearTypeIconCache();
        ClearTypeIconCacheMedium();
        ClearTypeIconCacheLarge();
        g_TrainTypeList = m_SavedList;
        g_pTrainOperation = m_SavedOperation;
        m_Operation.reset();
        m_Catalogue.reset();
        ResetTrainTypeStatus();
        std::memcpy(g_SlotPreviews, m_SavedPreviews.get(), sizeof g_SlotPreviews);
        g_pStationTable = m_SavedTable;
        g_pStationTimetables = m_SavedTimetables;
        UiGlPageTest::TearDown();
    }

    // Column A, window 20 (the options window, whose buttons are flat):
    // the window's title plate, command buttons in their four states, text
    // buttons, switches, rows and option buttons.
    static void DrawButtons(int x, int y)
    {
        PlaceWindow(kOptionsWindow, x, y);
        DrawWindowFrame(kOptionsWindow, 0, 400, 255);
        const char16_t* labels[4] = {u"Normal", u"Hovered", u"Selected", u"Disabled"};
        for (int k = 0; k < 4; ++k) {
            g_UiParts[346 + k].Hovered = k == 1 ? 1 : 0;
            g_UiParts[346 + k].Selected = k == 2 ? 1 : 0;
            DrawCommandButton(346 + k, kOptionsWindow, 4 + 98 * k, 24, 92, labels[k], 4, 255, k != 3);
        }
        g_UiParts[157].Hovered = 1;
        DrawTextButton(156, kOptionsWindow, 4, 56, 120, u"Text button", 255, 620);
        DrawTextButton(157, kOptionsWindow, 134, 56, 120, u"Selected", 255, 621);
        DrawToggleSwitch(158, kOptionsWindow, 270, 56, 255, true);
        DrawToggleSwitch(159, kOptionsWindow, 330, 56, 255, false);
        g_UiParts[161].Hovered = 1;
        DrawRowBar(kOptionsWindow, 160, 4, 84, 190, 255, false);
        DrawRowBar(kOptionsWindow, 161, 4, 104, 190, 255, false);
        DrawRowBar(kOptionsWindow, 162, 4, 124, 190, 255, true);
        g_UiParts[351].Hovered = 1;
        DrawOptionButton(kOptionsWindow, 350, 206, 84, 190, u"Option", 255);
        DrawOptionButton(kOptionsWindow, 351, 206, 108, 190, u"Hovered option", 255);
    }

    // Column A below the buttons, window 14: scroll bars at the top, in the
    // middle and at the end of a list and over an empty list, a scrolling
    // text box and two sliders.
    static void DrawBoxes(int x, int y)
    {
        PlaceWindow(kRailLayingWindow, x, y);
        DrawScrollBar(kRailLayingWindow, 467, 468, 469, 0, 0, 150, 0, 40, 10, 255);
        DrawScrollBar(kRailLayingWindow, 467, 468, 469, 24, 0, 150, 15, 40, 10, 255);
        DrawScrollBar(kRailLayingWindow, 467, 468, 469, 48, 0, 150, 30, 40, 10, 255);
        DrawScrollBar(kRailLayingWindow, 467, 468, 469, 72, 0, 150, 0, 0, 10, 255);
        DrawScrollingTextBox(kRailLayingWindow, 100, 0, 300, 70,
                             u"Trains run on time.\nThe harbour line opens next month.\nA third line of text.", 0, 255,
                             0xFFFFFF);
        DrawSliderStandard(kRailLayingWindow, 507, 0, 170, 120, 8, 5, 9, 4, 255, 1);
        DrawSlider(kRailLayingWindow, 508, 140, 170, 60, 8, 12, 7, 2, 10, 6, 255, 1);
    }

private:
    std::unique_ptr<SlotPreviewRecord[]> m_SavedPreviews = std::make_unique<SlotPreviewRecord[]>(kSlotCount);
    CStationTable* m_SavedTable = nullptr;
    StationTimetableRecord* m_SavedTimetables = nullptr;
    CTrainOperation* m_SavedOperation = nullptr;
    TrainTypeListState m_SavedList{};
    std::unique_ptr<::TrainCatalogueScope> m_Catalogue;
    std::unique_ptr<CTrainOperation> m_Operation;
};

TEST_P(UiWidgetPageGLTest, EveryWidgetReadsOnThePage)
{
    const int W = static_cast<int>(m_Width);
    const int H = static_cast<int>(m_Height);
    const bool large = W >= 1920;
    const int colA = large ? 40 : 16;
    const int colB = large ? 640 : 450;
    const int colC = large ? 1300 : 900;

    // A station of three platforms with two trains standing.
    auto table = std::make_unique<CStationTable>();
    std::vector<StationTimetableRecord> timetables(kTimetableStationCount);
    for (StationTimetableRecord& r : timetables)
        InitStationTimetable(r);
    StationRecord& station = table->Records[0];
    station.Flags = 1;
    station.TrackCount = 3;
    const std::u16string name = u"Harbour";
    std::copy(name.begin(), name.end(), station.Name);
    station.Name[name.size()] = 0;
    table->TrainLinkStation[2] = 0;
    table->TrainLinkWord[2] = 1;
    table->TrainLinkStamps[0][2] = 23LL * 3'600'000 + 30 * 60'000;  // one-hour stop: 00:30
    table->TrainLinkStation[7] = 0;
    table->TrainLinkWord[7] = 3;
    table->TrainLinkStamps[0][7] = 8LL * 3'600'000;
    for (int p = 0; p < kTimetablePlatformCount; ++p)
        timetables[0].Flags[7][p] = kStopPass;
    g_pStationTable = table.get();
    g_pStationTimetables = timetables.data();

    // Slot previews: damaged, empty, present with trains.
    g_SlotPreviews[30].Damaged = 1;
    g_SlotPreviews[31] = SlotPreviewRecord{};
    SlotPreviewRecord& stored = g_SlotPreviews[32];
    stored.Present = 1;
    stored.Damaged = 0;
    for (int i = 0; i < 60; ++i)
        stored.TrainBlockX[i] = -1;
    stored.TrainBlockX[0] = 40;
    stored.TrainBlockY[0] = 60;
    stored.TrainBlockX[1] = 200;
    stored.TrainBlockY[1] = 180;

    std::array<int64_t, 32> funds{};
    for (int i = 0; i < 30; ++i)
        funds[static_cast<size_t>(i)] = (i % 7 - 2) * 1'300'000 + i * 250'000;
    std::array<int64_t, 32> profit{};
    for (int i = 0; i < 30; ++i)
        profit[static_cast<size_t>(i)] = (i % 5 - 2) * 400'000;
    std::array<int64_t, 32> population{};
    for (int i = 0; i < 30; ++i)
        population[static_cast<size_t>(i)] = 30 * (30 - i) * (30 - i);

    BeginPage();

    // Column A.
    DrawButtons(colA, 30);
    DrawBoxes(colA, 220);
    // The finance window's subsidiary box: a title row and rows of its own
    // texts (window 24, placed for the charts below).
    PlaceWindow(kManagementReportWindow, colB, 20);
    DrawTitledTextBox(kManagementReportWindow, colA + 100 - colB, 300 - 20, 300, 5, 3, 255, 0, 0);

    // Column B: the report windows' charts with their titles (window 24:
    // funds, railway profit, subsidiary profit; window 22: population).
    const int chartWidth = large ? 560 : 400;
    PlaceWindow(kManagementReportWindow, colB, 20);
    DrawTrendChart(kManagementReportWindow, 0, 0, chartWidth, 24, -5'000'000, 15'000'000, 10'000, 0, funds.data(), 1,
                   255);
    DrawTrendChartAuto(kManagementReportWindow, 96, chartWidth, 96, 10'000, 0, profit.data(), 2, 255);
    PlaceWindow(kCityReportWindow, colB, 220);
    DrawTrendChartAuto(kCityReportWindow, 0, chartWidth, 102, 100, 0, population.data(), 11, 255);
    DrawTrendChart(kCityReportWindow, 0, 112, chartWidth, -1, 0, 30'000, 100, 0, population.data(), 0, 255);

    // Column C: money and ratios, then dates and times, per language (the
    // sample language table names the months in languages 0 and 1); the
    // time panel, the clock panel and HUD texts; icons.
    const int right = large ? colC + 560 : colC + 360;
    for (int language = 0; language < 5; ++language) {
        g_LanguageIndex = language;
        InstallLanguageTexts();
        const int y = 20 + 20 * language;
        DrawHudText(u"%d", language, colC, y, 255, 0x9D9D9D, 0);
        DrawMoney(colC + 150, y, 123'456'789, 3, 255, 0xFFFFFF);
        DrawMoney(colC + 290, y, -98'765'000, 4, 255, 0xFFFFFF);
        DrawRatio(right, y, 5'310, 47, 255, 0xFFFFFF, 1);
        if (language < 2) {
            const int dy = 130 + 20 * language;
            DrawHudText(u"%d", language, colC, dy, 255, 0x9D9D9D, 0);
            DrawDate(colC + 20, dy, 2024, 3, 15, 0, 255);
            DrawTimeWithoutSeconds(right, dy, 2024, 3, 15, 23, 5, 2, 255, 0xFFFFFF);
        }
    }
    g_LanguageIndex = 0;
    InstallLanguageTexts();

    const int panelY = 190;
    DrawTimePanel(colC, panelY, 0, 255);
    DrawClockPanel(colC + 190, panelY + 20, 10, 8, 0, 255);
    DrawHudText(u"%d fps", 60, colC + 240, panelY, 255, 0xE8F0FF, 0);
    DrawNumber(colC + 330, panelY, 42, 2, 255, 0xFFFFFF, 4);
    DrawPanelLabel(colC + 240, panelY + 24, u"100% on time", 255);

    // Icons: three train types, one under the other, and two advisor faces
    // beside them.
    const int iconsY = panelY + 76;
    for (int k = 0; k < 3; ++k) {
        const int typeId = kGenTrainTypeModels[k].typeId;
        const int iy = iconsY + 32 * k;
        DrawTrainIconMedium(typeId, static_cast<float>(colC), static_cast<float>(iy), colC, iy, 1.0f, 255);
    }
    DrawAdvisorFace(0, 0, static_cast<float>(colC + 220), static_cast<float>(iconsY), 255);
    DrawAdvisorFace(1, 2, static_cast<float>(colC + 220), static_cast<float>(iconsY + 125), 255);

    // Bottom row: slot previews.
    const int previewsY = H - 150;
    DrawSlotMapPreview(2, 30, colA, previewsY, 255, 0.5f);
    DrawSlotMapPreview(2, 31, colA + 140, previewsY, 255, 0.5f);
    DrawSlotMapPreview(2, 32, colA + 280, previewsY, 255, 0.5f);
    DrawSlotMapPreview(1, 32, colA + 420, previewsY, 200, 0.25f);

    EXPECT_EQ(GetClipDepth(), 0);
    ASSERT_NO_FATAL_FAILURE(EndPage("ui-widgets"));

    // The charts' bars, the panel, the slot squares leave ink; the far corner
    // stays clear.
    EXPECT_GT(InkIn(colB, 20, colB + chartWidth, 100), 2000);
    EXPECT_GT(InkIn(colC, 190, colC + 133, 247), 3000);
    EXPECT_GT(InkIn(colA, previewsY, colA + 128, previewsY + 128), 128 * 128 - 10);
    EXPECT_GT(InkIn(colA + 140, previewsY, colA + 268, previewsY + 128), 128 * 128 - 10);
    EXPECT_EQ(InkIn(W - 30, H - 30, W, H), 0);
    g_pStationTable = nullptr;
    g_pStationTimetables = nullptr;
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, UiWidgetPageGLTest, kUiGlPageSizes, UiGlPageSizeName);

} // namespace
