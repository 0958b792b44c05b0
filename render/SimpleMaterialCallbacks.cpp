// The simple path's material callbacks: the mesh draw calls them before a
// subset, and they set the fixed-function texture stages (season and snow
// textures blended by the texture factor, lit windows, the tint texture)
// and the material constants of the simple vertex programs.
#include "Common/CDirectGraphics.h"
#include "platform/GfxDevice.h"
#include "render/MaterialContext.h"
#include "render/Renderer.h"
#include "render/StructurePasses.h"
#include "render/XModel.h"

#include <cstring>

namespace {

// Gives null when a link from the item to its current subset is missing. The record still belongs
// to the subset, so the pointer is good only as long as that is.
const CXTextureSet* SimpleCallbackRecord(const MaterialContext& context)
{
    const tagMODEL* item = context.CurrentItem;
    if (!item || !item->Model || !item->Model->CurrentSubset)
        return nullptr;
    return item->Model->CurrentSubset->TextureSet.get();
}

void SimpleCallbackProduct(const float* a, const float* b, float out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = a[i] * b[i];
}

// Writes the item's tint into the tint texture's texel when it differs from
// what the texel holds.
void SimpleCallbackUpdateTintTexel(uint32_t tint)
{
    // A tint of 0 stands for no tint and leaves the texel alone. Comparing with the remembered
    // colour saves a lock when successive subsets share a tint.
    if (tint == 0 || tint == g_SolidColorTextureColor || !g_SolidColorTexture)
        return;
    GfxLockedRect locked;
    if (GfxFailed(g_SolidColorTexture->LockRect(0, &locked, nullptr, 0)))
        return;
    std::memcpy(locked.Bits, &tint, sizeof tint);
    g_SolidColorTexture->UnlockRect(0);
    // Remembered only after the texel was written, so a failed lock is tried again at the next
    // call with this tint.
    g_SolidColorTextureColor = tint;
}

// Carries a chosen setup over to the device. A value of kSimpleStageKeep means no call at all, so
// the device keeps what an earlier draw left there. The caller's stageCount must not exceed the
// entries of setup.Stages.
void SimpleCallbackApplyStages(GfxDevice* device, const SimpleMaterialSetup& setup, int stageCount)
{
    if (setup.WritesTextureFactor)
        device->SetRenderState(kRsTextureFactor, setup.TextureFactor);
    // Keeping the alpha operation keeps both its arguments too; otherwise the first argument is
    // written without a test of its own.
    if (setup.AlphaOp != kSimpleStageKeep) {
        device->SetTextureStageState(0, kTssAlphaOp, setup.AlphaOp);
        device->SetTextureStageState(0, kTssAlphaArg1, setup.AlphaArg1);
        if (setup.AlphaArg2 != kSimpleStageKeep)
            device->SetTextureStageState(0, kTssAlphaArg2, setup.AlphaArg2);
    }
    for (int stage = 0; stage < stageCount; ++stage) {
        const SimpleStageSetting& s = setup.Stages[stage];
        // The texture is chosen apart from the colour operation, so a stage can change its texture
        // and still keep its operation.
        switch (s.Texture) {
        case SimpleStageTexture::T0:
            device->SetTexture(stage, setup.T0);
            break;
        case SimpleStageTexture::T1:
            device->SetTexture(stage, setup.T1);
            break;
        case SimpleStageTexture::Tint:
            device->SetTexture(stage, g_SolidColorTexture);
            break;
        case SimpleStageTexture::Keep:
            break;
        }
        // A kept operation skips the arguments as well, even if the setup fills them in.
        if (s.ColorOp == kSimpleStageKeep)
            continue;
        device->SetTextureStageState(stage, kTssColorOp, s.ColorOp);
        if (s.ColorArg1 != kSimpleStageKeep)
            device->SetTextureStageState(stage, kTssColorArg1, s.ColorArg1);
        if (s.ColorArg2 != kSimpleStageKeep)
            device->SetTextureStageState(stage, kTssColorArg2, s.ColorArg2);
    }
}

} // namespace

