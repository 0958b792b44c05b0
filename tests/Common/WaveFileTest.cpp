/*
 * Tests the reader that checks a RIFF wave file and hands out its sample data. Each test builds a
 * file image with WaveFixture, usually spoils one property, and lets OpenWave write it and open a
 * reader on it. Open walks the chunks and accepts only 16-bit stereo PCM at 44,100 Hz; after that
 * Read and Rewind move through the data chunk alone.
 */
#include "Common/WaveFile.h"

#include "Common/WaveFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

struct OpenedWave {
    // The reader holds only a raw pointer to this handle. Handle is declared first and so outlives
    // Reader.
    std::unique_ptr<PlatRiffFile> Handle;
    CWaveFile Reader;
    int Result = 0;
};

// Writes the bytes and opens a reader on them as the music player does.
std::unique_ptr<OpenedWave> OpenWave(const TempDir& dir, const std::string& bytes)
{
    dir.Write("w.wav", bytes);
    auto w = std::make_unique<OpenedWave>();
    w->Handle = PlatRiffFile::Open(dir.File("w.wav"));
    w->Reader.SetHandle(w->Handle.get());
    // -1 means the file itself could not be opened, which keeps that apart from a reader that
    // refused its contents with 0.
    w->Result = w->Handle ? w->Reader.Open() : -1;
    return w;
}

TEST(WaveFileTest, AcceptsOnlyPlayableWaveFiles)
{
    struct Case {
        const char* Name;
        WaveFixture Fixture;
        int Expected;
    };
    std::vector<Case> cases;
    // Each case starts from a playable file with 100 frames of data, so the change made by its
    // function is the only reason for a refusal.
    auto add = [&](const char* name, int expected, auto change) {
        WaveFixture f;
        f.Data = PatternData(400);
        change(f);
        cases.push_back({name, f, expected});
    };
    add("plain PCM 44,100 Hz stereo 16-bit", 1, [](WaveFixture&) {});
    // The 3 bytes of "abc" are followed by a pad byte that the chunk size does not count. A reader
    // that does not skip it misses the format chunk.
    add("a chunk before the format chunk", 1, [](WaveFixture& f) { f.Before = WaveFixture::Chunk("LIST", "abc"); });
    add("format chunk with extra size", 1, [](WaveFixture& f) { f.FormatSize = 18; });
    add("not RIFF", 0, [](WaveFixture& f) { f.Riff = "RIFX"; });
    add("RIFF but not WAVE", 0, [](WaveFixture& f) { f.Form = "AVI "; });
    // 14 bytes end just before the bits per sample.
    add("short format chunk", 0, [](WaveFixture& f) { f.FormatSize = 14; });
    add("no data chunk", 0, [](WaveFixture& f) { f.WithData = false; });
    add("non-PCM", 0, [](WaveFixture& f) {
        f.Tag = 3;
        // The fixture fills bytes 16 and 17 with zeros, an extra size of 0, so the chunk is well
        // formed and the tag alone is at fault.
        f.FormatSize = 18;
    });
    add("non-PCM with more extra bytes than its format chunk holds", 0, [](WaveFixture& f) {
        f.Tag = 2;
        f.FormatSize = 20;
        f.FormatTail = std::string("\xFF\xFF\x7F\x01", 4);
    });
    // The fixture works out the byte rate and the frame size from these fields, so the header
    // stays consistent and only the rate itself can be refused.
    add("22,050 Hz", 0, [](WaveFixture& f) { f.Rate = 22050; });
    add("48,000 Hz", 0, [](WaveFixture& f) { f.Rate = 48000; });
    add("mono", 0, [](WaveFixture& f) { f.Channels = 1; });
    add("8-bit", 0, [](WaveFixture& f) { f.Bits = 8; });

    TempDir dir;
    for (const Case& c : cases) {
        auto w = OpenWave(dir, c.Fixture.Bytes());
        EXPECT_EQ(w->Result, c.Expected) << c.Name;
    }
    auto empty = OpenWave(dir, "");
    // 0 and not -1: an empty file still opens, and it is the reader that refuses it.
    EXPECT_EQ(empty->Result, 0);
    // The cut falls inside the format chunk: 12 bytes of RIFF header, 8 of chunk header and 10 of
    // the 16 format bytes.
    auto truncated = OpenWave(dir, WaveFixture{}.Bytes().substr(0, 30));
    EXPECT_EQ(truncated->Result, 0);
}

