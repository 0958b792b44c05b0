#pragma once
// The sky pass drawn, first thing in a frame: the background gradient over
// the whole screen, then the star dome and the sky and cloud domes round the
// eye, faded by the time of day and the weather (the arithmetic of the pass
// is SkyPass.h). Depth testing is off while the sky is drawn, so everything
// after it covers it. The renderer keeps the sky model slots and hands these
// functions what the pass needs.
#include "render/SkyPass.h"

#include "platform/GfxResources.h"
#include "render/ModelTexture.h"

class CEffect2D;
class CSkyShader;
class CXModel;
struct CXMaterial;

// The renderer's sky model slots, in the order of kSkyModelNames.
struct SkyModelSlots {
    CXModel* Models[kSkyModelCount] = {};
};

// Fills the slots that are still empty with the full-detail models of the
// structure model rows named like them; a row whose model is not loaded
// leaves its slot empty until a later pass. A filled slot keeps its model.
void FetchSkyModels(SkyModelSlots* slots);

// The texture hook of the sky pass: texture stage 0 gets the subset's
// texture, or the context's texture (the renderer's white texture) when the
// subset has none.
int SkyMaterialCallback(void* whiteTexture, CXMaterial* material, XTexture* texture);

struct SkyDrawContext {
    // The 2D sprite effect, for the background gradient.
    CEffect2D* SpriteEffect = nullptr;
    const CSkyShader* Shaders = nullptr;
    SkyModelSlots* Models = nullptr;
    GfxTexture* WhiteTexture = nullptr;
};

// The full path: the domes with the sky set's vertex and pixel programs,
// their constants in pixel registers. `fogColour` is the renderer's fog
// colour (red, green, blue, alpha). Leaves depth testing and writing on, no
// programs, alpha testing on with reference 0, blending on with source alpha
// and inverse source alpha, and the sky's texture hook installed.
void DrawSky(const SkyDrawContext& context, const SkyPassInput& input, const float fogColour[4]);

// The simple path: the simple vertex programs with the fixed-function stages
// (stage 0 takes the domes' colour from the vertex and their alpha from the
// texture), the constants in vertex registers; stage 0 is left as texture x
// diffuse for colour and alpha.
void DrawSkySimple(const SkyDrawContext& context, const SkyPassInput& input, const float fogColour[4]);
