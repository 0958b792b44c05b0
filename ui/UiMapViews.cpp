/*
 * Draws top-down map squares in two forms: the running world and the state stored in a save slot.
 * For the live form, marks are first gathered into a list in block coordinates scaled to pixels,
 * then painted over the terrain picture. The slot form paints a thumbnail and the train blocks
 * kept in the slot's preview record. A slot's thumbnail must have been rebuilt from that record
 * beforehand, since drawing only reads the texture. Both forms meet in one clipped and framed
 * square, which the plain and the labelled preview share.
 */
#include "ui/UiMapViews.h"

#include "Common/CDirectGraphics.h"
#include "core/SlotFiles.h"
#include "core/SlotPreviews.h"
#include "core/WorldPointers.h"
#include "math/MapView.h"
#include "render/GLib.h"
#include "sim/EventSlot.h"
#include "trains/EdgeLines.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/GameOptionsApply.h"
#include "ui/UiClip.h"
#include "ui/UiFrame.h"
#include "ui/UiNumbers.h"
#include "ui/UiPrimitives.h"
#include "ui/UiText.h"
#include "ui/UiTextures.h"
#include "world/MapData.h"
#include "world/TerrainColours.h"

#include <algorithm>

// A Y entry means something only while the X entry of the same train is not negative.
int32_t g_TrainBlockX[kTrainBlockCount];
int32_t g_TrainBlockY[kTrainBlockCount];

namespace {

constexpr float kMapWorldUnitsPerBlock = 20.0f;
constexpr int kMapEdgeUnitsPerBlock = 32;
constexpr int kMapPictureSide = 256;
constexpr int kMapEventMarkSlots = 13; // slots 0..12 have marks
constexpr uint32_t kMapSlotDamaged = 0xCC4444;
constexpr uint32_t kMapSlotEmpty = 0x8C9F86;
constexpr uint32_t kMapPreviewFrame = 0x003040;
// The number cell beside a labelled slot preview.
constexpr int kSlotNumberCellWidth = 20;
constexpr uint32_t kSlotNumberCell = 0x3B5A75;
constexpr uint32_t kSlotNumberFrame = 0x5682A9;
constexpr uint8_t kMapTrainIdleState = 1;

struct SlotKindRange {
    int First, Last;
};
// Indexed by slot kind, with both ends inclusive: kind 1 covers the 20 slots 10 to 29, and kind 5
// the single slot 112.
constexpr SlotKindRange kMapSlotKinds[6] = {{0, 9}, {10, 29}, {30, 69}, {70, 109}, {110, 111}, {112, 112}};

int MapTrainListLength()
{
    // The clamp keeps each loop over trains inside the 60-entry block arrays, whatever the list
    // length says.
    return std::clamp(g_TrainListLength, 0, kTrainBlockCount);
}

bool MapTrainPlaced(int train)
{
    // The range test comes before the indexed reads, so a selected train of -1 simply counts as
    // not placed.
    return g_pTrainOperation && train >= 0 && train < kTrainBlockCount && g_pTrainOperation->IsTrainSlotUsed(train) &&
           g_pTrainOperation->placed[train] != 0;
}

bool MapBlockOnMap(float b)
{
    // Tested on the float, before truncation: -0.5 is rejected here, while a cast to int would
    // have turned it into block 0.
    return b >= 0.0f && b < static_cast<float>(kMapPictureSide);
}

// Linear filters, and blending off for an opaque copy at full alpha, while
// a picture is drawn.
class MapPictureStates {
public:
    // The states hold for the lifetime of the object, so it has to be a named local that outlives
    // the draw call; a temporary would undo them before anything is drawn.
    explicit MapPictureStates(int alpha) : m_Opaque(alpha == 255)
    {
        if (!g_pD3DDevice)
            return;
        g_pD3DDevice->SetSamplerState(0, kSampMinFilter, kFilterLinear);
        g_pD3DDevice->SetSamplerState(0, kSampMagFilter, kFilterLinear);
        if (m_Opaque)
            g_pD3DDevice->SetRenderState(kRsAlphaBlendEnable, 0);
    }
    // Sets fixed values, point filters and blending on, rather than the states found at
    // construction. Nesting two of these would therefore end the outer one's states early.
    ~MapPictureStates()
    {
        if (!g_pD3DDevice)
            return;
        if (m_Opaque)
            g_pD3DDevice->SetRenderState(kRsAlphaBlendEnable, 1);
        g_pD3DDevice->SetSamplerState(0, kSampMinFilter, kFilterPoint);
        g_pD3DDevice->SetSamplerState(0, kSampMagFilter, kFilterPoint);
    }
    // A copy would run the destructor a second time and reset the device states while the other
    // object still needs them.
    MapPictureStates(const MapPictureStates&) = delete;
    MapPictureStates& operator=(const MapPictureStates&) = delete;

private:
    bool m_Opaque;
};

} // namespace

