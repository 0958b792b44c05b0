/*
 * Tests how the Dovrin.ini settings are read, checked, repaired and written back, and how a
 * default screen size is chosen. Most tests build file text with ValidFile, write it to a
 * temporary folder, and let CDVNAppProfile::Read turn it into a record, a result and a set of
 * failure bits. Read mends some values in memory and leaves the file alone, while
 * CDVNAppProfileEditor::Load creates or repairs the file itself, which a fresh profile then has to
 * accept. The display hardware is replaced before Read or Load runs, because screen modes and
 * multisampling are checked against it. The temporary folder also comes first, since a profile
 * takes its path from the current directory when it is constructed.
 */
#include "settings/AppProfile.h"
#include "settings/AppProfileEditor.h"

#include "platform/PlatProfileIni.h"
#include "support/FakeDisplayAdapters.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A valid windowed file in the order the settings program writes it.
std::string ValidFile(const std::map<std::string, std::string>& overrides = {},
                      const std::vector<std::string>& drop = {})
{
    // Vectors of pairs keep sections and keys in written order, which a map would sort. The window
    // size 1296x758 differs from the device size 1280x720 on purpose: a test can then see whether
    // WIDTH and HEIGHT came from the file or fell back to the device size.
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> layout = {
        {"WINDOW",
         {{"ADAPTER", "0"},
          {"FORMAT", "22"},
          {"DEVICE_WIDTH", "1280"},
          {"DEVICE_HEIGHT", "720"},
          {"WINDOW", "1"},
          {"WIDTH", "1296"},
          {"HEIGHT", "758"},
          {"MULTISAMPLETYPE", "0"},
          {"POS_X", "10"},
          {"POS_Y", "20"}}},
        {"TEXTURE", {{"TEXTURE_LEVEL", "1"}, {"MIPMAP", "1"}}},
        {"RENDER", {{"SIMPLE", "1"}}},
        {"SOUND", {{"BGM", "73"}, {"EFFECT", "100"}, {"LOCSOFTWARE", "0"}}},
    };
    std::string text;
    for (const auto& [section, keys] : layout) {
        text += "[" + section + "]\r\n";
        for (const auto& [key, value] : keys) {
            // Dropping goes by key name alone and wins over an override. Dropping "WINDOW" removes
            // the WINDOW key but not the [WINDOW] header, and a section whose keys are all dropped
            // still leaves its header behind.
            if (std::find(drop.begin(), drop.end(), key) != drop.end())
                continue;
            // Overrides replace values of keys in the layout. A misspelt or new key in the
            // overrides adds nothing to the text and raises no error.
            auto it = overrides.find(key);
            text += key + "=" + (it != overrides.end() ? it->second : value) + "\r\n";
        }
    }
    return text;
}

// One input file with its expected outcome. The flags member is compared only when ok is false, so
// successful cases carry 0 there as a filler. The expect map is checked in both outcomes, and an
// empty map checks no values.
struct ReadCase {
    const char* name;
    std::map<std::string, std::string> overrides;
    std::vector<std::string> drop;
    bool ok;
    uint32_t flags;
    // Expected record values after Read (subset).
    std::map<std::string, int> expect;
};

// Maps an ini key to the record member that holds it, so cases can name values by their key text.
// An unknown key makes at() throw, which fails the test instead of comparing the wrong member.
int Field(const CDVNAppProfile& p, const std::string& key)
{
    static const std::map<std::string, int32_t CDVNAppProfile::*> fields = {
        {"ADAPTER", &CDVNAppProfile::Adapter},         {"FORMAT", &CDVNAppProfile::Format},
        {"DEVICE_WIDTH", &CDVNAppProfile::DeviceWidth}, {"DEVICE_HEIGHT", &CDVNAppProfile::DeviceHeight},
        {"WINDOW", &CDVNAppProfile::Window},           {"WIDTH", &CDVNAppProfile::Width},
        {"HEIGHT", &CDVNAppProfile::Height},           {"MULTISAMPLETYPE", &CDVNAppProfile::MultiSampleType},
        {"POS_X", &CDVNAppProfile::PosX},              {"POS_Y", &CDVNAppProfile::PosY},
        {"TEXTURE_LEVEL", &CDVNAppProfile::TextureLevel}, {"MIPMAP", &CDVNAppProfile::Mipmap},
        {"SIMPLE", &CDVNAppProfile::Simple},           {"BGM", &CDVNAppProfile::Bgm},
        {"EFFECT", &CDVNAppProfile::Effect},           {"LOCSOFTWARE", &CDVNAppProfile::LocSoftware},
    };
    return p.*fields.at(key);
}

