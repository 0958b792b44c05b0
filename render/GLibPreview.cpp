// The structure preview: one building, station or track model drawn into
// the preview render target with fixed lights of its own.
#include "render/GLib.h"

#include "Common/CDirectGraphics.h"
#include "math/Camera.h"
#include "math/MatrixMath.h"
#include "math/RotationMath.h"
#include "render/LinearWrapSampler.h"
#include "render/ObjectSpaceDirection.h"
#include "render/ShaderDevice.h"
#include "render/XModel.h"

namespace {

// Alpha 127 over a dark blue.
constexpr uint32_t kPreviewClearColour = 0x7F000818u;
constexpr float kPreviewLights[3][4] = {
    {0.7f, 0.7f, 0.7f, 1.0f}, {0.3f, 0.3f, 0.3f, 1.0f}, {0.7f, 0.7f, 0.7f, 1.0f}};

// The transpose puts the columns of `m` into the four registers from `first`, so one dot product
// per register transforms a row vector.
void PreviewMatrixConstants(uint32_t first, const Matrix4& m)
{
    const Matrix4 t = MatrixTranspose(m);
    GetShaderDevice().SetVertexConstants(first, &t.m[0][0], 4);
}

} // namespace

// Sets every depth, blend and cull state the preview relies on, since earlier drawing may have
// left others. Pair it with EndPreviewTarget, which puts the saved matrices back.
void GLib::BeginPreviewTarget()
{
    GfxDevice* device = g_pD3DDevice;
    if (!device)
        return;
    device->SetRenderState(kRsZEnable, 1);
    device->SetRenderState(kRsZWriteEnable, 1);
    device->SetRenderState(kRsZFunc, kCmpLessEqual);
    device->SetRenderState(kRsAlphaBlendEnable, 1);
    device->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    device->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    SetLinearWrapSampler(*device);
    device->SetRenderState(kRsCullMode, kCullCcw);

    // Saved before RenderModelPreview sets the preview camera; a later copy would hand that camera
    // back to the scene.
    m_SavedView = m_Renderer.View;
    m_SavedProjection = m_Renderer.Projection;

    if (m_pPreviewTarget)
        m_pPreviewTarget->Begin(kPreviewClearColour, 1.0f);

    for (uint32_t i = 0; i < 3; ++i) {
        // Vertex c21 to c23 and pixel c11 to c13 are the registers SetSceneLightConstants fills
        // too, so the scene's colours are gone until it runs again.
        SetVertexShaderConstant4(21 + i, kPreviewLights[i]);
        SetPixelShaderConstant4(11 + i, kPreviewLights[i]);
    }

    const CStructShader* shaders = m_Shaders.Struct.get();
    if (!m_Renderer.Simple) {
        GetShaderDevice().SetVertexProgram(shaders ? shaders->GetProgram(CStructShader::kStructVS) : nullptr);
        GetShaderDevice().SetPixelProgram(shaders ? shaders->GetProgram(CStructShader::kStructConstPS) : nullptr);
    } else {
        // The simple renderer uses a vertex program only; with a null pixel program Direct3D 9
        // falls back to its fixed texture stages.
        GetShaderDevice().SetVertexProgram(shaders ? shaders->GetProgram(CStructShader::kStructConstSimpleVS)
                                                   : nullptr);
        GetShaderDevice().SetPixelProgram(nullptr);
    }
}

void GLib::EndPreviewTarget()
{
    GfxDevice* device = g_pD3DDevice;
    GetShaderDevice().SetVertexProgram(nullptr);
    GetShaderDevice().SetPixelProgram(nullptr);
    if (m_pPreviewTarget)
        m_pPreviewTarget->End();
    // The device holds a reference to each bound texture, so unbinding stops it from keeping the
    // model's textures alive.
    if (device) {
        device->SetTexture(0, nullptr);
        device->SetTexture(1, nullptr);
    }
    m_Renderer.SetViewMatrix(m_SavedView);
    m_Renderer.SetProjectionMatrix(m_SavedProjection);
    if (device)
        device->SetRenderState(kRsZFunc, kCmpLessEqual);
}

void GLib::DrawPreviewModel(const CCamera& camera, const CLight& light, CXModel* model, const Matrix4& world)
{
    // Row vectors: world first, then view. The product serves both the full transform in c0 to c3
    // and the eye position.
    const Matrix4 worldView = MatrixMultiply(world, camera.View);
    PreviewMatrixConstants(4, world);
    PreviewMatrixConstants(0, MatrixMultiply(worldView, camera.Projection));
    // The eye in object space: the translation row of inverse(world x view).
    Matrix4 inverse;
    Vector4 determinant;
    MatrixInverse(&inverse, &determinant, worldView);
    // With a world shift of (10, 0, 0) and a view shift of (0, 0, 5), world x view shifts by (10,
    // 0, 5) and the inverse's row 3 is (-10, 0, -5, 1): the eye at world (0, 0, -5) seen from the
    // model.
    SetVertexShaderConstant4(25, inverse.m[3]);
    const Vector3 position{light.Position.x, light.Position.y, light.Position.z};
    const Vector3 target{light.Target.x, light.Target.y, light.Target.z};
    const Vector4 direction = CalcObjectSpaceDirection(position, target, world);
    SetVertexShaderConstant4(24, &direction.x);
    SetPixelShaderConstant4(14, &direction.x);

    // The material context stores a pointer to the matrix and stays set after this call, so it
    // points at this member copy and not at the caller's argument.
    m_PreviewWorld = world;
    m_PreviewMaterialContext = ModelMaterialContext{m_Shaders.Struct.get(), model, &m_PreviewWorld};
    g_pMaterialCallbackContext = &m_PreviewMaterialContext;
    g_pfnMaterialCallback = m_Renderer.Simple ? &PreviewMaterialCallback : &ModelMaterialCallback;

    // A model without meshes to draw leaves the cleared target.
    if (IsDrawableModel(model))
        model->Root->Draw();
}

void GLib::RenderModelPreview(const CCamera& camera, const CLight& light, CXModel* model, const Matrix4& world)
{
    GfxDevice* device = g_pD3DDevice;
    if (!device)
        return;
    // Has to come before the two matrix setters, because it saves the values they replace.
    BeginPreviewTarget();
    m_Renderer.SetViewMatrix(camera.View);
    m_Renderer.SetProjectionMatrix(camera.Projection);
    DrawPreviewModel(camera, light, model, world);
    if (m_Renderer.Simple) {
        device->SetTextureStageState(0, kTssColorOp, kTopModulate);
        device->SetTextureStageState(0, kTssColorArg1, kTaTexture);
        device->SetTextureStageState(0, kTssColorArg2, kTaDiffuse);
        device->SetTextureStageState(0, kTssAlphaOp, kTopModulate);
        device->SetTextureStageState(0, kTssAlphaArg1, kTaTexture);
        device->SetTextureStageState(0, kTssAlphaArg2, kTaDiffuse);
        device->SetTextureStageState(1, kTssColorOp, kTopDisable);
    }
    EndPreviewTarget();
}
