/*
 * Checks the container that holds a saved game: a header with parallel tables, followed by the
 * stored bytes of the sections, deflated where that makes them smaller. Most tests save a slot,
 * look at or change the bytes on disk, and load the slot again. Sections 1 to 8 come from the real
 * game state, while the larger ones above them can be served by fakes that record what the loader
 * hands over. Saving and loading both act on the slot in g_CurrentSlot, so it has to be set first;
 * WriteSlot leaves it set for the load that follows.
 */
#include "support/GameDataFixture.h"
#include "app/GameSections.h"

#include "core/SlotPreviews.h"
#include "ui/GameWindows.h"
#include "platform/PlatPath.h"
#include "core/SectionFile.h"

#include <zlib.h>

#include <functional>
#include <map>
#include <vector>

namespace {

// Copies the bytes instead of casting the pointer, as the offset need not be aligned for a
// uint32_t. The caller must make sure that four bytes are there.
uint32_t GetU32(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

void SetU32(std::string& bytes, size_t offset, uint32_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof(value));
}

// Header field offsets.
constexpr size_t kCountAt = 4;
// The header holds parallel tables of 64 entries. Ids start at 8 and take 64 * 4 bytes, so offsets
// start at 264; the flags are single bytes, so the next table starts only 64 bytes later, at 584.
size_t IdAt(int i) { return 8 + 4 * i; }
size_t OffsetAt(int i) { return 264 + 4 * i; }
size_t FlagAt(int i) { return 520 + i; }
size_t StoredAt(int i) { return 584 + 4 * i; }
size_t RawAt(int i) { return 840 + 4 * i; }
size_t SumAt(int i) { return 1096 + 4 * i; }
// The offsets in the header count from its end, not from the start of the file. The offset is read
// from the file itself, so take the position before damaging that field.
size_t EntryAt(const std::string& file, int i) { return sizeof(SectionFileHeader) + GetU32(file, OffsetAt(i)); }

// Deterministic incompressible bytes.
std::vector<uint8_t> NoiseBytes(size_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    // The state must not be zero, because the shifts and xors below would then give zeros for
    // ever. The + 1 keeps seed 0 usable.
    uint32_t x = seed * 2654435761u + 1;
    for (auto& b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x >> 24);
    }
    return bytes;
}

// Gives runs of 97 equal bytes with values 0..63, which deflate well. The section number shifts
// the start, so neighbouring sections differ: section 12 begins with 97 bytes of 12, then 97 of
// 13.
std::vector<uint8_t> PatternBytes(size_t size, int section)
{
    std::vector<uint8_t> bytes(size);
    for (size_t j = 0; j < size; ++j)
        bytes[j] = static_cast<uint8_t>((j / 97 + section) & 0x3F);
    return bytes;
}

// Serves fixed bytes for a section and records what the reader is handed.
struct FakeSection {
    std::vector<uint8_t> Source;
    std::vector<uint8_t> Loaded;
    // Counts the calls of the reader, including those it refuses.
    int Loads = 0;
    bool RefuseLoad = false;
    bool FailSave = false;
};

// The handlers keep a reference to the fake, so it must stay at its address for as long as they
// are installed. In return, a test can change the source or the flags later without installing the
// handlers again.
SectionHandler HandlerFor(FakeSection& fake)
{
    return SectionHandler{
        [&fake]() -> uint64_t { return fake.Source.size(); },
        [&fake](uint8_t* dest, uint64_t* size) {
            std::memcpy(dest, fake.Source.data(), fake.Source.size());
            *size = fake.Source.size();
            // The bytes and the size are filled in even when the save is to fail, so the return
            // value alone reports the failure.
            return !fake.FailSave;
        },
        [&fake](const uint8_t* bytes, uint64_t size) {
            fake.Loaded.assign(bytes, bytes + size);
            ++fake.Loads;
            return !fake.RefuseLoad;
        },
    };
}

class SectionFileTest : public GameDataTest {
protected:
    // Sections 9..21 served by fakes of the given sizes (0 for the empty ones).
    void InstallFakes(const std::function<std::vector<uint8_t>(int)>& content)
    {
        for (int i = 9; i <= 21; ++i) {
            // Sections 18 to 20 keep their own handlers and have size 0.
            if (i >= 18 && i <= 20)
                continue;
            m_Fakes[i].Source = content(i);
            SetSectionHandler(i, HandlerFor(m_Fakes[i]));
        }
    }

