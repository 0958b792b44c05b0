/*
 * Turns built-in name lists into three tables of models and fills them from pack archives.
 * BuildTables runs during static initialisation and sets footprints, texture packages, names and
 * cut rows, while the model pointers are still null. Once ClearModelTables has stored the graphics
 * library in the context, the load functions look up the file of a named level, create a model and
 * leave its pointer in the row, which owns it until ReleaseModelTables. The tree functions then
 * change loaded models in place. Code refers to rows by number, so the order of the lists matters.
 */
#include "render/ModelTables.h"

#include "render/MappedPackFile.h"
#include "render/ModelLoader.h"
#include "render/ResourcePackageNames.h"
#include "render/XModel.h"

#include <cctype>
#include <map>

ModelTableRow g_StructureModels[kStructureModelRows];
ModelTableRow g_RailModels[kRailModelRows];
ModelTableRow g_EventObjectModels[kEventObjectModelRows];
std::array<int32_t, kStructureModelRows> g_CutModelRows;
ModelLoadContext* g_pModelLoadContext = nullptr;

namespace {

// Holds no package number: BuildTables derives it from Name through StructureModelPackage, so
// renaming an entry can also change where its textures come from.
struct StructureRowSource {
    const char* Name;
    int8_t SizeX;
    int8_t SizeY;
};

// The position of an entry is its row number. Inserting or removing one shifts the rows behind it,
// and with them the sky range 231 to 235 tested in BuildTables and the tree range 212 to 219 in
// the header. The list must fill all 320 rows, since a missing entry would have a null Name, which
// cannot be turned into a string.
const StructureRowSource kStructureRows[kStructureModelRows] = {
    // 0-9
    {"a000", 1, 1}, {"a001", 1, 1}, {"b000", 2, 2}, {"b001", 1, 1}, {"b003", 1, 1}, {"b004", 1, 1}, {"b005", 2, 2},
    {"b007", 1, 1}, {"b010", 1, 1}, {"b011", 1, 1},
    // 10-19
    {"b013", 1, 1}, {"b014", 1, 1}, {"b100cmp00", 3, 3}, {"b100cmp01", 3, 3}, {"b100cmp02", 3, 3}, {"b101", 2, 2},
    {"b102cmp00", 2, 2}, {"b102cmp01", 2, 2}, {"b102cmp02", 2, 2}, {"b103", 2, 2},
    // 20-29
    {"b104", 3, 3}, {"b200", 1, 1}, {"b203", 1, 1}, {"b205", 1, 1}, {"b210cmp00", 3, 3}, {"b210cmp01", 3, 3},
    {"b210cmp02", 3, 3}, {"b211cmp00", 2, 2}, {"b211cmp01", 2, 2}, {"b211cmp02", 2, 2},
    // 30-39
    {"b212cmp00", 3, 3}, {"b212cmp01", 3, 3}, {"b212cmp02", 3, 3}, {"b213cmp00", 3, 2}, {"b213cmp01", 3, 2},
    {"b213cmp02", 3, 2}, {"b214cmp00", 3, 3}, {"b214cmp01", 3, 3}, {"b214cmp02", 3, 3}, {"b216cmp00", 3, 2},
    // 40-49
    {"b216cmp01", 3, 2}, {"b216cmp02", 3, 2}, {"b217", 2, 1}, {"b219", 2, 2}, {"b220", 3, 4}, {"b221", 2, 2},
    {"b222", 2, 1}, {"c000", 1, 1}, {"d000", 3, 2}, {"d001", 2, 2},
    // 50-59
    {"d003", 5, 4}, {"d004", 2, 1}, {"d005_a1", 1, 1}, {"d005_b1", 1, 1}, {"f000", 4, 2}, {"f001", 3, 2},
    {"f002", 2, 1}, {"g000", 1, 1}, {"h001", 2, 2}, {"h002", 3, 3},
    // 60-69
    {"j001", 1, 1}, {"j002", 1, 1}, {"j003", 2, 1}, {"j004", 1, 1}, {"j005", 1, 1}, {"j006", 1, 1}, {"m002", 3, 3},
    {"m003", 4, 2}, {"m006", 2, 2}, {"o001", 2, 2},
    // 70-79
    {"o002", 3, 2}, {"o003", 1, 1}, {"o004", 2, 1}, {"p000", 2, 1}, {"p002", 5, 2}, {"p003", 4, 4}, {"p007", 5, 6},
    {"p008", 4, 3}, {"p010", 3, 3}, {"p011", 12, 5},
    // 80-89
    {"p013", 2, 1}, {"p014", 3, 2}, {"p016", 5, 5}, {"p017", 5, 2}, {"p021", 4, 3}, {"p022", 2, 3}, {"p023", 4, 2},
    {"p024", 2, 3}, {"p025", 2, 3}, {"p026", 2, 2},
    // 90-99
    {"p028", 3, 3}, {"p030", 3, 3}, {"p031", 4, 4}, {"p032", 2, 3}, {"p033", 1, 2}, {"p034", 2, 2}, {"r000", 1, 1},
    {"s000", 3, 3}, {"t001", 1, 2}, {"t002", 2, 1},
    // 100-109
    {"t003", 2, 3}, {"x000", 5, 5}, {"hana01", 1, 1}, {"house01", 1, 1}, {"nature01", 1, 1}, {"nature01b", 1, 2},
    {"nature02", 1, 1}, {"tanbo01", 1, 1}, {"tanbo02", 1, 2}, {"sanctuary", 1, 1},
    // 110-119
    {"road_cross", 1, 1}, {"road_curve_L", 1, 1}, {"road_curve_R", 1, 1}, {"road_st", 1, 1}, {"road_t", 1, 1},
    {"station_inaka01", 5, 2}, {"station_inaka02", 5, 3}, {"station_inaka03", 5, 4}, {"station_inaka04", 5, 5},
    {"station_inaka05", 5, 6},
    // 120-129
    {"station_inaka01_7", 7, 2}, {"station_inaka02_7", 7, 3}, {"station_inaka03_7", 7, 4},
    {"station_inaka04_7", 7, 5}, {"station_inaka05_7", 7, 6}, {"station_kouka01", 5, 2}, {"station_kouka02", 5, 3},
    {"station_kouka03", 5, 4}, {"station_kouka04", 5, 5}, {"station_kouka05", 5, 6},
    // 130-139
    {"station_kouka01_7", 7, 2}, {"station_kouka02_7", 7, 3}, {"station_kouka03_7", 7, 4},
    {"station_kouka04_7", 7, 5}, {"station_kouka05_7", 7, 6}, {"station_chika01", 5, 2}, {"station_chika02", 5, 3},
    {"station_chika03", 5, 4}, {"station_chika04", 5, 5}, {"station_chika05", 5, 6},
    // 140-149
    {"station_chika01_7", 7, 2}, {"station_chika02_7", 7, 3}, {"station_chika03_7", 7, 4},
    {"station_chika04_7", 7, 5}, {"station_chika05_7", 7, 6}, {"station_sousha01", 5, 2},
    {"station_sousha02", 5, 3}, {"station_sousha03", 5, 4}, {"station_sousha04", 5, 5}, {"station_sousha05", 5, 6},
    // 150-159
    {"station_sousha01_7", 7, 2}, {"station_sousha02_7", 7, 3}, {"station_sousha03_7", 7, 4},
    {"station_sousha04_7", 7, 5}, {"station_sousha05_7", 7, 6}, {"station_kouka_asi", 1, 1},
    {"station_kouka_iri01", 1, 2}, {"station_kouka_iri02", 1, 2}, {"station_ekimae01", 4, 3},
    {"station_ekimae02", 2, 3},
    // 160-169
    {"station_chika01_e", 5, 2}, {"station_chika02_e", 5, 3}, {"station_chika03_e", 5, 4},
    {"station_chika04_e", 5, 5}, {"station_chika05_e", 5, 6}, {"station_chika01_7_e", 7, 2},
    {"station_chika02_7_e", 7, 3}, {"station_chika03_7_e", 7, 4}, {"station_chika04_7_e", 7, 5},
    {"station_chika05_7_e", 7, 6},
    // 170-179
    {"container00", 1, 1}, {"container01", 1, 1}, {"container02", 1, 1}, {"container03", 1, 1},
    {"container04", 1, 1}, {"container05", 1, 1}, {"container06", 1, 1}, {"container07", 1, 1},
    {"container08", 1, 1}, {"b100_a1", 3, 3},
    // 180-189
    {"b100_b1", 3, 3}, {"b100_c1", 3, 3}, {"b102_a1", 2, 2}, {"b102_b1", 2, 2}, {"b102_c1", 2, 2},
    {"b210_a1", 3, 3}, {"b210_b1", 3, 3}, {"b210_c1", 3, 3}, {"b211_a1", 2, 2}, {"b211_b1", 2, 2},
    // 190-199
    {"b211_c1", 2, 2}, {"b212_a1", 3, 3}, {"b212_b1", 3, 3}, {"b212_c1", 3, 3}, {"b213_a1", 3, 2},
    {"b213_b1", 3, 2}, {"b213_c1", 3, 2}, {"b214_a1", 3, 3}, {"b214_b1", 3, 3}, {"b214_c1", 3, 3},
    // 200-209
    {"b216_a1", 3, 2}, {"b216_b1", 3, 2}, {"b216_c1", 3, 2}, {"coast01", 1, 1}, {"coast02", 1, 1},
    {"coast03", 1, 1}, {"coast04", 1, 1}, {"coast05", 1, 1}, {"coast06", 1, 1}, {"coast07", 1, 1},
    // 210-219
    {"coast08", 1, 1}, {"coast09", 1, 1}, {"wood1a", 1, 1}, {"wood1b", 1, 1}, {"wood2a", 1, 1}, {"wood2b", 1, 1},
    {"wood3a", 1, 1}, {"wood3b", 1, 1}, {"wood4a", 1, 1}, {"wood4b", 1, 1},
    // 220-229
    {"tree00a", 1, 1}, {"tree00b", 1, 1}, {"bigben", 1, 1}, {"brandenburger", 4, 3}, {"colosseo", 5, 6},
    {"eiffel", 3, 3}, {"london", 3, 3}, {"rail60", 2, 1}, {"rail61", 2, 1}, {"rail70", 2, 1},
    // 230-239
    {"rail71", 2, 1}, {"sky01", 1, 1}, {"sky02", 1, 1}, {"sky01_cloudy", 1, 1}, {"sky02_cloudy", 1, 1},
    {"sky_star", 1, 1}, {"a000_base", 1, 1}, {"a001_base", 1, 1}, {"b000_base", 2, 2}, {"b001_base", 1, 1},
    // 240-249
    {"b003_base", 1, 1}, {"b004_base", 1, 1}, {"b005_base", 2, 2}, {"b007_base", 1, 1}, {"b010_base", 1, 1},
    {"b011_base", 1, 1}, {"b013_base", 1, 1}, {"b014_base", 1, 1}, {"b100cmp00_base", 3, 3},
    {"b100_a1_base", 3, 3},
    // 250-259
    {"b101_base", 2, 2}, {"b102cmp00_base", 2, 2}, {"b102_a1_base", 2, 2}, {"b103_base", 2, 2},
    {"b104_base", 3, 3}, {"b200_base", 1, 1}, {"b203_base", 1, 1}, {"b205_base", 1, 1}, {"b210cmp00_base", 3, 3},
    {"b210_a1_base", 3, 3},
    // 260-269
    {"b211cmp00_base", 2, 2}, {"b211_a1_base", 2, 2}, {"b212cmp00_base", 3, 3}, {"b212_a1_base", 3, 3},
    {"b213cmp00_base", 3, 2}, {"b213_a1_base", 3, 2}, {"b214cmp00_base", 3, 3}, {"b214_a1_base", 3, 3},
    {"b216cmp00_base", 3, 2}, {"b216_a1_base", 3, 2},
    // 270-279
    {"b217_base", 2, 1}, {"b219_base", 2, 2}, {"b220_base", 3, 4}, {"b221_base", 2, 2}, {"b222_base", 2, 1},
    {"d000_base", 3, 2}, {"d001_base", 2, 2}, {"d003_base", 5, 4}, {"d004_base", 2, 1}, {"f000_base", 4, 2},
    // 280-289
    {"f001_base", 3, 2}, {"f002_base", 2, 1}, {"g000_base", 1, 1}, {"h001_base", 2, 2}, {"h002_base", 3, 3},
    {"m002_base", 3, 3}, {"m003_base", 4, 2}, {"m006_base", 2, 2}, {"o001_base", 2, 2}, {"o002_base", 3, 2},
    // 290-299
    {"o003_base", 1, 1}, {"o004_base", 2, 1}, {"p002_base", 5, 2}, {"p003_base", 4, 4}, {"p007_base", 5, 6},
    {"p008_base", 4, 3}, {"p010_base", 3, 3}, {"p011_base", 12, 5}, {"p014_base", 3, 2}, {"p016_base", 5, 5},
    // 300-309
    {"p017_base", 5, 2}, {"p023_base", 4, 2}, {"p025_base", 2, 3}, {"p026_base", 2, 2}, {"p028_base", 3, 3},
    {"p030_base", 3, 3}, {"p034_base", 2, 2}, {"r000_base", 1, 1}, {"s000_base", 3, 3}, {"t001_base", 1, 2},
    // 310-319
    {"t002_base", 2, 1}, {"t003_base", 2, 3}, {"x000_base", 5, 5}, {"station_ekimae01_base", 4, 3},
    {"station_ekimae02_base", 2, 3}, {"bigben_base", 1, 1}, {"brandenburger_base", 4, 3}, {"colosseo_base", 5, 6},
    {"eiffel_base", 3, 3}, {"london_base", 3, 3},
};

// Package is given outright here, because it is not derived from the name as for structures.
// Directory is stored in the row and handed on by LoadModelFromPack, but LoadLevel builds its path
// from the model name alone.
struct EventRowSource {
    const char* Directory;
    const char* Name;
    int32_t Package;
};

// The last three entries, rows 23 to 25, have package -1. As LoadEventObjectModels passes -1 for
// the fallback too, these rows name no texture package at all.
const EventRowSource kEventRows[kEventObjectModelRows] = {
    {"airship", "airdhip", 4},      {"airship", "airdhip2", 4},  {"heri", "heri", 4},
    {"heri", "heri_b", 4},          {"kamome", "kamome", 4},     {"plane", "jet", 4},
    {"plane", "jet2", 4},           {"santa", "santa", 4},       {"ships", "fu_01", 4},
    {"ships", "fu_00", 4},          {"ships", "container01", 4}, {"ships", "container02", 4},
    {"ships", "container03", 4},    {"ships", "container04", 4}, {"ufo", "ufo", 4},
    {"ufo", "ufo2", 4},             {"whale", "whale", 4},       {"truck", "truck_a", 5},
    {"truck", "truck_b", 5},        {"truck", "truck_c01", 5},   {"truck", "truck_c02", 5},
    {"crane", "crane", 6},          {"crane", "arm", 6},         {"arrow", "arrow", -1},
    {"box", "naka", -1},            {"box", "soto", -1},
};

// The 61 track pieces, in the order of the rail rows.
const char* const kTrackPieces[61] = {
    "cross_00", "cross_01", "cross_02", "cv_00",    "cv_01",    "cv_02",    "cv_03",    "cv_04",    "cv_05",
    "cv_06",    "cv_07",    "dbl_00",   "dbl_01",   "ptcvl_00", "ptcvl_01", "ptcvl_02", "ptcvl_03", "ptcvl_04",
    "ptcvl_05", "ptcvl_06", "ptcvl_07", "ptcvr_00", "ptcvr_01", "ptcvr_02", "ptcvr_03", "ptcvr_04", "ptcvr_05",
    "ptcvr_06", "ptcvr_07", "sc2l_00",  "sc2l_01",  "sc2l_02",  "sc2l_03",  "sc2r_00",  "sc2r_01",  "sc2r_02",
    "sc2r_03",  "scl_00",   "scl_01",   "scr_00",   "scr_01",   "slip_00",  "slip_01",  "slip_02",  "slip_03",
    "slip_04",  "slip_05",  "slip_06",  "slip_07",  "st_00",    "st_01",    "st_02",    "st_03",    "st_04",
    "st_05",    "st_06",    "st_07",    "st_08",    "st_09",    "st_10",    "st_11",
};

// These follow two runs of 61 pieces, so the first entry becomes row 122. The third to sixth,
// "rl_koubai01" to "rl_koubai00m_box", land on rows 124 to 127, which BuildTables treats specially
// by number.
const char* const kRailSpecialRows[13] = {
    "rl_bridge01", "rl_bridge03", "rl_koubai01", "rl_koubai02", "rl_koubai00m", "rl_koubai00m_box", "asi01",
    "asi02",       "asi03",       "fumikiri",    "fumikiri_b",  "tunnel",       "rl_koubai00",
};

// Fallback texture packages.
constexpr int kStructureFallbackPackage = 3; // models\xpr\share_b
constexpr int kTrainFallbackPackage = 2;     // models\train\share

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr shortens the count to what the text has, so a text shorter than the prefix compares
    // unequal instead of being read past its end.
    return text.substr(0, prefix.size()) == prefix;
}

