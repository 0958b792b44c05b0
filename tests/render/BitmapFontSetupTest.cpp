#include "render/BitmapFontSetup.h"

#include "BitmapFontTestSupport.h"
#include "core/AppError.h"
#include "platform/PlatCodePage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// A run folder with the character lists the sample data generator wrote.
class BitmapFontSetupTest : public ::testing::Test {
protected:
    BitmapFontSetupTest() : Dir(true)
    {
        fs::create_directories("Data/bmf");
        for (const char* list : {"un01.bin", "un02.bin"})
            fs::copy_file(fs::path(DOVRIN_RUN_DIR) / "Data/bmf" / list, fs::path("Data/bmf") / list);
        *GetAppErrorCode() = 0;
    }
    ~BitmapFontSetupTest() override
    {
        ReleaseBitmapFonts(Fonts);
        *GetAppErrorCode() = 0;
    }

    static std::string FontPath(int index) { return std::string("Data/bmf/") + g_BitmapFontRecords[index].FontFile; }

    TempDir Dir;
    RecordingBitmapFontSink Sink;
    BitmapFontSet Fonts;
};

std::set<char16_t> ReadList(const std::string& path)
{
    std::set<char16_t> set;
    ReadBitmapFontCharacterList(path, set);
    return set;
}

TEST_F(BitmapFontSetupTest, TheCharacterListsCoverTheInterfaceTexts)
{
    const std::set<char16_t> japanese = ReadList("Data/bmf/un01.bin");
    const std::set<char16_t> western = ReadList("Data/bmf/un02.bin");
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        EXPECT_TRUE(japanese.count(c)) << int(c);
        EXPECT_TRUE(western.count(c)) << int(c);
    }
    for (char16_t c : PlatUtf8ToUtf16("あんアンヴー・、。「」ＡＺ０９終了再計測環境設定日月火水木金土年時分秒é€…"))
        EXPECT_TRUE(japanese.count(c)) << int(c);
    // The Latin list: printable ASCII and the further characters with built-in
    // widths, and no stand-in that lacks one.
    EXPECT_EQ(western.size(), 95u + 64u);
    EXPECT_FALSE(western.count(u'・'));
}

TEST_F(BitmapFontSetupTest, MissingFontsAreGeneratedThenLoaded)
{
    ASSERT_TRUE(LoadBitmapFonts(Fonts, &Sink));
    for (int i = 0; i < kBitmapFontCount; ++i) {
        ASSERT_TRUE(Fonts.Fonts[static_cast<size_t>(i)]) << i;
        EXPECT_GT(fs::file_size(FontPath(i)), 0u) << i;
        EXPECT_EQ(Fonts.Fonts[static_cast<size_t>(i)]->GetHeader().PageSize, g_BitmapFontRecords[i].PageSize);
    }
    EXPECT_EQ(Fonts.Current, Fonts.Fonts[0].get());
    EXPECT_EQ(Fonts.Current->GetScaleX(), 1.0f);
    EXPECT_EQ(Fonts.Current->GetScaleY(), 1.0f);
    EXPECT_EQ(Fonts.Current->GetFullAdvance(), Fonts.Current->GetCellWidth());
    EXPECT_EQ(Fonts.Current->GetHalfAdvance(), Fonts.Current->GetCellWidth() * 0.5f);
    // The Japanese fonts have their kana and kanji, the Latin ones fall back
    // to "*".
    EXPECT_NE(Fonts.Fonts[0]->FindGlyph(u'駅'), nullptr);
    EXPECT_NE(Fonts.Fonts[1]->FindGlyph(u'あ'), nullptr);
    EXPECT_EQ(Fonts.Fonts[0]->GetDefaultGlyph()->Code, u'・');
    EXPECT_EQ(Fonts.Fonts[3]->GetDefaultGlyph()->Code, u'*');

    ReleaseBitmapFonts(Fonts);
    EXPECT_EQ(Fonts.Current, nullptr);
    EXPECT_FALSE(Fonts.Fonts[0]);

    // Present files are loaded as they are: a font put in place of another
    // is not made again.
    fs::copy_file(FontPath(5), FontPath(6), fs::copy_options::overwrite_existing);
    ASSERT_TRUE(LoadBitmapFonts(Fonts, &Sink));
    EXPECT_EQ(Fonts.Fonts[6]->GetCellHeight(), Fonts.Fonts[5]->GetCellHeight());
    EXPECT_EQ(Dir.Read(FontPath(6)), Dir.Read(FontPath(5)));
}

TEST_F(BitmapFontSetupTest, AnEmptyReadOnlyFileIsMadeWritableAndGenerated)
{
    Dir.Write(FontPath(1), "");
    fs::permissions(FontPath(1), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(InitBitmapFonts(Fonts, &Sink));
    EXPECT_EQ(*GetAppErrorCode(), 0);
    EXPECT_GT(fs::file_size(FontPath(1)), 0u);
    EXPECT_NE(fs::status(FontPath(1)).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_TRUE(Fonts.Fonts[1]);
}

TEST_F(BitmapFontSetupTest, ADamagedFontIsNotGeneratedAgainAndStopsTheLoad)
{
    Dir.Write(FontPath(0), "not a font");
    EXPECT_FALSE(InitBitmapFonts(Fonts, &Sink));
    EXPECT_EQ(*GetAppErrorCode(), 15);
    EXPECT_EQ(Dir.Read(FontPath(0)), "not a font");
    // Later fonts are neither generated nor loaded.
    EXPECT_FALSE(fs::exists(FontPath(1)));
    for (const auto& font : Fonts.Fonts)
        EXPECT_FALSE(font);
    EXPECT_EQ(Fonts.Current, nullptr);
}

TEST_F(BitmapFontSetupTest, FontsThatCannotBeGeneratedFailWithFifteen)
{
    fs::remove("Data/bmf/un02.bin");
    EXPECT_FALSE(InitBitmapFonts(Fonts, &Sink));
    EXPECT_EQ(*GetAppErrorCode(), 15);
    // The first two fonts came from the other list.
    EXPECT_TRUE(Fonts.Fonts[0]);
    EXPECT_TRUE(Fonts.Fonts[1]);
    EXPECT_FALSE(Fonts.Fonts[2]);
    EXPECT_FALSE(fs::exists(FontPath(2)));
}

TEST_F(BitmapFontSetupTest, AFontFileThatCannotBeReadIsAFileException)
{
    // A folder where the font should be: it is neither replaced nor read.
    fs::create_directories(FontPath(0));
    EXPECT_FALSE(InitBitmapFonts(Fonts, &Sink));
    EXPECT_EQ(*GetAppErrorCode(), 29);
    EXPECT_FALSE(Fonts.Fonts[0]);
}

} // namespace
