/*
 * Checks the turning preview of the chosen build item. SetUpBuildPreview turns a kind and sub-type
 * into a request for a model, a view and a target; UpdateBuildItemPreview picks the item from the
 * tool window that is open. DrawBuildItemPreview first draws the picture of the request that
 * stands, and only then makes the request for the item it was given. The request, item lists,
 * window choices and build tool are shared globals, so the fixture keeps, clears and restores
 * them. What was drawn is read from the device's log of calls.
 */
#include "math/ScalarMath.h"
#include "ui/BuildItemPreview.h"

#include "Common/CRenderTargetTexture.h"
#include "core/GameClockState.h"
#include "core/WorldPointers.h"
#include "sim/CostEstimate.h"
#include "ui/BuildItemLists.h"
#include "ui/GameWindows.h"
#include "ui/UiClip.h"
#include "ui/UiFrame.h"
#include "construction/BuildTool.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/TrackShapes.h"

#include "ui/windows/WindowContentsFixture.h"
#include "world/StructureFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

class ItemPreviewTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        // The base goes first because the rest builds on it; TearDown works in the opposite order
        // and ends with the base. The copies must all be taken before the clearing further down.
        WindowContentsFixture::SetUp();
        m_Preview = g_ItemPreview;
        m_Rail = g_RailItemList;
        m_Station = g_StationItemList;
        m_Construction = g_ConstructionItemList;
        m_ConstructionChoice = g_ConstructionWindowChoice;
        m_RailChoice = g_RailWindowChoice;
        m_StationChoice = g_StationWindowChoice;
        m_Tool = g_BuildTool;
        m_Estimate = g_CostEstimate;
        std::memcpy(m_Platforms, g_StationTypePlatforms, sizeof m_Platforms);
        std::memcpy(m_Lengths, g_StationTypePlatformLength, sizeof m_Lengths);
        m_Active = g_ActiveWindow;
        // Made after the copies are taken and freed before they are put back, so that nothing its
        // making or freeing does to these globals outlasts the test.
        World = std::make_unique<StructureWorld>();

        g_ItemPreview = {};
        g_RailItemList = {};
        g_StationItemList = {};
        g_ConstructionItemList = {};
        g_ConstructionWindowChoice = {};
        g_RailWindowChoice = {};
        g_StationWindowChoice = {};
        g_BuildTool = {};
        g_CostEstimate = {};
        // One platform of length 5 for each station type, so that another count or length in a
        // request can be traced to the numbers a test sets itself.
        for (int t = 0; t < kStationTypeCount; ++t) {
            g_StationTypePlatforms[t] = 1;
            g_StationTypePlatformLength[t] = 5;
        }
        g_GameClock.RealTimeMs = 0;
    }
    void TearDown() override
    {
        World.reset();
        g_ItemPreview = m_Preview;
        g_RailItemList = m_Rail;
        g_StationItemList = m_Station;
        g_ConstructionItemList = m_Construction;
        g_ConstructionWindowChoice = m_ConstructionChoice;
        g_RailWindowChoice = m_RailChoice;
        g_StationWindowChoice = m_StationChoice;
        g_BuildTool = m_Tool;
        g_CostEstimate = m_Estimate;
        std::memcpy(g_StationTypePlatforms, m_Platforms, sizeof m_Platforms);
        std::memcpy(g_StationTypePlatformLength, m_Lengths, sizeof m_Lengths);
        g_ActiveWindow = m_Active;
        WindowContentsFixture::TearDown();
    }

    // A reference to the live global: it shows what the last set-up, update or draw left, so a
    // value needed after the next call has to be copied first.
    static const BuildPreviewRequest& Request() { return g_ItemPreview.Request; }

    // The draws of the preview picture (the preview texture on stage 0).
    std::vector<GfxDrawRecord> PictureDraws() const
    {
        std::vector<GfxDrawRecord> out;
        GfxTexture* texture = Lib->GetPreviewTarget()->GetTexture();
        for (const GfxDrawRecord& d : Draws()) {
            const std::array<float, 4> b = BoundsOf(d);
            // The bounds are left, top, right, bottom. The texture alone is not enough; the draw
            // must also have the picture's full size of 320 x 320, which is larger than the box it
            // is clipped to.
            if (d.State.Textures[0] == texture && b[2] - b[0] == 320.0f && b[3] - b[1] == 320.0f)
                out.push_back(d);
        }
        return out;
    }

    // Every filled or banded rectangle drawn (fills, frames), with its colour.
    std::vector<Fill> Rects() const
    {
        std::vector<Fill> out;
        for (const GfxDrawRecord& d : Draws()) {
            // Call.A holds the draw's primitive type here; anything but triangles is no rectangle.
            if (d.Call.A != kPrimTriangleStrip && d.Call.A != kPrimTriangleList)
                continue;
            const std::array<float, 4> b = BoundsOf(d);
            const auto& c = d.State.PixelConstants[0];
            // Pixel constant 0 holds red, green, blue and alpha from 0 to 1, packed below as ARGB.
            // Adding 0.5 rounds to the nearest byte: 0x88, kept as 136/255, comes back as 136 even
            // if the product falls just short of it.
            const auto byte = [](float f) { return static_cast<uint32_t>(f * 255.0f + 0.5f); };
            out.push_back({b[0], b[1], b[2], b[3], byte(c[3]) << 24 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2])});
        }
        return out;
    }

    std::unique_ptr<StructureWorld> World;