// Both levels share the package and the directory and differ in the name: "b101" gets the low
// level "b101_lo". Without a low level the name stays empty, which makes LoadLevel skip it. The
// model pointers start out null.
void SetRow(ModelTableRow& row, int8_t sizeX, int8_t sizeY, int32_t package, const char* directory,
            const std::string& name, bool lowLevel)
{
    row.SizeX = sizeX;
    row.SizeY = sizeY;
    row.Full = ModelLevel{package, directory, name, nullptr};
    row.Low = lowLevel ? ModelLevel{package, directory, name + "_lo", nullptr} : ModelLevel{package, directory, "", nullptr};
}

bool BuildTables()
{
    // Structures come first because the cut rows at the end of this function are looked up among
    // their finished names.
    for (int i = 0; i < kStructureModelRows; ++i) {
        const StructureRowSource& source = kStructureRows[i];
        // The sky models (rows 231 to 235) have no low level.
        const bool low = i < 231 || i > 235;
        SetRow(g_StructureModels[i], source.SizeX, source.SizeY, StructureModelPackage(source.Name), "xbg",
               source.Name, low);
    }

    // Rails: 61 plain pieces, 61 "rl_h_" pieces, 13 specials, then the
    // "rl_t_" pieces plain, with "_k" and with "_e", and three more.
    std::string names[kRailModelRows];
    // Runs through all five groups, so each starts where the one before ended: 0, 61, 122, 135 and
    // 318. The total 61 + 61 + 13 + 183 + 3 must stay equal to kRailModelRows, or names would be
    // written past the array or left empty.
    int r = 0;
    for (const char* piece : kTrackPieces)
        names[r++] = std::string("rl_") + piece;
    for (const char* piece : kTrackPieces)
        names[r++] = std::string("rl_h_") + piece;
    for (const char* special : kRailSpecialRows)
        names[r++] = special;
    // The suffix is the outer loop, so the 61 pieces of one variant stay together. Piece p is
    // found at rows p, 61 + p, 135 + p, 196 + p and 257 + p; "st_00", piece 49, therefore has rows
    // 49, 110, 184, 245 and 306.
    for (const char* suffix : {"", "_k", "_e"})
        for (const char* piece : kTrackPieces)
            names[r++] = std::string("rl_t_") + piece + suffix;
    names[r++] = "rl_koubai00_d";
    names[r++] = "rl_koubai00_u";
    names[r++] = "tunnel_e";
    for (int i = 0; i < kRailModelRows; ++i) {
        // Rows 124 to 127 get a footprint of 1 x 4 cells, while the other rail rows keep 0 x 0.
        const bool tall = i >= 124 && i <= 127;
        // Rows 126 and 127, "rl_koubai00m" and "rl_koubai00m_box", get package -1 instead of 100
        // and have no low level.
        const bool boxRow = i == 126 || i == 127;
        SetRow(g_RailModels[i], tall ? 1 : 0, tall ? 4 : 0, boxRow ? -1 : 100, "xbg", names[i], !boxRow);
    }

    for (int i = 0; i < kEventObjectModelRows; ++i) {
        const EventRowSource& source = kEventRows[i];
        SetRow(g_EventObjectModels[i], 1, 1, source.Package, source.Directory, source.Name, false);
    }

    // Each building row to the row of its cut model, where the table has one.
    std::map<std::string, int32_t, std::less<>> rowsByName;
    // All names are entered before the first lookup, because a cut model stands further down the
    // table than its building. If a name occurred twice, emplace would keep the lower row.
    for (int i = 0; i < kStructureModelRows; ++i)
        rowsByName.emplace(g_StructureModels[i].Full.ModelName, i);
    for (int i = 0; i < kStructureModelRows; ++i) {
        // "b101" in row 15 asks for "b101_base" and gets row 250. "wood1a" asks for "wood1a_base",
        // which the table lacks, and gets -1. Rows that are cut models themselves yield an empty
        // name, which matches no row, so they get -1 as well.
        const auto cut = rowsByName.find(CutModelName(g_StructureModels[i].Full.ModelName));
        g_CutModelRows[static_cast<size_t>(i)] = cut == rowsByName.end() ? -1 : cut->second;
    }
    return true;
}

