/*
 * Checks that SaveSystemSettings and LoadSystemSettings carry the option table, the record block
 * and the record word through savedata/DVSystem.dat. The tests change these globals, save or write
 * a file, load it and compare. WriteFile builds a file by fixed offsets, so a test can give the
 * loader contents that differ from the live table. The fixture puts the record globals back, since
 * they outlive a test.
 */
#include "support/GameDataFixture.h"

#include "core/DataFiles.h"
#include "core/GameOptions.h"

namespace {

class SystemSettingsTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        std::memcpy(m_Records, g_SystemRecordBlock, sizeof(m_Records));
        m_Word = g_SystemRecordWord;
    }
    void TearDown() override
    {
        std::memcpy(g_SystemRecordBlock, m_Records, sizeof(m_Records));
        g_SystemRecordWord = m_Word;
        GameDataTest::TearDown();
    }

    // A system data file with the given option table and record words.
    void WriteFile(const GameOptionEntry* options, int32_t firstRecord, int32_t word)
    {
        uint8_t block[kSystemFileSize] = {};
        std::memcpy(block, options, sizeof(GameOptionEntry) * kGameOptionCount);
        std::memcpy(block + 3020, &firstRecord, 4);
        std::memcpy(block + 3152, &word, 4);
        // ASSERT_TRUE needs a function returning void, and a failure leaves only WriteFile: the
        // calling test runs on.
        ASSERT_TRUE(WriteSystemFile(block));
    }

    int32_t m_Records[kSystemRecordWords];
    int32_t m_Word = 0;
};

TEST_F(SystemSettingsTest, SaveAndLoadRoundTrip)
{
    g_OptionTable[kOptionGrid].flag = 1;
    g_OptionTable[kOptionFixedTimeOfDay].value = 3600;
    g_OptionTable[kOptionLanguage].value = 4;
    g_SystemRecordBlock[0] = 11;
    // Word 32 lies at 3020 + 32 * 4 = 3148, directly before the record word at 3152.
    g_SystemRecordBlock[32] = 33;
    g_SystemRecordWord = 99;
    ASSERT_TRUE(SaveSystemSettings());

    uint8_t block[kSystemFileSize];
    ASSERT_TRUE(ReadSystemFile(block));
    EXPECT_EQ(std::memcmp(block, g_OptionTable, sizeof(g_OptionTable)), 0);
    for (size_t i = 2340; i < 3020; ++i)
        ASSERT_EQ(block[i], 0) << i;
    for (size_t i = 3156; i < kSystemFileSize; ++i)
        ASSERT_EQ(block[i], 0) << i;

    // With these four values zeroed, the 1, 3600, 11 and 99 expected below can come only from the
    // file.
    g_OptionTable[kOptionGrid].flag = 0;
    g_OptionTable[kOptionFixedTimeOfDay].value = 0;
    g_SystemRecordBlock[0] = 0;
    g_SystemRecordWord = 0;
    int installs = 0;
    // A lambda without captures cannot see the local counter, so it goes through this static
    // pointer.
    static int* s_Installs = nullptr;
    s_Installs = &installs;
    g_GameHooks.InstallLanguageTexts = [] { ++*s_Installs; };
    EXPECT_TRUE(LoadSystemSettings());
    EXPECT_EQ(g_OptionTable[kOptionGrid].flag, 1);
    EXPECT_EQ(g_OptionTable[kOptionFixedTimeOfDay].value, 3600);
    EXPECT_EQ(g_LanguageIndex, 4);
    EXPECT_EQ(g_SystemRecordBlock[0], 11);
    EXPECT_EQ(g_SystemRecordBlock[32], 33);
    EXPECT_EQ(g_SystemRecordWord, 99);
    EXPECT_EQ(installs, 1);
}