    std::string WriteSlot(int slot)
    {
        // SaveSlotFile gets only the kind as its argument, so the slot has to be chosen here. The
        // value stays set after the return, and the tests rely on that when they call LoadSlotFile
        // next.
        g_CurrentSlot = slot;
        const int kind = GetSlotKind(slot);
        EXPECT_TRUE(SaveSlotFile(kind));
        return ReadBytes(PlatResolvePath(GetSlotFileName(slot, kind)));
    }

    // A map keeps its elements in place when others are added, so the references held by the
    // installed handlers stay valid. A vector that grows would break them.
    std::map<int, FakeSection> m_Fakes;
};

TEST_F(SectionFileTest, EverySectionRoundTripsByteForByte)
{
    // Real sizes; section 10 fills the whole inflate room; section 11 does not
    // compress.
    InstallFakes([](int i) {
        // Indexed by section number; the zeros before entry 9 are only padding, as the fakes start
        // there. Section 17 is larger than its fixed size here: 65,548 + 120 = 65,668 bytes.
        const uint64_t sizes[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 852'481, 8'388'608, 65'536, 51'720,
                                  69'376, 5'408'000, 54'000, 5'790'000, 65'548 + 40 * 3, 0, 0, 0, 131'080};
        return i == 11 ? NoiseBytes(sizes[i], 11) : PatternBytes(sizes[i], i);
    });
    const std::string file = WriteSlot(30);

    ASSERT_GE(file.size(), sizeof(SectionFileHeader));
    EXPECT_EQ(GetU32(file, 0), kSectionFileMagic);
    EXPECT_EQ(file.substr(0, 4), "VSQD");
    EXPECT_EQ(GetU32(file, kCountAt), 23u);
    uint64_t expectedOffset = 0;
    // Walks the whole table, not just the 23 entries in use: the rest must carry the free id and
    // no stored bytes.
    for (int i = 0; i < 64; ++i) {
        if (i >= 23) {
            EXPECT_EQ(GetU32(file, IdAt(i)), kFreeSectionId);
            EXPECT_EQ(GetU32(file, StoredAt(i)), 0u);
            continue;
        }
        SCOPED_TRACE(i);
        EXPECT_EQ(GetU32(file, IdAt(i)), static_cast<uint32_t>(i));
        // The entries lie back to back in table order, so each offset is the sum of the stored
        // sizes before it.
        EXPECT_EQ(GetU32(file, OffsetAt(i)), expectedOffset);
        const uint32_t stored = GetU32(file, StoredAt(i));
        const uint32_t raw = GetU32(file, RawAt(i));
        EXPECT_EQ(raw, GetSectionSize(i));
        // The sum covers the bytes as they lie in the file, after any compression, so it can be
        // tested before inflating.
        EXPECT_EQ(GetU32(file, SumAt(i)), ByteSum(file.data() + EntryAt(file, i), stored));
        if (raw == 0) {
            EXPECT_EQ(stored, 0u);
            EXPECT_EQ(GetU32(file, SumAt(i)), 0u);
            EXPECT_EQ(file[FlagAt(i)], 0);
        } else if (i == 0 || i == 11) {
            // Neither the header text nor noise gets smaller: stored raw.
            EXPECT_EQ(file[FlagAt(i)], 0);
            EXPECT_EQ(stored, raw);
        } else {
            EXPECT_EQ(file[FlagAt(i)], 1);
            EXPECT_LT(stored, raw);
        }
        expectedOffset += stored;
    }
    // Nothing may follow the last entry.
    EXPECT_EQ(file.size(), sizeof(SectionFileHeader) + expectedOffset);
    // Building the string from a bare pointer stops at the terminating zero, which is stored with
    // the text.
    EXPECT_EQ(std::string(file.data() + EntryAt(file, 0)), GetHeaderText());

    ASSERT_TRUE(LoadSlotFile(2));
    for (auto& [section, fake] : m_Fakes) {
        SCOPED_TRACE(section);
        EXPECT_EQ(fake.Loads, 1);
        // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of bytes.
        EXPECT_TRUE(fake.Loaded == fake.Source);
    }
}

