#pragma once
// The decisions of the model passes (structures, trees, blended models and
// event objects) that depend only on an item, the terrain and the frame:
// which pass takes an item, which program set draws it, its alpha
// reference, the blend mode of the blended pass, and the texture-stage set-up
// of the simple path's material callbacks. The passes themselves are
// Renderer members (RendererStructurePass.cpp, RendererTreePass.cpp,
// RendererBlendedPass.cpp, RendererEventPass.cpp).
#include "math/VectorTypes.h"
#include "render/ModelTexture.h"

#include <cstdint>

class CMapData;
class CXModel;
struct CXMaterial;
struct CXTextureSet;
struct tagMODEL;

// Which pass draws an item of draw list 0. The structure pass takes items
// with none of the blend bits 0xF0 and not 0x100; the blended pass items
// with a blend bit and not 0x100; the event pass items with 0x100 and no
// blend bit. An item with 0x100 and a blend bit is drawn by none.
constexpr uint32_t kPassBlendBits = 0x000F0;
constexpr uint32_t kPassEventBit = 0x00100;
constexpr bool IsStructurePassItem(uint32_t flags)
{
    return (flags & (kPassBlendBits | kPassEventBit)) == 0;
}
constexpr bool IsBlendedPassItem(uint32_t flags)
{
    return (flags & kPassBlendBits) != 0 && (flags & kPassEventBit) == 0;
}
constexpr bool IsEventPassItem(uint32_t flags)
{
    return (flags & kPassEventBit) != 0 && (flags & kPassBlendBits) == 0;
}

// The program sets of the structure pass (the numbers are the sets' own).
enum class StructureProgramSet : int8_t {
    None = 0,        // no set chosen yet in this pass
    Train = 1,       // train above ground
    TrainTunnel = 2, // train with a point under the terrain
    LitObject = 3,   // event object with the lit flag
    Structure = 4,
    SlopeTrack = 5,
    TunnelMouth = 6,
    BelowGround = 7, // structure whose origin lies under the terrain
};

// The models the structure pass treats specially, taken from the model
// tables at the start of each pass call (null where a row has no model).
struct StructureSpecialModels {
    const CXModel* SlopeTrack = nullptr;  // rail row "rl_koubai00", full detail
    const CXModel* TunnelMouth = nullptr; // rail row "tunnel"
    // Always drawn with the structure set: rail rows "asi01" to "asi03",
    // structure row "p033" and its low-detail model (or "p033" again when
    // that is not loaded), and the elevated station supports and entries.
    const CXModel* Plain[8] = {};
    // Below ground these get the fixed shading direction: "container00" to
    // "container08".
    const CXModel* ShadingDirection[9] = {};

    bool IsPlain(const CXModel* model) const;
    bool IsShadingDirection(const CXModel* model) const;
};
// Reads the pointers from g_RailModels and g_StructureModels.
StructureSpecialModels CollectStructureSpecialModels();

// The terrain height the passes test items against: cell heights as
// CMapData::GetHeight gives them (8 outside the map).
struct TerrainHeightSource {
    const void* Context = nullptr;
    // Null: every cell reads as outside the map.
    int (*CellHeight)(const void* context, int column, int row) = nullptr;
};
TerrainHeightSource MakeTerrainHeightSource(const CMapData* map);
// The ground height under the world point (x, z): the cell height of column
// trunc(x / 20) and row trunc(-z / 20) (toward zero) times 5; 40 outside
// the map.
float StructureGroundHeight(const TerrainHeightSource& terrain, float x, float z);

// The program set of a drawn item and the values its constants take.
struct StructureProgramChoice {
    StructureProgramSet Set = StructureProgramSet::None;
    // Train in a tunnel: 1 when the point 10 units ahead (behind) along the
    // local z axis lies under the terrain.
    float Front = 0.0f;
    float Back = 0.0f;
    // The ground height at the item's origin (slope track: c51 = g - 4).
    float Ground = 0.0f;
    // Below ground: the model is one of the shading-direction models.
    bool UsesShadingDirection = false;
};
// Train car (0x1000) first, then lit object (0x4000), then by the model:
// slope track, tunnel mouth, plain structure, then below ground (the
// ground at the origin above the origin's height), else structure.
StructureProgramChoice ChooseStructureProgramSet(const tagMODEL& item, const StructureSpecialModels& specials,
                                                 const TerrainHeightSource& terrain);

// The depth from which items are far enough to use the low alpha
// reference: far - far / 900 x 80 (820 at a far distance of 900).
float AlphaFadeThreshold(float farDistance);
// The view-space depth of a world matrix's origin: its translation row
// against the view matrix's third column.
float ViewDepthOfOrigin(const float world[16], const Matrix4& view);
// Structure pass: 16 from the threshold on; nearer 128, or for a lit object
// (0x4000) 128 with flag 0x200 and 0 without.
uint32_t StructureAlphaReference(float depth, float threshold, uint32_t flags);
// Tree pass: 16 from the threshold on, 160 nearer.
uint32_t TreeAlphaReference(float depth, float threshold);

// The blend mode of the blended pass.
enum class BlendedPassMode : uint8_t { Additive, Subtractive, AlphaBlend };
// The mode an item draws with given the mode in force: 0x10 additive, else
// 0x20 subtractive, else 0x40 alpha blend; an item with none of these (0x80
// alone) keeps the mode in force.
BlendedPassMode NextBlendedPassMode(uint32_t flags, BlendedPassMode current);
// The program family of a blended item: train (0x1000), else lit object
// (0x4000), else structure.
enum class BlendedPassPrograms : uint8_t { None, Train, LitObject, Structure };
BlendedPassPrograms ChooseBlendedPassPrograms(uint32_t flags);

