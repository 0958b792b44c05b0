// The listed companies of the sample language table: the names and
// descriptions the stock exchange and its comments show, read back as the
// program installs them, and the built-in names the program keeps without
// a table.
#include "tools/datagen/GenCompanyProfiles.h"

#include "core/GameOptions.h"
#include "ui/LanguageTexts.h"

#include "support/SampleRunFiles.h"
#include "support/TempDir.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

namespace {

class CompanyProfilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Language = g_LanguageIndex;
        m_LanguageOption = g_OptionTable[kOptionLanguage].value;
        ResetLanguageTextsToBuiltIn();
        std::filesystem::create_directories("Data");
        CopySampleRunFile("Data/lan.dat");
    }
    void TearDown() override
    {
        ResetLanguageTextsToBuiltIn();
        g_LanguageIndex = m_Language;
        g_OptionTable[kOptionLanguage].value = m_LanguageOption;
    }
    void Load(int language)
    {
        g_OptionTable[kOptionLanguage].value = language;
        LoadScrambledTables();
        ASSERT_TRUE(g_LanguageTextsLoaded);
    }

    TempDir m_Dir{true};

private:
    int32_t m_Language = 0;
    int32_t m_LanguageOption = 0;
};

TEST_F(CompanyProfilesTest, BuiltInNamesStandWithoutATableAndComeBackOnReset)
{
    EXPECT_EQ(std::u16string(g_CompanyProfiles[0].Name), u"一本水産");
    EXPECT_EQ(std::u16string(g_CompanyProfiles[23].Name), u"ＳＨＡＰＥ");
    EXPECT_EQ(std::u16string(g_CompanyProfiles[49].Name), u"ベネッサ");
    for (const CompanyProfile& c : g_CompanyProfiles) {
        EXPECT_NE(c.Name[0], 0);
        EXPECT_EQ(c.Description[0], 0);
    }
    Load(1);
    EXPECT_EQ(std::u16string(g_CompanyProfiles[0].Name), u"Ippon Fisheries");
    ResetLanguageTextsToBuiltIn();
    EXPECT_EQ(std::u16string(g_CompanyProfiles[0].Name), u"一本水産");
    EXPECT_EQ(g_CompanyProfiles[0].Description[0], 0);
}

// A description as the table spreads it over the comment window's lines,
// put back on one line: Japanese lines join directly, English ones with the
// space they were broken at.
std::u16string OneLine(const char16_t* text, char16_t joiner)
{
    std::u16string line;
    for (const char16_t* c = text; *c != 0; ++c) {
        if (*c != u'\n')
            line += *c;
        else if (joiner != 0)
            line += joiner;
    }
    return line;
}

// Every line fits the comment window's box.
size_t LongestLine(const char16_t* text)
{
    size_t longest = 0, current = 0;
    for (const char16_t* c = text; *c != 0; ++c) {
        current = *c == u'\n' ? 0 : current + 1;
        longest = std::max(longest, current);
    }
    return longest;
}

TEST_F(CompanyProfilesTest, EveryCompanyHasItsNameAndDescriptionInBothLanguages)
{
    CompanyProfile builtIn[kCompanyProfileCount];
    std::copy(std::begin(g_CompanyProfiles), std::end(g_CompanyProfiles), std::begin(builtIn));
    Load(0);
    for (int c = 0; c < kCompanyProfileCount; ++c) {
        EXPECT_EQ(std::u16string(g_CompanyProfiles[c].Name), std::u16string(builtIn[c].Name)) << c;
        EXPECT_EQ(OneLine(g_CompanyProfiles[c].Description, 0), kGenCompanyProfiles[c].JapaneseDescription) << c;
        EXPECT_LE(LongestLine(g_CompanyProfiles[c].Description), 22u) << c;
    }
    Load(1);
    for (int c = 0; c < kCompanyProfileCount; ++c) {
        EXPECT_EQ(std::u16string(g_CompanyProfiles[c].Name), kGenCompanyProfiles[c].EnglishName) << c;
        EXPECT_EQ(OneLine(g_CompanyProfiles[c].Description, u' '), kGenCompanyProfiles[c].EnglishDescription) << c;
        EXPECT_LE(LongestLine(g_CompanyProfiles[c].Description), 42u) << c;
    }
    // The market texts come with the table.
    EXPECT_EQ(std::u16string(GetWindowText(kStockExchangeWindow, 0)), u"Stock exchange");
    EXPECT_EQ(std::u16string(GetWindowText(kStockExchangeWindow, 22)), u"Share price / day");
    EXPECT_EQ(std::u16string(GetWindowText(kMarketMenuWindow, 0)), u"Market");
}

} // namespace
