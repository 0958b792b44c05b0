// The four reports on OpenGL at each page size, with the sample pictures,
// fonts and language tables, over a world of a few years: a growing city
// with its industries and counts, daily money histories with losing days,
// the subsidiaries' profits and five closed years, one of them a loss. Each
// report in Japanese and in English is read back and saved as a
// screenshot.
#include "ui/windows/game/BalanceSheetWindow.h"
#include "ui/windows/game/ReportWindows.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "sim/PropertyTable.h"
#include "sim/SimTicks.h"
#include "ui/GameOptionsApply.h"
#include "ui/ReportPages.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"

#include "support/UiGlPageFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Fixture that swaps the game's global state for a fixed world and puts it back afterwards. SetUp
// saves the globals before FillWorld overwrites them, and TearDown restores them before the base
// class closes down. A test sets the language, calls DrawReport, then EndPage, and only then
// measures regions of the page with InkIn and RedIn. A global that FillWorld or a test newly
// changes needs its own saved member here, or its value leaks into later tests.
class ReportWindowsGLTest : public UiGlPageTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // to stop this one as well.
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        m_Stats = g_CityStats;
        std::memcpy(m_Yearly, g_YearlyValue, sizeof m_Yearly);
        std::memcpy(m_Daily, g_FinanceDaily, sizeof m_Daily);
        std::memcpy(m_Balances, g_FacilityBalances, sizeof m_Balances);
        m_Finance = g_Finance;
        m_Header = g_GameHeader;
        m_Tier = g_MoneyTier;
        m_Date = GameDate;
        m_Page = g_ReportPage;
        m_InGame = g_InGameUi;
        m_OriginX = g_UiOriginX;
        m_OriginY = g_UiOriginY;
        m_LanguageOption = g_OptionTable[kOptionLanguage].value;
        m_Grouping = g_OptionTable[kOptionDigitGrouping].value;
        g_InGameUi = 1;
        // An origin that is neither zero nor the same on both axes makes a report drawn without
        // the origin, or with x and y swapped, miss the measured regions.
        g_UiOriginX = 20;
        g_UiOriginY = 11;
        g_OptionTable[kOptionDigitGrouping].value = 3;
        // This must follow the saves above, because it overwrites the same globals.
        FillWorld();
        PlaceWindow(kMenuBarWindow, 0, 0);
        ResetUiInputState();
    }
    void TearDown() override
    {
        ResetUiInputState();
        g_CityStats = m_Stats;
        std::memcpy(g_YearlyValue, m_Yearly, sizeof m_Yearly);
        std::memcpy(g_FinanceDaily, m_Daily, sizeof m_Daily);
        std::memcpy(g_FacilityBalances, m_Balances, sizeof m_Balances);
        g_Finance = m_Finance;
        g_GameHeader = m_Header;
        g_MoneyTier = m_Tier;
        GameDate = m_Date;
        g_ReportPage = m_Page;
        g_InGameUi = m_InGame;
        g_UiOriginX = m_OriginX;
        g_UiOriginY = m_OriginY;
        g_OptionTable[kOptionLanguage].value = m_LanguageOption;
        g_OptionTable[kOptionDigitGrouping].value = m_Grouping;
        UiGlPageTest::TearDown();
    }

    // Clears the whole field first, then copies at most kGameNameUnits - 1 units, so the last unit
    // stays zero and a longer name is cut but still terminated.
    static void CopyName(char16_t (&to)[kGameNameUnits], const char16_t* from)
    {
        std::memset(to, 0, sizeof to);
        for (int i = 0; i < kGameNameUnits - 1 && from[i] != 0; ++i)
            to[i] = from[i];
    }

    static void FillWorld()
    {
        GameDate.Year = 2015;
        GameDate.Month = 9;
        GameDate.Day = 21;
        g_GameHeader = GameHeader{};
        CopyName(g_GameHeader.CityName, u"ドヴリン湾岸市");
        CopyName(g_GameHeader.CompanyName, u"Dovrin Coastal Railway Holdings International Company");

        // The whole array is cleared, including the entries beyond the six set below, so no value
        // from an earlier test reaches the chart. The six run 48,000, 41,000 and so on down to
        // 13,000.
        std::memset(g_YearlyValue, 0, sizeof g_YearlyValue);
        for (int k = 0; k < 6; ++k)
            g_YearlyValue[k] = 48'000 - 7'000 * k;
        g_CityStats = CityStatsState{};
        g_CityStats.CityClass = 3;
        g_CityStats.DominantCharacter = 2;
        // A share of 10,000 is the full radius of the radar. The shares are set one by one and
        // need not add up to a fixed total; here they make 25,500.
        const int32_t shares[kIndustryCount] = {2'500, 10'000, 6'200, 4'100, 1'800, 900};
        std::memcpy(g_CityStats.CharacterShares, shares, sizeof shares);
        g_CityStats.StationsInUse = 12;
        g_CityStats.StationSizeSum = 31;
        g_CityStats.PointSchedulesInUse = 7;
        g_CityStats.CrossingCells = 4;
        g_CityStats.TrainsInUse = 18;
        g_CityStats.Tunnels = 2;
        g_CityStats.Bridges = 5;
        g_CityStats.TrackCount = 1'240;
        g_CityStats.RoadCells = 860;
        g_CityStats.PortCount = 1;
        g_CityStats.AirportCount = 0;
        g_CityStats.LineOpen[0] = 2;
        g_CityStats.LineOpen[1] = 0;

        // Rows 6, 7 and 8 feed the three management charts. Row 6 falls from 300 million to 184
        // million and stays positive. Row 7 loses on days 3, 8, 13, 18, 23 and 28, and row 8 on
        // days 2, 9, 16 and 23, which gives the red bars that the test looks for.
        std::memset(g_FinanceDaily, 0, sizeof g_FinanceDaily);
        for (int k = 0; k < 30; ++k) {
            g_FinanceDaily[6][k] = 300'000'000 - 4'000'000 * k;
            g_FinanceDaily[7][k] = (k % 5 == 3) ? -1'200'000 : 2'500'000 + 100'000 * (k % 4);
            g_FinanceDaily[8][k] = (k % 7 == 2) ? -400'000 : 900'000;
        }
        // Every third balance is negative and the size grows with the index: 1.5 million, 3
        // million, -4.5 million, 6 million. Both signs therefore occur among the subsidiary rows.
        for (int k = 0; k < kFacilityBalanceCount; ++k)
            g_FacilityBalances[k] = (k % 3 == 2 ? -1 : 1) * 1'500'000 * (k + 1);

        g_Finance = FinanceBlock{};
        for (int k = 0; k < 5; ++k) {
            FinanceRecord& r = g_Finance.Years[k];
            r.Income[0] = 90'000'000 + 10'000'000 * k;
            r.Income[4] = 12'000'000;
            r.Income[5] = 800'000;
            // The totals are stored fields, so they are summed here from the items that were set.
            // For k = 0 that is 90 + 12 + 0.8 = 102.8 million of income against 60 + 9 + 3 = 72
            // million of costs.
            r.IncomeTotal = r.Income[0] + r.Income[4] + r.Income[5];
            r.Cost[0] = 60'000'000;
            r.Cost[4] = 9'000'000;
            r.Cost[7] = 3'000'000;
            r.CostTotal = r.Cost[0] + r.Cost[4] + r.Cost[7];
            r.LoanBalance = 50'000'000;
            r.IncomeTaxDue = 4'000'000;
            r.Liabilities = r.LoanBalance + r.IncomeTaxDue;
            r.Cash = 300'000'000 - 20'000'000 * k;
            r.RailwayValue = 150'000'000;
            r.TrainFleetValue = 80'000'000;
            r.TotalAssets = r.Cash + r.RailwayValue + r.TrainFleetValue;
            r.Capital = 500'000'000;
            // The surplus is the remainder that makes the two sides agree. For k = 0, assets of
            // 300 + 150 + 80 = 530 million less 54 million of liabilities and 500 million of
            // capital leave -24 million; equity is then 476 million, and 54 + 476 = 530.
            r.Surplus = r.TotalAssets - r.Liabilities - r.Capital;
            r.Equity = r.Capital + r.Surplus;
        }
        // Year three: the costs outrun the sales.
        g_Finance.Years[3].Cost[0] = 180'000'000;
        // The loop has already stored the old total, so it is replaced by hand: 180 + 9 + 3 = 192
        // million. Against an income of 132.8 million this year loses 59.2 million.
        g_Finance.Years[3].CostTotal = 192'000'000;
        g_MoneyTier.ShownYear = 2012;
    }

    // Reddish pixels of the read-back page in [x0, x1) x [y0, y1): the
    // negative bars, dimmed or not, over the chart's dark ground.
    int RedIn(int x0, int y0, int x1, int y1) const
    {
        // The rectangle is clamped to the picture, so a region that runs past an edge counts only
        // the pixels that exist, and one wholly outside gives 0.
        int count = 0;
        for (int y = std::max(0, y0); y < std::min<int>(y1, static_cast<int>(m_ShotHeight)); ++y)
            for (int x = std::max(0, x0); x < std::min<int>(x1, static_cast<int>(m_ShotWidth)); ++x) {
                // Four bytes a pixel, with red at index 2. The index is computed as size_t so that
                // it cannot overflow int on a large page.
                const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_ShotWidth + x) * 4];
                // Red must exceed 90 and lead both other channels by more than 50, which leaves
                // out white, grey and yellow pixels however bright they are.
                count += p[2] > 90 && p[2] > p[1] + 50 && p[2] > p[0] + 50;
            }
        return count;
    }

    // Draws one report into a new page and leaves the page open; the caller has to finish it with
    // EndPage before measuring. An id other than the first three draws the balance sheet.
    void DrawReport(int window)
    {
        // With all hit boxes set to -1, a box that holds another value afterwards was placed by
        // this draw and not by an earlier report.
        for (UiPart& p : g_UiParts)
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
        PlaceWindow(window, 0, 0);
        // The page number is the distance from the city report's id, so this relies on the report
        // ids being consecutive in page order.
        g_ReportPage = window - kCityReportWindow;
        BeginPage();
        switch (window) {
        case kCityReportWindow: DrawCityWindow(0, 0, 255); break;
        case kCompanyReportWindow: DrawCompanyWindow(0, 0, 255); break;
        case kManagementReportWindow: DrawManagementWindow(0, 0, 255); break;
        default: DrawBalanceSheetWindow(0, 0, 255); break;
        }
    }

