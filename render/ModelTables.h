#pragma once
#include "render/ModelTexture.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class CXModel;
class CMappedPackFile;

// One detail level of a model table row: the resource package of its
// textures, the directory and model names, and the model once loaded.
struct ModelLevel {
    int32_t PackageIndex = -1;
    std::string Directory;
    // Empty: the level has no model.
    std::string ModelName;
    CXModel* Model = nullptr;
};

// A row of the static model tables: the footprint in map cells and two
// detail levels, full and low. Event-object rows (and train rows) use the
// full level only.
struct ModelTableRow {
    int8_t SizeX = 0;
    int8_t SizeY = 0;
    ModelLevel Full;
    ModelLevel Low;
};

constexpr int kStructureModelRows = 320;
constexpr int kRailModelRows = 321;
constexpr int kEventObjectModelRows = 26;
// Rows of the full-detail tree models that get the tree fix-ups.
constexpr int kFirstTreeModelRow = 212;
constexpr int kLastTreeModelRow = 219;

extern ModelTableRow g_StructureModels[kStructureModelRows];
extern ModelTableRow g_RailModels[kRailModelRows];
extern ModelTableRow g_EventObjectModels[kEventObjectModelRows];

// The cut models: entry r is the structure row drawn in place of row r when
// the height cut removes the upper part of the structure (its lower storey,
// the "<building>_base" row of the table), -1 when nothing is shown. Filled
// with the tables from their model names.
extern std::array<int32_t, kStructureModelRows> g_CutModelRows;
// The name of the cut model of a building model: "<name>_base"; the three
// finished towers of a code ("b100cmp00" to "b100cmp02") share the cut model
// of the first, and so do the storeys of a tower under construction
// ("b100_a1" to "b100_c1"). Empty for a cut model itself.
std::string CutModelName(std::string_view modelName);

// What the model loaders use of the graphics library while the world loads.
struct ModelLoadContext {
    IModelTextureTables* GLib = nullptr;
};
extern ModelLoadContext* g_pModelLoadContext;

// Stores the graphics library in the context and empties every model
// pointer of the three tables (without releasing: the world release has).
void ClearModelTables(ModelLoadContext* context, IModelTextureTables* glib);
// Loads both levels of every row of a structure-shaped table from the
// archive: the file "<model name>.x" at the archive's root, textures from
// the row's package with package 3 ("models\xpr\share_b") as fallback.
// A level whose file is absent or empty keeps no model; a model whose file
// fails to load is kept (it has no mesh data).
void LoadModelTable(ModelLoadContext* context, ModelTableRow* table, int rowCount, CMappedPackFile& archive);
// The same for the 26 event-object rows, without a fallback package.
void LoadEventObjectModels(ModelLoadContext* context, CMappedPackFile& archive);
// Loads "<directory>\<name>.x" of a row's full level with an explicit
// texture table (train models). 1 when the archive holds the file.
int LoadModelFromPack(IModelTextureTables& glib, CMappedPackFile& archive, ModelTableRow& row, CTextureTable* table);
// Releases and deletes every model of the three tables.
void ReleaseModelTables();
void DeleteXModel(CXModel* model);
// Tree fix-ups of the full-detail tree models, after both archives are read.
void BakeTreeModelTransforms();
void MergeTreeModelSubsets();

// The archive path of a model name: its file-name part (no drive,
// directory or extension) followed by ".x".
std::string ModelFileName(std::string_view modelName);
// The resource package of a structure model name: the package of its
// leading code (a letter and three digits), else the package of its kind
// (farm, sanctuary, road, station, cont, coast, tree, route, sky and the
// landmarks); -1 when none fits.
int StructureModelPackage(std::string_view name);
