// The construction preview of the running frame: which model a request
// draws into the preview target, and what the frame gets back afterwards.
#include "app/ConstructionPreview.h"

#include "platform/PlatPath.h"
#include "render/MappedPackFile.h"
#include "render/ModelTables.h"
#include "render/XModel.h"
#include "construction/BuildTool.h"
#include "ui/BuildItemLists.h"
#include "ui/BuildItemPreview.h"
#include "ui/GameWindows.h"
#include "world/StructCatalog.h"

#include "render/GLibFixture.h"
#include "world/StructureFixture.h"
#include "support/KeptGlobals.h"
#include "support/SampleRunFiles.h"
#include "core/GameWindowIds.h"

#include <string>

namespace {

class ConstructionPreviewTest : public GLibFixture {
protected:
    void SetUp() override
    {
        GLibFixture::SetUp();
        Lib = MakeLoaded();
        ASSERT_NE(Lib, nullptr);
        ClearModelTables(&m_Load, Lib);
        World = std::make_unique<StructureWorld>();
        // The construction windows' preview, which the render sets up from
        // the open window first.
        m_Kept.Keep(g_ItemPreview, g_GameWindows, g_StationItemList, g_StationWindowChoice);
    }
    void TearDown() override
    {
        m_Kept.Restore();
        World.reset();
        ReleaseModelTables();
        g_pfnMaterialCallback = nullptr;
        g_pMaterialCallbackContext = nullptr;
        GLibFixture::TearDown();
    }

    // Loads structure row `row` of the sample archive; its full model.
    CXModel* LoadRow(int row)
    {
        CMappedPackFile archive;
        EXPECT_TRUE(archive.Open(SampleRunFile("Data/xbg.bin").c_str()));
        LoadModelTable(&m_Load, &g_StructureModels[row], 1, archive);
        return g_StructureModels[row].Full.Model;
    }
    // The first catalogue item of a category other than 5, 6 and 40 whose
    // model row holds a drawable model; false when there is none.
    bool FindDrawableItem(BuildPreviewRequest* request)
    {
        for (int32_t category = 1; category < 45; ++category) {
            if (category == 5 || category == 6 || category == 40)
                continue;
            for (int32_t item = 0; item < 64; ++item) {
                BuildPreviewRequest r;
                r.Category = category;
                r.Item = item;
                const int32_t row = ConstructionPreviewModelRow(r);
                if (row < 0 || row >= kStructureModelRows || g_StructureModels[row].Full.ModelName.empty())
                    continue;
                if (IsDrawableModel(LoadRow(row))) {
                    *request = r;
                    return true;
                }
            }
        }
        return false;
    }
    int PreviewClears() const
    {
        int clears = 0;
        for (const GfxCall& call : g_pD3DDevice->CallLog())
            clears += call.Kind == GfxCallKind::Clear && call.B == 0x7F000818u;
        return clears;
    }

