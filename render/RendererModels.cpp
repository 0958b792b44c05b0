// The model passes of a frame: the material context, the frame's
// view-projection, the blob shadows and the passes over the draw lists in
// their fixed order, on the full or the simple path.
#include "render/Renderer.h"

#include "Common/CDirectGraphics.h"
#include "Common/CSimpleShaders.h"
#include "math/MatrixMath.h"
#include "render/GLib.h"
#include "render/ShaderDevice.h"
#include "render/StructurePasses.h"
#include "core/Season.h"
#include "core/Weather.h"
#include "world/MapData.h"

#include <cstring>

namespace {

// Blob shadows sit this far below the item.
constexpr float kBlobShadowDrop = 0.3f;
// Tested against an item's Flags; items of list 1 without this bit get no blob shadow.
constexpr uint32_t kBlobShadowFlag = 0x10000;

} // namespace

// Builds one material context on the stack, publishes it through the global callback pointer for
// the passes, and withdraws it before returning. RenderScene must have filled ViewProjection and
// DerivedLightColors first, since both are copied from here.
int Renderer::DrawModels(const Vector3& lightA, const Vector3& lightB, int selection)
{
    GfxDevice* device = g_pD3DDevice;
    if (!device)
        return 0;

    MaterialContext context;
    context.StructShader = Owner ? Owner->GetShaderSets().Struct.get() : nullptr;
    // The mask keeps the season in 0 to 3, and the modulo wraps the next one: season 3 is followed
    // by (3 + 1) % 4 = 0.
    context.Season = CalcSeason() & 3;
    context.NextSeason = (context.Season + 1) % 4;
    context.SeasonBlend = GetSeasonBlend();
    context.SnowLevel = GetSnowCoverLevel();
    // Levels are in thousandths, so a snow level of 250 gives 0.25. Snow takes precedence: just
    // one of the two fractions is written and the other keeps its initial value.
    if (context.SnowLevel != 0)
        context.SnowFraction = static_cast<float>(context.SnowLevel) / 1000.0f;
    else
        context.SeasonFraction = static_cast<float>(context.SeasonBlend) / 1000.0f;
    std::memcpy(context.LightA, DerivedLightColors[0], sizeof context.LightA);
    std::memcpy(context.LightB, DerivedLightColors[1], sizeof context.LightB);
    std::memcpy(context.LightC, DerivedLightColors[2], sizeof context.LightC);

    // After the transpose each of c12 to c15 holds one column of the matrix.
    const Matrix4 viewProjection = MatrixTranspose(ViewProjection);
    GetShaderDevice().SetVertexConstants(12, &viewProjection.m[0][0], 4);

    int drawn = DrawBlobShadows();

    // Has to be in place before the first pass, because the meshes' materials are set up through
    // this callback.
    g_pMaterialCallbackContext = &context;
    g_pfnMaterialCallback = Simple ? &SimpleMaterialCallback : &StructureMaterialCallback;

    // List 2 is absent because its track pieces supply the walls that DrawRailWalls draws after
    // this method.
    static constexpr int kStructureLists[] = {0, 1, 3, 5};
    if (!Simple) {
        for (int list : kStructureLists)
            drawn += DrawStructures(list, &context, lightA, lightB, selection);
        drawn += DrawTrees(&context, lightA, lightB, selection);
        drawn += DrawBlendedModels(&context, lightA, lightB, selection);
        drawn += DrawEventObjects(&context, selection);
    } else {
        for (int list : kStructureLists)
            drawn += DrawStructuresSimple(list, &context, lightA, lightB, selection);
        drawn += DrawTreesSimple(&context, lightA, lightB);
        drawn += DrawBlendedModelsSimple(&context, lightA, lightB, selection);
        drawn += DrawEventObjectsSimple(&context, selection);
    }

    GetShaderDevice().SetVertexProgram(nullptr);
    GetShaderDevice().SetPixelProgram(nullptr);
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    // The context dies here: no later mesh draw may reach it.
    if (g_pMaterialCallbackContext == &context)
        g_pMaterialCallbackContext = nullptr;
    return drawn;
}

// Draws one shared quad per flagged item of list 1, moving it with the item's matrix. It returns 0
// even after drawing, so shadows do not count in the DrawModels total.
int Renderer::DrawBlobShadows()
{
    GfxDevice* device = g_pD3DDevice;
    const int count = DrawListCounts[1];
    if (!device || count <= 0 || !BlobShadowQuad)
        return 0;
    if (!g_pMapData || g_pMapData->HeightCut == 0)
        return 0;
    CSimpleShaders* simple = g_pSimpleShaders;
    GfxEffect* effect = simple ? simple->GetEffect() : nullptr;
    if (!effect)
        return 0;

    device->SetStreamSource(0, BlobShadowQuad, 0, kBlobShadowVertexSize);
    for (int i = count - 1; i >= 0; --i) {
        const tagMODEL* item = DrawLists[1][static_cast<size_t>(i)];
        if (!(item->Flags & kBlobShadowFlag))
            continue;
        // The copy keeps the item's own matrix untouched. Row 3 holds the translation, so an item
        // at height 10 gets its shadow at 9.7.
        std::memcpy(&CurrentWorld.m[0][0], item->World, sizeof item->World);
        CurrentWorld.m[3][1] -= kBlobShadowDrop;
        const Matrix4 wvp = MatrixMultiply(CurrentWorld, ViewProjection);
        effect->SetMatrix(simple->m_hWorldViewProj, &wvp.m[0][0]);
        simple->Begin(simple->m_hVertexColorTechnique);
        // Two triangles of a strip use the quad's four vertices.
        device->DrawPrimitive(kPrimTriangleStrip, 0, 2);
        effect->EndPass();
        effect->End();
    }
    device->SetStreamSource(0, nullptr, 0, 0);
    return 0;
}