TEST_F(SectionFileTest, GameSectionsRoundTripThroughTheirState)
{
    // Fill the state of sections 1..8 with noise (so they are stored raw).
    const std::vector<uint8_t> noise = NoiseBytes(sizeof(GameStateBlocks), 5);
    // The same seed gives the same noise on each run, and the copy in the vector serves as the
    // expected value after the load.
    std::memcpy(&g_GameStateBlocks, noise.data(), noise.size());
    g_ScenarioId = 1000;
    g_NewGameFileFlag = 0;
    g_GameHeader.GameName[0] = u'A';
    // Too large for 32 bits, and negative, so a narrowed or unsigned field would show.
    g_GameHeader.SavedCash = -123456789012345;
    g_GameHeader.OptionStates[2] = 2;
    g_GameClock = GameClockState{90'000'000, 89'000'000, 1'000};
    GameDate = GameDateRecord{2010, 5, 2, 13, 45, 10, 0, 1};
    g_TimeSpeed.SpeedSetting = 45;

    const std::string first = WriteSlot(31);

    // Overwrites the state with other values, so the checks below can pass only if the load really
    // brings the saved ones back.
    std::memset(&g_GameStateBlocks, 0x55, sizeof(GameStateBlocks));
    g_GameHeader = GameHeader{};
    g_ScenarioId = 7;
    g_GameClock = GameClockState{};
    GameDate = GameDateRecord{};
    g_TimeSpeed.SpeedSetting = 0;
    ASSERT_TRUE(LoadSlotFile(2));

    EXPECT_EQ(std::memcmp(&g_GameStateBlocks.PreviewBlock, noise.data() + offsetof(GameStateBlocks, PreviewBlock),
                          sizeof(g_GameStateBlocks.PreviewBlock)),
              0);
    EXPECT_EQ(g_ScenarioId, 1000);
    EXPECT_EQ(g_GameHeader.GameName[0], u'A');
    EXPECT_EQ(g_GameHeader.SavedCash, -123456789012345);
    EXPECT_EQ(g_GameHeader.OptionStates[2], 2);
    EXPECT_EQ(g_GameClock.Time, 90'000'000);
    EXPECT_EQ(GameDate.Minute, 45);
    EXPECT_EQ(g_TimeSpeed.SpeedSetting, 45);
    // The mark is part of the saved header and comes back set, although the test does not set it
    // itself.
    EXPECT_EQ(g_SaveCompleteMark, 1);

    // Written again from the loaded state, the file is the same.
    const std::string second = WriteSlot(32);
    // Slots 31 and 32 give identical files, so the slot number is not part of the contents, and
    // the loaded state writes the same bytes as the one first saved.
    EXPECT_TRUE(first == second);
}

// The save does not carry the window stack: the load rebuilds it from the
// open windows with the active menu window and the active window on top, so
// that both come back as they were saved, also when the active menu window
// is not the open one of the highest id.
TEST_F(SectionFileTest, TheUiStateSectionGivesBackTheActiveWindows)
{
    // In the first case window 40 becomes active but leaves 12 as the menu window. A rebuild by id
    // alone would pick 15, the highest open menu window. The last case has no open window, and
    // both values are 0.
    const struct {
        std::vector<int> Opened; // in this order
        int MenuWindow, ActiveWindow;
    } cases[] = {
        {{15, 12, 40}, 12, 40}, // the save page over menu window 12, opened after 15
        {{12, 15}, 15, 15},
        {{40, 15, 12}, 12, 12},
        {{}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ActiveWindow);
        // Clears the windows opened by the case before.
        CopyWindowDefaults();
        for (const int id : c.Opened) {
            g_GameWindows[id].open = 1;
            UpdateWindowStack(id);
        }
        // Checks the starting state first, since a wrong one would make the comparison after the
        // load meaningless.
        ASSERT_EQ(g_ActiveMenuWindow, c.MenuWindow);
        ASSERT_EQ(g_ActiveWindow, c.ActiveWindow);
        std::vector<uint8_t> saved(GetSectionSize(3));
        uint64_t size = 0;
        ASSERT_TRUE(SerializeSection(kUiStateSection, saved.data(), &size));

        // Back to the defaults, so that the active windows can only come from the saved bytes.
        CopyWindowDefaults();
        ASSERT_TRUE(DeserializeSection(3, saved.data(), size));
        EXPECT_EQ(g_ActiveMenuWindow, c.MenuWindow);
        EXPECT_EQ(g_ActiveWindow, c.ActiveWindow);
        // Both buffers start as zeros, so bytes that the writer leaves alone compare equal.
        std::vector<uint8_t> again(saved.size());
        ASSERT_TRUE(SerializeSection(kUiStateSection, again.data(), &size));
        EXPECT_TRUE(again == saved);
    }
}

TEST_F(SectionFileTest, SectionLayoutsStayInsideTheirSections)
{
    // Sizes of sections 1 to 8, hence the index section - 1.
    const uint32_t expectedSizes[] = {133'664, 1'320, 11'616, 384, 27'600, 2'496, 1'836'680, 13'640};
    for (int section = kGameHeaderSection; section <= kFinanceHistorySection; ++section) {
        SCOPED_TRACE(section);
        const SectionField* fields = nullptr;
        size_t count = 0;
        uint32_t size = 0;
        ASSERT_TRUE(GetGameSectionLayout(section, &fields, &count, &size));
        EXPECT_EQ(size, expectedSizes[section - 1]);
        EXPECT_EQ(GetSectionSize(section), size);
        uint32_t end = 0;
        for (size_t i = 0; i < count; ++i) {
            // Fields must be listed in rising order and must not overlap. Gaps between them are
            // allowed, and so is unused room after the last one.
            EXPECT_GE(fields[i].Offset, end) << "field " << i;
            end = fields[i].Offset + fields[i].Size;
        }
        EXPECT_LE(end, size);
    }
    const SectionField* fields = nullptr;
    size_t count = 0;
    uint32_t size = 0;
    // Only sections 1 to 8 have a field layout.
    EXPECT_FALSE(GetGameSectionLayout(9, &fields, &count, &size));
    // The fixed sizes of the other sections.
    EXPECT_EQ(GetSectionSize(0), 65u);
    EXPECT_EQ(GetSectionSize(9), 852'481u);
    EXPECT_EQ(GetSectionSize(10), 8'388'608u);
    EXPECT_EQ(GetSectionSize(17), 65'548u);
    EXPECT_EQ(GetSectionSize(21), 131'080u);
    for (int empty : {18, 19, 20, 22})
        EXPECT_EQ(GetSectionSize(empty), 0u);
}

TEST_F(SectionFileTest, HeaderTextNamesTheFileKind)
{
    g_NewGameFileFlag = 0;
    const std::string save = GetHeaderText();
    g_NewGameFileFlag = 1;
    const std::string newGame = GetHeaderText();
    // Both texts are 64 characters long, the shorter one filled up with spaces. The size of the
    // section is 65 because it counts the terminating zero.
    EXPECT_EQ(save.size(), 64u);
    EXPECT_EQ(newGame.size(), 64u);
    EXPECT_EQ(newGame.back(), ' ');
    EXPECT_NE(save, newGame);
    EXPECT_NE(save.find("Dovrin-QZ"), std::string::npos);
    EXPECT_EQ(GetHeaderTextSize(), 65u);
}

TEST_F(SectionFileTest, ReadersRefuseSectionsOfAnotherSize)
{
    // One byte more than the header section, so the longest size passed below still lies inside
    // the buffer.
    std::vector<uint8_t> bytes(kGameHeaderSectionSize + 1, 0);
    EXPECT_FALSE(LoadGameHeaderSection(bytes.data(), kGameHeaderSectionSize - 1));
    EXPECT_FALSE(LoadGameHeaderSection(bytes.data(), kGameHeaderSectionSize + 1));
    EXPECT_FALSE(DeserializeSection(2, bytes.data(), 100));
    EXPECT_FALSE(DeserializeSection(9, bytes.data(), 100));
    EXPECT_FALSE(DeserializeSection(17, bytes.data(), 65'548 + 7));
    // An empty section accepts a null pointer with size 0, whereas 23 is past the last section and
    // is refused even with no bytes.
    EXPECT_TRUE(DeserializeSection(18, nullptr, 0));
    EXPECT_FALSE(DeserializeSection(23, bytes.data(), 0));
}

TEST_F(SectionFileTest, WizardKeepsSchedulesOnlyWhenBothFlagsAreSet)
{
    InstallFakes([](int i) { return PatternBytes(i == 14 || i == 16 ? 64 : 16, i); });
    g_CurrentSlot = kWizardSlot;
    for (int wizard : {0, 1}) {
        for (int keep : {0, 1}) {
            SCOPED_TRACE(wizard * 10 + keep);
            // The wizard flag comes from section 2 of the same file.
            g_DiagramWizardActive = wizard;
            ASSERT_TRUE(SaveSlotFile(5));
            // Turns the flag in memory to the opposite of the saved one. The load must take its
            // decision from the value in the file, which means section 2 has to be applied before
            // section 14 is reached.
            g_DiagramWizardActive = 1 - wizard;
            // Set after the save, so this flag acts through its value at the time of the load.
            g_KeepWizardSchedules = keep;
            m_Fakes[14].Loads = m_Fakes[15].Loads = m_Fakes[16].Loads = 0;
            ASSERT_TRUE(LoadSlotFile(5));
            EXPECT_EQ(g_DiagramWizardActive, wizard);
            // Sections 14 and 16 are skipped only when both flags are 1; section 15, between them,
            // is loaded in all four cases.
            const int expected = (wizard == 1 && keep == 1) ? 0 : 1;
            EXPECT_EQ(m_Fakes[14].Loads, expected);
            EXPECT_EQ(m_Fakes[16].Loads, expected);
            EXPECT_EQ(m_Fakes[15].Loads, 1);
        }
    }
}

TEST_F(SectionFileTest, EntriesAboveSection22AreCheckedButNotDispatched)
{
    InstallFakes([](int i) { return PatternBytes(32, i); });
    std::string file = WriteSlot(33);
    // Only the id changes, so the size, offset and sum of the entry still fit its bytes. The load
    // succeeds, and the entry reaches no handler.
    SetU32(file, IdAt(21), 40);
    WriteBytes(PlatResolvePath(GetSlotFileName(33, 2)), file);
    m_Fakes[21].Loads = 0;
    EXPECT_TRUE(LoadSlotFile(2));
    EXPECT_EQ(m_Fakes[21].Loads, 0);
    EXPECT_EQ(m_Fakes[13].Loads, 1);

    // Its byte sum is still tested.
    file[EntryAt(file, 21)] ^= 0x01;
    WriteBytes(PlatResolvePath(GetSlotFileName(33, 2)), file);
    EXPECT_FALSE(LoadSlotFile(2));
}

// A table of damaged files: each one fails cleanly, in the full read and in
// the preview (when the damage lies in the header or the first two entries).
TEST_F(SectionFileTest, DamagedFilesFailCleanly)
{
    // Section 13 is noise so that it is stored raw with all its 300 bytes; the case that flips its
    // byte 100 then surely hits this entry.
    InstallFakes([](int i) { return i == 13 ? NoiseBytes(300, 13) : PatternBytes(4000, i); });
    const std::string good = WriteSlot(34);
    const std::string path = PlatResolvePath(GetSlotFileName(34, 2));
    ASSERT_TRUE(LoadSlotFile(2));

    // A deflated entry whose inflated length is checked against its raw size.
    const int deflated = 2;
    // The two stream cases need a deflated entry. The lambdas name the constant without capturing
    // it, which compiles only while it stays a const int with a constant value.
    ASSERT_EQ(good[FlagAt(deflated)], 1);

    struct Case {
        const char* Name;
        std::function<void(std::string&)> Damage;
        bool PreviewFails;
        bool LoadFails = true;
    };
    // Each case breaks one rule. With section 2 at 1,320 raw bytes, a claim of 1,321 makes the
    // stream end a byte early and 1,319 makes it a byte too long. An entry that is not deflated
    // must have equal stored and raw sizes. The preview still succeeds where the damage lies
    // beyond section 1.
    const Case cases[] = {
        {"bad magic", [](std::string& f) { f[0] = 'X'; }, true},
        {"count 0 (interrupted write)", [](std::string& f) { SetU32(f, kCountAt, 0); }, true},
        {"count 24", [](std::string& f) { SetU32(f, kCountAt, 24); }, true},
        // Only the header text: the preview has nothing to show; the load
        // applies what the file holds, as any short count does.
        {"count 1", [](std::string& f) { SetU32(f, kCountAt, 1); }, true, false},
        {"short header", [](std::string& f) { f.resize(1000); }, true},
        {"empty file", [](std::string& f) { f.clear(); }, true},
        {"one flipped byte in section 1", [](std::string& f) { f[EntryAt(f, 1) + 5] ^= 0x20; }, true},
        {"one flipped byte in section 13", [](std::string& f) { f[EntryAt(f, 13) + 100] ^= 0x01; }, false},
        {"stored size past the work buffer",
         [](std::string& f) { SetU32(f, StoredAt(1), static_cast<uint32_t>(kSectionMaxSize + 1)); }, true},
        {"stored size 0xFFFFFFFF", [](std::string& f) { SetU32(f, StoredAt(9), 0xFFFFFFFFu); }, false},
        {"raw size past the work buffer", [](std::string& f) { SetU32(f, RawAt(1), 0x40000000u); }, true},
        {"stream inflates short", [](std::string& f) { SetU32(f, RawAt(deflated), GetU32(f, RawAt(deflated)) + 1); },
         false},
        {"stream inflates long", [](std::string& f) { SetU32(f, RawAt(deflated), GetU32(f, RawAt(deflated)) - 1); },
         false},
        {"raw entry with a larger raw size", [](std::string& f) { SetU32(f, RawAt(0), 4096); }, true},
        {"raw bytes marked as deflated", [](std::string& f) { f[FlagAt(0)] = 1; }, true},
        {"unknown flag", [](std::string& f) { f[FlagAt(1)] = 7; }, true},
        {"truncated inside section 1", [](std::string& f) { f.resize(EntryAt(f, 1) + 10); }, true},
        {"truncated inside section 17", [](std::string& f) { f.resize(EntryAt(f, 17) + 3); }, false},
        {"last byte missing", [](std::string& f) { f.pop_back(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts from the good file each time, so the damage does not add up.
        std::string file = good;
        c.Damage(file);
        WriteBytes(path, file);
        EXPECT_EQ(LoadSlotFile(2), !c.LoadFails);
        EXPECT_EQ(ReadSlotPreviewByNumber(34, 2), !c.PreviewFails);
        // Present tells only that a file exists, even an empty one; Damaged tells whether the
        // preview could be read.
        EXPECT_EQ(g_SlotPreviews[34].Present, 1);
        EXPECT_EQ(g_SlotPreviews[34].Damaged, c.PreviewFails ? 1 : 0);
    }
}

TEST_F(SectionFileTest, ReaderThatRefusesItsBytesFailsTheLoad)
{
    InstallFakes([](int i) { return PatternBytes(64, i); });
    WriteSlot(35);
    m_Fakes[13].RefuseLoad = true;
    EXPECT_FALSE(LoadSlotFile(2));
    // Sections are handed out in order, and the load stops at the first refusal. Those before it
    // have already been applied, so a failed load can leave the game state partly replaced.
    EXPECT_EQ(m_Fakes[12].Loads, 1);
    EXPECT_EQ(m_Fakes[14].Loads, 0);
}

TEST_F(SectionFileTest, FailedSaveKeepsThePreviousFile)
{
    InstallFakes([](int i) { return PatternBytes(64, i); });
    const std::string before = WriteSlot(36);
    const std::string path = PlatResolvePath(GetSlotFileName(36, 2));

    m_Fakes[15].FailSave = true;
    // Changes an earlier section too, so that a file written over the old one would differ from
    // it.
    m_Fakes[9].Source.assign(100, 0xAB);
    g_CurrentSlot = 36;
    EXPECT_FALSE(SaveSlotFile(2));
    EXPECT_TRUE(ReadBytes(path) == before);
    // The temporary file beside the slot must be gone after a failure.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_TRUE(LoadSlotFile(2));

    // A section too large for the container fails the save the same way.
    m_Fakes[15].FailSave = false;
    // The write failure is switched off first, so only the size can make this save fail.
    m_Fakes[10].Source.assign(kSectionMaxSize + 1, 0);
    EXPECT_FALSE(SaveSlotFile(2));
    EXPECT_TRUE(ReadBytes(path) == before);
}

TEST_F(SectionFileTest, SaveWithoutItsFolderFails)
{
    // The save does not create the folder itself.
    std::filesystem::remove_all("savedata");
    g_CurrentSlot = 40;
    EXPECT_FALSE(SaveSlotFile(2));
    EXPECT_FALSE(LoadSlotFile(2));
}

TEST_F(SectionFileTest, WithoutTheContextNothingIsReadOrWritten)
{
    ReleaseSaveSystem();
    g_CurrentSlot = 41;
    EXPECT_FALSE(SaveSlotFile(2));
    EXPECT_FALSE(std::filesystem::exists(PlatResolvePath(GetSlotFileName(41, 2))));
    // Sets the save system up again, as the test took it down.
    InitSaveSystem();
}

TEST(ByteSumTest, SumsUnsignedBytesAndWraps)
{
    // 255 + 1 + 128 = 384 = 0x180. Read as signed bytes, the sum would be -128.
    const uint8_t bytes[] = {0xFF, 0x01, 0x80};
    EXPECT_EQ(ByteSum(bytes, 3), 0x180u);
    EXPECT_EQ(ByteSum(bytes, 0), 0u);
    std::vector<uint8_t> many(0x1000000 + 1, 0xFF);
    EXPECT_EQ(ByteSum(many.data(), many.size()), static_cast<uint32_t>(0xFFull * many.size()));
}

} // namespace
