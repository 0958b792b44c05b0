// The city, company and management reports: the industry radar's points,
// the name rule of the name fields, the chart scales, the language widths,
// the subsidiary rows, and what a drawn report leaves behind (the report
// origin, the name field's layout, the chart marks).
#include "ui/windows/game/ReportWindows.h"

#include "core/GameSections.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "sim/PropertyTable.h"
#include "sim/SimTicks.h"
#include "ui/UiCharts.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"
#include "ui/windows/WindowContents.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>

// Checks the radar geometry against worked points. Industry j lies at 60 - 60 * j degrees, a share
// of 10,000 reaches 43.5 pixels, and a positive angle goes up the screen, towards smaller y. The
// offset from the centre is truncated, not the final coordinate: leisure at -180 degrees gives 100
// - 43 = 57, where rounding 56.5 down would give 56.
TEST(IndustryRadarTest, PointsSitAtTheirAnglesTruncatedTowardTheCentre)
{
    constexpr int cx = 100, cy = 200;
    struct Case {
        int J;
        int32_t Share;
        int X, Y;
    };
    // The last two cases hold shares outside 0 to 10,000: 20,000 lands on the same point as
    // 10,000, and -400 stays on the centre.
    const Case cases[] = {
        {1, 10000, 143, 200}, // industry at 0 degrees: the full 43.5 truncated
        {0, 10000, 121, 163}, // agriculture at 60: 21.75 and 37.67
        {2, 10000, 121, 237}, // commerce at -60
        {3, 10000, 79, 237},  // business at -120
        {4, 10000, 57, 200},  // leisure at -180
        {5, 10000, 79, 163},  // culture at -240
        {1, 5000, 121, 200},  // half a share: 21.75
        {0, 100, 100, 200},   // 0.2175 and 0.37 are truncated away
        {1, 20000, 143, 200}, // a damaged share stays on the chart
        {3, -400, 100, 200},
    };
    for (const Case& c : cases) {
        const RadarPoint p = IndustryRadarPoint(cx, cy, c.J, c.Share);
        EXPECT_EQ(p.X, c.X) << c.J << " " << c.Share;
        EXPECT_EQ(p.Y, c.Y) << c.J << " " << c.Share;
    }
    // A zero share must give the exact centre in all directions, with no stray pixel from the sine
    // or cosine.
    for (int j = 0; j < kIndustryCount; ++j) {
        const RadarPoint p = IndustryRadarPoint(cx, cy, j, 0);
        EXPECT_EQ(p.X, cx);
        EXPECT_EQ(p.Y, cy);
    }
}

// The limit is the field width less 20, here 216. A width of 215 or 215.5 fits and is
// right-aligned at 340 - 20 = 320. From 216 on, the name starts at the field's left edge, 340 -
// 236 = 104, and is clipped to 104 through 330, so its beginning stays readable.
TEST(ReportNameTest, ANameAsWideAsTheFieldLessTwentyIsClipped)
{
    constexpr int box = 340, field = 236;
    const ReportNamePlacement fits = PlaceReportName(field - 21, box, field);
    EXPECT_FALSE(fits.Clipped);
    EXPECT_EQ(fits.X, box - 20);
    EXPECT_EQ(fits.Alignment, 2);

    // The first width is exactly the limit, which already counts as too wide; the second is far
    // beyond it.
    for (float width : {static_cast<float>(field - 20), 500.0f}) {
        const ReportNamePlacement p = PlaceReportName(width, box, field);
        EXPECT_TRUE(p.Clipped) << width;
        EXPECT_EQ(p.X, box - field);
        EXPECT_EQ(p.Alignment, 0);
        EXPECT_EQ(p.ClipLeft, box - field);
        EXPECT_EQ(p.ClipRight, box - 10);
    }
    // Just under the limit still fits.
    EXPECT_FALSE(PlaceReportName(field - 20.5f, box, field).Clipped);
}

