/*
 * Draws the map's terrain and water through one graphics device. Each pass checks what it needs,
 * sets programs, shader constants, textures and stage states, draws, and clears the programs
 * again. The two terrain passes share the pass set-up, the matrix constants and the cut constants,
 * and differ in the programs they choose and in the fixed-function stages that the simple one also
 * fills. With a height cut active they draw the same geometry a second time with the roof
 * programs. The water pass fills a dynamic index buffer from the visible tiles before its single
 * draw.
 */
#include "render/MapDraw.h"

#include "Common/CDirectGraphics.h"
#include "Common/CDynamicIndexBuffer.h"
#include "Common/CTextureTable.h"
#include "math/CameraControl.h"
#include "math/MatrixMath.h"
#include "math/RotationMath.h"
#include "platform/GfxDevice.h"
#include "render/GLib.h"
#include "render/MapShader.h"
#include "render/ObjectSpaceDirection.h"
#include "render/ShaderDevice.h"
#include "core/Season.h"
#include "core/Weather.h"
#include "world/AreaSelector.h"
#include "world/TerrainQueries.h"

#include <algorithm>

namespace {

constexpr float kCursorHighlight[4] = {0.236217f, 0.25098f, 0.1811f, 0.25098f};
constexpr float kWaterColour[4] = {0.25098f, 0.313726f, 0.501961f, 1.0f};
constexpr uint32_t kWaterAlphaRefAfter = 0x80;

// The main texture table: package 0's.
constexpr int kMainTexturePackage = 0;

// Null while there is no g_pGLib or no map shader set. The callers then skip choosing programs,
// and the terrain passes skip the roof draw too.
const CMapShader* MapShaders()
{
    return g_pGLib ? g_pGLib->GetShaderSets().Map.get() : nullptr;
}

void SetTerrainPrograms(ShaderProgram* vertex, ShaderProgram* pixel)
{
    GetShaderDevice().SetVertexProgram(vertex);
    GetShaderDevice().SetPixelProgram(pixel);
}

void ClearTerrainPrograms()
{
    SetTerrainPrograms(nullptr, nullptr);
}

// Matrices here keep their translation in row 3. The transpose puts one column into each constant
// register, and a matrix fills four registers from reg on, which is why the matrix registers below
// are four apart.
void SetVertexMatrix(uint32_t reg, const Matrix4& m)
{
    const Matrix4 t = MatrixTranspose(m);
    GetShaderDevice().SetVertexConstants(reg, &t.m[0][0], 4);
}

void SetBothConstants(uint32_t vertexReg, uint32_t pixelReg, const float v[4])
{
    SetVertexShaderConstant4(vertexReg, v);
    SetPixelShaderConstant4(pixelReg, v);
}

} // namespace

namespace {

struct Season {
    int Index = 0;
    int Blend = 0;
    int Snow = 0;
};

Season CurrentSeason()
{
    Season s;
    // The index is added to kTexSlopeSpring to pick a texture, so it must stay within 0 to 3.
    s.Index = std::clamp(CalcSeason(), 0, 3);
    s.Blend = GetSeasonBlend();
    s.Snow = GetSnowCoverLevel();
    return s;
}

// The matrices, the light, the eye, the target and the cut of a pass whose
// world matrix is `world`.
void SetPassConstants(const Matrix4& world, const Vector3& lightA, const Vector3& lightB, const Matrix4& view,
                      const Matrix4& projection)
{
    const Matrix4 worldView = MatrixMultiply(world, view);
    SetVertexMatrix(0, MatrixMultiply(worldView, projection));
    SetVertexMatrix(4, world);
    SetVertexMatrix(8, worldView);
    SetVertexMatrix(12, MatrixMultiply(view, projection));

    const Vector4 light = CalcObjectSpaceDirection(lightA, lightB, world);
    const float lightV[4] = {light.x, light.y, light.z, light.w};
    SetBothConstants(24, 14, lightV);

    // In view space the eye is the origin, so row 3 of the inverted world-view matrix is the eye
    // position in object space. If world-view only moves points by (0, 0, 10), the eye comes out
    // as (0, 0, -10).
    Matrix4 inverse;
    Vector4 determinant;
    MatrixInverse(&inverse, &determinant, worldView);
    const float eye[4] = {inverse.m[3][0], inverse.m[3][1], inverse.m[3][2], inverse.m[3][3]};
    SetVertexShaderConstant4(25, eye);

    // Without a camera control the target falls back to the map origin. The target's second
    // coordinate is negated to become z: (100, 50) gives the point (100, 20, -50) before the world
    // matrix is applied.
    const float tx = g_pCameraControl ? g_pCameraControl->TargetX : 0.0f;
    const float ty = g_pCameraControl ? g_pCameraControl->TargetY : 0.0f;
    const Vector3 target = Vec3TransformCoord({tx, 20.0f, -ty}, world);
    const float targetV[4] = {target.x, target.y, target.z, 1.0f};
    SetVertexShaderConstant4(26, targetV);
}

// The vertex and pixel programs get the same limit and the same colour, at different register
// numbers for each kind.
void SetCutConstants(float limit)
{
    const float limitV[4] = {limit, 0.0f, 0.0f, 0.0f};
    SetBothConstants(33, 17, limitV);
    float cut[4];
    CMapData::CutColour(limit, cut);
    SetBothConstants(43, 18, cut);
}

void SetTextureStage(GfxDevice* device, uint32_t stage, uint32_t op, uint32_t arg1, uint32_t arg2)
{
    device->SetTextureStageState(stage, kTssColorOp, op);
    device->SetTextureStageState(stage, kTssColorArg1, arg1);
    device->SetTextureStageState(stage, kTssColorArg2, arg2);
}

// What both terrain passes set first: the declaration, the programs of the
// path and the samplers of the five texture stages.
void StartTerrainPass(GfxDevice* device, GfxVertexDeclaration* declaration, const CMapShader* shaders, bool full,
                      bool cut, bool cursor, bool grid)
{
    device->SetVertexDeclaration(declaration);
    if (shaders)
        shaders->SetTerrainShaders(cut, full, cursor, grid);
    // Stage 3 is missing here because the passes set it up only when the grid is shown.
    for (uint32_t stage : {0u, 1u, 2u, 5u, 6u})
        SetTerrainSamplerStates(stage);
}

} // namespace

