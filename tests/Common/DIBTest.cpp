/*
 * Exercises creating, saving, loading, recolouring and drawing bitmaps, both with CDIB and with
 * CDIBSection, which keeps a second colour table of its own. The loading tests take the bytes of a
 * good file from MakeBmp, change single header fields at fixed offsets, and read the result back
 * through a memory file. Those offsets rest on a 14-byte file header and a 40-byte info header, so
 * the colour table or the masks begin at byte 54. Several tests put stray bytes before the bitmap,
 * because a load starts at the current file position and not at byte 0.
 */
#include "Common/DIB.h"
#include "Common/DIBSection.h"
#include "Common/StdFile.h"
#include "Common/StdMemFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Reads lowest byte first. The top byte is widened to unsigned before the shift, since a value of
// 0x80 or more moved up by 24 would run into the sign bit of an int.
uint32_t Get32(const Bytes& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
void Put32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(Bytes& b, size_t at, uint16_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Offsets of the info header's fields within a BMP file.
constexpr size_t kWidthAt = 18, kHeightAt = 22, kBitCountAt = 28, kCompressionAt = 30, kSizeImageAt = 34,
                 kClrUsedAt = 46;

// A memory file in binary mode holding `bytes`, positioned at `start`.
void Fill(StdMemFile& file, const Bytes& bytes, long start = 0)
{
    file.Open("bitmap", "b");
    // An empty vector may have a null data pointer, so nothing is written for it. Fill(file, {})
    // is how the tests get an empty file to save into.
    if (!bytes.empty())
        file.Write(bytes.data(), 1, bytes.size());
    // Writing leaves the position at the end, and Load reads from wherever the position is.
    file.Seek(start, 0);
}

Bytes Contents(StdMemFile& file)
{
    // Takes the whole buffer, whatever the current position.
    return Bytes(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

// A bitmap made with Create, its bits a pattern, saved to bytes.
Bytes MakeBmp(int bitCount, int width, int height, const ColorMaskRecord* mask = nullptr, CDIB* made = nullptr)
{
    // With `made` given, the caller's bitmap is the one filled, so it can be compared with the
    // file afterwards.
    CDIB local;
    CDIB& dib = made ? *made : local;
    // The mask has to be set before Create, which decides between bit fields and plain RGB by it.
    if (mask)
        dib.SetColorMask(*mask);
    EXPECT_TRUE(dib.Create(bitCount, width, height));
    // Create makes only the header and colour table, so the bits are allocated here with the size
    // it worked out.
    EXPECT_TRUE(dib.AllocBits(dib.GetHeader().SizeImage));
    // Since 7 is odd, the pattern takes all 256 byte values before it repeats, so bits read from a
    // slightly wrong offset do not compare equal.
    for (uint32_t i = 0; i < dib.GetHeader().SizeImage; ++i)
        dib.GetBits()[i] = static_cast<uint8_t>(i * 7 + 3);
    StdMemFile file;
    Fill(file, {});
    EXPECT_TRUE(dib.Save(file));
    return Contents(file);
}

TEST(DIBTest, CreateMakesTheHeaderAndDefaultColourTable)
{
    // The same object is created again and again below, each time with another format, so
    // leftovers of the previous header or table would show.
    CDIB dib;
    ASSERT_TRUE(dib.Create(8, 3, 2));
    const BmpInfoHeader& h = dib.GetHeader();
    EXPECT_EQ(h.Size, 40u);
    EXPECT_EQ(h.Planes, 1);
    EXPECT_EQ(h.ClrUsed, 256u);
    // Three 8-bit pixels take 3 bytes, rounded up to a multiple of 4. Two such rows give the 8
    // bytes of SizeImage.
    EXPECT_EQ(dib.GetPitch(), 4u);
    EXPECT_EQ(h.SizeImage, 8u);
    EXPECT_EQ(dib.GetBits(), nullptr); // bits are separate
    ASSERT_EQ(dib.GetColorTable().size(), 256u);
    EXPECT_EQ(dib.GetColorTable()[200].Red, 200);
    EXPECT_EQ(dib.GetColorTable()[200].Blue, 200);

    // Seven 4-bit pixels are 28 bits, which fit in 4 bytes.
    ASSERT_TRUE(dib.Create(4, 7, 1));
    ASSERT_EQ(dib.GetColorTable().size(), 16u);
    EXPECT_EQ(dib.GetColorTable()[1].Red, 128); // maroon
    EXPECT_EQ(dib.GetColorTable()[1].Blue, 0);
    EXPECT_EQ(dib.GetColorTable()[11].Blue, 0); // yellow
    EXPECT_EQ(dib.GetColorTable()[11].Green, 255);
    EXPECT_EQ(dib.GetColorTable()[14].Red, 0); // aqua
    EXPECT_EQ(dib.GetColorTable()[14].Blue, 255);
    EXPECT_EQ(dib.GetPitch(), 4u);

    // A 1-bit row of 33 pixels needs 5 bytes: pitch 8.
    ASSERT_TRUE(dib.Create(1, 33, 2));
    EXPECT_EQ(dib.GetPitch(), 8u);
    EXPECT_EQ(dib.GetColorTable().size(), 2u);

    // Five pixels of 3 bytes are 15, rounded up to 16. The negative height asks for rows stored
    // from the top down, and GetHeight gives it without the sign.
    ASSERT_TRUE(dib.Create(24, 5, -3));
    EXPECT_EQ(dib.GetPitch(), 16u);
    EXPECT_TRUE(dib.GetColorTable().empty());
    EXPECT_EQ(dib.GetHeight(), 3);

    // A refused Create also drops the header that was there, here that of the 24-bit bitmap.
    EXPECT_FALSE(dib.Create(7, 4, 4));
    EXPECT_FALSE(dib.HasHeader());
    EXPECT_FALSE(dib.Create(8, 0, 4));
    EXPECT_FALSE(dib.Create(8, 4, 0));
    // 100000 rows of 400000 bytes are 40,000,000,000 bytes, more than a 32-bit size can hold.
    EXPECT_FALSE(dib.Create(32, 100000, 100000));
}

TEST(DIBTest, BitFieldsOnlyWithAMaskRecordOfTheSameBitCount)
{
    CDIB dib;
    dib.SetColorMask(*FindColorMask(kColorMask565));
    ASSERT_TRUE(dib.Create(16, 4, 4));
    EXPECT_EQ(dib.GetHeader().Compression, kBmpCompressionBitFields);
    EXPECT_EQ(dib.GetMask(0), 0xF800u);
    EXPECT_EQ(dib.GetMask(1), 0x07E0u);
    EXPECT_EQ(dib.GetMask(2), 0x001Fu);

    dib.SetColorMask(*FindColorMask(kColorMask888));
    ASSERT_TRUE(dib.Create(32, 4, 4));
    EXPECT_EQ(dib.GetMask(0), 0xFF0000u);
    EXPECT_EQ(dib.GetMask(2), 0x0000FFu);

    // 8-8-8 asked for a 16-bit bitmap: no bit fields, and the record is cleared.
    ASSERT_TRUE(dib.Create(16, 4, 4));
    EXPECT_EQ(dib.GetHeader().Compression, kBmpCompressionRgb);
    EXPECT_TRUE(dib.GetColorTable().empty());
    EXPECT_EQ(dib.GetColorMask().Kind, kColorMaskNone);

    // Five bits for each colour put red at bits 10 to 14, hence 0x7C00.
    const ColorMaskRecord* m555 = FindColorMask(kColorMask555);
    ASSERT_NE(m555, nullptr);
    EXPECT_EQ(m555->RedMask(), 0x7C00u);
    // An unknown kind gives null, not an empty record.
    EXPECT_EQ(FindColorMask(7), nullptr);
}

// One format to save and load. Entries counts the 4-byte slots between the info header and the
// bits: the colours for 1, 4 and 8 bits, the three masks with bit fields, and otherwise none.
struct RoundTripCase {
    int BitCount;
    int Width;
    int Height;
    uint32_t Mask;
    uint32_t Entries;
};

TEST(DIBTest, SaveAndLoadRoundTrip)
{
    const RoundTripCase cases[] = {
        {1, 33, 5, kColorMaskNone, 2},  {4, 7, 3, kColorMaskNone, 16},   {8, 5, 4, kColorMaskNone, 256},
        {16, 3, 2, kColorMask565, 3},   {16, 3, 2, kColorMaskNone, 0},   {24, 5, -3, kColorMaskNone, 0},
        {32, 2, 2, kColorMask888, 3},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.BitCount << " bits " << c.Width << "x" << c.Height);
        CDIB original;
        const Bytes bmp = MakeBmp(c.BitCount, c.Width, c.Height, FindColorMask(c.Mask), &original);
        const uint32_t size = original.GetHeader().SizeImage;
        // For the 1-bit case, 33 pixels need a pitch of 8, and 5 rows make 40 bytes of bits. With
        // two colours the file is 54 + 8 + 40 = 102 bytes.
        ASSERT_EQ(bmp.size(), 54 + 4 * c.Entries + size);
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        EXPECT_EQ(Get32(bmp, 2), bmp.size());
        // The field at byte 10 is where the bits begin, counted from the start of the bitmap: 54 +
        // 1024 = 1078 for 8 bits.
        EXPECT_EQ(Get32(bmp, 10), 54 + 4 * c.Entries);

        StdMemFile file;
        Fill(file, bmp);
        CDIB loaded;
        ASSERT_TRUE(loaded.Load(file));
        // A successful load ends just behind the bitmap.
        EXPECT_EQ(file.Tell(), static_cast<long>(bmp.size()));
        EXPECT_EQ(std::memcmp(&loaded.GetHeader(), &original.GetHeader(), sizeof(BmpInfoHeader)), 0);
        ASSERT_EQ(loaded.GetColorTable().size(), c.Entries);
        // Without entries the tables may have null data pointers, which must not go to memcmp.
        if (c.Entries != 0) {
            EXPECT_EQ(std::memcmp(loaded.GetColorTable().data(), original.GetColorTable().data(), 4 * c.Entries), 0);
        }
        EXPECT_EQ(std::memcmp(loaded.GetBits(), original.GetBits(), size), 0);
        EXPECT_EQ(loaded.GetPitch(), original.GetPitch());
        EXPECT_EQ(loaded.GetColorMask().Kind, c.Mask);
    }
}

TEST(DIBTest, SaveFileWritesTheWholeFileUnderItsName)
{
    TempDir dir;
    CDIB dib;
    const Bytes expected = MakeBmp(8, 9, 4, nullptr, &dib);
    const std::string path = dir.File("out.bmp");
    ASSERT_TRUE(dib.SaveFile(path.c_str()));
    const std::string written = dir.Read("out.bmp");
    EXPECT_EQ(Bytes(written.begin(), written.end()), expected);
    // Once the save has succeeded, nothing may remain under the temporary name.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    StdFile file;
    file.Open(path.c_str(), "rb");
    CDIB loaded;
    ASSERT_TRUE(loaded.Load(file));
    EXPECT_EQ(loaded.GetWidth(), 9);

    // A folder that does not exist: false, and nothing left behind.
    EXPECT_FALSE(dib.SaveFile(dir.File("missing/out.bmp").c_str()));
    // A bitmap that was never created has nothing to save, and the call must fail without making a
    // file.
    CDIB empty;
    EXPECT_FALSE(empty.SaveFile(dir.File("empty.bmp").c_str()));
    EXPECT_FALSE(std::filesystem::exists(dir.File("empty.bmp")));
}

TEST(DIBTest, LoadCompletesShortColourTables)
{
    // 4 bits with ClrUsed 0: 16 entries are read.
    Bytes four = MakeBmp(4, 4, 2);
    Put32(four, kClrUsedAt, 0);
    StdMemFile file;
    Fill(file, four);
    CDIB dib;
    ASSERT_TRUE(dib.Load(file));
    EXPECT_EQ(dib.GetColorTable().size(), 16u);
    EXPECT_EQ(dib.GetHeader().ClrUsed, 16u);

    // 8 bits with 16 entries: the table ends with 240 greys.
    Bytes eight = MakeBmp(8, 4, 2);
    // Cuts out 240 of the 256 entries: the headers and 16 entries are the first 118 bytes, and the
    // bits follow from old offset 1078. The colour count and the bits offset are then patched to
    // agree with the shorter table.
    Bytes shortTable(eight.begin(), eight.begin() + 54 + 16 * 4);
    shortTable.insert(shortTable.end(), eight.begin() + 54 + 1024, eight.end());
    Put32(shortTable, kClrUsedAt, 16);
    Put32(shortTable, 10, 54 + 16 * 4);
    // 0x11 differs from the default grey of entry 15, so the checks below can tell colours read
    // from the file from those filled in.
    std::memset(&shortTable[54], 0x11, 16 * 4);
    StdMemFile file8;
    Fill(file8, shortTable);
    ASSERT_TRUE(dib.Load(file8));
    ASSERT_EQ(dib.GetColorTable().size(), 256u);
    EXPECT_EQ(dib.GetColorTable()[15].Red, 0x11);
    EXPECT_EQ(dib.GetColorTable()[16].Red, 16);
    EXPECT_EQ(dib.GetColorTable()[255].Green, 255);
    // The header follows the completed table and not the 16 that the file gave.
    EXPECT_EQ(dib.GetHeader().ClrUsed, 256u);
    EXPECT_EQ(dib.GetHeader().ClrImportant, 256u);
    EXPECT_EQ(std::memcmp(dib.GetBits(), &eight[54 + 1024], 8), 0);
}

TEST(DIBTest, LoadTakesTheMaskKindFromTheGreenMask)
{
    Bytes bmp = MakeBmp(16, 2, 2, FindColorMask(kColorMask565));
    StdMemFile file;
    Fill(file, bmp);
    CDIB dib;
    ASSERT_TRUE(dib.Load(file));
    EXPECT_EQ(dib.GetColorMask().Kind, kColorMask565);

    // The masks are stored red, green, blue, so the green one is 4 bytes after 54. Going from six
    // bits (0x07E0) to five (0x03E0) is enough to change the kind, although red stays at 0xF800.
    Put32(bmp, 54 + 4, 0x03E0);
    StdMemFile other;
    Fill(other, bmp);
    ASSERT_TRUE(dib.Load(other));
    EXPECT_EQ(dib.GetColorMask().Kind, kColorMask555);
}

TEST(DIBTest, LoadReadsFromTheCurrentPositionAndFillsZeroSizes)
{
    // Three pixels of 3 bytes are 9, rounded up to 12, and two rows give the 24 bytes that Load
    // has to work out once the stored size is 0.
    Bytes bmp = MakeBmp(24, 3, 2);
    Put32(bmp, kSizeImageAt, 0);
    Put32(bmp, 10, 0); // bits follow the header directly
    Bytes withPrefix = {1, 2, 3, 4, 5};
    withPrefix.insert(withPrefix.end(), bmp.begin(), bmp.end());
    StdMemFile file;
    Fill(file, withPrefix, 5);
    CDIB dib;
    ASSERT_TRUE(dib.Load(file));
    EXPECT_EQ(dib.GetHeader().SizeImage, 24u);
    EXPECT_EQ(dib.GetBits()[0], bmp[54]);

    // Bits at an offset from where the file began.
    Bytes gap = MakeBmp(8, 2, 2);
    // Six filler bytes separate the table from the bits. The stored offset becomes 1084, but with
    // the two bytes put in front the bits lie at byte 1086 of the file, so the offset must be
    // added to the starting position.
    gap.insert(gap.begin() + 54 + 1024, 6, 0xEE);
    Put32(gap, 10, 54 + 1024 + 6);
    Bytes prefixed = {9, 9};
    prefixed.insert(prefixed.end(), gap.begin(), gap.end());
    StdMemFile file2;
    Fill(file2, prefixed, 2);
    ASSERT_TRUE(dib.Load(file2));
    EXPECT_EQ(dib.GetBits()[0], gap[54 + 1024 + 6]);
}

TEST(DIBTest, DamagedFilesAreRefusedWithoutReadingOutOfBounds)
{
    // One way to spoil a good file. Damage works on the finished bytes, and BitFields picks the
    // 5-6-5 record for the bitmap it starts from.
    struct Case {
        const char* Name;
        int BitCount;
        std::function<void(Bytes&)> Damage;
        bool BitFields = false;
    };
    // The good 8-bit bitmap is 6 x 5 with a pitch of 8, so it has 40 bytes of bits. A width of 64
    // would need 320, and a stated size of 4 falls short. The large values aim at arithmetic: 1078
    // + 0xFFFFFFF0 wraps in 32 bits to 1062, which looks like a place inside the file, and the
    // lowest height has no positive counterpart.
    const Case cases[] = {
        {"cut in the file header", 8, [](Bytes& b) { b.resize(10); }},
        {"cut in the info header", 8, [](Bytes& b) { b.resize(30); }},
        {"not BM", 8, [](Bytes& b) { b[1] = 'N'; }},
        {"larger info header", 8, [](Bytes& b) { Put32(b, 14, 108); }},
        {"8 bits, 300 colours", 8, [](Bytes& b) { Put32(b, kClrUsedAt, 300); }},
        {"8 bits, 257 colours", 8, [](Bytes& b) { Put32(b, kClrUsedAt, 257); }},
        {"4 bits, 17 colours", 4, [](Bytes& b) { Put32(b, kClrUsedAt, 17); }},
        {"4 bits, a billion colours", 4, [](Bytes& b) { Put32(b, kClrUsedAt, 1000000000); }},
        {"24 bits with colours", 24, [](Bytes& b) { Put32(b, kClrUsedAt, 5); }},
        {"16-bit bit fields with colours", 16, [](Bytes& b) { Put32(b, kClrUsedAt, 2); }, true},
        {"16 bits without bit fields, with colours", 16, [](Bytes& b) { Put32(b, kClrUsedAt, 1); }},
        {"bit count 7", 8, [](Bytes& b) { Put16(b, kBitCountAt, 7); }},
        {"bit count 0", 8, [](Bytes& b) { Put16(b, kBitCountAt, 0); }},
        {"run-length compressed", 8, [](Bytes& b) { Put32(b, kCompressionAt, 1); }},
        {"bit fields on 8 bits", 8, [](Bytes& b) { Put32(b, kCompressionAt, 3); }},
        {"width 0", 8, [](Bytes& b) { Put32(b, kWidthAt, 0); }},
        {"negative width", 8, [](Bytes& b) { Put32(b, kWidthAt, 0xFFFFFFF0u); }},
        {"height 0", 8, [](Bytes& b) { Put32(b, kHeightAt, 0); }},
        {"lowest height", 8, [](Bytes& b) { Put32(b, kHeightAt, 0x80000000u); }},
        {"huge picture", 32, [](Bytes& b) { Put32(b, kWidthAt, 0x7FFFFFFF); Put32(b, kHeightAt, 0x7FFFFFFF); }},
        {"wider than its bits", 8, [](Bytes& b) { Put32(b, kWidthAt, 64); }},
        {"image size below the rows", 8, [](Bytes& b) { Put32(b, kSizeImageAt, 4); }},
        {"image size beyond the file", 8, [](Bytes& b) { Put32(b, kSizeImageAt, 0xFFFFFFF0u); }},
        {"cut in the colour table", 8, [](Bytes& b) { b.resize(54 + 100); }},
        {"cut in the bits", 8, [](Bytes& b) { b.resize(b.size() - 1); }},
        {"bits offset past the end", 8, [](Bytes& b) { Put32(b, 10, 1000000); }},
        {"bits offset far past the end", 8, [](Bytes& b) { Put32(b, 10, 0xFFFFFFF0u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Bytes bmp = MakeBmp(c.BitCount, 6, 5, c.BitFields ? FindColorMask(kColorMask565) : nullptr);
        c.Damage(bmp);
        // With the bitmap starting at byte 3, going back to where the load began differs from
        // going back to byte 0.
        Bytes withPrefix = {0x42, 0x42, 0x42};
        withPrefix.insert(withPrefix.end(), bmp.begin(), bmp.end());
        StdMemFile file;
        Fill(file, withPrefix, 3);

        CDIB dib;
        ASSERT_TRUE(dib.Create(8, 2, 2)); // whatever was there goes
        EXPECT_FALSE(dib.Load(file));
        EXPECT_EQ(file.Tell(), 3); // back where it began
        EXPECT_FALSE(dib.HasHeader());
        EXPECT_EQ(dib.GetBits(), nullptr);
        EXPECT_TRUE(dib.GetColorTable().empty());

        // CDIBSection has to refuse the same bytes. The seek keeps this half independent of where
        // the first load left the file.
        CDIBSection section;
        file.Seek(3, 0);
        EXPECT_FALSE(section.Load(file));
        EXPECT_FALSE(section.HasSection());
    }
}

TEST(DIBTest, ColourTableCopiesStayWithinBothTables)
{
    // The three tables hold 256 colours, 16 colours and three bit masks.
    CDIB eight, four, masks;
    ASSERT_TRUE(eight.Create(8, 2, 2));
    ASSERT_TRUE(four.Create(4, 2, 2));
    masks.SetColorMask(*FindColorMask(kColorMask565));
    ASSERT_TRUE(masks.Create(16, 2, 2));

    // The fields are in file order, blue, green, red, so the 3 is the red value.
    four.GetColorTable()[3] = {1, 2, 3, 0};
    ASSERT_TRUE(eight.CopyColorTable(four));
    EXPECT_EQ(eight.GetColorTable()[3].Red, 3);
    EXPECT_EQ(eight.GetColorTable()[16].Red, 16); // beyond the 16 copied: unchanged
    ASSERT_TRUE(four.CopyColorTable(eight));      // 256 into 16

    // Masks are not colours: copying in either direction would mix the two, so both calls fail and
    // the masks stay as they were.
    EXPECT_FALSE(eight.CopyColorTable(masks));
    EXPECT_FALSE(masks.CopyColorTable(eight));
    EXPECT_EQ(masks.GetMask(1), 0x07E0u);

    std::vector<PaletteEntry> palette(256);
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<uint8_t>(255 - i), 0, static_cast<uint8_t>(i), 0};
    // With 0 the call succeeds but entry 3 keeps its red of 3. With 1 the palette is taken, giving
    // a red of 255 - 3 = 252 and a blue of 3. Only the first 16 of the 256 entries fit.
    ASSERT_TRUE(four.SetPalette(palette, 0));
    EXPECT_EQ(four.GetColorTable()[3].Red, 3);
    ASSERT_TRUE(four.SetPalette(palette, 1));
    EXPECT_EQ(four.GetColorTable()[3].Red, 252);
    EXPECT_EQ(four.GetColorTable()[3].Blue, 3);
    EXPECT_EQ(four.GetColorTable().size(), 16u);
}

TEST(DIBTest, RowsCountFromTheTopWhateverTheStorageOrder)
{
    CDIB up, down;
    ASSERT_TRUE(up.Create(8, 4, 3));
    ASSERT_TRUE(up.AllocBits(up.GetHeader().SizeImage));
    ASSERT_TRUE(down.Create(8, 4, -3));
    ASSERT_TRUE(down.AllocBits(down.GetHeader().SizeImage));
    // With a positive height the top row is stored last: behind two rows of 4 bytes, at offset 8.
    EXPECT_EQ(up.GetRow(0), up.GetBits() + 2 * 4);
    EXPECT_EQ(down.GetRow(0), down.GetBits());
    // Rows outside 0 to height - 1 give null.
    EXPECT_EQ(up.GetRow(3), nullptr);
    EXPECT_EQ(up.GetRow(-1), nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(up.GetBits()) % 8, 0u);
}

TEST(DIBSectionTest, KeepsItsOwnColourTableUntilSynced)
{
    CDIBSection section;
    EXPECT_FALSE(section.AllocBits(16)); // no header yet
    ASSERT_TRUE(section.Create(8, 4, 4));
    // Zero lets the section take the size from its header, 4 rows of 4 bytes.
    ASSERT_TRUE(section.AllocBits(0));
    EXPECT_TRUE(section.HasSection());
    EXPECT_EQ(section.GetBitsSize(), 16u);
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(section.GetBits()[i], 0);
    EXPECT_EQ(section.GetSectionColorTable()[9].Red, 9);

    CDIB source;
    ASSERT_TRUE(source.Create(4, 2, 2));
    ASSERT_TRUE(section.CopyColorTable(source));
    // Entry 1 of the 16 default colours has a red of 128, while entry 1 of the grey table has 1,
    // which tells the two tables apart.
    EXPECT_EQ(section.GetSectionColorTable()[1].Red, 128);
    EXPECT_EQ(section.GetColorTable()[1].Red, 1); // the header's copy waits for a sync

    StdMemFile file;
    Fill(file, {});
    ASSERT_TRUE(section.Save(file)); // syncs first
    EXPECT_EQ(section.GetColorTable()[1].Red, 128);
    const Bytes bmp = Contents(file);
    // Entry 1 starts 4 bytes into the table, and red is its third byte.
    EXPECT_EQ(bmp[54 + 4 + 2], 128);

    const std::vector<PaletteEntry> palette = {{10, 20, 30, 0}, {40, 50, 60, 0}};
    // Unlike CopyColorTable, this changes the section's table and the header's copy at once.
    ASSERT_TRUE(section.SetPalette(palette, 1));
    EXPECT_EQ(section.GetSectionColorTable()[1].Green, 50);
    EXPECT_EQ(section.GetColorTable()[1].Green, 50);

    CDIB masks;
    masks.SetColorMask(*FindColorMask(kColorMask888));
    ASSERT_TRUE(masks.Create(32, 1, 1));
    EXPECT_FALSE(section.CopyColorTable(masks));

    section.FreeBits();
    EXPECT_FALSE(section.HasSection());
    EXPECT_EQ(section.GetBits(), nullptr);
}

TEST(DIBSectionTest, DrawCopiesIntoAnotherBitmapCutToItsEdges)
{
    CDIBSection glyph;
    ASSERT_TRUE(glyph.Create(8, 3, 2));
    ASSERT_TRUE(glyph.AllocBits(0));
    // The glyph's rows are 10 11 12 and 20 21 22, counted from the top. It is stored from the
    // bottom up and the page from the top down, so Draw has to go by picture rows and not by
    // memory order.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            glyph.GetRow(y)[x] = static_cast<uint8_t>(10 * (y + 1) + x);
    CDIB page;
    ASSERT_TRUE(page.Create(8, 4, -4));
    ASSERT_TRUE(page.AllocBits(page.GetHeader().SizeImage));

    // At x = -1 the first column falls off the left edge, so 11 and 12 land in columns 0 and 1. At
    // y = 3 only the glyph's first row is still on the page.
    ASSERT_TRUE(glyph.Draw(page, -1, 3));
    EXPECT_EQ(page.GetRow(3)[0], 11);
    EXPECT_EQ(page.GetRow(3)[1], 12);
    EXPECT_EQ(page.GetRow(3)[2], 0);
    EXPECT_EQ(page.GetRow(2)[0], 0);

    // Columns 2 and 3 take the first two pixels of each row, and the third is cut off at the right
    // edge.
    ASSERT_TRUE(glyph.Draw(page, 2, 0));
    EXPECT_EQ(page.GetRow(0)[2], 10);
    EXPECT_EQ(page.GetRow(0)[3], 11);
    EXPECT_EQ(page.GetRow(1)[3], 21);
    ASSERT_TRUE(glyph.Draw(page, 100, 100)); // nothing lands

    // 4-bit pictures copy nibble by nibble.
    CDIBSection nibbles;
    ASSERT_TRUE(nibbles.Create(4, 3, 1));
    ASSERT_TRUE(nibbles.AllocBits(0));
    // The left pixel is in the high half of a byte, so the row holds 1, 2, 3. Drawn one pixel to
    // the right it becomes 0 1 2 3, which is 0x01 0x23: every pixel changes its half of the byte.
    nibbles.GetRow(0)[0] = 0x12;
    nibbles.GetRow(0)[1] = 0x30;
    CDIB target;
    ASSERT_TRUE(target.Create(4, 4, 1));
    ASSERT_TRUE(target.AllocBits(target.GetHeader().SizeImage));
    ASSERT_TRUE(nibbles.Draw(target, 1, 0));
    EXPECT_EQ(target.GetRow(0)[0], 0x01);
    EXPECT_EQ(target.GetRow(0)[1], 0x23);

    EXPECT_FALSE(glyph.Draw(target, 0, 0)); // bit counts differ
}

} // namespace