// Exists for the side effect of its initialiser. Objects of one source file are initialised in the
// order of their definition, so this line must stay below the three tables: their strings have to
// be constructed before BuildTables assigns to them.
const bool g_TablesBuilt = BuildTables();

// Texture tables that have nothing: used when no graphics library is given.
class NoTextureTables : public IModelTextureTables {
public:
    CTextureTable* GetCurrentTextureTable() override { return nullptr; }
    void SetCurrentTextureTable(CTextureTable*) override {}
    CTextureTable* GetPackageTextureTable(int) override { return nullptr; }
    XTexture* FindTexture(CTextureTable*, const char*) override { return nullptr; }
};

IModelTextureTables& TablesOf(ModelLoadContext* context)
{
    // One shared object is enough because it has no state. It lets the loaders work through a
    // reference even when the context or its library is null.
    static NoTextureTables none;
    return context && context->GLib ? *context->GLib : static_cast<IModelTextureTables&>(none);
}

// Leaves level.Model as it was when the level is unnamed or the archive has no data for it.
// Otherwise the pointer is overwritten without a look at the old one, so a table that still holds
// models has to go through ReleaseModelTables before it is loaded again.
void LoadLevel(IModelTextureTables& tables, ModelLevel& level, int fallbackPackage, CMappedPackFile& archive)
{
    if (level.ModelName.empty())
        return;
    const std::string file = ModelFileName(level.ModelName);
    const uint32_t size = archive.GetSize(file.c_str());
    // A size of 0 skips the data request, so an absent file and an empty one both end at the null
    // check below.
    const unsigned char* data = size ? archive.GetData(file.c_str()) : nullptr;
    if (!data)
        return;
    auto* model = new CXModel;
    LoadModelFromPackage(tables, *model, level.PackageIndex, fallbackPackage, data, size);
    // The model is stored whatever the loader made of the data, so a non-null pointer means that
    // the file was there, not that the model has meshes.
    level.Model = model;
}