// Chooses the stage setup from the item's record, season and tint, loads the material constants,
// and applies the stages last. The result is 0 in every case, also when a missing context,
// material or device makes it leave early, so callers can't tell that nothing was set.
int SimpleMaterialCallback(void* context, CXMaterial* material, XTexture* texture)
{
    auto* ctx = static_cast<MaterialContext*>(context);
    GfxDevice* device = g_pD3DDevice;
    if (!ctx || !material || !device)
        return 0;
    const tagMODEL* item = ctx->CurrentItem;
    // Without an item the tint is 0, which both the choice of setup and the texel update take as
    // untinted.
    const uint32_t tint = item ? item->Tint : 0;
    const SimpleMaterialSetup setup =
        ChooseSimpleMaterial(SimpleCallbackRecord(*ctx), SeasonStateOf(*ctx), texture, g_WhiteTexture, tint != 0);

    IShaderDevice& shaders = GetShaderDevice();
    const float window = setup.Window ? 1.0f : 0.0f;
    // The flag fills all four components, so a program can read it from whichever one it likes.
    const float windowFlag[4] = {window, window, window, window};
    shaders.SetVertexConstants(34, windowFlag, 1);
    shaders.SetPixelConstants(26, windowFlag, 1);
    const XMaterialRecord& m = material->Material;
    // Red, green and blue decide and the fourth value is ignored: {0, 0.2, 0, 1} gives 1, while
    // {0, 0, 0, 1} gives 0.
    const float e = (m.Emissive[0] != 0.0f || m.Emissive[1] != 0.0f || m.Emissive[2] != 0.0f) ? 1.0f : 0.0f;
    const float emissiveFlag[4] = {e, e, e, e};
    shaders.SetVertexConstants(40, emissiveFlag, 1);

    const float power[4] = {m.Power, 0.0f, 0.0f, 0.0f};
    // Event objects get their colours already multiplied by the context's lights, so a diffuse of
    // 0.5 under a light of 0.8 is loaded as 0.4. The values go to pixel and vertex registers
    // alike, under different numbers.
    if (item && (item->Flags & kDrawFlagEventObject)) {
        float product[4];
        SimpleCallbackProduct(m.Diffuse, ctx->LightA, product);
        shaders.SetPixelConstants(3, product, 1);
        shaders.SetVertexConstants(27, product, 1);
        SimpleCallbackProduct(m.Ambient, ctx->LightB, product);
        shaders.SetPixelConstants(4, product, 1);
        shaders.SetVertexConstants(28, product, 1);
        SimpleCallbackProduct(m.Specular, ctx->LightC, product);
        shaders.SetPixelConstants(5, product, 1);
        shaders.SetVertexConstants(38, product, 1);
        // The unlit specular colour is loaded beside the product above, so both are at hand.
        shaders.SetPixelConstants(0, m.Specular, 1);
        shaders.SetVertexConstants(18, m.Specular, 1);
        shaders.SetPixelConstants(2, power, 1);
        shaders.SetVertexConstants(20, power, 1);
        shaders.SetPixelConstants(1, m.Emissive, 1);
        shaders.SetVertexConstants(19, m.Emissive, 1);
    } else {
        // Other items get the plain material colours, with only the emissive colour going to a
        // pixel register as well. Vertex registers 27, 28 and 38 keep what the last event object
        // left in them.
        shaders.SetVertexConstants(16, m.Diffuse, 1);
        shaders.SetVertexConstants(17, m.Ambient, 1);
        shaders.SetVertexConstants(18, m.Specular, 1);
        shaders.SetVertexConstants(20, power, 1);
        shaders.SetPixelConstants(1, m.Emissive, 1);
        shaders.SetVertexConstants(19, m.Emissive, 1);
    }

    // One tint texture serves all items, so its texel must hold this item's colour before the
    // subset is drawn.
    SimpleCallbackUpdateTintTexel(tint);
    SimpleCallbackApplyStages(device, setup, 5);
    return 0;
}

// Sets only texture stages, and only the first three. No constants are loaded, so the programs see
// whatever an earlier callback or pass put in the registers.
int SimpleTreeMaterialCallback(void* context, CXMaterial* /*material*/, XTexture* texture)
{
    auto* ctx = static_cast<MaterialContext*>(context);
    GfxDevice* device = g_pD3DDevice;
    if (!ctx || !device)
        return 0;
    const SimpleMaterialSetup setup =
        ChooseSimpleTreeMaterial(SimpleCallbackRecord(*ctx), SeasonStateOf(*ctx), texture, g_WhiteTexture);
    SimpleCallbackApplyStages(device, setup, 3);
    return 0;
}

// Loads the same light products and material values as the event-object branch of
// SimpleMaterialCallback, under the same vertex register numbers, but no pixel registers. A change
// to that numbering has to be made in both places.
int SimpleEventMaterialCallback(void* context, CXMaterial* material, XTexture* /*texture*/)
{
    auto* ctx = static_cast<MaterialContext*>(context);
    GfxDevice* device = g_pD3DDevice;
    if (!ctx || !material || !device)
        return 0;
    // The subset's texture is passed over on purpose: stage 0 is emptied so that none from an
    // earlier draw stays bound.
    device->SetTexture(0, nullptr);
    const XMaterialRecord& m = material->Material;
    IShaderDevice& shaders = GetShaderDevice();
    float product[4];
    SimpleCallbackProduct(m.Diffuse, ctx->LightA, product);
    shaders.SetVertexConstants(27, product, 1);
    SimpleCallbackProduct(m.Ambient, ctx->LightB, product);
    shaders.SetVertexConstants(28, product, 1);
    SimpleCallbackProduct(m.Specular, ctx->LightC, product);
    shaders.SetVertexConstants(38, product, 1);
    shaders.SetVertexConstants(18, m.Specular, 1);
    const float power[4] = {m.Power, 0.0f, 0.0f, 0.0f};
    shaders.SetVertexConstants(20, power, 1);
    shaders.SetVertexConstants(19, m.Emissive, 1);
    return 0;
}
