// The material hooks of the model draws: what a mesh subset's material and
// textures become in shader constants and texture stages.
#include "render/MaterialContext.h"

#include "Common/CDirectGraphics.h"
#include "render/DrawItem.h"
#include "render/LightConstants.h"
#include "render/Renderer.h"
#include "render/ShaderDevice.h"

namespace {

// Texture-set kinds of a subset.
constexpr int kMatSetWindows = 2;
// Slots 0 and 1 are the pair, used only while there is snow; without snow the subset's own texture
// is drawn.
constexpr int kMatSetSnowPair = 3;
// Slots 0 to 3 are indexed by season; while there is snow, slots 3 and 4 are the pair instead.
constexpr int kMatSetSeasons = 4;
// The lit flag of a draw item: its material is premultiplied by the light
// colours on the pixel side.
constexpr uint32_t kMatLitFlag = 0x4000;

// White leaves a texture-times-colour product unchanged, so an untextured subset shows its plain
// material colour.
XTexture* MatTextureOrWhite(XTexture* texture)
{
    return texture ? texture : g_WhiteTexture;
}

// The set stays owned by the subset; callers only borrow the pointer for the current draw.
const CXTextureSet* MatTextureSet(const CXModel* model)
{
    if (!model || !model->CurrentSubset)
        return nullptr;
    return model->CurrentSubset->TextureSet.get();
}

// Fills all four components, so the value is the same whichever one is read.
void MatSplat(uint32_t reg, float value, bool pixel)
{
    const float v[4] = {value, value, value, value};
    if (pixel)
        SetPixelShaderConstant4(reg, v);
    else
        SetVertexShaderConstant4(reg, v);
}

// Multiplies component by component, the fourth included, and writes to the pixel side only.
void MatProduct(uint32_t reg, const float* a, const float* b)
{
    const float v[4] = {a[0] * b[0], a[1] * b[1], a[2] * b[2], a[3] * b[3]};
    SetPixelShaderConstant4(reg, v);
}

} // namespace

// Chooses the textures and the blend first, then writes the constants and binds the textures last.
// With no device, context or material it sets nothing and still answers 0.
int StructureMaterialCallback(void* context, CXMaterial* material, XTexture* texture)
{
    GfxDevice* device = g_pD3DDevice;
    const auto* ctx = static_cast<const MaterialContext*>(context);
    if (!device || !ctx || !material)
        return 0;
    const XMaterialRecord& m = material->Material;

    // A switch rather than a strength: one non-zero colour component gives 1, and the fourth
    // component is not looked at.
    const float emissive = (m.Emissive[0] != 0.0f || m.Emissive[1] != 0.0f || m.Emissive[2] != 0.0f) ? 1.0f : 0.0f;
    XTexture* texture0 = MatTextureOrWhite(texture);
    XTexture* texture1 = texture0;
    float blend = 0.0f;
    bool second = false;
    bool windows = false;

    const CXModel* model = ctx->CurrentItem ? ctx->CurrentItem->Model : nullptr;
    if (const CXTextureSet* set = MatTextureSet(model)) {
        // Snow takes precedence over the season, matching the context, which fills only one of the
        // two fractions. At snow level 250 the blend is 0.25 and the season indices are ignored.
        if (ctx->SnowLevel != 0) {
            blend = ctx->SnowFraction;
            if (set->Kind == kMatSetSnowPair) {
                texture0 = MatTextureOrWhite(set->Textures[0]);
                texture1 = MatTextureOrWhite(set->Textures[1]);
                second = true;
            } else if (set->Kind == kMatSetSeasons) {
                texture0 = MatTextureOrWhite(set->Textures[3]);
                texture1 = MatTextureOrWhite(set->Textures[4]);
                second = true;
            }
        } else {
            blend = ctx->SeasonFraction;
            if (set->Kind == kMatSetSeasons) {
                // The mask keeps the index within slots 0 to 3. In season 3 the next season is 0,
                // so the pair is slots 3 and 0.
                texture0 = MatTextureOrWhite(set->Textures[ctx->Season & 3]);
                texture1 = MatTextureOrWhite(set->Textures[ctx->NextSeason & 3]);
                second = true;
            }
        }
        windows = set->Kind == kMatSetWindows;
    }

    // Written for every subset, zero included, because constants persist and the previous subset's
    // flag would otherwise carry over.
    MatSplat(26, windows ? 1.0f : 0.0f, true);
    MatSplat(34, windows ? 1.0f : 0.0f, false);
    MatSplat(25, emissive, true);

    const uint32_t flags = ctx->CurrentItem ? ctx->CurrentItem->Flags : 0u;
    // Lit items take light-multiplied colours in pixel c3 to c5, plus the raw specular in c0; the
    // others take the raw colours in vertex c16 to c18. The emissive colour goes to pixel c1
    // either way.
    if (flags & kMatLitFlag) {
        MatProduct(3, m.Diffuse, ctx->LightA);
        MatProduct(4, m.Ambient, ctx->LightB);
        MatProduct(5, m.Specular, ctx->LightC);
        SetPixelShaderConstant4(0, m.Specular);
        // The power; the three words after it in the material are not ours.
        const float power[4] = {m.Power, 0.0f, 0.0f, 0.0f};
        SetPixelShaderConstant4(2, power);
        SetPixelShaderConstant4(1, m.Emissive);
    } else {
        SetVertexShaderConstant4(16, m.Diffuse);
        SetVertexShaderConstant4(17, m.Ambient);
        SetVertexShaderConstant4(18, m.Specular);
        const float power[4] = {m.Power, 0.0f, 0.0f, 0.0f};
        SetVertexShaderConstant4(20, power);
        SetPixelShaderConstant4(1, m.Emissive);
    }

    device->SetTexture(0, texture0);
    // The blend was chosen before the kind was known, so it is cancelled when there is no pair: a
    // windows set at snow level 500 had 0.5 and gets 0. Stage 1 then keeps its earlier texture.
    if (second)
        device->SetTexture(1, texture1);
    else
        blend = 0.0f;
    const float blendRegister[4] = {blend, 0.0f, 0.0f, 0.0f};
    SetPixelShaderConstant4(19, blendRegister);
    return 0;
}

