// The train models read from the two archives as the game reads them: the
// sample data set's cars and containers, and damaged archives.
#include "Common/CDirectGraphics.h"
#include "Common/CTextureTable.h"
#include "render/MappedPackFile.h"
#include "render/PackFileWriter.h"
#include "render/XModel.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainModelArchives.h"
#include "trains/TrainModels.h"
#include "tools/datagen/GenTrainData.h"

#include "support/SmallRecordingDevice.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A recording device behind g_pD3DDevice for the textures.
class TrainModelArchiveTest : public ::testing::Test {
protected:
    // The global device pointer is swapped for the length of a test. The recording device is a
    // member of the fixture, so it is still alive when TearDown puts the earlier pointer back, and
    // it is destroyed only after nothing global points to it.
    void SetUp() override
    {
        ASSERT_NE(m_Device.get(), nullptr);
        m_PreviousDevice = g_pD3DDevice;
        g_pD3DDevice = m_Device.get();
    }
    void TearDown() override { g_pD3DDevice = m_PreviousDevice; }

    // The bytes of a file of the sample data set's archive.
    static std::vector<unsigned char> SampleFile(const char* archive, const std::string& path)
    {
        // The bytes are copied into a vector because the data pointer belongs to the open archive,
        // which goes away on return. An archive that fails to open, a path with size zero and a
        // null data pointer all give an empty vector, so callers check for empty before they use
        // it.
        CMappedPackFile file;
        if (!file.Open((std::string(DOVRIN_RUN_DIR) + "/" + archive).c_str()))
            return {};
        const uint32_t size = file.GetSize(path.c_str());
        const unsigned char* data = size ? file.GetData(path.c_str()) : nullptr;
        return data ? std::vector<unsigned char>(data, data + size) : std::vector<unsigned char>{};
    }

    // Every material of the model has its texture.
    static bool AllTexturesFound(const CXModel& model)
    {
        // Materials without a texture name are passed over, so a model with no named textures, or
        // with no meshes, counts as complete.
        for (const CXMeshContainer* container : model.Meshes)
            for (const CXMaterial& material : container->Materials)
                if (!material.TextureName.empty() && !material.Texture)
                    return false;
        return true;
    }

private:
    SmallRecordingDevice m_Device;
    GfxDevice* m_PreviousDevice = nullptr;
};

TEST_F(TrainModelArchiveTest, SampleCarsLoadWithTheirLiveries)
{
    // The archive names are relative paths, so the test works from the run directory and returns
    // to the earlier one at its end.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(DOVRIN_RUN_DIR);
    ASSERT_EQ(CreateTrainCatalogue(), 1);
    {
        // The inner block destroys the manager before the catalogue is released below.
        CTrainModelManager models(
            std::make_unique<CArchiveTrainModelSource>(nullptr, kTrainModelArchive, kTrainTextureArchive));
        ASSERT_EQ(models.LoadTrainModelArchives(), 1);
        // This checks both directions: a named kind and variant must have a model, and one without
        // a name must have none.
        for (int kind = 0; kind < kContainerKindCount; ++kind)
            for (int variant = 0; variant < kContainerVariantCount; ++variant)
                EXPECT_EQ(models.ContainerModel(kind, variant) != nullptr, ContainerModelName(kind, variant) != nullptr)
                    << kind << " " << variant;

        // Each type takes the next slot and keeps it until all are loaded, which lets the cache
        // counts after the loop cover every type at once.
        int slot = 0;
        for (const GenTrainTypeModels& type : kGenTrainTypeModels) {
            SCOPED_TRACE(type.folder);
            const TrainTypeRecord* record = FindTrainType(type.typeId);
            ASSERT_NE(record, nullptr);
            ASSERT_TRUE(models.PrepareTrainModelSlot(slot, type.typeId, record->defaultCars));
            const TrainModelSlot& s = *models.Slot(slot);
            ASSERT_EQ(record->carModelCount, type.modelCount);
            for (int i = 0; i < type.modelCount; ++i) {
                SCOPED_TRACE(type.models[i].body);
                const CXModel* body = s.Models[i].Body;
                ASSERT_NE(body, nullptr);
                EXPECT_TRUE(body->HasMeshData());
                EXPECT_TRUE(AllTexturesFound(*body));
                // An empty second name in the generator's table means the car has no night model,
                // and then the slot must hold null.
                EXPECT_EQ(s.Models[i].Night != nullptr, type.models[i].second[0] != '\0');
            }
            ++slot;
        }
        // With all slots still held there is one texture set for each type. Releasing the slots
        // must then bring both caches down to zero.
        EXPECT_EQ(models.CachedTextureSetCount(), std::size(kGenTrainTypeModels));
        for (int i = 0; i < slot; ++i)
            models.ReleaseTrainModelSlot(i);
        EXPECT_EQ(models.CachedModelCount(), 0u);
        EXPECT_EQ(models.CachedTextureSetCount(), 0u);
    }
    ReleaseTrainCatalogue();
    std::filesystem::current_path(previous);
}