// GoogleTest finds this overload through argument-dependent lookup, so it must stay in the
// namespace of ReadCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class AppProfileReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(AppProfileReadTest, ReadsChecksAndRepairsInMemory)
{
    const ReadCase& c = GetParam();
    TempDir dir(true);
    auto hw = FakeDisplayHardware::OneAdapter();
    // The last two modes are listed although they break the size limits. FullScreenTooWide and
    // FullScreenTooLow therefore fail because of the limits and not because the mode is absent:
    // 2560x1080 is wider than 16:9, and 600 lines are fewer than 720.
    hw.AddModes(0, 22, {{1280, 720}, {1920, 1080}, {2560, 1080}, {1024, 600}});
    // Type 2 is the one multisample type allowed here, so a file asking for 2 keeps it and a file
    // asking for 8 ends up with 0.
    hw.AllowMultiSample(0, 22, true, 2);
    auto installed = hw.Install();
    dir.Write("Dovrin.ini", ValidFile(c.overrides, c.drop));
    const std::string before = dir.Read("Dovrin.ini");

    CDVNAppProfile profile;
    // A start value that no case expects, so the check below can tell an untouched variable from
    // one that was set to 0.
    uint32_t flags = 0xDEAD;
    EXPECT_EQ(profile.Read(&flags), c.ok);
    if (!c.ok)
        EXPECT_EQ(flags, c.flags);
    else
        EXPECT_EQ(flags, 0xDEADu) << "flags are only stored on failure";
    // Runs for refused files too, because Read fills in defaults even when it fails:
    // OnlyWindowSection returns false yet must hold BGM 73 and EFFECT 100.
    for (const auto& [key, value] : c.expect)
        EXPECT_EQ(Field(profile, key), value) << key;
    // The benchmark's read never writes the file.
    EXPECT_EQ(dir.Read("Dovrin.ini"), before);
}

