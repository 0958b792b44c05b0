// The structure pass: the opaque models of draw lists 0, 1, 3 and 5, nearest
// first, each with its transforms, its night lights and tint, the program
// set its flags, the terrain and the special models ask for, and an alpha
// reference by its depth. Full path with vertex and pixel programs; simple
// path with the simple vertex programs and fixed-function stages and fog.
#include "render/Renderer.h"

#include "Common/CDirectGraphics.h"
#include "platform/GfxDevice.h"
#include "render/GLib.h"
#include "render/SelectionMaskDraw.h"
#include "render/StructShader.h"
#include "render/StructurePasses.h"
#include "render/TintConstants.h"
#include "render/XModel.h"

namespace {

// One row per program set. The full path takes Vertex with Pixel or CursorPixel; the simple path
// takes SimpleVertex and no pixel program, which is why there is no cursor variant for it.
struct StructurePassPrograms {
    CStructShader::Program Vertex;
    CStructShader::Program SimpleVertex;
    CStructShader::Program Pixel;
    CStructShader::Program CursorPixel;
};

// Indexed by StructureProgramSet (1 to 7).
constexpr StructurePassPrograms kStructurePassSets[8] = {
    {CStructShader::kStructVS, CStructShader::kStructSimpleVS, CStructShader::kStructPS,
     CStructShader::kStructCursorPS},
    {CStructShader::kTrainVS, CStructShader::kTrainSimpleVS, CStructShader::kTrainPS, CStructShader::kTrainCursorPS},
    {CStructShader::kTrainSubwayVS, CStructShader::kTrainSubwaySimpleVS, CStructShader::kTrainPS,
     CStructShader::kTrainCursorPS},
    {CStructShader::kEventObjectVS, CStructShader::kEventObjectSimpleVS, CStructShader::kEventObjectPS,
     CStructShader::kEventObjectCursorPS},
    {CStructShader::kStructVS, CStructShader::kStructSimpleVS, CStructShader::kStructPS,
     CStructShader::kStructCursorPS},
    {CStructShader::kStructKoubaiVS, CStructShader::kStructKoubaiSimpleVS, CStructShader::kStructPS,
     CStructShader::kStructCursorPS},
    {CStructShader::kStructTunnelVS, CStructShader::kStructTunnelSimpleVS, CStructShader::kStructPS,
     CStructShader::kStructCursorPS},
    {CStructShader::kStructSubwayVS, CStructShader::kStructSubwaySimpleVS, CStructShader::kStructPS,
     CStructShader::kStructCursorPS},
};

// Binds the row for a set, or unbinds both programs when there is no shader set. The cursor flag
// has no effect on the simple path, where the selection mask comes in through texture stage 5
// instead.
void StructurePassSetPrograms(const CStructShader* shader, StructureProgramSet set, bool cursor, bool simple)
{
    IShaderDevice& device = GetShaderDevice();
    if (!shader) {
        device.SetVertexProgram(nullptr);
        device.SetPixelProgram(nullptr);
        return;
    }
    const StructurePassPrograms& row = kStructurePassSets[static_cast<int>(set)];
    if (simple) {
        device.SetVertexProgram(shader->GetProgram(row.SimpleVertex));
        device.SetPixelProgram(nullptr);
    } else {
        device.SetVertexProgram(shader->GetProgram(row.Vertex));
        device.SetPixelProgram(shader->GetProgram(cursor ? row.CursorPixel : row.Pixel));
    }
}

// Writes one vertex constant register through the shader device.
void StructurePassVertex4(uint32_t reg, float x, float y, float z, float w)
{
    const float v[4] = {x, y, z, w};
    GetShaderDevice().SetVertexConstants(reg, v, 1);
}

// What differs between the two forms of the pass.
struct StructurePassForm {
    // Selects the simple vertex programs, with fixed-function stages and fog.
    bool Simple = false;
    // On the full path this picks the cursor pixel program; on the simple path it binds the
    // selection mask to stage 5.
    bool Cursor = false;
};

// Cab view: tunnels and underground structures are fogged black, and every
// item puts the fog colour back after it is drawn.
void StructurePassCabFog(GfxDevice* device, const StructurePassForm& form, const Renderer& renderer, bool black)
{
    // Fixed-function fog takes its colour from the render state, while the programs read it from
    // pixel c8 and vertex c39, so each form writes just its own place.
    if (form.Simple) {
        device->SetRenderState(kRsFogColor, black ? 0xFF000000u : renderer.FogColorArgb);
        return;
    }
    const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const float* colour = black ? zero : renderer.FogColor;
    GetShaderDevice().SetPixelConstants(8, colour, 1);
    GetShaderDevice().SetVertexConstants(39, colour, 1);
}

// Shared body of both structure entry points. State common to the list is set once; each item then
// gets its transforms, light constants, program set, set-specific constants and alpha reference
// before it is drawn. Per-item changes such as tint and cab fog are undone inside the loop, the
// rest in the tail. The result is 0 whether or not anything was drawn.
int StructurePassRun(Renderer& renderer, int list, MaterialContext* context, const Vector3& lightA,
                     const Vector3& lightB, const StructurePassForm& form)
{
    GfxDevice* device = g_pD3DDevice;
    // A list without a drawable model draws nothing.
    const auto [items, n, head] = GetModelPassList(renderer, list);
    if (!device || !context || !head)
        return 0;
    // The pass makes several device calls per item: the device is held once.
    const auto hold = device->Hold();

    if (form.Simple) {
        // The mask occupies stage 5 and stage 6 ends the chain; without a cursor the chain ends at
        // stage 5 already.
        if (form.Cursor) {
            BindSelectionMaskStage(*device, renderer.SelectionMaskTarget, 5);
            device->SetTextureStageState(6, kTssColorOp, kTopDisable);
        } else {
            device->SetTextureStageState(5, kTssColorOp, kTopDisable);
        }
        device->SetRenderState(kRsFogEnable, 1);
    }

    const ModelPassScene scene = GetModelPassScene();
    // Starting value for the pass; in the loop just the BelowGround case writes c49 again.
    StructurePassVertex4(49, 1.0f, 1.0f, 1.0f, 1.0f);
    // Gathered once for the whole list, since the program choice consults it for each item.
    const StructureSpecialModels specials = CollectStructureSpecialModels();
    // One declaration serves the whole list, so its models have to share the vertex layout of
    // head.
    head->SetVertexDeclaration();
    const CStructShader* shader = context->StructShader;
    IShaderDevice& shaders = GetShaderDevice();
    const float shade = renderer.ShadeLevel;
    const float altShade = renderer.AlternateShadeLevel;
    const float* dir = renderer.ShadingDirection;
    // Starting from None makes the first item with a real set bind its programs.
    StructureProgramSet current = StructureProgramSet::None;

    for (int i = n - 1; i >= 0; --i) {
        tagMODEL* item = items[i];
        if (!item || !IsStructurePassItem(item->Flags) || !IsDrawableModel(item->Model))
            continue;
        // The matrix is read as 16 floats by rows: elements 0 to 2, 4 to 6 and 8 to 10 are the
        // item's axes.
        const float* w = item->World;
        SetModelPassTransforms(renderer, w, lightA, lightB, true);
        if (item->Tint)
            SetTintConstants(item->Tint);
        // Must be set before the draw, because the material callback works from this context.
        context->CurrentItem = item;

        // The casts take the stored minutes as signed 16-bit values, so 0xFFFF arrives as -1. The
        // factor f then scales the item's night light.
        const float f = TimeOfDayFactor(renderer, static_cast<int16_t>(item->LightOnMinute),
                                        static_cast<int16_t>(item->LightOffMinute), item->FadeIn, item->FadeOut);
        float lightColour[4];
        ColorToFloat4(item->LightColor, lightColour);
        if (form.Simple) {
            // The simple form copies f to all four components and also sends factor and colour to
            // vertex registers, since it runs without a pixel program. The full form needs f in x
            // alone.
            const float factor[4] = {f, f, f, f};
            shaders.SetVertexConstants(41, factor, 1);
            shaders.SetPixelConstants(24, factor, 1);
            shaders.SetVertexConstants(36, lightColour, 1);
            shaders.SetPixelConstants(16, lightColour, 1);
        } else {
            const float factor[4] = {f, 0.0f, 0.0f, 0.0f};
            shaders.SetPixelConstants(24, factor, 1);
            shaders.SetPixelConstants(16, lightColour, 1);
        }

        const StructureProgramChoice choice = ChooseStructureProgramSet(*item, specials, scene.Terrain);
        // Programs are switched only when the set differs from the previous item's. The constants
        // in the switch below are written for each item regardless, because they can differ within
        // one set.
        if (choice.Set != current) {
            StructurePassSetPrograms(shader, choice.Set, form.Cursor, form.Simple);
            current = choice.Set;
        }
        switch (choice.Set) {
        case StructureProgramSet::TrainTunnel:
            // The black fog has to be set before the draw and is taken back right after it, so it
            // covers this item alone.
            if (scene.CabMode)
                StructurePassCabFog(device, form, renderer, true);
            StructurePassVertex4(50, altShade, altShade, altShade, 1.0f);
            StructurePassVertex4(53, choice.Front, choice.Back, 0.0f, 0.0f);
            break;
        case StructureProgramSet::SlopeTrack: {
            StructurePassVertex4(50, shade, shade, shade, 1.0f);
            // Lowers the chosen ground height by 4 and spreads it over the register: a ground of
            // 24 gives 20 in all four components.
            const float g = choice.Ground - 4.0f;
            StructurePassVertex4(51, g, g, g, g);
            break;
        }
        case StructureProgramSet::TunnelMouth:
            StructurePassVertex4(50, shade, shade, shade, 1.0f);
            break;
        case StructureProgramSet::BelowGround:
            if (scene.CabMode)
                StructurePassCabFog(device, form, renderer, true);
            if (choice.UsesShadingDirection) {
                // Dotting the direction with each axis of the item turns it into the item's own
                // space. For an item turned so that its third axis is (1, 0, 0), a direction of
                // (1, 0, 0) becomes (0, 0, 1). The fourth component passes through unchanged.
                StructurePassVertex4(52, dir[0] * w[0] + dir[1] * w[1] + dir[2] * w[2],
                                     dir[0] * w[4] + dir[1] * w[5] + dir[2] * w[6],
                                     dir[0] * w[8] + dir[1] * w[9] + dir[2] * w[10], dir[3]);
                StructurePassVertex4(50, shade, shade, shade, 1.0f);
                StructurePassVertex4(49, 1.0f, 1.0f, 1.0f, 1.0f);
            } else {
                // Without the shading direction c49 drops to zero in x, y and z, and c52 is left
                // as it was.
                StructurePassVertex4(50, shade, shade, shade, 1.0f);
                StructurePassVertex4(49, 0.0f, 0.0f, 0.0f, 1.0f);
            }
            break;
        default:
            break;
        }

        // Computed per item from its depth, the scene's fade threshold and its flags, so it has to
        // be set again before each draw.
        device->SetRenderState(kRsAlphaRef,
                               StructureAlphaReference(ModelPassDepth(scene, w), scene.FadeThreshold, item->Flags));
        item->Model->Root->DrawInPass();
        // Runs after each item in the cab view, including those that were not fogged black, so the
        // next one starts from the frame's colour.
        if (scene.CabMode)
            StructurePassCabFog(device, form, renderer, false);
        if (form.Simple) {
            // Stage 0 alpha returns to texture times diffuse before the next item.
            device->SetTextureStageState(0, kTssAlphaOp, kTopModulate);
            device->SetTextureStageState(0, kTssAlphaArg1, kTaTexture);
            device->SetTextureStageState(0, kTssAlphaArg2, kTaDiffuse);
        }
        // Removes the tint so that an untinted item after this one is not coloured by it.
        if (item->Tint)
            SetTintConstants(0);
    }

    if (form.Simple) {
        device->SetRenderState(kRsFogEnable, 0);
        // The pass leaves the reference at 0, not at the 16 RenderScene set before the models; a
        // later pass that needs another value sets its own.
        device->SetRenderState(kRsAlphaRef, 0);
        shaders.SetVertexProgram(nullptr);
        shaders.SetPixelProgram(nullptr);
        // Covers stage 5 too, so the selection mask does not stay bound as a texture.
        for (uint32_t stage = 0; stage <= 5; ++stage)
            device->SetTexture(stage, nullptr);
        device->SetTextureStageState(0, kTssColorOp, kTopModulate);
        device->SetTextureStageState(0, kTssColorArg1, kTaTexture);
        device->SetTextureStageState(0, kTssColorArg2, kTaDiffuse);
        // Gives stage 5 its wrapping back after the mask, which used that stage's sampler.
        device->SetSamplerState(5, kSampAddressU, kAddressWrap);
        device->SetSamplerState(5, kSampAddressV, kAddressWrap);
        for (uint32_t stage = 1; stage <= 6; ++stage)
            device->SetTextureStageState(stage, kTssColorOp, kTopDisable);
    } else {
        device->SetRenderState(kRsAlphaRef, 0);
        shaders.SetVertexProgram(nullptr);
        shaders.SetPixelProgram(nullptr);
        device->SetTexture(0, nullptr);
        device->SetTexture(1, nullptr);
    }
    return 0;
}

} // namespace

// The full form takes the cursor from the selection argument; any non-zero value counts.
int Renderer::DrawStructures(int list, MaterialContext* context, const Vector3& lightA, const Vector3& lightB,
                             int selection)
{
    StructurePassForm form;
    form.Cursor = selection != 0;
    return StructurePassRun(*this, list, context, lightA, lightB, form);
}

// Ignores its selection argument and asks the scene's SelectionShown instead, which decides
// whether the mask is bound.
int Renderer::DrawStructuresSimple(int list, MaterialContext* context, const Vector3& lightA, const Vector3& lightB,
                                   int /*selection*/)
{
    StructurePassForm form;
    form.Simple = true;
    form.Cursor = GetModelPassScene().SelectionShown;
    return StructurePassRun(*this, list, context, lightA, lightB, form);
}
