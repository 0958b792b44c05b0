/*
 * Checks two archive readers against archives that are partly built by the pack writer and partly
 * assembled byte by byte, so that damaged ones can be made too. A block is a count, a directory of
 * fixed-size entries and then the data; an entry's offset counts from the start of its own block.
 * CMappedPackFile reads scrambled directories and finds nested archives by their names, while
 * CPackedFiles reads plain directories and finds them by flag bytes at the end. The files are
 * written and opened by relative names inside a TempDir, so that object has to exist before the
 * first write or open.
 */
#include "render/MappedPackFile.h"
#include "render/PackFileWriter.h"
#include "render/PackFormat.h"
#include "render/PackedFiles.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// No terminator is added: "hello" gives five bytes, and the sizes stored in the hand-made entries
// rely on that.
Bytes ToBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// The size has to be given because packed data carries no terminator: in the duplicate test
// "first" is followed directly by "second".
std::string ToString(const unsigned char* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The string is built from a range and not from a C string, so the zero bytes in counts, offsets
// and padded names reach the file.
void WriteBytes(const TempDir& dir, const std::string& name, const Bytes& bytes)
{
    dir.Write(name, std::string(bytes.begin(), bytes.end()));
}

// One hand-made directory entry: offsets as they are to be stored.
struct RawEntry {
    // Cut at kPackNameSize when stored; a name that fills the field leaves no room for a NUL.
    std::string Name;
    // Counted from the start of the block that holds the entry, also when that block is nested in
    // another one.
    uint32_t Offset;
    uint32_t Size;
};

// A directory block with the given entries followed by `tail`; entries are
// scrambled as a mapped archive stores them unless `plain`.
Bytes MakeBlock(const std::vector<RawEntry>& entries, const Bytes& tail, bool plain = false)
{
    // The zero fill matters: it pads and terminates each name shorter than its field.
    Bytes block(4 + entries.size() * kPackEntrySize, 0);
    WritePackU32(block.data(), static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        unsigned char* stored = block.data() + 4 + i * kPackEntrySize;
        // Copies no terminator, so a name of 64 characters is stored without a NUL, which the
        // damaged archives below make use of.
        std::memcpy(stored, entries[i].Name.data(), std::min<size_t>(entries[i].Name.size(), kPackNameSize));
        WritePackU32(stored + 64, entries[i].Offset);
        WritePackU32(stored + 68, entries[i].Size);
        // Scrambling comes last because it covers the finished entry with its offset and size; the
        // count in front of the table stays plain.
        if (!plain)
            ScramblePackEntry(stored);
    }
    // The tail starts right after the table, so its first byte lies at HeaderSize(entries.size()),
    // the base for offsets into it.
    block.insert(block.end(), tail.begin(), tail.end());
    return block;
}

// Offset of the first byte behind a directory: the four bytes of the count plus the entries.
uint32_t HeaderSize(size_t entries)
{
    return static_cast<uint32_t>(4 + entries * kPackEntrySize);
}

// An archive in which every kind of folder occurs: root files, a nested
// models.bin holding a nested xpr.bin with a sky folder, and a package folder
// with a sub-folder of its own.
CPackFileWriter MakeSampleWriter()
{
    CPackFileWriter writer;
    // EXPECT is used here because ASSERT returns without a value and does not compile in a
    // function that returns the writer.
    EXPECT_TRUE(writer.AddFile("readme.txt", ToBytes("root file")));
    EXPECT_TRUE(writer.AddFile("models\\xpr\\sky\\sky01.tga", ToBytes("sky one")));
    // The capital S is deliberate: it shows that listing goes by byte values and that lookup minds
    // the case.
    EXPECT_TRUE(writer.AddFile("models\\xpr\\sky\\Sky02.tga", ToBytes("sky two")));
    EXPECT_TRUE(writer.AddFile("models\\xpr\\share_b\\a.tga", ToBytes("A")));
    EXPECT_TRUE(writer.AddFile("models\\xpr\\share_b\\z.tga", ToBytes("Z")));
    EXPECT_TRUE(writer.AddFile("models\\xpr\\share_b\\sub\\m.tga", ToBytes("M")));
    EXPECT_TRUE(writer.AddFile("models\\empty.dat", Bytes()));
    return writer;
}

// Filling the entire entry with one value at a time brings all 256 values to each position.
TEST(PackFormatTest, ScramblerRoundTripsEveryByteAtEveryPosition)
{
    for (int value = 0; value < 256; ++value) {
        unsigned char bytes[kPackEntrySize];
        std::memset(bytes, value, sizeof bytes);
        ScramblePackEntry(bytes);
        // Zero has to map to zero and nothing else may, or a stored zero could not be told from a
        // scrambled byte. This is checked before the descrambler overwrites the same buffer.
        for (size_t i = 0; i < kPackEntrySize; ++i) {
            if (value == 0)
                EXPECT_EQ(bytes[i], 0) << "a zero byte is stored as zero";
            else
                EXPECT_NE(bytes[i], 0) << "only zero is stored as zero";
        }
        DescramblePackEntry(bytes);
        for (size_t i = 0; i < kPackEntrySize; ++i)
            ASSERT_EQ(bytes[i], value) << "position " << i;
    }
}

TEST(PackFormatTest, StoredByteEqualToItsKeyByteReadsBackUnchanged)
{
    // Find the key byte of position 5: a stored byte equal to it reads back as
    // itself, because the exclusive-or would give zero.
    unsigned char probe[kPackEntrySize] = {};
    probe[5] = 1;
    DescramblePackEntry(probe);
    // The descrambled probe is 1 XOR key, so a second XOR with 1 leaves the key byte.
    const unsigned char key5 = probe[5] ^ 1;
    unsigned char stored[kPackEntrySize] = {};
    stored[5] = key5;
    DescramblePackEntry(stored);
    EXPECT_EQ(stored[5], key5);
    // A stored zero stays zero and does not turn into the key byte of its position.
    EXPECT_EQ(stored[6], 0);
}

TEST(PackFormatTest, NestedArchiveNames)
{
    // What counts is ".bin" in lower case anywhere in the name: "roof.bins.tga" has it, "abin.tga"
    // lacks the dot and "x.BIN" differs in case.
    const struct {
        const char* Name;
        bool Nested;
    } cases[] = {
        {"models.bin", true},   {"xpr.bin", true},    {"roof.bins.tga", true}, {"a.b.bin", true},
        {"bin", false},         {"models", false},    {"roof.tga", false},     {"x.BIN", false},
        {"abin.tga", false},    {".bin", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNestedPackName(c.Name), c.Nested) << c.Name;
    // The prefix is the parent's prefix, the name up to its first '.', and a backslash.
    EXPECT_EQ(NestedPackPrefix("", "models.bin"), "models\\");
    EXPECT_EQ(NestedPackPrefix("models\\", "xpr.bin"), "models\\xpr\\");
    EXPECT_EQ(NestedPackPrefix("", "roof.bins.tga"), "roof\\");
}

TEST(MappedPackFileTest, GeneratedNestedScrambledArchiveRoundTrips)
{
    TempDir dir(true);
    const CPackFileWriter writer = MakeSampleWriter();
    ASSERT_TRUE(writer.WriteFile("Data\\test.bin"));
    const std::string raw = dir.Read("Data/test.bin");
    EXPECT_EQ(raw.find("sky01.tga"), std::string::npos) << "entries are stored scrambled";
    EXPECT_NE(raw.find("sky one"), std::string::npos) << "data is stored plain";

    CMappedPackFile pack;
    // The path differs in case from the one written: the archive's own file name is matched
    // without regard to case, unlike the keys inside it.
    ASSERT_EQ(pack.Open("data\\TEST.bin"), 1);
    const unsigned char* data = pack.GetData("models\\xpr\\sky\\sky01.tga");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(ToString(data, pack.GetSize("models\\xpr\\sky\\sky01.tga")), "sky one");
    EXPECT_EQ(ToString(pack.GetData("readme.txt"), pack.GetSize("readme.txt")), "root file");
    // An empty file has size 0 but still a non-null pointer, so null from GetData means that the
    // name is missing.
    EXPECT_EQ(pack.GetSize("models\\empty.dat"), 0u);
    EXPECT_NE(pack.GetData("models\\empty.dat"), nullptr);

    // Nested archives give no entries of their own; keys are case-sensitive.
    EXPECT_EQ(pack.GetData("models.bin"), nullptr);
    EXPECT_EQ(pack.GetData("models\\xpr.bin"), nullptr);
    EXPECT_EQ(pack.GetData("models\\xpr\\sky\\SKY01.tga"), nullptr);
    EXPECT_EQ(pack.GetSize("missing"), 0u);
    // One for each of the seven AddFile calls in MakeSampleWriter; the nested archives add
    // nothing.
    EXPECT_EQ(pack.Files().size(), 7u);

    // Folder records exist only where plain files lie directly.
    EXPECT_EQ(pack.HasDirectory(""), 1u);
    // HasDirectory returns a count of the files lying directly in the folder. "models\" has only
    // empty.dat, "models\xpr\" has only sub-folders, and the key must end in a backslash to match.
    EXPECT_EQ(pack.HasDirectory("models\\"), 1u);
    EXPECT_EQ(pack.HasDirectory("models\\xpr\\"), 0u);
    EXPECT_EQ(pack.HasDirectory("models\\xpr\\sky\\"), 2u);
    EXPECT_EQ(pack.HasDirectory("models\\xpr\\sky"), 0u);

    std::string name;
    pack.GetFileNameAt(name, "models\\xpr\\sky\\", 0);
    EXPECT_EQ(name, "models\\xpr\\sky\\Sky02.tga") << "byte order: capitals first";
    pack.GetFileNameAt(name, "models\\xpr\\sky\\", 1);
    EXPECT_EQ(name, "models\\xpr\\sky\\sky01.tga");
    // The string still holds sky01.tga from the call before, so the empty result shows that an
    // index equal to the count clears it.
    pack.GetFileNameAt(name, "models\\xpr\\sky\\", 2);
    EXPECT_EQ(name, "");
    pack.GetFileNameAt(name, "nowhere\\", 0);
    EXPECT_EQ(name, "");

    char entryName[kPackNameSize];
    // Gives the bare name from the directory entry, without the folder prefix; a missing key gives
    // an empty string.
    pack.GetEntryName(entryName, "models\\xpr\\sky\\sky01.tga");
    EXPECT_STREQ(entryName, "sky01.tga");
    pack.GetEntryName(entryName, "missing");
    EXPECT_STREQ(entryName, "");

    pack.Close();
    EXPECT_FALSE(pack.IsOpen());
    EXPECT_EQ(pack.GetData("readme.txt"), nullptr);
    EXPECT_EQ(pack.HasDirectory("models\\xpr\\sky\\"), 0u);
}

TEST(MappedPackFileTest, FileNamesOfAFolderSkipItsSubFolders)
{
    // In key order "share_b\sub\m.tga" falls between a.tga and z.tga; the
    // folder's own list gives exactly its two files.
    TempDir dir(true);
    ASSERT_TRUE(MakeSampleWriter().WriteFile("test.bin"));
    CMappedPackFile pack;
    ASSERT_EQ(pack.Open("test.bin"), 1);
    const char* folder = "models\\xpr\\share_b\\";
    ASSERT_EQ(pack.HasDirectory(folder), 2u);
    std::string first, second;
    pack.GetFileNameAt(first, folder, 0);
    pack.GetFileNameAt(second, folder, 1);
    EXPECT_EQ(first, "models\\xpr\\share_b\\a.tga");
    EXPECT_EQ(second, "models\\xpr\\share_b\\z.tga");
    EXPECT_EQ(pack.HasDirectory("models\\xpr\\share_b\\sub\\"), 1u);
}

TEST(MappedPackFileTest, DataStaysReachableAfterATextureCreationUnmapsTheView)
{
    TempDir dir(true);
    ASSERT_TRUE(MakeSampleWriter().WriteFile("test.bin"));
    CMappedPackFile pack;
    ASSERT_EQ(pack.Open("test.bin"), 1);
    EXPECT_TRUE(pack.IsViewMapped());

    std::string seen;
    // The callback copies the bytes because the view is no longer mapped when UseEntryBytes
    // returns; the pointer must not be kept.
    EXPECT_TRUE(pack.UseEntryBytes("models\\xpr\\share_b\\a.tga",
                                   [&](const unsigned char* p, size_t n) { seen = ToString(p, n); }));
    EXPECT_EQ(seen, "A");
    EXPECT_FALSE(pack.IsViewMapped());
    // For a missing name the callback does not run, so the string keeps "A".
    EXPECT_FALSE(pack.UseEntryBytes("missing", [&](const unsigned char*, size_t) { seen = "called"; }));
    EXPECT_EQ(seen, "A");

    EXPECT_EQ(pack.GetSize("readme.txt"), 9u);
    // GetData maps the view again by itself; the caller needs no second Open.
    const unsigned char* data = pack.GetData("readme.txt");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(ToString(data, 9), "root file");
    EXPECT_TRUE(pack.IsViewMapped());
}

TEST(MappedPackFileTest, FirstDuplicateStaysAndNestedPrefixesFollowTheFirstDot)
{
    TempDir dir(true);
    // Inner block for "roof.bins.tga": ".bin" after the first '.' makes it a
    // nested archive with the folder "roof\".
    const Bytes inner = MakeBlock({{"tile.tga", HeaderSize(1), 4}}, ToBytes("TILE"));
    const Bytes first = ToBytes("first");
    const Bytes second = ToBytes("second");
    // Offset of the tail: "first" takes 5 bytes at data, "second" 6 bytes at data + 5, and the
    // inner block starts at data + 11.
    const uint32_t data = HeaderSize(3);
    Bytes tail = first;
    tail.insert(tail.end(), second.begin(), second.end());
    tail.insert(tail.end(), inner.begin(), inner.end());
    const Bytes archive = MakeBlock({{"same.tga", data, 5},
                                     {"same.tga", data + 5, 6},
                                     {"roof.bins.tga", data + 11, static_cast<uint32_t>(inner.size())}},
                                    tail);
    WriteBytes(dir, "dup.bin", archive);

    CMappedPackFile pack;
    ASSERT_EQ(pack.Open("dup.bin"), 1);
    EXPECT_EQ(ToString(pack.GetData("same.tga"), pack.GetSize("same.tga")), "first");
    // The inner entry's offset HeaderSize(1) is resolved from the inner block's start; taken from
    // the file's start it would land inside the outer table.
    EXPECT_EQ(ToString(pack.GetData("roof\\tile.tga"), 4), "TILE");
    EXPECT_EQ(pack.GetData("roof.bins.tga"), nullptr);
    EXPECT_EQ(pack.HasDirectory(""), 1u) << "one file, listed once";
    EXPECT_EQ(pack.HasDirectory("roof\\"), 1u);
}

TEST(MappedPackFileTest, WriterRefusesNamesTheFormatCannotHold)
{
    CPackFileWriter writer;
    EXPECT_FALSE(writer.AddFile("roof.bins.tga", ToBytes("x"))) << "would read back as a nested archive";
    EXPECT_FALSE(writer.AddFile("dir.x\\a.tga", ToBytes("x"))) << "folder names end at their first '.'";
    // The field holds 64 bytes including the NUL, so 63 characters are the longest name.
    EXPECT_FALSE(writer.AddFile(std::string(64, 'a'), ToBytes("x")));
    EXPECT_TRUE(writer.AddFile(std::string(63, 'a'), ToBytes("x")));
    // A folder is stored as an entry with ".bin" added: 60 + 4 = 64 characters, one too many.
    EXPECT_FALSE(writer.AddFile(std::string(60, 'f') + "\\a.tga", ToBytes("x"))) << "folder.bin is 64 long";
    EXPECT_TRUE(writer.AddFile("a\\b.tga", ToBytes("x")));
    // A second file of the same name is refused even though its bytes differ, and the next line
    // refuses an empty file name.
    EXPECT_FALSE(writer.AddFile("a\\b.tga", ToBytes("y")));
    EXPECT_FALSE(writer.AddFile("a\\", ToBytes("y")));
    EXPECT_TRUE(writer.HasFile("a\\b.tga"));
    EXPECT_FALSE(writer.HasFile("a\\c.tga"));
}

// Damaged archives, each made from a small valid one.
TEST(MappedPackFileTest, DamagedArchivesDoNotOpen)
{
    TempDir dir(true);
    const Bytes file = ToBytes("hello");
    const Bytes valid = MakeBlock({{"a.tga", HeaderSize(1), 5}}, file);
    const Bytes nestedInner = MakeBlock({{"b.tga", HeaderSize(1), 5}}, file);
    // Only the place and size claimed for the nested block vary; the bytes behind the table stay a
    // valid block.
    auto withNested = [&](uint32_t offset, uint32_t size) {
        return MakeBlock({{"n.bin", offset, size}}, nestedInner);
    };

    struct Case {
        const char* What;
        Bytes Archive;
    };
    std::vector<Case> cases;
    cases.push_back({"empty file", Bytes()});
    // Two bytes cannot hold the four-byte count.
    cases.push_back({"shorter than its count", Bytes{1, 0}});
    {
        Bytes b = valid;
        WritePackU32(b.data(), 1000);
        cases.push_back({"count beyond the file", b});
    }
    {
        Bytes b = valid;
        // With this count the table size does not fit in 32 bits, so a wrapped product could look
        // small enough.
        WritePackU32(b.data(), 0xFFFFFFFFu);
        cases.push_back({"count overflowing", b});
    }
    cases.push_back({"data past the end", MakeBlock({{"a.tga", HeaderSize(1), 6}}, file)});
    // In 32 bits 0xFFFFFFF0 + 0x20 wraps to 0x10, so comparing the plain sum with the file size
    // would accept the entry.
    cases.push_back({"offset past the end", MakeBlock({{"a.tga", 0xFFFFFFF0u, 0x20}}, file)});
    cases.push_back({"name without its NUL", MakeBlock({{std::string(64, 'n'), HeaderSize(1), 5}}, file)});
    // Offset 0 with the size of the complete archive makes the entry contain itself; following it
    // would never end.
    cases.push_back({"nested archive pointing at itself",
                     withNested(0, static_cast<uint32_t>(HeaderSize(1) + nestedInner.size()))});
    // Offset 4 is where the parent's first entry lies, not data.
    cases.push_back({"nested archive inside the parent's table",
                     withNested(4, static_cast<uint32_t>(nestedInner.size()))});
    cases.push_back({"nested archive too small for its count", withNested(HeaderSize(1), 3)});
    {
        // Damage inside a nested archive makes the whole archive damaged.
        Bytes inner = nestedInner;
        // The outer entry remains correct; only the inner count claims 50 entries in a block with
        // one.
        WritePackU32(inner.data(), 50);
        cases.push_back({"damaged nested archive",
                         MakeBlock({{"n.bin", HeaderSize(1), static_cast<uint32_t>(inner.size())}}, inner)});
    }
    {
        // Many entries that all name the same nested block, which again names
        // one block many times: overlapping blocks would multiply the work.
        const uint32_t fan = 40;
        // The leaf is valid on its own: its 40 empty files sit exactly at the end of the block.
        std::vector<RawEntry> leafEntries;
        for (uint32_t i = 0; i < fan; ++i)
            leafEntries.push_back({"f" + std::to_string(i) + ".tga", HeaderSize(fan), 0});
        const Bytes leaf = MakeBlock(leafEntries, {});
        std::vector<RawEntry> entries;
        // Forty entries share one stored leaf, so 40 * 40 = 1600 files would come out of it, and a
        // further level would multiply that by 40 again.
        for (uint32_t i = 0; i < fan; ++i)
            entries.push_back({"n" + std::to_string(i) + ".bin", HeaderSize(fan), static_cast<uint32_t>(leaf.size())});
        cases.push_back({"overlapping nested archives", MakeBlock(entries, leaf)});
    }
    {
        CPackFileWriter deep;
        std::string path;
        // Runs from 0 to kPackMaxNesting + 1, which gives kPackMaxNesting + 2 folders, each stored
        // as one more nested archive.
        for (int i = 0; i <= kPackMaxNesting + 1; ++i)
            path += "d" + std::to_string(i) + "\\";
        ASSERT_TRUE(deep.AddFile(path + "x.tga", ToBytes("x")));
        cases.push_back({"nesting too deep", deep.Build()});
    }

    for (const Case& c : cases) {
        WriteBytes(dir, "bad.bin", c.Archive);
        // A new reader for each case, so that nothing left from an earlier one can influence the
        // checks.
        CMappedPackFile pack;
        EXPECT_EQ(pack.Open("bad.bin"), 0) << c.What;
        EXPECT_FALSE(pack.IsOpen()) << c.What;
        EXPECT_TRUE(pack.Files().empty()) << c.What;
        EXPECT_EQ(pack.GetData("a.tga"), nullptr) << c.What;
    }

    CMappedPackFile pack;
    EXPECT_EQ(pack.Open("missing.bin"), 0);
    WriteBytes(dir, "good.bin", valid);
    EXPECT_EQ(pack.Open("good.bin"), 1);
    WriteBytes(dir, "deep.bin", [] {
        CPackFileWriter deep;
        std::string path;
        for (int i = 0; i < kPackMaxNesting; ++i)
            path += "d" + std::to_string(i) + "\\";
        deep.AddFile(path + "x.tga", ToBytes("x"));
        return deep.Build();
    }());
    // The same object still has good.bin open: Open may be called again without Close.
    EXPECT_EQ(pack.Open("deep.bin"), 1) << "nesting up to the limit is fine";
}

TEST(PackedFilesTest, WholeFileArchiveWithFlaggedFoldersRoundTrips)
{
    TempDir dir(true);
    CPackFileWriter writer(CPackFileWriter::Layout::WholeFile);
    ASSERT_TRUE(writer.AddFile("top.fx", ToBytes("top")));
    // In this layout a file may end in ".bin", since flags and not names decide what is nested.
    ASSERT_TRUE(writer.AddFile("shaders\\vs\\a.bin", ToBytes("vertex")));
    ASSERT_TRUE(writer.AddFile("shaders\\ps.txt", ToBytes("pixel")));
    ASSERT_TRUE(writer.WriteFile("whole.bin"));
    const std::string raw = dir.Read("whole.bin");
    EXPECT_NE(raw.find("top.fx"), std::string::npos) << "entries are stored plain";

    CPackedFiles pack;
    ASSERT_EQ(pack.Open("whole.bin"), 1);
    EXPECT_EQ(ToString(pack.GetData("top.fx"), pack.GetSize("top.fx")), "top");
    // A file in a flagged folder is reached by the same kind of key as in the mapped archive.
    EXPECT_EQ(ToString(pack.GetData("shaders\\vs\\a.bin"), 6), "vertex");
    EXPECT_EQ(ToString(pack.GetData("shaders\\ps.txt"), 5), "pixel");
    // The flagged entries themselves are in the map too.
    EXPECT_NE(pack.Find("shaders.bin"), nullptr);
    EXPECT_NE(pack.Find("shaders\\vs.bin"), nullptr);
    EXPECT_EQ(pack.GetSize("nothing"), 0u);
}

TEST(PackedFilesTest, AbsentAndDamagedFilesDoNotOpen)
{
    TempDir dir(true);
    CPackedFiles pack;
    EXPECT_EQ(pack.Open(), 0) << "the shader pack is not installed";

    // Without room for flags no entry is nested: a plain block whose data ends
    // at the end of the block.
    const Bytes inner = MakeBlock({{"x.txt", HeaderSize(1), 1}}, ToBytes("x"), true);
    WriteBytes(dir, "plain.bin", MakeBlock({{"n.bin", HeaderSize(1), static_cast<uint32_t>(inner.size())}}, inner, true));
    ASSERT_EQ(pack.Open("plain.bin"), 1);
    EXPECT_NE(pack.Find("n.bin"), nullptr);
    EXPECT_EQ(pack.Find("n\\x.txt"), nullptr);

    // A flag byte marks it.
    Bytes flagged = MakeBlock({{"n.bin", HeaderSize(1), static_cast<uint32_t>(inner.size())}}, inner, true);
    // One byte per entry follows the data; a non-zero one makes the entry a nested archive.
    flagged.push_back(1);
    WriteBytes(dir, "flagged.bin", flagged);
    ASSERT_EQ(pack.Open("flagged.bin"), 1);
    EXPECT_NE(pack.Find("n\\x.txt"), nullptr);

    // Offset 0 and a size of table plus "z" make the flagged entry cover its own block.
    Bytes selfNested = MakeBlock({{"n.bin", 0, static_cast<uint32_t>(HeaderSize(1) + 1)}}, ToBytes("z"), true);
    selfNested.push_back(1);
    const Bytes pastEnd = MakeBlock({{"a.txt", HeaderSize(1), 9}}, ToBytes("short"), true);
    Bytes shortFlags = MakeBlock({{"a.txt", HeaderSize(2), 1}, {"b.txt", HeaderSize(2) + 1, 1}}, ToBytes("ab"), true);
    // Two entries need two flag bytes or none; one left over is neither.
    shortFlags.push_back(0);
    // The reader still holds flagged.bin when the loop starts, so the empty file list shows that a
    // failed Open also drops the former contents.
    for (const Bytes& bad : {selfNested, pastEnd, shortFlags}) {
        WriteBytes(dir, "bad.bin", bad);
        EXPECT_EQ(pack.Open("bad.bin"), 0);
        EXPECT_TRUE(pack.Files().empty());
    }
}

} // namespace
