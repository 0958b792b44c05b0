// The catalogue loaded from the generated sample data.
#include "trains/TrainCatalogue.h"

#include "TrainCatalogueFixture.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "platform/PlatCodePage.h"
#include "render/MappedPackFile.h"
#include "support/SampleRunFiles.h"
#include "support/TempDir.h"
#include "tools/datagen/GenTrainData.h"
#include "trains/TrainCatalogueNames.h"
#include "trains/TrainTypeList.h"
#include "ui/LanguageTexts.h"
#include "ui/TrainTypeTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// Works on copies of the sample files in a temporary folder. SetUp only puts the files in place;
// each test calls LoadTrainData itself, as the catalogue is still empty when the test body starts.
class TrainCatalogueSampleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories("Data/Train");
        for (const char* name : {"Data/Train/_traindata.dat", "Data/Train/_TCAT.DAT", "Data/Train/_DCAT.DAT",
                                 "Data/Train/TrainDataJ.ini", "Data/Train/TrainDataA.ini",
                                 "Data/Train/TrainDataC2.ini", "Data/train_ico.bin"})
            CopySampleRunFile(name);
        // The train type status is reached through free functions and globals, not through
        // m_Catalogue, so it is reset here and again in TearDown to keep the tests independent.
        ResetTrainTypeStatus();
    }
    void TearDown() override { ResetTrainTypeStatus(); }

    TempDir m_Dir{true};
    TrainCatalogueScope m_Catalogue;
};

// Compares the loaded records with kGenTrainTypeModels, the generator's own table. Equal sizes
// rule out extra types, and the lookup by typeId finds missing ones.
TEST_F(TrainCatalogueSampleTest, EverySampleTypeLoadsWithItsModels)
{
    ASSERT_EQ(m_Catalogue->LoadTrainData(), 1) << m_Catalogue->LastError();
    ASSERT_EQ(m_Catalogue->Records().size(), std::size(kGenTrainTypeModels));
    for (const auto& models : kGenTrainTypeModels) {
        SCOPED_TRACE(models.folder);
        const TrainTypeRecord* r = FindTrainType(models.typeId);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->enabled, 1);
        EXPECT_EQ(PlatUtf16ToUtf8(r->modelFolder), models.folder);
        EXPECT_EQ(m_Catalogue->GetTrainModelFolder(models.typeId), models.folder);
        EXPECT_NE(r->name[0], 0);
        EXPECT_NE(r->latinName[0], 0);
        EXPECT_NE(r->description[0], 0);
        EXPECT_NE(r->companyName[0], 0);
        ASSERT_EQ(r->carModelCount, models.modelCount);
        for (int i = 0; i < models.modelCount; ++i) {
            EXPECT_EQ(PlatUtf16ToUtf8(r->carModels[i].bodyModel), models.models[i].body);
            EXPECT_EQ(PlatUtf16ToUtf8(r->carModels[i].secondModel), models.models[i].second);
        }
        // Every car of every formation draws a model of the type, pays and
        // costs something.
        for (int n = r->minCars; n <= r->maxCars; ++n)
            for (int j = 0; j < n; ++j) {
                // The lookup takes the length n itself, the table its index n - 1: a 3-car
                // formation is formations[2].
                EXPECT_NE(GetFormationCarModel(*r, n, j), nullptr) << n << "/" << j;
                EXPECT_GT(r->formations[n - 1].price[j], 0) << n << "/" << j;
                EXPECT_GT(r->formations[n - 1].runningCost[j], 0) << n << "/" << j;
            }
        EXPECT_EQ(m_Catalogue->GetChosenFormationLength(models.typeId), r->defaultCars);
        // The purchase list's icons are in the archive.
        ASSERT_NE(m_Catalogue->IconArchive(), nullptr);
        for (int size = 0; size < 3; ++size)
            EXPECT_GT(m_Catalogue->IconArchive()->GetSize(m_Catalogue->GetTrainIconPath(models.typeId, size).c_str()),
                      0u);
    }
    // Names in both scripts; company names in the narrow encoding.
    const TrainTypeRecord* commuter = FindTrainType(kGenTrainCommuter);
    EXPECT_EQ(PlatUtf16ToUtf8(commuter->name), "通勤形電車");
    EXPECT_EQ(PlatUtf16ToUtf8(commuter->latinName), "Commuter EMU");
    EXPECT_EQ(PlatSjisToUtf8(commuter->companyName), "東央電鉄");
    // The record holds only the region 0 name; the name in another region is looked up by the
    // record's company index.
    EXPECT_EQ(PlatSjisToUtf8(m_Catalogue->GetRailroadCompanyName(1, commuter)), "Toou Electric Railway");
    EXPECT_EQ(m_Catalogue->TypeNames(8).size(), 9u);
    EXPECT_EQ(IsPassengerTrainType(kGenTrainFreight), 0);
    EXPECT_EQ(IsPassengerTrainType(kGenTrainSubway), 1);
}