TEST(WaveFileTest, NonPcmFormatBlockHoldsItsExtraBytes)
{
    WaveFixture f;
    f.Tag = 2;
    f.FormatSize = 20;
    // The length is given because the text contains a zero byte, where a plain C string would end.
    f.FormatTail = std::string("\x02\x00\x7F\x01", 4);
    TempDir dir;
    auto w = OpenWave(dir, f.Bytes());
    EXPECT_EQ(w->Result, 0); // not playable
    const std::vector<uint8_t>& block = w->Reader.GetFormatBlock();
    // 16 format bytes, 2 for the extra size and the 2 extra bytes it announces. The block stays
    // available although Open refused the file.
    ASSERT_EQ(block.size(), 20u);
    EXPECT_EQ(block[16], 2);
    EXPECT_EQ(block[18], 0x7F);
    EXPECT_EQ(block[19], 0x01);
}

TEST(WaveFileTest, ExtraBytesPastTheFormatChunkAreNotRead)
{
    // 65,535 extra bytes claimed by a format chunk of 20 bytes.
    WaveFixture f;
    f.Tag = 2;
    f.FormatSize = 20;
    f.FormatTail = std::string("\xFF\xFF\x7F\x01", 4);
    // Enough data that 65,535 bytes really do follow the format chunk. A reader that believed the
    // extra size would find them and read into the next chunk without any error, so the size has
    // to be checked against the chunk.
    f.Data = PatternData(70000);
    TempDir dir;
    auto w = OpenWave(dir, f.Bytes());
    EXPECT_EQ(w->Result, 0);
    EXPECT_TRUE(w->Reader.GetFormatBlock().empty());
}

TEST(WaveFileTest, ReadsTheDataAndRewinds)
{
    WaveFixture f;
    f.Before = WaveFixture::Chunk("junk", "xyz"); // odd size: padded
    f.Data = PatternData(1000);
    TempDir dir;
    auto w = OpenWave(dir, f.Bytes());
    ASSERT_EQ(w->Result, 1);
    // The chunk has 16 bytes, but the block also has room for the 2-byte extra size that a plain
    // PCM file leaves out.
    EXPECT_EQ(w->Reader.GetFormatBlock().size(), 18u);
    EXPECT_EQ(w->Reader.GetDataSize(), 1000u);

    std::string got(1200, '\0');
    EXPECT_EQ(w->Reader.Read(got.data(), 600), 600u);
    EXPECT_EQ(w->Reader.Read(got.data() + 600, 600), 400u); // cut at the data's end
    EXPECT_EQ(got.substr(0, 1000), f.Data);
    EXPECT_EQ(w->Reader.Read(got.data(), 10), 0u);
    EXPECT_EQ(w->Reader.GetReadPosition(), 1000u);

    // Rewind goes back to the start of the data and not of the file, so the next read gives
    // samples and not headers.
    EXPECT_EQ(w->Reader.Rewind(), 1);
    EXPECT_EQ(w->Reader.GetReadPosition(), 0u);
    EXPECT_EQ(w->Reader.Read(got.data(), 8), 8u);
    EXPECT_EQ(got.substr(0, 8), f.Data.substr(0, 8));
}

TEST(WaveFileTest, DataCutShortByTheFileEndsWithTheFile)
{
    WaveFixture f;
    f.Data = PatternData(1000);
    std::string bytes = f.Bytes();
    bytes.resize(bytes.size() - 600); // the chunk still says 1,000 bytes
    TempDir dir;
    auto w = OpenWave(dir, bytes);
    ASSERT_EQ(w->Result, 1);
    std::string got(1000, '\0');
    EXPECT_EQ(w->Reader.Read(got.data(), 1000), 400u);
    // The position jumps to the chunk's stated end and not to 400, so the reader counts as
    // finished and the next read gives 0.
    EXPECT_EQ(w->Reader.GetReadPosition(), 1000u); // used up
    EXPECT_EQ(w->Reader.Read(got.data(), 1000), 0u);
}

TEST(WaveFileTest, PartialSampleFrameAtTheEndIsLeftOut)
{
    WaveFixture f;
    // 1,003 bytes are 250 frames of 4 bytes and 3 left over. Played in a loop, those 3 would shift
    // all later samples against their frames.
    f.Data = PatternData(1003);
    TempDir dir;
    auto w = OpenWave(dir, f.Bytes());
    ASSERT_EQ(w->Result, 1);
    EXPECT_EQ(w->Reader.GetDataSize(), 1000u);
}

// Without SetHandle every call must return 0 and not use the missing handle.
TEST(WaveFileTest, ReaderWithoutHandleDoesNothing)
{
    CWaveFile reader;
    EXPECT_EQ(reader.Open(), 0);
    EXPECT_EQ(reader.Rewind(), 0);
    char byte = 0;
    EXPECT_EQ(reader.Read(&byte, 1), 0u);
}

} // namespace
