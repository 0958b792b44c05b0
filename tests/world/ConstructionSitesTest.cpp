/*
 * Checks the construction manager: placing a high-rise opens a site, delivered units raise its
 * stage, and the site goes when the building reaches its height or is removed. The sites live in
 * the manager as a stage byte per map column, a record per open site and a list that sets the
 * update order, and the tests compare these with each other. Units come from yard cells through
 * Manager->Update, while StepConstructionAt moves a stage directly. The later tests save and load
 * the manager as a byte section and check that damaged input changes nothing.
 */
#include "world/ConstructionManager.h"

#include "ConstructionFixture.h"
#include "Common/LittleEndian.h"
#include "core/SaveSections.h"
#include "world/CursorInfo.h"
#include "world/StructCatalog.h"
#include "world/StructPlacement.h"
#include "core/SectionFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kHighRise = 19;      // 19/0: 3 x 2 cells, 6 levels
constexpr int kSuperHighRise = 20; // 20/2: 3 x 3 cells, 11 levels
constexpr int kHotel = 15;         // 15/0: an ordinary tall building
constexpr int kGround = 2;         // the test terrain's level

// One question to the need hook: which building type the units per stage were asked for.
struct NeedCall {
    int Kind;
    int Index;
};
std::vector<NeedCall> g_SitesNeedCalls;
// Answer the hook gives. A site takes its amount when it opens, so a test that wants another need
// must set this before it places the building.
int g_SitesNeed = 0;

int SitesRecordNeed(int kind, int index)
{
    g_SitesNeedCalls.push_back({kind, index});
    return g_SitesNeed;
}

// Byte `offset` of site `site` of a section.
uint8_t* SiteField(std::vector<uint8_t>& bytes, int site, int offset)
{
    // The fixed part is 8 header bytes, 65536 stage bytes and a 4-byte count, 65548 in all. Each
    // site then takes 40 bytes: x, y and a 32-byte request record. Site 1's y is therefore at
    // 65548 + 40 + 4.
    return bytes.data() + 65548 + 40 * site + offset;
}

class ConstructionSitesTest : public ConstructionWorldTest {
protected:
    void SetUp() override
    {
        // The need hook is set after the base set-up so that it is in place before a test places
        // its first building. The default need of 2 makes every second delivery finish a stage.
        ConstructionWorldTest::SetUp();
        g_SitesNeedCalls.clear();
        g_SitesNeed = 2;
        g_GameHooks.GetStageMaterialNeed = SitesRecordNeed;
    }

    void Place(int kind, int index, int x, int y, int level = kGround)
    {
        PlaceStructure(Grid.get(), kind, index, 0, x, y, level);
    }
    // Asks for the size first and fills a buffer of exactly that length, so the announced and the
    // written size are compared on every save.
    std::vector<uint8_t> Save() const
    {
        uint64_t size = 0;
        EXPECT_EQ(GetConstructionSectionSize(&size), 1);
        std::vector<uint8_t> bytes(size);
        uint64_t written = 0;
        EXPECT_EQ(SaveConstructionSection(bytes.data(), bytes.size(), &written), 1);
        EXPECT_EQ(written, size);
        return bytes;
    }
};

