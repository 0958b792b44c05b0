/*
 * Draws the contents of three report windows from the game header, the city statistics and the
 * finance tables. Each window function first calls DrawReportHeader, which puts the windows at the
 * report origin, and then works out its box width and draws boxes, texts, numbers and charts from
 * the top down. Text and numbers go to screen positions built from the report origin, while boxes
 * and charts are given positions relative to the window. The game figures are only read; what gets
 * written is the layout of the two name field parts.
 */
#include "ui/UiPartTable.h"
#include "ui/windows/game/ReportWindows.h"

#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "sim/PropertyTable.h"
#include "sim/SimTicks.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiButtons.h"
#include "ui/UiCharts.h"
#include "ui/UiFrames.h"
#include "ui/UiNumbers.h"
#include "ui/UiPart.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSizes.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"
#include "ui/UiTextures.h"
#include "ui/windows/game/ReportHeader.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr uint32_t kRadarColour = 0x000000;
constexpr uint32_t kDistributionTint = 0xFFFFFF;
constexpr int kBitmapTextSize = 4;
constexpr int kBoxTop = 98;
constexpr int kTitledChartChrome = 30; // title plate and margins of a titled chart
constexpr int kWideLanguage = 4;

// Name fields.
constexpr int kNameFieldWidth = 236;
constexpr int kNameFieldTop = 99;
constexpr int kNameTextTop = 102;
constexpr int kNameClipTop = 101;
constexpr int kNameClipBottom = 114;
constexpr int kCityNamePart = 183;
constexpr int kCompanyNamePart = 186;

// The city report.
constexpr int kCityWidth = 340;
constexpr int kCityScaleTop = 120;
constexpr int kCityTypeTop = 137;
constexpr int kPopulationValueTop = 158;
constexpr int kDistributionTop = 256;
constexpr int kDistributionHeight = 111;
constexpr int kSwatchLeft = 134;
constexpr int kSwatchWidth = 8;
constexpr int kSwatchTop = 263;
constexpr int kSwatchBottom = 276;
constexpr int kShareLabelLeft = 147;
constexpr int kShareLabelTop = 264;
constexpr int kShareColumnWidth = 176;
constexpr int kRadarPicturePart = 184;
constexpr int kRadarPictureTop = 282;
constexpr int kDistributionInset = 5;
constexpr uint32_t kDistributionPanel = 0xD8E2EE;
constexpr int kDistributionPanelAlpha = 200;
constexpr int kRadarCentreY = 321;
// Industry k takes text item 24 + k, colour k and share k, so these three sequences have to stay
// in the same order.
constexpr int kFirstIndustryItem = 24;
constexpr int kDistributionCaptionItem = 22;
constexpr uint32_t kIndustryColours[kIndustryCount] = {0x63C30F, 0x7F32B6, 0xCED900, 0x234FC6, 0xEA8F00, 0xDB0E1D};

// The company report.
constexpr int kCompanyWidth = 370;
constexpr int kCompanyWideExtra = 20;
constexpr int kCompanyRows = 9;
constexpr int kCompanyTitleItem = 12;
constexpr int kCompanyCountsTop = 120;
constexpr int kInfrastructureTop = 256;
constexpr int kInfrastructureRows = 6;
constexpr int kInfrastructureTitleItem = 5;
constexpr int kInfrastructureValuesTop = 278;

// The management report.
constexpr int kManagementWidth = 300;
constexpr int kSubsidiaryLeft = 296;
constexpr int kSubsidiaryWidth = 320;
constexpr int kSubsidiaryRows = 17;
constexpr int kSubsidiaryTitleItem = 3;
constexpr int kSubsidiaryTitleValueTop = 102;
constexpr int kSubsidiaryFirstRowTop = 120;
constexpr int kChartValueRight = 16;
constexpr int kChartValueDrop = 4;
constexpr int kFundsDailySeries = 6;
constexpr int kRailwayDailySeries = 7;
constexpr int kSubsidiaryDailySeries = 8;

