/*
 * Colours the map in three layers of ARGB values and shows, for each cell, the track layer first,
 * then structures, then the base. RedrawRect recomputes the chosen layers and copies the result to
 * the texture, while UpdateCellColorTexel refreshes a single cell. BuildTerrainColorIndexMap
 * reduces the shown colours to palette indices, and CreateMapPreviewTexture expands such indices
 * into a new texture. ComputeStationTints has to run before stations are painted or a palette is
 * built, because the tints start as zero.
 */
#include "world/TerrainColours.h"

#include "Common/CDirectGraphics.h"
#include "platform/GfxDevice.h"
#include "world/MapData.h"

#include <algorithm>
#include <cstring>

const uint32_t g_TerrainColourTable[kTerrainColourCount] = {
    0xFF000000u, // none
    0xFFFFFFFFu, // track
    0xFFB8CCFFu, // tunnel
    0xFF3E4C6Bu, // sea tunnel
    0xFF80FFFFu, // station kind 0
    0xFF80FF80u, // station kind 1
    0xFFFFFF80u, // station kind 2
    0xFFFF8080u, // station kind 3
    0xFF0F0A0Au, // outline
    0x503A6C97u, // shallow water
    0x50164F79u, // deep water
    0x502B74A5u, // marked water
    0xFF98A095u, // flat land
    0xFFD5CD68u, // slope low
    0xFF5A3B17u, // slope high
    0xFF000000u, // class 0
    0xFF5C9658u, // class 1
    0xFF444040u, // class 2
    0xFF2F712Fu, // class 3
    0xFF790411u, // class 4
};

uint32_t g_StationTintColours[4] = {};

// Indexed by structure kind. A -1 entry is raised to class 0 when the colour is looked up.
const int8_t g_KindColourClass[kStructKindCount] = {
    0,  3,  3,  3,  1,  1,  -1, -1, -1, 2,  // 0..9
    1,  4,  4,  4,  4,  4,  1,  4,  4,  4,  // 10..19
    4,  4,  4,  4,  4,  4,  4,  4,  4,  4,  // 20..29
    4,  4,  4,  4,  4,  4,  4,  3,  3,  4,  // 30..39
    1,  4,  1,  1,  0,                      // 40..44
};

uint8_t g_MapPicture[65536] = {};

namespace {

// Equal to the class 0 colour, so a structure of class 0 counts as an empty entry and the base
// layer can show through.
constexpr uint32_t kLayerNone = 0xFF000000u;

// Used until a real source is set, so the colouring code can call s_Source without a null test.
class EmptyGrid final : public ITerrainColourSource {
public:
    int ColumnTopKind(int, int) const override { return 0; }
    int TopTrackLevel(int, int) const override { return -1; }
    std::vector<StationArea> Stations() const override { return {}; }
};
EmptyGrid s_EmptyGrid;
const ITerrainColourSource* s_Source = &s_EmptyGrid;

int ColourChannel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

uint32_t PackArgb(int a, int r, int g, int b)
{
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}

// Step `numerator / denominator` of the way from slope low to slope high,
// alpha 0x50, each channel truncated and kept within 0..255.
uint32_t SlopeGradient(int numerator, int denominator)
{
    // Multiplying before dividing keeps the fraction until the end. For 3 / 6, red goes from 213
    // towards 90: -123 * 3 / 6 truncates to -61, giving 152. Steps beyond the denominator
    // overshoot, which is why the clamp is there.
    const uint32_t low = g_TerrainColourTable[kColourSlopeLow], high = g_TerrainColourTable[kColourSlopeHigh];
    int c[3];
    for (int i = 0; i < 3; ++i) {
        const int shift = 16 - 8 * i;
        c[i] = std::clamp(ColourChannel(low, shift) + (ColourChannel(high, shift) - ColourChannel(low, shift)) * numerator / denominator,
                          0, 255);
    }
    return PackArgb(0x50, c[0], c[1], c[2]);
}

// Relies on the table order: track, tunnel, sea tunnel and the four station colours are
// consecutive. The outline colour is not among them, so an outline does not cause another beside
// it.
bool IsTrackOrStationColour(uint32_t c)
{
    for (int i = kColourTrack; i <= kColourStation3; ++i)
        if (c == g_TerrainColourTable[i])
            return true;
    for (uint32_t tint : g_StationTintColours)
        if (c == tint)
            return true;
    return false;
}

// The rectangle with its far edges clamped to 255.
struct Span {
    int X0, Y0, X1, Y1;
};
// Both ends are inclusive: x = 250 with width 10 gives X1 = 255, not 259. The near edges pass
// through unchanged, so callers must supply x and y of at least 0.
Span Clamped(int x, int y, int width, int depth)
{
    return Span{x, y, std::min(x + width - 1, kMapCells - 1), std::min(y + depth - 1, kMapCells - 1)};
}

size_t LayerIndex(int x, int y) { return static_cast<size_t>(y * kMapCells + x); }

} // namespace