TEST_F(ConstructionSitesTest, PlacingATallBuildingOpensASiteAtStageTwo)
{
    Place(kSuperHighRise, 2, 50, 50);

    EXPECT_EQ(Manager->GetStage(50, 50), 2);
    const ConstructionSite* site = Manager->GetSite(50, 50);
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->State, kMaterialRequestIdle);
    EXPECT_EQ(site->Direction, kMaterialLoad);
    EXPECT_EQ(site->Amount, 2);
    EXPECT_EQ(site->Moved, 0);
    EXPECT_EQ(site->Source, kMaterialSourceMaterialYards);
    // The clock counts milliseconds, so 10800000 is three hours of game time.
    EXPECT_EQ(site->Interval, 10800000);
    EXPECT_EQ(site->Elapsed, 0);
    EXPECT_EQ(site->X, 50);
    EXPECT_EQ(site->Y, 50);
    EXPECT_EQ(site->Level, kGround);
    // The need is asked once, when the site opens, with the kind and index of the placed building.
    ASSERT_EQ(g_SitesNeedCalls.size(), 1U);
    EXPECT_EQ(g_SitesNeedCalls[0].Kind, kSuperHighRise);
    EXPECT_EQ(g_SitesNeedCalls[0].Index, 2);
    ASSERT_EQ(Manager->GetSiteList().size(), 1U);
    EXPECT_EQ(Manager->GetSiteList()[0].X, 50);
    EXPECT_EQ(Manager->GetSiteList()[0].Y, 50);
    EXPECT_EQ(IsBuildStageComplete(*Manager, 50, 50, kGround), 0);

    // Other types open nothing.
    Place(kHotel, 0, 80, 80);
    EXPECT_EQ(Manager->GetStage(80, 80), 0);
    EXPECT_EQ(Manager->GetSite(80, 80), nullptr);
    EXPECT_EQ(Manager->GetSiteList().size(), 1U);
}

TEST_F(ConstructionSitesTest, WithoutAnEconomyASiteNeedsNoUnitsPerStage)
{
    g_GameHooks.GetStageMaterialNeed = nullptr;
    Place(kHighRise, 0, 30, 30);
    ASSERT_NE(Manager->GetSite(30, 30), nullptr);
    EXPECT_EQ(Manager->GetSite(30, 30)->Amount, 0);
    // One delivered unit still satisfies a stage.
    PutMaterials(kGround, 30, 32, 1);
    Manager->Update();
    EXPECT_EQ(Manager->GetStage(30, 30), 3);
}

// Opening a site on a column that has one starts its record afresh, so the moved unit is lost. The
// column must not be listed twice, or it would be stepped twice in one update.
TEST_F(ConstructionSitesTest, OpeningASiteAgainListsTheColumnOnce)
{
    Place(kHighRise, 0, 30, 30);
    Manager->GetSite(30, 30)->Moved = 1;
    StartConstructionSite(30, 30, kGround);
    ASSERT_EQ(Manager->GetSiteList().size(), 1U);
    EXPECT_EQ(Manager->GetSite(30, 30)->Moved, 0);
    EXPECT_EQ(Manager->CountSiteRecords(), 1U);
}

// The building has 11 levels and starts at stage 2, which leaves nine stages of 2 units. The yards
// hold 24, so 6 remain at the end.
TEST_F(ConstructionSitesTest, SuperHighRiseRisesOneLevelPerSatisfiedRequest)
{
    Place(kSuperHighRise, 2, 50, 50);
    // Material yards next to the site: 24 units, 18 of them needed.
    for (int x = 46; x <= 48; ++x)
        PutMaterials(kGround, x, 52, 8);

    int updates = 0;
    // The bound of 100 ends the loop if a site never finishes; the count after the loop would then
    // fail.
    while (Manager->GetSite(50, 50) != nullptr && updates < 100) {
        const int stage = Manager->GetStage(50, 50);
        // Cleared before every update, so a 1 afterwards must come from that update. It is
        // expected when the stage rises and not when a unit merely arrives.
        Scene->ModelSceneFlag = 0;
        Manager->Update();
        ++updates;
        // One unit per update; every second one satisfies a stage.
        EXPECT_EQ(TotalUnits(kGround, 46, 48, 52), 24 - updates);
        if (updates % 2 == 0) {
            EXPECT_EQ(Manager->GetStage(50, 50), stage + 1);
            EXPECT_EQ(Scene->ModelSceneFlag, 1);
            // The last stage removes the site, so its record can be checked only while it still
            // exists. Before that, a satisfied request returns to idle with nothing moved, ready
            // for the next stage.
            if (Manager->GetSite(50, 50) != nullptr) {
                EXPECT_EQ(Manager->GetSite(50, 50)->State, kMaterialRequestIdle);
                EXPECT_EQ(Manager->GetSite(50, 50)->Moved, 0);
            }
        } else {
            EXPECT_EQ(Manager->GetStage(50, 50), stage);
            EXPECT_EQ(Scene->ModelSceneFlag, 0);
        }
    }
    // Stages 2 to 11: nine requests of two units.
    EXPECT_EQ(updates, 18);
    EXPECT_EQ(Manager->GetStage(50, 50), 11);
    EXPECT_EQ(IsBuildStageComplete(*Manager, 50, 50, kGround), 1);
    EXPECT_TRUE(Manager->GetSiteList().empty());
    uint64_t size = 0;
    GetConstructionSectionSize(&size);
    // With no site left the section shrinks back to its fixed part, while the stage of 11 stays in
    // the stage bytes.
    EXPECT_EQ(size, 65548U);

    // A finished building takes nothing more.
    Manager->Update();
    EXPECT_EQ(TotalUnits(kGround, 46, 48, 52), 6);
}