void SnapshotTrainBlockPositions()
{
    const int count = MapTrainListLength();
    for (int i = 0; i < count; ++i) {
        // Written first, so a train that is not placed and one whose pose cannot be read both end
        // up as -1.
        g_TrainBlockX[i] = -1;
        TrainCameraPose pose;
        if (MapTrainPlaced(i) && GetTrainCenterPose(i, &pose)) {
            // Truncated to a whole block: a pose at 650 world units gives 32.5 and is stored as
            // 32.
            g_TrainBlockX[i] = static_cast<int32_t>(pose.X / kMapWorldUnitsPerBlock);
            g_TrainBlockY[i] = static_cast<int32_t>(pose.Y / kMapWorldUnitsPerBlock);
        }
    }
}

void CollectSatelliteMarks(int dx, int dy, int centreX, int centreY, float angle, int alpha, float scale,
                           std::vector<SatelliteMark>& marks, TrainCentreSource centre)
{
    if (!centre)
        centre = GetTrainCenterPose;
    const auto add = [&](float bx, float by, uint32_t colour, int markAlpha) {
        // Scaling truncates to whole pixels before the turn. Block 10.5 at scale 0.5 becomes 5,
        // and with dx 100 and no rotation the mark stands at 105.
        int x = static_cast<int>(bx * scale);
        int y = static_cast<int>(by * scale);
        RotatePointAbout(&x, &y, dx, dy, centreX, centreY, angle);
        marks.push_back({x, y, colour, markAlpha});
    };
    const auto addTrain = [&](int train, uint32_t away, uint32_t idle, uint32_t normal) {
        TrainCameraPose pose;
        if (!MapTrainPlaced(train) || !centre(train, &pose))
            return;
        uint32_t colour = normal;
        // Being away wins over being idle when both hold. The idle colours of selected and
        // ordinary trains are equal, so an idle selected train does not stand out by colour.
        if (g_pTrainOperation->offMapActive[train] == 1)
            colour = away;
        else if (g_pTrainOperation->state[train] == kMapTrainIdleState)
            colour = idle;
        add(pose.X / kMapWorldUnitsPerBlock, pose.Y / kMapWorldUnitsPerBlock, colour, alpha);
    };

    const int count = MapTrainListLength();
    // The selected train is left out here and added after the loop, so that its mark covers those
    // of other trains at the same place.
    for (int i = 0; i < count; ++i)
        if (i != g_SelectedTrain)
            addTrain(i, kMarkTrainAway, kMarkTrainIdle, kMarkTrain);
    addTrain(g_SelectedTrain, kMarkSelectedAway, kMarkSelectedIdle, kMarkSelected);

    for (int slot = 0; slot < kMapEventMarkSlots; ++slot) {
        const EventSlot& e = g_EventSlots[slot];
        if (e.Active == 0)
            continue;
        const float bx = e.Position[0] / kMapWorldUnitsPerBlock;
        const float by = e.Position[1] / kMapWorldUnitsPerBlock;
        // Events outside the 256 x 256 block picture get no mark, which would otherwise land
        // beside the map.
        if (!MapBlockOnMap(bx) || !MapBlockOnMap(by))
            continue;
        // This changes colour and opacity only, as all marks are painted at one size. At alpha 255
        // the other slots get 127.
        const bool big = (slot >= 2 && slot <= 5) || slot == 9;
        add(bx, by, big ? kMarkBigEvent : kMarkEvent, big ? alpha : alpha / 2);
    }

    if (g_pEdgeLines) {
        for (const EdgeLine& line : g_pEdgeLines->lines) {
            if (line.growth != kEdgeLineComplete)
                continue;
            for (int track = 0; track < 2; ++track) {
                // The coordinates of the two tracks sit at indices 0 and 2. They count 32 units to
                // a block, so 640 gives block 20.
                int bx = line.x[2 * track] / kMapEdgeUnitsPerBlock;
                int by = line.y[2 * track] / kMapEdgeUnitsPerBlock;
                // The line's position is already in blocks and replaces the coordinate that stays
                // fixed along it: the column for orientation 0, else the row.
                if (line.orientation == 0)
                    bx = line.position;
                else
                    by = line.position;
                if (bx < 0 || bx >= kMapPictureSide || by < 0 || by >= kMapPictureSide)
                    continue;
                add(static_cast<float>(bx), static_cast<float>(by), kMarkEdgeVehicle, alpha);
            }
        }
    }
}

