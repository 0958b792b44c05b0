/*
 * Pins down the bytes of a bitmap font file: the run-length coding of pages, and the header and
 * glyph records. An encoded page is a four-byte little-endian length of the decoded page, followed
 * by literal bytes and triples of 0xFE, value and count. The tests encode a page and compare the
 * bytes, decode it again through a position that the decoder moves forward, or feed the decoder
 * hand-written streams, damaged ones included.
 */
#include "render/BitmapFontFile.h"

#include "support/LargestAllocation.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> Encode(const std::vector<uint8_t>& page)
{
    std::vector<uint8_t> out;
    EncodeBitmapFontPage(page.data(), page.size(), out);
    return out;
}

// Drops the four-byte length so that cases can list the coded bytes alone. The input must hold at
// least those four bytes.
std::vector<uint8_t> Runs(const std::vector<uint8_t>& encoded)
{
    return std::vector<uint8_t>(encoded.begin() + 4, encoded.end());
}

TEST(BitmapFontFileTest, BlankPagesEncodeAsLongRuns)
{
    // 65,536 zeros: 257 full runs and one zero left over, which is cheaper
    // written as itself.
    const std::vector<uint8_t> small = Encode(std::vector<uint8_t>(256 * 256, 0));
    // 4 bytes of length, 257 triples of 3 bytes and 1 literal make 776; 257 x 255 is 65,535, which
    // leaves one zero.
    ASSERT_EQ(small.size(), 776u);
    EXPECT_EQ(small[0] | small[1] << 8 | small[2] << 16 | small[3] << 24, 65536);
    for (size_t i = 0; i < 257; ++i) {
        EXPECT_EQ(small[4 + 3 * i], 0xFE);
        EXPECT_EQ(small[5 + 3 * i], 0x00);
        EXPECT_EQ(small[6 + 3 * i], 0xFF);
    }
    EXPECT_EQ(small.back(), 0x00);

    // 262,144 zeros: 1,028 full runs and a run of 4.
    const std::vector<uint8_t> large = Encode(std::vector<uint8_t>(512 * 512, 0));
    // 1,028 x 255 is 262,140, so 4 zeros remain, just enough for a triple of their own.
    ASSERT_EQ(large.size(), 4u + 1029 * 3);
    EXPECT_EQ(large[0] | large[1] << 8 | large[2] << 16 | large[3] << 24, 262144);
    // The last six bytes are the final full run and the short run behind it.
    EXPECT_EQ(std::vector<uint8_t>(large.end() - 6, large.end()),
              (std::vector<uint8_t>{0xFE, 0x00, 0xFF, 0xFE, 0x00, 0x04}));
}

TEST(BitmapFontFileTest, ShortRunsAndTheMarkerByte)
{
    struct Case {
        std::vector<uint8_t> Page;
        std::vector<uint8_t> Runs;
    };
    // A triple costs three bytes, so it saves space only from four equal bytes on. A literal 0xFE
    // would be read as the start of a triple, which is why even a single one is written with a
    // count.
    const Case cases[] = {
        {{7, 7, 7}, {7, 7, 7}},                                // three equal bytes stay literal
        {{7, 7, 7, 7}, {0xFE, 7, 4}},                          // four make a triple
        {{0xFE}, {0xFE, 0xFE, 0x01}},                          // the marker is always a triple
        {{1, 0xFE, 0xFE, 2}, {1, 0xFE, 0xFE, 0x02, 2}},
        {{1, 2, 2, 3, 3, 3, 3, 3}, {1, 2, 2, 0xFE, 3, 5}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Runs(Encode(c.Page)), c.Runs);
        // And back.
        const std::vector<uint8_t> encoded = Encode(c.Page);
        std::vector<uint8_t> decoded;
        size_t position = 0;
        ASSERT_TRUE(DecodeBitmapFontPage(encoded.data(), encoded.size(), position,
                                         static_cast<uint32_t>(c.Page.size()), decoded));
        EXPECT_EQ(decoded, c.Page);
        // The position must end right behind the page, because a reader of several pages starts
        // the next one there.
        EXPECT_EQ(position, encoded.size());
    }
}

TEST(BitmapFontFileTest, RunsRoundTripOverTheLongestRun)
{
    // Runs of 254 to 256 equal bytes and every byte value.
    std::vector<uint8_t> page;
    // The low byte of the length is the value: 254 and 510 give 0xFE, so the marker itself is
    // among the long runs, and 256 gives 0. Neighbouring runs differ in value and cannot merge.
    for (int n : {254, 255, 256, 510, 511, 1})
        page.insert(page.end(), static_cast<size_t>(n), static_cast<uint8_t>(n & 0xFF));
    // The count is a single byte, so 300 markers need more than one triple.
    page.insert(page.end(), 300, 0xFE);
    for (int v = 0; v < 256; ++v)
        page.push_back(static_cast<uint8_t>(v));
    const std::vector<uint8_t> encoded = Encode(page);
    std::vector<uint8_t> decoded;
    size_t position = 0;
    ASSERT_TRUE(DecodeBitmapFontPage(encoded.data(), encoded.size(), position, static_cast<uint32_t>(page.size()),
                                     decoded));
    EXPECT_EQ(decoded, page);
}

