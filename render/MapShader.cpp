/*
 * Loads the map's terrain, grid-line, roof and water shader programs into one slot array and
 * selects the terrain programs for drawing. The constant load list pairs each program file with
 * its slot, and the selection table names the same slots, so both must agree on group and column.
 * Create fills the array, SetTerrainShaders reads it, and Release, which the destructor also
 * calls, gives the programs back. Create therefore has to come before any selection.
 */
#include "render/MapShader.h"

#include "render/ShaderSelection.h"

#include <iterator>

namespace {

using M = CMapShader;
// Short names keep the load list readable; F marks the pixel programs.
constexpr ShaderProgramKind V = ShaderProgramKind::Vertex;
constexpr ShaderProgramKind F = ShaderProgramKind::Pixel;

// Slot numbers are computed from group and column instead of being written out, so the list
// follows any change to the slot layout.
constexpr uint8_t S(M::Group group, M::Column column)
{
    return static_cast<uint8_t>(M::Slot(group, column));
}

// Each entry carries its own slot. The groups differ in size: plain terrain and grid lines have
// four programs each, the height-clip and roof groups six because they add two simple pixel
// programs, and water three.
constexpr ShaderProgramEntry kMapLoadOrder[] = {
    {V, "TerrainVS.bin", S(M::kTerrain, M::kVS)},
    {V, "TerrainSimpleVS.bin", S(M::kTerrain, M::kSimpleVS)},
    {F, "TerrainPS.bin", S(M::kTerrain, M::kPS)},
    {F, "TerrainCursorPS.bin", S(M::kTerrain, M::kCursorPS)},

    {V, "TerrainMeshLineVS.bin", S(M::kGridLines, M::kVS)},
    {V, "TerrainMeshLineSimpleVS.bin", S(M::kGridLines, M::kSimpleVS)},
    {F, "TerrainMeshLinePS.bin", S(M::kGridLines, M::kPS)},
    {F, "TerrainMeshLineCursorPS.bin", S(M::kGridLines, M::kCursorPS)},

    {V, "TerrainVS_HeightClip.bin", S(M::kTerrainHeightClip, M::kVS)},
    {V, "TerrainSimpleVS_HeightClip.bin", S(M::kTerrainHeightClip, M::kSimpleVS)},
    {F, "TerrainPS_HeightClip.bin", S(M::kTerrainHeightClip, M::kPS)},
    {F, "TerrainCursorPS_HeightClip.bin", S(M::kTerrainHeightClip, M::kCursorPS)},
    {F, "TerrainSimplePS_HeightClip.bin", S(M::kTerrainHeightClip, M::kSimplePS)},
    {F, "TerrainCursorSimplePS_HeightClip.bin", S(M::kTerrainHeightClip, M::kCursorSimplePS)},

    {V, "TerrainMeshLineVS_HeightClip.bin", S(M::kGridLinesHeightClip, M::kVS)},
    {V, "TerrainMeshLineSimpleVS_HeightClip.bin", S(M::kGridLinesHeightClip, M::kSimpleVS)},
    {F, "TerrainMeshLinePS_HeightClip.bin", S(M::kGridLinesHeightClip, M::kPS)},
    {F, "TerrainMeshLineCursorPS_HeightClip.bin", S(M::kGridLinesHeightClip, M::kCursorPS)},
    {F, "TerrainMeshLineSimplePS_HeightClip.bin", S(M::kGridLinesHeightClip, M::kSimplePS)},
    {F, "TerrainMeshLineCursorSimplePS_HeightClip.bin", S(M::kGridLinesHeightClip, M::kCursorSimplePS)},

    {V, "TerrainVS_Roof.bin", S(M::kTerrainRoof, M::kVS)},
    {V, "TerrainSimpleVS_Roof.bin", S(M::kTerrainRoof, M::kSimpleVS)},
    {F, "TerrainPS_Roof.bin", S(M::kTerrainRoof, M::kPS)},
    {F, "TerrainCursorPS_Roof.bin", S(M::kTerrainRoof, M::kCursorPS)},
    {F, "TerrainSimplePS_Roof.bin", S(M::kTerrainRoof, M::kSimplePS)},
    {F, "TerrainCursorSimplePS_Roof.bin", S(M::kTerrainRoof, M::kCursorSimplePS)},

    {V, "TerrainMeshLineVS_Roof.bin", S(M::kGridLinesRoof, M::kVS)},
    {V, "TerrainMeshLineSimpleVS_Roof.bin", S(M::kGridLinesRoof, M::kSimpleVS)},
    {F, "TerrainMeshLinePS_Roof.bin", S(M::kGridLinesRoof, M::kPS)},
    {F, "TerrainMeshLineCursorPS_Roof.bin", S(M::kGridLinesRoof, M::kCursorPS)},
    {F, "TerrainMeshLineSimplePS_Roof.bin", S(M::kGridLinesRoof, M::kSimplePS)},
    {F, "TerrainMeshLineCursorSimplePS_Roof.bin", S(M::kGridLinesRoof, M::kCursorSimplePS)},

    {V, "WaterVS.bin", S(M::kWater, M::kVS)},
    {V, "WaterSimpleVS.bin", S(M::kWater, M::kSimpleVS)},
    {F, "WaterPS.bin", S(M::kWater, M::kPS)},
};
// Two groups of four, four groups of six and three water programs make 35. Adding or dropping a
// file means changing this number too.
static_assert(std::size(kMapLoadOrder) == 35);

// Signed, unlike S, because selection entries hold either a slot or kNoProgram. Each entry lists
// the vertex program, the cursor pixel program and the plain pixel program in that order. Without
// height clip the simple path names no pixel program; with it, the simple pixel programs are used.
// Roof and water have slots but no entry in this table.
constexpr int8_t T(M::Group group, M::Column column)
{
    return static_cast<int8_t>(M::Slot(group, column));
}

// Indexed by [height clip][grid lines][full path].
constexpr ShaderSelection kTerrainSelection[2][2][2] = {
    {
        {
            {T(M::kTerrain, M::kSimpleVS), kNoProgram, kNoProgram},
            {T(M::kTerrain, M::kVS), T(M::kTerrain, M::kCursorPS), T(M::kTerrain, M::kPS)},
        },
        {
            {T(M::kGridLines, M::kSimpleVS), kNoProgram, kNoProgram},
            {T(M::kGridLines, M::kVS), T(M::kGridLines, M::kCursorPS), T(M::kGridLines, M::kPS)},
        },
    },
    {
        {
            {T(M::kTerrainHeightClip, M::kSimpleVS), T(M::kTerrainHeightClip, M::kCursorSimplePS),
             T(M::kTerrainHeightClip, M::kSimplePS)},
            {T(M::kTerrainHeightClip, M::kVS), T(M::kTerrainHeightClip, M::kCursorPS),
             T(M::kTerrainHeightClip, M::kPS)},
        },
        {
            {T(M::kGridLinesHeightClip, M::kSimpleVS), T(M::kGridLinesHeightClip, M::kCursorSimplePS),
             T(M::kGridLinesHeightClip, M::kSimplePS)},
            {T(M::kGridLinesHeightClip, M::kVS), T(M::kGridLinesHeightClip, M::kCursorPS),
             T(M::kGridLinesHeightClip, M::kPS)},
        },
    },
};

} // namespace

