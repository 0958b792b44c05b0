// The texts of a train type on the train rows: its name per language (the
// record's own name, a language text, or the Latin-letter name) and its class
// text, with the empty answers for unknown types and classes.
#include "ui/TrainTypeTexts.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "trains/TrainCatalogueFixture.h"
#include "trains/TrainCatalogueNames.h"
#include "ui/LanguageTexts.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Type ids: 95 has language texts (its name row is the one before its first
// description text), 300 has none; 301 carries a class outside 0..8.
constexpr int32_t kTypeTextsWithTexts = 95;
constexpr int32_t kTypeTextsPlain = 300;
constexpr int32_t kTypeTextsBadClass = 301;

// A catalogue of its own behind g_pTrainDataManager for the test.
struct TypeTextsCatalogue {
    TypeTextsCatalogue() : Previous(g_pTrainDataManager) { g_pTrainDataManager = &Catalogue; }
    ~TypeTextsCatalogue() { g_pTrainDataManager = Previous; }
    CTrainDataManager* operator->() { return &Catalogue; }
    CTrainDataManager Catalogue;
    CTrainDataManager* Previous;
};

class TrainTypeTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Language = g_LanguageIndex;
        std::memcpy(m_Classes, g_TrainClassNames, sizeof m_Classes);
        for (int row : Rows()) {
            auto& saved = m_Cells.emplace_back();
            std::memcpy(saved.data(), g_LanguageTexts[row], sizeof g_LanguageTexts[row]);
        }
        for (int row : Rows())
            std::memset(g_LanguageTexts[row], 0, sizeof g_LanguageTexts[row]);
        Add(kTypeTextsWithTexts, 4, u"特急Ａ", u"Express A");
        Add(kTypeTextsPlain, 6, u"貨物Ｂ", u"Freight B");
        Add(kTypeTextsBadClass, 9, u"謎", u"Odd");
    }
    void TearDown() override
    {
        g_LanguageIndex = m_Language;
        std::memcpy(g_TrainClassNames, m_Classes, sizeof m_Classes);
        const std::vector<int> rows = Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            std::memcpy(g_LanguageTexts[rows[i]], m_Cells[i].data(), sizeof g_LanguageTexts[rows[i]]);
    }

    void Add(int32_t id, int trainClass, std::u16string_view name, std::u16string_view latin)
    {
        TrainFileRecordBytes record;
        record.Word(TrainFileOffset::Class, trainClass);
        record.Text(TrainFileOffset::Name, name);
        record.Text(TrainFileOffset::LatinName, latin);
        ASSERT_EQ(m_Catalogue->ParseTrainRecords(reinterpret_cast<const uint8_t*>(record.Bytes().data()), id, 1), 1);
    }
    static void SetCell(int row, int language, std::u16string_view text)
    {
        std::memset(g_LanguageTexts[row][language], 0, sizeof g_LanguageTexts[row][language]);
        std::memcpy(g_LanguageTexts[row][language], text.data(), text.size() * sizeof(char16_t));
    }
    static std::vector<int> Rows()
    {
        std::vector<int> rows;
        for (int c = 0; c < 9; ++c)
            rows.push_back(250 + c);
        rows.push_back(GetTrainNameTextIndex(kTypeTextsWithTexts) - 1);
        return rows;
    }

    TypeTextsCatalogue m_Catalogue;

private:
    int32_t m_Language = 0;
    char16_t m_Classes[10][36] = {};
    std::vector<std::array<char16_t, kLanguageColumns * kLanguageTextUnits>> m_Cells;
};

using TypeTextsU16 = std::u16string;

TEST_F(TrainTypeTextsTest, TheNameFollowsTheLanguage)
{
    const int nameRow = GetTrainNameTextIndex(kTypeTextsWithTexts) - 1;
    SetCell(nameRow, 2, u"Schnellzug A");
    struct Case {
        int Language;
        int32_t Type;
        const char16_t* Name;
    };
    const Case cases[] = {
        {0, kTypeTextsWithTexts, u"特急Ａ"},        // Japanese: the record's own name
        {0, kTypeTextsPlain, u"貨物Ｂ"},
        {2, kTypeTextsWithTexts, u"Schnellzug A"}, // the language text before its description
        {2, kTypeTextsPlain, u"Freight B"},        // no language texts: the Latin-letter name
        {1, kTypeTextsWithTexts, u"Express A"},    // the language table holds nothing there
        {0, 999, u""},                             // no record
        {2, 999, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.Language << " type " << c.Type);
        g_LanguageIndex = c.Language;
        EXPECT_EQ(TypeTextsU16(GetTrainTypeName(c.Type)), TypeTextsU16(c.Name));
    }
}

TEST_F(TrainTypeTextsTest, ClassTextsComeFromTheClassTableInEveryLanguage)
{
    std::memcpy(g_TrainClassNames[4], u"特急列車", sizeof u"特急列車");
    std::memcpy(g_TrainClassNames[6], u"貨物列車", sizeof u"貨物列車");
    SetCell(254, 1, u"Limited express");
    struct Case {
        int Language;
        int32_t Type;
        const char16_t* Class;
    };
    const Case cases[] = {
        // The English cell of the table never shows in a Japanese row.
        {0, kTypeTextsWithTexts, u"特急列車"},
        {0, kTypeTextsPlain, u"貨物列車"},
        {3, kTypeTextsWithTexts, u"特急列車"},
        {0, kTypeTextsBadClass, u""},
        {3, kTypeTextsBadClass, u""},
        {0, 999, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.Language << " type " << c.Type);
        g_LanguageIndex = c.Language;
        EXPECT_EQ(TypeTextsU16(GetTrainClassName(c.Type)), TypeTextsU16(c.Class));
    }
}

} // namespace
