/*
 * Writes files into a temporary folder and reaches them through paths with backslashes and the
 * wrong case. Existing parts must resolve to their spelling on disk, and the file calls must act
 * on those same files.
 */
#include "platform/PlatPath.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatPathTest, BackslashesAndCaseResolveToExistingFolders)
{
    TempDir dir(true);
    dir.Write("Data/mapdata/DVExtra01.dqx", "map");
    dir.Write("Data/sou/t1.bin", "music");
    EXPECT_EQ(PlatResolvePath("Data\\mapdata\\DVExtra01.dqx"), "Data/mapdata/DVExtra01.dqx");
    EXPECT_EQ(PlatResolvePath("data\\MAPDATA\\dvextra01.DQX"), "Data/mapdata/DVExtra01.dqx");
    EXPECT_EQ(PlatResolvePath("data\\sou\\t1.bin"), "Data/sou/t1.bin");
    EXPECT_TRUE(PlatFileExists("DATA\\SOU\\T1.BIN"));
    EXPECT_EQ(PlatFileSize("data\\sou\\t1.bin"), 5);
    // What does not exist keeps the case it was written with.
    EXPECT_EQ(PlatResolvePath("data\\savedata\\DVSave01.dqx"), "Data/savedata/DVSave01.dqx");
    // There is no savedata folder at this level, so only the separator changes; in the path above,
    // the existing Data still took its case from the disk.
    EXPECT_EQ(PlatResolvePath("savedata\\DVSave01.dqx"), "savedata/DVSave01.dqx");
    // Absolute paths resolve too.
    EXPECT_EQ(PlatResolvePath(dir.Path() + "/DATA/Sou"), dir.Path() + "/Data/sou");
}

TEST(PlatPathTest, MakeDirectoriesReusesFoldersOfAnyCase)
{
    TempDir dir(true);
    dir.Write("Data/keep.txt", "");
    EXPECT_TRUE(PlatMakeDirectories("data\\bmf"));
    EXPECT_TRUE(PlatIsDirectory("Data/bmf"));
    // On a case-sensitive file system this would be true if a second folder had been made beside
    // Data.
    EXPECT_FALSE(std::filesystem::exists("data"));
    FILE* f = PlatFOpen("DATA\\BMF\\fg01.bin", "wb");
    ASSERT_NE(f, nullptr);
    // The file is closed before it is renamed.
    std::fclose(f);
    EXPECT_TRUE(std::filesystem::exists("Data/bmf/fg01.bin"));
    EXPECT_TRUE(PlatRenameFile("data\\bmf\\fg01.bin", "data\\bmf\\fg02.bin"));
    EXPECT_TRUE(std::filesystem::exists("Data/bmf/fg02.bin"));
    EXPECT_TRUE(PlatRemoveFile("DATA/BMF/FG02.BIN"));
    EXPECT_FALSE(PlatFileExists("Data/bmf/fg02.bin"));
}

} // namespace