// The row count is deduced from the array type, so this takes the tables themselves and not a
// pointer to a row. The action is a plain function pointer; a lambda passed here must capture
// nothing.
template <size_t N>
void ForEachModel(ModelTableRow (&table)[N], void (*action)(ModelLevel&))
{
    for (ModelTableRow& row : table) {
        action(row.Full);
        action(row.Low);
    }
}

} // namespace

// Tries the code form first: "b100cmp02" begins with a letter and three digits, so its first four
// characters give the package "models\xpr\b100". Names of another form, such as "wood1a", fall
// through to the prefix list, which leads to "models\xpr\tree".
int StructureModelPackage(std::string_view name)
{
    // The length test has to come first because the others index up to name[3]. The casts are
    // needed since isdigit is undefined for negative char values.
    if (name.size() >= 4 && name[0] >= 'a' && name[0] <= 'x' && std::isdigit(static_cast<unsigned char>(name[1])) &&
        std::isdigit(static_cast<unsigned char>(name[2])) && std::isdigit(static_cast<unsigned char>(name[3]))) {
        return FindResourcePackage(std::string("models\\xpr\\") + std::string(name.substr(0, 4)));
    }
    static const struct {
        const char* Prefix;
        const char* Package;
    } kKinds[] = {
        {"hana", "farm"},           {"house", "farm"},         {"nature", "farm"},
        {"tanbo", "farm"},          {"sanctuary", "sanctuary"}, {"road", "road"},
        {"station", "station"},     {"container", "cont"},     {"coast", "coast"},
        {"wood", "tree"},           {"tree", "tree"},          {"rail", "route"},
        {"sky", "sky"},             {"bigben", "bigben"},      {"brandenburger", "brandenburger"},
        {"colosseo", "colosseo"},   {"eiffel", "eiffel"},      {"london", "london"},
    };
    // The first matching prefix wins, so a new prefix that begins with an existing one would have
    // to stand before it.
    for (const auto& kind : kKinds)
        if (StartsWith(name, kind.Prefix))
            return FindResourcePackage(std::string("models\\xpr\\") + kind.Package);
    return -1;
}

