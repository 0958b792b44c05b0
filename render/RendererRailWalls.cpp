// The rail-wall pass: collecting the walls of the track pieces (draw list 2)
// into the renderer's triangle store, and drawing the camera-facing
// triangles that are not paired with an away-facing one.
#include "render/Renderer.h"

#include "Common/CDirectGraphics.h"
#include "core/GameHooks.h"
#include "math/Camera.h"
#include "math/MatrixMath.h"
#include "math/RotationMath.h"
#include "platform/GfxDevice.h"
#include "render/GLib.h"
#include "render/LightConstants.h"
#include "render/ObjectSpaceDirection.h"
#include "render/RailWallTriangle.h"
#include "render/SelectionMaskDraw.h"
#include "render/ShaderDevice.h"
#include "render/StructShader.h"
#include "render/XModel.h"

#include <cstring>

namespace {

constexpr int32_t kRailWallCabCameraMode = 2;
constexpr uint32_t kRailWallCabFogArgb = 0xFF000000u;
// Serves as the lock's byte factor and as the draw stride. Record vertices are copied raw into the
// buffer, so their layout must stay that of XVertex.
constexpr uint32_t kRailWallStride = sizeof(XVertex);

// Fills four registers, first to first + 3, each with one column of m.
void RailWallTransposed(uint32_t first, const Matrix4& m)
{
    const Matrix4 t = MatrixTranspose(m);
    for (uint32_t row = 0; row < 4; ++row)
        SetVertexShaderConstant4(first + row, t.m[row]);
}

// The matrices are compared byte by byte, so 0.0 and -0.0 count as different; that merely splits a
// run into two draws. Two items with equal matrices and one subset may share a run, since their
// constants would be the same.
bool RailWallSameRun(const RailWallTriangle& a, const RailWallTriangle& b)
{
    return a.Subset == b.Subset && std::memcmp(a.World.m, b.World.m, sizeof(a.World.m)) == 0;
}

} // namespace

// Rebuilds list 2 for this camera and derives the triangle store from it. DrawRailWalls reads that
// store, so this has to run first whenever the camera or the items change.
void Renderer::CollectRailWallTriangles(const CCamera& camera)
{
    DrawListCounts[kBucketRailWalls] = 0;
    CollectVisible(camera.PlaneFrustum, Buckets.Buckets[kBucketRailWalls], kBucketRailWalls);
    CollectRailWallMeshTriangles(RailWalls, DrawLists[kBucketRailWalls].data(), DrawListCounts[kBucketRailWalls],
                                 XYZ(camera.Position));
}

