/*
 * Turns the chosen item into the request the preview render reads, and draws the finished picture
 * in the window's box. Set-ups from the open window and from the drawing code both go through
 * SetUpBuildPreview, which rewrites the shared g_ItemPreview: clock to angle, kind to category and
 * item, then the camera. Drawing needs the state that belongs to the picture already rendered, so
 * it sets up the next one only at its end.
 */
#include "ui/BuildItemPreview.h"

#include "Common/CDirectGraphics.h"
#include "Common/CRenderTargetTexture.h"
#include "core/GameClockState.h"
#include "core/WorldPointers.h"
#include "platform/GfxDevice.h"
#include "render/GLib.h"
#include "sim/CostEstimate.h"
#include "ui/BuildItemLists.h"
#include "ui/GameWindows.h"
#include "ui/UiClip.h"
#include "ui/UiFrame.h"
#include "ui/UiPrimitives.h"
#include "construction/BuildTool.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/TrackShapes.h"

#include <algorithm>
#include <cmath>

ItemPreviewState g_ItemPreview = {};

namespace {

constexpr double kBipPi = 3.14159265358979323846;

// The gradient rail parts by sub-type and the track piece that shows each:
// the slope, the piers, the supports of the elevated pieces.
constexpr int kBipGradientPieces[16] = {1, 3, 63, 120, 4, 4, 6, 6, 54, 54, 54, 54, 54, 54, 121, 121};

// The flat rail sub-types that show group 0's straight piece; the others
// show its diagonal.
bool BipIsStraightSub(int sub)
{
    return sub == 0 || sub == 3 || sub == 6 || sub == 9;
}

// How far a track group's first piece stands from the point the camera
// looks at: the base angle and radius that the turn moves round.
struct BipCircle {
    bool Offset;
    double Angle;
    double Radius;
};

// Each case is a fixed offset in polar form. At turn 0 BipSetTrackPiece gets a target (X, Z) of
// (0, 10) for variant 1 of kind 45, (8, 8) for 46 to 48, (20, 10) for 51, (-20, 10) for 53, (-10,
// 20) for 54 and (10, 20) for 55.
BipCircle BipTrackCircle(int kind, int variant)
{
    const double quarter = kBipPi / 2.0;
    switch (kind) {
    case 45:
        if (variant != 1)
            return {false, 0.0, 0.0};
        return {true, std::atan(0.0 / 10.0) + quarter, 10.0};
    case 46:
    case 47:
    case 48:
        return {true, std::atan(-1.0) + quarter, std::sqrt(128.0)};
    case 50:
        // The arctangent is just short of minus a quarter turn, so the angle is about 0.001 and
        // the target at turn 0 is (10, 0.01).
        return {true, std::atan(-1000.0) + quarter, std::sqrt(100.0001)};
    case 51:
        return {true, std::atan(-2.0) + quarter, std::sqrt(500.0)};
    case 52:
        // The arctangent covers only half a circle; the added half turn flips kind 53's (-20, 10)
        // into (20, -10).
        return {true, std::atan(2.0) + quarter + kBipPi, std::sqrt(500.0)};
    case 53:
        return {true, std::atan(2.0) + quarter, std::sqrt(500.0)};
    case 54:
        return {true, std::atan(0.5) + quarter, std::sqrt(500.0)};
    case 55:
        return {true, std::atan(-0.5) + quarter, std::sqrt(500.0)};
    default:
        return {false, 0.0, 0.0};
    }
}

// The fixed views of some preview kinds: height class, pitch and (where it
// changes) distance.
struct BipView {
    int Kind;
    int32_t Height;
    float Pitch;
    float Distance; // 0: kept
};
// Rows are matched against the request's category, so row 5 takes in the stations BipSetStation
// sets up. Its height of -6 draws the picture 12 pixels higher. Row 32 keeps the distance worked
// out from the item's own height, not from the 20 given here.
constexpr BipView kBipViews[] = {
    {32, 20, 1.1f, 0.0f},    {5, -6, 0.7f, 200.0f},   {28, 1, 0.7f, 140.0f},   {34, 1, 0.7f, 240.0f},
    {17, 15, 0.9f, 140.0f},  {18, 20, 1.32f, 240.0f}, {19, 20, 1.32f, 240.0f}, {20, 20, 1.32f, 240.0f},
    {29, 10, 1.32f, 240.0f}, {30, 10, 1.32f, 240.0f}, {41, 10, 1.32f, 240.0f},
};

constexpr float kBipBasePitch = 0.7f;
constexpr float kBipPitchPerLevel = 0.06f;
constexpr float kBipHighestPitch = 1.32f;
constexpr float kBipBaseDistance = 120.0f;
constexpr float kBipDistancePerLevel = 4.0f;

// Starting values of a station type outside the four known ones.
constexpr int32_t kBipDefaultPlatforms = 1;
constexpr int32_t kBipDefaultLength = 5;

void BipSetTrackPiece(BuildPreviewRequest& r, int kind, int sub, float turn)
{
    // Only the first track group chooses between two variants by sub-type; the other groups show
    // variant 0 for each of theirs.
    const int variant = kind == kKindFirstTrackGroup && !BipIsStraightSub(sub) ? 1 : 0;
    r.Category = kItemPreviewTrack;
    r.Item = TrackPieceIdFromClass(kind - kKindFirstTrackGroup, variant);
    const BipCircle c = BipTrackCircle(kind, variant);
    if (c.Offset) {
        // The target goes round with the turning model, which keeps the piece in view: for kind
        // 46, (8, 8) at turn 0 becomes (8, -8) after a quarter turn.
        r.TargetX = static_cast<float>(c.Radius * std::cos(c.Angle - turn));
        r.TargetZ = static_cast<float>(c.Radius * std::sin(c.Angle - turn));
    }
}

void BipSetStation(BuildPreviewRequest& r, int sub, int platforms)
{
    // Guards both station type arrays against a sub-type outside them; such a type gets 1
    // platform, unless the caller gave a count, and length 5.
    const bool known = sub >= 0 && sub < kStationTypeCount;
    r.Category = kItemPreviewStation;
    r.Variant = sub >= 1 && sub <= 3 ? sub : 0;
    const int32_t count =
        platforms != 0 ? platforms : (known ? g_StationTypePlatforms[sub] : kBipDefaultPlatforms);
    r.Item = count - 1;
    r.Level = known ? g_StationTypePlatformLength[sub] : kBipDefaultLength;
}

// The camera from the item's height class, then the fixed views.
void BipSetView(ItemPreviewState& p)
{
    BuildPreviewRequest& r = p.Request;
    // Looked up by the translated category and item, not by the kind and sub the caller passed.
    // Without a record the height is 1.
    p.Height = GetStructRecord(r.Category, r.Item) != nullptr ? GetStructHeightLevels(r.Category, r.Item) : 1;
    // Height 5 gives pitch 1.0 and distance 140. From height 11 on the pitch stays at 1.32 while
    // the distance keeps growing, to 200 at height 20.
    r.Pitch = std::min(kBipBasePitch + kBipPitchPerLevel * static_cast<float>(p.Height), kBipHighestPitch);
    r.Distance = kBipBaseDistance + kBipDistancePerLevel * static_cast<float>(p.Height);
    for (const BipView& v : kBipViews)
        if (v.Kind == r.Category) {
            p.Height = v.Height;
            r.Pitch = v.Pitch;
            if (v.Distance > 0.0f)
                r.Distance = v.Distance;
        }
}

// The structure under the cursor that a removal would take.
void BipSetUpPicked()
{
    const BuildToolRecord& t = g_BuildTool;
    // The track count goes in as the platform count, which SetUpBuildPreview reads only for
    // station kinds.
    SetUpBuildPreview(t.TargetCategory, t.TargetIndex, t.TargetTracks);
}

void BipSetUpEntry(const BuildItemEntry* e)
{
    if (e != nullptr)
        SetUpBuildPreview(e->Kind, e->Sub, 0);
    else
        SetUpBuildPreview(0, 0, 0);
}

void BipSetUpRailWindow()
{
    const ToolWindowChoice& c = g_RailWindowChoice;
    if (c.SubMode == 1) {
        BipSetUpPicked();
        return;
    }
    // Entry 0 is flat rail and is not looked up in the list; its piece comes from the cost
    // estimate.
    if (c.Entry != 0) {
        BipSetUpEntry(FindBuildItemEntry(kRailItemListId, 0, c.Entry));
        return;
    }
    // Flat rail shows the first piece of the path being laid.
    const bool started = g_pStructMap != nullptr && g_pStructMap->RailTool.State == 1;
    if (started)
        SetUpBuildPreview(g_CostEstimate.FirstLaidKind, g_CostEstimate.FirstLaidVariant, 0);
    else
        SetUpBuildPreview(0, 0, 0);
}

constexpr uint32_t kBipRailColour = 0x88FF88;
constexpr uint32_t kBipStationColour = 0x8888FF;
constexpr uint32_t kBipConstructionColour = 0xFF8888;
constexpr int kBipFillOnly = 1;
constexpr int kBipFramesAndCross = 2 | 4 | 8;

// Goes by the active window, whereas UpdateBuildItemPreview goes by the open ones; any other
// active window gets the construction colour.
uint32_t BipFrameColour()
{
    if (g_ActiveWindow == kRailLayingWindow)
        return kBipRailColour;
    if (g_ActiveWindow == kStationFacilitiesWindow)
        return kBipStationColour;
    return kBipConstructionColour;
}

GfxTexture* BipPreviewTexture()
{
    if (g_pGLib == nullptr || g_pGLib->GetPreviewTarget() == nullptr)
        return nullptr;
    return g_pGLib->GetPreviewTarget()->GetTexture();
}

void BipDrawPicture(GfxTexture* texture, int x, int y, int w, int h, int height)
{
    SetClipRect(x, y, w, h);
    PushClip(1);
    if (g_pD3DDevice != nullptr) {
        // Sampler state stays on the device until it is changed, so the point filter is set again
        // below, or later drawing would be smoothed as well.
        g_pD3DDevice->SetSamplerState(0, kSampMagFilter, kFilterLinear);
        g_pD3DDevice->SetSamplerState(0, kSampMinFilter, kFilterLinear);
    }
    // Centres the square image on the box: one 40 pixels wider starts 20 to the left, and the clip
    // cuts the overhang. g_pGLib is not tested here because BipPreviewTexture returns a texture
    // only when it is set.
    g_pGLib->DrawPreviewImage(texture, x + g_UiDrawOffsetX - (kPreviewImageSize - w) / 2,
                              y + g_UiDrawOffsetY + 2 * height - (kPreviewImageSize - h) / 2);
    if (g_pD3DDevice != nullptr) {
        g_pD3DDevice->SetSamplerState(0, kSampMagFilter, kFilterPoint);
        g_pD3DDevice->SetSamplerState(0, kSampMinFilter, kFilterPoint);
    }
    PushClip(0);
}

} // namespace

