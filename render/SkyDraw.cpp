/*
 * Draws the sky from back to front: the gradient, then the stars added to it, then the sky and
 * cloud domes blended on top. Both public draw functions run the same pass, and the path value
 * decides between pixel programs and fixed-function stages. PlanSkyPass works out positions,
 * colours and layers beforehand, and this code turns them into device calls. The models reach
 * their textures through a global material callback that the pass installs before drawing the
 * first of them.
 */
#include "render/SkyDraw.h"

#include "Common/CDirectGraphics.h"
#include "Common/CEffect2D.h"
#include "render/LinearWrapSampler.h"
#include "render/ModelTables.h"
#include "render/ShaderDevice.h"
#include "render/SkyShader.h"
#include "render/XModel.h"

namespace {

// The background: one quad over the screen, the sky's top colour along its
// top edge and its bottom colour along the bottom.
void DrawGradient(CEffect2D* effect, const SkyPassPlan& plan)
{
    // Without the sprite effect only the gradient is missing; the rest of the pass goes on.
    if (!effect)
        return;
    effect->SetConstantColor(0xFFFFFFFFu);
    effect->SetTechnique(CEffect2D::kModulateConstantVertexColor);
    effect->Begin();
    // Four vertices make the two triangles of a strip, so the plan must list the corners in strip
    // order. If the lock fails nothing is drawn, but End still has to match Begin.
    if (SpriteVertex* v = effect->LockVertices(4)) {
        for (int i = 0; i < 4; ++i)
            v[i] = SpriteVertex{plan.Gradient[i].X, plan.Gradient[i].Y, plan.Gradient[i].Color, 0.0f, 0.0f};
        effect->UnlockVertices();
        effect->DrawVertices(kPrimTriangleStrip, 2);
    }
    effect->End();
}

// The pixel program is an int so that -1 can stand for none, which leaves the pixel stage to the
// texture stages.
void SetPrograms(const CSkyShader* shaders, CSkyShader::Program vertex, int pixel)
{
    GetShaderDevice().SetVertexProgram(shaders->GetProgram(vertex));
    GetShaderDevice().SetPixelProgram(pixel < 0 ? nullptr
                                                : shaders->GetProgram(static_cast<CSkyShader::Program>(pixel)));
}

void ClearPrograms()
{
    GetShaderDevice().SetVertexProgram(nullptr);
    GetShaderDevice().SetPixelProgram(nullptr);
}

// A sky model without a root frame (or without a mesh on the device) is
// left out.
void DrawSkyModel(const SkyModelSlots* slots, SkyModel model)
{
    // Missing slots and an empty slot both give null here, so IsDrawableModel has to refuse null
    // before Root is read.
    CXModel* m = slots ? slots->Models[model] : nullptr;
    if (IsDrawableModel(m))
        m->Root->Draw();
}

void SetStage0(GfxDevice* device, uint32_t colourOp, uint32_t colourArg1, uint32_t colourArg2, uint32_t alphaOp,
               uint32_t alphaArg1, uint32_t alphaArg2)
{
    device->SetTextureStageState(0, kTssColorOp, colourOp);
    device->SetTextureStageState(0, kTssColorArg1, colourArg1);
    device->SetTextureStageState(0, kTssColorArg2, colourArg2);
    device->SetTextureStageState(0, kTssAlphaOp, alphaOp);
    device->SetTextureStageState(0, kTssAlphaArg1, alphaArg1);
    device->SetTextureStageState(0, kTssAlphaArg2, alphaArg2);
}

// The steps share device state and depend on their order. Depth testing is off from the first step
// and comes back on only at the very end, so a new early return in between would leave it off for
// the rest of the frame.
void DrawSkyPass(const SkyDrawContext& context, const SkyPassInput& input, const float fogColour[4], SkyPath path)
{
    GfxDevice* device = g_pD3DDevice;
    if (!device)
        return;
    const bool full = path == SkyPath::Full;

    // 1. The models still missing; no depth test or writes under the sky.
    if (context.Models)
        FetchSkyModels(context.Models);
    device->SetRenderState(kRsZEnable, 0);
    device->SetRenderState(kRsZWriteEnable, 0);

    // 2 to 4. The gradient; the domes' world matrix and the light direction.
    const SkyPassPlan plan = PlanSkyPass(input);
    DrawGradient(context.SpriteEffect, plan);

    // 5. Alpha test, sampler, transform.
    device->SetRenderState(kRsAlphaTestEnable, 1);
    device->SetRenderState(kRsAlphaRef, 0);
    SetLinearWrapSampler(*device);
    SetSkyTransformConstants(path, plan);

    // 6. The stars, added to the sky.
    device->SetRenderState(kRsAlphaBlendEnable, 1);
    device->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    // Adds the stars to what is there: a star value of 200 with alpha 128 raises the background by
    // about 100.
    device->SetRenderState(kRsDestBlend, kBlendOne);
    g_pfnMaterialCallback = SkyMaterialCallback;
    // Both globals stay set after the pass, so the white texture must live for as long as this
    // callback can be called.
    g_pMaterialCallbackContext = context.WhiteTexture;
    if (context.Shaders) {
        SetSkyFogConstant(path, fogColour);
        SetSkyLayerConstants(path, plan.Layers[0]);
        SetPrograms(context.Shaders, full ? CSkyShader::kStarVS : CSkyShader::kStarSimpleVS,
                    full ? CSkyShader::kStarPS : -1);
        DrawSkyModel(context.Models, plan.Layers[0].Model);
        ClearPrograms();
    }

    // 7. The sky and cloud domes, blended over it.
    device->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    // Ordinary blending: a dome alpha of 0.25 takes a quarter of the dome and three quarters of
    // what lies behind it.
    device->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    // Without the shader set neither stars nor domes are drawn, and the gradient alone makes the
    // sky.
    if (context.Shaders) {
        SetSkyDomeConstants(path, plan);
        SetPrograms(context.Shaders, full ? CSkyShader::kSkyVS : CSkyShader::kSkySimpleVS,
                    full ? CSkyShader::kSkyPS : -1);
        if (!full)
            SetStage0(device, kTopSelectArg1, kTaDiffuse, kTaCurrent, kTopModulate, kTaTexture, kTaSpecular);

        // 8, 9. "sky01", then "sky02_cloudy" and "sky01_cloudy".
        for (int layer = 1; layer < kSkyModelCount; ++layer) {
            SetSkyLayerConstants(path, plan.Layers[layer]);
            DrawSkyModel(context.Models, plan.Layers[layer].Model);
        }

        // 10.
        ClearPrograms();
        if (!full)
            SetStage0(device, kTopModulate, kTaTexture, kTaDiffuse, kTopModulate, kTaTexture, kTaDiffuse);
    }
    device->SetRenderState(kRsZEnable, 1);
    device->SetRenderState(kRsZWriteEnable, 1);
}

} // namespace