// Every entry is overwritten, with null when the lookup table is absent, so no pointer from an
// earlier load stays behind.
void LoadTerrainTextures(CMapData& map)
{
    CTextureTable* table = g_pGLib ? g_pGLib->GetPackageTextureTable(kMainTexturePackage) : nullptr;
    for (int i = 0; i < kTerrainTextureCount; ++i)
        map.Textures[static_cast<size_t>(i)] = table ? CTextureTable::Find(table, kTerrainTextureNames[i]) : nullptr;
}

// Full path. Returns 0 before touching any device state if the device or the vertex declaration is
// missing; otherwise it returns the sum of the ground draw and, with a height cut, the roof draw.
uint32_t DrawTerrain(CMapData& map, const Vector3& lightA, const Vector3& lightB, const Matrix4& view,
                     const Matrix4& projection)
{
    GfxDevice* device = map.Device;
    const CMapShader* shaders = MapShaders();
    if (!device || !map.TerrainDeclaration)
        return 0;
    const bool cut = map.HeightCut != 0, grid = map.GridFlag != 0, cursor = map.ToolCursorFlag != 0;

    StartTerrainPass(device, map.TerrainDeclaration, shaders, true, cut, cursor, grid);
    SetPassConstants(map.WorldMatrix, lightA, lightB, view, projection);
    SetCutConstants(map.ViewHeightLimit);
    const Season season = CurrentSeason();
    float blend[4] = {};
    // Snow takes precedence over the change of season. Stages 0 and 1 hold the textures blended
    // from, stages 5 and 6 their partners, and the factor is in thousandths: a snow level of 250
    // passes 0.25.
    if (season.Snow > 0) {
        device->SetTexture(0, map.Textures[kTexGround]);
        device->SetTexture(5, map.Textures[kTexGroundSnow]);
        device->SetTexture(1, map.Textures[kTexSlopeWinter]);
        device->SetTexture(6, map.Textures[kTexSlopeSnow]);
        blend[0] = static_cast<float>(season.Snow) / 1000.0f;
    } else {
        device->SetTexture(0, map.Textures[kTexGround]);
        device->SetTexture(5, map.Textures[kTexGround]);
        device->SetTexture(1, map.Textures[static_cast<size_t>(kTexSlopeSpring + season.Index)]);
        // The last season wraps to the first: index 3 pairs the fourth slope texture with (3 + 1)
        // % 4 = 0, the spring one. This relies on the four slope textures being consecutive from
        // kTexSlopeSpring.
        device->SetTexture(6, map.Textures[static_cast<size_t>(kTexSlopeSpring + (season.Index + 1) % 4)]);
        blend[0] = static_cast<float>(season.Blend) / 1000.0f;
    }
    SetPixelShaderConstant4(19, blend);
    device->SetTexture(2, map.Textures[kTexSea]);
    if (grid) {
        SetTerrainSamplerStates(3);
        device->SetTexture(3, map.Textures[kTexGridLines]);
    }
    if (cursor) {
        // Without an area selector an empty-initialised box is sent, so the constant is written
        // whenever the cursor programs are in use.
        const SelectionBoxF box = g_pAreaSelector ? g_pAreaSelector->GetBox() : SelectionBoxF{};
        const float boxV[4] = {box.X0, box.Z0, box.X1, box.Z1};
        const float zero[4] = {};
        SetPixelShaderConstant4(20, boxV);
        SetPixelShaderConstant4(21, zero);
        SetPixelShaderConstant4(22, kCursorHighlight);
    }

    map.CurrentGeometry = map.GeometryBuffers[static_cast<size_t>(map.RingIndex)];
    uint32_t count = map.CurrentGeometry ? map.DrawGeometryBuffer() : 0;
    ClearTerrainPrograms();
    // The roof draw reuses the constants and textures set above; only the programs change, so it
    // must come before anything else alters them. Its triangles are added to the count.
    if (cut && shaders && map.CurrentGeometry) {
        const CMapShader::Group group = grid ? CMapShader::kGridLinesRoof : CMapShader::kTerrainRoof;
        SetTerrainPrograms(shaders->GetProgram(group, CMapShader::kVS),
                    shaders->GetProgram(group, cursor ? CMapShader::kCursorPS : CMapShader::kPS));
        count += map.DrawGeometryBuffer();
        ClearTerrainPrograms();
    }
    return count;
}

