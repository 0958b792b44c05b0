/*
 * Checks how slot numbers lead to files, how the slot pages preview those files, and what happens
 * when a file is damaged, deleted or only half written. The saves go through the real section
 * handlers; a test swaps in its own handler only to provoke a failure or an unusual file. The
 * preview reads just the first two sections, so it can show a slot as good although the full load
 * refuses it. The slot and, for deletion, its kind come from shared globals that have to be set
 * before the call.
 */
#include "support/GameDataFixture.h"
#include "app/GameSections.h"

#include "core/SlotPreviews.h"
#include "platform/PlatPath.h"
#include "world/TerrainColours.h"
#include "core/SectionFile.h"

#include <sys/stat.h>

#include <cstddef>

namespace {

using SlotFilesTest = GameDataTest;

// Each kind owns one range of slots, and the number in the name counts from the start of that
// range: slot 69 is kind 2, which starts at 30, so its file is number 39. The cases take the ends
// of the ranges, where an error of one would show.
TEST(SlotNameTest, SlotNumbersMapToTheirFiles)
{
    const struct {
        int Slot;
        int Kind;
        const char* Name;
    } cases[] = {
        {0, 0, "Data\\mapdata\\DVNew00.dqx"},
        {9, 0, "Data\\mapdata\\DVNew09.dqx"},
        {10, 1, "savedata\\DVMake00.dqx"},
        {29, 1, "savedata\\DVMake19.dqx"},
        {30, 2, "savedata\\DVSave00.dqx"},
        {69, 2, "savedata\\DVSave39.dqx"},
        {70, 3, "savedata\\DVMap00.dqx"},
        {109, 3, "savedata\\DVMap39.dqx"},
        {110, 4, "Data\\mapdata\\DVExtra00.dqx"},
        {111, 4, "Data\\mapdata\\DVExtra01.dqx"},
        {112, 5, "savedata\\DVTmp00.dqx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Slot);
        EXPECT_EQ(GetSlotKind(c.Slot), c.Kind);
        EXPECT_EQ(GetSlotFileName(c.Slot, c.Kind), c.Name);
    }
    // A slot asked for with another kind, or outside 0..112, has no file.
    EXPECT_EQ(GetSlotFileName(111, 2), "");
    // Slot 30 belongs to kind 2, so asking for it as kind 3 gives an empty name, not the file of a
    // neighbouring slot.
    EXPECT_EQ(GetSlotFileName(30, 3), "");
    EXPECT_EQ(GetSlotFileName(-1, 0), "");
    EXPECT_EQ(GetSlotFileName(113, 5), "");
    EXPECT_EQ(GetSlotFileName(0, 6), "");
    EXPECT_EQ(GetSlotKind(-1), -1);
    EXPECT_EQ(GetSlotKind(113), -1);
}

TEST_F(SlotFilesTest, LoadOfASlotOfAnotherKindFails)
{
    // Slot 111 is of kind 4, so both calls with kind 2 must fail.
    g_CurrentSlot = 111;
    EXPECT_FALSE(LoadSlotFile(2));
    EXPECT_FALSE(SaveSlotFile(2));
}

TEST_F(SlotFilesTest, PreviewsShowPresentAbsentAndDamagedSlots)
{
    // Slot 30: a good save; 31: a file without the save-complete mark; 32: a
    // file that is no container; 33: no file.
    g_ScenarioId = 1000;
    g_GameHeader.GameName[0] = u'G';
    g_GameHeader.SavedCash = 777;
    g_MapPicture[5] = 9;
    g_CurrentSlot = 30;
    ASSERT_TRUE(SaveSlotFile(2));

    // The writer always sets the mark; a file without it comes from a writer
    // that clears it afterwards.
    std::vector<uint8_t> header(kGameHeaderSectionSize);
    // Writes the section straight into a buffer, to show that the writer sets the mark without
    // help from the test.
    ASSERT_TRUE(SaveGameHeaderSection(header.data()));
    EXPECT_EQ(header[kHeaderSaveCompleteOffset], 1);
    // Lets the real writer fill the section and then clears the four bytes of the mark. The
    // container adds its sum over the changed bytes, so the file itself is sound and only the mark
    // is absent.
    SetSectionHandler(kGameHeaderSection, SectionHandler{
                                              []() -> uint64_t { return kGameHeaderSectionSize; },
                                              [](uint8_t* dest, uint64_t* size) {
                                                  SaveGameHeaderSection(dest);
                                                  std::memset(dest + kHeaderSaveCompleteOffset, 0, 4);
                                                  *size = kGameHeaderSectionSize;
                                                  return true;
                                              },
                                              LoadGameHeaderSection,
                                          });
    g_CurrentSlot = 31;
    ASSERT_TRUE(SaveSlotFile(2));
    // Must come before any further save, which would otherwise lose its mark as well.
    ResetSectionHandlers();
    WriteBytes(PlatResolvePath("savedata\\DVSave02.dqx"), "not a container");

    ClearSlotPreview(33);
    g_SlotPreviews[33].Present = 1; // stale: the scan clears it
    EXPECT_FALSE(ScanSlotPreviews(2)); // most slots have no file

    const SlotPreviewRecord& good = g_SlotPreviews[30];
    EXPECT_EQ(good.Present, 1);
    EXPECT_EQ(good.Damaged, 0);
    EXPECT_EQ(good.ScenarioId, 1000);
    EXPECT_EQ(good.GameName[0], u'G');
    EXPECT_EQ(good.SavedCash, 777);
    EXPECT_EQ(good.MapPicture[5], 9);
    EXPECT_EQ(good.SaveCompleteMark, 1);

    EXPECT_EQ(g_SlotPreviews[31].Present, 1);
    EXPECT_EQ(g_SlotPreviews[31].Damaged, 1);
    // The saved name began with G, but the record of a file without the mark does not show it.
    EXPECT_EQ(g_SlotPreviews[31].GameName[0], 0);
    EXPECT_EQ(g_SlotPreviews[32].Present, 1);
    EXPECT_EQ(g_SlotPreviews[32].Damaged, 1);
    EXPECT_EQ(g_SlotPreviews[33].Present, 0);
    EXPECT_EQ(g_SlotPreviews[33].Damaged, 0);
    // A cleared record holds -1 for the train positions, not 0.
    EXPECT_EQ(g_SlotPreviews[33].TrainBlockX[0], -1);
    EXPECT_EQ(g_SlotPreviews[33].TrainBlockY[59], -1);

    // A good file read alone succeeds; a readable file without the mark is
    // read but shows as damaged.
    EXPECT_TRUE(ReadSlotPreviewByNumber(30, 2));
    EXPECT_TRUE(ReadSlotPreviewByNumber(31, 2));
    EXPECT_EQ(g_SlotPreviews[31].Damaged, 1);
    EXPECT_FALSE(ReadSlotPreviewByNumber(32, 2));
}

// Names that fill their whole field in the file, in the preview and in the
// loaded game header.
TEST_F(SlotFilesTest, NamesFromAFileAreAlwaysTerminated)
{
    std::vector<uint8_t> section(kGameHeaderSectionSize, 0);
    // Bytes 20 to 1427 hold 704 two-byte characters: three names of 64 and a description of 512,
    // without a zero anywhere between them.
    for (uint32_t offset = 20; offset < 1428; offset += 2) {
        section[offset] = 'x';
        section[offset + 1] = 0;
    }
    // Without the mark the record would count as damaged.
    section[kHeaderSaveCompleteOffset] = 1;
    FillSlotPreview(section.data(), 5);
    const SlotPreviewRecord& record = g_SlotPreviews[5];
    EXPECT_EQ(record.Present, 1);
    EXPECT_EQ(record.Damaged, 0);
    // The last of the 64 places is given up for the terminator. Without it, the string would run
    // on into the next field.
    EXPECT_EQ(std::u16string(record.GameName).size(), 63u);
    EXPECT_EQ(std::u16string(record.CityName).size(), 63u);
    EXPECT_EQ(std::u16string(record.CompanyName).size(), 63u);
    EXPECT_EQ(std::u16string(record.Description).size(), 511u);

    ASSERT_TRUE(LoadGameHeaderSection(section.data(), section.size()));
    EXPECT_EQ(std::u16string(g_GameHeader.GameName).size(), 63u);
    EXPECT_EQ(std::u16string(g_GameHeader.CityName).size(), 63u);
    EXPECT_EQ(std::u16string(g_GameHeader.CompanyName).size(), 63u);
    EXPECT_EQ(std::u16string(g_GameHeader.Description).size(), 511u);
    // Place 62 still holds the character from the file, so just the last one is lost.
    EXPECT_EQ(g_GameHeader.GameName[62], u'x');
}

TEST_F(SlotFilesTest, DeleteMakesAReadOnlyFileWritableFirst)
{
    g_CurrentSlot = 75;
    // DeleteSlotFile takes no arguments and finds its file through the slot and the kind set here;
    // 75 - 70 gives file number 05.
    g_CurrentSlotKind = 3;
    ASSERT_TRUE(SaveSlotFile(3));
    const std::string path = PlatResolvePath("savedata\\DVMap05.dqx");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_TRUE(DeleteSlotFile());
    EXPECT_FALSE(std::filesystem::exists(path));
    // The file is gone by now, and deleting it again reports failure.
    EXPECT_FALSE(DeleteSlotFile());
}

TEST_F(SlotFilesTest, FileNamesMatchWithoutRegardToCase)
{
    std::filesystem::remove_all("savedata");
    // The folder now differs in case from the name the slot uses. The save has to find it, and the
    // load must then find a file renamed in the same manner.
    std::filesystem::create_directories("SaveData");
    g_CurrentSlot = 112;
    ASSERT_TRUE(SaveSlotFile(5));
    EXPECT_TRUE(std::filesystem::exists("SaveData/DVTmp00.dqx"));
    std::filesystem::rename("SaveData/DVTmp00.dqx", "SaveData/dvtmp00.DQX");
    EXPECT_TRUE(LoadSlotFile(5));
}

// A save that breaks off in the middle (a section that cannot be written, the
// disk full) leaves the slot's earlier file as it was and no half file
// beside it; the page still shows the earlier game.
TEST_F(SlotFilesTest, SaveThatFailsMidwayKeepsTheEarlierFile)
{
    g_ScenarioId = 1000;
    g_GameHeader.GameName[0] = u'A';
    g_CurrentSlot = 30;
    g_CurrentSlotKind = 2;
    ASSERT_TRUE(SaveSlotFile(2));
    const std::string path = PlatResolvePath("savedata\\DVSave00.dqx");
    const std::string earlier = ReadBytes(path);
    ASSERT_FALSE(earlier.empty());

    // Fails at the first section after the header text, in the middle and at the last one, so the
    // break comes after different amounts of data.
    for (int failing : {1, 7, 22}) {
        SCOPED_TRACE(failing);
        // A name that would show up in the preview if the failed save reached the slot's file.
        g_GameHeader.GameName[0] = u'B';
        SetSectionHandler(failing, SectionHandler{
                                       []() -> uint64_t { return 16; },
                                       [](uint8_t*, uint64_t*) { return false; },
                                       [](const uint8_t*, uint64_t) { return true; },
                                   });
        EXPECT_FALSE(SaveSlotFile(2));
        // Puts the real handler back, so that the next round fails at its own section and not at
        // this one.
        RestoreSectionHandler(failing);
        EXPECT_EQ(ReadBytes(path), earlier);
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
        ASSERT_TRUE(ReadSlotPreviewByNumber(30, 2));
        EXPECT_EQ(g_SlotPreviews[30].Damaged, 0);
        EXPECT_EQ(g_SlotPreviews[30].GameName[0], u'A');
    }
    ResetSectionHandlers();
}

// A file cut short or changed anywhere shows as damaged on the pages and
// does not load; neither read goes past the file or the work room.
TEST_F(SlotFilesTest, DamagedFilesAreListedAsDamagedAndDoNotLoad)
{
    g_ScenarioId = 1000;
    g_CurrentSlot = 30;
    ASSERT_TRUE(SaveSlotFile(2));
    const std::string path = PlatResolvePath("savedata\\DVSave00.dqx");
    const std::string good = ReadBytes(path);
    // Makes sure the file is long enough for the cuts below to fall where their names say.
    ASSERT_GT(good.size(), 2000u);

    struct Case {
        const char* Name;
        std::string Bytes;
        bool PreviewDamaged; // the preview reads only the first two sections
    };
    std::string changed = good;
    // The xor with a value other than zero is certain to change the byte.
    changed[good.size() - 5] = static_cast<char>(changed[good.size() - 5] ^ 0x5A);
    std::string hugeSize = good;
    // Skips one four-byte entry to reach the stored size of section 1, which becomes 0xFFFFFFFF.
    std::memset(hugeSize.data() + offsetof(SectionFileHeader, StoredSize) + 4, 0xFF, 4);
    std::string badCount = good;
    // Changes the low byte of the count alone, which is enough to turn 23 into 24.
    badCount[offsetof(SectionFileHeader, Count)] = 24;
    const Case cases[] = {
        {"empty", std::string(), true},
        {"header only", good.substr(0, sizeof(SectionFileHeader)), true},
        {"cut in the game header section", good.substr(0, sizeof(SectionFileHeader) + 40), true},
        {"a stored size past the work room", hugeSize, true},
        {"too many sections", badCount, true},
        {"cut near the end", good.substr(0, good.size() - 3), false},
        {"a byte of the last section changed", changed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes(path, c.Bytes);
        // Clears the record, so the result of the case before cannot pass for this one.
        ClearSlotPreview(30);
        ReadSlotPreviewByNumber(30, 2);
        EXPECT_EQ(g_SlotPreviews[30].Present, 1);
        EXPECT_EQ(g_SlotPreviews[30].Damaged, c.PreviewDamaged ? 1 : 0);
    }
    // The full load refuses all the cases, including the last two, whose damage the preview does
    // not reach.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes(path, c.Bytes);
        EXPECT_FALSE(LoadSlotFile(2));
    }
}

} // namespace
