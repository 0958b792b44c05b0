/*
 * Tests a file held in memory and, more briefly, the plain file with the same kind of interface.
 * StdMemFile reads a whole file into an image on Open, or collects writes in a growing image that
 * Close stores under the path given to Open. Reads, writes and seeks share one position, which may
 * lie beyond the end. Failures to read or store the file are thrown as StdFileException.
 */
#include "Common/StdFile.h"
#include "Common/StdMemFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A memory file holding `bytes`, opened with `mode` ("rb" or "r").
void LoadImage(TempDir& dir, StdMemFile& file, const std::string& bytes, const char* mode)
{
    dir.Write("image.bin", bytes);
    // ASSERT leaves only this helper, so after a failed open the calling test still goes on.
    ASSERT_TRUE(file.Open(dir.File("image.bin").c_str(), mode));
}

// Text mode turns both CR LF and a lone CR into one LF, so the 7 bytes of the image come out as 6
// characters. Binary mode gives all 7 unchanged.
TEST(StdMemFileTest, TextModeTranslatesLineEnds)
{
    TempDir dir;
    StdMemFile text;
    LoadImage(dir, text, "a\r\nb\rc\n", "r");
    std::string got;
    // c is an int so that the end mark -1 stays apart from the byte 0xFF.
    for (int c; (c = text.GetChar()) != -1;)
        got += static_cast<char>(c);
    EXPECT_EQ(got, "a\nb\nc\n");

    StdMemFile binary;
    LoadImage(dir, binary, "a\r\nb\rc\n", "rb");
    char buf[16] = {};
    EXPECT_EQ(binary.Read(buf, 1, sizeof buf), 7u);
    EXPECT_EQ(std::string(buf, 7), "a\r\nb\rc\n");
}

TEST(StdMemFileTest, GetStringStopsAfterLineFeedAndHonoursSize)
{
    TempDir dir;
    StdMemFile file;
    LoadImage(dir, file, "first\r\nsecond", "r");
    char buf[32];
    char one[1];
    // Size 1 has room for the terminator only. The call succeeds with an empty string and does not
    // move the position.
    ASSERT_NE(file.GetString(one, 1), nullptr);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(file.Tell(), 0) << "size 1 reads nothing";
    ASSERT_NE(file.GetString(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "first\n");
    // Size 4 leaves room for 3 characters and the terminator; the next call goes on with the rest
    // of the line.
    ASSERT_NE(file.GetString(buf, 4), nullptr);
    EXPECT_STREQ(buf, "sec");
    ASSERT_NE(file.GetString(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "ond");
    EXPECT_EQ(file.GetString(buf, sizeof buf), nullptr);
}

// The first byte allocates 2,048. The next 2,047 fill that exactly without growing it, and one
// more byte takes it to 4,096. Fit then cuts the capacity to the length, 2,049.
TEST(StdMemFileTest, GrowsInSteps0f2048)
{
    StdMemFile file;
    const char byte = 'x';
    file.Write(&byte, 1, 1);
    EXPECT_EQ(file.GetCapacity(), 2048u);
    std::string block(2047, 'y');
    file.Write(block.data(), block.size(), 1);
    EXPECT_EQ(file.GetLength(), 2048);
    EXPECT_EQ(file.GetCapacity(), 2048u);
    file.PutChar('z');
    EXPECT_EQ(file.GetCapacity(), 4096u);
    EXPECT_EQ(file.GetLength(), 2049);
    file.Fit();
    EXPECT_EQ(file.GetCapacity(), 2049u);
}

TEST(StdMemFileTest, WritingInsideKeepsLengthAndOtherBytes)
{
    TempDir dir;
    std::string image(5000, '\0');
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i * 7);
    StdMemFile file;
    LoadImage(dir, file, image, "rb");
    // An image read from a file gets exactly the file's size, not a multiple of 2,048.
    EXPECT_EQ(file.GetCapacity(), 5000u);
    file.Write("AB", 2, 1);
    EXPECT_EQ(file.GetLength(), 5000);
    EXPECT_EQ(std::memcmp(file.GetBuffer(), "AB", 2), 0);
    EXPECT_EQ(std::memcmp(file.GetBuffer() + 2, image.data() + 2, 4998), 0);
}

TEST(StdMemFileTest, ReadPastTheEndCopiesNothing)
{
    TempDir dir;
    StdMemFile file;
    LoadImage(dir, file, "0123456789", "rb");
    char buf[8];
    std::memset(buf, '#', sizeof buf);
    // A seek beyond the end is allowed and kept as it is. The next read returns 0 and must leave
    // the caller's buffer untouched.
    EXPECT_EQ(file.Seek(100, 0), 100);
    EXPECT_EQ(file.Read(buf, 4, 2), 0u);
    EXPECT_EQ(buf[0], '#');
    EXPECT_EQ(file.GetChar(), -1);
    EXPECT_TRUE(file.IsEOF());
    // From two before the end: items of 4 bytes give the 2 that are left.
    file.Seek(-2, 2);
    // Read returns bytes and not whole items, so a partial item is still delivered and counted.
    EXPECT_EQ(file.Read(buf, 4, 2), 2u);
    EXPECT_EQ(std::string(buf, 2), "89");
    // Negative positions stop at 0.
    EXPECT_EQ(file.Seek(-50, 1), 0);
}

// The seek alone adds nothing. The write at 3,000 makes the length 3,001, which needs two steps of
// 2,048, and the gap must be zeroed because new memory could hold anything.
TEST(StdMemFileTest, WriteAfterSeekPastTheEndFillsWithZeros)
{
    StdMemFile file;
    file.Seek(3000, 0);
    file.Write("Q", 1, 1);
    EXPECT_EQ(file.GetLength(), 3001);
    EXPECT_EQ(file.GetCapacity(), 4096u);
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(file.GetBuffer()[i], 0) << i;
    EXPECT_EQ(file.GetBuffer()[3000], 'Q');
}

TEST(StdMemFileTest, UngetCharStepsBack)
{
    TempDir dir;
    StdMemFile file;
    LoadImage(dir, file, "ab", "rb");
    // At position 0 there is nothing to step back over, so the call fails with -1.
    EXPECT_EQ(file.UngetChar('a'), -1);
    EXPECT_EQ(file.GetChar(), 'a');
    EXPECT_EQ(file.UngetChar('a'), 'a');
    EXPECT_EQ(file.Tell(), 0);
}

// GetChar must return bytes as 0 to 255. Read as a signed char, 0xFF would become -1 and look like
// the end of the file.
TEST(StdMemFileTest, HighBytesAreNotTheEnd)
{
    TempDir dir;
    StdMemFile file;
    LoadImage(dir, file, "\xFF\x81", "r");
    EXPECT_EQ(file.GetChar(), 0xFF);
    EXPECT_EQ(file.GetChar(), 0x81);
    EXPECT_EQ(file.GetChar(), -1);
}

TEST(StdMemFileTest, OpenForWritingStoresOnClose)
{
    TempDir dir;
    const std::string path = dir.File("new.bin");
    StdMemFile file;
    // False is not an error for a write mode: the path and mode are kept for Close, and the first
    // write creates the image. Real failures throw.
    EXPECT_FALSE(file.Open(path.c_str(), "wb")) << "no image before the first write";
    file.Printf("%d-%s", 42, "font");
    file.PutChar('\n');
    EXPECT_TRUE(file.IsOpen());
    file.Close();
    EXPECT_EQ(dir.Read("new.bin"), "42-font\n");
    // Close also drops the image, so the object is empty again.
    EXPECT_EQ(file.GetLength(), 0);
}

// The formatted text is limited to 1,023 characters. The 3,000 letters use them all up, so the
// closing "|end" is lost, and no terminator is written to the file.
TEST(StdMemFileTest, PrintfCutsTextsBeyondItsBuffer)
{
    StdMemFile file;
    const std::string longText(3000, 'p');
    file.Printf("%s|end", longText.c_str());
    ASSERT_EQ(file.GetLength(), 1023);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.GetBuffer()), 1023), longText.substr(0, 1023));
}