int S(int n, int window)
{
    return ScaleUiSize(n, window);
}

int DigitGrouping()
{
    return g_OptionTable[kOptionDigitGrouping].value;
}

// A stored name as a terminated text, whatever the stored units hold.
std::u16string StoredName(const char16_t (&units)[kGameNameUnits])
{
    // std::find stops at the end of the array when there is no terminator, so a name that fills
    // all its units is taken whole and nothing behind it is read.
    return std::u16string(units, std::find(units, units + kGameNameUnits, u'\0'));
}

// The name field of a report: its layout follows the box width every
// frame, then the field and the name are drawn.
void DrawNameField(int window, int part, int boxWidth, const char16_t (&name)[kGameNameUnits], int alpha)
{
    const int fieldWidth = S(kNameFieldWidth, window);
    UiPart& field = g_UiParts[part];
    // The part's layout has to be written before DrawPartButton. In an unscaled 340 wide box the
    // field starts at 340 - 236 - 8 = 96.
    field.LayoutX = boxWidth - fieldWidth - 8;
    field.LayoutY = kNameFieldTop;
    field.Width = fieldWidth;
    DrawPartButton(part, alpha);

    const std::u16string text = StoredName(name);
    // An empty name still leaves the field itself drawn.
    if (text.empty())
        return;
    const int x0 = ReportOriginX(), y0 = ReportOriginY();
    const ReportNamePlacement p =
        PlaceReportName(MeasureUiText(kBitmapTextSize, text.c_str(), 1.0f), boxWidth, fieldWidth);
    if (!p.Clipped) {
        DrawWindowText(x0 + p.X, y0 + kNameTextTop, kBitmapTextSize, alpha, kTextDarkColour, p.Alignment, text.c_str());
        return;
    }
    // A long name starts at the same text row as a short one, but is cut to the columns from the
    // placement and to rows 101 to 114 of the report.
    DrawWindowTextClipped(x0 + p.X, y0 + kNameTextTop, text.c_str(), p.Alignment, alpha, kTextDarkColour, x0 + p.ClipLeft,
                          y0 + kNameClipTop, x0 + p.ClipRight, y0 + kNameClipBottom);
}

void DrawLightCount(int x, int y, int64_t value, int alpha)
{
    DrawNumber(x, y, value, 2, alpha, kTextLightColour, 0);
}

// The picture behind the radar at half the size its part gives it, whatever
// the size of the picture that fills it.
void DrawRadarPicture(int window, int dx, int alpha)
{
    const UiPart& part = g_UiParts[kRadarPicturePart];
    // The texture is loaded before its entry is read, because the scale below divides by the
    // picture's size. A size of zero or less draws nothing.
    LoadUiTexture(part.Texture);
    const UiTextureEntry& picture = g_UiTextures[part.Texture];
    if (picture.Width <= 0 || picture.Height <= 0)
        return;
    // A part 100 wide filled by a picture 400 wide gets 0.5 * 100 / 400 = 0.125, so 50 pixels are
    // covered.
    const float scaleX = 0.5f * static_cast<float>(part.Width) / static_cast<float>(picture.Width);
    const float scaleY = 0.5f * static_cast<float>(part.Height) / static_cast<float>(picture.Height);
    DrawWindowPart(kRadarPicturePart, window, dx, kRadarPictureTop, alpha, scaleX, scaleY);
}

} // namespace

ReportNamePlacement PlaceReportName(float textWidth, int boxWidth, int fieldWidth)
{
    ReportNamePlacement p;
    // The name has to be narrower than the field less 20 pixels. With a 340 wide box and a 236
    // wide field, a 215 pixel name is right-aligned at 320; one of 216 pixels is clipped instead,
    // starting at 104 and cut at 330.
    if (textWidth < static_cast<float>(fieldWidth - 20)) {
        p.X = boxWidth - 20;
        p.Alignment = 2;
        return p;
    }
    p.Clipped = true;
    p.X = boxWidth - fieldWidth;
    p.Alignment = 0;
    p.ClipLeft = boxWidth - fieldWidth;
    p.ClipRight = boxWidth - 10;
    return p;
}