TEST_F(ConstructionSitesTest, UpdateWaitsForGameTime)
{
    Place(kHighRise, 0, 30, 30);
    PutMaterials(kGround, 30, 32, 5);
    // A frame without game time must move nothing, as in a paused game.
    g_GameClock.FrameDelta = 0;
    Manager->Update();
    EXPECT_EQ(UnitsAt(kGround, 30, 32), 5);
    EXPECT_FALSE(Manager->IsUpdating());
    // One millisecond is enough although the site's interval is 10800000, so an update that runs
    // at all delivers its unit without waiting for the interval.
    g_GameClock.FrameDelta = 1;
    Manager->Update();
    EXPECT_EQ(UnitsAt(kGround, 30, 32), 4);
}

// The first site finishes and leaves the list while the update walks it. The entry for (40, 30)
// then moves to index 0, and a walk that still advanced its index would skip it for one update.
TEST_F(ConstructionSitesTest, AFinishedSiteHandsItsTurnToTheNextEntry)
{
    g_SitesNeed = 1;
    Place(kHighRise, 0, 30, 30); // listed first, one stage from its height
    Place(kHighRise, 0, 40, 30);
    Place(kHighRise, 0, 50, 30);
    // The need of 1 and a stage set to 5 of 6 let the first site finish within a single update.
    Manager->Stages[StructColumnOffset(30, 30)] = 5;
    PutMaterials(kGround, 40, 32, 8);
    PutMaterials(kGround, 30, 32, 8);
    PutMaterials(kGround, 50, 32, 8);

    Manager->Update();
    EXPECT_EQ(Manager->GetStage(30, 30), 6);
    EXPECT_EQ(Manager->GetSite(30, 30), nullptr);
    // Both others stepped in the same update, in list order.
    EXPECT_EQ(Manager->GetStage(40, 30), 3);
    EXPECT_EQ(Manager->GetStage(50, 30), 3);
    ASSERT_EQ(Manager->GetSiteList().size(), 2U);
    EXPECT_EQ(Manager->GetSiteList()[0].X, 40);
    EXPECT_EQ(Manager->GetSiteList()[1].X, 50);
}