void SetTerrainColourSource(const ITerrainColourSource* source)
{
    s_Source = source ? source : &s_EmptyGrid;
}

void ComputeStationTints()
{
    const uint32_t track = g_TerrainColourTable[kColourTrack];
    for (int k = 0; k < 4; ++k) {
        const uint32_t station = g_TerrainColourTable[kColourStation0 + k];
        int c[3];
        for (int i = 0; i < 3; ++i) {
            const int shift = 16 - 8 * i;
            const float t = static_cast<float>(ColourChannel(track, shift));
            // Moves each channel 40% of the way from the white of track to the station colour. For
            // kind 3, green is 255 + (128 - 255) * 0.4 = 204.2, stored as 204.
            c[i] = static_cast<int>(t + (static_cast<float>(ColourChannel(station, shift)) - t) * 0.4f);
        }
        g_StationTintColours[k] = PackArgb(0xFF, c[0], c[1], c[2]);
    }
}

uint32_t ComputeCellBaseColour(const CMapData& map, int x, int y)
{
    const TerrainCell& cell = map.Grid.Cell(x, y);
    const int level = cell.Level;
    if (level < 2) {
        if (cell.MapWord != 0xFFFF)
            return g_TerrainColourTable[kColourMarkedWater];
        return g_TerrainColourTable[level == 0 ? kColourDeepWater : kColourShallowWater];
    }
    // Flat cells share one colour except at level 12, which uses the gradient even when flat; 12 /
    // 6 drives all three channels to 0 there.
    if (level != 12 && cell.Uneven == 0)
        return g_TerrainColourTable[kColourFlatLand];
    return SlopeGradient(level, 6);
}

void ComputeBaseColoursRect(CMapData& map, int x, int y, int width, int depth)
{
    const Span s = Clamped(x, y, width, depth);
    for (int cy = s.Y0; cy <= s.Y1; ++cy)
        for (int cx = s.X0; cx <= s.X1; ++cx)
            map.BaseLayer[LayerIndex(cx, cy)] = ComputeCellBaseColour(map, cx, cy);
}

void ComputeCellStructureColour(CMapData& map, int x, int y)
{
    const int kind = s_Source->ColumnTopKind(x, y);
    uint32_t& entry = map.StructureLayer[LayerIndex(x, y)];
    // The entry keeps its old value, because station cells get their colour from PaintStationArea
    // in the track layer, which is shown first.
    if (kind == kKindStation)
        return;
    if (kind == kKindTrack || kind == kKindHighSpeedLine || kind == kKindMaglevLine) {
        entry = kLayerNone;
        return;
    }
    const int cls = kind >= 0 && kind < kStructKindCount ? g_KindColourClass[kind] : 0;
    entry = g_TerrainColourTable[kColourClass0 + std::max(cls, 0)];
}

void ComputeStructureColoursRect(CMapData& map, int x, int y, int width, int depth)
{
    const Span s = Clamped(x, y, width, depth);
    for (int cy = s.Y0; cy <= s.Y1; ++cy)
        for (int cx = s.X0; cx <= s.X1; ++cx)
            ComputeCellStructureColour(map, cx, cy);
}

uint32_t ComputeCellTrackColour(const CMapData& map, int x, int y)
{
    const int t = s_Source->TopTrackLevel(x, y);
    if (t < 0)
        return kLayerNone;
    const int ground = map.Grid.Cell(x, y).Level;
    // Track level with or above the ground is open. With ground 3 and track 1 the cell is a
    // tunnel; with ground 1 and track 0 it is a sea tunnel.
    if (ground <= t)
        return g_TerrainColourTable[kColourTrack];
    return g_TerrainColourTable[ground < 2 && t == 0 ? kColourSeaTunnel : kColourTunnel];
}

