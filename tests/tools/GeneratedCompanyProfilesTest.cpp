// The listed companies of the sample language table: the names and
// descriptions the stock exchange and its comments show, read back as the
// program installs them, and the built-in names the program keeps without
// a table.
#include "tools/datagen/GenCompanyProfiles.h"

#include "app/GameOptions.h"
#include "ui/LanguageTexts.h"

#include "support/SampleRunFiles.h"
#include "support/TempDir.h"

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

TEST_F(CompanyProfilesTest, EveryCompanyHasItsNameAndDescriptionInBothLanguages)
{
    CompanyProfile builtIn[kCompanyProfileCount];
    std::copy(std::begin(g_CompanyProfiles), std::end(g_CompanyProfiles), std::begin(builtIn));
    Load(0);
    for (int c = 0; c < kCompanyProfileCount; ++c) {
        EXPECT_EQ(std::u16string(g_CompanyProfiles[c].Name), std::u16string(builtIn[c].Name)) << c;
        EXPECT_EQ(std::u16string(g_CompanyProfiles[c].Description), kGenCompanyProfiles[c].JapaneseDescription)
            << c;
    }
    Load(1);
    for (int c = 0; c < kCompanyProfileCount; ++c) {
        EXPECT_EQ(std::u16string(g_CompanyProfiles[c].Name), kGenCompanyProfiles[c].EnglishName) << c;
        EXPECT_EQ(std::u16string(g_CompanyProfiles[c].Description), kGenCompanyProfiles[c].EnglishDescription)
            << c;
    }
    // The market texts come with the table.
    EXPECT_EQ(std::u16string(GetWindowText(26, 0)), u"Stock exchange");
    EXPECT_EQ(std::u16string(GetWindowText(26, 22)), u"Share price / day");
    EXPECT_EQ(std::u16string(GetWindowText(19, 0)), u"Market");
}

} // namespace