TEST_F(TrainModelArchiveTest, DamagedArchivesAndEntries)
{
    // One sample car and its body texture are the raw material for all the cases. They are stored
    // again under the folder "t" or another one, so the lookup by folder can be tested with known
    // good bytes.
    const std::vector<unsigned char> car = SampleFile("Data/train_mod.bin", "commuter\\cab.x");
    const std::vector<unsigned char> body = SampleFile("Data/train_tex.bin", "commuter\\body.tga");
    ASSERT_FALSE(car.empty());
    ASSERT_FALSE(body.empty());
    // The car's other textures, the same in every case.
    std::vector<std::pair<std::string, std::vector<unsigned char>>> others;
    for (const char* name : {"front.tga", "end.tga", "roof.tga", "gear.tga"}) {
        others.emplace_back(std::string("t\\") + name, SampleFile("Data/train_tex.bin", std::string("commuter\\") + name));
        ASSERT_FALSE(others.back().second.empty()) << name;
    }
    const std::vector<unsigned char> notModel = {'h', 'e', 'l', 'l', 'o'};
    // Thirty bytes keep the 18-byte TGA header whole and leave only 12 bytes for all that follows
    // it.
    std::vector<unsigned char> shortTga(body.begin(), body.begin() + 30);

    // The last three flags are the results expected stage by stage: archives open, texture set
    // loads, model loads. A stage that fails leaves the later ones false, because the loop does
    // not try them.
    struct Case {
        const char* name;
        bool writeModels, writeTextures;
        size_t cutModels; // archive bytes kept (0: all)
        std::vector<std::pair<std::string, std::vector<unsigned char>>> models, textures;
        bool opens, textureSet, model;
    };
    // Either archive missing or cut short stops the opening. A bad or empty model entry costs only
    // the model, while one damaged texture loses the whole set, although its four neighbours are
    // good.
    const Case cases[] = {
        {"whole", true, true, 0, {{"t\\car.x", car}}, {{"t\\body.tga", body}}, true, true, true},
        {"no model archive", false, true, 0, {}, {{"t\\body.tga", body}}, false, false, false},
        {"no texture archive", true, false, 0, {{"t\\car.x", car}}, {}, false, false, false},
        {"model archive cut short", true, true, 40, {{"t\\car.x", car}}, {{"t\\body.tga", body}}, false, false, false},
        {"entry not a model", true, true, 0, {{"t\\car.x", notModel}}, {{"t\\body.tga", body}}, true, true, false},
        {"entry empty", true, true, 0, {{"t\\car.x", {}}, {"u\\x.x", car}}, {{"t\\body.tga", body}}, true, true,
         false},
        {"model only in share", true, true, 0, {{"share\\car.x", car}}, {{"t\\body.tga", body}}, true, true, true},
        {"texture damaged", true, true, 0, {{"t\\car.x", car}}, {{"t\\body.tga", shortTga}}, true, false, false},
        {"no textures for the folder", true, true, 0, {{"t\\car.x", car}}, {{"u\\body.tga", body}}, true, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own directory, so an archive written by an earlier case cannot stand
        // in for one that should be missing.
        TempDir dir(true);
        std::filesystem::create_directories("Data");
        if (c.writeModels) {
            CPackFileWriter writer;
            for (const auto& [path, bytes] : c.models)
                ASSERT_TRUE(writer.AddFile(path, bytes));
            // The archive is built in memory so that it can be cut before it is written. Only the
            // first 40 bytes remain in the cut case.
            std::vector<unsigned char> bytes = writer.Build();
            if (c.cutModels)
                bytes.resize(c.cutModels);
            dir.Write("Data/train_mod.bin", std::string(bytes.begin(), bytes.end()));
        }
        if (c.writeTextures) {
            // Every case that writes this archive lists at least one texture, which the call to
            // front() below needs.
            CPackFileWriter writer;
            for (const auto& [path, bytes] : c.textures)
                ASSERT_TRUE(writer.AddFile(path, bytes));
            // Beside a damaged body texture the others still load; in a
            // folder of its own nothing is found for "t".
            if (c.textures.front().first.rfind("t\\", 0) == 0) {
                for (const auto& [path, bytes] : others)
                    ASSERT_TRUE(writer.AddFile(path, bytes));
            }
            ASSERT_TRUE(writer.WriteFile("Data\\train_tex.bin"));
        }
        CArchiveTrainModelSource source(nullptr, kTrainModelArchive, kTrainTextureArchive);
        ASSERT_EQ(source.Open(), c.opens);
        CTextureTable* set = c.opens ? source.LoadTextureSet("t") : nullptr;
        EXPECT_EQ(set != nullptr, c.textureSet);
        CXModel* model = set ? source.LoadModel("t", "car", set) : nullptr;
        // The fallback passes the set of folder "t", so a model found only in "share" still takes
        // its textures from the train's own folder.
        if (set && !model)
            model = source.LoadModel("share", "car", set);
        EXPECT_EQ(model != nullptr, c.model);
        if (model) {
            EXPECT_TRUE(AllTexturesFound(*model));
        }
        // The model goes before the set its materials were loaded with, and the set before the
        // archives close. In failing cases both calls receive null.
        source.DeleteModel(model);
        source.ReleaseTextureSet(set);
        source.Close();
    }
}

TEST(TrainModelTexelTest, SemiTransparentTexelsBecomeOpaque)
{
    // The border lies between alpha 0x64 (100), which stays, and 0x65 (101), which becomes 0xFF.
    // In four bits it lies between 5 and 6, or 85 and 102 when scaled by 17 to eight bits.
    // X8R8G8B8 has no alpha, so its top byte stays.
    struct Case {
        int32_t format;
        uint32_t texel, expected;
    };
    const Case cases[] = {
        {kFmtA8R8G8B8, 0x64123456u, 0x64123456u}, {kFmtA8R8G8B8, 0x65123456u, 0xFF123456u},
        {kFmtA8R8G8B8, 0xFE123456u, 0xFF123456u}, {kFmtA8R8G8B8, 0x00123456u, 0x00123456u},
        {kFmtA4R4G4B4, 0x5123u, 0x5123u},         {kFmtA4R4G4B4, 0x6123u, 0xF123u},
        {kFmtA4R4G4B4, 0xE123u, 0xF123u},         {kFmtA4R4G4B4, 0xF123u, 0xF123u},
        {kFmtX8R8G8B8, 0x80123456u, 0x80123456u},
    };
    for (const Case& c : cases) {
        // Two rows of one texel with a padded pitch; both rows change.
        uint8_t texels[16] = {};
        // A4R4G4B4 texels take two bytes, so only the low half of the value is copied, which
        // relies on little-endian order.
        const uint32_t size = c.format == kFmtA4R4G4B4 ? 2u : 4u;
        std::memcpy(texels, &c.texel, size);
        std::memcpy(texels + 8, &c.texel, size);
        MakeTexelsOpaque(c.format, texels, 1, 2, 8);
        // Starting from zero keeps the upper half clear when only two bytes are copied back, so
        // 0xF123 compares equal.
        uint32_t first = 0, second = 0;
        std::memcpy(&first, texels, size);
        std::memcpy(&second, texels + 8, size);
        EXPECT_EQ(first, c.expected) << std::hex << c.texel;
        EXPECT_EQ(second, c.expected) << std::hex << c.texel;
        // Byte 4 is padding after the first row's texel in both sizes and must keep its initial
        // zero.
        EXPECT_EQ(texels[4], 0);
    }
}

} // namespace