void SetUpBuildPreview(int kind, int sub, int platforms)
{
    ItemPreviewState& p = g_ItemPreview;
    BuildPreviewRequest& r = p.Request;
    // The remainder takes the sign of the clock value, so a negative one is moved up by a full
    // turn: -1500 becomes 4500 ms, three quarters of a turn.
    const int64_t ms = g_GameClock.RealTimeMs % kItemPreviewTurnMs;
    const float turn = static_cast<float>(static_cast<double>(ms < 0 ? ms + kItemPreviewTurnMs : ms) * 2.0 * kBipPi /
                                          static_cast<double>(kItemPreviewTurnMs));
    r.Angle = turn;
    r.TargetX = r.TargetY = r.TargetZ = 0.0f;
    // Cleared before the branches, so a kind or gradient sub-type that none of them accepts ends
    // as no preview instead of keeping the last item.
    r.Category = kItemPreviewNone;
    r.Item = r.Variant = r.Level = 0;
    if (kind > 0 && kind < kStructKindCount) {
        r.Category = kind;
        r.Item = sub;
    } else if (kind >= kKindFirstTrackGroup && kind <= kKindLastTrackGroup) {
        BipSetTrackPiece(r, kind, sub, turn);
    } else if (kind == kKindGradientParts) {
        if (sub >= 0 && sub < static_cast<int>(std::size(kBipGradientPieces))) {
            r.Category = kItemPreviewTrack;
            r.Item = kBipGradientPieces[sub];
        }
    } else if (kind >= kKindStationItems) {
        BipSetStation(r, sub, platforms);
    }
    r.Spare = 0;
    // Has to follow the branches, since the camera depends on the category and item they set.
    BipSetView(p);
}

