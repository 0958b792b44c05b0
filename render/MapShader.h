#pragma once
// The programs of the terrain and the water: the terrain, optionally with
// grid lines, plain, clipped at the height cut, and the flat roof drawn over
// the cut; and the water.
#include "render/BaseShader.h"

class CMapShader : public CBaseShader {
public:
    // Program groups, in load order.
    enum Group : uint8_t {
        kTerrain,             // "Terrain..."
        kGridLines,           // "TerrainMeshLine..."
        kTerrainHeightClip,   // "Terrain..._HeightClip"
        kGridLinesHeightClip, // "TerrainMeshLine..._HeightClip"
        kTerrainRoof,         // "Terrain..._Roof"
        kGridLinesRoof,       // "TerrainMeshLine..._Roof"
        kWater,               // "Water..."
        kGroupCount
    };
    // Programs of a group, in load order: vertex program of the full path,
    // of the simple path, pixel program, pixel program while the cursor box
    // is shown, and (height-clip and roof groups) the simple path's pixel
    // programs without and with the cursor.
    enum Column : uint8_t {
        kVS,            // "...VS..."
        kSimpleVS,      // "...SimpleVS..."
        kPS,            // "...PS..."
        kCursorPS,      // "...CursorPS..."
        kSimplePS,      // "...SimplePS..."
        kCursorSimplePS, // "...CursorSimplePS..."
        kColumnCount
    };
    static constexpr int kSlotCount = int{kGroupCount} * int{kColumnCount};
    static constexpr int Slot(Group group, Column column)
    {
        return int{group} * int{kColumnCount} + int{column};
    }

    ~CMapShader() override;
    const ShaderRuntimeClass* GetRuntimeClass() const override;
    int Create(IShaderProgramSource* source) override;
    void Release() override;

    // Null for a column the group does not have.
    ShaderProgram* GetProgram(Group group, Column column) const { return m_Programs[Slot(group, column)].get(); }

    // Sets the vertex and the pixel program of the next terrain draw:
    // plain or height-clipped, with or without grid lines, full or simple
    // path, with the cursor pixel program while the cursor box is shown. The
    // simple path without the height clip sets no pixel program.
    void SetTerrainShaders(bool heightClip, bool fullPath, bool cursor, bool gridLines) const;

private:
    std::unique_ptr<ShaderProgram> m_Programs[kSlotCount];
};