void DrawSatelliteMap(int dx, int dy, int centreX, int centreY, float angle, int alpha, float scale)
{
    std::vector<SatelliteMark> marks;
    CollectSatelliteMarks(dx, dy, centreX, centreY, angle, alpha, scale, marks);
    for (const SatelliteMark& m : marks) {
        // The fill spans 2 pixels each way and the black frame 3, which keeps marks readable on
        // terrain of a similar colour.
        FillUiRectInt(m.X - 2, m.Y - 2, m.X + 2, m.Y + 2, m.Colour, m.Alpha);
        DrawUiFrameRect(m.X - 3, m.Y - 3, m.X + 3, m.Y + 3, m.Alpha, 0x000000);
    }
}

void DrawMapPicture(int x, int y, int pivotX, int pivotY, float angle, float scale, int alpha)
{
    if (!g_pGLib || !g_pMapData || !g_pMapData->ColourTexture)
        return;
    MapPictureStates states(alpha);
    g_pGLib->DrawRotatedSpriteMirrored(x, y, kMapPictureSide, kMapPictureSide, pivotX, pivotY, angle, scale, scale,
                                       0, g_pMapData->ColourTexture, MakeUiColour(0xFFFFFF, alpha), 0);
}

void DrawLiveMapView(int centreX, int centreY, float angle, int alpha, float scale)
{
    const int h = static_cast<int>(static_cast<float>(kMapPictureSide) * scale) / 2;
    const int cx = centreX + g_UiDrawOffsetX;
    const int cy = centreY + g_UiDrawOffsetY;
    // The picture is placed at its full size, 128 pixels each way from the centre, and scaled
    // about that centre as pivot. The marks are scaled before placement, so they start from the
    // already scaled half side h.
    DrawMapPicture(cx - kMapPictureSide / 2, cy - kMapPictureSide / 2, cx, cy, angle, scale, alpha);
    DrawSatelliteMap(centreX - h, centreY - h, cx, cy, angle, alpha, scale);
}

bool GetSlotKindRange(int kind, int* first, int* last)
{
    // On failure the outputs stay untouched, so callers must test the result or preset them.
    if (kind < 0 || kind >= 6)
        return false;
    *first = kMapSlotKinds[kind].First;
    *last = kMapSlotKinds[kind].Last;
    return true;
}

void RebuildSlotThumbnail(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    // A reference into the array, so that both the release and the new texture act on the stored
    // entry.
    GfxTexture*& thumbnail = g_SlotThumbnails[slot];
    if (thumbnail) {
        // The old texture goes first. If no picture can be made afterwards, the entry stays null
        // and DrawSlotThumbnail draws nothing for a present slot.
        thumbnail->Release();
        thumbnail = nullptr;
    }
    GfxTexture* picture = nullptr;
    CreateMapPreviewTexture(g_SlotPreviews[slot].MapPicture, &picture);
    if (!picture)
        return;
    if (g_pGLib)
        g_pGLib->ShrinkTexture(&thumbnail, picture);
    // The full-size picture is only the source for shrinking and is owned here, so it is released
    // whether or not a thumbnail was made.
    picture->Release();
}

void RebuildSlotThumbnails(int kind)
{
    int first = 0;
    int last = -1;
    if (!GetSlotKindRange(kind, &first, &last))
        return;
    for (int slot = first; slot <= last; ++slot)
        RebuildSlotThumbnail(slot);
}

void DrawSlotThumbnail(int slot, int x, int y, float scale, int alpha)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    const int side = static_cast<int>(static_cast<float>(kMapPictureSide) * scale);
    const SlotPreviewRecord& preview = g_SlotPreviews[slot];
    // Damage is tested ahead of absence in the colour choice, so a slot that is both shows the
    // damaged colour.
    if (preview.Damaged != 0 || preview.Present == 0) {
        FillUiRectInt(x, y, x + side, y + side, preview.Damaged != 0 ? kMapSlotDamaged : kMapSlotEmpty, alpha);
        return;
    }
    GfxTexture* thumbnail = g_SlotThumbnails[slot];
    if (!g_pGLib || !thumbnail)
        return;
    MapPictureStates states(alpha);
    const int sx = x + g_UiDrawOffsetX;
    const int sy = y + g_UiDrawOffsetY;
    // The pivot is the top left corner, so scaling leaves that corner in place. The size passed is
    // that of the full picture, which makes scale 0.5 cover 128 pixels and match the plain squares
    // above.
    g_pGLib->DrawRotatedSpriteMirrored(sx, sy, kMapPictureSide, kMapPictureSide, sx, sy, 0.0f, scale, scale, 0,
                                       thumbnail, MakeUiColour(0xFFFFFF, alpha), 0);
}