TEST(StdMemFileTest, SetLengthTruncatesAndExtends)
{
    StdMemFile file;
    file.Write("abcdef", 6, 1);
    // Truncating pulls the position back from 6 to the new end, 3, and sets the capacity to
    // exactly 3 without rounding up.
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3);
    EXPECT_EQ(file.Tell(), 3);
    EXPECT_EQ(file.GetCapacity(), 3u);
    // Extending has to fill the two new bytes with zeros.
    file.SetLength(5);
    EXPECT_EQ(file.GetLength(), 5);
    EXPECT_EQ(std::memcmp(file.GetBuffer(), "abc\0\0", 5), 0);
}

// The messages are compared whole, with the path, the tab and the line feed, so any change to
// their wording breaks this test.
TEST(StdMemFileTest, FailuresThrowTheirTexts)
{
    TempDir dir;
    StdMemFile file;
    try {
        file.Open(dir.File("missing.bin").c_str(), "rb");
        // Reached only if Open did not throw; without it a missing exception would pass unnoticed.
        FAIL() << "no exception";
    } catch (const StdFileException& e) {
        EXPECT_EQ(std::string(e.what()), ".\\Common\\File(512):\tStdMemFile::Serialize [bIsStoring==FALSE] Exception " +
                                             dir.File("missing.bin") + "\n");
    }
    StdFile plain;
    try {
        plain.Open(dir.File("missing.bin").c_str(), "rb");
        FAIL() << "no exception";
    } catch (const StdFileException& e) {
        EXPECT_EQ(std::string(e.what()), ".\\Common\\File(202):\tStdFile::Open Exception " + dir.File("missing.bin") + "\n");
    }
    StdMemFile out;
    const std::string target = dir.File("no-such-folder/out.bin");
    // The missing folder goes unnoticed here, because the file is first touched when Close stores
    // the image.
    out.Open(target.c_str(), "wb");
    out.Write("x", 1, 1);
    EXPECT_THROW(out.Close(), StdFileException);
    // The object is then destroyed while still open, so its destructor must not let an exception
    // out, which would end the test program.
    EXPECT_TRUE(out.IsOpen()) << "a failed store keeps the image";
}

TEST(StdFileTest, StreamOperations)
{
    TempDir dir;
    StdFile file;
    ASSERT_TRUE(file.Open(dir.File("plain.txt").c_str(), "w+b"));
    file.Printf("line %d\n", 1);
    file.PutString("second\n");
    // Two lines of 7 bytes each. The binary mode keeps the line feed a single byte on Windows too.
    EXPECT_EQ(file.GetLength(), 14);
    EXPECT_EQ(file.Seek(0, 0), 0);
    char buf[32];
    ASSERT_NE(file.GetString(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "line 1\n");
    // The result is 2 * 3 = 6 bytes, where fread would report 3 items.
    EXPECT_EQ(file.Read(buf, 2, 3), 6u);
    file.SetLength(4);
    EXPECT_EQ(file.GetLength(), 4);
    file.Close();
    EXPECT_EQ(dir.Read("plain.txt"), "line");
}

} // namespace