TEST_F(ConstructionSitesTest, RemovingTheBuildingDropsItsSite)
{
    Place(kHighRise, 0, 30, 30);
    Place(kHighRise, 0, 40, 30);
    Manager->Stages[StructColumnOffset(30, 30)] = 4;

    // Not at the column's ground level, or a type without a site: nothing.
    CancelConstructionSite(30, 30, kGround + 1);
    Place(kHotel, 0, 60, 60);
    // A stage on a building type without a site shows that cancelling leaves such a column alone
    // instead of clearing it.
    Manager->Stages[StructColumnOffset(60, 60)] = 3;
    CancelConstructionSite(60, 60, kGround);
    EXPECT_EQ(Manager->GetStage(60, 60), 3);
    EXPECT_EQ(Manager->GetStage(30, 30), 4);
    ASSERT_NE(Manager->GetSite(30, 30), nullptr);

    // The 3 x 2 building covers x 28 to 30 and y 29 to 30, so (29, 29) belongs to it. Removal has
    // to find the owner at (30, 30) and clear the stage and site there, not at the cell it was
    // given.
    RemoveStructure(Grid.get(), 29, 29, kGround, 1); // a continuation cell of the building
    EXPECT_EQ(Manager->GetStage(30, 30), 0);
    EXPECT_EQ(Manager->GetSite(30, 30), nullptr);
    ASSERT_EQ(Manager->GetSiteList().size(), 1U);
    EXPECT_EQ(Manager->GetSiteList()[0].X, 40);

    // Off the map nothing is touched.
    CancelConstructionSite(-1, 30, kGround);
    CancelConstructionSite(256, 30, kGround);
    EXPECT_EQ(Manager->GetSiteList().size(), 1U);
}

// A stage is complete from the building's height upwards, so 6 and 7 both pass for six levels. A
// position off the map is never complete.
TEST_F(ConstructionSitesTest, BuildStageCompleteComparesWithTheOwnersHeight)
{
    PlaceStructure(Grid.get(), kHighRise, 0, 0, 30, 30, kGround); // 6 levels
    struct Case {
        int Stage;
        int X;
        int Y;
        int Level;
        int Complete;
    };
    const Case cases[] = {
        {5, 30, 30, kGround, 0}, {6, 30, 30, kGround, 1},  {7, 30, 30, kGround, 1},
        {0, 31, 31, kGround, 0}, // an empty column: height 1
        {1, 31, 31, kGround, 1}, {6, -1, 30, kGround, 0}, {6, 30, 256, kGround, 0},
    };
    for (const Case& c : cases) {
        // Stages has entries for map columns alone, so the cases off the map must skip the write
        // and go straight to the question.
        if (c.X >= 0 && c.X < 256 && c.Y >= 0 && c.Y < 256)
            Manager->Stages[StructColumnOffset(c.X, c.Y)] = static_cast<uint8_t>(c.Stage);
        EXPECT_EQ(IsBuildStageComplete(*Manager, c.X, c.Y, c.Level), c.Complete)
            << "stage " << c.Stage << " at " << c.X << ", " << c.Y;
    }
}

TEST_F(ConstructionSitesTest, StepCommandMovesTheStageWithinItsBounds)
{
    Place(kHighRise, 0, 30, 30); // 6 levels, stage 2
    // Lowering never goes below 2.
    StepConstructionAt(0, 30, 30, kGround);
    EXPECT_EQ(Manager->GetStage(30, 30), 2);
    // Raising from a continuation cell works on the owner.
    Manager->GetSite(30, 30)->Moved = 1;
    StepConstructionAt(1, 28, 29, kGround);
    EXPECT_EQ(Manager->GetStage(30, 30), 3);
    EXPECT_EQ(Manager->GetSite(30, 30)->Moved, 0); // re-armed
    // The stage is 3 here, so three of the five steps reach the height of 6 and close the site.
    // The other two must leave it there.
    for (int i = 0; i < 5; ++i)
        StepConstructionAt(1, 30, 30, kGround);
    // Finished at its height, not beyond.
    EXPECT_EQ(Manager->GetStage(30, 30), 6);
    EXPECT_EQ(Manager->GetSite(30, 30), nullptr);
    EXPECT_TRUE(Manager->GetSiteList().empty());

    // Raising a finished tower does nothing at all.
    Scene->ModelSceneFlag = 0;
    StepConstructionAt(1, 30, 30, kGround);
    EXPECT_EQ(Manager->GetStage(30, 30), 6);
    EXPECT_EQ(Scene->ModelSceneFlag, 0);

    // Setting it back through the cursor reopens the site one stage below.
    const CursorInfoBlock cursor = g_CursorInfo;
    g_CursorInfo.CellX = 29;
    g_CursorInfo.CellY = 30;
    g_CursorInfo.Level = kGround;
    StepConstructionAtCursor(0);
    g_CursorInfo = cursor;
    // The site was removed when the tower finished, so stepping down from 6 to 5 creates a new one
    // and lists it again.
    EXPECT_EQ(Manager->GetStage(30, 30), 5);
    ASSERT_NE(Manager->GetSite(30, 30), nullptr);
    EXPECT_EQ(Manager->GetSite(30, 30)->Amount, 2);
    ASSERT_EQ(Manager->GetSiteList().size(), 1U);
    EXPECT_EQ(Scene->ModelSceneFlag, 1);
    EXPECT_EQ(IsBuildStageComplete(*Manager, 30, 30, kGround), 0);

    // An empty cell or a structure without a site: nothing.
    StepConstructionAt(1, 100, 100, kGround);
    Place(kHotel, 0, 60, 60);
    StepConstructionAt(1, 60, 60, kGround);
    EXPECT_EQ(Manager->GetStage(60, 60), 0);
    EXPECT_EQ(Manager->GetSiteList().size(), 1U);
}

