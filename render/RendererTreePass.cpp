// The tree pass: draw list 4, farthest first, with one program pair, the
// trees' own light balance (more ambient than the structures get) and a
// higher alpha reference near the camera. The simple path installs the tree
// material callback for its duration.
#include "render/Renderer.h"

#include "Common/CDirectGraphics.h"
#include "platform/GfxDevice.h"
#include "render/SelectionMaskDraw.h"
#include "render/StructShader.h"
#include "render/StructurePasses.h"
#include "render/TintConstants.h"
#include "render/XModel.h"

namespace {

// The tree light balance s' = (1 + s) / 2: the sun colour x (1 - s') and the
// ambient colour x s', alpha 1.
void TreePassBalance(const RendererLightBlock& light, float sun[4], float ambient[4])
{
    // Maps a share of 0 .. 1 to 0.5 .. 1, so the ambient weight is at least one half: a share of
    // 0.5 gives s = 0.75, the sun colour x 0.25 and the ambient colour x 0.75.
    const float s = 0.5f * (1.0f + light.AmbientShare);
    for (int i = 0; i < 3; ++i) {
        sun[i] = light.SunColor[i] * (1.0f - s);
        ambient[i] = light.AmbientColor[i] * s;
    }
    sun[3] = 1.0f;
    ambient[3] = 1.0f;
}

// The frame's colours A and B back into vertex c21, c22 and pixel c11, c12.
void TreePassRestoreLight(const Renderer& renderer)
{
    // Both tree passes overwrite these registers with their own balance. Without this step,
    // whatever is drawn next and reads them would still be lit like the trees.
    float a[4];
    float b[4];
    ScaleAmbientColor(renderer.Light, a);
    ScaleLightColor(renderer.Light, b);
    IShaderDevice& shaders = GetShaderDevice();
    shaders.SetVertexConstants(21, a, 1);
    shaders.SetPixelConstants(11, a, 1);
    shaders.SetVertexConstants(22, b, 1);
    shaders.SetPixelConstants(12, b, 1);
}

} // namespace

// The result is 0 on every path, so it does not tell whether anything was drawn. A non-zero
// `selection` only swaps the pixel program; the list, the lighting and the alpha reference stay
// the same.
int Renderer::DrawTrees(MaterialContext* context, const Vector3& lightA, const Vector3& lightB, int selection)
{
    GfxDevice* device = g_pD3DDevice;
    const auto [items, n, head] = GetModelPassList(*this, kBucketTrees);
    // Leaves before any device state is touched, so this path has nothing to put back.
    if (!device || !context || !head)
        return 0;

    IShaderDevice& shaders = GetShaderDevice();
    const CStructShader* shader = context->StructShader;
    shaders.SetVertexProgram(shader ? shader->GetProgram(CStructShader::kTreeVS) : nullptr);
    shaders.SetPixelProgram(
        shader ? shader->GetProgram(selection ? CStructShader::kTreeCursorPS : CStructShader::kTreePS) : nullptr);
    float sun[4];
    float ambient[4];
    TreePassBalance(Light, sun, ambient);
    // The same two colours go to both stages, since vertex and pixel programs have separate
    // constant registers. They hold for the whole list and are loaded once, outside the loop.
    shaders.SetVertexConstants(21, sun, 1);
    shaders.SetPixelConstants(11, sun, 1);
    shaders.SetVertexConstants(22, ambient, 1);
    shaders.SetPixelConstants(12, ambient, 1);
    head->SetVertexDeclaration();
    const ModelPassScene scene = GetModelPassScene();

    const float lit[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < n; ++i) {
        tagMODEL* item = items[i];
        // Skipped slots leave the order of the others unchanged. The check has to come before the
        // model's Root is used below.
        if (!item || !IsDrawableModel(item->Model))
            continue;
        SetModelPassTransforms(*this, item->World, lightA, lightB, true);
        // Set before DrawInPass, so that code reached from the draw through the context finds the
        // tree being drawn. The loop does not clear it afterwards.
        context->CurrentItem = item;
        shaders.SetPixelConstants(24, lit, 1);
        float lightColour[4];
        ColorToFloat4(item->LightColor, lightColour);
        shaders.SetPixelConstants(16, lightColour, 1);
        // The reference depends on this tree's own depth, so it is set anew for each item;
        // otherwise a tree would be cut out with its predecessor's value.
        device->SetRenderState(kRsAlphaRef, TreeAlphaReference(ModelPassDepth(scene, item->World), scene.FadeThreshold));
        item->Model->Root->DrawInPass();
    }

    // Both tree passes leave the alpha reference at 16, whatever the last tree needed.
    device->SetRenderState(kRsAlphaRef, 16);
    shaders.SetVertexProgram(nullptr);
    shaders.SetPixelProgram(nullptr);
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    TreePassRestoreLight(*this);
    return 0;
}