// Normalises the name to the variant that has a cut model, then appends the suffix. "b100cmp02"
// becomes "b100cmp00_base", and "b100_c1" becomes "b100_a1_base". The result is just a name:
// "d005_b1" gives "d005_a1_base", for which the table has no row.
std::string CutModelName(std::string_view modelName)
{
    constexpr std::string_view kCutSuffix = "_base";
    if (modelName.empty() || modelName.ends_with(kCutSuffix))
        return {};
    std::string building(modelName);
    // "<code>cmp01", "<code>cmp02": the finished tower's other heights.
    if (const size_t cmp = building.rfind("cmp"); cmp != std::string::npos && cmp + 5 == building.size())
        building.replace(cmp + 3, 2, "00");
    // "<code>_b1", "<code>_c1": the storeys above the ground floor.
    if (building.size() > 3 && building[building.size() - 3] == '_' && building.back() == '1' &&
        (building[building.size() - 2] == 'b' || building[building.size() - 2] == 'c'))
        building[building.size() - 2] = 'a';
    return building + std::string(kCutSuffix);
}

std::string ModelFileName(std::string_view modelName)
{
    // The directory is removed before the extension is looked for, so a dot in a directory name
    // cannot cut the text short: "a.b\c" gives "c.x". Names without a separator or a dot simply
    // gain the ending.
    const size_t cut = modelName.find_last_of("\\/:");
    std::string_view file = cut == std::string_view::npos ? modelName : modelName.substr(cut + 1);
    const size_t dot = file.rfind('.');
    if (dot != std::string_view::npos)
        file = file.substr(0, dot);
    return std::string(file) + ".x";
}