TEST_F(ConstructionSitesTest, SectionRoundTripsByteForByteInColumnOrder)
{
    // An empty manager: header, stages and a count of 0.
    std::vector<uint8_t> empty = Save();
    ASSERT_EQ(empty.size(), 65548U);
    EXPECT_EQ(LeRead32(empty.data() + 65544), 0U);

    // Sites opened out of column order.
    Place(kHighRise, 0, 200, 200);
    Place(kHighRise, 0, 220, 10);
    Place(kSuperHighRise, 2, 10, 10);
    Manager->GetSite(220, 10)->Moved = 1;
    // More than 32 bits, so the value takes two words in the record: 0x23456789 at byte 16 and 1
    // at byte 20.
    Manager->GetSite(220, 10)->Elapsed = 0x123456789LL;
    Manager->Stages[StructColumnOffset(7, 9)] = 12; // a finished tower elsewhere
    Manager->HeaderWords[0] = 0x01020304;
    Manager->HeaderWords[1] = -5;

    const std::vector<uint8_t> bytes = Save();
    ASSERT_EQ(bytes.size(), 65548U + 3 * 40U);
    EXPECT_EQ(LeRead32(bytes.data()), 0x01020304U);
    EXPECT_EQ(LeRead32(bytes.data() + 4), static_cast<uint32_t>(-5));
    // The stage of column (x, y) is at 8 + y * 256 + x, after the two header words.
    EXPECT_EQ(bytes[8 + 10 * 256 + 10], 2);
    EXPECT_EQ(bytes[8 + 9 * 256 + 7], 12);
    EXPECT_EQ(LeRead32(bytes.data() + 65544), 3U);
    // y outer, x inner: (10, 10), (220, 10), (200, 200).
    const int expected[3][2] = {{10, 10}, {220, 10}, {200, 200}};
    for (int i = 0; i < 3; ++i) {
        // A site starts with its x and y as 32-bit values. The request record follows at byte 8
        // and holds the position once more in 16 bits, at its byte 24.
        const uint8_t* site = bytes.data() + 65548 + 40 * i;
        EXPECT_EQ(LeRead32(site), static_cast<uint32_t>(expected[i][0]));
        EXPECT_EQ(LeRead32(site + 4), static_cast<uint32_t>(expected[i][1]));
        EXPECT_EQ(LeRead16(site + 8 + 24), expected[i][0]); // the record's own x
    }
    const uint8_t* second = bytes.data() + 65548 + 40;
    EXPECT_EQ(LeRead16(second + 8 + 4), 2);        // amount
    EXPECT_EQ(LeRead16(second + 8 + 6), 1);        // moved
    EXPECT_EQ(LeRead16(second + 8 + 8), 2);        // source
    EXPECT_EQ(LeRead32(second + 8 + 12), 10800000U); // interval
    EXPECT_EQ(LeRead32(second + 8 + 16), 0x23456789U);
    EXPECT_EQ(LeRead32(second + 8 + 20), 1U);

    // Read into a fresh manager: the same bytes come back, and the list
    // follows the section's order.
    Manager->Clear();
    ASSERT_EQ(LoadConstructionSection(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(Save(), bytes);
    ASSERT_EQ(Manager->GetSiteList().size(), 3U);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Manager->GetSiteList()[i].X, expected[i][0]);
        EXPECT_EQ(Manager->GetSiteList()[i].Y, expected[i][1]);
    }
    EXPECT_EQ(Manager->GetSite(220, 10)->Elapsed, 0x123456789LL);

    // An empty section empties the manager.
    ASSERT_EQ(LoadConstructionSection(empty.data(), empty.size()), 1);
    EXPECT_EQ(Manager->CountSiteRecords(), 0U);
    EXPECT_TRUE(Manager->GetSiteList().empty());
    EXPECT_EQ(Manager->GetStage(10, 10), 0);
    EXPECT_EQ(Manager->HeaderWords[0], 0);
}