void FetchSkyModels(SkyModelSlots* slots)
{
    for (int slot = 0; slot < kSkyModelCount; ++slot) {
        // This runs in every sky pass, so filled slots are passed over and only the missing models
        // cost a search.
        if (slots->Models[slot])
            continue;
        for (const ModelTableRow& row : g_StructureModels) {
            // The first row with the name ends the search even if its model is still null; the
            // slot then stays empty and is looked up again in the next pass.
            if (row.Full.ModelName == kSkyModelNames[slot]) {
                // The slot borrows the model, so it must be emptied before that model is deleted,
                // or the filled slot would go on being used.
                slots->Models[slot] = row.Full.Model;
                break;
            }
        }
    }
}

int SkyMaterialCallback(void* whiteTexture, CXMaterial*, XTexture* texture)
{
    // The cast back from void is right only if the context was stored as a GfxTexture pointer, as
    // the sky pass does.
    if (g_pD3DDevice)
        g_pD3DDevice->SetTexture(0, texture ? texture : static_cast<GfxTexture*>(whiteTexture));
    return 0;
}

void DrawSky(const SkyDrawContext& context, const SkyPassInput& input, const float fogColour[4])
{
    DrawSkyPass(context, input, fogColour, SkyPath::Full);
}

void DrawSkySimple(const SkyDrawContext& context, const SkyPassInput& input, const float fogColour[4])
{
    DrawSkyPass(context, input, fogColour, SkyPath::Simple);
}