RadarPoint IndustryRadarPoint(int cx, int cy, int j, int32_t share)
{
    // Clamping keeps a bad share from throwing the point outside the radar or over to the opposite
    // side.
    const double s = std::clamp(share, 0, kIndustryShareFull);
    // Point 0 stands at 60 degrees, point 1 at 0, and each further point 60 degrees clockwise,
    // down to -240 for point 5.
    const double a = static_cast<double>((1 - j) * 60) * std::numbers::pi / 180.0;
    // A full share at point 0 gives 43.5 * 0.5 = 21.75 across and about 37.67 up, so the point
    // lands at (cx + 21, cy - 37).
    const double dx = std::cos(a) * s * kIndustryRadarRadius / kIndustryShareFull;
    const double dy = std::sin(a) * s * kIndustryRadarRadius / kIndustryShareFull;
    // The vertical offset is subtracted because screen y grows downward while the angle is counted
    // upward.
    return {cx + static_cast<int>(std::trunc(dx)), cy - static_cast<int>(std::trunc(dy))};
}

void DrawIndustryRadar(int cx, int cy, const int32_t shares[kIndustryCount], int alpha)
{
    RadarPoint points[kIndustryCount];
    // The points are all worked out before the outline starts, since each line needs the point
    // after its own.
    for (int j = 0; j < kIndustryCount; ++j) {
        points[j] = IndustryRadarPoint(cx, cy, j, shares[j]);
        DrawUiFrameRect(points[j].X - 1, points[j].Y - 1, points[j].X + 1, points[j].Y + 1, alpha, kRadarColour);
    }
    for (int j = 0; j < kIndustryCount; ++j) {
        const RadarPoint& a = points[j];
        // The remainder joins point 5 back to point 0 and closes the outline.
        const RadarPoint& b = points[(j + 1) % kIndustryCount];
        DrawUiLine(a.X, a.Y, b.X, b.Y, alpha / 3, kRadarColour);
    }
}

int64_t ReportChartUnitsPerPixel(int height, int64_t minUnitsPerPixel, int64_t low, int64_t high)
{
    // Only the plot area counts for the scale: the 102 pixel population chart leaves 72 pixels, a
    // 96 pixel management chart 66.
    return ComputeTrendScale(low, high, height - kTitledChartChrome, minUnitsPerPixel, 0);
}

int CompanyReportWidth()
{
    const int w = S(kCompanyWidth, kCompanyReportWindow);
    // The extra 20 pixels are added after scaling, so they stay 20 at any UI size.
    return g_LanguageIndex == kWideLanguage ? w + kCompanyWideExtra : w;
}

int SubsidiaryBoxWidth()
{
    const int w = S(kSubsidiaryWidth, kManagementReportWindow);
    // Here the widening is proportional and follows the scaling: an unscaled 320 becomes 352, with
    // the fraction dropped.
    return g_LanguageIndex == kWideLanguage ? w * 11 / 10 : w;
}

int64_t SubsidiaryRowProfit(int row)
{
    // The title row adds entries 0 and 1, and row 1 shows entry 1 again by itself, so adding up
    // the displayed rows would count that entry twice.
    if (row == 0)
        return WrapAdd(g_FacilityBalances[0], g_FacilityBalances[1]);
    // A row without a balance entry shows 0 instead of reading past the table.
    if (row < 0 || row >= kFacilityBalanceCount)
        return 0;
    return g_FacilityBalances[row];
}

