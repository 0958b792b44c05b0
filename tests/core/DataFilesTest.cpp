/*
 * Runs the data file functions against real files, each test in its own TempDir, whose files the
 * plain relative paths here also reach. The tests cover reading a payload behind a header, saving
 * and loading the fixed-size system file, and replacing a file through a temporary one. Failure
 * shows as a false return, and a failed write must leave the old file as it was.
 */
#include "core/DataFiles.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::string HeaderAnd(const std::string& payload)
{
    return std::string("\x01\x02\x03\x04", 4) + payload;
}

TEST(ReadDataFileTest, ReadsThePayloadBehindTheHeaderWord)
{
    TempDir dir(true);
    dir.Write("Data/night.dat", HeaderAnd("ABCDEFGH"));
    char dest[8] = {};
    // Slash and letter case both differ from the name written above, so the path lookup has to
    // bridge both.
    EXPECT_TRUE(ReadDataFile("data\\NIGHT.dat", dest, sizeof(dest)));
    EXPECT_EQ(std::string(dest, 8), "ABCDEFGH");
}

TEST(ReadDataFileTest, ShortOrMissingFileFails)
{
    TempDir dir(true);
    // Eight payload bytes behind a four-byte header need 12 bytes in the file; these cases hold
    // 11, 4, 2 and 0.
    const struct {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"payload one byte short", HeaderAnd("ABCDEFG")},
        {"header only", HeaderAnd("")},
        {"header cut", std::string("\x01\x02", 2)},
        {"empty", std::string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        dir.Write("Data/light.dat", c.Bytes);
        char dest[8] = {};
        EXPECT_FALSE(ReadDataFile("Data\\light.dat", dest, sizeof(dest)));
    }
    char dest[8];
    EXPECT_FALSE(ReadDataFile("Data\\missing.dat", dest, sizeof(dest)));
    // A folder is not a data file.
    EXPECT_FALSE(ReadDataFile("Data", dest, sizeof(dest)));
}

TEST(SystemFileTest, RoundTripsExactly8000Bytes)
{
    TempDir dir(true);
    std::filesystem::create_directories("savedata");
    uint8_t block[kSystemFileSize];
    // Neighbouring bytes differ, so data shifted by a few bytes fails the compare.
    for (size_t i = 0; i < sizeof(block); ++i)
        block[i] = static_cast<uint8_t>(i * 7);
    ASSERT_TRUE(WriteSystemFile(block));
    EXPECT_EQ(std::filesystem::file_size("savedata/DVSystem.dat"), kSystemFileSize);
    uint8_t back[kSystemFileSize] = {};
    ASSERT_TRUE(ReadSystemFile(back));
    EXPECT_EQ(std::memcmp(block, back, sizeof(block)), 0);

    // One byte below the exact size is already refused.
    dir.Write("savedata/DVSystem.dat", std::string(7999, 'x'));
    EXPECT_FALSE(ReadSystemFile(back));
    std::filesystem::remove("savedata/DVSystem.dat");
    EXPECT_FALSE(ReadSystemFile(back));
}

TEST(WriteFileReplacingTest, FailedWriteLeavesTheTargetAndNoTemporaryFile)
{
    TempDir dir(true);
    dir.Write("target.bin", "old");
    // The callback's false return has to discard what it already wrote.
    EXPECT_FALSE(WriteFileReplacing("target.bin", [](FILE* file) {
        std::fputs("half", file);
        return false;
    }));
    EXPECT_EQ(dir.Read("target.bin"), "old");
    EXPECT_FALSE(std::filesystem::exists("target.bin.tmp"));

    // The other letter case must replace the existing file rather than make a second one beside
    // it.
    EXPECT_TRUE(WriteFileReplacing("TARGET.bin", [](FILE* file) { return std::fputs("new", file) >= 0; }));
    EXPECT_EQ(dir.Read("target.bin"), "new");
    EXPECT_FALSE(std::filesystem::exists("target.bin.tmp"));

    // No folder to write into.
    EXPECT_FALSE(WriteFileReplacing("nowhere/target.bin", [](FILE*) { return true; }));
}

} // namespace