// Bits add up per missing key: OnlyWindowSection loses TEXTURE_LEVEL, MIPMAP, SIMPLE and
// LOCSOFTWARE, giving 0x10 + 0x20 + 0x40 + 0x80 = 0xF0, while the missing BGM, EFFECT, WIDTH and
// HEIGHT add nothing. FORMAT and the device size share 0x02. Out-of-range values are often mended
// without failing, as with TEXTURE_LEVEL 5 becoming 1 or BGM 40 becoming 73. A WIDTH of -1
// discards the valid HEIGHT as well, so both take the device size. Case names become test names
// and must be unique, using letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppProfileReadTest,
    ::testing::Values(
        ReadCase{"Valid", {}, {}, true, 0, {{"WIDTH", 1296}, {"HEIGHT", 758}, {"POS_X", 10}, {"BGM", 73}}},
        ReadCase{"OnlyWindowSection",
                 {},
                 {"TEXTURE_LEVEL", "MIPMAP", "SIMPLE", "LOCSOFTWARE", "BGM", "EFFECT", "WIDTH", "HEIGHT"},
                 false,
                 0xF0,
                 {{"BGM", 73}, {"EFFECT", 100}, {"WIDTH", 1280}, {"HEIGHT", 720}}},
        ReadCase{"AdapterMissing", {}, {"ADAPTER"}, false, 0x01, {}},
        ReadCase{"Format21", {{"FORMAT", "21"}}, {}, false, 0x02, {}},
        ReadCase{"FormatText", {{"FORMAT", "abc"}}, {}, false, 0x02, {{"FORMAT", 0}}},
        ReadCase{"Format23", {{"FORMAT", "23"}}, {}, true, 0, {{"FORMAT", 23}}},
        ReadCase{"WindowMissing", {}, {"WINDOW"}, false, 0x04, {}},
        ReadCase{"MultiSampleMissing", {}, {"MULTISAMPLETYPE"}, false, 0x08, {}},
        ReadCase{"MultiSampleUnsupported", {{"MULTISAMPLETYPE", "8"}}, {}, true, 0, {{"MULTISAMPLETYPE", 0}}},
        ReadCase{"MultiSampleSupported", {{"MULTISAMPLETYPE", "2"}}, {}, true, 0, {{"MULTISAMPLETYPE", 2}}},
        ReadCase{"DeviceHeightMissing", {}, {"DEVICE_HEIGHT"}, false, 0x02, {}},
        ReadCase{"WidthMinusOne", {{"WIDTH", "-1"}}, {}, true, 0, {{"WIDTH", 1280}, {"HEIGHT", 720}}},
        ReadCase{"TextureLevel5", {{"TEXTURE_LEVEL", "5"}}, {}, true, 0, {{"TEXTURE_LEVEL", 1}}},
        ReadCase{"TextureLevel0", {{"TEXTURE_LEVEL", "0"}}, {}, true, 0, {{"TEXTURE_LEVEL", 0}}},
        ReadCase{"TextureLevelMissing", {}, {"TEXTURE_LEVEL"}, false, 0x10, {}},
        ReadCase{"MipmapStoredAsRead", {{"MIPMAP", "7"}}, {}, true, 0, {{"MIPMAP", 7}}},
        ReadCase{"SimpleMissing", {}, {"SIMPLE"}, false, 0x40, {}},
        ReadCase{"Bgm40", {{"BGM", "40"}}, {}, true, 0, {{"BGM", 73}}},
        ReadCase{"Bgm50And100", {{"BGM", "50"}, {"EFFECT", "50"}}, {}, true, 0, {{"BGM", 50}, {"EFFECT", 50}}},
        ReadCase{"Effect101", {{"EFFECT", "101"}}, {}, true, 0, {{"EFFECT", 100}}},
        ReadCase{"LocSoftwareMissing", {}, {"LOCSOFTWARE"}, false, 0x80, {}},
        // Full screen: the size must be a mode of the adapter at the desktop rate.
        ReadCase{"FullScreenListed",
                 {{"WINDOW", "0"}, {"DEVICE_WIDTH", "1920"}, {"DEVICE_HEIGHT", "1080"}},
                 {},
                 true,
                 0,
                 {}},
        ReadCase{"FullScreenNotListed",
                 {{"WINDOW", "0"}, {"DEVICE_WIDTH", "1600"}, {"DEVICE_HEIGHT", "900"}},
                 {},
                 false,
                 0x02,
                 {}},
        ReadCase{"FullScreenTooWide",
                 {{"WINDOW", "0"}, {"DEVICE_WIDTH", "2560"}, {"DEVICE_HEIGHT", "1080"}},
                 {},
                 false,
                 0x02,
                 {}},
        ReadCase{"FullScreenTooLow",
                 {{"WINDOW", "0"}, {"DEVICE_WIDTH", "1024"}, {"DEVICE_HEIGHT", "600"}},
                 {},
                 false,
                 0x02,
                 {}},
        // Windowed records skip the mode check ...
        ReadCase{"WindowedAnySize", {{"DEVICE_WIDTH", "800"}, {"DEVICE_HEIGHT", "600"}}, {}, true, 0, {}},
        // ... but a size that cannot be drawn into is refused like a bad mode.
        ReadCase{"WindowedZeroWidth", {{"DEVICE_WIDTH", "0"}}, {}, false, 0x02, {}},
        ReadCase{"WindowedNegativeHeight", {{"DEVICE_HEIGHT", "-5"}}, {}, false, 0x02, {}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(AppProfileTest, MissingFileFailsWithEveryFlag)
{
    TempDir dir(true);
    NoDisplayHardware none;
    CDVNAppProfile profile;
    uint32_t flags = 0;
    EXPECT_FALSE(profile.Read(&flags));
    // All eight bits, 0x01 to 0x80, are raised together.
    EXPECT_EQ(flags, 0xFFu);
    EXPECT_FALSE(profile.Read()) << "the benchmark's call without flags";
    EXPECT_FALSE(std::filesystem::exists(dir.File("Dovrin.ini"))) << "reading never creates the file";
}

TEST(AppProfileTest, PathIsTakenWholeFromALongCurrentDirectory)
{
    TempDir dir;
    std::string deep = dir.Path();
    // Length is built from many short folders because file systems commonly cap a single name at
    // about 255 characters. The loop stops at the first length of 600 or more.
    while (deep.size() < 600)
        deep += "/a-rather-long-folder-name-to-pass-the-old-limit";
    std::filesystem::create_directories(deep);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(deep);
    // Constructed while the deep folder is current. The directory is restored before GetPath is
    // called, so the check also proves that the path is fixed at construction.
    CDVNAppProfile profile;
    std::filesystem::current_path(previous);
    EXPECT_EQ(profile.GetPath(), deep + "/Dovrin.ini");
}

TEST(AppProfileTest, FullScreenNeedsTheDesktopRefreshRateOfAdapterZero)
{
    TempDir dir(true);
    FakeDisplayHardware hw;
    hw.Adapters.resize(2);
    // The file selects adapter 1, whose one mode runs at 60, while adapter 0's desktop runs at 75.
    // The size matches and the rate does not, so the refusal comes from the rate alone.
    hw.Adapters[0].Desktop.RefreshRate = 75;
    hw.AddModes(1, 22, {{1920, 1080}}, 60);
    auto installed = hw.Install();
    dir.Write("Dovrin.ini", ValidFile({{"ADAPTER", "1"}, {"WINDOW", "0"}, {"DEVICE_WIDTH", "1920"},
                                       {"DEVICE_HEIGHT", "1080"}}));
    CDVNAppProfile profile;
    uint32_t flags = 0;
    EXPECT_FALSE(profile.Read(&flags));
    EXPECT_EQ(flags, 0x02u);

    // Changes the hardware after it was installed, and the second Read sees the new mode. The file
    // and the profile object stay the same, so the added 75 Hz mode is what turns the result
    // around.
    hw.Adapters[1].Modes[22].push_back(DisplayMode{1920, 1080, 75, 22});
    EXPECT_TRUE(profile.Read());
}

TEST(AppProfileTest, WithoutDisplayHardwareMultiSampleDropsAndFullScreenFails)
{
    TempDir dir(true);
    NoDisplayHardware none;
    // A windowed file, so no mode list is needed. Type 4 cannot be confirmed without hardware and
    // becomes 0, which does not count as a failure.
    dir.Write("Dovrin.ini", ValidFile({{"MULTISAMPLETYPE", "4"}}));
    CDVNAppProfile profile;
    EXPECT_TRUE(profile.Read());
    EXPECT_EQ(profile.MultiSampleType, 0);

    // The same 1280x720 that was accepted in a window is refused here, as full screen needs a
    // listed mode and there is none.
    dir.Write("Dovrin.ini", ValidFile({{"WINDOW", "0"}}));
    uint32_t flags = 0;
    EXPECT_FALSE(profile.Read(&flags));
    EXPECT_EQ(flags, 0x02u);
}

struct ResolutionCase {
    const char* name;
    std::vector<std::pair<uint32_t, uint32_t>> modes;
    std::pair<int, int> expected;
};

void PrintTo(const ResolutionCase& c, std::ostream* os) { *os << c.name; }

class ChooseDefaultResolutionTest : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(ChooseDefaultResolutionTest, PicksTheClosestModeTo1280x720)
{
    auto hw = FakeDisplayHardware::OneAdapter();
    hw.AddModes(0, 22, GetParam().modes);
    auto installed = hw.Install();
    // Start at 0 so that a result left unset cannot pass for the 1280x720 fallback.
    int32_t w = 0, h = 0;
    ChooseDefaultResolution(&w, &h);
    EXPECT_EQ(std::make_pair(int(w), int(h)), GetParam().expected);
}

// Both distances from 1280x720 count. 1152x864 and 1408x792 are each 128 off in width, so the
// height decides, 72 against 144. 1152x720 beats 1360x1024 although its width is further off, 128
// against 80, because its height is exact and the other is 304 off. 1408x720 is wider than 16:9
// and the 600-line modes are too low, so those cases fall back to 1280x720.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseDefaultResolutionTest,
    ::testing::Values(
        ResolutionCase{"WidthDistanceTwice", {{1024, 768}, {1360, 768}, {1280, 768}}, {1280, 768}},
        ResolutionCase{"EqualWidthSmallerHeight", {{1152, 864}, {1408, 792}}, {1408, 792}},
        ResolutionCase{"LargerWidthSmallerSum", {{1360, 1024}, {1152, 720}}, {1152, 720}},
        ResolutionCase{"TooWideNeverConsidered", {{1408, 720}}, {1280, 720}},
        ResolutionCase{"ExactWinsAtOnce", {{1024, 768}, {1280, 720}, {1280, 768}}, {1280, 720}},
        ResolutionCase{"NothingConsidered", {{800, 600}, {1024, 600}}, {1280, 720}},
        ResolutionCase{"TieKeepsTheEarlier", {{1280, 800}, {1280, 640 + 160}}, {1280, 800}}),
    [](const ::testing::TestParamInfo<ResolutionCase>& info) { return std::string(info.param.name); });

TEST(ChooseDefaultResolutionTest, SkipsModesOffTheDesktopRate)
{
    auto hw = FakeDisplayHardware::OneAdapter();
    // This mode is much nearer to 1280x720 than 1600x900 is, so it would win if the refresh rate
    // were ignored.
    hw.AddModes(0, 22, {{1360, 768}}, 75);
    hw.AddModes(0, 22, {{1600, 900}}, 60);
    auto installed = hw.Install();
    int32_t w = 0, h = 0;
    ChooseDefaultResolution(&w, &h);
    EXPECT_EQ(w, 1600);
    EXPECT_EQ(h, 900);
}

TEST(ChooseDefaultResolutionTest, NoHardwareOrNoDesktopGives1280x720)
{
    {
        // The inner scope ends the state without hardware before the second half installs its own
        // adapter.
        NoDisplayHardware none;
        int32_t w = 0, h = 0;
        ChooseDefaultResolution(&w, &h);
        EXPECT_EQ(w, 1280);
        EXPECT_EQ(h, 720);
    }
    auto hw = FakeDisplayHardware::OneAdapter();
    // With no readable desktop there is no rate to match modes against, so the listed 1600x900
    // must not be picked.
    hw.Adapters[0].DesktopReadable = false;
    hw.AddModes(0, 22, {{1600, 900}});
    auto installed = hw.Install();
    int32_t w = 0, h = 0;
    ChooseDefaultResolution(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
}

TEST(IsSupportedResolutionTest, Limits)
{
    EXPECT_TRUE(IsSupportedResolution(1024, 720));
    EXPECT_TRUE(IsSupportedResolution(1280, 720));
    // The widest shape allowed is exactly 16:9: 1280 * 9 and 720 * 16 are both 11520, and one more
    // column goes over.
    EXPECT_FALSE(IsSupportedResolution(1281, 720));
    EXPECT_FALSE(IsSupportedResolution(1023, 768));
    // The shape would pass here, so this pins the minimum height of 720, just as the line above
    // pins the minimum width of 1024.
    EXPECT_FALSE(IsSupportedResolution(1024, 719));
    // Compared as unsigned numbers: a negative size is huge, and fails the aspect.
    EXPECT_FALSE(IsSupportedResolution(static_cast<uint32_t>(-1), 720));
    EXPECT_TRUE(IsSupportedResolution(1920, 1080));
}

TEST(AppProfileEditorTest, CreatesTheDefaultFileInKeyOrder)
{
    TempDir dir(true);
    auto hw = FakeDisplayHardware::OneAdapter();
    hw.AddModes(0, 22, {{1360, 768}});
    hw.AllowMultiSample(0, 22, true, 2);
    auto installed = hw.Install();
    CDVNAppProfileEditor editor;
    // No file exists yet, so Load has to create one and still report success.
    EXPECT_TRUE(editor.Load());
    // Compared byte for byte, which fixes key order, line ends and the blank line between
    // sections. The device size is the one listed mode, WIDTH and HEIGHT copy it, and the
    // multisample type is the allowed 2 and not 0.
    EXPECT_EQ(dir.Read("Dovrin.ini"),
              "[WINDOW]\r\nADAPTER=0\r\nFORMAT=22\r\nDEVICE_WIDTH=1360\r\nDEVICE_HEIGHT=768\r\nWINDOW=1\r\n"
              "WIDTH=1360\r\nHEIGHT=768\r\nMULTISAMPLETYPE=2\r\nPOS_X=0\r\nPOS_Y=0\r\n\r\n"
              "[TEXTURE]\r\nTEXTURE_LEVEL=1\r\nMIPMAP=1\r\n\r\n"
              "[RENDER]\r\nSIMPLE=1\r\n\r\n"
              "[SOUND]\r\nBGM=73\r\nEFFECT=100\r\nLOCSOFTWARE=0\r\n");
    EXPECT_EQ(editor.DeviceWidth, 1360);
    EXPECT_EQ(editor.MultiSampleType, 2);
    // The file it made reads back cleanly.
    CDVNAppProfile reader;
    EXPECT_TRUE(reader.Read());
}

// One damaged file and the keys that Load must change on disk. List a key in rewritten even if its
// new text equals the old one, as ADAPTER does, to show that it belongs to the reset group.
struct RepairCase {
    const char* name;
    std::map<std::string, std::string> overrides;
    std::vector<std::string> drop;
    // Keys rewritten by the repair, with their new text; every other key
    // keeps its text.
    std::map<std::string, std::string> rewritten;
};

void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }

class AppProfileRepairTest : public ::testing::TestWithParam<RepairCase> {};

TEST_P(AppProfileRepairTest, RewritesOnlyFlaggedKeys)
{
    const RepairCase& c = GetParam();
    TempDir dir(true);
    auto hw = FakeDisplayHardware::OneAdapter();
    // 1360x768 is the nearer of the two to 1280x720, so it becomes the default. It differs from
    // the size in the file, which makes a rewritten size visible.
    hw.AddModes(0, 22, {{1024, 768}, {1360, 768}});
    hw.AllowMultiSample(0, 22, true, 2);
    auto installed = hw.Install();
    dir.Write("Dovrin.ini", ValidFile(c.overrides, c.drop));

    CDVNAppProfileEditor editor;
    EXPECT_TRUE(editor.Load());
    const std::string path = dir.File("Dovrin.ini");
    // The lookup needs a section for each key. WINDOW is the name of both a section and a key
    // inside it.
    const std::map<std::string, std::string> sections = {
        {"ADAPTER", "WINDOW"},       {"FORMAT", "WINDOW"},       {"DEVICE_WIDTH", "WINDOW"},
        {"DEVICE_HEIGHT", "WINDOW"}, {"WINDOW", "WINDOW"},       {"WIDTH", "WINDOW"},
        {"HEIGHT", "WINDOW"},        {"MULTISAMPLETYPE", "WINDOW"}, {"POS_X", "WINDOW"},
        {"POS_Y", "WINDOW"},         {"TEXTURE_LEVEL", "TEXTURE"}, {"MIPMAP", "TEXTURE"},
        {"SIMPLE", "RENDER"},        {"BGM", "SOUND"},           {"EFFECT", "SOUND"},
        {"LOCSOFTWARE", "SOUND"}};
    // What the file said before, key by key.
    TempDir original;
    // The untouched text goes through the same reader as the repaired file, so both sides are
    // parsed alike. A key absent from both yields "<missing>" twice and counts as unchanged.
    original.Write("before.ini", ValidFile(c.overrides, c.drop));
    for (const auto& [key, section] : sections) {
        const std::string now = PlatGetProfileString(section, key, "<missing>", path);
        auto it = c.rewritten.find(key);
        if (it != c.rewritten.end())
            EXPECT_EQ(now, it->second) << key;
        else
            EXPECT_EQ(now, PlatGetProfileString(section, key, "<missing>", original.File("before.ini"))) << key;
    }
    // After the repair the benchmark accepts the file.
    CDVNAppProfile reader;
    EXPECT_TRUE(reader.Read());
}

// A bad format or device size resets ADAPTER, FORMAT and both device sizes as a group, so a zero
// width also turns the height 720 into 768, while WIDTH and HEIGHT stay. Values that Read mends
// without a flag keep their text: in FlagsMissing, BGM=40 and TEXTURE_LEVEL=5 remain in the file
// beside the three restored keys.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppProfileRepairTest,
    ::testing::Values(
        RepairCase{"Format21ResetsAdapterAndSize",
                   {{"FORMAT", "21"}, {"ADAPTER", "0"}},
                   {},
                   {{"ADAPTER", "0"}, {"FORMAT", "22"}, {"DEVICE_WIDTH", "1360"}, {"DEVICE_HEIGHT", "768"}}},
        RepairCase{"WindowMissing", {}, {"WINDOW"}, {{"WINDOW", "1"}}},
        RepairCase{"MultiSampleMissing", {}, {"MULTISAMPLETYPE"}, {{"MULTISAMPLETYPE", "2"}}},
        RepairCase{"FlagsMissing",
                   {{"BGM", "40"}, {"TEXTURE_LEVEL", "5"}},
                   {"MIPMAP", "SIMPLE", "LOCSOFTWARE"},
                   {{"MIPMAP", "1"}, {"SIMPLE", "1"}, {"LOCSOFTWARE", "0"}}},
        RepairCase{"WindowedZeroSize",
                   {{"DEVICE_WIDTH", "0"}},
                   {},
                   {{"ADAPTER", "0"}, {"FORMAT", "22"}, {"DEVICE_WIDTH", "1360"}, {"DEVICE_HEIGHT", "768"}}},
        RepairCase{"UnsupportedMultiSampleKeepsItsText", {{"MULTISAMPLETYPE", "8"}}, {}, {}}),
    [](const ::testing::TestParamInfo<RepairCase>& info) { return std::string(info.param.name); });

