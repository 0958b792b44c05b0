#include "GenLandscape.h"
#include "GenCityLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// The flat city area (vertex coordinates): around the title camera's goal
// (cell 123, 132) and the train cells (125, 184) and (121, 169), south of the
// river and west of the bay.
constexpr int kCityX0 = 60, kCityX1 = 176, kCityY0 = 106, kCityY1 = 210;
// The river's course from the north-western mountains into the bay; the
// reach from x 100 to 140 is straight, for the bridge.
constexpr float kRiver[][2] = {{26.0f, 6.0f},    {40.0f, 30.0f},  {56.0f, 60.0f},
                               {76.0f, 88.0f},   {100.0f, 98.0f}, {140.0f, 98.0f},
                               {156.0f, 96.0f},  {180.0f, 92.0f}};
constexpr float kRiverHalfWidth = 1.7f;
constexpr float kRiverBed = 3.0f;

float Wave(float x, float y)
{
    return 0.5f * std::sin(x * 0.21f + 1.3f) * std::cos(y * 0.17f - 0.4f) +
           0.3f * std::sin(x * 0.47f - y * 0.31f + 2.1f) + 0.2f * std::cos(x * 0.93f + y * 0.71f);
}

// The coast: along the east edge, with a bay reaching west north of the
// city to the river's mouth.
float CoastX(float y)
{
    const float open = 214.0f + 6.0f * std::sin(y * 0.045f) + 3.0f * std::sin(y * 0.13f + 1.0f);
    const float bay = 166.0f + 5.0f * std::sin(y * 0.11f) + 0.02f * (y - 90.0f) * (y - 90.0f);
    return std::min(open, bay);
}

float DistanceToRiver(float x, float y)
{
    float best = 1e9f;
    for (size_t i = 0; i + 1 < std::size(kRiver); ++i) {
        const float ax = kRiver[i][0], ay = kRiver[i][1];
        const float bx = kRiver[i + 1][0], by = kRiver[i + 1][1];
        const float dx = bx - ax, dy = by - ay;
        const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        const float px = ax + t * dx - x, py = ay + t * dy - y;
        best = std::min(best, std::sqrt(px * px + py * py));
    }
    return best;
}