// Works like DrawTrees but with a vertex program only: the colour comes from the fixed texture
// stages, so stage and sampler states must be set up before the loop and put back after it.
int Renderer::DrawTreesSimple(MaterialContext* context, const Vector3& lightA, const Vector3& lightB)
{
    GfxDevice* device = g_pD3DDevice;
    const auto [items, n, head] = GetModelPassList(*this, kBucketTrees);
    if (!device || !context || !head)
        return 0;

    // Installed only after the early return, so a pass that draws nothing leaves the callback
    // alone. At the end SimpleMaterialCallback is installed by name, not the callback found here,
    // so a caller that used another one must install it again.
    g_pfnMaterialCallback = &SimpleTreeMaterialCallback;
    g_pMaterialCallbackContext = context;
    IShaderDevice& shaders = GetShaderDevice();
    const CStructShader* shader = context->StructShader;
    shaders.SetVertexProgram(shader ? shader->GetProgram(CStructShader::kTreeSimpleVS) : nullptr);
    shaders.SetPixelProgram(nullptr);
    device->SetRenderState(kRsFogEnable, 1);
    const ModelPassScene scene = GetModelPassScene();
    // A disabled stage ends the chain of texture stages. With a selection shown, stage 3 adds the
    // mask and stage 4 ends the chain; without one, the chain already ends at stage 3.
    if (scene.SelectionShown) {
        BindSelectionMaskStage(*device, SelectionMaskTarget, 3);
        device->SetTextureStageState(4, kTssColorOp, kTopDisable);
    } else {
        device->SetTextureStageState(3, kTssColorOp, kTopDisable);
    }
    float sun[4];
    float ambient[4];
    TreePassBalance(Light, sun, ambient);
    shaders.SetVertexConstants(21, sun, 1);
    shaders.SetVertexConstants(22, ambient, 1);
    head->SetVertexDeclaration();
    // Vertex c16 and c17 stay white for the whole list; this path does not load the trees'
    // LightColor, which DrawTrees puts into pixel c16 for each item.
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    shaders.SetVertexConstants(16, white, 1);
    shaders.SetVertexConstants(17, white, 1);

    for (int i = 0; i < n; ++i) {
        tagMODEL* item = items[i];
        if (!item || !IsDrawableModel(item->Model))
            continue;
        SetModelPassTransforms(*this, item->World, lightA, lightB, false);
        device->SetRenderState(kRsAlphaRef, TreeAlphaReference(ModelPassDepth(scene, item->World), scene.FadeThreshold));
        context->CurrentItem = item;
        item->Model->Root->DrawInPass();
    }

    device->SetRenderState(kRsFogEnable, 0);
    device->SetRenderState(kRsAlphaRef, 16);
    shaders.SetVertexProgram(nullptr);
    shaders.SetPixelProgram(nullptr);
    // Stage 3 is included because it may hold the mask. A texture still bound for sampling must
    // not be drawn into, and the mask is a render target.
    for (uint32_t stage = 0; stage <= 3; ++stage)
        device->SetTexture(stage, nullptr);
    TreePassRestoreLight(*this);
    g_pfnMaterialCallback = &SimpleMaterialCallback;
    g_pMaterialCallbackContext = context;
    // Stage 0 goes back to texture x diffuse and stages 1 to 3 are switched off, so the next
    // simple draw does not inherit the combiners used for the trees.
    device->SetTextureStageState(0, kTssColorOp, kTopModulate);
    device->SetTextureStageState(0, kTssColorArg1, kTaTexture);
    device->SetTextureStageState(0, kTssColorArg2, kTaDiffuse);
    for (uint32_t stage = 1; stage <= 3; ++stage)
        device->SetTextureStageState(stage, kTssColorOp, kTopDisable);
    // BindSelectionMaskStage sets stage 3 to clamped addressing, which would stretch the edge of a
    // tiling texture bound there later. Wrap is set even when no mask was bound.
    device->SetSamplerState(3, kSampAddressU, kAddressWrap);
    device->SetSamplerState(3, kSampAddressV, kAddressWrap);
    return 0;
}
