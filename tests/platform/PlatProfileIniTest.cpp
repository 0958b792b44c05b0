/*
 * Writes small INI files and reads and changes them through the profile calls. Reading covers
 * number parsing, defaults, name matching and quotes; writing covers which bytes change and which
 * stay, line ends included.
 */
#include "platform/PlatProfileIni.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatProfileIniTest, IntegerConversion)
{
    TempDir dir;
    dir.Write("a.ini", "[Sec]\n"
                       "plain=42\n"
                       "neg = -17 \n"
                       "lead=12abc\n"
                       "text=abc\n"
                       "empty=\n"
                       "hex=0x1F\n"
                       "spaces=   7\n"
                       "huge=99999999999999999999\n"
                       "big=4294967294\n"
                       "quoted=\"5\"\n");
    const std::string path = dir.File("a.ini");
    // The default of -1 tells two cases apart: "text" is present without digits and gives 0, while
    // "empty" and "missing" give the default. "big" is 2^32 - 2, which reads as -2 in a signed
    // 32-bit value.
    const struct {
        const char* key;
        int expected;
    } cases[] = {
        {"plain", 42}, {"neg", -17},   {"lead", 12},    {"text", 0},   {"empty", -1},
        {"hex", 31},   {"spaces", 7},  {"big", -2},     {"quoted", 5}, {"missing", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlatGetProfileInt("Sec", c.key, -1, path), c.expected) << c.key;
    // The value wraps in 32 bits.
    EXPECT_EQ(PlatGetProfileInt("Sec", "huge", -1, path), 1661992959);
    EXPECT_EQ(PlatGetProfileInt("Other", "plain", 3, path), 3);
    // A file that doesn't exist gives the default, just as a missing section does.
    EXPECT_EQ(PlatGetProfileInt("Sec", "plain", 3, dir.File("none.ini")), 3);
}

TEST(PlatProfileIniTest, NamesMatchWithoutCaseAndFirstWins)
{
    TempDir dir;
    dir.Write("a.ini", "; comment\r\n[window]\r\nAdapter=1\r\nADAPTER=2\r\n[WINDOW]\r\nADAPTER=3\r\nOnly=9\r\n");
    const std::string path = dir.File("a.ini");
    // Adapter appears twice in the first section, and the earlier line wins.
    EXPECT_EQ(PlatGetProfileInt("WINDOW", "adapter", -1, path), 1);
    EXPECT_EQ(PlatGetProfileInt("Window", "ONLY", -1, path), -1) << "only the first matching section is read";
}

TEST(PlatProfileIniTest, WriteUpdatesInPlaceAndKeepsOtherLines)
{
    TempDir dir;
    dir.Write("a.ini", "; settings\r\n[WINDOW]\r\nADAPTER=0\r\nFORMAT=22\r\n\r\n[SOUND]\r\nBGM=73\r\n");
    const std::string path = dir.File("a.ini");
    EXPECT_TRUE(PlatWriteProfileString("window", "format", "23", path));
    EXPECT_TRUE(PlatWriteProfileString("WINDOW", "POS_X", "-5", path));
    EXPECT_TRUE(PlatWriteProfileString("RENDER", "SIMPLE", "1", path));
    // The changed line takes the spelling of the key from the call, so FORMAT becomes format. A
    // new key goes after the section's last entry, before the blank line, and a new section goes
    // to the end after a blank line.
    EXPECT_EQ(dir.Read("a.ini"), "; settings\r\n[WINDOW]\r\nADAPTER=0\r\nformat=23\r\nPOS_X=-5\r\n\r\n"
                                 "[SOUND]\r\nBGM=73\r\n\r\n[RENDER]\r\nSIMPLE=1\r\n");
    EXPECT_EQ(PlatGetProfileInt("WINDOW", "FORMAT", -1, path), 23);
}

TEST(PlatProfileIniTest, WriteCreatesTheFile)
{
    TempDir dir;
    const std::string path = dir.File("new.ini");
    EXPECT_TRUE(PlatWriteProfileString("SOUND", "BGM", "80", path));
    EXPECT_EQ(dir.Read("new.ini"), "[SOUND]\r\nBGM=80\r\n");
    // The file is created when needed, but its folder is not, so the write fails.
    EXPECT_FALSE(PlatWriteProfileString("SOUND", "BGM", "80", dir.File("missing-folder/new.ini")));
}

TEST(PlatProfileIniTest, StringValues)
{
    TempDir dir;
    dir.Write("a.ini", "[S]\nname =  'quoted text' \nbare= two words \nnoequals\n");
    const std::string path = dir.File("a.ini");
    EXPECT_EQ(PlatGetProfileString("S", "name", "ERR", path), "quoted text");
    EXPECT_EQ(PlatGetProfileString("S", "bare", "ERR", path), "two words");
    // A line without an equals sign doesn't count as a key, so the default comes back.
    EXPECT_EQ(PlatGetProfileString("S", "noequals", "ERR", path), "ERR");
}

} // namespace
