// The blended pass: the items of draw list 0 with a blend bit, farthest
// first, each blended as its flags say (additive, subtractive or alpha),
// with depth writes off. Blend states and programs are written only when
// they change between drawn items.
#include "render/Renderer.h"

#include "Common/CDirectGraphics.h"
#include "platform/GfxDevice.h"
#include "render/StructShader.h"
#include "render/StructurePasses.h"
#include "render/TintConstants.h"
#include "render/XModel.h"

namespace {

// The source is scaled by its alpha in every mode. With source 0.8, alpha 0.5 and destination 0.6,
// alpha blending gives 0.4 + 0.3 = 0.7, additive 0.4 + 0.6 = 1.0, and subtractive, which takes the
// source from the destination, 0.6 - 0.4 = 0.2.
void BlendedPassSetMode(GfxDevice* device, BlendedPassMode mode)
{
    device->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    device->SetRenderState(kRsDestBlend, mode == BlendedPassMode::AlphaBlend ? kBlendInvSrcAlpha : kBlendOne);
    device->SetRenderState(kRsBlendOp, mode == BlendedPassMode::Subtractive ? kBlendOpRevSubtract : kBlendOpAdd);
}

// Picks a vertex and pixel program pair for the item kind; a kind other than Train or LitObject
// gets the structure programs. `cursor` changes the pixel program alone. A null shader clears both
// programs.
void BlendedPassSetPrograms(const CStructShader* shader, BlendedPassPrograms programs, bool cursor, bool simple)
{
    IShaderDevice& device = GetShaderDevice();
    if (!shader) {
        device.SetVertexProgram(nullptr);
        device.SetPixelProgram(nullptr);
        return;
    }
    CStructShader::Program vertex = CStructShader::kStructVS;
    CStructShader::Program simpleVertex = CStructShader::kStructSimpleVS;
    CStructShader::Program pixel = cursor ? CStructShader::kStructCursorPS : CStructShader::kStructPS;
    if (programs == BlendedPassPrograms::Train) {
        vertex = CStructShader::kTrainVS;
        simpleVertex = CStructShader::kTrainSimpleVS;
        pixel = cursor ? CStructShader::kTrainCursorPS : CStructShader::kTrainPS;
    } else if (programs == BlendedPassPrograms::LitObject) {
        vertex = CStructShader::kEventObjectVS;
        simpleVertex = CStructShader::kEventObjectSimpleVS;
        pixel = cursor ? CStructShader::kEventObjectCursorPS : CStructShader::kEventObjectPS;
    }
    // The simple path runs a vertex program with no pixel program, so the texture stage states
    // decide the pixel colour and `cursor` has no effect.
    if (simple) {
        device.SetVertexProgram(shader->GetProgram(simpleVertex));
        device.SetPixelProgram(nullptr);
    } else {
        device.SetVertexProgram(shader->GetProgram(vertex));
        device.SetPixelProgram(shader->GetProgram(pixel));
    }
}

// Shared body of the full and simple blended passes. It changes device states for its own draws
// and writes fixed values back at the end, so an added state change needs a matching line there.
int BlendedPassRun(Renderer& renderer, MaterialContext* context, const Vector3& lightA, const Vector3& lightB,
                   bool cursor, bool simple)
{
    GfxDevice* device = g_pD3DDevice;
    const auto [items, n, head] = GetModelPassList(renderer, kBucketDynamic);
    // Returns before any state is touched, so nothing needs restoring on this path.
    if (!device || !context || !head)
        return 0;

    device->SetRenderState(kRsAlphaRef, 0);
    device->SetRenderState(kRsZEnable, 1);
    // Items are still tested against the depth already drawn but leave none of their own, so they
    // cannot hide one another. That makes the farthest-first order of the list matter.
    device->SetRenderState(kRsZWriteEnable, 0);
    head->SetVertexDeclaration();
    if (simple)
        device->SetRenderState(kRsFogEnable, 1);
    // The frame's blend states are alpha blending.
    BlendedPassMode mode = BlendedPassMode::AlphaBlend;
    // None stands for no programs written yet, so the first drawn item with a real choice sets its
    // pair.
    BlendedPassPrograms current = BlendedPassPrograms::None;
    const CStructShader* shader = context->StructShader;
    IShaderDevice& shaders = GetShaderDevice();

    for (int i = 0; i < n; ++i) {
        tagMODEL* item = items[i];
        // Draw list 0 also serves other model passes, so items without a blend bit are passed over
        // here, as are null entries and models that cannot be drawn.
        if (!item || !IsBlendedPassItem(item->Flags) || !IsDrawableModel(item->Model))
            continue;
        // The mode in force goes in along with the flags, so `mode` has to match what the device
        // holds. It starts as alpha blending without writing it, which relies on the states the
        // frame, or the end of this pass, left behind.
        const BlendedPassMode next = NextBlendedPassMode(item->Flags, mode);
        if (next != mode) {
            BlendedPassSetMode(device, next);
            mode = next;
        }
        SetModelPassTransforms(renderer, item->World, lightA, lightB, true);
        if (item->Tint)
            SetTintConstants(item->Tint);
        context->CurrentItem = item;
        const float f = TimeOfDayFactor(renderer, static_cast<int16_t>(item->LightOnMinute),
                                        static_cast<int16_t>(item->LightOffMinute), item->FadeIn, item->FadeOut);
        // A shader constant register holds four floats, so the single factor is repeated in each.
        // It goes to the vertex and the pixel stage, which number their registers separately.
        const float factor[4] = {f, f, f, f};
        shaders.SetVertexConstants(41, factor, 1);
        shaders.SetPixelConstants(24, factor, 1);
        float lightColour[4];
        ColorToFloat4(item->LightColor, lightColour);
        shaders.SetVertexConstants(36, lightColour, 1);
        shaders.SetPixelConstants(16, lightColour, 1);
        const BlendedPassPrograms programs = ChooseBlendedPassPrograms(item->Flags);
        if (programs != current) {
            BlendedPassSetPrograms(shader, programs, cursor, simple);
            current = programs;
        }
        item->Model->Root->DrawInPass();
        if (simple) {
            device->SetTextureStageState(0, kTssAlphaOp, kTopModulate);
            device->SetTextureStageState(0, kTssAlphaArg1, kTaTexture);
            device->SetTextureStageState(0, kTssAlphaArg2, kTaDiffuse);
        }
        // An untinted item writes no tint of its own, so the tint is cleared here to keep it from
        // colouring the next one.
        if (item->Tint)
            SetTintConstants(0);
    }

    if (simple)
        device->SetRenderState(kRsFogEnable, 0);
    shaders.SetVertexProgram(nullptr);
    shaders.SetPixelProgram(nullptr);
    // The loop includes the last stage: the simple path unbinds textures 0 to 4, the full path 0
    // and 1.
    const uint32_t lastStage = simple ? 4 : 1;
    for (uint32_t stage = 0; stage <= lastStage; ++stage)
        device->SetTexture(stage, nullptr);
    device->SetRenderState(kRsZEnable, 1);
    device->SetRenderState(kRsZWriteEnable, 1);
    device->SetRenderState(kRsAlphaRef, 16);
    // Puts alpha blending back whatever the last item used. The next run of this pass assumes it
    // when it starts.
    device->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    device->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    device->SetRenderState(kRsBlendOp, kBlendOpAdd);
    // Without a pixel program these stages shape later draws too: stage 0 returns to texture times
    // diffuse colour, and stages 1 to 6 are switched off.
    if (simple) {
        device->SetTextureStageState(0, kTssColorOp, kTopModulate);
        device->SetTextureStageState(0, kTssColorArg1, kTaTexture);
        device->SetTextureStageState(0, kTssColorArg2, kTaDiffuse);
        for (uint32_t stage = 1; stage <= 6; ++stage)
            device->SetTextureStageState(stage, kTssColorOp, kTopDisable);
    }
    return 0;
}

} // namespace

// Any nonzero selection chooses the cursor variants of the pixel programs.
int Renderer::DrawBlendedModels(MaterialContext* context, const Vector3& lightA, const Vector3& lightB, int selection)
{
    return BlendedPassRun(*this, context, lightA, lightB, selection != 0, false);
}

// The selection is dropped because it could only choose a pixel program, and this path binds none.
int Renderer::DrawBlendedModelsSimple(MaterialContext* context, const Vector3& lightA, const Vector3& lightB,
                                      int /*selection*/)
{
    return BlendedPassRun(*this, context, lightA, lightB, false, true);
}