TEST_F(TrainCatalogueSampleTest, TheSampleMapsTrainTypesAreOfferedAndStable)
{
    ASSERT_EQ(m_Catalogue->LoadTrainData(), 1);
    // Checksums are kept rather than record pointers, because the records don't outlive the
    // Release below.
    std::vector<uint32_t> sums;
    for (int32_t id : kGenCityTrainTypes) {
        const TrainTypeRecord* r = FindTrainType(id);
        ASSERT_NE(r, nullptr) << id;
        sums.push_back(CalcTrainTypeChecksum(r));
    }
    for (int32_t id : kGenBenchmarkTrainTypes)
        EXPECT_NE(FindTrainType(id), nullptr) << id;
    EXPECT_EQ(GetTrainSpeedRank(kGenTrainExpress), 6); // 130 km/h
    RefreshTrainTypeStatus();
    EXPECT_EQ(g_TrainTypeList.count, static_cast<int32_t>(std::size(kGenTrainTypeModels)));
    // A second load builds the same records.
    m_Catalogue->Release();
    // The checksum covers the numeric fields only, so the comparison proves those equal and not
    // the texts.
    ASSERT_EQ(m_Catalogue->LoadTrainData(), 1);
    for (size_t i = 0; i < sums.size(); ++i)
        EXPECT_EQ(CalcTrainTypeChecksum(FindTrainType(kGenCityTrainTypes[i])), sums[i]);
}

TEST_F(TrainCatalogueSampleTest, EverySampleTypeIsOfTheClassItsNameSays)
{
    ASSERT_EQ(m_Catalogue->LoadTrainData(), 1) << m_Catalogue->LastError();
    struct Case {
        int32_t TypeId;
        std::u16string ClassName;
    };
    const Case cases[] = {
        {kGenTrainCommuter, u"通勤型"},       {kGenTrainExpress, u"急行列車"},   {kGenTrainLimitedExpress, u"特急列車"},
        {kGenTrainSubway, u"地下鉄"},         {kGenTrainDieselRailcar, u"旅客列車"}, {kGenTrainTram, u"通勤型"},
        {kGenTrainFreight, u"貨物列車"},      {kGenTrainMaterial, u"貨物列車"},  {kGenTrainSightseeing, u"旅客列車"},
        {kGenTrainNightExpress, u"特急列車"}, {kGenTrainHighSpeed, u"超特急"},   {kGenTrainRapid, u"高速通勤型"},
    };
    // A type added to the generator without a row here stops the test at this point.
    ASSERT_EQ(std::size(cases), std::size(kGenTrainTypeModels));
    for (const Case& c : cases) {
        SCOPED_TRACE(PlatUtf16ToUtf8(FindTrainType(c.TypeId)->name));
        EXPECT_EQ(std::u16string(GetTrainClassName(c.TypeId)), c.ClassName);
    }
    // The materials go by freight; only the high-speed train waits for its line.
    EXPECT_EQ(IsPassengerTrainType(kGenTrainMaterial), 0);
    EXPECT_EQ(IsPassengerTrainType(kGenTrainTram), 1);
    // The region profiles name the classes in the same order.
    const std::vector<std::string>& names = m_Catalogue->TypeNames(0);
    ASSERT_EQ(names.size(), 9u);
    // Narrow Shift-JIS names on one side, UTF-16 on the other: both go to UTF-8, and each name
    // must stand at the same index in both lists.
    for (size_t c = 0; c < names.size(); ++c)
        EXPECT_EQ(PlatSjisToUtf8(names[c]), PlatUtf16ToUtf8(g_TrainClassNames[c])) << c;
}

