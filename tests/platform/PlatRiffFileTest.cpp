#include "platform/PlatRiffFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Word(uint32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

std::string Chunk(const std::string& id, const std::string& data)
{
    std::string s = id + Word(static_cast<uint32_t>(data.size())) + data;
    if (data.size() & 1)
        s += '\0';
    return s;
}

// RIFF "TEST" { "abc " (3 bytes, padded), LIST "info" { "name" }, "last" }
// followed by a chunk outside the RIFF.
std::string Sample()
{
    const std::string list = "info" + Chunk("name", "xy");
    const std::string body = "TEST" + Chunk("abc ", "123") + Chunk("LIST", list) + Chunk("last", "zzzz");
    return Chunk("RIFF", body) + Chunk("outs", "o");
}

TEST(PlatRiffFileTest, DescendFindsChunksWithinTheirParent)
{
    TempDir dir;
    dir.Write("Sub/Sample.BIN", Sample());
    // Any case.
    auto file = PlatRiffFile::Open(dir.Path() + "/sub/sample.bin");
    ASSERT_NE(file, nullptr);

    PlatRiffChunk riff;
    ASSERT_TRUE(file->Descend(&riff, nullptr, 0));
    EXPECT_EQ(riff.Id, kPlatRiffId);
    EXPECT_EQ(riff.FormType, PlatFourCC('T', 'E', 'S', 'T'));
    EXPECT_EQ(riff.DataOffset, 8);
    EXPECT_EQ(file->Seek(0, SEEK_CUR), 12); // after the form type

    PlatRiffChunk last;
    last.Id = PlatFourCC('l', 'a', 's', 't');
    ASSERT_TRUE(file->Descend(&last, &riff, kPlatRiffFindChunk));
    EXPECT_EQ(last.Size, 4u);
    char data[4];
    EXPECT_EQ(file->Read(data, 4), 4);
    EXPECT_EQ(std::string(data, 4), "zzzz");

    // Not inside the RIFF: the search stops at its end.
    file->Seek(riff.DataOffset + 4, SEEK_SET);
    PlatRiffChunk outside;
    outside.Id = PlatFourCC('o', 'u', 't', 's');
    EXPECT_FALSE(file->Descend(&outside, &riff, kPlatRiffFindChunk));
    // Without a parent it is found.
    file->Seek(0, SEEK_SET);
    EXPECT_TRUE(file->Descend(&outside, nullptr, kPlatRiffFindChunk));

    // A LIST by form type, then into it, out again to the next chunk.
    file->Seek(riff.DataOffset + 4, SEEK_SET);
    PlatRiffChunk list;
    list.FormType = PlatFourCC('i', 'n', 'f', 'o');
    ASSERT_TRUE(file->Descend(&list, &riff, kPlatRiffFindList));
    PlatRiffChunk name;
    ASSERT_TRUE(file->Descend(&name, &list, 0));
    EXPECT_EQ(name.Id, PlatFourCC('n', 'a', 'm', 'e'));
    ASSERT_TRUE(file->Ascend(list));
    PlatRiffChunk next;
    ASSERT_TRUE(file->Descend(&next, &riff, 0));
    EXPECT_EQ(next.Id, PlatFourCC('l', 'a', 's', 't'));
}

TEST(PlatRiffFileTest, TruncatedOrMissingFiles)
{
    TempDir dir;
    EXPECT_EQ(PlatRiffFile::Open(dir.File("none.bin")), nullptr);

    dir.Write("short.bin", std::string("RIFF\x10\x00", 6));
    auto file = PlatRiffFile::Open(dir.File("short.bin"));
    ASSERT_NE(file, nullptr);
    PlatRiffChunk chunk;
    EXPECT_FALSE(file->Descend(&chunk, nullptr, 0));

    // A chunk whose size runs past the end of the file: the search ends.
    dir.Write("big.bin", Chunk("RIFF", "WAVE") + "abcd" + Word(0x7FFFFFF0));
    file = PlatRiffFile::Open(dir.File("big.bin"));
    file->Seek(12, SEEK_SET);
    chunk.Id = PlatFourCC('d', 'a', 't', 'a');
    EXPECT_FALSE(file->Descend(&chunk, nullptr, kPlatRiffFindChunk));
    char byte;
    EXPECT_EQ(file->Read(&byte, 1), 0);
}

} // namespace
