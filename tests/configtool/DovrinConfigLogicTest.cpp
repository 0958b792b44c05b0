/*
 * Drives the settings dialog's logic without a window and checks both its state and the settings
 * file it writes. A test describes its display adapters in m_Hw, then calls Open, which writes a
 * settings file and builds a profile editor and a CDovrinConfigLogic on top of it. The test then
 * calls the On... handlers as the dialog's controls would and compares the public state, or reads
 * keys back from disk through Value. Changes to the fake hardware come before Open, because
 * opening is what reads the adapters and fills the lists.
 */
#include "configtool/DovrinConfigLogic.h"

#include "platform/PlatProfileIni.h"
#include "settings/AppProfileEditor.h"
#include "configtool/SettingsKeys.h"
#include "support/FakeDisplayAdapters.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Key = SettingsKey;
const std::vector<Key>& kAllKeys = kSettingsKeys;

// Searches the key table linearly, so tests can name a key without its section. An unknown key
// gives "?", a section SettingsFile does not write, so a mistyped key reads back as "<missing>"
// rather than matching by accident.
const char* SectionOf(const std::string& key)
{
    for (const Key& k : kAllKeys)
        if (key == k.Name)
            return k.Section;
    return "?";
}

// A settings file with every key: a valid windowed record unless overridden.
std::string SettingsFile(const std::map<std::string, std::string>& overrides = {})
{
    // These values are the baseline for the change tests: a case marked AsStored picks a value
    // from here, so altering one of them can flip the expected result of that case.
    std::map<std::string, std::string> values = {
        {"ADAPTER", "0"},       {"FORMAT", "22"},   {"DEVICE_WIDTH", "1280"}, {"DEVICE_HEIGHT", "720"},
        {"WINDOW", "1"},        {"WIDTH", "1296"},  {"HEIGHT", "758"},        {"MULTISAMPLETYPE", "0"},
        {"POS_X", "10"},        {"POS_Y", "20"},    {"TEXTURE_LEVEL", "1"},   {"MIPMAP", "1"},
        {"SIMPLE", "1"},        {"BGM", "73"},      {"EFFECT", "100"},        {"LOCSOFTWARE", "0"},
    };
    // An override whose key is not in kAllKeys lands in the map but is not written, since the
    // output loop below walks the key table and not the map.
    for (const auto& [key, value] : overrides)
        values[key] = value;
    std::string text;
    const char* section = "";
    // A header is written whenever the section differs from the previous key's, so the keys of one
    // section must stay adjacent in the table; otherwise the same header would appear twice.
    for (const Key& k : kAllKeys) {
        // Compared as strings, because comparing two const char pointers would test addresses and
        // not text.
        if (std::string(section) != k.Section) {
            section = k.Section;
            text += std::string("[") + section + "]\r\n";
        }
        text += std::string(k.Name) + "=" + values[k.Name] + "\r\n";
    }
    return text;
}

// A machine with a 1920 x 1080 desktop at 60 Hz: adapter 0 lists a mix of
// usable and unusable modes in both formats, adapter 1 a few 32-bit modes.
// Adapter 0 samples: windowed 32-bit 2 and 4, windowed 16-bit 2, full-screen
// 32-bit 2, 4 and 8.
FakeDisplayHardware TwoAdapters()
{
    FakeDisplayHardware hw;
    // The adapters must exist before the lines below index them.
    hw.Adapters.resize(2);
    hw.Adapters[0].Description = "First adapter";
    hw.Adapters[1].Description = "Second adapter";
    // 1366 x 768 and 1360 x 768 sit on either side of the 16:9 limit: 1366 * 9 = 12294 is above
    // 768 * 16 = 12288, while 1360 * 9 = 12240 is below it. Only the second is expected in the
    // list. The modes are given out of order so that the sorting is tested too.
    hw.AddModes(0, 22,
                {{1920, 1080}, {1280, 720}, {800, 600}, {1024, 768}, {1280, 1024}, {2560, 1080}, {1366, 768},
                 {1360, 768}});
    // Passes the size limits but runs at 75 Hz, so only the refresh rate can keep it out of the
    // list.
    hw.AddModes(0, 22, {{1600, 900}}, 75);
    hw.AddModes(0, 23, {{1280, 720}, {1024, 768}, {1024, 600}});
    hw.AddModes(1, 22, {{1280, 1024}, {1920, 1080}});
    hw.AddModes(1, 22, {{1600, 900}}, 75);
    // Equals the rate of this adapter's 1600 x 900 mode. If the filter used each adapter's own
    // desktop rate, that mode would show up and the 60 Hz ones would vanish.
    hw.Adapters[1].Desktop.RefreshRate = 75;
    for (int type : {2, 4})
        hw.AllowMultiSample(0, 22, true, type);
    hw.AllowMultiSample(0, 23, true, 2);
    for (int type : {2, 4, 8})
        hw.AllowMultiSample(0, 22, false, type);
    hw.AllowMultiSample(1, 22, true, 2);
    return hw;
}

