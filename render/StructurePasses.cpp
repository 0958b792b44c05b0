/*
 * Makes the per-item decisions of the model passes: which program set an item needs, its alpha
 * reference, its blend mode, and its texture stages on the simple path. A pass first takes a
 * ModelPassScene snapshot of camera and terrain and a list for its draw bucket. Items are then
 * classified by flags, by special model and by comparing their position with the ground. Most
 * functions here return plain values and leave the device alone; SetModelPassTransforms is the one
 * that writes shader constants and the renderer's current world matrix.
 */
#include "render/StructurePasses.h"

#include "core/GameHooks.h"
#include "math/Camera.h"
#include "math/MapView.h"
#include "math/MatrixMath.h"
#include "math/RotationMath.h"
#include "platform/GfxTypes.h"
#include "render/DrawItem.h"
#include "render/MaterialContext.h"
#include "render/ModelTables.h"
#include "render/ObjectSpaceDirection.h"
#include "render/Renderer.h"
#include "render/ShaderDevice.h"
#include "render/XModel.h"
#include "world/MapData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

// Row indices of the special models, found by name once: the tables' rows
// are fixed when the program starts.
struct StructurePassSpecialRows {
    // A row of -1 means the name was not found; StructurePassFull turns it into a null model.
    int SlopeTrack = -1;
    int TunnelMouth = -1;
    int Supports[3] = {-1, -1, -1};
    int P033 = -1;
    int StationSupports[3] = {-1, -1, -1};
    int Containers[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// Returns the first row whose full-detail name matches exactly, or -1.
int StructurePassFindRow(const ModelTableRow* table, int rows, std::string_view name)
{
    for (int i = 0; i < rows; ++i)
        if (table[i].Full.ModelName == name)
            return i;
    return -1;
}

StructurePassSpecialRows StructurePassLookUpRows()
{
    StructurePassSpecialRows rows;
    rows.SlopeTrack = StructurePassFindRow(g_RailModels, kRailModelRows, "rl_koubai00");
    rows.TunnelMouth = StructurePassFindRow(g_RailModels, kRailModelRows, "tunnel");
    const char* const supports[3] = {"asi01", "asi02", "asi03"};
    for (int i = 0; i < 3; ++i)
        rows.Supports[i] = StructurePassFindRow(g_RailModels, kRailModelRows, supports[i]);
    rows.P033 = StructurePassFindRow(g_StructureModels, kStructureModelRows, "p033");
    const char* const station[3] = {"station_kouka_asi", "station_kouka_iri01", "station_kouka_iri02"};
    for (int i = 0; i < 3; ++i)
        rows.StationSupports[i] = StructurePassFindRow(g_StructureModels, kStructureModelRows, station[i]);
    for (int i = 0; i < 9; ++i) {
        // A single digit is appended, so this covers container00 to container08.
        const std::string name = "container0" + std::to_string(i);
        rows.Containers[i] = StructurePassFindRow(g_StructureModels, kStructureModelRows, name);
    }
    return rows;
}

const CXModel* StructurePassFull(const ModelTableRow* table, int row)
{
    // The row is checked only against the not-found value; its upper bound rests on the row having
    // come from a search of the same table.
    return row >= 0 ? table[row].Full.Model : nullptr;
}

int StructurePassMapCellHeight(const void* context, int column, int row)
{
    // The context must be the CMapData that MakeTerrainHeightSource stored, since the cast cannot
    // check it.
    return static_cast<const CMapData*>(context)->GetHeight(column, row);
}

// World units per map cell, and below it world units per terrain height step.
constexpr float kStructurePassCellSize = 20.0f;
constexpr float kStructurePassHeightUnit = 5.0f;
constexpr float kStructurePassTrainProbe = 10.0f;

} // namespace

bool StructureSpecialModels::IsPlain(const CXModel* model) const
{
    // Entries for models that were not found are null, so a null model must be rejected before the
    // search or it would match one of them.
    return model && std::find(std::begin(Plain), std::end(Plain), model) != std::end(Plain);
}

bool StructureSpecialModels::IsShadingDirection(const CXModel* model) const
{
    // Null is ruled out first for the same reason as in IsPlain.
    return model &&
           std::find(std::begin(ShadingDirection), std::end(ShadingDirection), model) != std::end(ShadingDirection);
}

StructureSpecialModels CollectStructureSpecialModels()
{
    // Only the row numbers are kept between calls. The model pointers are read from the tables
    // again each time, so a model loaded or replaced later is picked up.
    static const StructurePassSpecialRows rows = StructurePassLookUpRows();
    StructureSpecialModels models;
    models.SlopeTrack = StructurePassFull(g_RailModels, rows.SlopeTrack);
    models.TunnelMouth = StructurePassFull(g_RailModels, rows.TunnelMouth);
    for (int i = 0; i < 3; ++i)
        models.Plain[i] = StructurePassFull(g_RailModels, rows.Supports[i]);
    const CXModel* p033 = StructurePassFull(g_StructureModels, rows.P033);
    models.Plain[3] = p033;
    const CXModel* p033Low = rows.P033 >= 0 ? g_StructureModels[rows.P033].Low.Model : nullptr;
    // Without a low-detail model the full one is entered twice, which does no harm to a search.
    // Plain holds the supports in 0 to 2, p033 in 3 and 4, and the station supports in 5 to 7.
    models.Plain[4] = p033Low ? p033Low : p033;
    for (int i = 0; i < 3; ++i)
        models.Plain[5 + i] = StructurePassFull(g_StructureModels, rows.StationSupports[i]);
    for (int i = 0; i < 9; ++i)
        models.ShadingDirection[i] = StructurePassFull(g_StructureModels, rows.Containers[i]);
    return models;
}

TerrainHeightSource MakeTerrainHeightSource(const CMapData* map)
{
    TerrainHeightSource source;
    if (map) {
        // The source keeps a bare pointer, so it must not be used after the map is gone.
        source.Context = map;
        source.CellHeight = &StructurePassMapCellHeight;
    }
    return source;
}

// Looks up the cell under a world point and scales its height. Rows run along negative z: x 45, z
// -70 is column 2, row 3, and a height of 6 there gives 30. With no height function, or far
// outside the map, the result is 8 * 5 = 40.
float StructureGroundHeight(const TerrainHeightSource& terrain, float x, float z)
{
    constexpr int kOutsideHeight = 8;
    // Points far outside the map would not fit the cell index: they are
    // outside anyway.
    const float column = std::trunc(x / kStructurePassCellSize);
    // Truncation is toward zero, so z between -20 and 20, both excluded, gives row 0.
    const float row = std::trunc(-z / kStructurePassCellSize);
    int height = kOutsideHeight;
    // Tested while still a float, because converting a value too large for int is undefined. A NaN
    // also fails the comparison and gets the outside height.
    if (terrain.CellHeight && std::fabs(column) < 1.0e6f && std::fabs(row) < 1.0e6f)
        height = terrain.CellHeight(terrain.Context, static_cast<int>(column), static_cast<int>(row));
    return static_cast<float>(height) * kStructurePassHeightUnit;
}

// Tests run from most to least specific: train, event object, special model, then ground height.
// Trains and event objects return before Ground is set, so its value has meaning only for the
// remaining items.
StructureProgramChoice ChooseStructureProgramSet(const tagMODEL& item, const StructureSpecialModels& specials,
                                                 const TerrainHeightSource& terrain)
{
    StructureProgramChoice choice;
    const float* w = item.World;
    if (item.Flags & kDrawFlagTrain) {
        // Elements 12 to 14 are the position and 8 to 10 the model's z axis, so this probes 10
        // units ahead and, below, 10 units behind when the matrix has no scale.
        const float fx = w[12] + kStructurePassTrainProbe * w[8];
        const float fy = w[13] + kStructurePassTrainProbe * w[9];
        const float fz = w[14] + kStructurePassTrainProbe * w[10];
        const float bx = w[12] - kStructurePassTrainProbe * w[8];
        const float by = w[13] - kStructurePassTrainProbe * w[9];
        const float bz = w[14] - kStructurePassTrainProbe * w[10];
        // Ground exactly level with the probe point does not count as covering it.
        choice.Front = StructureGroundHeight(terrain, fx, fz) > fy ? 1.0f : 0.0f;
        choice.Back = StructureGroundHeight(terrain, bx, bz) > by ? 1.0f : 0.0f;
        // One covered end is enough for the tunnel set; Front and Back tell which end it is.
        choice.Set = (choice.Front == 0.0f && choice.Back == 0.0f) ? StructureProgramSet::Train
                                                                   : StructureProgramSet::TrainTunnel;
        return choice;
    }
    if (item.Flags & kDrawFlagEventObject) {
        choice.Set = StructureProgramSet::LitObject;
        return choice;
    }
    choice.Ground = StructureGroundHeight(terrain, w[12], w[14]);
    const CXModel* model = item.Model;
    // Special models are tested before the ground, so a tunnel mouth or support keeps its set even
    // when its origin lies below the terrain.
    if (model && model == specials.SlopeTrack)
        choice.Set = StructureProgramSet::SlopeTrack;
    else if (model && model == specials.TunnelMouth)
        choice.Set = StructureProgramSet::TunnelMouth;
    else if (specials.IsPlain(model))
        choice.Set = StructureProgramSet::Structure;
    else if (choice.Ground > w[13]) {
        // For example, ground 30 over an origin at 25. The shading direction is considered only in
        // this case.
        choice.Set = StructureProgramSet::BelowGround;
        choice.UsesShadingDirection = specials.IsShadingDirection(model);
    } else
        choice.Set = StructureProgramSet::Structure;
    return choice;
}

float AlphaFadeThreshold(float farDistance)
{
    // The fade starts at 820/900 of the far distance: 900 gives 820, and 1800 gives 1640.
    return farDistance - (farDistance / 900.0f) * 80.0f;
}

float ViewDepthOfOrigin(const float world[16], const Matrix4& view)
{
    // This is the z component of the world origin times the view matrix, row-vector style. It
    // spares a full matrix product when only the depth is needed.
    return world[12] * view.m[0][2] + world[13] * view.m[1][2] + world[14] * view.m[2][2] + view.m[3][2];
}

uint32_t StructureAlphaReference(float depth, float threshold, uint32_t flags)
{
    // Distance wins over the flags: from the threshold on, the low reference applies to event
    // objects as well, so that faded, low-alpha pixels still pass.
    if (depth >= threshold)
        return 0x10;
    if (flags & kDrawFlagEventObject)
        return (flags & kDrawFlagEventAlphaRef) ? 0x80 : 0;
    return 0x80;
}

uint32_t TreeAlphaReference(float depth, float threshold)
{
    return depth >= threshold ? 0x10 : 0xA0;
}

// With several flags set, additive wins over subtractive, and subtractive over alpha blend. With
// none, the current mode carries on, so the result depends on the items before it and the list
// must be walked in order.
BlendedPassMode NextBlendedPassMode(uint32_t flags, BlendedPassMode current)
{
    if (flags & kDrawFlagAdditive)
        return BlendedPassMode::Additive;
    if (flags & kDrawFlagSubtractive)
        return BlendedPassMode::Subtractive;
    if (flags & kDrawFlagAlphaBlend)
        return BlendedPassMode::AlphaBlend;
    return current;
}

BlendedPassPrograms ChooseBlendedPassPrograms(uint32_t flags)
{
    // Train is tested first, the same precedence as in ChooseStructureProgramSet.
    if (flags & kDrawFlagTrain)
        return BlendedPassPrograms::Train;
    if (flags & kDrawFlagEventObject)
        return BlendedPassPrograms::LitObject;
    return BlendedPassPrograms::Structure;
}

uint32_t SeasonTextureFactor(float blend)
{
    // Clamping keeps the value within a byte, so the multiplication below cannot carry from one
    // channel into the next.
    const float b = std::clamp(blend, 0.0f, 1.0f);
    const uint32_t k = static_cast<uint32_t>(b * 255.0f);
    // Copies the byte into all four channels: blend 0.5 gives 127, so 0x7F7F7F7F. The blend stage
    // reads the alpha one.
    return k * 0x01010101u;
}

namespace {

// The textures of a seasonal record for the frame: true when the record
// gives a pair, with the pair and the blend weight.
bool StructurePassSeasonPair(const CXTextureSet* record, const SimpleSeasonState& season, XTexture** t0,
                             XTexture** t1, float* blend)
{
    if (!record)
        return false;
    // Any snow replaces the season blend altogether. Records of kind 3 have a pair only while
    // there is snow; kind 4 has one in both cases.
    if (season.SnowLevel != 0) {
        *blend = season.SnowFraction;
        if (record->Kind == 3) {
            *t0 = record->Textures[0];
            *t1 = record->Textures[1];
            return true;
        }
        // Slot 3 serves twice: it is the texture of season 3 and also the first of the snow pair.
        if (record->Kind == 4) {
            *t0 = record->Textures[3];
            *t1 = record->Textures[4];
            return true;
        }
        // The blend has been written by now even though there is no pair, so callers may use it
        // only when the result is true.
        return false;
    }
    *blend = season.SeasonFraction;
    if (record->Kind == 4) {
        // Seasons are 0..3; the slots beyond them hold the snow pair.
        *t0 = record->Textures[season.Season & 3];
        *t1 = record->Textures[season.NextSeason & 3];
        return true;
    }
    return false;
}

// A setup's textures: the record's season pair where it has one (the setup
// is then seasonal and `blend` the pair's blend), else the item's texture or
// white on both.
bool StructurePassSeasonTextures(SimpleMaterialSetup& setup, const CXTextureSet* record,
                                 const SimpleSeasonState& season, XTexture* texture, XTexture* white, float* blend)
{
    // Set first as the fallback, so both textures are filled in when the record gives no pair.
    setup.T0 = setup.T1 = texture ? texture : white;
    XTexture* t0 = nullptr;
    XTexture* t1 = nullptr;
    if (!StructurePassSeasonPair(record, season, &t0, &t1, blend))
        return false;
    setup.T0 = t0;
    setup.T1 = t1;
    setup.Seasonal = true;
    return true;
}

SimpleStageSetting StructurePassStage(SimpleStageTexture texture, uint32_t op, uint32_t arg1,
                                      uint32_t arg2 = kSimpleStageKeep)
{
    SimpleStageSetting s;
    s.Texture = texture;
    s.ColorOp = op;
    s.ColorArg1 = arg1;
    s.ColorArg2 = arg2;
    return s;
}

SimpleStageSetting StructurePassTintStage(bool tinted)
{
    // The tint texture is added to the colour so far; untinted, the stage hands the colour on
    // unchanged.
    return tinted ? StructurePassStage(SimpleStageTexture::Tint, kTopAdd, kTaCurrent, kTaTexture)
                  : StructurePassStage(SimpleStageTexture::Keep, kTopSelectArg1, kTaCurrent);
}

SimpleStageSetting StructurePassPassThrough()
{
    // Used for stages with nothing to do, so an operation from an earlier material does not stay
    // active in them.
    return StructurePassStage(SimpleStageTexture::Keep, kTopSelectArg1, kTaCurrent);
}

} // namespace

// Builds the fixed-function stages for one of three materials: window, seasonal or plain. The tint
// always comes after lighting, so its stage moves with the length of the chain: 2 for windows, 3
// for seasonal, 1 for plain.
SimpleMaterialSetup ChooseSimpleMaterial(const CXTextureSet* record, const SimpleSeasonState& season,
                                         XTexture* texture, XTexture* white, bool tinted)
{
    SimpleMaterialSetup setup;
    float blend = 0.0f;
    StructurePassSeasonTextures(setup, record, season, texture, white, &blend);
    // Season pairs come only from kinds 3 and 4, so a window setup is never seasonal as well.
    if (record && record->Kind == 2)
        setup.Window = true;

    if (setup.Window) {
        // The window texture's alpha serves as a mask for the specular colour in stage 1, so the
        // output alpha is taken from the diffuse colour alone.
        setup.AlphaOp = kTopSelectArg1;
        setup.AlphaArg1 = kTaDiffuse;
        setup.Stages[0] = StructurePassStage(SimpleStageTexture::T0, kTopModulate, kTaTexture, kTaDiffuse);
        // This operation adds specular times (1 - texture alpha): alpha 1 adds none, alpha 0.25
        // adds three quarters. T0 is bound again because the stage needs its alpha.
        setup.Stages[1] =
            StructurePassStage(SimpleStageTexture::T0, kTopBlendTextureAlphaPm, kTaCurrent, kTaSpecular);
        setup.Stages[2] = StructurePassTintStage(tinted);
        setup.Stages[3] = StructurePassPassThrough();
        setup.Stages[4] = StructurePassPassThrough();
    } else if (setup.Seasonal) {
        setup.AlphaOp = kTopModulate;
        setup.AlphaArg1 = kTaTexture;
        setup.AlphaArg2 = kTaDiffuse;
        setup.WritesTextureFactor = true;
        setup.TextureFactor = SeasonTextureFactor(blend);
        setup.Stages[0] = StructurePassStage(SimpleStageTexture::T0, kTopSelectArg1, kTaTexture);
        // Result is T1 * f + T0 * (1 - f), with f the texture factor's alpha: blend 0 shows T0 and
        // blend 1 shows T1.
        setup.Stages[1] = StructurePassStage(SimpleStageTexture::T1, kTopBlendFactorAlpha, kTaTexture, kTaCurrent);
        // Diffuse light is applied after the blend, so it affects both season textures equally.
        setup.Stages[2] = StructurePassStage(SimpleStageTexture::Keep, kTopModulate, kTaCurrent, kTaDiffuse);
        setup.Stages[3] = StructurePassTintStage(tinted);
        setup.Stages[4] = StructurePassPassThrough();
    } else {
        setup.AlphaOp = kTopModulate;
        setup.AlphaArg1 = kTaTexture;
        setup.AlphaArg2 = kTaDiffuse;
        setup.Stages[0] = StructurePassStage(SimpleStageTexture::T0, kTopModulate, kTaTexture, kTaDiffuse);
        setup.Stages[1] = StructurePassTintStage(tinted);
        setup.Stages[2] = StructurePassPassThrough();
        setup.Stages[3] = StructurePassPassThrough();
        setup.Stages[4] = StructurePassPassThrough();
    }
    return setup;
}

// The tree version has no tint or window case and fills stages 0 to 2 only. Lighting stays in
// stage 2 in both cases, so stage 1 passes through when there is no pair to blend.
SimpleMaterialSetup ChooseSimpleTreeMaterial(const CXTextureSet* record, const SimpleSeasonState& season,
                                             XTexture* texture, XTexture* white)
{
    SimpleMaterialSetup setup;
    float blend = 0.0f;
    if (StructurePassSeasonTextures(setup, record, season, texture, white, &blend)) {
        setup.WritesTextureFactor = true;
        setup.TextureFactor = SeasonTextureFactor(blend);
        setup.Stages[1] = StructurePassStage(SimpleStageTexture::T1, kTopBlendFactorAlpha, kTaTexture, kTaCurrent);
    } else {
        setup.Stages[1] = StructurePassPassThrough();
    }
    setup.Stages[0] = StructurePassStage(SimpleStageTexture::T0, kTopSelectArg1, kTaTexture);
    setup.Stages[2] = StructurePassStage(SimpleStageTexture::Keep, kTopModulate, kTaCurrent, kTaDiffuse);
    return setup;
}

ModelPassScene GetModelPassScene()
{
    ModelPassScene scene;
    // Without a camera no finite depth reaches the threshold, so the far-distance alpha references
    // are not used.
    scene.FadeThreshold = std::numeric_limits<float>::infinity();
    if (const CCamera* camera = GetSceneCamera()) {
        scene.HasCamera = true;
        scene.CameraView = camera->View;
        scene.FadeThreshold = AlphaFadeThreshold(camera->Far);
    }
    scene.Terrain = MakeTerrainHeightSource(g_pMapData);
    // The hook may be unset, so it is tested before the call.
    scene.CabMode = g_GameHooks.GetCameraMode && g_GameHooks.GetCameraMode() == 2;
    scene.SelectionShown = g_pMapData && g_pMapData->ToolCursorFlag != 0;
    return scene;
}

// Stores the item's world matrix in the renderer, then uploads world-view-projection to c0, world
// to c4 and world-view to c8, four registers each. Expects the renderer's View and ViewProjection
// to be current.
void SetModelPassTransforms(Renderer& renderer, const float world[16], const Vector3& lightA, const Vector3& lightB,
                            bool pixelDirection)
{
    Matrix4& w = renderer.CurrentWorld;
    std::memcpy(w.m, world, sizeof(w.m));
    const Matrix4 worldView = MatrixMultiply(w, renderer.View);
    const Matrix4 worldViewProjection = MatrixMultiply(w, renderer.ViewProjection);
    IShaderDevice& device = GetShaderDevice();
    // Transposed so that each register holds one column of the row-vector matrix, as in the sky
    // pass.
    const Matrix4 wt = MatrixTranspose(w);
    const Matrix4 wvt = MatrixTranspose(worldView);
    const Matrix4 wvpt = MatrixTranspose(worldViewProjection);
    device.SetVertexConstants(4, &wt.m[0][0], 4);
    device.SetVertexConstants(8, &wvt.m[0][0], 4);
    device.SetVertexConstants(0, &wvpt.m[0][0], 4);
    Matrix4 inverse;
    Vector4 determinant;
    MatrixInverse(&inverse, &determinant, worldView);
    // The eye is the origin of view space, so the translation row of the inverse world-view matrix
    // is the eye in the model's object space.
    device.SetVertexConstants(25, inverse.m[3], 1);
    const Vector4 direction = CalcObjectSpaceDirection(lightA, lightB, w);
    const float d[4] = {direction.x, direction.y, direction.z, direction.w};
    device.SetVertexConstants(24, d, 1);
    // The vertex register is always written; pixel c14 gets the same direction only on request.
    if (pixelDirection)
        device.SetPixelConstants(14, d, 1);
}

CXModel* FirstDrawableListModel(tagMODEL* const* list, int count)
{
    for (int i = 0; i < count; ++i)
        if (list[i] && IsDrawableModel(list[i]->Model))
            return list[i]->Model;
    return nullptr;
}

ModelPassList GetModelPassList(const Renderer& renderer, int bucket)
{
    ModelPassList list;
    if (!IsValidDrawBucket(bucket))
        return list;
    // The counter is capped by the list's size, so a count that has run past the storage cannot
    // lead to reads beyond its end.
    list.Count =
        std::min<int>(renderer.DrawListCounts[bucket], static_cast<int>(renderer.DrawLists[bucket].size()));
    if (list.Count <= 0)
        return list;
    list.Items = renderer.DrawLists[bucket].data();
    // Head may be null although Count is above zero, when no entry is drawable. Items points into
    // the renderer's own list and is not a copy.
    list.Head = FirstDrawableListModel(list.Items, list.Count);
    return list;
}

// Reduces the material context to the few values the simple-path material choices need.
SimpleSeasonState SeasonStateOf(const MaterialContext& context)
{
    SimpleSeasonState state;
    state.Season = context.Season;
    state.NextSeason = context.NextSeason;
    state.SnowLevel = context.SnowLevel;
    state.SnowFraction = context.SnowFraction;
    state.SeasonFraction = context.SeasonFraction;
    return state;
}
