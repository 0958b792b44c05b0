/*
 * Checks the catalogue piece by piece on hand-made records. The parse tests follow one path:
 * change a few fields of TrainFileRecordBytes, join the records into a block, give
 * ParseTrainRecords a first id, then look the type up with FindTrainType. That lookup goes through
 * the global g_pTrainDataManager, so a TrainCatalogueScope must live for as long as a record is
 * used. Company names come from region profiles, loaded before the parse.
 */
#include "trains/TrainCatalogue.h"

#include "TrainCatalogueFixture.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "platform/PlatCodePage.h"
#include "support/TempDir.h"
#include "trains/TrainCatalogueNames.h"
#include "trains/TrainCatalogueSpeeds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

namespace off = TrainFileOffset;

// The step is the highest one strictly below the top speed, so 117 gives 100 and 118 gives 117.
// The result never falls below the lowest step, 35, even for 0 and negatives, and above 700 it
// stays 700.
TEST(TrainCatalogueSpeedTest, TopSpeedsRoundDownToTheStepBelow)
{
    const struct {
        int32_t TopSpeed, Step;
    } cases[] = {{130, 117}, {35, 35}, {37, 35}, {38, 37}, {0, 35}, {-5, 35},
                 {117, 100}, {118, 117}, {700, 350}, {701, 700}, {1000, 700}};
    for (const auto& c : cases)
        EXPECT_EQ(CalcTrainSpeedStep(c.TopSpeed), c.Step) << c.TopSpeed;
    // Finds exact steps only and returns the index: 35 is the first, and 36, which lies between
    // steps, gives -1.
    EXPECT_EQ(FindTrainSpeedStep(35), 0);
    EXPECT_EQ(FindTrainSpeedStep(700), 19);
    EXPECT_EQ(FindTrainSpeedStep(36), -1);
}

TEST(TrainCatalogueParseTest, CopiesTheFieldsInRecordOrder)
{
    TrainCatalogueScope catalogue;
    TrainFileRecordBytes file;
    file.Word(off::Class, 3).Word(off::Company, 2).Word(off::Order, 9).Word(off::TopSpeed, 130);
    file.Word(off::BaseFare, 210).Word(off::MinCars, 2).Word(off::MaxCars, 5).Word(off::DefaultCars, 3);
    for (int w = 0; w < 4; ++w)
        file.Word(off::Reserved + 4 * w, 11 * (w + 1));
    file.Text(off::Name, u"電車").Text(off::LatinName, u"Car").Text(off::Description, u"line 1\nline 2");
    // The two models name each other as turned counterpart. In a 150-byte model, byte 0 is this
    // index, the body model's text starts at byte 50 and the second model's at byte 98.
    file.Word(off::CarModelCount, 2).Byte(off::CarModels, 1).Byte(off::CarModels + 150, 0);
    file.Text(off::CarModels + 50, u"cab").Text(off::CarModels + 150 + 98, u"lamp");
    // Formation 3: entries 0, 1, 0; the last car turned.
    file.Byte(off::Formations + 28 + 1, 1).Byte(off::Formations + 28 + 7 + 2, 1);
    const auto block = TrainRecordBlock({file});
    ASSERT_EQ(catalogue->ParseTrainRecords(block.data(), 40, 1), 1);

    const TrainTypeRecord* r = FindTrainType(40);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->enabled, 1);
    EXPECT_EQ(r->typeId, 40);
    EXPECT_EQ(r->trainClass, 3);
    EXPECT_EQ(r->companyIndex, 2);
    EXPECT_EQ(r->order, 9);
    EXPECT_EQ(r->topSpeed, 130);
    EXPECT_EQ(r->speedStep, 117);
    EXPECT_EQ(r->baseFare, 210);
    EXPECT_EQ(r->minCars, 2);
    EXPECT_EQ(r->maxCars, 5);
    EXPECT_EQ(r->defaultCars, 3);
    EXPECT_EQ(r->reserved[3], 44);
    EXPECT_EQ(r->carModelCount, 2);
    EXPECT_EQ(std::u16string(r->name), u"電車");
    EXPECT_EQ(std::u16string(r->latinName), u"Car");
    EXPECT_EQ(std::u16string(r->description), u"line 1\nline 2");
    EXPECT_EQ(std::u16string(r->modelFolder), u"folder");
    EXPECT_EQ(r->carModels[0].turnedCounterpart, 1);
    EXPECT_EQ(std::u16string(r->carModels[0].bodyModel), u"cab");
    EXPECT_EQ(std::u16string(r->carModels[1].secondModel), u"lamp");
    const FormationTable& three = r->formations[2];
    EXPECT_EQ(three.carModel[1], 1);
    EXPECT_EQ(three.turned[2], 1);
    EXPECT_EQ(three.carModel[3], 0); // positions from n on stay zero
    EXPECT_EQ(three.price[3], 0);
    EXPECT_EQ(GetFormationCarModel(*r, 3, 1), &r->carModels[1]);
    EXPECT_EQ(GetTurnedCarModel(*r, 0), &r->carModels[1]);
    EXPECT_EQ(catalogue->GetChosenFormationLength(40), 3);
    EXPECT_EQ(catalogue->GetChosenFormationLength(41), -1);
    EXPECT_EQ(GetTrainTypeMaxCars(40), 5);
    EXPECT_EQ(GetTrainTypeMaxCars(41), -1);
}