// A kind outside 0..3 is painted entirely in the track colour. Cells off the map are skipped one
// by one, so the platform edge is still found from the station's own extent, up to 7 cells a side.
void PaintStationArea(CMapData& map, const StationArea& station)
{
    uint32_t platform = g_TerrainColourTable[kColourTrack];
    uint32_t track = platform;
    if (station.Kind >= 0 && station.Kind < 4) {
        platform = g_TerrainColourTable[kColourStation0 + station.Kind];
        track = g_StationTintColours[station.Kind];
    }
    const int width = std::min(station.Width, 7), depth = std::min(station.Depth, 7);
    for (int dy = 0; dy < depth; ++dy)
        for (int dx = 0; dx < width; ++dx) {
            const int x = station.X + dx, y = station.Y + dy;
            if (x < 0 || y < 0 || x >= kMapCells || y >= kMapCells)
                continue;
            // The platform is one edge row or column chosen by the direction: a station of width 4
            // and depth 2 with direction 0 has its platform at dy = 1 and the tint at dy = 0.
            bool onPlatform = false;
            switch (station.Direction & 3) {
            case 0: onPlatform = dy == depth - 1; break;
            case 1: onPlatform = dx == width - 1; break;
            case 2: onPlatform = dy == 0; break;
            default: onPlatform = dx == 0; break;
            }
            map.TrackLayer[LayerIndex(x, y)] = onPlatform ? platform : track;
        }
}

void ComputeTrackColoursRect(CMapData& map, int x, int y, int width, int depth)
{
    const Span s = Clamped(x, y, width, depth);
    for (int cy = s.Y0; cy <= s.Y1; ++cy)
        for (int cx = s.X0; cx <= s.X1; ++cx)
            map.TrackLayer[LayerIndex(cx, cy)] = ComputeCellTrackColour(map, cx, cy);

    std::vector<StationArea> stations = s_Source->Stations();
    // Ascending level lets a higher station overwrite a lower one where footprints overlap; stable
    // sorting keeps the source's order among equals. Stations are painted whole, even outside the
    // rectangle.
    std::stable_sort(stations.begin(), stations.end(),
                     [](const StationArea& a, const StationArea& b) { return a.Level < b.Level; });
    for (const StationArea& station : stations)
        PaintStationArea(map, station);

    // Runs after the stations so that their edges are outlined too. An empty cell becomes outline
    // if a neighbour on its lower x or y side is track or station: track at (5, 5) can outline (6,
    // 5), (5, 6) and (6, 6). The neighbour may lie outside the rectangle, where its stored colour
    // is used.
    for (int cy = s.Y0; cy <= s.Y1; ++cy)
        for (int cx = s.X0; cx <= s.X1; ++cx) {
            uint32_t& entry = map.TrackLayer[LayerIndex(cx, cy)];
            if ((entry & 0x00FFFFFFu) != 0)
                continue;
            const int around[3][2] = {{cx - 1, cy - 1}, {cx, cy - 1}, {cx - 1, cy}};
            for (const auto& a : around)
                if (a[0] >= 0 && a[1] >= 0 && IsTrackOrStationColour(map.TrackLayer[LayerIndex(a[0], a[1])])) {
                    entry = g_TerrainColourTable[kColourOutline];
                    break;
                }
        }
}

uint32_t ShownCellColour(const CMapData& map, int cell)
{
    const auto i = static_cast<size_t>(cell);
    if (map.TrackLayer[i] != kLayerNone)
        return map.TrackLayer[i];
    if (map.StructureLayer[i] != kLayerNone)
        return map.StructureLayer[i];
    return map.BaseLayer[i];
}

void CMapData::RedrawRect(int x, int y, int width, int depth, int flags)
{
    if (!Grid.Allocated() || BaseLayer.size() != static_cast<size_t>(kMapCellCount) || width < 1 || depth < 1)
        return;
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (flags & kRedrawBase)
        ComputeBaseColoursRect(*this, x, y, width, depth);
    if (flags & kRedrawStructures)
        ComputeStructureColoursRect(*this, x, y, width, depth);
    if (flags & kRedrawTrack)
        ComputeTrackColoursRect(*this, x, y, width, depth);
    // The layers are brought up to date even when there is no texture to copy them into.
    if (!ColourTexture)
        return;
    GfxLockedRect locked;
    if (GfxFailed(ColourTexture->LockRect(0, &locked, nullptr, 0)) || !locked.Bits)
        return;
    const Span s = Clamped(x, y, width, depth);
    for (int cy = s.Y0; cy <= s.Y1; ++cy) {
        // Pitch is in bytes, so the row address is worked out on a byte pointer before the cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.Bits) + cy * locked.Pitch);
        for (int cx = s.X0; cx <= s.X1; ++cx)
            row[cx] = ShownCellColour(*this, cy * kMapCells + cx);
    }
    ColourTexture->UnlockRect(0);
}

void RedrawWholeTerrain(CMapData& map)
{
    map.RedrawRect(0, 0, kMapCells, kMapCells, kRedrawAll);
}