TEST_F(SystemSettingsTest, FileSuppliesOnlyCurrentAndSpareFields)
{
    GameOptionEntry file[kGameOptionCount];
    std::memcpy(file, g_OptionTable, sizeof(file));
    // The loader takes flag 0, value 7 and spare value 9 from this entry, but drops its default
    // flag 0, dependency 5 and default value 8.
    file[3] = GameOptionEntry{0, 0, 0, 5, 0x0101, 7, 8, 9};
    file[12] = GameOptionEntry{1, 0, 1, 3, 0x00FF, 6, 11, 6};
    WriteFile(file, 0, 0);
    ASSERT_TRUE(LoadSystemSettings());

    const GameOptionEntry& three = g_OptionTable[kOptionCameraGrip];
    EXPECT_EQ(three.flag, 0);
    EXPECT_EQ(three.spareFlag, 0);
    EXPECT_EQ(three.value, 7);
    EXPECT_EQ(three.spareValue, 9);
    EXPECT_EQ(three.defaultFlag, 1); // the program's default wins
    EXPECT_EQ(three.dependency, 0);
    // The file's 0x0101 supplies 0x0100 and the program supplies 0x07.
    EXPECT_EQ(three.listing, 0x0107u); // only the low byte is the program's
    EXPECT_EQ(three.defaultValue, 0);

    const GameOptionEntry& twelve = g_OptionTable[kOptionHeightCut];
    EXPECT_EQ(twelve.flag, 1);
    EXPECT_EQ(twelve.value, 6);
    EXPECT_EQ(twelve.defaultFlag, 0);
    EXPECT_EQ(twelve.dependency, 1);
    // The file's 0x00FF has bits only in the low byte, so none of it survives.
    EXPECT_EQ(twelve.listing, 0u);
    EXPECT_EQ(twelve.defaultValue, 2);
}

TEST_F(SystemSettingsTest, LanguageOutsideTheEightColumnsIsNotTaken)
{
    // 0 to 7 are kept; a value on either side becomes 0, not the nearest column.
    const struct {
        int32_t Stored;
        int32_t Index;
    } cases[] = {{0, 0}, {5, 5}, {7, 7}, {8, 0}, {-1, 0}, {1000000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        GameOptionEntry file[kGameOptionCount];
        std::memcpy(file, g_OptionTable, sizeof(file));
        file[72].value = c.Stored;
        WriteFile(file, 0, 0);
        // No case expects 3, so a load that left the old index in place would fail.
        g_LanguageIndex = 3;
        ASSERT_TRUE(LoadSystemSettings());
        EXPECT_EQ(g_LanguageIndex, c.Index);
        EXPECT_EQ(g_OptionTable[kOptionLanguage].value, c.Index);
    }
}

TEST_F(SystemSettingsTest, MissingOrShortFileGivesTheDefaults)
{
    for (bool shortFile : {false, true}) {
        SCOPED_TRACE(shortFile);
        if (shortFile)
            WriteBytes("savedata/DVSystem.dat", std::string(100, '\1'));
        // Set again in each pass, because the previous load has already put the defaults back.
        g_OptionTable[kOptionSatelliteMap].flag = 0;
        g_OptionTable[kOptionLanguage].value = 2;
        g_SystemRecordBlock[5] = 5;
        g_SystemRecordWord = 5;
        EXPECT_TRUE(LoadSystemSettings());
        EXPECT_EQ(g_OptionTable[kOptionSatelliteMap].flag, 1);
        EXPECT_EQ(g_OptionTable[kOptionLanguage].value, 2); // the reset keeps the language
        EXPECT_EQ(g_SystemRecordBlock[5], 0);
        EXPECT_EQ(g_SystemRecordWord, 0);
    }
}

TEST_F(SystemSettingsTest, FailedSaveReportsFailureAndKeepsThePreviousFile)
{
    ASSERT_TRUE(SaveSystemSettings());
    const std::string before = ReadBytes("savedata/DVSystem.dat");
    // The save does not create a missing savedata folder; it reports failure.
    std::filesystem::remove_all("savedata");
    EXPECT_FALSE(SaveSystemSettings());

    // A folder in the way of the temporary file: the old file stays.
    std::filesystem::create_directories("savedata/DVSystem.dat.tmp");
    WriteBytes("savedata/DVSystem.dat", before);
    // The changed flag makes the new contents differ from the old, so an overwritten file would
    // show in the comparison.
    g_OptionTable[kOptionSatelliteMap].flag = 0;
    EXPECT_FALSE(SaveSystemSettings());
    EXPECT_TRUE(ReadBytes("savedata/DVSystem.dat") == before);
}

} // namespace
