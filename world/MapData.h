#pragma once
// The terrain map: the heights and cell records of the whole map, the
// geometry derived from them, the visibility quadtree, the undo ring, the
// view and tool settings, the colour layers with their texture, and the
// device resources the terrain and water passes draw with. One object,
// created by the world load and reached through g_pMapData.
#include "Common/CDirect3DDeviceObject.h"
#include "core/WorldPointers.h"
#include "math/VectorTypes.h"
#include "world/HeightMap.h"
#include "world/TerrainCell.h"
#include "world/TerrainUndo.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class GfxDevice;
class GfxTexture;
class GfxVertexBuffer;
class GfxVertexDeclaration;

// Size of save section 9: the cell records, then the heights.
constexpr size_t kTerrainSectionSize = 852'481;
constexpr size_t kTerrainSectionCellBytes = static_cast<size_t>(kMapCellCount) * sizeof(TerrainCell);
// The highest height a stored map may hold: the top of level 12.
constexpr uint8_t kMaxTerrainHeight = 48;

// The 44-byte vertex of the terrain passes.
struct TerrainVertex {
    float X, Y, Z;    // object space (20 vx, 5 h, -20 vy)
    float U, V;       // (0, 0) at corner 0 .. (1, 1) at corner 2
    float NX, NY, NZ; // smooth vertex normal
    float TX, TY, TZ; // always 0
};
static_assert(sizeof(TerrainVertex) == 44);

// The 32-byte vertex of the water pass.
struct WaterVertex {
    float X, Y, Z;
    float NX, NY, NZ;
    float U, V;
};
static_assert(sizeof(WaterVertex) == 32);

// The nine terrain textures, by their use.
enum TerrainTexture : int {
    kTexGround,        // "_sn_tn_earth.tga"
    kTexGroundSnow,    // "_s_tn_earth.tga"
    kTexSlopeSpring,   // "_h_tn_mountain.tga"
    kTexSlopeSummer,   // "_n_tn_mountain.tga"
    kTexSlopeAutumn,   // "_a_tn_mountain.tga"
    kTexSlopeWinter,   // "_f_tn_mountain.tga"
    kTexSlopeSnow,     // "_s_tn_mountain.tga"
    kTexSea,           // "tn_sea.tga"
    kTexGridLines,     // "line_grid.tga"
    kTerrainTextureCount
};
extern const char* const kTerrainTextureNames[kTerrainTextureCount];

// The edit filter a tool installs: the number k (0..3) of the cell around
// the vertex, the cell's place and record, the vertex key, the direction (0
// raise, 1 lower, -1 probing), the vertex height (-1 probing) and the
// caller's pass-through value; 0 refuses the cell.
using TerrainEditFilter = int (*)(int k, int cellX, int cellY, const TerrainCell& cell, CVertexPosition key,
                                  int direction, int height, int32_t passThrough);

// Modes of CMapData::SelectVertex.
constexpr int kSelectAdd = 4;
constexpr int kSelectToggle = 8;

// Flags of CMapData::RedrawRect.
constexpr int kRedrawBase = 1;
constexpr int kRedrawStructures = 2;
constexpr int kRedrawTrack = 4;
constexpr int kRedrawAll = 7;

class CMapData : public CDirect3DDeviceObject {
public:
    static constexpr int kGeometryBufferCount = 10;
    static constexpr uint32_t kTilesPerBuffer = 1050;
    static constexpr uint32_t kVerticesPerTile = 24;
    static constexpr uint32_t kGeometryBufferBytes = kTilesPerBuffer * kVerticesPerTile * sizeof(TerrainVertex);
    static constexpr uint32_t kWaterVertexCount = kMapCellCount * 4;
    static constexpr uint32_t kWaterBufferBytes = kWaterVertexCount * sizeof(WaterVertex);

    // Members at their defaults; no arrays and no device resources yet.
    CMapData();
    // Unregisters (releasing the device resources and the height map) and
    // frees the arrays.
    ~CMapData() override;

    // The whole initialisation, once, by the world load: device resources,
    // height map, an empty undo ring, a flat level-2 map and its colours.
    // Works without a device: the map is then complete but for its device
    // resources. The terrain textures are the renderer's to give
    // (render/MapDraw.h).
    void Register() override;
    void Unregister() override;
    void OnLostDevice() override;
    void OnResetDevice() override;