// Simple path. It checks the same preconditions as DrawTerrain, but also sets up the texture
// stages and the texture factor, and puts several of the changed states back to fixed values
// before it returns.
uint32_t DrawTerrainSimple(CMapData& map, const Vector3& lightA, const Vector3& lightB, const Matrix4& view,
                           const Matrix4& projection)
{
    GfxDevice* device = map.Device;
    const CMapShader* shaders = MapShaders();
    if (!device || !map.TerrainDeclaration)
        return 0;
    const bool cut = map.HeightCut != 0, grid = map.GridFlag != 0, cursor = map.ToolCursorFlag != 0;

    device->SetRenderState(kRsFogEnable, 1);
    StartTerrainPass(device, map.TerrainDeclaration, shaders, false, cut, cursor, grid);
    SetPassConstants(map.WorldMatrix, lightA, lightB, view, projection);
    SetCutConstants(map.ViewHeightLimit);

    const Season season = CurrentSeason();
    const bool snow = season.Snow > 0;
    const float factor = static_cast<float>(snow ? season.Snow : season.Blend) / 1000.0f;
    const float blend[4] = {factor, 0.0f, 0.0f, 0.0f};
    SetPixelShaderConstant4(19, blend);

    // First makes stages 0 to 4 hand their input on unchanged, so a stage that is not set up
    // below, such as 3 without the grid, has no effect on the colour.
    for (uint32_t stage = 0; stage <= 4; ++stage)
        SetTextureStage(device, stage, kTopSelectArg1, kTaCurrent, kTaCurrent);
    device->SetTexture(0, map.Textures[kTexGround]);
    SetTextureStage(device, 0, kTopSelectArg1, kTaTexture, kTaCurrent);
    // Without snow this stage blends the ground texture with itself, so the season factor brings
    // in no second ground texture.
    device->SetTexture(1, map.Textures[snow ? kTexGroundSnow : kTexGround]);
    SetTextureStage(device, 1, kTopBlendFactorAlpha, kTaTexture, kTaCurrent);
    device->SetTexture(2, snow ? map.Textures[kTexSea] : nullptr);
    SetTextureStage(device, 2, kTopModulate, kTaCurrent, kTaDiffuse);
    // The factor is cut to a whole byte and repeated in all four channels: 0.5 gives 127, or 0x7F,
    // and the texture factor becomes 0x7F7F7F7F. The alpha channel is the one the blend in stage 1
    // uses.
    const auto factorByte = static_cast<uint32_t>(static_cast<int>(factor * 255.0f)) & 0xFFu;
    device->SetRenderState(kRsTextureFactor, factorByte * 0x01010101u);
    if (grid) {
        SetTerrainSamplerStates(3);
        device->SetTexture(3, map.Textures[kTexGridLines]);
        // Multiply-add takes three arguments: the grid texture times the specular colour is added
        // to the current colour.
        device->SetTextureStageState(3, kTssColorOp, kTopMultiplyAdd);
        device->SetTextureStageState(3, kTssColorArg0, kTaCurrent);
        device->SetTextureStageState(3, kTssColorArg1, kTaSpecular);
        device->SetTextureStageState(3, kTssColorArg2, kTaTexture);
    }
    if (cursor) {
        GfxTexture* mask = g_pGLib ? g_pGLib->GetRenderer().SelectionMaskTarget.GetTexture() : nullptr;
        device->SetTexture(4, mask);
        SetTextureStage(device, 4, kTopAdd, kTaCurrent, kTaTexture);
        device->SetSamplerState(4, kSampAddressU, kAddressClamp);
        device->SetSamplerState(4, kSampAddressV, kAddressClamp);
        // The chain ends one stage later with the cursor than without it, because stage 4 adds the
        // selection mask.
        device->SetTextureStageState(5, kTssColorOp, kTopDisable);
    } else {
        device->SetTextureStageState(4, kTssColorOp, kTopDisable);
    }

    map.CurrentGeometry = map.GeometryBuffers[static_cast<size_t>(map.RingIndex)];
    uint32_t count = map.CurrentGeometry ? map.DrawGeometryBuffer() : 0;
    ClearTerrainPrograms();
    // Fog goes off before the roof, so only the ground draw is fogged.
    device->SetRenderState(kRsFogEnable, 0);
    if (cut && shaders && map.CurrentGeometry) {
        const CMapShader::Group group = grid ? CMapShader::kGridLinesRoof : CMapShader::kTerrainRoof;
        SetTerrainPrograms(shaders->GetProgram(group, CMapShader::kSimpleVS),
                    shaders->GetProgram(group, cursor ? CMapShader::kCursorSimplePS : CMapShader::kSimplePS));
        count += map.DrawGeometryBuffer();
        ClearTerrainPrograms();
    }

    // Leaves stage 0 as texture times diffuse with the chain ending at stage 1, and undoes the
    // clamping that the selection mask needed on stage 4.
    SetTextureStage(device, 0, kTopModulate, kTaTexture, kTaDiffuse);
    device->SetTextureStageState(1, kTssColorOp, kTopDisable);
    for (uint32_t stage : {3u, 4u, 5u}) {
        device->SetSamplerState(stage, kSampAddressU, kAddressWrap);
        device->SetSamplerState(stage, kSampAddressV, kAddressWrap);
    }
    device->SetRenderState(kRsFogEnable, 0);
    return count;
}