// Car j takes its values from entry j, but the last car takes entry maxCars - 1, here 3. So the
// second of two cars costs 503000 and runs at 1030 / 2 = 515. Formations longer than the maximum
// are filled too: the seventh of 7 cars takes entry 3 again.
TEST(TrainCatalogueParseTest, CarsTakeTheirEntryAndTheLastCarTheLastEntry)
{
    TrainCatalogueScope catalogue;
    // Maximum cars 4: a 2-car formation is entry 0 + entry 3.
    const auto block = TrainRecordBlock({TrainFileRecordBytes()});
    ASSERT_EQ(catalogue->ParseTrainRecords(block.data(), 0, 1), 1);
    const TrainTypeRecord* r = FindTrainType(0);
    ASSERT_NE(r, nullptr);
    const struct {
        int Cars;
        std::vector<int> Entries;
    } cases[] = {{1, {3}}, {2, {0, 3}}, {4, {0, 1, 2, 3}}, {7, {0, 1, 2, 3, 4, 5, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cars);
        const FormationTable& t = r->formations[c.Cars - 1];
        for (int j = 0; j < c.Cars; ++j) {
            const int k = c.Entries[j];
            EXPECT_EQ(t.price[j], 500000 + 1000 * k) << j;
            EXPECT_EQ(t.capacity[j], 100 + k) << j;
            EXPECT_EQ(t.runningCost[j], (1000 + 10 * k) / 2) << j;
        }
    }
}

// Id 90 has a rule of its own. Up to 3 cars, each takes entry 0; from 4 on, the last two take
// entries 5 and 6. With 5 cars that is 0, 1, 2, 5, 6, where the general rule would give 0, 1, 2,
// 3, 6.
TEST(TrainCatalogueParseTest, TypeNinetyTakesItsOwnCarEntries)
{
    TrainCatalogueScope catalogue;
    TrainFileRecordBytes file;
    file.Word(off::MaxCars, 7).Word(off::DefaultCars, 7);
    const auto block = TrainRecordBlock({file});
    ASSERT_EQ(catalogue->ParseTrainRecords(block.data(), 90, 1), 1);
    const TrainTypeRecord* r = FindTrainType(90);
    ASSERT_NE(r, nullptr);
    const std::vector<std::vector<int>> entries = {{0},          {0, 0},          {0, 0, 0},
                                                   {0, 1, 5, 6}, {0, 1, 2, 5, 6}, {0, 1, 2, 3, 5, 6},
                                                   {0, 1, 2, 3, 4, 5, 6}};
    for (int n = 1; n <= 7; ++n)
        for (int j = 0; j < n; ++j)
            EXPECT_EQ(r->formations[n - 1].price[j], 500000 + 1000 * entries[n - 1][j]) << n << "/" << j;
}

// Integer division cuts towards zero: 7 becomes 3 and -7 becomes -3. Classes 6 and 7 divide by 5
// as well, so 100 becomes 50, then 10; class 8 is only halved.
TEST(TrainCatalogueParseTest, RunningCostIsHalvedAndMaterialTrainsDividedByFiveMore)
{
    const struct {
        int32_t Class, FileCost, Stored;
    } cases[] = {{0, 7, 3}, {6, 7, 0}, {7, 100, 10}, {8, 100, 50}, {0, -7, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Class);
        TrainCatalogueScope catalogue;
        TrainFileRecordBytes file;
        file.Word(off::Class, c.Class).Word(off::RunningCost, c.FileCost);
        const auto block = TrainRecordBlock({file});
        ASSERT_EQ(catalogue->ParseTrainRecords(block.data(), 0, 1), 1);
        // Only entry 0 of the file was changed. The formation of two is the shortest whose first
        // car takes that entry; a single car takes entry 3.
        EXPECT_EQ(FindTrainType(0)->formations[1].runningCost[0], c.Stored);
    }
}

TEST(TrainCatalogueParseTest, TextsAreCutToTheirFieldsAndTerminated)
{
    TrainCatalogueScope catalogue;
    TrainFileRecordBytes file;
    const std::u16string longName(40, u'N');
    const std::u16string longFolder(24, u'F');        // the whole file field, no terminator
    const std::u16string longDescription(832, u'D');  // likewise
    // Text adds no terminator, so the parse has to supply it. The name keeps 31 of its 32 units
    // and the description 415 of 832, while the folder's 24 units all fit.
    file.Text(off::Name, longName.substr(0, 32)).Text(off::ModelFolder, longFolder);
    file.Text(off::Description, longDescription);
    const auto block = TrainRecordBlock({file});
    ASSERT_EQ(catalogue->ParseTrainRecords(block.data(), 0, 1), 1);
    const TrainTypeRecord* r = FindTrainType(0);
    EXPECT_EQ(std::u16string(r->name), std::u16string(31, u'N'));
    EXPECT_EQ(std::u16string(r->modelFolder), longFolder);
    EXPECT_EQ(std::u16string(r->description), std::u16string(415, u'D'));
}

// The sum adds up single bytes: 0x01020304 gives 1 + 2 + 3 + 4 = 10. A null record gives 0, the
// same as an all-zero one.
TEST(TrainCatalogueChecksumTest, SumsTheNumericPartOnly)
{
    EXPECT_EQ(CalcTrainTypeChecksum(nullptr), 0u);
    TrainTypeRecord record{};
    EXPECT_EQ(CalcTrainTypeChecksum(&record), 0u);
    record.enabled = 0x01020304;
    EXPECT_EQ(CalcTrainTypeChecksum(&record), 10u);
    const uint32_t base = CalcTrainTypeChecksum(&record);

    // Any numeric byte changes it...
    const struct {
        const char* Name;
        void (*Change)(TrainTypeRecord&);
    } changes[] = {
        {"top speed", [](TrainTypeRecord& r) { r.topSpeed = 5; }},
        {"reserved word", [](TrainTypeRecord& r) { r.reserved[2] = 1; }},
        {"formation price", [](TrainTypeRecord& r) { r.formations[6].price[6] = 1; }},
        {"formation zero bytes", [](TrainTypeRecord& r) { r.formations[0].zero[1] = 1; }},
        {"last car model byte", [](TrainTypeRecord& r) { r.carModels[95].secondModel[25] = 1; }},
        {"car model opaque byte", [](TrainTypeRecord& r) { r.carModels[3].opaque[48] = 1; }},
    };
    for (const auto& c : changes) {
        TrainTypeRecord changed = record;
        c.Change(changed);
        EXPECT_NE(CalcTrainTypeChecksum(&changed), base) << c.Name;
    }
    // ...and no name does.
    TrainTypeRecord renamed = record;
    renamed.name[0] = u'X';
    renamed.latinName[3] = u'Y';
    renamed.companyName[0] = 'Z';
    renamed.modelFolder[0] = u'F';
    renamed.description[415] = u'D';
    EXPECT_EQ(CalcTrainTypeChecksum(&renamed), base);
    // Each byte counts as unsigned.
    TrainTypeRecord high{};
    // -1 is four 0xFF bytes; read as signed chars they would lower the sum instead of giving 1020.
    high.order = -1;
    EXPECT_EQ(CalcTrainTypeChecksum(&high), 4u * 255u);
}

TEST(TrainCatalogueNamesTest, CompanyNamesFromTheRegionLists)
{
    TempDir dir(true);
    // SYSTEM sets how many names the list gets, whichever keys exist: 12 entries here, with "ERR"
    // where a key is missing. User names start at key #1000.
    dir.Write("Data/Train/TrainDataJ.ini", "[Railroad Company]\nSYSTEM=12\nUSER=1\n#0000=East\n#0011=Last\n"
                                          "#1000=Mine\n[Train Type]\nDATA=2\n#0000=Local\n");
    TrainCatalogueScope catalogue;
    ASSERT_EQ(catalogue->LoadRegionProfile(kTrainRegionProfiles[0], 0), 1);
    ASSERT_EQ(catalogue->CompanyNames(0).size(), 12u);
    EXPECT_EQ(catalogue->CompanyNames(0)[1], "ERR"); // a missing key
    EXPECT_EQ(catalogue->UserCompanyNames(0), std::vector<std::string>{"Mine"});
    EXPECT_EQ(catalogue->TypeNames(0), (std::vector<std::string>{"Local", "ERR"}));
    catalogue->LoadRegionProfile("Data\\Train\\missing.ini", 1);
    EXPECT_TRUE(catalogue->CompanyNames(1).empty());

    TrainTypeRecord record{};
    // 1000 and 1005 give the fixed word "User" whatever the user list holds, even in region 1,
    // which has no lists. A number past the system names such as 15, a negative one or an unknown
    // region gives an empty name.
    const struct {
        int Region;
        int32_t Company;
        std::string Name;
    } cases[] = {{0, 0, "East"}, {0, 11, "Last"}, {0, 1005, "User"}, {0, 15, ""}, {0, -1, ""},
                 {1, 0, ""},     {1, 1000, "User"}, {9, 0, ""},      {-1, 0, ""}};
    for (const auto& c : cases) {
        record.companyIndex = c.Company;
        EXPECT_EQ(catalogue->GetRailroadCompanyName(c.Region, &record), c.Name) << c.Region << "/" << c.Company;
    }
    EXPECT_EQ(catalogue->GetRailroadCompanyName(0, nullptr), "");

    // The record keeps the region 0 name, at most 63 bytes.
    TrainFileRecordBytes file;
    // The name is looked up during the parse, so region 0 has to be loaded by then.
    file.Word(off::Company, 11);
    const auto block = TrainRecordBlock({file, TrainFileRecordBytes().Word(off::Company, 1003)});
    ASSERT_EQ(catalogue->ParseTrainRecords(block.data(), 0, 2), 1);
    EXPECT_STREQ(FindTrainType(0)->companyName, "Last");
    EXPECT_STREQ(FindTrainType(1)->companyName, "User");
}

TEST(TrainCatalogueNamesTest, ModelFoldersAndIconPaths)
{
    TrainCatalogueScope catalogue;
    TrainFileRecordBytes file;
    // The terminator is written explicitly, because the default text "folder" is already there:
    // without it the field would read as the two new units followed by "lder".
    file.Text(off::ModelFolder, std::u16string(u"電車\0", 3));
    const auto block = TrainRecordBlock({file});
    ASSERT_EQ(catalogue->ParseTrainRecords(block.data(), 999, 1), 1);
    // The same block under two ids on either side of a limit: at 1000 the model folder gets a
    // "User" folder in front, at 999 it doesn't, and the icon path has none for either.
    ASSERT_EQ(catalogue->ParseTrainRecords(block.data(), 1000, 1), 1);
    const std::string sjis = PlatUtf16ToSjis(u"電車");
    EXPECT_EQ(catalogue->GetTrainModelFolder(999), sjis);
    EXPECT_EQ(catalogue->GetTrainModelFolder(1000), "User\\" + sjis);
    EXPECT_EQ(catalogue->GetTrainModelFolder(5), "");
    EXPECT_EQ(catalogue->GetTrainIconPath(1000, 0), sjis + "\\tricons.tga");
    EXPECT_EQ(catalogue->GetTrainIconPath(999, 2), sjis + "\\triconl.tga");
    EXPECT_EQ(catalogue->GetTrainIconPath(5, 1), "\\triconm.tga");
    EXPECT_EQ(catalogue->GetTrainIconPath(999, 3), "");
    // No archive was opened: no icon of any size.
    EXPECT_EQ(catalogue->GetTrainIcon(999, 0), nullptr);
    EXPECT_EQ(catalogue->GetTrainIcon(999, 3), nullptr);
}

TEST(TrainCatalogueNamesTest, TextIndexesAndDisplayNames)
{
    // Ids within a range lie eight texts apart: type 99 gives 792 + 2911 = 3703, and type 168
    // follows at 1344 + 2367 = 3711. Ids 94, 100 and 207 lie just outside the ranges and give 0.
    const struct {
        int32_t Id;
        int Index;
    } cases[] = {{95, 8 * 95 + 2911}, {99, 8 * 99 + 2911}, {168, 8 * 168 + 2367}, {172, 8 * 172 + 2367},
                 {173, 8 * 173 + 2479}, {206, 8 * 206 + 2479}, {4, 3751}, {102, 3855}, {85, 3847},
                 {0, 0}, {94, 0}, {100, 0}, {207, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetTrainNameTextIndex(c.Id), c.Index) << c.Id;

    const int savedLanguage = g_LanguageIndex;
    const auto savedHook = g_GameHooks.GetLanguageText;
    // Stands in for the language table with texts for type 4. They are joined by line breaks up to
    // the first empty one, so the third ends the result and the fourth doesn't appear.
    g_GameHooks.GetLanguageText = [](int index) -> const char16_t* {
        switch (index) {
        case 3751: return u"First";
        case 3752: return u"Second";
        case 3753: return u"";
        case 3754: return u"after the gap";
        default: return nullptr;
        }
    };
    TrainTypeRecord record{};
    std::memcpy(record.description, u"Own words", sizeof(u"Own words"));
    record.typeId = 4;
    EXPECT_EQ(GetTrainDisplayName(&record), u"First\nSecond");
    // Type 5 gets no text from the hook, so language 0 falls back to the record's description and
    // language 1 shows nothing.
    record.typeId = 5;
    g_LanguageIndex = 0;
    EXPECT_EQ(GetTrainDisplayName(&record), u"Own words");
    g_LanguageIndex = 1;
    EXPECT_EQ(GetTrainDisplayName(&record), u"");
    EXPECT_EQ(GetTrainDisplayName(nullptr), u"");
    g_GameHooks.GetLanguageText = nullptr;
    record.typeId = 4;
    EXPECT_EQ(GetTrainDisplayName(&record), u""); // no language texts
    g_GameHooks.GetLanguageText = savedHook;
    g_LanguageIndex = savedLanguage;
}

TEST(TrainCatalogueTest, ClearAndReleaseEmptyTheCatalogue)
{
    TempDir dir(true);
    dir.Write("Data/Train/TrainDataA.ini", "[Railroad Company]\nSYSTEM=1\n#0000=West\n");
    TrainCatalogueScope catalogue;
    catalogue->LoadRegionProfile(kTrainRegionProfiles[1], 1);
    const auto block = TrainRecordBlock({TrainFileRecordBytes()});
    ASSERT_EQ(catalogue->ParseTrainRecords(block.data(), 0, 1), 1);
    // Clear drops the records and the chosen lengths but keeps the region lists; Release drops
    // those too.
    catalogue->Clear();
    EXPECT_EQ(FindTrainType(0), nullptr);
    EXPECT_EQ(catalogue->GetChosenFormationLength(0), -1);
    EXPECT_EQ(catalogue->CompanyNames(1).size(), 1u);
    catalogue->Release();
    EXPECT_TRUE(catalogue->CompanyNames(1).empty());
    // The ids are free again.
    EXPECT_EQ(catalogue->ParseTrainRecords(block.data(), 0, 1), 1);
    catalogue->SetChosenFormationLength(0, 255);
    EXPECT_EQ(catalogue->GetChosenFormationLength(0), 255);
}

TEST(TrainCatalogueTest, LookupsWithoutACatalogueFindNothing)
{
    // Makes sure that no catalogue is left from elsewhere, so the lookups meet a null
    // g_pTrainDataManager.
    ReleaseTrainCatalogue();
    EXPECT_EQ(FindTrainType(0), nullptr);
    EXPECT_EQ(GetTrainTypeMaxCars(0), -1);
}

} // namespace