// Widens byte by byte, which is correct for ASCII only. Labels with Japanese text are therefore
// written as u"" literals or appended as such.
std::u16string U16(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// Owns the whole setup of one test: folder, fake hardware, profile and logic. The hardware is
// installed before the test body runs, but the logic is built only when the body calls Open, which
// leaves room to edit m_Hw first. IndexOf is public because the ApplyCase lambdas call it from
// outside the class.
class DovrinConfigLogicTest : public ::testing::Test {
protected:
    void SetUp() override { m_Installed = std::make_unique<FakeDisplayHardware::Installed>(&m_Hw); }

    // Writes Dovrin.ini (unless empty) and opens the dialog's state on it.
    CDovrinConfigLogic& Open(const std::string& file = SettingsFile())
    {
        // An empty string stands for a missing file, so opening has to create it.
        if (!file.empty())
            m_Dir.Write("Dovrin.ini", file);
        m_Profile = std::make_unique<CDVNAppProfileEditor>();
        m_Logic = std::make_unique<CDovrinConfigLogic>(*m_Profile);
        // Used for centring when there is no desktop mode to read. It differs from the fake's 1920
        // x 1080 desktop, so the written position shows which of the two was used.
        m_Logic->SetFallbackScreenSize(1600, 1200);
        m_Logic->Open();
        return *m_Logic;
    }

    std::string Value(const std::string& key) const
    {
        // Reads from disk and not from the profile object, so a value that was set but not saved
        // is noticed. The default text tells an absent key from an empty one.
        return PlatGetProfileString(SectionOf(key), key, "<missing>", m_Dir.File("Dovrin.ini"));
    }

public:
    // Index of a resolution text in the selected adapter's list.
    int IndexOf(const std::string& text) const
    {
        // Looks rows up by text so that tests do not depend on list positions. Returns -1 when the
        // text is not listed, the same value the logic uses for no selection.
        const std::vector<std::u16string> texts = m_Logic->ResolutionTexts();
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == U16(text))
                return static_cast<int>(i);
        return -1;
    }

protected:
    TempDir m_Dir{true};
    FakeDisplayHardware m_Hw = TwoAdapters();
    // Holds a pointer to m_Hw. Members are destroyed in reverse order, so it must stay declared
    // after m_Hw to be gone before the hardware it points to.
    std::unique_ptr<FakeDisplayHardware::Installed> m_Installed;
    std::unique_ptr<CDVNAppProfileEditor> m_Profile;
    // Built on *m_Profile, so it is declared last and destroyed first.
    std::unique_ptr<CDovrinConfigLogic> m_Logic;
};

// The key is two digits of depth, then width and height padded with spaces to four columns: 1280 x
// 720 x 16 gives "16" + "1280" + " 720". Since a space sorts before the digits, plain text order
// equals numeric order. Format 21 is neither of the two supported formats and gives an empty key,
// which is how such a mode is told apart.
TEST(FormatModeSortKeyTest, DepthWidthHeightInFixedColumns)
{
    EXPECT_EQ(FormatModeSortKey(DisplayMode{1280, 720, 60, 23}), "161280 720");
    EXPECT_EQ(FormatModeSortKey(DisplayMode{1920, 1080, 60, 22}), "3219201080");
    EXPECT_EQ(FormatModeSortKey(DisplayMode{1024, 768, 60, 21}), "");
    EXPECT_EQ(FormatModeText(DisplayMode{1024, 768, 60, 23}), u"1024 x 768 x 16");
    EXPECT_EQ(FormatModeText(DisplayMode{1920, 1080, 60, 22}), u"1920 x 1080 x 32");
}