uint32_t DrawWater(CMapData& map, const TerrainTileList& tiles, const Vector3& lightA, const Vector3& lightB,
                   const Matrix4& view, CDynamicIndexBuffer* indices, const Matrix4& projection)
{
    GfxDevice* device = map.Device;
    // A cut at or below 40 leaves the water out: a limit of 40 skips it and 40.5 draws it. With no
    // cut active the limit is not looked at.
    if (map.WaterFlag == 0 || (map.HeightCut != 0 && map.ViewHeightLimit <= 40.0f))
        return 0;
    if (!device || !map.WaterBuffer || !map.WaterDeclaration || !indices || !indices->GetBuffer() ||
        !map.Grid.Allocated())
        return 0;
    device->SetRenderState(kRsAlphaTestEnable, 1);
    // The reference value is 0 only during this pass; the end of the function sets
    // kWaterAlphaRefAfter, also when nothing was drawn.
    device->SetRenderState(kRsAlphaRef, 0);

    const bool simple = g_pGLib && g_pGLib->GetRenderer().Simple != 0;
    if (const CMapShader* shaders = MapShaders())
        SetTerrainPrograms(shaders->GetProgram(CMapShader::kWater, simple ? CMapShader::kSimpleVS : CMapShader::kVS),
                    simple ? nullptr : shaders->GetProgram(CMapShader::kWater, CMapShader::kPS));
    SetBothConstants(36, 16, kWaterColour);
    // The identity world matrix means that the water vertices are taken as world positions
    // already.
    SetPassConstants(Matrix4::Identity(), lightA, lightB, view, projection);

    auto* out = static_cast<uint32_t*>(indices->Lock());
    uint32_t written = 0;
    if (out) {
        written = map.WriteWaterIndices(tiles, out, CDynamicIndexBuffer::kLockCount);
        indices->GetBuffer()->Unlock();
        // The unwritten rest of the window goes back to the buffer.
        indices->m_NextPosition = indices->m_LockStart + written;
        // The buffer was unlocked directly, so its bookkeeping is updated by hand. With a window
        // starting at 300 and 12 indices written, the next lock position is 312 and the draw
        // covers 12 / 3 = 4 triangles.
        indices->m_IndicesWritten = written;
        indices->m_pLocked = nullptr;
    }
    // A failed lock leaves written at 0, so the draw is skipped while the clean-up below still
    // runs.
    if (written >= 3) {
        device->SetVertexDeclaration(map.WaterDeclaration);
        device->SetIndices(indices->GetBuffer());
        device->SetStreamSource(0, map.WaterBuffer, 0, sizeof(WaterVertex));
        device->DrawIndexedPrimitive(kPrimTriangleList, 0, 0, CMapData::kWaterVertexCount, indices->m_LockStart,
                                     written / 3);
    }
    ClearTerrainPrograms();
    device->SetRenderState(kRsAlphaRef, kWaterAlphaRefAfter);
    return 0;
}
