// The sample data set's models, textures and light table, read the way the
// program reads them.
#include "render/LightTable.h"
#include "render/MappedPackFile.h"
#include "render/ModelTables.h"
#include "render/ResourcePackageNames.h"
#include "render/XAnimation.h"
#include "render/XModel.h"

#include "render/FakeModelTextures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

std::string RunFile(const char* name)
{
    return std::string(DOVRIN_RUN_DIR) + "/" + name;
}

// Folds only A to Z and leaves other bytes as they are, so the result does not depend on the
// locale. Load's keys and FindTexture's lookups both pass through here, which is what makes names
// match without regard to case.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The resource packages of "Data\xpr.bin" as texture tables: every file of a
// package folder is an entry, found by name without regard to case. A
// texture is a made-up pointer per entry.
class ArchiveTextureTables : public IModelTextureTables {
public:
    // Returns false only when the archive does not open. An entry that fails the header check is
    // reported and still entered, so one bad file does not hide the rest.
    bool Load(const std::string& path)
    {
        CMappedPackFile archive;
        if (!archive.Open(path.c_str()))
            return false;
        for (int package = 0; package < kResourcePackageCount; ++package) {
            // The backslash is part of the prefix, so cutting prefix.size() characters off a full
            // entry name leaves the bare file name used as the key.
            const std::string prefix = std::string(g_ResourcePackageNames[package]) + "\\";
            const uint32_t count = archive.HasDirectory(prefix.c_str());
            for (uint32_t i = 0; i < count; ++i) {
                std::string file;
                archive.GetFileNameAt(file, prefix.c_str(), i);
                // The null and size tests stand first in the check below, so bytes 2 (image type)
                // and 16 (bits per pixel) are read only when data reaches past the 18-byte TGA
                // header.
                const unsigned char* tga = archive.GetData(file.c_str());
                // Uncompressed 32-bit TGA, rows from the top.
                EXPECT_TRUE(tga && archive.GetSize(file.c_str()) > 18 && tga[2] == 2 && tga[16] == 32) << file;
                // The count runs on across packages, giving 0x10000, 0x10010, 0x10020 and so on:
                // non-null and different for each entry. There is no object behind these pointers,
                // so they may be compared but not dereferenced.
                m_Entries[package][Lower(file.substr(prefix.size()))] =
                    reinterpret_cast<XTexture*>(static_cast<uintptr_t>(0x10000 + 16 * m_Count++));
            }
        }
        return true;
    }

    CTextureTable* GetCurrentTextureTable() override { return m_Current; }
    void SetCurrentTextureTable(CTextureTable* table) override { m_Current = table; }
    CTextureTable* GetPackageTextureTable(int package) override
    {
        // The handle is the package number in disguise. Adding one keeps package 0 from becoming
        // null: it turns into 8, and FindTexture gets 8 / 8 - 1 = 0 back. A package without
        // entries has no table.
        return m_Entries.count(package) ? reinterpret_cast<CTextureTable*>(static_cast<uintptr_t>(package + 1) * 8)
                                        : nullptr;
    }
    XTexture* FindTexture(CTextureTable* table, const char* name) override
    {
        if (!table)
            return nullptr;
        const int package = static_cast<int>(reinterpret_cast<uintptr_t>(table) / 8) - 1;
        const auto& entries = m_Entries[package];
        const auto it = entries.find(Lower(name));
        return it == entries.end() ? nullptr : it->second;
    }

private:
    // Package index, then lower-cased file name without the folder.
    std::map<int, std::map<std::string, XTexture*>> m_Entries;
    CTextureTable* m_Current = nullptr;
    int m_Count = 0;
};

class GeneratedModelsTest : public ::testing::Test {
protected:
    // Runs after the test body's locals are gone but before the fixture's members are destroyed,
    // so m_References is still alive while the models are released.
    void TearDown() override { ReleaseModelTables(); }
    // The tables' models hold made-up textures until the tear-down.
    FakeTextureReferences m_References;
};