TEST_F(ConstructionSitesTest, DamagedSectionsAreRefusedWithNothingChanged)
{
    Place(kHighRise, 0, 30, 30);
    Place(kHighRise, 0, 40, 40);
    const std::vector<uint8_t> good = Save();
    ASSERT_EQ(good.size(), 65548U + 80U);

    struct Case {
        // The name appears in a failure message, and Damage changes a copy of the good section in
        // one way.
        const char* Name;
        void (*Damage)(std::vector<uint8_t>& bytes);
    };
    // The length must equal 65548 + 40 * count exactly, so a wrong count is refused in either
    // direction. A count of 0xFFFFFFFF times 40 does not fit in 32 bits, so that size must be
    // worked out in a wider type.
    const Case cases[] = {
        {"shorter than the fixed part", [](std::vector<uint8_t>& b) { b.resize(65547); }},
        {"cut inside a site", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); }},
        {"a byte too many", [](std::vector<uint8_t>& b) { b.push_back(0); }},
        {"count larger than the sites", [](std::vector<uint8_t>& b) { LeWrite32(b.data() + 65544, 3); }},
        {"count smaller than the sites", [](std::vector<uint8_t>& b) { LeWrite32(b.data() + 65544, 1); }},
        {"count near 2^32", [](std::vector<uint8_t>& b) { LeWrite32(b.data() + 65544, 0xFFFFFFFFU); }},
        {"x of 256", [](std::vector<uint8_t>& b) { LeWrite32(SiteField(b, 0, 0), 256); }},
        {"y of 256", [](std::vector<uint8_t>& b) { LeWrite32(SiteField(b, 1, 4), 256); }},
        {"x negative", [](std::vector<uint8_t>& b) { LeWrite32(SiteField(b, 1, 0), 0xFFFFFFFFU); }},
        {"one column twice", [](std::vector<uint8_t>& b) {
             // Site 0 is the one at (30, 30), so this gives two sites the same column.
             LeWrite32(SiteField(b, 1, 0), 30);
             LeWrite32(SiteField(b, 1, 4), 30);
         }},
    };
    // What the manager holds before each attempt: a third site and a stage.
    Place(kSuperHighRise, 2, 100, 100);
    Manager->Stages[StructColumnOffset(1, 1)] = 9;
    const std::vector<uint8_t> before = Save();
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.Damage(bytes);
        EXPECT_EQ(LoadConstructionSection(bytes.data(), bytes.size()), 0) << c.Name;
        EXPECT_EQ(Save(), before) << c.Name;
        EXPECT_EQ(Manager->GetSiteList().size(), 3U) << c.Name;
    }
    // Nothing without a manager.
    g_pConstructionManager = nullptr;
    EXPECT_EQ(LoadConstructionSection(good.data(), good.size()), 0);
    uint64_t written = 1;
    std::vector<uint8_t> out(good.size());
    EXPECT_EQ(SaveConstructionSection(out.data(), out.size(), &written), 0);
    EXPECT_EQ(written, 0U);
    g_pConstructionManager = Manager.get();
    // A destination too small is refused.
    EXPECT_EQ(SaveConstructionSection(out.data(), 65548, &written), 0);
}