// What the simple path's material callbacks take from the frame.
struct SimpleSeasonState {
    int32_t Season = 0;     // 0..3
    int32_t NextSeason = 1; // (season + 1) mod 4
    int32_t SnowLevel = 0;  // 0..1000
    float SnowFraction = 0.0f;
    float SeasonFraction = 0.0f;
};

// The texture-stage set-up of one subset on the simple path.
enum class SimpleStageTexture : uint8_t { Keep, T0, T1, Tint };
// A stage state or argument that keeps its value.
constexpr uint32_t kSimpleStageKeep = 0xFFFFFFFFu;
struct SimpleStageSetting {
    SimpleStageTexture Texture = SimpleStageTexture::Keep;
    uint32_t ColorOp = kSimpleStageKeep;
    uint32_t ColorArg1 = kSimpleStageKeep;
    uint32_t ColorArg2 = kSimpleStageKeep;
};
struct SimpleMaterialSetup {
    XTexture* T0 = nullptr;
    XTexture* T1 = nullptr;
    bool Window = false;
    bool Seasonal = false;
    // Seasonal: k x 0x01010101, k = trunc(b x 255).
    bool WritesTextureFactor = false;
    uint32_t TextureFactor = 0;
    // Stage 0's alpha operation and arguments.
    uint32_t AlphaOp = kSimpleStageKeep;
    uint32_t AlphaArg1 = kSimpleStageKeep;
    uint32_t AlphaArg2 = kSimpleStageKeep;
    SimpleStageSetting Stages[5];
};
// The structure and model passes' set-up: window (kind 2), seasonal (kind 3
// with snow, kind 4) or plain; `tinted` adds the tint texture's stage.
SimpleMaterialSetup ChooseSimpleMaterial(const CXTextureSet* record, const SimpleSeasonState& season,
                                         XTexture* texture, XTexture* white, bool tinted);
// The tree pass's: seasonal (kind 3 with snow, kind 4) or plain, stages 0
// to 2, no alpha operation.
SimpleMaterialSetup ChooseSimpleTreeMaterial(const CXTextureSet* record, const SimpleSeasonState& season,
                                             XTexture* texture, XTexture* white);
// k x 0x01010101 with k = trunc(b x 255), b clamped to 0..1.
uint32_t SeasonTextureFactor(float blend);

// The material callbacks of the simple path (the signature of
// g_pfnMaterialCallback; the context is the frame's MaterialContext). Each
// returns 0.
// Structures and blended models: stage set-up by ChooseSimpleMaterial, the
// window and emissive flags, the material constants (lit objects with the
// derived light colours) and the tint texel.
int SimpleMaterialCallback(void* context, CXMaterial* material, XTexture* texture);
// Trees: the stage set-up of ChooseSimpleTreeMaterial only.
int SimpleTreeMaterialCallback(void* context, CXMaterial* material, XTexture* texture);
// Event objects: untextured, lit with the derived light colours.
int SimpleEventMaterialCallback(void* context, CXMaterial* material, XTexture* texture);

// What every model pass shares.
class Renderer;
struct MaterialContext;

// What the passes read of the frame besides the renderer: the scene
// camera's far distance and view (for the alpha-reference depth), the
// terrain, the camera mode and the map's selection-shown flag.
struct ModelPassScene {
    // No scene camera: infinite, every item counts as near.
    float FadeThreshold = 0.0f;
    Matrix4 CameraView = Matrix4::Identity();
    bool HasCamera = false;
    TerrainHeightSource Terrain;
    bool CabMode = false;
    bool SelectionShown = false;
};
// From GetSceneCamera(), g_pMapData and g_GameHooks.GetCameraMode.
ModelPassScene GetModelPassScene();
// The view depth of an item's origin under the scene camera (0 without
// one: the threshold is then infinite).
inline float ModelPassDepth(const ModelPassScene& scene, const float world[16])
{
    return scene.HasCamera ? ViewDepthOfOrigin(world, scene.CameraView) : 0.0f;
}

// The transform block of every model pass for one item: the renderer's
// current world matrix = W; vertex c4-c7 = transpose(W), c8-c11 =
// transpose(W V), c0-c3 = transpose(W V P); c25 = the eye in object space;
// c24 (and pixel c14 when `pixelDirection`) = the direction from B to A in
// object space.
void SetModelPassTransforms(Renderer& renderer, const float world[16], const Vector3& lightA, const Vector3& lightB,
                            bool pixelDirection);
// The first model of a draw list that can be drawn (its declaration serves
// the list), or null when none can.
CXModel* FirstDrawableListModel(tagMODEL* const* list, int count);
// A draw list as a pass walks it: its items, how many count (the list's
// count, at most its size) and the first drawable model, whose declaration
// serves the whole list (every model mesh has the same layout). Head is
// null when nothing in the list can be drawn or the bucket is not one.
struct ModelPassList {
    tagMODEL* const* Items = nullptr;
    int Count = 0;
    CXModel* Head = nullptr;
};
ModelPassList GetModelPassList(const Renderer& renderer, int bucket);
// The material context as the simple callbacks read the season.
SimpleSeasonState SeasonStateOf(const MaterialContext& context);
