#pragma once
// What the model passes hand to the mesh draw's material hook: the frame's
// material context (season, snow, light colours, the item being drawn) and
// the material callbacks that turn a subset's material into shader
// constants and texture stages. Also the lamp schedule of a draw item.
#include "math/VectorTypes.h"
#include "render/XModel.h"

#include <cstdint>

class CStructShader;
class Renderer;
struct tagMODEL;

// Filled by Renderer::DrawModels for one frame; the model passes set the
// current item before each mesh.
struct MaterialContext {
    // The owner's structure shader set.
    CStructShader* StructShader = nullptr;
    // The draw item whose meshes are being drawn.
    tagMODEL* CurrentItem = nullptr;
    // Season 0..3 and (season + 1) mod 4.
    int32_t Season = 0;
    int32_t NextSeason = 1;
    // 0..1000 each.
    int32_t SeasonBlend = 0;
    int32_t SnowLevel = 0;
    // Snow level / 1000 (filled only when the snow level is not 0) and
    // season blend / 1000 (filled only when it is 0).
    float SnowFraction = 0.0f;
    float SeasonFraction = 0.0f;
    // The renderer's derived light colours A, B and C.
    float LightA[4] = {};
    float LightB[4] = {};
    float LightC[4] = {};
};

// The context of ModelMaterialCallback and PreviewMaterialCallback: the
// structure shader set and the model drawn with its world matrix.
struct ModelMaterialContext {
    CStructShader* StructShader = nullptr;
    CXModel* Model = nullptr;
    const Matrix4* World = nullptr;
};

// Material callbacks: installed in g_pfnMaterialCallback with their context;
// the mesh draw calls them before each subset with the subset's material and
// texture (null: the white texture is bound). They answer 0.
//
// The full path of the model passes (context: MaterialContext): the season
// or snow texture pair with its blend, the window and emissive flags, and the
// material colours (premultiplied by A, B and C for lit items).
int StructureMaterialCallback(void* context, CXMaterial* material, XTexture* texture);
// The scene's own model draws and the full-path preview (context:
// ModelMaterialContext): the window flag and the material into vertex and
// pixel c16 to c20.
int ModelMaterialCallback(void* context, CXMaterial* material, XTexture* texture);
// The simple-path preview: ModelMaterialCallback, then the fixed-function
// stages (texture x diffuse; windows without alpha).
int PreviewMaterialCallback(void* context, CXMaterial* material, XTexture* texture);

// How lit an item's night lights are at the renderer clock: 0 off to 1 on,
// fading in after the on minute and out after the off minute (minutes of
// the day). 0 and 0: never lit; equal non-zero minutes: always lit.
float TimeOfDayFactor(const Renderer& renderer, int16_t lightOnMinute, int16_t lightOffMinute, uint8_t fadeIn,
                      uint8_t fadeOut);
// The same for a clock minute of the day (hour x 60 + minute).
float TimeOfDayFactorAt(int32_t nowMinute, int16_t lightOnMinute, int16_t lightOffMinute, uint8_t fadeIn,
                        uint8_t fadeOut);