// High bits in a stage byte do not make a section invalid; they are dropped on loading. 0xF7
// becomes 7 and 0x10 becomes 0.
TEST_F(ConstructionSitesTest, StageBytesAreKeptToTheirLowFourBits)
{
    std::vector<uint8_t> bytes = Save();
    bytes[8 + 5 * 256 + 6] = 0xF7;
    bytes[8 + 0] = 0x10;
    ASSERT_EQ(LoadConstructionSection(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(Manager->GetStage(6, 5), 7);
    EXPECT_EQ(Manager->Stages[StructColumnOffset(6, 5)], 7);
    EXPECT_EQ(Manager->Stages[0], 0);
}

TEST_F(ConstructionSitesTest, SectionSeventeenGoesThroughTheManagerOnceInstalled)
{
    Place(kHighRise, 0, 30, 30);
    // Installing connects section 17 to the manager, so the general section calls must give the
    // same bytes as Save: 65548 + 40 = 65588 for one site.
    InstallConstructionServices();
    EXPECT_EQ(GetSectionSize(17), 65588U);
    std::vector<uint8_t> bytes(2 * GetSectionSize(17));
    uint64_t size = 0;
    ASSERT_TRUE(SerializeSection(kConstructionSection, bytes.data(), &size));
    ASSERT_EQ(size, 65588U);
    bytes.resize(size);
    EXPECT_EQ(bytes, Save());

    Manager->Clear();
    ASSERT_TRUE(DeserializeSection(17, bytes.data(), bytes.size()));
    EXPECT_EQ(Manager->GetStage(30, 30), 2);
    ASSERT_NE(Manager->GetSite(30, 30), nullptr);
    // The site's x is little-endian and was 30, so its upper two bytes are 0. Setting the lower
    // two to 1 gives 1 + 256 = 257, outside the map.
    bytes[65548] = 0x01;
    bytes[65549] = 0x01; // x = 257
    EXPECT_FALSE(DeserializeSection(17, bytes.data(), bytes.size()));
    // Section handlers and installed steps are global, so both are undone here to keep them from
    // reaching later tests.
    RemoveConstructionServices();
    ResetSectionHandlers();
}

TEST_F(ConstructionSitesTest, ResetAndFreeAllSites)
{
    Place(kHighRise, 0, 30, 30);
    Manager->Stages[StructColumnOffset(7, 7)] = 6;
    Manager->HeaderWords[1] = 3;

    // Freeing the sites drops records and list but leaves every stage, even that of the building
    // whose site is gone. Reset below also clears the stages and header words.
    Manager->FreeAllSites();
    EXPECT_EQ(Manager->GetSite(30, 30), nullptr);
    EXPECT_TRUE(Manager->GetSiteList().empty());
    EXPECT_EQ(Manager->GetStage(7, 7), 6); // stages kept
    EXPECT_EQ(Manager->GetStage(30, 30), 2);

    Place(kHighRise, 0, 40, 40);
    Manager->Reset();
    EXPECT_EQ(Manager->GetSite(40, 40), nullptr);
    EXPECT_TRUE(Manager->GetSiteList().empty());
    EXPECT_EQ(Manager->GetStage(7, 7), 0);
    EXPECT_EQ(Manager->HeaderWords[1], 0);
}

} // namespace