CMapShader::~CMapShader()
{
    Release();
}

const ShaderRuntimeClass* CMapShader::GetRuntimeClass() const
{
    // Static, so the returned pointer stays valid after the call and is the same for every
    // instance.
    static const ShaderRuntimeClass runtimeClass{"CMapShader"};
    return &runtimeClass;
}

int CMapShader::Create(IShaderProgramSource* source)
{
    // The result of CreatePrograms is passed on unchanged, so the caller must check it before
    // drawing.
    return CreatePrograms(source, kMapLoadOrder, std::size(kMapLoadOrder), m_Programs);
}

void CMapShader::Release()
{
    // Goes through the whole slot array by kSlotCount rather than by the length of the load list,
    // because slots are laid out by group and column.
    ReleasePrograms(m_Programs, kSlotCount);
}

void CMapShader::SetTerrainShaders(bool heightClip, bool fullPath, bool cursor, bool gridLines) const
{
    // Three flags index the table, while the cursor flag is handed on because each entry already
    // holds both pixel programs. Height clip on, grid lines off and full path off reads entry
    // [1][0][0]: the simple height-clip terrain vertex program with its two simple pixel programs.
    ApplyShaderSelection(kTerrainSelection[heightClip ? 1 : 0][gridLines ? 1 : 0][fullPath ? 1 : 0], cursor,
                         m_Programs);
}