TEST(BitmapFontFileTest, ZeroCountRunsStandForNothing)
{
    // Length 3, then a run of nines with count 0, a literal 1 and a run of two twos. The decoder
    // also takes a run of two, which the encoder would write as literals.
    const std::vector<uint8_t> stream = {3, 0, 0, 0, 0xFE, 9, 0, 1, 0xFE, 2, 2};
    std::vector<uint8_t> decoded;
    size_t position = 0;
    ASSERT_TRUE(DecodeBitmapFontPage(stream.data(), stream.size(), position, 3, decoded));
    EXPECT_EQ(decoded, (std::vector<uint8_t>{1, 2, 2}));
}

TEST(BitmapFontFileTest, DamagedStreamsAreRefused)
{
    struct Case {
        const char* What;
        std::vector<uint8_t> Stream;
        // The page size the caller expects; the length stored in the stream must equal it.
        uint32_t Expected;
    };
    // In the first case the literal 1 and a run of 4 make 5 bytes for a page of 4. The length
    // bytes 0, 0, 0, 1 in the last two are 16,777,216, which is 4096 x 4096, so there the length
    // matches and only the stream is too short.
    const Case cases[] = {
        {"run past the page", {4, 0, 0, 0, 1, 0xFE, 0, 4}, 4},
        {"stream cut short", {4, 0, 0, 0, 1, 2}, 4},
        {"marker without count", {4, 0, 0, 0, 1, 2, 3, 0xFE, 7}, 4},
        {"marker at the end", {4, 0, 0, 0, 1, 2, 3, 0xFE}, 4},
        {"length word cut short", {4, 0}, 4},
        {"length other than the page's", {5, 0, 0, 0, 1, 2, 3, 4, 5}, 4},
        // A page of 4096 x 4096 needs at least 3 bytes for every 255 of it.
        {"page of 16 MB from a stream of 3 bytes", {0, 0, 0, 1, 0xFE, 7, 255}, 4096u * 4096u},
        {"page of 16 MB from a stream just too short",
         [] {
             std::vector<uint8_t> stream = {0, 0, 0, 1};
             // 16,777,216 / 255 is 65,793 in whole numbers and the loop stops one earlier: 65,792
             // runs decode to 16,776,960 bytes, 256 short of the page.
             for (uint32_t i = 0; i + 1 < 4096u * 4096u / 255; ++i)
                 stream.insert(stream.end(), {0xFE, 7, 255});
             return stream;
         }(),
         4096u * 4096u},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> decoded;
        size_t position = 0;
        LargestAllocationProbe probe;
        EXPECT_FALSE(DecodeBitmapFontPage(c.Stream.data(), c.Stream.size(), position, c.Expected, decoded))
            << c.What;
        if (LargestAllocationProbe::Available()) {
            // The limit of 1 MiB lies far below the 16 MB page, so reserving the page before
            // checking the stream's length would show up here.
            EXPECT_LT(probe.Bytes(), 1u << 20) << c.What << ": nothing is allocated for the page";
        }
    }
}

TEST(BitmapFontFileTest, HeaderAndRecordsRoundTrip)
{
    // The numbers fit together: 512 / 16 gives 32 columns, and 512 / 17 gives 30 rows with two
    // pixels left over.
    const BitmapFontHeader header{3, 512, 1, 16, 17, 32, 30};
    BitmapGlyphRecord record{0x3042, 2, 31, 29, 0x05};
    std::vector<uint8_t> bytes;
    StoreBitmapFontHeader(header, bytes);
    StoreBitmapGlyphRecord(record, bytes);
    // 16 bytes of header and 6 of record, stored without padding.
    ASSERT_EQ(bytes.size(), 22u);
    // The glyph count takes four bytes and the fields after it two each, low byte first: 512 is
    // 0x0200 and becomes 00 02.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<uint8_t>{3, 0, 0, 0, 0x00, 0x02, 1, 0}));
    // The code takes two bytes, low byte first; page, column, row and flags take one each.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 16, bytes.end()),
              (std::vector<uint8_t>{0x42, 0x30, 2, 31, 29, 5}));
    const BitmapFontHeader back = ParseBitmapFontHeader(bytes.data());
    EXPECT_EQ(back.GlyphCount, 3u);
    EXPECT_EQ(back.PageSize, 512);
    EXPECT_EQ(back.CellWidth, 16);
    EXPECT_EQ(back.CellHeight, 17);
    EXPECT_EQ(back.Columns, 32);
    EXPECT_EQ(back.Rows, 30);
    const BitmapGlyphRecord r = ParseBitmapGlyphRecord(bytes.data() + 16);
    EXPECT_EQ(r.Code, 0x3042);
    EXPECT_EQ(r.Page, 2);
    EXPECT_EQ(r.Column, 31);
    EXPECT_EQ(r.Row, 29);
    EXPECT_EQ(r.Flags, 5);
    // 32 x 30 cells hold 960 glyphs a page, so glyph 961 opens a second page while exactly 960
    // still fit on one.
    EXPECT_EQ(BitmapFontPageCount(BitmapFontHeader{961, 512, 1, 16, 17, 32, 30}), 2u);
    EXPECT_EQ(BitmapFontPageCount(BitmapFontHeader{960, 512, 1, 16, 17, 32, 30}), 1u);
}

} // namespace