float SmoothStep(float edge0, float edge1, float v)
{
    const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float LandHeight(float x, float y)
{
    float h = 8.0f;
    // Mountains along the north and the west edge.
    const float north = SmoothStep(64.0f, 0.0f, y);
    const float west = SmoothStep(56.0f, 0.0f, x);
    const float mountain = std::max(north, west * 0.9f);
    h += mountain * mountain * (30.0f + 10.0f * Wave(x * 0.7f, y * 0.7f)) + mountain * 4.0f * Wave(x * 2.0f, y * 2.0f);
    // Hills in the south.
    const float south = SmoothStep(206.0f, 250.0f, y);
    h += south * (7.0f + 6.0f * Wave(x * 0.9f + 17.0f, y * 0.9f));
    // Hills between the river and the mountains, gentle rises elsewhere.
    const float openLand = std::clamp(1.0f - mountain - south, 0.0f, 1.0f);
    const float hills = SmoothStep(100.0f, 80.0f, y) * SmoothStep(40.0f, 70.0f, x);
    h += openLand * (2.5f + 14.0f * hills) * std::max(0.0f, Wave(x * 0.8f + 5.0f, y * 0.8f + 9.0f) + 0.3f * hills);
    // The sea.
    const float coast = CoastX(y);
    if (x > coast - 6.0f) {
        const float beach = 8.0f - (x - (coast - 6.0f)) * 0.35f;
        const float seaBed = 8.0f - (x - coast) * 1.4f;
        h = std::min(h, std::max(beach, 7.0f));
        if (x > coast)
            h = std::min(h, std::max(seaBed, 0.0f));
    }
    return h;
}

// The ground line's bench north of the river and the hill its tunnel runs
// through: the bench is flat at level 3, the hill rises one level a vertex
// to its flat top; heights outside both are left as they are.
void ShapeLineCorridor(TerrainGrid& grid)
{
    using namespace CityLayout;
    for (int vy = 0; vy < kMapVertices; ++vy)
        for (int vx = 0; vx < kMapVertices; ++vx) {
            int h = grid.Height(vx, vy);
            if (vx >= kBenchVx0 && vx <= kBenchVx1 && vy >= kBenchVy0 && vy <= kBenchVy1)
                h = kBenchHeight;
            const int dx = std::max({kHillVx0 - vx, vx - kHillVx1, 0});
            const int dy = std::max({kHillVy0 - vy, vy - kHillVy1, 0});
            const int hill = kHillTopHeight - kHeightUnitsPerLevel * std::max(dx, dy);
            h = std::max(h, hill);
            grid.Height(vx, vy) = static_cast<uint8_t>(h);
        }
}

// The harbour in the north-east of the city: flat quay land up to a straight
// quay and a shallow basin east of it, open to the bay.
void ShapeHarbour(TerrainGrid& grid)
{
    using namespace CityLayout;
    for (int vy = kHarbourVy0; vy <= kHarbourVy1; ++vy) {
        for (int vx = kQuayVx0; vx <= kQuayVx; ++vx)
            grid.Height(vx, vy) = kGroundHeight;
        for (int vx = kQuayVx + 1; vx <= kBasinVx1; ++vx)
            grid.Height(vx, vy) = static_cast<uint8_t>(std::min<int>(grid.Height(vx, vy), kBasinHeight));
    }
}

// A pond east of the elevated loop, where the benchmark run parks its ship
// (90 long, nearly along x) at (2960, 3460): cells 148..156 of rows 173..177
// are open water (level 1) with nothing standing on them. Its west shore
// keeps clear of the loop's supports on column 146; the road on column 150
// and the one on row 172 break along the pond.
void ShapeShipPond(TerrainGrid& grid)
{
    constexpr int kPondVx0 = 148, kPondVx1 = 157, kPondVy0 = 173, kPondVy1 = 178;
    constexpr uint8_t kPondHeight = 4;
    for (int vy = kPondVy0; vy <= kPondVy1; ++vy)
        for (int vx = kPondVx0; vx <= kPondVx1; ++vx)
            grid.Height(vx, vy) = kPondHeight;
}

} // namespace

bool IsCityVertex(int vx, int vy)
{
    return vx >= kCityX0 && vx <= kCityX1 && vy >= kCityY0 && vy <= kCityY1 &&
           static_cast<float>(vx) < CoastX(static_cast<float>(vy)) - 8.0f;
}

void PaintBenchmarkLandscape(TerrainGrid& grid)
{
    for (int vy = 0; vy < kMapVertices; ++vy)
        for (int vx = 0; vx < kMapVertices; ++vx) {
            const float x = static_cast<float>(vx), y = static_cast<float>(vy);
            float h = IsCityVertex(vx, vy) ? 8.0f : LandHeight(x, y);
            // The river and its valley.
            const float d = DistanceToRiver(x, y);
            if (d <= kRiverHalfWidth)
                h = kRiverBed;
            else
                h = std::min(h, std::max(kRiverBed + (d - kRiverHalfWidth) * 3.0f, IsCityVertex(vx, vy) ? 8.0f : 0.0f));
            grid.Height(vx, vy) = static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(h)), 0, 48));
        }
    ShapeLineCorridor(grid);
    ShapeHarbour(grid);
    ShapeShipPond(grid);
    // The river's cells carry their own water colour on the map.
    for (int y = 0; y < kMapCells; ++y)
        for (int x = 0; x < kMapCells; ++x) {
            const float d = DistanceToRiver(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            grid.Cell(x, y).MapWord = d <= kRiverHalfWidth + 1.0f && static_cast<float>(x) < CoastX(static_cast<float>(y)) - 2.0f
                                          ? 0
                                          : 0xFFFF;
        }
}