    // ---- The grid ----------------------------------------------------------
    static void InitFlat(TerrainGrid& grid);
    static void InitFlatAtLevel(TerrainGrid& grid, uint8_t level);
    // Writes bytes 0 (class bits), 2, 3, 5, 6 and 7 of cell (x, y); returns
    // its level for byte 1.
    static uint8_t CalcCellShape(int y, int x, TerrainGrid& grid);
    // No vertex more than 4 units above an edge neighbour; only lowers.
    static void LimitSlopes(TerrainGrid& grid);
    static void RecalcAllCells(TerrainGrid& grid);
    static void FreeArrays(TerrainGrid& grid);

    // Height of the highest corner of cell (x, y); 8 off the map.
    int GetHeight(int x, int y) const;
    int GetBlockMaxHeight(int shift, int blockX, int blockY) const;
    int GetBlockMinHeight(int shift, int blockX, int blockY) const;
    // Level of the cell's highest corner rounded up.
    int GetCellTopLevel(int cellIndex) const;

    // Section 9. The writer fills exactly kTerrainSectionSize bytes. The
    // reader refuses (false, the map unchanged) a section of any other size
    // or one holding a height above kMaxTerrainHeight.
    static bool SaveTerrain(const TerrainGrid& grid, uint8_t* buffer);
    bool LoadTerrain(const uint8_t* buffer, size_t size);

    // A new flat map at a level: heights, cells, height map, geometry.
    void ResetToFlat(uint8_t level);
    // Empties the undo ring and gives it 20 slots.
    void ResetUndo();
    // Whether the ring holds a step to undo, or to redo.
    bool CanUndo() const;
    bool CanRedo() const;
    // Takes back the newest applied step, or applies again the oldest undone
    // one; nothing when there is none. The changed area is refreshed.
    void Undo();
    void Redo();

    // ---- Vertex editing (TerrainVertexEdit.cpp) ----------------------------
    // The key (2x + dx, 2y + dy) of a cell's corner.
    static CVertexPosition CornerToVertexKey(int cell, int corner);
    // The cell, corner and height index that a key addresses; keys on the
    // right and bottom border name a corner of the last cell.
    static void VertexKeyToCorner(CVertexPosition key, int* cell, int* corner, int* heightIndex);
    void ClearSelectedVertices();
    // kSelectAdd adds, kSelectToggle toggles, any other mode replaces.
    void SelectVertex(CVertexPosition key, int mode);
    // Widens the dirty rectangle by the cells around the corner's vertex.
    void ExtendDirtyRect(int corner, int cell);
    void ClearDirtyRect();
    // The refresh that ends an edit, an undo or a redo: RefreshDirtyRect,
    // then, when the rectangle is not empty, the scene is asked to rebuild
    // what stands on the ground there.
    void RefreshEdit();
    // 1 when the vertex may not be edited: a cell around it is locked or the
    // edit filter refuses it.
    int IsVertexLocked(CVertexPosition key) const;
    int IsVertexLockedFor(CVertexPosition key, int direction, int height, int32_t passThrough) const;
    // Moves the work height of `key` one unit toward `target`, pulling edge
    // neighbours along to within 8 units; 1 done, 0 stopped by a lock.
    int PropagateHeightStep(CVertexPosition key, int target, int32_t passThrough);

    // ---- Terrain editing (TerrainEdit.cpp) ---------------------------------
    // Raises (raise 1) or lowers every selected vertex by one unit, the
    // surroundings following the brush; one undo step.
    void ApplyHeightEdit(int brush, int raise);
    // One start vertex's walk, recording old heights into `undo`; 0 done, 1
    // refused.
    int StepVertexHeight(CVertexPosition key, CUndoObject& undo, int brush, int raise);
    // Moves every selected vertex to `target` (-1: 4 x its cell's level);
    // one undo step.
    void LevelStroke(int target);
    // Copies the live heights around `vertices` into the work heights.
    void SnapshotWorkHeights(const std::set<CVertexPosition>& vertices);
    // Moves every selected vertex to its target, neighbours within 8 units;
    // 1 done with one undo step, 0 refused with nothing changed.
    int LevelSelection(int32_t passThrough);
    // The dry run of LevelSelection: 1 possible, 0 refused.
    int CanLevelSelection(int32_t passThrough);
    // Replaces the terrain by a flat one at `level`, empties the undo ring
    // and rebuilds the geometry; the caller redraws the colours.
    void NewTerrain(int level);