void UpdateBuildItemPreview()
{
    if (IsGameWindowOpen(kRailLayingWindow)) {
        BipSetUpRailWindow();
    } else if (IsGameWindowOpen(kStationFacilitiesWindow)) {
        const ToolWindowChoice& c = g_StationWindowChoice;
        if (c.SubMode == 1)
            BipSetUpPicked();
        else
            BipSetUpEntry(FindBuildItemEntry(kStationItemListId, c.Tab, c.Entry));
    } else if (IsGameWindowOpen(kConstructionWindow)) {
        if (g_BuildTool.ConstructionSubMode == 1) {
            BipSetUpPicked();
        } else {
            const int tab = g_ConstructionWindowChoice.Tab;
            // A tab outside the array gives entry -1, for which the lookup returns null, and so no
            // preview.
            const int entry = tab >= 0 && tab < kConstructionTabs ? g_ConstructionWindowChoice.Entry[tab] : -1;
            BipSetUpEntry(FindBuildItemEntry(kConstructionItemListId, tab, entry));
        }
    } else {
        g_ItemPreview.Request.Category = kItemPreviewNone;
    }
}

void DrawBuildItemPreview(int kind, int sub, int platforms, int x, int y, int w, int h, int alpha)
{
    const uint32_t colour = BipFrameColour();
    const BuildPreviewRequest& r = g_ItemPreview.Request;
    const int shift = 2 * g_ItemPreview.Height;
    // The footprint picture counts as drawn even with no model row; anything else needs a row
    // written back by the render.
    const bool drawn = (r.ModelIndex != -1 && r.Category != kItemPreviewNone) || r.Category == kItemPreviewFootprint;
    GfxTexture* texture = drawn ? BipPreviewTexture() : nullptr;
    if (texture != nullptr)
        BipDrawPicture(texture, x, y, w, h, g_ItemPreview.Height);
    else
        DrawFramedBox(x, y, w, h, alpha, alpha / 2, colour, kBipFillOnly, shift);
    // Drawn after the picture or the fill so that the frames and cross lie on top; the fill is
    // left out over a picture, which it would cover.
    DrawFramedBox(x, y, w, h, alpha, alpha / 2, colour, kBipFramesAndCross, shift);
    SetUpBuildPreview(kind, sub, platforms);
}