void DrawCityWindow(int /*x*/, int /*y*/, int alpha)
{
    constexpr int w = kCityReportWindow;
    // The header comes first because it also sets this window's position, on which the boxes and
    // charts below depend.
    DrawReportHeader(w, alpha);
    const int x0 = ReportOriginX(), y0 = ReportOriginY();
    const int W2 = S(kCityWidth, w);

    DrawTitledTextBox(w, 0, kBoxTop, W2, 3, 1, alpha, 0, 0);
    DrawNameField(w, kCityNamePart, W2, g_GameHeader.CityName, alpha);
    DrawWindowText(x0 + W2 - 20, y0 + kCityScaleTop, kBitmapTextSize, alpha, kTextLightColour, 2,
                   TextTableEntry(g_TownSizeNames, g_CityStats.CityClass, u""));
    DrawWindowText(x0 + W2 - 20, y0 + kCityTypeTop, kBitmapTextSize, alpha, kTextLightColour, 2,
                   TextTableEntry(g_TownTypeNames, g_CityStats.DominantCharacter, u""));

    DrawTrendChartAuto(w, kPopulationChart.Top, W2, kPopulationChart.Height, kPopulationChart.MinUnitsPerPixel, 0,
                       g_YearlyValue, kPopulationChart.TitleItem, alpha);
    // The number is entry 0 of the same series the chart has just drawn.
    DrawLightCount(x0 + W2 - 20, y0 + kPopulationValueTop, g_YearlyValue[0], alpha);

    DrawChartFrame(w, 0, kDistributionTop, W2, kDistributionHeight, 0, alpha, kDistributionTint);
    // The chart frame is dark; the distribution's dark labels and the black
    // radar stand on a light panel inside it.
    FillUiRectInt(x0 + kDistributionInset, y0 + kDistributionTop + kDistributionInset, x0 + W2 - kDistributionInset,
                  y0 + kDistributionTop + kDistributionHeight - kDistributionInset, kDistributionPanel,
                  alpha * kDistributionPanelAlpha / 255);
    // Only the horizontal positions go through the UI scale; row tops and row height are used as
    // they are. A change of UI size therefore widens the columns without moving the rows.
    const int swatchX = S(kSwatchLeft, w);
    const int labelX = S(kShareLabelLeft, w);
    const int shareX = labelX + S(kShareColumnWidth, w) - 4;
    for (int k = 0; k < kIndustryCount; ++k) {
        FillUiRectInt(x0 + swatchX, y0 + kSwatchTop + kPlateRowHeight * k, x0 + swatchX + kSwatchWidth,
                      y0 + kSwatchBottom + kPlateRowHeight * k, kIndustryColours[k], alpha);
        DrawWindowText(x0 + labelX, y0 + kShareLabelTop + kPlateRowHeight * k, kBitmapTextSize, alpha, kTextDarkColour, 0,
                       GetWindowText(w, kFirstIndustryItem + k));
        // Shares run to 10000, so 2500 becomes 250000 against 10000, which is 25 percent. The
        // multiplication is done in 64 bits.
        DrawRatio(x0 + shareX, y0 + kShareLabelTop + kPlateRowHeight * k, 100 * int64_t{g_CityStats.CharacterShares[k]},
                  kIndustryShareFull, alpha, kTextDarkColour, 1);
    }
    // The caption and the radar share this centre, half the swatch column plus 8. Unscaled it is
    // 134 / 2 + 8 = 75, and the picture starts at 67 - 37 = 30; both move together as the swatch
    // column is scaled.
    const int radarX = swatchX / 2 + 8;
    DrawWindowText(x0 + radarX, y0 + kShareLabelTop, kBitmapTextSize, alpha, kTextDarkColour, 1,
                   GetWindowText(w, kDistributionCaptionItem));
    // The picture goes down before the radar, so that the points and lines lie on top of it.
    DrawRadarPicture(w, swatchX / 2 - 37, alpha);
    DrawIndustryRadar(x0 + radarX, y0 + kRadarCentreY, g_CityStats.CharacterShares, alpha);
}

