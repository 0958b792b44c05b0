// The event-object pass: the faded items of draw list 0 (flag 0x100 without
// a blend bit), nearest first, lit from the renderer's event light point
// with fixed colours and faded by their opacity. The frame's light colours
// in vertex c21 to c23 are read back from the device before and put back
// (also into pixel c11 to c13) after the pass.
#include "render/Renderer.h"

#include "Common/CDirectGraphics.h"
#include "platform/GfxDevice.h"
#include "render/SelectionMaskDraw.h"
#include "render/StructShader.h"
#include "render/StructurePasses.h"
#include "render/TintConstants.h"
#include "render/XModel.h"

namespace {

// Shared body of both event entry points. The simple form swaps the pixel program for
// fixed-function stages and its own material callback. Setup runs once, the loop changes
// transforms, tint, opacity and alpha reference per item, and the tail puts device state back for
// later passes. Every path returns 0, so these items add nothing to the total DrawModels sums.
int EventPassRun(Renderer& renderer, MaterialContext* context, int selection, bool simple)
{
    GfxDevice* device = g_pD3DDevice;
    const auto [items, n, head] = GetModelPassList(renderer, kBucketDynamic);
    if (!device || !context || !head)
        return 0;

    IShaderDevice& shaders = GetShaderDevice();
    const CStructShader* shader = context->StructShader;
    if (simple) {
        // The mask stage follows the scene's SelectionShown, while the vertex program below
        // follows the selection argument.
        if (GetModelPassScene().SelectionShown) {
            BindSelectionMaskStage(*device, renderer.SelectionMaskTarget, 1);
        }
        device->SetTextureStageState(2, kTssColorOp, kTopDisable);
        // DrawModels installed SimpleMaterialCallback for the frame's simple passes; it is
        // replaced for this pass and put back in the tail.
        g_pfnMaterialCallback = &SimpleEventMaterialCallback;
        g_pMaterialCallbackContext = context;
        shaders.SetVertexProgram(
            shader ? shader->GetProgram(selection ? CStructShader::kAllowCursorVS : CStructShader::kAllowVS) : nullptr);
        shaders.SetPixelProgram(nullptr);
    } else {
        shaders.SetVertexProgram(shader ? shader->GetProgram(CStructShader::kEventObjectVS) : nullptr);
        shaders.SetPixelProgram(
            shader ? shader->GetProgram(selection ? CStructShader::kEventObjectCursorPS : CStructShader::kEventObjectPS)
                   : nullptr);
    }

    // The frame's light colours, as the device holds them.
    float kept[3][4] = {};
    // Must come before the loop below, which overwrites the same registers. The array starts
    // zeroed, so a read that writes nothing would lead to black being restored.
    device->GetVertexShaderConstantF(21, &kept[0][0], 3);
    for (int i = 0; i < 3; ++i) {
        shaders.SetVertexConstants(21 + i, renderer.FixedColors[i], 1);
        shaders.SetPixelConstants(11 + i, renderer.FixedColors[i], 1);
    }
    head->SetVertexDeclaration();

    const Vector4 position = renderer.EventLightPoint.Position;
    const Vector4 target = renderer.EventLightPoint.Target;
    const Vector3 lightA{position.x, position.y, position.z};
    const Vector3 lightB{target.x, target.y, target.z};
    const float lit[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    const float opaque[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    // Walking from the last index gives nearest first, so the list itself is ordered farthest
    // first.
    for (int i = n - 1; i >= 0; --i) {
        tagMODEL* item = items[i];
        if (!item || !IsEventPassItem(item->Flags) || !IsDrawableModel(item->Model))
            continue;
        SetModelPassTransforms(renderer, item->World, lightA, lightB, true);
        if (item->Tint)
            SetTintConstants(item->Tint);
        // The material callback is handed this context, so the item has to be in it before Draw.
        context->CurrentItem = item;
        if (simple)
            shaders.SetVertexConstants(41, lit, 1);
        shaders.SetPixelConstants(24, lit, 1);
        // An item at opacity 0.05 has an alpha of about 13 of 255, below the usual reference of
        // 16; a reference of 0 leaves room for such faint items.
        device->SetRenderState(kRsAlphaRef, 0);
        const float opacity[4] = {item->Opacity, 0.0f, 0.0f, 0.0f};
        shaders.SetPixelConstants(23, opacity, 1);
        item->Model->Root->Draw();
        // Clears the tint so that a following item without one does not inherit it.
        if (item->Tint)
            SetTintConstants(0);
        // Opacity goes back to 1 and the reference to 16 after each item, so the constants are
        // neutral however the loop ends.
        shaders.SetPixelConstants(23, opaque, 1);
        device->SetRenderState(kRsAlphaRef, 16);
    }

    shaders.SetVertexProgram(nullptr);
    shaders.SetPixelProgram(nullptr);
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    shaders.SetVertexConstants(21, &kept[0][0], 3);
    shaders.SetPixelConstants(11, &kept[0][0], 3);
    if (simple) {
        // Undoes the callback swap and returns stage 0 to texture times diffuse, with stage 1 off
        // and wrapping again after the mask.
        g_pfnMaterialCallback = &SimpleMaterialCallback;
        g_pMaterialCallbackContext = context;
        device->SetTextureStageState(0, kTssColorOp, kTopModulate);
        device->SetTextureStageState(0, kTssColorArg1, kTaTexture);
        device->SetTextureStageState(0, kTssColorArg2, kTaDiffuse);
        device->SetTextureStageState(1, kTssColorOp, kTopDisable);
        device->SetSamplerState(1, kSampAddressU, kAddressWrap);
        device->SetSamplerState(1, kSampAddressV, kAddressWrap);
    }
    return 0;
}

} // namespace

int Renderer::DrawEventObjects(MaterialContext* context, int selection)
{
    return EventPassRun(*this, context, selection, false);
}

int Renderer::DrawEventObjectsSimple(MaterialContext* context, int selection)
{
    return EventPassRun(*this, context, selection, true);
}