TEST_F(GeneratedModelsTest, EveryTableModelLoadsWithItsTextures)
{
    ArchiveTextureTables textures;
    ASSERT_TRUE(textures.Load(RunFile("Data/xpr.bin")));
    CMappedPackFile models, special;
    ASSERT_EQ(models.Open(RunFile("Data/xbg.bin").c_str()), 1);
    ASSERT_EQ(special.Open(RunFile("Data/special.bin").c_str()), 1);

    ModelLoadContext context;
    // The loaders below are given only the context, so this is the one place where the texture
    // tables are handed over, and it has to come before them.
    ClearModelTables(&context, &textures);
    LoadModelTable(&context, g_StructureModels, kStructureModelRows, models);
    LoadModelTable(&context, g_RailModels, kRailModelRows, models);
    LoadEventObjectModels(&context, special);
    // The checks below read the models with both archives closed, so the loaded data must stand on
    // its own.
    models.Close();
    special.Close();
    BakeTreeModelTransforms();
    MergeTreeModelSubsets();

    int loaded = 0;
    std::set<int> kinds;
    const CXModel* skinned = nullptr;
    const CXModel* animated = nullptr;
    // A failed ASSERT returns from this lambda only, so the loops go on to the next level. A level
    // without a name must have no model and is not counted.
    auto check = [&](const ModelLevel& level) {
        if (level.ModelName.empty()) {
            EXPECT_EQ(level.Model, nullptr);
            return;
        }
        ASSERT_NE(level.Model, nullptr) << level.ModelName;
        const CXModel& model = *level.Model;
        ++loaded;
        ASSERT_NE(model.Root, nullptr) << level.ModelName;
        EXPECT_TRUE(model.HasMeshData()) << level.ModelName;
        EXPECT_GT(model.SphereRadius, 0.0f) << level.ModelName;
        for (const CXMeshContainer* container : model.Meshes) {
            ASSERT_NE(container->Mesh, nullptr) << level.ModelName;
            EXPECT_FALSE(container->Subsets.empty()) << level.ModelName;
            for (const CXMaterial& material : container->Materials) {
                // A material may go without a texture, but one that names a texture must have
                // found it in the packages.
                if (!material.TextureName.empty()) {
                    EXPECT_NE(material.Texture, nullptr) << level.ModelName << " " << material.TextureName;
                }
            }
            for (const CXSubset& subset : container->Subsets)
                if (subset.TextureSet)
                    kinds.insert(subset.TextureSet->Kind);
            // Skinning needs a frame for each bone, so a bone name that matched no frame shows up
            // here.
            if (!container->Bones.empty()) {
                skinned = &model;
                for (const CXBone& bone : container->Bones)
                    EXPECT_NE(bone.Frame, nullptr) << level.ModelName << " " << bone.Name;
            }
        }
        if (model.Animation)
            animated = &model;
    };
    for (const ModelTableRow& row : g_StructureModels) {
        check(row.Full);
        check(row.Low);
    }
    for (const ModelTableRow& row : g_RailModels) {
        check(row.Full);
        check(row.Low);
    }
    for (const ModelTableRow& row : g_EventObjectModels)
        check(row.Full);
    // The sum is 1301. Levels with an empty name returned before the counter, so blank table rows
    // do not add to it.
    EXPECT_EQ(loaded, 320 + 315 + 321 + 319 + 26);
    // Every kind of texture set occurs: hidden, night windows, snow, seasons.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4}));
    EXPECT_NE(skinned, nullptr);
    EXPECT_NE(animated, nullptr);

    // Trees are baked into single subsets.
    const CXModel* tree = g_StructureModels[kFirstTreeModelRow].Full.Model;
    ASSERT_NE(tree, nullptr);
    for (const CXMeshContainer* container : tree->Meshes)
        EXPECT_EQ(container->Subsets.size(), 1u);
    // The Low model of the same row still has two subsets in its first mesh, while the Full
    // model's meshes have one each.
    EXPECT_EQ(g_StructureModels[kFirstTreeModelRow].Low.Model->Meshes[0]->Subsets.size(), 2u);

    // The package -1 markers have no textures at all.
    for (int row = 23; row <= 25; ++row)
        for (const CXMaterial& material : g_EventObjectModels[row].Full.Model->Meshes[0]->Materials)
            EXPECT_EQ(material.Texture, nullptr);
}

TEST_F(GeneratedModelsTest, TheRotorAndTheWingsMove)
{
    CMappedPackFile special;
    ASSERT_EQ(special.Open(RunFile("Data/special.bin").c_str()), 1);
    ModelLoadContext context;
    // No texture tables are given, as this test looks only at vertices and never at materials.
    ClearModelTables(&context, nullptr);
    LoadEventObjectModels(&context, special);
    for (const int row : {2, 4}) { // heri, kamome: skinned and animated
        CXModel& model = *g_EventObjectModels[row].Full.Model;
        ASSERT_NE(model.Animation, nullptr) << row;
        CXMeshContainer& container = *model.Meshes[0];
        ASSERT_FALSE(container.Bones.empty());
        // SkinVertices gets a bare pointer without a length, so both arrays must have room for
        // VertexCount vertices beforehand.
        std::vector<XVertex> before(container.VertexCount), after(container.VertexCount);
        // The order matters: the animation sets the pose, the walk from the root turns it into
        // matrices, and skinning then uses them. The second pass below repeats the same three
        // steps.
        model.Animation->Advance(0.0f);
        model.Root->UpdateMatrices(Matrix4::Identity());
        container.SkinVertices(before.data());
        // The rest pose comes back at tick 0: skinned vertices equal the mesh.
        for (uint32_t v = 0; v < container.VertexCount; ++v)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(before[v].Position[c], container.Mesh->Vertices[v].Position[c], 1e-3f) << row;
        model.Animation->Advance(0.1f);
        model.Root->UpdateMatrices(Matrix4::Identity());
        container.SkinVertices(after.data());
        int moved = 0;
        // Positions are compared byte for byte, so a vertex that the animation does not drive must
        // come out exactly the same both times. The count has to lie between 1 and VertexCount -
        // 1: some part moves, but not the whole model.
        for (uint32_t v = 0; v < container.VertexCount; ++v)
            if (std::memcmp(before[v].Position, after[v].Position, sizeof before[v].Position) != 0)
                ++moved;
        EXPECT_GT(moved, 0) << row;
        EXPECT_LT(moved, static_cast<int>(container.VertexCount)) << "the body stays put";
    }
}

TEST(GeneratedDataTest, LightTableLoads)
{
    LightRecord saved[kLightRecordCount];
    // The table is a global shared with other tests, so its contents are kept here and put back at
    // the end. As saved is an array, sizeof covers all the records.
    std::memcpy(saved, g_LightTable, sizeof saved);
    ASSERT_TRUE(LoadLightTable(RunFile("Data/light.dat").c_str()));
    // A load that reported success but left the default values in place would fail here.
    EXPECT_NE(std::memcmp(g_LightTable, DefaultLightTable(), sizeof saved), 0);
    for (const LightRecord& record : g_LightTable) {
        EXPECT_LT(record.FogStart, record.FogEnd);
        EXPECT_GE(record.AmbientShare, 0.0f);
        EXPECT_LE(record.AmbientShare, 1.0f);
    }
    std::memcpy(g_LightTable, saved, sizeof saved);
}

} // namespace