TEST(ReportChartScaleTest, SmallestStepsGoUpTheLadder)
{
    // No population: 100 a pixel is raised to the next step, 500.
    EXPECT_EQ(ReportChartUnitsPerPixel(kPopulationChart.Height, kPopulationChart.MinUnitsPerPixel, 0, 0), 500);
    // 100,000 people over the 72-pixel plot: 1,388 a pixel, shown as 5,000.
    EXPECT_EQ(ReportChartUnitsPerPixel(kPopulationChart.Height, kPopulationChart.MinUnitsPerPixel, 0, 100'000),
              5'000);
    // The three charts must agree on these steps. A range from minus to plus one million still
    // gets the same scale as an empty chart, so small amounts do not change it, while a peak of
    // 660 million has to climb to 50 million a pixel.
    for (const ReportChartLayout& chart : kManagementCharts) {
        EXPECT_EQ(ReportChartUnitsPerPixel(chart.Height, chart.MinUnitsPerPixel, 0, 0), 50'000);
        EXPECT_EQ(ReportChartUnitsPerPixel(chart.Height, chart.MinUnitsPerPixel, -1'000'000, 1'000'000), 50'000);
        EXPECT_EQ(ReportChartUnitsPerPixel(chart.Height, chart.MinUnitsPerPixel, 0, 660'000'000), 50'000'000);
    }
}

// Fixture that starts each test from an empty world, so a test sets just the values it checks.
// SetUp saves the globals before clearing them, and TearDown writes them back before the base
// fixture closes down.
class ReportWindowsTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Stats = g_CityStats;
        std::memcpy(m_Yearly, g_YearlyValue, sizeof m_Yearly);
        std::memcpy(m_Daily, g_FinanceDaily, sizeof m_Daily);
        std::memcpy(m_Balances, g_FacilityBalances, sizeof m_Balances);
        m_Finance = g_Finance;
        m_Header = g_GameHeader;
        g_CityStats = CityStatsState{};
        // The highest and lowest marks of the charts are entries of these same arrays. Clearing
        // the arrays whole resets the marks too; otherwise a mark from an earlier draw would
        // survive, since drawing never lowers a maximum.
        std::memset(g_YearlyValue, 0, sizeof g_YearlyValue);
        std::memset(g_FinanceDaily, 0, sizeof g_FinanceDaily);
        std::memset(g_FacilityBalances, 0, sizeof g_FacilityBalances);
        g_Finance = FinanceBlock{};
        g_GameHeader = GameHeader{};
        g_InGameUi = 1;
        OpenWindow(kMenuBarWindow);
        // No part has a hit box before the test draws, so the boxes checked later come from that
        // draw.
        for (UiPart& p : g_UiParts) {
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
    }
    void TearDown() override
    {
        g_CityStats = m_Stats;
        std::memcpy(g_YearlyValue, m_Yearly, sizeof m_Yearly);
        std::memcpy(g_FinanceDaily, m_Daily, sizeof m_Daily);
        std::memcpy(g_FacilityBalances, m_Balances, sizeof m_Balances);
        g_Finance = m_Finance;
        g_GameHeader = m_Header;
        WindowContentsFixture::TearDown();
    }

private:
    CityStatsState m_Stats{};
    int64_t m_Yearly[kYearlyValueCount]{};
    int64_t m_Daily[kFinanceDailyArrays][kFinanceDailyDays]{};
    int64_t m_Balances[kFacilityBalanceCount]{};
    FinanceBlock m_Finance{};
    GameHeader m_Header{};
};

TEST_F(ReportWindowsTest, LanguageFourWidensTheCompanyBoxAndTheSubsidiaryBox)
{
    // The expected widths are worked out inside the loop, after the language is set, so both sides
    // use the same language. Language 4 adds a fixed 20 pixels to the company box after scaling,
    // but a tenth to the subsidiary box in whole numbers: an unscaled 320 becomes 352.
    for (int language = 0; language < kUiWidthTableLanguages; ++language) {
        g_LanguageIndex = language;
        const int company = ScaleUiSize(370, kCompanyReportWindow);
        const int subsidiary = ScaleUiSize(320, kManagementReportWindow);
        EXPECT_EQ(CompanyReportWidth(), language == 4 ? company + 20 : company) << language;
        EXPECT_EQ(SubsidiaryBoxWidth(), language == 4 ? subsidiary * 11 / 10 : subsidiary) << language;
    }
}

TEST_F(ReportWindowsTest, SubsidiaryTitleRowAddsThePropertiesAndTheMaterialFactories)
{
    for (int k = 0; k < kFacilityBalanceCount; ++k)
        g_FacilityBalances[k] = 1000 * (k + 1);
    g_FacilityBalances[5] = -7000;
    // Row 0 is the sum of balances 0 and 1, while row 1 shows balance 1 alone, so that balance
    // appears in both rows. Row 17 is past the last row and gives 0.
    EXPECT_EQ(SubsidiaryRowProfit(0), 1000 + 2000);
    EXPECT_EQ(SubsidiaryRowProfit(1), 2000);
    EXPECT_EQ(SubsidiaryRowProfit(5), -7000);
    EXPECT_EQ(SubsidiaryRowProfit(16), 17000);
    EXPECT_EQ(SubsidiaryRowProfit(17), 0);
    // Wraps like the balances themselves instead of overflowing.
    g_FacilityBalances[0] = INT64_MAX;
    // INT64_MAX + 1 has to come out as INT64_MIN. Plain signed addition would be undefined here,
    // so the sum must keep its wrapping arithmetic.
    g_FacilityBalances[1] = 1;
    EXPECT_EQ(SubsidiaryRowProfit(0), INT64_MIN);
}

TEST_F(ReportWindowsTest, EveryReportStandsAtTheReportOriginAndPlacesItsNameField)
{
    // The windows get a position that no report uses, so the values checked after the draw can
    // only come from the draw itself.
    for (int id :
         {kReportMenuWindow, kCityReportWindow, kCompanyReportWindow, kManagementReportWindow, kBalanceSheetWindow}) {
        g_GameWindows[id].x = 555;
        g_GameWindows[id].y = 444;
    }
    OpenWindow(kCityReportWindow);
    // Drawing the city report alone must move all five windows, which keeps the reports in one
    // place when the player changes between them.
    DrawWindowContents(kCityReportWindow, 0, 0, 255);
    for (int id :
         {kReportMenuWindow, kCityReportWindow, kCompanyReportWindow, kManagementReportWindow, kBalanceSheetWindow}) {
        EXPECT_EQ(g_GameWindows[id].x, g_UiOriginX) << id;
        EXPECT_EQ(g_GameWindows[id].y, g_UiOriginY + 69) << id;
    }
    const int W2 = ScaleUiSize(340, kCityReportWindow), W3 = ScaleUiSize(236, kCityReportWindow);
    // At unscaled sizes the field starts at 340 - 236 - 8 = 96. The layout position is relative to
    // the report, and the hit box adds the UI origin.
    EXPECT_EQ(g_UiParts[183].LayoutX, W2 - W3 - 8);
    EXPECT_EQ(g_UiParts[183].LayoutY, 99);
    EXPECT_EQ(g_UiParts[183].Width, W3);
    EXPECT_EQ(g_UiParts[183].HitLeft, g_UiOriginX + W2 - W3 - 8);
    // The right edge of a hit box is inclusive, hence the + 1.
    EXPECT_EQ(g_UiParts[183].HitRight - g_UiParts[183].HitLeft + 1, W3);

    // The language is changed before the window is opened and drawn, so the wider box takes
    // effect: unscaled, 370 + 20 = 390, and the field starts at 390 - 236 - 8 = 146.
    g_LanguageIndex = 4;
    OpenWindow(kCompanyReportWindow);
    DrawWindowContents(kCompanyReportWindow, 0, 0, 255);
    const int W = ScaleUiSize(370, kCompanyReportWindow) + 20;
    EXPECT_EQ(g_UiParts[186].LayoutX, W - ScaleUiSize(236, kCompanyReportWindow) - 8);
    EXPECT_EQ(g_UiParts[186].Width, ScaleUiSize(236, kCompanyReportWindow));
}

// Drawing a chart also updates its marks, which are kept in the data arrays behind the shown
// values. The first pair of draws sets the marks, and the second pair, with smaller values, must
// leave them alone.
TEST_F(ReportWindowsTest, ChartMarksOnlyGrowAndFall)
{
    OpenWindow(kCityReportWindow);
    OpenWindow(kManagementReportWindow);
    g_YearlyValue[0] = 12'000;
    g_YearlyValue[3] = 9'000;
    g_FinanceDaily[6][0] = 5'000'000;
    g_FinanceDaily[7][2] = -300'000;
    g_FinanceDaily[8][1] = 40'000;
    DrawWindowContents(kCityReportWindow, 0, 0, 255);
    DrawWindowContents(kManagementReportWindow, 0, 0, 255);
    EXPECT_EQ(g_YearlyValue[kTrendMaxEntry], 12'000);
    // No yearly value is below zero, so the lowest mark stays where the fixture cleared it.
    EXPECT_EQ(g_YearlyValue[kTrendMinEntry], 0);
    EXPECT_EQ(g_FinanceDaily[6][kTrendMaxEntry], 5'000'000);
    EXPECT_EQ(g_FinanceDaily[7][kTrendMinEntry], -300'000);
    EXPECT_EQ(g_FinanceDaily[8][kTrendMaxEntry], 40'000);

    // The record moves out of the shown days: the marks stay.
    g_YearlyValue[0] = 500;
    g_FinanceDaily[6][0] = 1'000;
    g_FinanceDaily[7][2] = 0;
    DrawWindowContents(kCityReportWindow, 0, 0, 255);
    DrawWindowContents(kManagementReportWindow, 0, 0, 255);
    EXPECT_EQ(g_YearlyValue[kTrendMaxEntry], 12'000);
    EXPECT_EQ(g_FinanceDaily[6][kTrendMaxEntry], 5'000'000);
    EXPECT_EQ(g_FinanceDaily[7][kTrendMinEntry], -300'000);
}

TEST_F(ReportWindowsTest, DamagedIndicesAndUnterminatedNamesDrawWithoutHarm)
{
    // Both indices lie outside any table they could select from, one above and one below, so the
    // drawing code has to check both ends before a lookup.
    g_CityStats.CityClass = 99;
    g_CityStats.DominantCharacter = -3;
    // Shares alternate between 70,000 and -50,000, beyond both ends of the range from 0 to 10,000.
    for (int k = 0; k < kIndustryCount; ++k)
        g_CityStats.CharacterShares[k] = k % 2 ? -50'000 : 70'000;
    // Every unit of the name is filled and no terminating zero remains, so reading has to stop at
    // the size of the array.
    for (char16_t& c : g_GameHeader.CityName)
        c = u'W';
    for (char16_t& c : g_GameHeader.CompanyName)
        c = u'M';
    // Reaching the end of this loop is the main check: the three reports must draw from these
    // values without a crash.
    for (int id : {kCityReportWindow, kCompanyReportWindow, kManagementReportWindow}) {
        OpenWindow(id);
        DrawWindowContents(id, 0, 0, 255);
    }
    // A name of 64 wide letters is too wide for the field.
    EXPECT_EQ(g_UiParts[183].Width, ScaleUiSize(236, kCityReportWindow));
}