// Goes over the facing triangles in the same order twice: once to copy the unpaired ones into the
// dynamic buffer, once to draw them in runs. The second walk finds its vertices by counting, so
// both must skip the same triangles. Returns the number of triangles drawn.
int Renderer::DrawRailWalls(const Vector3& lightA, const Vector3& lightB, int selection)
{
    GfxDevice* device = g_pD3DDevice;
    // Leaves before any device state is touched, so nothing needs restoring here.
    if (!device || RailWalls.FacingCount <= 0)
        return 0;
    const RailWallTriangle* records = RailWalls.Records.get();
    const int32_t* facingIndices = RailWalls.FacingIndices.get();
    const int32_t facingCount = RailWalls.FacingCount;

    // 1. Programs.
    const CStructShader* shaders = Owner ? Owner->GetShaderSets().Struct.get() : nullptr;
    IShaderDevice& programs = GetShaderDevice();
    const auto program = [shaders](CStructShader::Program slot) {
        return shaders ? shaders->GetProgram(slot) : nullptr;
    };
    if (Simple) {
        programs.SetVertexProgram(
            program(selection ? CStructShader::kRailWallCursorSimpleVS : CStructShader::kRailWallSimpleVS));
        programs.SetPixelProgram(nullptr);
    } else {
        programs.SetVertexProgram(program(CStructShader::kRailWallVS));
        programs.SetPixelProgram(program(selection ? CStructShader::kRailWallCursorPS : CStructShader::kRailWallPS));
    }

    // 2, 3. Declaration, culling and the selection mask on stage 1.
    device->SetVertexDeclaration(PntDeclaration);
    // Culling is off because the facing triangles were already picked when the store was
    // collected.
    device->SetRenderState(kRsCullMode, kCullNone);
    if (selection) {
        BindSelectionMaskStage(*device, SelectionMaskTarget, 1);
        device->SetTextureStageState(2, kTssColorOp, kTopDisable);
    } else {
        device->SetTextureStageState(1, kTssColorOp, kTopDisable);
    }

    // 4-6. Shade level, the cab view's black fog, fog on the simple path.
    const float shade[4] = {ShadeLevel, ShadeLevel, ShadeLevel, 1.0f};
    // The structure pass also writes c50, with values that vary by item, so the level is set
    // afresh here.
    SetVertexShaderConstant4(50, shade);
    // Without a hook the mode is 0, which counts as not being in the cab.
    const int cameraMode = g_GameHooks.GetCameraMode ? g_GameHooks.GetCameraMode() : 0;
    if (cameraMode == kRailWallCabCameraMode) {
        static constexpr float kBlack[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // The fog colour lives in three places: the render state, pixel c8 and vertex c39. All
        // three turn black here and are restored at the end.
        device->SetRenderState(kRsFogColor, kRailWallCabFogArgb);
        SetPixelShaderConstant4(8, kBlack);
        SetVertexShaderConstant4(39, kBlack);
    }
    device->SetRenderState(kRsFogEnable, Simple ? 1 : 0);

    // The triangles to draw, in list order. Consecutive ones of one item and
    // one subset share every constant, so each such run is one draw from the
    // dynamic vertex buffer; without that buffer (or when it cannot be
    // locked) each triangle is drawn from its record.
    int32_t visible = 0;
    // With 10 facing triangles of which 4 are paired, visible is 6 and the buffer must take 18
    // vertices.
    for (int32_t f = 0; f < facingCount; ++f)
        visible += records[facingIndices[f]].Paired ? 0 : 1;
    GfxVertexBuffer* stream = DynamicVertices.GetBuffer();
    uint32_t streamStart = 0;
    bool batched = false;
    const uint32_t needed = static_cast<uint32_t>(visible) * 3;
    // Positions and capacity count vertices, not bytes. A request larger than the whole buffer
    // falls through to the draws from the records.
    if (stream && needed > 0 && needed <= DynamicVertices.m_Capacity) {
        uint32_t flags = kLockNoOverwrite;
        // The buffer is used as a ring. With capacity 3000, position 2990 and 18 needed, the end
        // would be 3008, so writing restarts at 0 and discards the old contents. Otherwise the
        // no-overwrite lock promises to leave alone earlier vertices the GPU may still be reading.
        if (DynamicVertices.m_WritePosition + needed > DynamicVertices.m_Capacity) {
            DynamicVertices.m_WritePosition = 0;
            flags = kLockDiscard;
        }
        void* data = nullptr;
        streamStart = DynamicVertices.m_WritePosition;
        if (!GfxFailed(stream->Lock(streamStart * kRailWallStride, needed * kRailWallStride, &data, flags)) && data) {
            auto* out = static_cast<XVertex*>(data);
            // Packs the unpaired triangles without gaps in facing order, which is what lets the
            // draw loop compute its start vertex from the number already drawn.
            for (int32_t f = 0; f < facingCount; ++f) {
                const RailWallTriangle& t = records[facingIndices[f]];
                if (!t.Paired) {
                    std::memcpy(out, t.Vertices, sizeof(t.Vertices));
                    out += 3;
                }
            }
            stream->Unlock();
            DynamicVertices.m_LockStart = streamStart;
            // Moves the position past this data so the next user of the buffer appends behind it.
            DynamicVertices.m_WritePosition += needed;
            device->SetStreamSource(0, stream, 0, kRailWallStride);
            batched = true;
        }
    }

    // 7. The unpaired camera-facing triangles.
    int drawn = 0;
    const CXSubset* previousSubset = nullptr;
    bool anySubset = false;
    for (int32_t f = 0; f < facingCount;) {
        const RailWallTriangle& first = records[facingIndices[f]];
        if (first.Paired) {
            ++f;
            continue;
        }
        // The run: the following unpaired triangles of the same item and
        // subset (paired ones in between are not drawn either way).
        int32_t end = f + 1;
        // For the order A, paired, A, B the run ends at index 3 with a length of 2: the paired
        // entry moves end but not runLength, and B stops the loop.
        int32_t runLength = 1;
        while (end < facingCount) {
            const RailWallTriangle& next = records[facingIndices[end]];
            if (!next.Paired) {
                if (!RailWallSameRun(first, next))
                    break;
                ++runLength;
            }
            ++end;
        }

        CurrentWorld = first.World;
        const Matrix4 worldView = MatrixMultiply(CurrentWorld, View);
        const Matrix4 worldViewProjection = MatrixMultiply(CurrentWorld, ViewProjection);
        RailWallTransposed(12, worldViewProjection);
        RailWallTransposed(8, worldView);
        RailWallTransposed(4, CurrentWorld);
        Matrix4 inverse;
        Vector4 determinant;
        // The camera sits at the origin of view space, so the translation row of the inverted
        // world-view matrix is the camera's position in the item's own space.
        MatrixInverse(&inverse, &determinant, worldView);
        SetVertexShaderConstant4(25, inverse.m[3]);
        const Vector4 direction = CalcObjectSpaceDirection(lightA, lightB, CurrentWorld);
        const float directionValues[4] = {direction.x, direction.y, direction.z, direction.w};
        SetVertexShaderConstant4(24, directionValues);
        SetPixelShaderConstant4(14, directionValues);
        // Material and texture are sent again only when the subset changes. The flag is needed
        // because previousSubset starts as null, which a first record without a subset would
        // match, leaving no texture chosen.
        if (!anySubset || first.Subset != previousSubset) {
            const CXMaterial* material = first.Subset ? first.Subset->Material : nullptr;
            if (material) {
                SetMaterialVertexConstants(material->Material);
                SetMaterialPixelConstants(material->Material);
            }
            device->SetTexture(0, material && material->Texture ? material->Texture : g_WhiteTexture);
            previousSubset = first.Subset;
            anySubset = true;
        }

        if (batched) {
            // With streamStart 30 and 4 triangles already drawn, the run starts at vertex 30 + 4 *
            // 3 = 42.
            device->DrawPrimitive(kPrimTriangleList, streamStart + static_cast<uint32_t>(drawn) * 3,
                                  static_cast<uint32_t>(runLength));
        } else {
            // The range f to end may contain paired triangles, so they are filtered out again
            // here.
            for (int32_t i = f; i < end; ++i) {
                const RailWallTriangle& t = records[facingIndices[i]];
                if (!t.Paired)
                    device->DrawPrimitiveUP(kPrimTriangleList, 1, t.Vertices, kRailWallStride);
            }
        }
        drawn += runLength;
        f = end;
    }
    if (batched)
        device->SetStreamSource(0, nullptr, 0, 0);

    // 8. Restore.
    programs.SetVertexProgram(nullptr);
    programs.SetPixelProgram(nullptr);
    device->SetRenderState(kRsCullMode, kCullCcw);
    device->SetTexture(1, nullptr);
    device->SetTextureStageState(1, kTssColorOp, kTopDisable);
    device->SetSamplerState(1, kSampAddressU, kAddressWrap);
    device->SetSamplerState(1, kSampAddressV, kAddressWrap);
    // Fog goes back to the frame's colour in all three places, whether or not the cab view changed
    // it. FogColorArgb is the packed form RenderScene computed earlier in the frame.
    device->SetRenderState(kRsFogEnable, 0);
    device->SetRenderState(kRsFogColor, FogColorArgb);
    SetPixelShaderConstant4(8, FogColor);
    SetVertexShaderConstant4(39, FogColor);
    return drawn;
}
