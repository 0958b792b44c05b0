/*
 * Checks the fixed model tables and the loading that fills them from a pack file. A row's name
 * gives the file to read, and its package index says where the model's textures are looked up
 * first, before a fallback package that depends on the kind of table. The load tests write small
 * archives, clear the tables to bind a texture library, load, and then inspect the models. The
 * tables are global, so the models in them have to be released after each test. Much of the code
 * that uses rows does so by number, so the tests pin names to exact positions.
 */
#include "render/MappedPackFile.h"
#include "render/ModelTables.h"
#include "render/PackFileWriter.h"
#include "render/ResourcePackageNames.h"
#include "render/XFileWriter.h"
#include "render/XModel.h"

#include "render/FakeModelTextures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ModelTablesTest, PackageNames)
{
    EXPECT_STREQ(g_ResourcePackageNames[0], "Resource");
    EXPECT_STREQ(g_ResourcePackageNames[7], "models\\xpr\\sky");
    EXPECT_STREQ(g_ResourcePackageNames[105], "models\\xpr\\london");
    // The leading part of a name selects its package, so b100cmp01 and b100_a1_base both give 20.
    // Several families can share one package, as hana, house, nature and tanbo do with 93. A name
    // that matches nothing gives -1.
    const struct {
        const char* Name;
        int Package;
    } cases[] = {
        {"a000", 8},         {"b100cmp01", 20},       {"b100_a1_base", 20}, {"d005_b1", 44},
        {"x000_base", 92},   {"hana01", 93},          {"house01", 93},      {"nature01b", 93},
        {"tanbo02", 93},     {"sanctuary", 94},       {"road_curve_L", 95}, {"station_kouka_iri02", 96},
        {"container08", 97}, {"coast09", 98},         {"wood4b", 99},       {"tree00a", 99},
        {"rail71", 100},     {"sky_star", 7},         {"bigben", 101},      {"brandenburger_base", 102},
        {"colosseo", 103},   {"eiffel_base", 104},    {"london", 105},      {"unknown", -1},
        {"z123", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StructureModelPackage(c.Name), c.Package) << c.Name;
    // A structure name without a package would look for its textures in the fallback package
    // alone, so each row of the table must resolve.
    for (int i = 0; i < kStructureModelRows; ++i)
        EXPECT_NE(g_StructureModels[i].Full.PackageIndex, -1) << g_StructureModels[i].Full.ModelName;
}

TEST(ModelTablesTest, RowsAndTheirLowDetailLevels)
{
    const ModelTableRow& first = g_StructureModels[0];
    EXPECT_EQ(first.Full.ModelName, "a000");
    EXPECT_EQ(first.Low.ModelName, "a000_lo");
    EXPECT_EQ(first.Low.PackageIndex, first.Full.PackageIndex);
    EXPECT_EQ(first.Full.Directory, "xbg");
    EXPECT_EQ(g_StructureModels[79].Full.ModelName, "p011");
    EXPECT_EQ(g_StructureModels[79].SizeX, 12);
    EXPECT_EQ(g_StructureModels[79].SizeY, 5);
    EXPECT_EQ(g_StructureModels[319].Full.ModelName, "london_base");
    // These five rows have only a full model. Rows 230 and 236 on either side do have a low level,
    // which pins both ends of the range.
    for (int row = 231; row <= 235; ++row) {
        EXPECT_FALSE(g_StructureModels[row].Full.ModelName.empty());
        EXPECT_TRUE(g_StructureModels[row].Low.ModelName.empty()) << row;
    }
    EXPECT_EQ(g_StructureModels[230].Low.ModelName, "rail71_lo");
    EXPECT_EQ(g_StructureModels[236].Low.ModelName, "a000_base_lo");

    // The track pieces come in five runs of 61 rows: 0 to 60, 61 to 121, 135 to 195, 196 to 256
    // and 257 to 317. The entries check the first and last row of each run, so a row inserted or
    // removed anywhere between them shifts a name and fails.
    const struct {
        int Row;
        const char* Name;
    } rails[] = {
        {0, "rl_cross_00"},        {60, "rl_st_11"},          {61, "rl_h_cross_00"},
        {121, "rl_h_st_11"},       {122, "rl_bridge01"},      {126, "rl_koubai00m"},
        {127, "rl_koubai00m_box"}, {134, "rl_koubai00"},      {135, "rl_t_cross_00"},
        {195, "rl_t_st_11"},       {196, "rl_t_cross_00_k"},  {256, "rl_t_st_11_k"},
        {257, "rl_t_cross_00_e"},  {317, "rl_t_st_11_e"},     {318, "rl_koubai00_d"},
        {319, "rl_koubai00_u"},    {320, "tunnel_e"},
    };
    for (const auto& r : rails)
        EXPECT_EQ(g_RailModels[r.Row].Full.ModelName, r.Name) << r.Row;
    for (int row = 0; row < kRailModelRows; ++row) {
        const ModelTableRow& rail = g_RailModels[row];
        // Rows 124 to 127 alone carry a size, 1 x 4; the other rails have 0 x 0. Of these four,
        // rows 126 and 127 also have no package and no low level.
        const bool tall = row >= 124 && row <= 127;
        EXPECT_EQ(rail.SizeX, tall ? 1 : 0) << row;
        EXPECT_EQ(rail.SizeY, tall ? 4 : 0) << row;
        const bool box = row == 126 || row == 127;
        EXPECT_EQ(rail.Full.PackageIndex, box ? -1 : 100) << row;
        EXPECT_EQ(rail.Low.ModelName.empty(), box) << row;
    }

    EXPECT_EQ(g_EventObjectModels[0].Full.ModelName, "airdhip");
    EXPECT_EQ(g_EventObjectModels[0].Full.Directory, "airship");
    EXPECT_EQ(g_EventObjectModels[17].Full.PackageIndex, 5);
    EXPECT_EQ(g_EventObjectModels[22].Full.ModelName, "arm");
    EXPECT_EQ(g_EventObjectModels[22].Full.PackageIndex, 6);
    EXPECT_EQ(g_EventObjectModels[25].Full.PackageIndex, -1);
    // Event objects take up a single cell in x and have no low level, so their full model serves
    // at any distance.
    for (const ModelTableRow& row : g_EventObjectModels) {
        EXPECT_EQ(row.SizeX, 1);
        EXPECT_TRUE(row.Low.ModelName.empty());
    }
}

TEST(ModelTablesTest, CutModelRowsNameTheLowerStoreyOfTheirBuilding)
{
    // Cut holds the row of the cut model, or -1 where there is none. Several buildings may share
    // one cut row, as rows 12, 13 and 14 share 248.
    const struct {
        int Row;
        int Cut;
    } cases[] = {
        {0, 236},   // a000 -> a000_base
        {11, 247},  // b014
        {12, 248},  // the three finished b100 towers share b100cmp00_base
        {13, 248},
        {14, 248},
        {179, 249}, // and the three storeys of a b100 tower under construction b100_a1_base
        {180, 249},
        {181, 249},
        {202, 269}, // b216_c1 -> b216_a1_base
        {19, 253},  // b103, the hotel
        {44, 272},  // b220, the large office building
        {101, 312}, // x000
        {158, 313}, // the station square
        {222, 315}, // bigben
        {226, 319}, // london
        {47, -1},   // c000 has no cut model
        {52, -1},   // d005_a1: an underground mall, no cut model
        {60, -1},   // j001
        {110, -1},  // road_cross
        {119, -1},  // a station's platforms
        {212, -1},  // trees
        {236, -1},  // a cut model has none of its own
        {319, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(g_CutModelRows[static_cast<size_t>(c.Row)], c.Cut) << g_StructureModels[c.Row].Full.ModelName;
    // Every cut model row is one of the "_base" rows and is used.
    std::vector<bool> used(kStructureModelRows, false);
    for (int row = 0; row < kStructureModelRows; ++row) {
        // -1 has to be skipped before it is used as an index into the model table.
        const int cut = g_CutModelRows[static_cast<size_t>(row)];
        if (cut < 0)
            continue;
        ASSERT_LT(cut, kStructureModelRows);
        EXPECT_TRUE(g_StructureModels[cut].Full.ModelName.ends_with("_base")) << row;
        // A cut model takes the place of its building on the same cells, so the two footprints
        // must agree or it would be centred differently.
        EXPECT_EQ(g_StructureModels[cut].SizeX, g_StructureModels[row].SizeX) << row;
        EXPECT_EQ(g_StructureModels[cut].SizeY, g_StructureModels[row].SizeY) << row;
        used[static_cast<size_t>(cut)] = true;
    }
    // Together with the loop above, this shows that the rows from 236 to the end are exactly the
    // cut models and that none is left without a building.
    for (int row = 236; row < kStructureModelRows; ++row)
        EXPECT_TRUE(used[static_cast<size_t>(row)]) << g_StructureModels[row].Full.ModelName;

    // The finished variants cmp01, cmp02 and so on map to cmp00_base, and the construction stages
    // to a1_base. Other names just gain "_base". A name that already ends in "_base" gives an
    // empty string, so the lookup cannot chain.
    EXPECT_EQ(CutModelName("b212cmp02"), "b212cmp00_base");
    EXPECT_EQ(CutModelName("b212_b1"), "b212_a1_base");
    EXPECT_EQ(CutModelName("eiffel"), "eiffel_base");
    EXPECT_EQ(CutModelName("eiffel_base"), "");
    EXPECT_EQ(CutModelName(""), "");
}

TEST(ModelTablesTest, ModelFileNames)
{
    EXPECT_EQ(ModelFileName("b000"), "b000.x");
    // Anything up to the last backslash, slash or colon is dropped, and the extension becomes a
    // lower-case ".x" whether or not the name had one.
    EXPECT_EQ(ModelFileName("models\\b000.x"), "b000.x");
    EXPECT_EQ(ModelFileName("c:b000.X"), "b000.x");
    EXPECT_EQ(ModelFileName("dir/sky01_lo"), "sky01_lo.x");
}

// A one-triangle model whose material names `texture`.
std::string TriangleModel(const std::string& texture)
{
    // The single face uses material 0, so a test can read the outcome of the texture lookup from
    // Meshes[0]->Materials[0].
    XWriteFile file;
    file.Frames.emplace_back();
    file.Frames[0].Name = "Root";
    XWriteMesh mesh;
    mesh.Positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    mesh.Faces = {{0, 1, 2}};
    mesh.FaceMaterials = {0};
    XWriteMaterial material;
    material.TextureFileName = texture;
    mesh.Materials = {material};
    file.Frames[0].Meshes.push_back(mesh);
    return WriteXFile(file, XFileEncoding::Binary);
}

class ModelTableLoadTest : public ::testing::Test {
protected:
    // This also runs when an ASSERT ends a test early, so no model stays in the global tables. A
    // test that has already released them itself gets a second, harmless release here.
    void TearDown() override { ReleaseModelTables(); }
    // The tables' models hold made-up textures until the tear-down.
    FakeTextureReferences m_References;
};

TEST_F(ModelTableLoadTest, LevelsLoadFromTheArchiveRootWithTheirFallbacks)
{
    TempDir dir(true);
    CPackFileWriter writer;
    // ASSERT_TRUE inside a lambda leaves only the lambda. A failed add marks the test as failed,
    // but the body continues.
    const auto add = [&](const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(writer.AddFile(path, bytes.data(), bytes.size()));
    };
    // The full model names a texture found only in package 3, and the low one a texture found only
    // in package 8, the row's own package. One row thus covers both the fallback and the direct
    // lookup.
    add("a000.x", TriangleModel("shared.tga"));
    add("a000_lo.x", TriangleModel("a000.tga"));
    add("sky01.x", TriangleModel("sky.tga"));
    add("b000.x", "");                  // empty: no model
    add("b001.x", "not an x file");     // damaged: stored without mesh data
    add("rl_koubai00m.x", TriangleModel("x.tga"));
    add("airdhip.x", TriangleModel("shared.tga"));
    add("arrow.x", TriangleModel("arrow.tga"));
    // The one entry stored under a directory. Table models are looked up by bare file name at the
    // archive root, even though their rows name a directory.
    add("train\\t01.x", TriangleModel("t01.tga"));
    ASSERT_TRUE(writer.WriteFile("models.bin"));
    CMappedPackFile archive;
    ASSERT_EQ(archive.Open("models.bin"), 1);

    FakeModelTextures textures;
    XTexture* shared = textures.Add(3, "shared.tga");
    XTexture* own = textures.Add(8, "a000.tga");
    textures.Add(2, "t01.tga");
    textures.Add(4, "arrow.tga");
    ModelLoadContext context;
    // This must come before loading: it ties the context to the texture library in which the loads
    // look up their materials.
    ClearModelTables(&context, &textures);
    EXPECT_EQ(context.GLib, &textures);
    LoadModelTable(&context, g_StructureModels, kStructureModelRows, archive);
    LoadModelTable(&context, g_RailModels, kRailModelRows, archive);
    LoadEventObjectModels(&context, archive);

    // Structure rows: own package, then package 3.
    CXModel* a000 = g_StructureModels[0].Full.Model;
    ASSERT_NE(a000, nullptr);
    EXPECT_EQ(a000->PackageIndex, 8);
    EXPECT_EQ(a000->FallbackPackageIndex, 3);
    EXPECT_EQ(a000->Meshes[0]->Materials[0].Texture, shared);
    ASSERT_NE(g_StructureModels[0].Low.Model, nullptr);
    EXPECT_EQ(g_StructureModels[0].Low.Model->Meshes[0]->Materials[0].Texture, own);
    // Missing rows stay empty; an empty file gives no model; a damaged one
    // is kept without mesh data.
    EXPECT_EQ(g_StructureModels[1].Full.Model, nullptr);
    EXPECT_EQ(g_StructureModels[2].Full.Model, nullptr);
    ASSERT_NE(g_StructureModels[3].Full.Model, nullptr);
    // A damaged file still gives a non-null model, so a null check alone does not prove that there
    // is geometry to draw.
    EXPECT_FALSE(g_StructureModels[3].Full.Model->HasMeshData());
    // Sky rows and the box rails load one model each.
    EXPECT_NE(g_StructureModels[231].Full.Model, nullptr);
    EXPECT_EQ(g_StructureModels[231].Low.Model, nullptr);
    ASSERT_NE(g_RailModels[126].Full.Model, nullptr);
    // With package -1 the row's own lookup is skipped, and package 3 is the only place left to
    // search.
    EXPECT_EQ(g_RailModels[126].Full.Model->PackageIndex, -1);
    EXPECT_EQ(g_RailModels[126].Full.Model->FallbackPackageIndex, 3);

    // Event rows: no fallback package; package -1 finds nothing at all.
    CXModel* airship = g_EventObjectModels[0].Full.Model;
    ASSERT_NE(airship, nullptr);
    EXPECT_EQ(airship->FallbackPackageIndex, -1);
    // The file a000.x names this same texture and finds it through its fallback. Event objects
    // have no fallback, so here the pointer stays null while the model itself still loads.
    EXPECT_EQ(airship->Meshes[0]->Materials[0].Texture, nullptr) << "shared.tga is only in package 3";
    CXModel* arrow = g_EventObjectModels[23].Full.Model;
    ASSERT_NE(arrow, nullptr);
    // The library holds arrow.tga only in package 4, which this row does not search.
    EXPECT_EQ(arrow->Meshes[0]->Materials[0].Texture, nullptr);

    // Train models: "<directory>\<name>.x" with fallback package 2.
    ModelTableRow train;
    train.Full.Directory = "train";
    train.Full.ModelName = "t01";
    // The null last argument goes with a row that belongs to no table. The return value is 1 for a
    // loaded model and 0 for a name the archive does not hold, in which case the row's pointer
    // stays null.
    EXPECT_EQ(LoadModelFromPack(textures, archive, train, nullptr), 1);
    ASSERT_NE(train.Full.Model, nullptr);
    EXPECT_EQ(train.Full.Model->FallbackPackageIndex, 2);
    EXPECT_EQ(train.Full.Model->PackageIndex, -1);
    EXPECT_EQ(train.Full.Model->Meshes[0]->Materials[0].Texture, textures.Get(2, "t01.tga"));
    // This row is a local variable that ReleaseModelTables does not know about, so its model has
    // to be deleted here.
    DeleteXModel(train.Full.Model);
    ModelTableRow missing;
    missing.Full.Directory = "train";
    missing.Full.ModelName = "t02";
    EXPECT_EQ(LoadModelFromPack(textures, archive, missing, nullptr), 0);
    EXPECT_EQ(missing.Full.Model, nullptr);

    // Release empties exactly the stored models.
    ReleaseModelTables();
    EXPECT_EQ(g_StructureModels[0].Full.Model, nullptr);
    EXPECT_EQ(g_EventObjectModels[0].Full.Model, nullptr);
}

TEST_F(ModelTableLoadTest, TreeModelsAreBakedOnceAndMerged)
{
    TempDir dir(true);
    XWriteFile file;
    file.Frames.emplace_back();
    XWriteFrame& root = file.Frames[0];
    root.Name = "Tree";
    root.HasTransform = true;
    root.Transform = Matrix4::Identity();
    // Row 3 holds the translation in row-vector form, so the frame lifts the mesh by 2 in y.
    root.Transform.m[3][1] = 2.0f;
    XWriteMesh mesh;
    mesh.Positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {3, 0, 0}};
    mesh.Faces = {{0, 1, 2}, {3, 4, 5}};
    mesh.FaceMaterials = {0, 1};
    XWriteMaterial leaf;
    leaf.TextureFileName = "leaf.tga";
    // Two materials with equal content give the mesh two subsets, one for each triangle. Merging
    // can join them because nothing tells the materials apart.
    mesh.Materials = {leaf, leaf};
    root.Meshes.push_back(mesh);
    const std::string bytes = WriteXFile(file, XFileEncoding::Text);
    CPackFileWriter writer;
    ASSERT_TRUE(writer.AddFile("wood1a.x", bytes.data(), bytes.size()));
    ASSERT_TRUE(writer.AddFile("wood1a_lo.x", bytes.data(), bytes.size()));
    ASSERT_TRUE(writer.WriteFile("trees.bin"));
    CMappedPackFile archive;
    ASSERT_EQ(archive.Open("trees.bin"), 1);

    FakeModelTextures textures;
    textures.Add(99, "leaf.tga");
    ModelLoadContext context;
    ClearModelTables(&context, &textures);
    LoadModelTable(&context, g_StructureModels, kStructureModelRows, archive);
    // The loaded models keep nothing that points into the mapped file, so it can be closed before
    // the meshes are changed.
    archive.Close();
    BakeTreeModelTransforms();
    MergeTreeModelSubsets();

    const CXModel* full = g_StructureModels[212].Full.Model;
    ASSERT_NE(full, nullptr);
    // The first vertex was written at y = 0, so 2 means the frame's offset is now in the vertex
    // itself. Applying it twice would give 4.
    EXPECT_EQ(full->Meshes[0]->Mesh->Vertices[0].Position[1], 2.0f);
    EXPECT_EQ(full->Meshes[0]->Subsets.size(), 1u);
    // The low level is left as loaded.
    const CXModel* low = g_StructureModels[212].Low.Model;
    // Both files have the same bytes, so the differences from the full model come from the bake
    // and the merge alone. The offset is still in the frame here and not in the vertices.
    EXPECT_EQ(low->Meshes[0]->Mesh->Vertices[0].Position[1], 0.0f);
    EXPECT_EQ(low->Meshes[0]->Subsets.size(), 2u);
}

} // namespace