void ClearModelTables(ModelLoadContext* context, IModelTextureTables* glib)
{
    if (context)
        context->GLib = glib;
    // The pointers are just forgotten here, so a model still held by a table at this point would
    // be lost. ReleaseModelTables has to run first when models are loaded.
    auto clear = [](ModelLevel& level) { level.Model = nullptr; };
    ForEachModel(g_StructureModels, clear);
    ForEachModel(g_RailModels, clear);
    ForEachModel(g_EventObjectModels, clear);
}

// The caller vouches for rowCount, which must not exceed the rows behind the pointer. Rows without
// a low level need no special case, as LoadLevel returns at once for an empty name.
void LoadModelTable(ModelLoadContext* context, ModelTableRow* table, int rowCount, CMappedPackFile& archive)
{
    IModelTextureTables& tables = TablesOf(context);
    for (int i = 0; i < rowCount; ++i) {
        LoadLevel(tables, table[i].Full, kStructureFallbackPackage, archive);
        LoadLevel(tables, table[i].Low, kStructureFallbackPackage, archive);
    }
}

void LoadEventObjectModels(ModelLoadContext* context, CMappedPackFile& archive)
{
    IModelTextureTables& tables = TablesOf(context);
    // Only the full level is loaded, since BuildTables gives these rows no low name.
    for (ModelTableRow& row : g_EventObjectModels)
        LoadLevel(tables, row.Full, -1, archive);
}