TEST_F(DovrinConfigLogicTest, ListsUsableModesAtTheDesktopRateSixteenBitFirst)
{
    CDovrinConfigLogic& logic = Open();
    ASSERT_EQ(logic.Adapters().size(), 2u);
    EXPECT_EQ(logic.Adapters()[0].Description, "First adapter");
    EXPECT_EQ(logic.Adapters()[1].Description, "Second adapter");

    // 800 x 600 and 1024 x 600 are too small, 2560 x 1080 and 1366 x 768 wider
    // than 16:9, 1600 x 900 runs at 75 Hz; each group is ordered by width,
    // then height.
    const std::vector<std::u16string> expected = {u"1024 x 768 x 16",  u"1280 x 720 x 16",  u"1024 x 768 x 32",
                                                  u"1280 x 720 x 32",  u"1280 x 1024 x 32", u"1360 x 768 x 32",
                                                  u"1920 x 1080 x 32"};
    EXPECT_EQ(logic.ResolutionTexts(), expected);
    EXPECT_EQ(logic.Adapters()[0].Modes[0].Format, 23);
    EXPECT_EQ(logic.Adapters()[0].Modes[6].Format, 22);

    // Every adapter is filtered by adapter 0's desktop rate (60 Hz), whatever
    // its own desktop runs at.
    ASSERT_EQ(logic.Adapters()[1].Modes.size(), 2u);
    EXPECT_EQ(logic.Adapters()[1].Modes[0].Width, 1280u);
    EXPECT_EQ(logic.Adapters()[1].Modes[1].Width, 1920u);

    // The record's mode is selected.
    EXPECT_EQ(logic.SelectedAdapter, 0);
    EXPECT_EQ(logic.SelectedResolution, IndexOf("1280 x 720 x 32"));
}

// With adapter 0's desktop unreadable there is no rate to compare with, so adapter 1's list is
// empty as well although its own desktop is untouched.
TEST_F(DovrinConfigLogicTest, NoModesWithoutADesktopMode)
{
    m_Hw.Adapters[0].DesktopReadable = false;
    CDovrinConfigLogic& logic = Open();
    EXPECT_TRUE(logic.Adapters()[0].Modes.empty());
    EXPECT_TRUE(logic.Adapters()[1].Modes.empty());
    EXPECT_EQ(logic.SelectedResolution, -1);
}

TEST_F(DovrinConfigLogicTest, MultiSampleListFollowsTheFormatAndFallsBackToNone)
{
    CDovrinConfigLogic& logic = Open(SettingsFile({{"MULTISAMPLETYPE", "4"}}));
    EXPECT_EQ(logic.MultiSampleLabels(), (std::vector<std::u16string>{u"なし", u"2サンプル", u"4サンプル"}));
    // The selection is a row, not a sample count: row 2 of none, 2, 4 is type 4.
    EXPECT_EQ(logic.MultiSampleSelection, 2);
    EXPECT_EQ(logic.GetSelectedMultiSampleType(), 4);

    // A 16-bit mode lacks 4 samples: the list falls back to "なし".
    logic.OnResolutionSelected(IndexOf("1280 x 720 x 16"));
    EXPECT_EQ(logic.MultiSampleLabels(), (std::vector<std::u16string>{u"なし", u"2サンプル"}));
    EXPECT_EQ(logic.MultiSampleSelection, 0);
    EXPECT_EQ(logic.SelectedMultiSampleType, 0);
    EXPECT_EQ(logic.GetSelectedMultiSampleType(), 0);

    // A row past the list is no choice.
    logic.OnMultiSampleSelected(2);
    // The 16-bit list has rows 0 and 1 only, so the call is ignored and the earlier selection
    // stays.
    EXPECT_EQ(logic.MultiSampleSelection, 0);

    // Another mode of the same format keeps the list as it is.
    logic.OnMultiSampleSelected(1);
    logic.OnResolutionSelected(IndexOf("1024 x 768 x 16"));
    EXPECT_EQ(logic.GetSelectedMultiSampleType(), 2);

    // Back to 32 bits the chosen type stays while offered; full screen offers
    // more.
    logic.OnResolutionSelected(IndexOf("1920 x 1080 x 32"));
    EXPECT_EQ(logic.MultiSampleLabels().size(), 3u);
    EXPECT_EQ(logic.GetSelectedMultiSampleType(), 2);
    logic.OnFullScreenClicked(true);
    EXPECT_EQ(logic.MultiSampleLabels(),
              (std::vector<std::u16string>{u"なし", u"2サンプル", u"4サンプル", u"8サンプル"}));
    // The choice is carried over by type when the list is rebuilt, so the extra 8-sample row does
    // not disturb it.
    EXPECT_EQ(logic.GetSelectedMultiSampleType(), 2);
}

