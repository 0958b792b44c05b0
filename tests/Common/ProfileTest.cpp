/*
 * Checks how Profile completes a file name and reads values from ini files written to a temporary
 * folder, with "ERR" standing for a missing file, section or key.
 */
#include "Common/Profile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(ProfileTest, SetFileAddsTheExtensionOnlyWhenMissing)
{
    Profile p;
    p.SetFile("TrainDataJ");
    EXPECT_EQ(p.GetFile(), "TrainDataJ.ini");
    p.SetFile("TrainDataJ.ini");
    EXPECT_EQ(p.GetFile(), "TrainDataJ.ini");
    // Shorter than the extension itself, so there are no four last characters to compare.
    p.SetFile("ab");
    EXPECT_EQ(p.GetFile(), "ab.ini");
}

TEST(ProfileTest, GetStringReadsValuesOrErr)
{
    TempDir dir(true);
    dir.Write("Data/Train/TrainDataJ.ini", "[Train01]\r\nName = Local \"line\"\r\nSpeed=120\r\n");
    Profile p;
    // Backslashes and different letter case must still find Data/Train/TrainDataJ.ini.
    p.SetFile("data\\train\\TrainDataJ");
    EXPECT_EQ(p.GetString("train01", "NAME"), "Local \"line\"");
    EXPECT_EQ(p.GetString("Train01", "Speed"), "120");
    EXPECT_EQ(p.GetString("Train01", "Missing"), "ERR");
    EXPECT_EQ(p.GetString("Nothing", "Speed"), "ERR");
    p.SetFile("NoSuchFile");
    EXPECT_EQ(p.GetString("Train01", "Speed"), "ERR");
}

TEST(ProfileTest, LongValuesAreCut)
{
    TempDir dir(true);
    dir.Write("long.ini", "[S]\nK=" + std::string(3000, 'v') + "\n");
    Profile p;
    p.SetFile("long.ini");
    // 3,000 characters come back as 1,023.
    EXPECT_EQ(p.GetString("S", "K").size(), 1023u);
}

} // namespace
