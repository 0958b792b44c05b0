#pragma once
// The city, company and management reports (windows 22, 23 and 24): each
// draws the report header first and then its contents at the report
// origin. The city report shows the name, scale and type of the city, the
// population of the last 30 years and the industry distribution as swatches,
// percentages and a radar; the company report the railway's counts and the
// transport infrastructure; the management report the daily funds, railway
// and subsidiary profit charts and this year's profit of every subsidiary
// group. The layout arithmetic is kept in the small functions below.
#include <cstdint>

constexpr int kIndustryCount = 6;
constexpr int kIndustryShareFull = 10000;
constexpr double kIndustryRadarRadius = 43.5;

// Where a name (city or company) stands in its name field: right-aligned at
// X when it fits with room to spare, else left-aligned at X inside the clip
// columns ClipLeft..ClipRight, so that a long name is cut at the right.
struct ReportNamePlacement {
    bool Clipped = false;
    int X = 0;
    int Alignment = 0; // 0 left, 2 right
    int ClipLeft = 0;
    int ClipRight = 0;
};
// boxWidth is the width of the box holding the field, fieldWidth the
// field's own width; textWidth the measured width of the name.
ReportNamePlacement PlaceReportName(float textWidth, int boxWidth, int fieldWidth);

// Point j (0 agriculture .. 5 culture) of the industry radar centred at
// (cx, cy): at (1 - j) x 60 degrees, share / 10000 of the full radius,
// each offset truncated toward zero. Shares outside 0..10000 are taken to
// the nearest end.
struct RadarPoint {
    int X = 0;
    int Y = 0;
};
RadarPoint IndustryRadarPoint(int cx, int cy, int j, int32_t share);

// The radar of the six shares: a small square at each point and the
// outline through them at a third of the alpha.
void DrawIndustryRadar(int cx, int cy, const int32_t shares[kIndustryCount], int alpha);

// The units per pixel a titled trend chart of the reports uses for a range,
// given its outer height and smallest step.
int64_t ReportChartUnitsPerPixel(int height, int64_t minUnitsPerPixel, int64_t low, int64_t high);

// A trend chart of the reports: top, outer height, smallest step per pixel
// and title item.
struct ReportChartLayout {
    int Top;
    int Height;
    int64_t MinUnitsPerPixel;
    int TitleItem;
};
constexpr ReportChartLayout kPopulationChart{154, 102, 100, 11};
constexpr ReportChartLayout kManagementCharts[3] = {
    {98, 96, 10'000, 1},   // funds
    {195, 96, 10'000, 2},  // railway profit of the day
    {292, 96, 10'000, 22}, // subsidiary profit of the day
};

// Box widths that depend on the language (the current one): the company
// report's box (20 wider in language 4) and the management report's
// subsidiary box (a tenth wider in language 4).
int CompanyReportWidth();
int SubsidiaryBoxWidth();

// This year's profit shown on subsidiary row k (0 the title row: all
// properties plus the material factories; 1..16 the groups).
int64_t SubsidiaryRowProfit(int row);

// Window contents (the incoming x and y are not used).
void DrawCityWindow(int x, int y, int alpha);
void DrawCompanyWindow(int x, int y, int alpha);
void DrawManagementWindow(int x, int y, int alpha);
