/*
 * Loads the shader programs of the model passes into one slot array and selects the set for
 * structures and trains. Create walks the load table through the base class helper, and each row
 * names its kind, file and slot. The two Set methods pick a row of a small selection table by
 * render path and pass it with the cursor flag to ApplyShaderSelection, which works on the same
 * slot array. Programs therefore have to be created before a selection is applied.
 */
#include "render/StructShader.h"

#include "render/ShaderSelection.h"

#include <iterator>

namespace {

using P = CStructShader;
// Short names for the program kinds, used in the load table: V for vertex, F for pixel.
constexpr ShaderProgramKind V = ShaderProgramKind::Vertex;
constexpr ShaderProgramKind F = ShaderProgramKind::Pixel;

// Each row carries its own slot, so a row and its enum value must be changed together.
constexpr ShaderProgramEntry kStructLoadOrder[] = {
    {V, "StructVS.bin", P::kStructVS},
    {V, "StructKoubaiVS.bin", P::kStructKoubaiVS},
    {V, "StructTunnelVS.bin", P::kStructTunnelVS},
    {V, "StructSubwayVS.bin", P::kStructSubwayVS},
    {V, "StructSimpleVS.bin", P::kStructSimpleVS},
    {V, "StructKoubaiSimpleVS.bin", P::kStructKoubaiSimpleVS},
    {V, "StructTunnelSimpleVS.bin", P::kStructTunnelSimpleVS},
    {V, "StructSubwaySimpleVS.bin", P::kStructSubwaySimpleVS},
    {F, "StructPS.bin", P::kStructPS},
    {F, "StructCursorPS.bin", P::kStructCursorPS},
    {V, "EventObjectVS.bin", P::kEventObjectVS},
    {V, "EventObjectSimpleVS.bin", P::kEventObjectSimpleVS},
    {F, "EventObjectPS.bin", P::kEventObjectPS},
    {F, "EventObjectCursorPS.bin", P::kEventObjectCursorPS},
    {F, "StructConstPS.bin", P::kStructConstPS},
    {V, "StructConstSimpleVS.bin", P::kStructConstSimpleVS},
    {V, "TrainVS.bin", P::kTrainVS},
    {V, "TrainSubwayVS.bin", P::kTrainSubwayVS},
    {V, "TrainSimpleVS.bin", P::kTrainSimpleVS},
    {V, "TrainSubwaySimpleVS.bin", P::kTrainSubwaySimpleVS},
    {F, "TrainPS.bin", P::kTrainPS},
    {F, "TrainCursorPS.bin", P::kTrainCursorPS},
    {V, "RailWallVS.bin", P::kRailWallVS},
    {V, "RailWallSimpleVS.bin", P::kRailWallSimpleVS},
    {V, "RailWallCursorSimpleVS.bin", P::kRailWallCursorSimpleVS},
    {F, "RailWallPS.bin", P::kRailWallPS},
    {F, "RailWallCursorPS.bin", P::kRailWallCursorPS},
    {V, "TreeVS.bin", P::kTreeVS},
    {V, "TreeSimpleVS.bin", P::kTreeSimpleVS},
    {F, "TreePS.bin", P::kTreePS},
    {F, "TreeCursorPS.bin", P::kTreeCursorPS},
    {V, "AllowVS.bin", P::kAllowVS},
    {V, "AllowCursorVS.bin", P::kAllowCursorVS},
};
// Compares counts only: two rows naming the same slot would still pass.
static_assert(std::size(kStructLoadOrder) == CStructShader::kProgramCount);

// Indexed by the full-path flag.
constexpr ShaderSelection kStructureSelection[2] = {
    {P::kStructSimpleVS, kNoProgram, kNoProgram},
    {P::kStructVS, P::kStructCursorPS, P::kStructPS},
};
// Each entry is the vertex program, the cursor pixel program, then the plain pixel program. Row 0
// is the simple path.
constexpr ShaderSelection kTrainSelection[2] = {
    {P::kTrainSimpleVS, kNoProgram, kNoProgram},
    {P::kTrainVS, P::kTrainCursorPS, P::kTrainPS},
};

} // namespace

CStructShader::~CStructShader()
{
    Release();
}

const ShaderRuntimeClass* CStructShader::GetRuntimeClass() const
{
    // A static object, so its address is the same for each instance and call.
    static const ShaderRuntimeClass runtimeClass{"CStructShader"};
    return &runtimeClass;
}

int CStructShader::Create(IShaderProgramSource* source)
{
    return CreatePrograms(source, kStructLoadOrder, std::size(kStructLoadOrder), m_Programs);
}

void CStructShader::Release()
{
    ReleasePrograms(m_Programs, kProgramCount);
}

void CStructShader::SetStructureShaders(bool cursor, bool fullPath) const
{
    // On the simple path both pixel entries are kNoProgram, so the cursor flag makes no difference
    // there.
    ApplyShaderSelection(kStructureSelection[fullPath ? 1 : 0], cursor, m_Programs);
}

void CStructShader::SetTrainShaders(bool cursor, bool fullPath) const
{
    ApplyShaderSelection(kTrainSelection[fullPath ? 1 : 0], cursor, m_Programs);
}