void DrawSlotTrainMarks(int slot, int x, int y, float scale, int alpha)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    const SlotPreviewRecord& preview = g_SlotPreviews[slot];
    // The slot previews keep no selected train: every stored train is drawn
    // as an ordinary one.
    const int m = static_cast<int>(4.0f * scale);
    const int count = MapTrainListLength();
    for (int i = 0; i < count; ++i) {
        // Only X is tested, because the snapshot leaves an old Y behind for trains that are not
        // placed.
        if (preview.TrainBlockX[i] < 0)
            continue;
        // Block 100 at scale 0.5 with x 20 lands at 70; the mark then reaches 2 pixels each way,
        // with its frame one pixel further out.
        const int px = static_cast<int>(static_cast<float>(preview.TrainBlockX[i]) * scale + static_cast<float>(x));
        const int py = static_cast<int>(static_cast<float>(preview.TrainBlockY[i]) * scale + static_cast<float>(y));
        FillUiRectInt(px - m, py - m, px + m, py + m, kMarkTrain, alpha);
        DrawUiFrameRect(px - m - 1, py - m - 1, px + m + 1, py + m + 1, alpha, 0x000000);
    }
}

void DrawSlotMapView(int slot, int centreX, int centreY, float scale, int alpha)
{
    // Thumbnail and marks get the same corner derived from the centre, which keeps the trains
    // aligned with the terrain.
    const int h = static_cast<int>(static_cast<float>(kMapPictureSide) * scale) / 2;
    DrawSlotThumbnail(slot, centreX - h, centreY - h, scale, alpha);
    DrawSlotTrainMarks(slot, centreX - h, centreY - h, scale, alpha);
}

namespace {

// The square of a slot preview, clipped and framed: the live map or the
// slot's own view.
void DrawSlotMapSquare(bool live, int slot, int x, int y, int alpha, float scale)
{
    const int side = static_cast<int>(static_cast<float>(kMapPictureSide) * scale);
    // One pixel more than the side, so that the right and bottom frame lines at x + side and y +
    // side are not cut off.
    SetClipRect(x, y, side + 1, side + 1);
    PushClip(1);
    if (live)
        DrawLiveMapView(x + side / 2, y + side / 2, 0.0f, alpha, scale);
    else
        DrawSlotMapView(slot, x + side / 2, y + side / 2, scale, alpha);
    DrawUiFrameRect(x, y, x + side, y + side, alpha, kMapPreviewFrame);
    // Pairs with PushClip(1) above; a return added between the two would skip it.
    PushClip(0);
}

} // namespace

void DrawSlotMapPreview(int kind, int slot, int x, int y, int alpha, float scale)
{
    // Below half scale even these kinds show the stored view.
    DrawSlotMapSquare((kind == 0 || kind == 3) && scale >= 0.5f, slot, x, y, alpha, scale);
}

void DrawSlotMapPreviewLabeled(int slot, int x, int y, int number, int alpha, float scale)
{
    const int side = static_cast<int>(static_cast<float>(kMapPictureSide) * scale);
    const int px = x + kSlotNumberCellWidth;
    const bool saved = g_CurrentSlotKind == kSavedGameSlotKind || g_CurrentSlotKind == kSavedMapSlotKind;
    DrawSlotMapSquare(saved && scale >= 0.5f, slot, px, y, alpha, scale);
    FillUiRectInt(x, y, px, y + side, kSlotNumberCell, alpha);
    DrawNumber(x + kSlotNumberCellWidth - 2, y + 4, number, 2, alpha, kTextLightColour, 2);
    DrawUiFrameRect(x + 1, y + 1, px - 1, y + side - 1, alpha, kSlotNumberFrame);
    // Drawn last, around cell and square together: at scale 0.5 it is 20 + 128 = 148 pixels wide
    // and 128 high.
    DrawUiFrameRect(x, y, px + side, y + side, alpha, kMapPreviewFrame);
}