TEST_F(DovrinConfigLogicTest, EveryMultiSampleTypeHasItsLabel)
{
    for (int type = 2; type <= 16; ++type)
        m_Hw.AllowMultiSample(0, 22, true, type);
    CDovrinConfigLogic& logic = Open();
    std::vector<std::u16string> expected = {u"なし"};
    for (int n = 2; n <= 16; ++n)
        expected.push_back(U16(std::to_string(n)) + u"サンプル");
    EXPECT_EQ(logic.MultiSampleLabels(), expected);
    // With all types from 2 to 16 offered, row 15 is type 16. Row and type differ by one here only
    // because the list has no gaps; in the full-screen list of TwoAdapters row 3 is type 8.
    logic.OnMultiSampleSelected(15);
    EXPECT_EQ(logic.GetSelectedMultiSampleType(), 16);
}

// One row of the change table: Stored overrides the baseline file, Action plays the user, and
// Enabled is the state the Apply button must end in. Name also becomes part of the test's name, so
// it has to be unique and made of letters and digits.
struct ApplyCase {
    const char* Name;
    std::map<std::string, std::string> Stored;
    std::function<void(CDovrinConfigLogic&, DovrinConfigLogicTest&)> Action;
    bool Enabled;
};

// GoogleTest finds this by argument lookup and prints the name in messages; without it the struct
// would be dumped as raw bytes.
void PrintTo(const ApplyCase& c, std::ostream* os)
{
    *os << c.Name;
}

class DovrinConfigApplyTest : public DovrinConfigLogicTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(DovrinConfigApplyTest, EnablesApplyOnlyForAChange)
{
    const ApplyCase& c = GetParam();
    CDovrinConfigLogic& logic = Open(SettingsFile(c.Stored));
    // Opening must not count as a change by itself, or the cases that expect a disabled button
    // would mean nothing.
    ASSERT_FALSE(logic.ApplyEnabled);
    // Read after Open and not taken from SettingsFile, because opening may itself correct the
    // file.
    const std::string before = m_Dir.Read("Dovrin.ini");
    c.Action(logic, *this);
    EXPECT_EQ(logic.ApplyEnabled, c.Enabled);
    EXPECT_EQ(m_Dir.Read("Dovrin.ini"), before) << "a change alone writes nothing";
}

using L = CDovrinConfigLogic&;
using T = DovrinConfigLogicTest&;

