// The structure display names of the sample language table: the names the
// construction windows and the target panel show, read back as the program
// installs them.
#include "tools/datagen/GenStructureNames.h"

#include "core/GameOptions.h"
#include "ui/LanguageTexts.h"

#include "support/SampleRunFiles.h"
#include "support/TempDir.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Each test reads the sample table in a fresh folder and puts the built-in
// texts back afterwards.
class StructNamesTest : public ::testing::Test {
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
    // Reads the table and installs the texts of `language`.
    void Load(int language)
    {
        g_OptionTable[kOptionLanguage].value = language;
        LoadScrambledTables();
        ASSERT_TRUE(g_LanguageTextsLoaded);
    }
    static std::u16string Name(int kind, int sub)
    {
        const char16_t* text = g_StructureNames[kind][sub].DisplayName;
        return text ? text : u"";
    }

    TempDir m_Dir{true};

private:
    int32_t m_Language = 0;
    int32_t m_LanguageOption = 0;
};

TEST_F(StructNamesTest, OfferedItemsCarryTheirNamesInBothLanguages)
{
    struct Case {
        int Kind;
        int Sub;
        const char16_t* Japanese;
        const char16_t* English;
    };
    const Case cases[] = {
        {57, 0, u"田舎駅", u"Country station"},
        {57, 1, u"高架駅", u"Elevated station"},
        {57, 2, u"地下鉄駅", u"Subway station"},
        {57, 3, u"操車場", u"Rail yard"},
        {45, 0, u"直線", u"Straight"},
        {56, 0, u"勾配レール", u"Gradient rail"},
        {11, 0, u"住宅１", u"House 1"},
        {4, 1, u"畑１", u"Field 1"},
        // Sub-types named out of their order, and the first and last kinds.
        {4, 0, u"畑３", u"Field 3"},
        {17, 6, u"雑居ビル８", u"Office building 8"},
        {17, 7, u"雑居ビル７", u"Office building 7"},
        {1, 0, u"木１", u"Tree 1"},
        {40, 13, u"資材置場（小）", u"Material yard (small)"},
        {41, 10, u"ロンドン搭", u"Tower of London"},
        {44, 6, u"　池", u"Pond"},
    };
    for (int language : {0, 1}) {
        Load(language);
        for (const Case& c : cases)
            EXPECT_EQ(Name(c.Kind, c.Sub), std::u16string(language == 0 ? c.Japanese : c.English))
                << "language " << language << " kind " << c.Kind << " sub " << c.Sub;
    }
}

// Every installed name is the one written for its kind and sub-type, and
// every other entry stays empty: a kind whose names ran past its rows would
// show them under the next kind's first sub-types.
TEST_F(StructNamesTest, EachKindShowsOnlyItsOwnNames)
{
    for (int language : {0, 1}) {
        Load(language);
        for (int kind = 0; kind < kItemKindCount; ++kind) {
            for (int sub = 0; sub < kItemSubCount; ++sub) {
                std::u16string expected;
                for (const GenStructureName& name : kGenStructureNames)
                    if (name.Kind == kind && name.Sub == sub)
                        expected = language == 0 ? name.Japanese : name.English;
                EXPECT_EQ(Name(kind, sub), expected) << "language " << language << " kind " << kind << " sub " << sub;
            }
        }
    }
}

} // namespace