// Uses the subset's own texture without seasons or snow. A null context is accepted and gives a
// window flag of 0.
int ModelMaterialCallback(void* context, CXMaterial* material, XTexture* texture)
{
    GfxDevice* device = g_pD3DDevice;
    const auto* ctx = static_cast<const ModelMaterialContext*>(context);
    if (!device || !material)
        return 0;
    const CXTextureSet* set = MatTextureSet(ctx ? ctx->Model : nullptr);
    const float windows = (set && set->Kind == kMatSetWindows) ? 1.0f : 0.0f;
    device->SetTexture(0, MatTextureOrWhite(texture));
    MatSplat(34, windows, false);
    MatSplat(26, windows, true);
    SetMaterialVertexConstants(material->Material);
    SetMaterialPixelConstants(material->Material);
    return 0;
}

int PreviewMaterialCallback(void* context, CXMaterial* material, XTexture* texture)
{
    GfxDevice* device = g_pD3DDevice;
    // Tested here as well, since ModelMaterialCallback answers 0 whether or not it set anything.
    if (!device || !material)
        return 0;
    ModelMaterialCallback(context, material, texture);
    const auto* ctx = static_cast<const ModelMaterialContext*>(context);
    const CXTextureSet* set = MatTextureSet(ctx ? ctx->Model : nullptr);
    device->SetTextureStageState(0, kTssColorOp, kTopModulate);
    device->SetTextureStageState(0, kTssColorArg1, kTaTexture);
    device->SetTextureStageState(0, kTssColorArg2, kTaDiffuse);
    if (set && set->Kind == kMatSetWindows) {
        device->SetTextureStageState(0, kTssAlphaOp, kTopDisable);
    } else {
        // All three alpha states are set again, because stage states persist and a windows subset
        // before this one may have disabled the operation.
        device->SetTextureStageState(0, kTssAlphaOp, kTopModulate);
        device->SetTextureStageState(0, kTssAlphaArg1, kTaTexture);
        device->SetTextureStageState(0, kTssAlphaArg2, kTaDiffuse);
    }
    // Disabling the colour operation of stage 1 ends the fixed-function chain, so the result of
    // stage 0 is final.
    device->SetTextureStageState(1, kTssColorOp, kTopDisable);
    return 0;
}