// The purchase window's texts of each sample type, with the sample language
// table installed as the program installs it.
class TrainCatalogueSampleTextsTest : public TrainCatalogueSampleTest {
protected:
    // Saves the globals that the texts depend on before changing them, so that TearDown can put
    // them back. The base SetUp has to be called by hand, as overriding it would otherwise leave
    // the train files uncopied.
    void SetUp() override
    {
        TrainCatalogueSampleTest::SetUp();
        m_Language = g_LanguageIndex;
        m_LanguageOption = g_OptionTable[kOptionLanguage].value;
        m_Hook = g_GameHooks.GetLanguageText;
        CopySampleRunFile("Data/lan.dat");
        // A lambda without captures, so it converts to the hook's plain function pointer. It reads
        // g_LanguageIndex at each call, which lets Load switch the language without installing the
        // hook again.
        g_GameHooks.GetLanguageText = [](int index) { return GetLanguageCell(index, g_LanguageIndex); };
    }
    // Undoes SetUp: the built-in texts come back first, then the saved language, option and hook,
    // so the saved values are what remains whatever the reset itself touches. The base TearDown
    // comes last.
    void TearDown() override
    {
        ResetLanguageTextsToBuiltIn();
        g_LanguageIndex = m_Language;
        g_OptionTable[kOptionLanguage].value = m_LanguageOption;
        g_GameHooks.GetLanguageText = m_Hook;
        TrainCatalogueSampleTest::TearDown();
    }
    // The option is set first, because LoadScrambledTables takes the language from it, and the
    // last check confirms that g_LanguageIndex followed. An ASSERT in this helper returns from the
    // helper only, so the calling test goes on.
    void Load(int language)
    {
        g_OptionTable[kOptionLanguage].value = language;
        LoadScrambledTables();
        ASSERT_TRUE(g_LanguageTextsLoaded);
        ASSERT_EQ(g_LanguageIndex, language);
    }

private:
    int32_t m_Language = 0;
    int32_t m_LanguageOption = 0;
    const char16_t* (*m_Hook)(int) = nullptr;
};

// In Japanese every type shows a description; in English the types whose ids
// own language texts show theirs (the others have only their catalogue
// description, which is Japanese), and every type shows its English name.
TEST_F(TrainCatalogueSampleTextsTest, EveryTypeShowsItsDescriptionWhereTheTablesCarryIt)
{
    ASSERT_EQ(m_Catalogue->LoadTrainData(), 1) << m_Catalogue->LastError();
    int withTexts = 0;
    for (const auto& models : kGenTrainTypeModels) {
        const TrainTypeRecord* r = FindTrainType(models.typeId);
        ASSERT_NE(r, nullptr);
        SCOPED_TRACE(PlatUtf16ToUtf8(r->name));
        // Index 0 stands for a type without language texts of its own.
        const bool ownsTexts = GetTrainNameTextIndex(models.typeId) != 0;
        withTexts += ownsTexts ? 1 : 0;

        Load(0);
        const std::u16string japanese = GetTrainDisplayName(r);
        EXPECT_FALSE(japanese.empty());
        // The other types fall back to the description itself in Japanese; here the language
        // table's text must match it word for word.
        if (ownsTexts) {
            EXPECT_EQ(japanese, std::u16string(r->description));
        }
        EXPECT_EQ(std::u16string(GetTrainTypeName(models.typeId)), std::u16string(r->name));

        Load(1);
        const std::u16string english = GetTrainDisplayName(r);
        // Checks both directions: a type with texts of its own must show something, one without
        // must show nothing.
        EXPECT_EQ(english.empty(), !ownsTexts);
        // Japanese punctuation would betray a Japanese text shown in place of the English one.
        EXPECT_EQ(english.find_first_of(u"。、"), std::u16string::npos);
        // Each line fits the description box, which cuts what runs past it.
        size_t longest = 0, current = 0;
        // current counts the units since the last line break and longest keeps the highest count:
        // "ab", a break and "cde" give 1, 2, 0, 1, 2, 3, so 3.
        for (char16_t c : english) {
            current = c == u'\n' ? 0 : current + 1;
            longest = std::max(longest, current);
        }
        EXPECT_LE(longest, 42u);
        EXPECT_EQ(std::u16string(GetTrainTypeName(models.typeId)), std::u16string(r->latinName));
    }
    // The diesel railcar, the high-speed and the rapid train.
    EXPECT_EQ(withTexts, 3);
}

} // namespace