// Unlike LoadLevel, this keeps the directory in the path and takes textures from the table passed
// in, so the row's PackageIndex plays no part. On 0 the row is unchanged; 1 does not tell whether
// the data could be parsed.
int LoadModelFromPack(IModelTextureTables& glib, CMappedPackFile& archive, ModelTableRow& row, CTextureTable* table)
{
    const std::string file = row.Full.Directory + "\\" + row.Full.ModelName + ".x";
    const uint32_t size = archive.GetSize(file.c_str());
    const unsigned char* data = size ? archive.GetData(file.c_str()) : nullptr;
    if (!data)
        return 0;
    auto* model = new CXModel;
    LoadModelWithTextureTable(glib, *model, table, data, size, row.Full.Directory.c_str());
    row.Full.Model = model;
    return 1;
}

// Release runs while the object still exists, then the memory is freed. The caller must drop its
// own pointer afterwards, as ReleaseModelTables does.
void DeleteXModel(CXModel* model)
{
    if (!model)
        return;
    model->Release();
    delete model;
}

void ReleaseModelTables()
{
    auto release = [](ModelLevel& level) {
        DeleteXModel(level.Model);
        // Nulling the pointer makes a second release harmless, as DeleteXModel ignores null, and
        // lets the tree functions skip the row.
        level.Model = nullptr;
    };
    ForEachModel(g_StructureModels, release);
    ForEachModel(g_RailModels, release);
    ForEachModel(g_EventObjectModels, release);
}

// Covers "wood1a" to "wood4b", rows 212 to 219, at the full level; the "_lo" models and the
// "tree00" rows are left alone. Rows whose file was absent have a null model and are passed over.
void BakeTreeModelTransforms()
{
    // Once: the tree files place their quads with frame transforms that are
    // meant to be applied a single time.
    for (int i = kFirstTreeModelRow; i <= kLastTreeModelRow; ++i)
        if (CXModel* model = g_StructureModels[i].Full.Model)
            model->BakeFrameTransforms();
}

// Works on the same eight rows as the transform step, but on every mesh container of a model. It
// has to follow loading, because before that the pointers are null and the loop would do nothing.
void MergeTreeModelSubsets()
{
    for (int i = kFirstTreeModelRow; i <= kLastTreeModelRow; ++i)
        if (CXModel* model = g_StructureModels[i].Full.Model)
            for (CXMeshContainer* container : model->Meshes)
                container->MergeSubsets();
}