    GLib* Lib = nullptr;
    std::unique_ptr<StructureWorld> World;

private:
    ModelLoadContext m_Load;
    KeptGlobals m_Kept;
};

TEST_F(ConstructionPreviewTest, ARequestedItemIsDrawnIntoThePreviewTarget)
{
    BuildPreviewRequest request;
    ASSERT_TRUE(FindDrawableItem(&request));
    request.Angle = 0.8f;

    GfxDevice& device = *g_pD3DDevice;
    device.SetRenderState(kRsAlphaTestEnable, 0);
    device.SetRenderState(kRsAlphaRef, 7);
    GfxViewport viewport;
    viewport.X = 10;
    viewport.Y = 20;
    viewport.Width = 300;
    viewport.Height = 200;
    device.SetViewport(&viewport);
    // The station facilities window open on item (38, 1).
    g_GameWindows[kStationFacilitiesWindow].open = 1;
    g_StationItemList.Entries[1][0] = {38, 1, 0};
    g_StationItemList.Counts[1] = 2;
    g_StationWindowChoice = {0, 1, 0};
    g_ItemPreview.Request = {};
    device.ClearCallLog();
    RenderConstructionPreview(device, request);

    // The preview was set up from the open window.
    EXPECT_EQ(g_ItemPreview.Request.Category, 38);
    EXPECT_EQ(g_ItemPreview.Request.Item, 1);
    EXPECT_EQ(PreviewClears(), 1);
    // The window learns which model the picture shows.
    EXPECT_EQ(request.ModelIndex, ConstructionPreviewModelRow(request));
    ASSERT_FALSE(device.DrawRecords().empty());
    for (const GfxDrawRecord& draw : device.DrawRecords()) {
        EXPECT_EQ(draw.State.RenderTarget, Lib->GetPreviewTarget()->m_pSurface);
        EXPECT_EQ(draw.State.RenderStates[kRsAlphaTestEnable], 1u);
        EXPECT_EQ(draw.State.RenderStates[kRsAlphaRef], 0x80u);
    }
    // The frame's states and viewport come back.
    EXPECT_EQ(device.State().RenderStates[kRsAlphaTestEnable], 0u);
    EXPECT_EQ(device.State().RenderStates[kRsAlphaRef], 7u);
    EXPECT_EQ(device.State().Viewport.X, 10u);
    EXPECT_EQ(device.State().Viewport.Width, 300u);
}

TEST_F(ConstructionPreviewTest, NoCategoryOrNoModelDrawsNothing)
{
    BuildPreviewRequest request;
    request.Category = 0;
    g_pD3DDevice->ClearCallLog();
    RenderConstructionPreview(*g_pD3DDevice, request);
    EXPECT_EQ(PreviewClears(), 0);
    EXPECT_TRUE(g_pD3DDevice->DrawRecords().empty());

    // A pair the catalogue has no record of: no model row.
    request.Category = 44;
    request.Item = 999;
    request.ModelIndex = 12;
    EXPECT_EQ(ConstructionPreviewModelRow(request), -1);
    RenderConstructionPreview(*g_pD3DDevice, request);
    EXPECT_EQ(PreviewClears(), 0);
    EXPECT_EQ(request.ModelIndex, -1);
}

TEST_F(ConstructionPreviewTest, StationVariantsAndLongPlatformsMoveTheModelRow)
{
    BuildPreviewRequest request;
    request.Category = 5;
    int32_t base = -1;
    for (request.Item = 0; request.Item < 16 && base < 0; ++request.Item)
        base = ConstructionPreviewModelRow(request);
    ASSERT_GE(base, 0) << "the catalogue has a station with a model";
    --request.Item;
    struct Case {
        int32_t Variant, Level, Offset;
    };
    const Case cases[] = {{0, 0, 0}, {1, 0, 10}, {2, 5, 20}, {3, 7, 35}, {0, 6, 5}, {4, 0, 0}};
    for (const Case& c : cases) {
        request.Variant = c.Variant;
        request.Level = c.Level;
        EXPECT_EQ(ConstructionPreviewModelRow(request), base + c.Offset) << c.Variant << " " << c.Level;
    }
}

TEST_F(ConstructionPreviewTest, TheFootprintCategoryDrawsItsModelOnEveryCell)
{
    BuildPreviewRequest footprint;
    footprint.Category = 40;
    footprint.Item = 0;
    const int32_t row = GetStructModelIndex(GetStructRecordNumber(40, 0), 0, 40);
    if (row < 0 || row >= kStructureModelRows || g_StructureModels[row].Full.ModelName.empty())
        GTEST_SKIP() << "the sample catalogue has no footprint model";
    ASSERT_TRUE(IsDrawableModel(LoadRow(row)));

    // The draws of one cell, from the 1 x 1 case or the smallest item.
    int32_t width = 0, depth = 0, item = -1;
    for (int32_t i = 0; i < 64 && item < 0; ++i) {
        if (GetStructRecordNumber(40, i) >= 0) {
            item = i;
            width = GetStructSizeX(40, i, 0);
            depth = GetStructSizeY(40, i, 0);
        }
    }
    ASSERT_GE(item, 0);
    footprint.Item = item;
    g_pD3DDevice->ClearCallLog();
    RenderConstructionPreview(*g_pD3DDevice, footprint);
    EXPECT_EQ(PreviewClears(), 1);
    const size_t draws = g_pD3DDevice->DrawRecords().size();
    ASSERT_GT(draws, 0u);
    EXPECT_EQ(draws % static_cast<size_t>(width * depth), 0u) << width << " x " << depth;
    // The cells sit 20 apart round the centre: the first at
    // ((width - 1) x 10, 0, -(depth - 1) x 10), read back from c4-c7.
    const auto& c = g_pD3DDevice->DrawRecords().front().State.VertexConstants;
    EXPECT_NEAR(c[4][3], static_cast<float>(width - 1) * 10.0f, 1e-4f);
    EXPECT_NEAR(c[6][3], -static_cast<float>(depth - 1) * 10.0f, 1e-4f);
}

} // namespace
