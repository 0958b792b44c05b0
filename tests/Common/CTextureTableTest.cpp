/*
 * Checks that a texture table can be filled from a package, searched by name and released. An
 * in-memory package hands out file bytes by path, the table gives them to a loader callback, and
 * the callback makes a texture from them on a small recording device. One table goes through all
 * the steps in turn, so a release stands between one load and the next.
 */
#include "Common/CTextureTable.h"

#include "platform/GfxSystem.h"
#include "platform/GfxTextureLoader.h"

#include "support/SmallRecordingDevice.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A package folder of a packed archive, in memory.
class FakePackage : public ITexturePackageSource {
public:
    std::vector<std::pair<std::string, std::vector<uint8_t>>> Files; // in key order
    uint32_t CountFiles(const std::string& package) override { return package == "menu" ? Files.size() : 0; }
    // The path carries the folder in front, as in menu\road.tga, and GetFileData compares with the
    // same form, so the two have to change together. An index past the end gives an empty string.
    std::string GetFilePath(const std::string&, uint32_t index) override
    {
        return index < Files.size() ? "menu\\" + Files[index].first : std::string();
    }
    bool GetFileData(const std::string& path, const void** data, uint32_t* size) override
    {
        for (auto& f : Files) {
            if ("menu\\" + f.first == path) {
                *data = f.second.data();
                *size = static_cast<uint32_t>(f.second.size());
                return true;
            }
        }
        return false;
    }
};

std::vector<uint8_t> OnePixelTga(uint32_t argb)
{
    std::vector<uint8_t> b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 0x28};
    // The pixel goes in lowest byte first: 0xFF102030 becomes 30 20 10 FF.
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(argb >> (8 * i)));
    return b;
}

TEST(CTextureTableTest, LoadsAPackageAndFindsNamesWithoutRegardToCase)
{
    SmallRecordingDevice device;
    ASSERT_NE(device.get(), nullptr);
    std::vector<uint32_t> flagsSeen;
    // Keeps the flags of each call, to show that the 7 given to LoadPackage reaches the loader
    // once per file.
    TextureMemoryLoader loader = [&](const void* data, uint32_t size, uint32_t flags, TextureTableEntry* entry) {
        flagsSeen.push_back(flags);
        return GfxSucceeded(GfxCreateTextureFromFileInMemoryEx(device.get(), data, size, 0, 0, 1, 0, 0,
                                                               kPoolManaged, kGfxFilterNone, kGfxFilterNone, 0,
                                                               nullptr, &entry->Texture));
    };

    FakePackage package;
    package.Files = {{"road.tga", OnePixelTga(0xFF102030)}, {"rail.tga", OnePixelTga(0xFF405060)}};
    CTextureTable table;
    ASSERT_TRUE(CTextureTable::LoadPackage(&package, "menu", &table, 7, loader));
    EXPECT_EQ(table.m_Count, 2u);
    EXPECT_EQ(table.m_PackageName, "menu");
    EXPECT_EQ(flagsSeen, (std::vector<uint32_t>{7, 7}));
    EXPECT_EQ(table.m_Entries[0].Name, "road.tga");
    GfxTexture* road = CTextureTable::Find(&table, "ROAD.TGA");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road, table.m_Entries[0].Texture);
    EXPECT_EQ(CTextureTable::Find(&table, "Rail.Tga"), table.m_Entries[1].Texture);
    // The whole name has to match, extension included.
    EXPECT_EQ(CTextureTable::Find(&table, "road"), nullptr);
    CTextureTable::Release(&table);
    EXPECT_TRUE(table.m_Entries.empty());
    EXPECT_EQ(CTextureTable::Find(&table, "road.tga"), nullptr);

    // The first bad picture stops the load; what was loaded stays.
    package.Files = {{"a.tga", OnePixelTga(0xFF000000)}, {"bad.tga", {1, 2, 3}}, {"c.tga", OnePixelTga(0)}};
    // Three bytes cannot make a picture, so the loader fails on the second file and the third is
    // not loaded. The table still holds the first texture, which is why Release follows a failed
    // load too.
    EXPECT_FALSE(CTextureTable::LoadPackage(&package, "menu", &table, 0, loader));
    EXPECT_NE(CTextureTable::Find(&table, "a.tga"), nullptr);
    EXPECT_EQ(CTextureTable::Find(&table, "c.tga"), nullptr);
    CTextureTable::Release(&table);

    // An empty package loads an empty table.
    EXPECT_TRUE(CTextureTable::LoadPackage(&package, "other", &table, 0, loader));
    EXPECT_EQ(table.m_Count, 0u);
}

} // namespace