private:
    // Saved copies of the globals. SetUp and TearDown copy by the size of the member, so the
    // arrays here must keep the dimensions of the globals they mirror.
    CityStatsState m_Stats{};
    int64_t m_Yearly[kYearlyValueCount]{};
    int64_t m_Daily[kFinanceDailyArrays][kFinanceDailyDays]{};
    int64_t m_Balances[kFacilityBalanceCount]{};
    FinanceBlock m_Finance{};
    GameHeader m_Header{};
    MoneyTierState m_Tier{};
    GameDateRecord m_Date{};
    int32_t m_Page = 0;
    int m_InGame = 0;
    int32_t m_OriginX = 0, m_OriginY = 0;
    int32_t m_LanguageOption = 0;
    int32_t m_Grouping = 0;
};

TEST_P(ReportWindowsGLTest, FourReportsInBothLanguages)
{
    for (int language : {0, 1}) {
        // The stored option and the active language are set together, so code that reads either
        // one sees the same language.
        g_OptionTable[kOptionLanguage].value = language;
        SetLanguage(language);
        const std::string lang = language == 0 ? "ja" : "en";
        // The reports stand 69 pixels below the UI origin, here at (20, 80). In the regions below,
        // widths that depend on the page go through ScaleUiSize, while vertical offsets are plain
        // pixels.
        const int x = g_UiOriginX, y = g_UiOriginY + 69;

        // The city.
        {
            SCOPED_TRACE("city " + lang);
            DrawReport(kCityReportWindow);
            // A failure here leaves the whole test, so the remaining reports and the other
            // language are not drawn for this page size.
            ASSERT_NO_FATAL_FAILURE(EndPage("report-city-" + lang));
            const int W2 = ScaleUiSize(340, kCityReportWindow), S134 = ScaleUiSize(134, kCityReportWindow);
            EXPECT_GT(InkIn(x, y + 20, x + ScaleUiSize(260, kCityReportWindow), y + 88), 3000); // the four tabs
            EXPECT_GT(InkIn(x + W2 - 120, y + 101, x + W2 - 18, y + 116), 150);       // the city name
            EXPECT_GT(InkIn(x + W2 - 100, y + 120, x + W2 - 18, y + 152), 150);       // scale and type
            EXPECT_GT(InkIn(x + 10, y + 175, x + W2 - 10, y + 250), 3000);            // population bars
            // More than 576 inked pixels, the area of six swatches of 8 by 12, so a missing swatch
            // cannot go unnoticed.
            EXPECT_GT(InkIn(x + S134, y + 263, x + S134 + 9, y + 364), 6 * 8 * 12);   // swatches
            EXPECT_GT(InkIn(x + S134 + 13, y + 263, x + W2 - 10, y + 364), 1500);     // labels and shares
            EXPECT_GT(InkIn(x + S134 / 2 - 37, y + 282, x + S134 / 2 + 53, y + 366), 1000); // the radar
            // Nothing below the distribution frame or right of the report.
            EXPECT_EQ(InkIn(x, y + 380, x + W2, static_cast<int>(m_Height)), 0);
            EXPECT_EQ(InkIn(x + W2 + 20, y + 90, static_cast<int>(m_Width), y + 380), 0);
        }
        // The company.
        {
            SCOPED_TRACE("company " + lang);
            DrawReport(kCompanyReportWindow);
            ASSERT_NO_FATAL_FAILURE(EndPage("report-company-" + lang));
            // Taken from the report's own function and not from ScaleUiSize alone, because the
            // width also depends on the language.
            const int W = CompanyReportWidth();
            // The long name is clipped 10 pixels inside the box.
            EXPECT_GT(InkIn(x + W - ScaleUiSize(236, kCompanyReportWindow), y + 101, x + W - 10, y + 115), 300);
            // A name drawn without its clip would run on into this strip just right of the box.
            EXPECT_EQ(InkIn(x + W + 1, y + 101, x + W + 80, y + 115), 0);
            // Rows are 17 pixels apart, in a group of eight from 120 and one of five from 278.
            // Measuring them singly lets a failure name the row whose value is missing.
            for (int k = 0; k < 8; ++k)
                EXPECT_GT(InkIn(x + W - 60, y + 120 + 17 * k, x + W - 18, y + 135 + 17 * k), 20) << k;
            for (int k = 0; k < 5; ++k)
                EXPECT_GT(InkIn(x + W - 60, y + 278 + 17 * k, x + W - 18, y + 293 + 17 * k), 20) << k;
        }
        // The management report.
        {
            SCOPED_TRACE("management " + lang);
            DrawReport(kManagementReportWindow);
            ASSERT_NO_FATAL_FAILURE(EndPage("report-management-" + lang));
            const int W = ScaleUiSize(300, kManagementReportWindow), Wa = ScaleUiSize(296, kManagementReportWindow),
                      Wb = SubsidiaryBoxWidth();
            for (int c = 0; c < 3; ++c) {
                const int top = y + kManagementCharts[c].Top;
                EXPECT_GT(InkIn(x + 10, top + 20, x + W - 10, top + 90), 1500) << c;
                EXPECT_GT(InkIn(x + W - 100, top + 3, x + W - 15, top + 18), 100) << c;
            }
            // Losing days show red bars in the railway and subsidiary charts.
            EXPECT_GT(RedIn(x + 10, y + 195 + 20, x + W - 10, y + 195 + 95), 20);
            EXPECT_GT(RedIn(x + 10, y + 292 + 20, x + W - 10, y + 292 + 95), 20);
            for (int k = 0; k < 17; ++k) {
                // The title row stands at 102 and the others start at 120, so row 1 is at 120 and
                // row 16 at 120 + 17 * 15 = 375.
                const int top = y + (k == 0 ? 102 : 120 + 17 * (k - 1));
                EXPECT_GT(InkIn(x + Wa + Wb - 100, top, x + Wa + Wb - 18, top + 14), 50) << k;
            }
        }
        // The balance sheet of 2012, three years back.
        {
            SCOPED_TRACE("balance sheet " + lang);
            DrawReport(kBalanceSheetWindow);
            ASSERT_NO_FATAL_FAILURE(EndPage("report-balance-" + lang));
            const int W = ScaleUiSize(618, kBalanceSheetWindow), Wl = ScaleUiSize(310, kBalanceSheetWindow),
                      Xr = ScaleUiSize(306, kBalanceSheetWindow);
            EXPECT_GT(InkIn(x + W / 2 - 110, y + 100, x + W / 2 + 110, y + 116), 400); // the period
            for (const BalanceSheetBox& box : GetBalanceSheetBoxes(Xr))
                EXPECT_GT(InkIn(x + box.X + Wl - 90, y + BalanceSheetValueY(box, 0),
                                x + box.X + Wl - 18, y + BalanceSheetValueY(box, 0) + 13),
                          30)
                    << box.TitleItem;
            const int cw = ScaleUiSize(200, kBalanceSheetWindow);
            // Chart columns repeat every cw + 3 pixels. With cw = 200 the regions are 2 to 208,
            // 205 to 411 and 408 to 614, so neighbours overlap by three pixels.
            for (int c = 0; c < 3; ++c)
                EXPECT_GT(InkIn(x + 2 + c * (cw + 3), y + 404, x + c * (cw + 3) + cw + 8, y + 484), 1500) << c;
            // The loss year is a red bar of the profit chart only.
            EXPECT_GT(RedIn(x + 2 * cw + 8, y + 404, x + 3 * cw + 16, y + 484), 20);
            EXPECT_EQ(RedIn(x + 2, y + 404, x + 2 * cw + 6, y + 484), 0);
            // Both year arrows are given for a closed year with older ones.
            EXPECT_NE(g_UiParts[189].HitLeft, -1);
            EXPECT_NE(g_UiParts[190].HitLeft, -1);
            EXPECT_EQ(g_UiParts[190].HitTop, y + 98 + 1);
        }
    }
}

// The test runs once for each page size, so its limits have to hold at all of them.
INSTANTIATE_TEST_SUITE_P(ScreenSizes, ReportWindowsGLTest, kUiGlPageSizes, UiGlPageSizeName);

} // namespace