// Most controls come in pairs: one case picks a value that differs from the stored record and
// enables Apply, the other picks the stored value again and must leave it disabled. Where the
// baseline already holds the value, a FromLow, FromOff or FromHigh case stores the opposite first.
// A new setting should get the same pair.
INSTANTIATE_TEST_SUITE_P(
    Changes, DovrinConfigApplyTest,
    ::testing::Values(
        ApplyCase{"TextureLow", {}, [](L l, T) { l.OnTextureLow(); }, true},
        ApplyCase{"TextureStandardAsStored", {}, [](L l, T) { l.OnTextureStandard(); }, false},
        ApplyCase{"TextureStandardFromLow", {{"TEXTURE_LEVEL", "0"}}, [](L l, T) { l.OnTextureStandard(); }, true},
        ApplyCase{"MipmapOff", {}, [](L l, T) { l.OnMipmapOff(); }, true},
        ApplyCase{"MipmapOnAsStored", {}, [](L l, T) { l.OnMipmapOn(); }, false},
        ApplyCase{"MipmapOnFromOff", {{"MIPMAP", "0"}}, [](L l, T) { l.OnMipmapOn(); }, true},
        ApplyCase{"QualityHigh", {}, [](L l, T) { l.OnQualityHigh(); }, true},
        ApplyCase{"QualityStandardAsStored", {}, [](L l, T) { l.OnQualityStandard(); }, false},
        ApplyCase{"QualityStandardFromHigh", {{"SIMPLE", "0"}}, [](L l, T) { l.OnQualityStandard(); }, true},
        ApplyCase{"MusicMoved", {}, [](L l, T) { l.OnMusicReleased(79); }, true},
        ApplyCase{"MusicReleasedWhereStored", {}, [](L l, T) { l.OnMusicReleased(73); }, false},
        ApplyCase{"EffectMoved", {}, [](L l, T) { l.OnEffectReleased(97); }, true},
        ApplyCase{"EffectBackBeforeRelease", {},
                  [](L l, T) {
                      // The slider travels from 100 to 91 and back. Only the position at release
                      // is compared with the stored 100, so the detour leaves Apply disabled.
                      l.OnEffectMoved(91);
                      l.OnEffectMoved(100);
                      l.OnEffectReleased(100);
                  },
                  false},
        // A stored volume outside the slider's range: the slider shows its end,
        // and letting go there is a change.
        ApplyCase{"MusicBelowSliderRange", {{"BGM", "50"}}, [](L l, T) { l.OnMusicReleased(55); }, true},
        ApplyCase{"SoftwareMixingOn", {}, [](L l, T) { l.OnSoftwareMixingClicked(true); }, true},
        ApplyCase{"SoftwareMixingOffAsStored", {}, [](L l, T) { l.OnSoftwareMixingClicked(false); }, false},
        ApplyCase{"FullScreenOn", {}, [](L l, T) { l.OnFullScreenClicked(true); }, true},
        ApplyCase{"FullScreenOffAsStored", {}, [](L l, T) { l.OnFullScreenClicked(false); }, false},
        ApplyCase{"AdapterUnchanged", {}, [](L l, T) { l.OnAdapterSelected(0); }, false},
        ApplyCase{"AdapterChanged", {}, [](L l, T) { l.OnAdapterSelected(1); }, true},
        ApplyCase{"ResolutionUnchanged", {},
                  [](L l, T t) { l.OnResolutionSelected(t.IndexOf("1280 x 720 x 32")); },
                  false},
        ApplyCase{"ResolutionChanged", {},
                  [](L l, T t) { l.OnResolutionSelected(t.IndexOf("1920 x 1080 x 32")); },
                  true},
        ApplyCase{"MultiSampleUnchanged", {}, [](L l, T) { l.OnMultiSampleSelected(0); }, false},
        ApplyCase{"MultiSampleChanged", {}, [](L l, T) { l.OnMultiSampleSelected(1); }, true},
        ApplyCase{"Reset", {}, [](L l, T) { l.OnReset(); }, true}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.Name); });