// Recomputes the structure layer alone; a track colour already stored for the cell still wins.
void UpdateCellColorTexel(int x, int y)
{
    if (!g_pMapData || x < 0 || y < 0 || x >= kMapCells || y >= kMapCells ||
        g_pMapData->StructureLayer.size() != static_cast<size_t>(kMapCellCount))
        return;
    ComputeCellStructureColour(*g_pMapData, x, y);
    if (!g_pMapData->ColourTexture)
        return;
    // Locking just this rectangle makes Bits point at the cell's own texel, so no offset is added.
    const GfxRect rect{x, y, x + 1, y + 1};
    GfxLockedRect locked;
    if (GfxFailed(g_pMapData->ColourTexture->LockRect(0, &locked, &rect, 0)) || !locked.Bits)
        return;
    *static_cast<uint32_t*>(locked.Bits) = ShownCellColour(*g_pMapData, y * kMapCells + x);
    g_pMapData->ColourTexture->UnlockRect(0);
}

// Fixes the meaning of the picture's index bytes, so changing the order changes how existing
// pictures are shown.
void BuildMapPicturePalette(uint32_t palette[kMapPicturePaletteSize])
{
    // Twelfths include the sixths used for sloping cells: level 3 of 6 equals entry 6 here.
    for (int k = 0; k <= 12; ++k)
        palette[k] = SlopeGradient(k, 12);
    palette[13] = g_TerrainColourTable[kColourFlatLand];
    palette[14] = g_TerrainColourTable[kColourShallowWater];
    palette[15] = g_TerrainColourTable[kColourMarkedWater];
    palette[16] = g_TerrainColourTable[kColourDeepWater];
    for (int c = 0; c < 5; ++c)
        palette[17 + c] = g_TerrainColourTable[kColourClass0 + c];
    palette[22] = g_TerrainColourTable[kColourNone];
    palette[23] = g_TerrainColourTable[kColourTrack];
    palette[24] = g_TerrainColourTable[kColourTunnel];
    palette[25] = g_TerrainColourTable[kColourSeaTunnel];
    for (int k = 0; k < 4; ++k) {
        palette[26 + k] = g_TerrainColourTable[kColourStation0 + k];
        palette[30 + k] = g_StationTintColours[k];
    }
    palette[34] = g_TerrainColourTable[kColourOutline];
}

void BuildTerrainColorIndexMap()
{
    if (!g_pMapData || !g_pMapData->Grid.Allocated() ||
        g_pMapData->BaseLayer.size() != static_cast<size_t>(kMapCellCount))
        return;
    uint32_t palette[kMapPicturePaletteSize];
    BuildMapPicturePalette(palette);
    CMapData& map = *g_pMapData;
    ComputeBaseColoursRect(map, 0, 0, kMapCells, kMapCells);
    ComputeStructureColoursRect(map, 0, 0, kMapCells, kMapCells);
    ComputeTrackColoursRect(map, 0, 0, kMapCells, kMapCells);
    for (int cell = 0; cell < kMapCellCount; ++cell) {
        const uint32_t shown = ShownCellColour(map, cell);
        uint8_t index = 0;
        // The match is exact, alpha included; a colour that is not in the palette leaves index 0.
        for (int i = 0; i < kMapPicturePaletteSize; ++i)
            if (palette[i] == shown) {
                index = static_cast<uint8_t>(i);
                break;
            }
        g_MapPicture[cell] = index;
    }
}

void CreateMapPreviewTexture(const uint8_t* picture, GfxTexture** out)
{
    // On these early returns *out is left unchanged; a failed lock further down still hands over
    // the texture, unfilled.
    if (!picture || !out || !g_pD3DDevice)
        return;
    uint32_t palette[kMapPicturePaletteSize];
    BuildMapPicturePalette(palette);
    GfxTexture* texture = nullptr;
    if (GfxFailed(g_pD3DDevice->CreateTexture(kMapCells, kMapCells, 1, 0, kFmtA8R8G8B8, kPoolManaged, &texture)) ||
        !texture)
        return;
    GfxLockedRect locked;
    if (GfxSucceeded(texture->LockRect(0, &locked, nullptr, 0)) && locked.Bits) {
        for (int y = 0; y < kMapCells; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.Bits) + y * locked.Pitch);
            for (int x = 0; x < kMapCells; ++x) {
                const uint8_t index = picture[y * kMapCells + x];
                row[x] = index < kMapPicturePaletteSize ? palette[index] : palette[0];
            }
        }
        texture->UnlockRect(0);
    }
    *out = texture;
}