private:
    ItemPreviewState m_Preview{};
    RailItemList m_Rail{};
    StationItemList m_Station{};
    ConstructionItemList m_Construction{};
    ConstructionWindowChoice m_ConstructionChoice{};
    ToolWindowChoice m_RailChoice{};
    ToolWindowChoice m_StationChoice{};
    BuildToolRecord m_Tool{};
    CostEstimateState m_Estimate{};
    int32_t m_Platforms[kStationTypeCount]{};
    int32_t m_Lengths[kStationTypeCount]{};
    int32_t m_Active = 0;
};

TEST_F(ItemPreviewTest, EachKindGetsItsModelAndView)
{
    struct Case {
        const char* Name;
        int Kind;
        int Sub;
        int Platforms;
        int32_t PreviewKind;
        int32_t Index;
        int32_t Variant;
        int32_t Length;
        int32_t Height; // -100: the catalogue's height of the item
        float Pitch;    // 0: from the height
        float Distance; // 0: from the height
    };
    // A mark and not a height; the lowest real height in the table is the stations' -6.
    constexpr int32_t kCat = -100;
    // These two show where a station's numbers come from. Type 0 is asked for with 0 platforms and
    // so uses its own count of 4, which gives item 3, the count less one. Type 1 is asked for with
    // 3 platforms, which gives item 2, and takes its length of 7 from the table.
    g_StationTypePlatforms[0] = 4;
    g_StationTypePlatformLength[1] = 7;
    const Case cases[] = {
        {"elevated station, 3 long platforms", 57, 1, 3, 5, 2, 1, 7, -6, 0.7f, 200.0f},
        {"country station with its type's count", 57, 0, 0, 5, 3, 0, 5, -6, 0.7f, 200.0f},
        {"unknown station type", 57, 9, 0, 5, 0, 0, 5, -6, 0.7f, 200.0f},
        {"skyscraper", 20, 0, 0, 20, 0, 0, 0, 20, 1.32f, 240.0f},
        {"high-rise", 19, 5, 0, 19, 5, 0, 0, 20, 1.32f, 240.0f},
        {"mid-rise", 18, 2, 0, 18, 2, 0, 0, 20, 1.32f, 240.0f},
        {"office building", 17, 3, 0, 17, 3, 0, 0, 15, 0.9f, 140.0f},
        {"harbour", 28, 0, 0, 28, 0, 0, 0, 1, 0.7f, 140.0f},
        {"airport", 34, 0, 0, 34, 0, 0, 0, 1, 0.7f, 240.0f},
        {"exhibition hall", 29, 0, 0, 29, 0, 0, 0, 10, 1.32f, 240.0f},
        {"observatory", 30, 1, 0, 30, 1, 0, 0, 10, 1.32f, 240.0f},
        {"landmark", 41, 2, 0, 41, 2, 0, 0, 10, 1.32f, 240.0f},
        {"ski resort keeps its distance", 32, 0, 0, 32, 0, 0, 0, 20, 1.1f, 0.0f},
        {"condominium", 13, 1, 0, 13, 1, 0, 0, kCat, 0.0f, 0.0f},
        {"material yard", 40, 13, 0, 40, 13, 0, 0, kCat, 0.0f, 0.0f},
        {"nothing", 0, 0, 0, 0, 0, 0, 0, 1, 0.0f, 0.0f},
        {"a negative kind", -4, 2, 0, 0, 0, 0, 0, 1, 0.0f, 0.0f},
        {"flat rail straight", 45, 0, 0, 6, TrackPieceIdFromClass(0, 0), 0, 0, kCat, 0.0f, 0.0f},
        {"flat rail diagonal", 45, 1, 0, 6, TrackPieceIdFromClass(0, 1), 0, 0, kCat, 0.0f, 0.0f},
        {"flat rail sub 9 is straight", 45, 9, 0, 6, TrackPieceIdFromClass(0, 0), 0, 0, kCat, 0.0f, 0.0f},
        {"curve group", 47, 5, 0, 6, TrackPieceIdFromClass(2, 0), 0, 0, kCat, 0.0f, 0.0f},
        {"gradient rail", 56, 0, 0, 6, 1, 0, 0, kCat, 0.0f, 0.0f},
        {"gradient pier", 56, 2, 0, 6, 63, 0, 0, kCat, 0.0f, 0.0f},
        {"gradient support", 56, 11, 0, 6, 54, 0, 0, kCat, 0.0f, 0.0f},
        {"gradient top", 56, 15, 0, 6, 121, 0, 0, kCat, 0.0f, 0.0f},
        {"gradient part past the table", 56, 16, 0, 0, 0, 0, 0, 1, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A leftover that the set-up has to clear to 0.
        g_ItemPreview.Request.Spare = 9;
        SetUpBuildPreview(c.Kind, c.Sub, c.Platforms);
        const BuildPreviewRequest& r = Request();
        EXPECT_EQ(r.Category, c.PreviewKind);
        EXPECT_EQ(r.Item, c.Index);
        EXPECT_EQ(r.Variant, c.Variant);
        EXPECT_EQ(r.Level, c.Length);
        EXPECT_EQ(r.Spare, 0);
        int32_t height = c.Height;
        // The catalogue is asked for the preview's kind and item, so a rail piece is looked up as
        // kind 6 and its piece number, not as kind 45 to 56. An item without a record counts as
        // one level.
        if (height == kCat)
            height = GetStructRecord(c.PreviewKind, c.Index) ? GetStructHeightLevels(c.PreviewKind, c.Index) : 1;
        EXPECT_EQ(g_ItemPreview.Height, height);
        // Where it is not fixed, the pitch rises by 0.06 a level from 0.7: 4 levels give 0.94, and
        // from 11 levels, which would be 1.36, it is held at 1.32.
        const float pitch = c.Pitch != 0.0f ? c.Pitch : std::min(0.7f + 0.06f * height, 1.32f);
        EXPECT_FLOAT_EQ(r.Pitch, pitch);
        // The distance goes by the catalogue's height even where the preview's height is fixed, as
        // for the ski resort with its 20. A catalogue height of 4 gives 120 + 16 = 136.
        const float distance =
            c.Distance != 0.0f ? c.Distance
                               : 120.0f + 4.0f * (GetStructRecord(c.PreviewKind, c.Index)
                                                      ? GetStructHeightLevels(c.PreviewKind, c.Index)
                                                      : 1);
        EXPECT_FLOAT_EQ(r.Distance, distance);
    }
    // A tall catalogue item is seen from no higher than 1.32.
    SetUpBuildPreview(13, 1, 0);
    EXPECT_LE(Request().Pitch, 1.32f);
}

// The angle is 2 pi times the remainder of the time by 6,000 ms, over 6,000, so 1,500 ms is a
// quarter turn. The last time, 60,000,000,003 ms, leaves a remainder of 3; it comes out wrong if
// the time is cut to 32 bits or made a float before the remainder is taken.
TEST_F(ItemPreviewTest, TheTurnWrapsEverySixSecondsAndOffsetPiecesCircle)
{
    struct Case {
        int64_t Ms;
        float Angle;
    };
    const Case cases[] = {
        {0, 0.0f}, {1500, kPi / 2}, {3000, kPi}, {6000, 0.0f}, {7500, kPi / 2},
        {60'000'000'003, 2 * kPi * 3 / 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Ms);
        g_GameClock.RealTimeMs = c.Ms;
        // Kind 51 is track group 6: the group is the kind less 45.
        SetUpBuildPreview(51, 0, 0);
        EXPECT_NEAR(Request().Angle, c.Angle, 1e-4f);
        // Group 6 circles at radius sqrt(500) from atan(-2) + pi/2.
        const float b = std::atan(-2.0f) + kPi / 2;
        // The angle b is about 0.464, so the target is (20, 10) at time 0 and (10, -20) at 1,500
        // ms: the radius stays and the turn is taken away from b.
        EXPECT_NEAR(Request().TargetX, std::sqrt(500.0f) * std::cos(b - c.Angle), 1e-3f);
        EXPECT_NEAR(Request().TargetZ, std::sqrt(500.0f) * std::sin(b - c.Angle), 1e-3f);
        EXPECT_EQ(Request().TargetY, 0.0f);
    }
    // The last case's request still stands. Its angle is only about 0.00314, so it is checked once
    // more with a tolerance ten times smaller.
    EXPECT_NEAR(Request().Angle, 2 * kPi * 3 / 6000, 1e-5f);

    // Radius 0 means that the target stays at the origin. Kind 45 shows that the radius can differ
    // within a group: 0 for the straight piece, 10 for the diagonal.
    struct Circle {
        int Kind;
        int Sub;
        float Radius;
    };
    const Circle circles[] = {
        {45, 0, 0.0f},  {45, 1, 10.0f}, {46, 0, std::sqrt(128.0f)}, {48, 0, std::sqrt(128.0f)},
        {49, 0, 0.0f},  {50, 0, std::sqrt(100.0001f)}, {52, 0, std::sqrt(500.0f)}, {55, 0, std::sqrt(500.0f)},
        {56, 0, 0.0f},  {20, 0, 0.0f},
    };
    // Any moment would do, since only the distance from the origin is compared and that does not
    // change with the angle.
    g_GameClock.RealTimeMs = 1234;
    for (const Circle& c : circles) {
        SetUpBuildPreview(c.Kind, c.Sub, 0);
        EXPECT_NEAR(std::hypot(Request().TargetX, Request().TargetZ), c.Radius, 1e-3f) << c.Kind << " " << c.Sub;
    }
    // Group 7 starts half a turn round from group 8.
    g_GameClock.RealTimeMs = 0;
    SetUpBuildPreview(52, 0, 0);
    // Copied, because the next set-up overwrites the request. Opposite signs on both axes mean the
    // same radius half a turn away.
    const float x52 = Request().TargetX, z52 = Request().TargetZ;
    SetUpBuildPreview(53, 0, 0);
    EXPECT_NEAR(x52, -Request().TargetX, 1e-3f);
    EXPECT_NEAR(z52, -Request().TargetZ, 1e-3f);
}

TEST_F(ItemPreviewTest, TheRenderTakesTheItemOfTheFirstOpenToolWindow)
{
    // A window's tab picks the row of its list and its entry the column, so station tab 2, entry 2
    // is the large material yard. The counts are needed too, as the lookup goes by them: with a
    // rail count of 2, column 2 is past the list.
    g_RailItemList.Entries[0][0] = {45, 0, 0};
    g_RailItemList.Entries[0][1] = {56, 0, 0};
    g_RailItemList.Counts[0] = 2;
    g_StationItemList.Entries[0][1] = {57, 1, 0};
    g_StationItemList.Entries[2][2] = {40, 15, 0};
    g_StationItemList.Counts[0] = 4;
    g_StationItemList.Counts[2] = 3;
    g_ConstructionItemList.Entries[3][1] = {23, 2, 0};
    g_ConstructionItemList.Counts[3] = 5;
    g_ConstructionWindowChoice.Tab = 3;
    g_ConstructionWindowChoice.Entry[3] = 1;
    // The elevated station chosen below is asked for with its type's own count, so 2 platforms
    // give item 1.
    g_StationTypePlatforms[1] = 2;
    // While flat rail is being laid, the preview takes its kind from the estimate and not from the
    // list: kind 47 is group 2, hence the class 2 piece expected below.
    g_CostEstimate.FirstLaidKind = 47;
    g_CostEstimate.FirstLaidVariant = 1;
    // The picked structure: a station of three platforms.
    g_BuildTool.TargetCategory = 57;
    // Removal and demolition show the picked structure with its own tracks: 3 of them give item 2,
    // where the type's count of 1 would give item 0.
    g_BuildTool.TargetIndex = 2;
    g_BuildTool.TargetTracks = 3;

    struct Case {
        const char* Name;
        int Window;
        int Mode;
        int Tab;
        int Entry;
        bool Started;
        int32_t Kind;
        int32_t Index;
    };
    const Case cases[] = {
        {"flat rail before a start point", kRailLayingWindow, 0, 0, 0, false, 0, 0},
        {"flat rail while laying", kRailLayingWindow, 0, 0, 0, true, 6, TrackPieceIdFromClass(2, 0)},
        {"gradient rail", kRailLayingWindow, 0, 0, 1, false, 6, 1},
        {"a rail column past the list", kRailLayingWindow, 0, 0, 2, false, 0, 0},
        {"rail removal", kRailLayingWindow, 1, 0, 0, false, 5, 2},
        {"elevated station", kStationFacilitiesWindow, 0, 0, 1, false, 5, 1},
        {"large material yard", kStationFacilitiesWindow, 0, 2, 2, false, 40, 15},
        {"station removal", kStationFacilitiesWindow, 1, 2, 2, false, 5, 2},
        {"construction", kConstructionWindow, 0, 0, 0, false, 23, 2},
        {"demolition", kConstructionWindow, 1, 0, 0, false, 5, 2},
    };
    CStructMap* grid = g_pStructMap;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (int id : {kRailLayingWindow, kStationFacilitiesWindow, kConstructionWindow})
            g_GameWindows[id].open = id == c.Window ? 1 : 0;
        // For the construction window this writes the station choice, which has no effect while
        // the station window is closed; its own choice, tab 3 and entry 1, was set above.
        ToolWindowChoice& choice = c.Window == kRailLayingWindow ? g_RailWindowChoice : g_StationWindowChoice;
        choice = {c.Mode, c.Tab, c.Entry};
        // The construction window's mode is read from the build tool, unlike the other two, which
        // have it in their choice.
        g_BuildTool.ConstructionSubMode = c.Window == kConstructionWindow ? c.Mode : 0;
        grid->RailTool.State = c.Started ? 1 : 0;
        // No case expects kind 33, so a match below shows that this update wrote the request.
        g_ItemPreview.Request.Category = 33;
        UpdateBuildItemPreview();
        EXPECT_EQ(Request().Category, c.Kind);
        EXPECT_EQ(Request().Item, c.Index);
    }

    // Window 14 comes before 15, and 15 before 16.
    g_RailWindowChoice = {0, 0, 1};
    g_StationWindowChoice = {0, 0, 1};
    g_BuildTool.ConstructionSubMode = 0;
    for (int id : {kRailLayingWindow, kStationFacilitiesWindow, kConstructionWindow})
        g_GameWindows[id].open = 1;
    UpdateBuildItemPreview();
    EXPECT_EQ(Request().Item, 1);
    EXPECT_EQ(Request().Category, 6);
    g_GameWindows[kRailLayingWindow].open = 0;
    UpdateBuildItemPreview();
    EXPECT_EQ(Request().Category, 5);
    // None open: the request the last window's draw left is withdrawn, so
    // that the render draws no preview once the windows are closed.
    for (int id : {kRailLayingWindow, kStationFacilitiesWindow, kConstructionWindow})
        g_GameWindows[id].open = 0;
    g_ItemPreview.Request.Category = 33;
    UpdateBuildItemPreview();
    EXPECT_EQ(Request().Category, 0);
    // A damaged tab of window 16 shows nothing.
    g_GameWindows[kConstructionWindow].open = 1;
    // The construction list has rows 0 to 14, so 15 is the first tab past its end.
    g_ConstructionWindowChoice.Tab = 15;
    UpdateBuildItemPreview();
    EXPECT_EQ(Request().Category, 0);
}

TEST_F(ItemPreviewTest, TheBoxShowsThePictureOnlyWhenTheRenderDrewAModel)
{
    // With this offset the box given at 100, 200 is drawn at 105, 197, the corner used in the
    // checks below.
    g_UiDrawOffsetX = 5;
    g_UiDrawOffsetY = -3;
    g_ActiveWindow = kStationFacilitiesWindow;
    struct Case {
        const char* Name;
        int32_t Kind;
        int32_t ModelIndex;
        int32_t Height;
        bool Picture;
    };
    const Case cases[] = {
        {"no model", 13, -1, 4, false},
        {"no preview", 0, 7, 4, false},
        {"a model", 13, 7, 4, true},
        {"a station moves up", 5, 7, -6, true},
        {"a skyscraper moves down", 20, 7, 20, true},
        {"the footprint picture needs no model", 40, -1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // These three fields stand in for what the last render left. A ModelIndex of -1 means that
        // no model was drawn, and kind 40 is the one case that shows its picture without one.
        g_ItemPreview.Request.Category = c.Kind;
        g_ItemPreview.Request.ModelIndex = c.ModelIndex;
        g_ItemPreview.Height = c.Height;
        // The log starts afresh for each case, or the draws of earlier cases would be counted with
        // this one's.
        g_pD3DDevice->ClearCallLog();
        // The item passed here differs from the request set above, so the picture has to come from
        // the old request and the last three checks from the new one.
        DrawBuildItemPreview(57, 1, 3, 100, 200, 292, 219, 255);
        const std::vector<GfxDrawRecord> pictures = PictureDraws();
        // The dark fill stands only where no picture is.
        bool darkFill = false;
        for (const Fill& f : Fills())
            darkFill |= (f.Argb & 0xFFFFFF) == 0x000818 && f.Left == 105 && f.Top == 197;
        EXPECT_EQ(darkFill, !c.Picture);
        // Asserted and not only expected, as pictures[0] is read below.
        ASSERT_EQ(pictures.size(), c.Picture ? 1u : 0u);
        if (c.Picture) {
            // 320 x 320 centred on the box, 2 H lower, with the draw offset.
            const std::array<float, 4> b = BoundsOf(pictures[0]);
            // The picture is 28 wider than the box and so starts 14 to the left of it, at 91.
            EXPECT_EQ(b[0], 105 - (320 - 292) / 2);
            // The 101 that the picture is taller halves to 50 in whole numbers. Height 4 gives 197
            // + 8 - 50 = 155, a station's -6 gives 135 and a skyscraper's 20 gives 187.
            EXPECT_EQ(b[1], 197 + 2 * c.Height - (320 - 219) / 2);
            EXPECT_EQ(b[2] - b[0], 320);
            // Clipped to the box and smoothed; both undone afterwards.
            const GfxRect& clip = pictures[0].State.Scissor;
            EXPECT_EQ(clip.Left, 105);
            EXPECT_EQ(clip.Top, 197);
            EXPECT_EQ(clip.Right - clip.Left, 292);
            EXPECT_EQ(pictures[0].State.RenderStates[kRsScissorTestEnable], 1u);
            EXPECT_EQ(pictures[0].State.SamplerStates[0][kSampMagFilter], kFilterLinear);
            // This is the device's state after the call, not the one recorded with the draw: the
            // point filter must be back for whatever is drawn next.
            EXPECT_EQ(g_pD3DDevice->State().SamplerStates[0][kSampMagFilter], kFilterPoint);
        }
        // Each clip pushed for the picture has been popped, and the cases without a picture leave
        // none behind either.
        EXPECT_EQ(GetClipDepth(), 0);
        // The frames in the window's colour, the cross 2 H below the centre.
        bool frame = false;
        for (const Fill& f : Rects())
            frame |= f.Argb == (static_cast<uint32_t>(255 / 2 * 8 / 10) << 24 | 0x8888FF) && f.Left == 106;
        EXPECT_TRUE(frame);
        // Then the preview is set up for the item the window shows.
        EXPECT_EQ(Request().Category, 5);
        // Three platforms of station type 1 give item 3 - 1 = 2 and variant 1.
        EXPECT_EQ(Request().Item, 2);
        EXPECT_EQ(Request().Variant, 1);
    }
}

TEST_F(ItemPreviewTest, TheFrameColourFollowsTheActiveWindow)
{
    struct Case {
        int Active;
        uint32_t Colour;
    };
    // Windows 14, 15 and 16 are the rail, station and construction windows. With 0, none of them,
    // the frame takes the same colour as for 16.
    const Case cases[] = {{14, 0x88FF88}, {15, 0x8888FF}, {16, 0xFF8888}, {0, 0xFF8888}};
    for (const Case& c : cases) {
        g_ActiveWindow = c.Active;
        g_pD3DDevice->ClearCallLog();
        DrawBuildItemPreview(0, 0, 0, 10, 10, 100, 80, 200);
        bool found = false;
        // The alpha is masked off, since only the colour depends on the active window.
        for (const Fill& f : Rects())
            found |= (f.Argb & 0xFFFFFF) == c.Colour;
        EXPECT_TRUE(found) << c.Active;
    }
}

TEST_F(ItemPreviewTest, TheSceneRendersUpdateTakesTheOpenWindowsItem)
{
    g_GameWindows[kStationFacilitiesWindow].open = 1;
    // Tab 1 and entry 0 of the choice below lead to this entry. Kind 38 is neither track nor
    // station, so kind and sub-type go into the request unchanged.
    g_StationItemList.Entries[1][0] = {38, 1, 0};
    g_StationItemList.Counts[1] = 2;
    g_StationWindowChoice = {0, 1, 0};
    UpdateBuildItemPreview();
    EXPECT_EQ(g_ItemPreview.Request.Category, 38);
    EXPECT_EQ(g_ItemPreview.Request.Item, 1);
}