TEST(AppProfileTest, WritersUpdateOnlyTheirKeys)
{
    TempDir dir(true);
    NoDisplayHardware none;
    dir.Write("Dovrin.ini", ValidFile());
    CDVNAppProfile profile;
    ASSERT_TRUE(profile.Read());
    // A negative and a nine-digit number check that sign and full length survive the trip through
    // text.
    profile.WritePosition(-32000, 123456789);
    profile.WriteWindowSize(1300, 760);
    EXPECT_EQ(profile.PosX, 10) << "the record is not updated by the writers";
    // A second profile is needed because the writers change the file and leave the first record as
    // it was.
    CDVNAppProfile again;
    ASSERT_TRUE(again.Read());
    EXPECT_EQ(again.PosX, -32000);
    EXPECT_EQ(again.PosY, 123456789);
    EXPECT_EQ(again.Width, 1300);
    EXPECT_EQ(again.Height, 760);
    // The window size is stored apart from the device size, which must not move with it.
    EXPECT_EQ(again.DeviceWidth, 1280);
}

TEST(AppProfileTest, GarbageFilesNeverCrash)
{
    TempDir dir(true);
    auto hw = FakeDisplayHardware::OneAdapter();
    hw.AddModes(0, 22, {{1280, 720}});
    hw.Adapters[0].Desktop.RefreshRate = 60;
    auto installed = hw.Install();
    std::string binary;
    // 131 is odd, so the low byte runs through all 256 values before repeating. The 4096 bytes
    // hold each value 16 times, zero bytes and line breaks included, and are the same on every
    // run.
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 131 + 7) & 0xFF);
    // The second text holds numbers beyond the 32-bit signed range, such as 2147483648, one past
    // the maximum. The text with a zero byte passes its length explicitly, since a plain literal
    // would end at that byte.
    const std::vector<std::string> files = {
        binary,
        "[WINDOW]\nADAPTER=99999999999999999999999\nFORMAT=-99999999999999999\nDEVICE_WIDTH=4294967295\n"
        "DEVICE_HEIGHT=2147483648\nWINDOW=0\n",
        "ADAPTER=0\nFORMAT=22\n",                  // keys without a section
        "[WINDOW\nADAPTER\nFORMAT 22\n=5\n[]\n",   // broken headers and keys without '='
        std::string("[WINDOW]\nADAPTER=0\0junk\nFORMAT=22", 30),
        "",
        std::string(100000, '['),
    };
    // Each text replaces the file left by the previous round and goes through three steps: Read
    // refuses it, Load repairs it on disk, and a new profile accepts the result. The flags are not
    // compared, as the refusal alone matters here.
    for (const auto& text : files) {
        dir.Write("Dovrin.ini", text);
        CDVNAppProfile profile;
        uint32_t flags = 0;
        EXPECT_FALSE(profile.Read(&flags));
        CDVNAppProfileEditor editor;
        EXPECT_TRUE(editor.Load());
        CDVNAppProfile after;
        EXPECT_TRUE(after.Read()) << "the repaired file is accepted";
    }
}

} // namespace