void DrawCompanyWindow(int /*x*/, int /*y*/, int alpha)
{
    constexpr int w = kCompanyReportWindow;
    DrawReportHeader(w, alpha);
    const int x0 = ReportOriginX(), y0 = ReportOriginY();
    const int W = CompanyReportWidth();

    DrawTitledTextBox(w, 0, kBoxTop, W, kCompanyRows, kCompanyTitleItem, alpha, 0, 0);
    DrawNameField(w, kCompanyNamePart, W, g_GameHeader.CompanyName, alpha);
    const CityStatsState& s = g_CityStats;
    // The array order alone decides which row a count lands in, so it has to match the order of
    // the box's row texts. There is one count fewer than rows because the title row holds the
    // company name.
    const int32_t counts[kCompanyRows - 1] = {s.StationsInUse, s.StationSizeSum, s.PointSchedulesInUse,
                                              s.CrossingCells, s.TrainsInUse,    s.Tunnels,
                                              s.Bridges,       s.TrackCount};
    for (int k = 0; k < kCompanyRows - 1; ++k)
        DrawLightCount(x0 + W - 20, y0 + kCompanyCountsTop + kPlateRowHeight * k, counts[k], alpha);

    DrawTitledTextBox(w, 0, kInfrastructureTop, W, kInfrastructureRows, kInfrastructureTitleItem, alpha, 0, 0);
    // The two lines are shown as built or not, whatever the stored word.
    const int32_t infrastructure[kInfrastructureRows - 1] = {s.RoadCells, s.PortCount, s.AirportCount,
                                                             s.LineOpen[0] != 0 ? 1 : 0, s.LineOpen[1] != 0 ? 1 : 0};
    // The title row has no value here, so the five values begin one row down, at 278.
    for (int k = 0; k < kInfrastructureRows - 1; ++k)
        DrawLightCount(x0 + W - 20, y0 + kInfrastructureValuesTop + kPlateRowHeight * k, infrastructure[k], alpha);
}

void DrawManagementWindow(int /*x*/, int /*y*/, int alpha)
{
    constexpr int w = kManagementReportWindow;
    DrawReportHeader(w, alpha);
    const int x0 = ReportOriginX(), y0 = ReportOriginY();
    const int W = S(kManagementWidth, w);

    TrendSeries* const series[3] = {g_FinanceDaily[kFundsDailySeries], g_FinanceDaily[kRailwayDailySeries],
                                    g_FinanceDaily[kSubsidiaryDailySeries]};
    // The funds amount is the current cash from the year record, not entry 0 of the daily series
    // its chart draws. The two profit amounts are entry 0 of their own series.
    const int64_t shown[3] = {g_Finance.Years[0].Cash, series[1][0], series[2][0]};
    for (int c = 0; c < 3; ++c) {
        const ReportChartLayout& chart = kManagementCharts[c];
        DrawTrendChartAuto(w, chart.Top, W, chart.Height, chart.MinUnitsPerPixel, 0, series[c], chart.TitleItem,
                           alpha);
        // The amount stands inside the chart's title plate, 4 pixels below the chart's top: at
        // 102, 199 and 296.
        DrawMoney(x0 + W - kChartValueRight, y0 + chart.Top + kChartValueDrop, shown[c], DigitGrouping(), alpha,
                  kTextLightColour);
    }

    // Unscaled, this box begins at 296 while the charts are 300 wide, so it overlaps their right
    // edge by 4 pixels and, being drawn later, lies on top.
    const int Wa = S(kSubsidiaryLeft, w);
    const int Wb = SubsidiaryBoxWidth();
    DrawTitledTextBox(w, Wa, kBoxTop, Wb, kSubsidiaryRows, kSubsidiaryTitleItem, alpha, 0, 0);
    for (int k = 0; k < kSubsidiaryRows; ++k) {
        // The title row's amount has its own height, 102. Row 1 stands at 120, and the later rows
        // follow one plate row apart.
        const int top = k == 0 ? kSubsidiaryTitleValueTop : kSubsidiaryFirstRowTop + kPlateRowHeight * (k - 1);
        DrawMoney(x0 + Wa + Wb - 20, y0 + top, SubsidiaryRowProfit(k), DigitGrouping(), alpha, kTextLightColour);
    }
}