    // ---- Geometry (MapGeometry.cpp) ----------------------------------------
    void BuildCellVertices(int cell);
    void CalcFaceNormals(int cell);
    void CalcVertexNormals(int cell);
    void BuildAllCellVertices();
    void CalcAllFaceNormals();
    void CalcAllVertexNormals();
    // Fills the next geometry buffer of the ring with the listed tiles, at
    // most kTilesPerBuffer of them.
    void RebuildGeometry(const TerrainTileList& tiles);
    // Draws the current geometry buffer; its triangle count.
    uint32_t DrawGeometryBuffer();
    // Rebuilds what derives from the heights inside the dirty rectangle.
    void RefreshDirtyRect();
    // Copies the listed tiles' vertices into `out` (room for
    // kTilesPerBuffer tiles), as the rebuild does; the bytes written.
    size_t CopyTileVertices(const TerrainTileList& tiles, TerrainVertex* out) const;

    // ---- What the drawing reads (render/MapDraw.h draws the passes) --------
    // The water indices of the listed tiles into `out`, at most `room`; the
    // number written (MapGeometry.cpp).
    uint32_t WriteWaterIndices(const TerrainTileList& tiles, uint32_t* out, uint32_t room) const;
    // The colour of the cover over the height cut at the limit's level
    // (limit / 20, kept within the table's 12 levels).
    static void CutColour(float limit, float out[4]);

    // ---- Colours (TerrainColours.cpp) --------------------------------------
    void RedrawRect(int x, int y, int width, int depth, int flags);

    // ---- Pick (TerrainPick.cpp) --------------------------------------------
    // Follows the ray from the eye point B toward the far point A (terrain
    // object space) over the cells; 1 and the hit point, or 0.
    int PickTerrain(const Vector3& farPoint, const Vector3& eyePoint, Vector3* out) const;

    // ---- State -------------------------------------------------------------
    TerrainGrid Grid;
    // Six vertices and two triangle normals per cell.
    std::vector<TerrainVertex> CellVertices;
    std::vector<Vector3> FaceNormals;

    // Terrain tool settings.
    int32_t Levelling = 1;
    int32_t ToolHeight = 8;
    int32_t Brush = 0;
    int32_t LowerLevelLimit = 0;
    int32_t UpperLevelLimit = 11;

    // The undo ring of the terrain edits.
    CDWUndo UndoRing;

    // The vertex sets of the editors, in key order: the vertices a tool works
    // on, the work list of PropagateHeightStep and the editors' work list.
    std::set<CVertexPosition> SelectedVertices;
    std::set<CVertexPosition> PendingVertices;
    std::set<CVertexPosition> ChangedVertices;
    // The dry-run copy of the heights, laid out like Grid.Heights.
    std::vector<uint8_t> WorkHeights;
    // The active tool's filter, or null.
    TerrainEditFilter EditFilter = nullptr;

    // View settings.
    int32_t HeightCut = 0;
    float ViewHeightLimit = 240.0f;
    int32_t GridFlag = 0;
    int32_t WaterFlag = 1;
    int32_t ToolCursorFlag = 0;

    // The dirty rectangle of an edit: minimum x, minimum y, maximum x,
    // maximum y; empty is (max, max, -1, -1).
    int32_t DirtyRect[4] = {0x7FFFFFFF, 0x7FFFFFFF, -1, -1};

    // The colour layers (ARGB), the colour texture, and the mask layer.
    std::vector<uint32_t> BaseLayer;
    std::vector<uint32_t> StructureLayer;
    std::vector<uint32_t> TrackLayer;
    GfxTexture* ColourTexture = nullptr;
    std::vector<uint8_t> MaskLayer;
    int32_t MaskEnabled = 0;

    std::unique_ptr<CHeightMap> HeightMap;

    // Device resources.
    GfxDevice* Device = nullptr;
    GfxVertexDeclaration* TerrainDeclaration = nullptr;
    GfxVertexDeclaration* WaterDeclaration = nullptr;
    std::array<GfxVertexBuffer*, kGeometryBufferCount> GeometryBuffers{};
    GfxVertexBuffer* WaterBuffer = nullptr;
    int32_t RingIndex = 0;
    GfxVertexBuffer* CurrentGeometry = nullptr;
    uint32_t TriangleCount = 0;
    // The nine terrain textures (kTerrainTextureNames), which the renderer
    // takes from its main texture table (render/MapDraw.h).
    std::array<GfxTexture*, kTerrainTextureCount> Textures{};
    // Identity with translation (-10, 0, +10).
    Matrix4 WorldMatrix;

private:
    void CreateGeometryBuffers();
    void ReleaseGeometryBuffers();
    void CreateWaterBuffer();
    void CreateColourTexture();
    void AllocateDerived();
    void RebuildAllGeometry();
    bool m_Registered = false;
};

// SelectVertex for every key of the list in order; a mode with neither
// kSelectAdd nor kSelectToggle empties the selection first and adds them all.
void SelectVertexList(CMapData& map, const std::vector<CVertexPosition>& keys, int mode);