TEST_F(DovrinConfigLogicTest, ApplyWritesEveryKeyAndReloads)
{
    CDovrinConfigLogic& logic = Open();
    logic.OnFullScreenClicked(true);
    logic.OnResolutionSelected(IndexOf("1920 x 1080 x 32"));
    // Must follow OnFullScreenClicked(true): the windowed 32-bit list ends at row 2, so row 3
    // would be ignored there.
    logic.OnMultiSampleSelected(3); // 8 samples in full screen
    logic.OnTextureLow();
    logic.OnMipmapOff();
    logic.OnQualityHigh();
    logic.OnMusicReleased(61);
    logic.OnEffectReleased(88);
    logic.OnSoftwareMixingClicked(true);
    logic.OnApply();
    EXPECT_FALSE(logic.ApplyEnabled);

    // The window keeps its stored size of 1296 x 758, but its position is recomputed to centre it
    // on the desktop: (1920 - 1296) / 2 = 312 and (1080 - 758) / 2 = 161. The stored 10 and 20 are
    // replaced even though the record is now full screen.
    const std::map<std::string, std::string> expected = {
        {"ADAPTER", "0"},      {"FORMAT", "22"},  {"DEVICE_WIDTH", "1920"}, {"DEVICE_HEIGHT", "1080"},
        {"WINDOW", "0"},       {"WIDTH", "1296"}, {"HEIGHT", "758"},        {"MULTISAMPLETYPE", "8"},
        {"POS_X", "312"},      {"POS_Y", "161"},  {"TEXTURE_LEVEL", "0"},   {"MIPMAP", "0"},
        {"SIMPLE", "0"},       {"BGM", "61"},     {"EFFECT", "88"},         {"LOCSOFTWARE", "1"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Value(key), value) << key;

    // The reloaded record is what the change tests compare against.
    EXPECT_EQ(m_Profile->Window, 0);
    EXPECT_EQ(m_Profile->MultiSampleType, 8);
    EXPECT_EQ(m_Profile->Bgm, 61);
    // 61 was a change against the stored 73 before Apply. It is none now, which proves that the
    // comparison moved on to the new record.
    logic.OnMusicReleased(61);
    logic.OnTextureLow();
    EXPECT_FALSE(logic.ApplyEnabled);
}

// Reset alters only the dialog's state, here music from the stored 55 to the default 73. The file
// must stay identical to the byte until Apply or OK.
TEST_F(DovrinConfigLogicTest, ResetThenCancelLeavesTheFile)
{
    const std::string file = SettingsFile({{"WINDOW", "0"}, {"DEVICE_WIDTH", "1920"}, {"DEVICE_HEIGHT", "1080"},
                                           {"TEXTURE_LEVEL", "0"}, {"BGM", "55"}, {"LOCSOFTWARE", "1"}});
    CDovrinConfigLogic& logic = Open(file);
    logic.OnReset();
    EXPECT_FALSE(logic.FullScreen);
    EXPECT_TRUE(logic.TextureStandard);
    EXPECT_EQ(logic.MusicPosition, 73);
    // Cancel closes the dialog without a write.
    m_Logic.reset();
    EXPECT_EQ(m_Dir.Read("Dovrin.ini"), file);
}

TEST_F(DovrinConfigLogicTest, ResetThenOkWritesTheDefaultsCentred)
{
    CDovrinConfigLogic& logic =
        Open(SettingsFile({{"ADAPTER", "1"}, {"WINDOW", "0"}, {"DEVICE_WIDTH", "1920"}, {"DEVICE_HEIGHT", "1080"},
                           {"TEXTURE_LEVEL", "0"}, {"MIPMAP", "0"}, {"SIMPLE", "0"}, {"BGM", "55"},
                           {"EFFECT", "85"}, {"LOCSOFTWARE", "1"}, {"MULTISAMPLETYPE", "2"}}));
    // Makes sure the test starts away from the default adapter, so that the 0 after the reset is a
    // real change.
    ASSERT_EQ(logic.SelectedAdapter, 1);
    logic.OnReset();
    EXPECT_EQ(logic.SelectedAdapter, 0);
    // OK saves without a preceding Apply. Unlike a plain Apply, which keeps the stored window
    // size, a reset also replaces that: 1280 x 720 gives the position (1920 - 1280) / 2 = 320 and
    // (1080 - 720) / 2 = 180.
    logic.OnOk();

    // The default size is adapter 0's 32-bit mode nearest 1280 x 720; the
    // window, as big, is centred on the 1920 x 1080 desktop.
    const std::map<std::string, std::string> expected = {
        {"ADAPTER", "0"},      {"FORMAT", "22"},  {"DEVICE_WIDTH", "1280"}, {"DEVICE_HEIGHT", "720"},
        {"WINDOW", "1"},       {"WIDTH", "1280"}, {"HEIGHT", "720"},        {"MULTISAMPLETYPE", "2"},
        {"POS_X", "320"},      {"POS_Y", "180"},  {"TEXTURE_LEVEL", "1"},   {"MIPMAP", "1"},
        {"SIMPLE", "1"},       {"BGM", "73"},     {"EFFECT", "100"},        {"LOCSOFTWARE", "0"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Value(key), value) << key;
}

TEST_F(DovrinConfigLogicTest, AdapterThreeOnAOneAdapterMachineIsWrittenAsZero)
{
    m_Hw.Adapters.resize(1);
    CDovrinConfigLogic& logic = Open(SettingsFile({{"ADAPTER", "3"}}));
    // Checked before any Apply or OK: opening alone already writes the corrected adapter back to
    // the file.
    EXPECT_EQ(Value("ADAPTER"), "0");
    EXPECT_EQ(logic.SelectedAdapter, 0);
    EXPECT_EQ(m_Profile->Adapter, 0);
}

TEST_F(DovrinConfigLogicTest, AStoredModeNoLongerListedFallsToTheFirst)
{
    // Windowed, so the record is accepted with a size no adapter lists.
    CDovrinConfigLogic& logic = Open(SettingsFile({{"DEVICE_WIDTH", "1600"}, {"DEVICE_HEIGHT", "900"}}));
    // The only 1600 x 900 mode runs at 75 Hz and is filtered out, so row 0 is taken. That row is
    // 1024 x 768 x 16, which is why OK below also turns the stored format 22 into 23.
    EXPECT_EQ(logic.SelectedResolution, 0);
    logic.OnOk();
    EXPECT_EQ(Value("FORMAT"), "23");
    EXPECT_EQ(Value("DEVICE_WIDTH"), "1024");
    EXPECT_EQ(Value("DEVICE_HEIGHT"), "768");
}

TEST_F(DovrinConfigLogicTest, SwitchingAdaptersKeepsTheModeWhenListed)
{
    CDovrinConfigLogic& logic = Open(SettingsFile({{"MULTISAMPLETYPE", "2"}}));
    logic.OnResolutionSelected(IndexOf("1920 x 1080 x 32"));
    logic.OnAdapterSelected(1);
    EXPECT_EQ(logic.SelectedAdapter, 1);
    // The mode is matched by its size and format, not by its row: it is row 6 on adapter 0 and row
    // 1 on adapter 1.
    EXPECT_EQ(logic.ResolutionTexts()[logic.SelectedResolution], u"1920 x 1080 x 32");
    EXPECT_EQ(logic.GetSelectedMultiSampleType(), 2);

    // Adapter 1 has no 16-bit modes: back on adapter 0 a 16-bit choice does
    // not survive a round trip through it.
    logic.OnAdapterSelected(0);
    logic.OnResolutionSelected(IndexOf("1280 x 720 x 16"));
    logic.OnAdapterSelected(1);
    // 1280 x 720 x 16 has no match on adapter 1, so the selection falls to the first row.
    EXPECT_EQ(logic.SelectedResolution, 0);
    EXPECT_EQ(logic.ResolutionTexts()[0], u"1280 x 1024 x 32");
}

TEST_F(DovrinConfigLogicTest, WithoutAListedModeOkKeepsTheRecordsFormatAndSize)
{
    // Adapter 0 lists nothing usable.
    m_Hw.Adapters[0].Modes.clear();
    // 800 x 600 is below the size limit. The adapter thus has a mode but an empty list, which is a
    // different case from having no modes at all.
    m_Hw.AddModes(0, 22, {{800, 600}});
    CDovrinConfigLogic& logic =
        Open(SettingsFile({{"FORMAT", "23"}, {"DEVICE_WIDTH", "1600"}, {"DEVICE_HEIGHT", "900"}}));
    EXPECT_TRUE(logic.ResolutionTexts().empty());
    EXPECT_EQ(logic.SelectedResolution, -1);
    // The multisample list asks for the record's format.
    EXPECT_EQ(logic.MultiSampleLabels(), (std::vector<std::u16string>{u"なし", u"2サンプル"}));

    // There is no row 0 in an empty list, so this must change nothing. The values checked after
    // Apply are still the record's own.
    logic.OnResolutionSelected(0);
    logic.OnMipmapOff();
    logic.OnApply();
    EXPECT_EQ(Value("FORMAT"), "23");
    EXPECT_EQ(Value("DEVICE_WIDTH"), "1600");
    EXPECT_EQ(Value("DEVICE_HEIGHT"), "900");
    EXPECT_EQ(Value("MIPMAP"), "0");
}

TEST_F(DovrinConfigLogicTest, WithoutAnyAdapterOkWritesTheRecord)
{
    m_Hw.Adapters.clear();
    CDovrinConfigLogic& logic = Open(SettingsFile({{"ADAPTER", "1"}, {"FORMAT", "23"}, {"TEXTURE_LEVEL", "0"}}));
    EXPECT_TRUE(logic.Adapters().empty());
    EXPECT_EQ(logic.SelectedAdapter, -1);
    EXPECT_TRUE(logic.MultiSampleLabels().empty());
    EXPECT_FALSE(logic.TextureStandard) << "the file's settings are shown";

    // Neither adapter 0 nor multisample row 0 exists here; both calls must be ignored without
    // indexing the empty lists.
    logic.OnAdapterSelected(0);
    logic.OnMultiSampleSelected(0);
    logic.OnReset();
    logic.OnOk();
    EXPECT_EQ(Value("ADAPTER"), "0");
    EXPECT_EQ(Value("FORMAT"), "22");
    EXPECT_EQ(Value("DEVICE_WIDTH"), "1280");
    // With hardware the reset default is 2 samples. Without an adapter no type is offered, so 0 is
    // written.
    EXPECT_EQ(Value("MULTISAMPLETYPE"), "0");
    // No desktop to centre on: the screen size the window gave is used.
    EXPECT_EQ(Value("POS_X"), "160");
    // Both positions come from the 1600 x 1200 fallback set in the fixture: (1600 - 1280) / 2 =
    // 160 and (1200 - 720) / 2 = 240.
    EXPECT_EQ(Value("POS_Y"), "240");
}

TEST_F(DovrinConfigLogicTest, WithoutDisplayHardwareTheFileIsStillMadeAndWritten)
{
    // The fake is removed before NoDisplayHardware takes its place. The setup is repeated by hand
    // because the fixture's Open drops the result of the logic's Open, which matters here.
    m_Installed.reset();
    NoDisplayHardware none;
    m_Profile = std::make_unique<CDVNAppProfileEditor>();
    m_Logic = std::make_unique<CDovrinConfigLogic>(*m_Profile);
    // False reports the missing display hardware, yet the object stays usable: the handlers below
    // still work and OK still writes a complete file.
    EXPECT_FALSE(m_Logic->Open());
    EXPECT_TRUE(m_Logic->Adapters().empty());
    m_Logic->OnSoftwareMixingClicked(true);
    m_Logic->OnOk();
    for (const Key& key : kAllKeys)
        EXPECT_NE(Value(key.Name), "<missing>") << key.Name;
    EXPECT_EQ(Value("LOCSOFTWARE"), "1");
    EXPECT_EQ(Value("DEVICE_WIDTH"), "1280");
}

TEST_F(DovrinConfigLogicTest, OpeningCreatesAMissingFileAndApplyRecreatesIt)
{
    CDovrinConfigLogic& logic = Open(std::string());
    EXPECT_EQ(Value("DEVICE_WIDTH"), "1280");
    EXPECT_EQ(Value("MULTISAMPLETYPE"), "2");

    // Removed while the dialog is open, so Apply has no file to update. All keys must come back,
    // not just the changed MIPMAP, which shows that the whole record is written.
    std::filesystem::remove(m_Dir.File("Dovrin.ini"));
    logic.OnMipmapOff();
    logic.OnApply();
    for (const Key& key : kAllKeys)
        EXPECT_NE(Value(key.Name), "<missing>") << key.Name;
    EXPECT_EQ(Value("MIPMAP"), "0");
}

} // namespace
