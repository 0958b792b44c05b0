// The build tool's structure placement: the refusal chain of one press in
// its order, the exclusive airport tests, the fifth port, materials dropped
// into a yard, the booking with the property record and the company's flag,
// the construction site of a tall building, and map construction's area
// fill.
#include "platform/PlatRand.h"
#include "sim/AreaStats.h"
#include "sim/EventRoute.h"
#include "sim/EventSlot.h"
#include "sim/PropertyTable.h"
#include "construction/BuildModeFixture.h"
#include "construction/BuildToolMaterials.h"
#include "world/ConstructionManager.h"
#include "world/ConstructionMaterials.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "construction/BuildPlacement.h"

#include "render/ConstructionPreviews.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kStructModeX = 100;
constexpr int kStructModeY = 100;
constexpr int kStructModeShop = 21;     // a convenience store: 1 x 1, the company's, 10 units of material
constexpr int kStructModeHouse = 11;    // a house: nobody's property
constexpr int kStructModeTower = 19;    // a high-rise, built through a construction site
constexpr int kStructModeAirport = 34;
constexpr int kStructModePort = 28;
constexpr int kStructModeShopMaterials = 10;

int& StructModeConstructionFlag()
{
    static int flag = 0;
    return flag;
}
int StructModeConstructionMode() { return StructModeConstructionFlag(); }

class BuildStructureModeTest : public BuildModeTest {
protected:
    void SetUp() override
    {
        BuildModeTest::SetUp();
        m_Properties.assign(std::begin(g_PropertyTable), std::end(g_PropertyTable));
        m_City = g_CityStats;
        m_Placement = g_BuildPlacementCursor;
        m_Manager = g_pConstructionManager;
        g_CityStats = {};
        Sites = std::make_unique<CConstructionManager>();
        g_pConstructionManager = Sites.get();
        StructModeConstructionFlag() = 0;
        g_GameHooks.IsMapConstructionMode = StructModeConstructionMode;
        Ui.Top(kConstructionWindow);
        g_BuildTool.ConstructionSubMode = 0;
        PointAt(kStructModeX, kStructModeY);
        Choose(kStructModeShop, 0);
    }
    void TearDown() override
    {
        g_pConstructionManager = m_Manager;
        g_BuildPlacementCursor = m_Placement;
        g_CityStats = m_City;
        std::copy(m_Properties.begin(), m_Properties.end(), std::begin(g_PropertyTable));
        BuildModeTest::TearDown();
    }
    void Choose(int category, int index, int direction = 0)
    {
        g_BuildTool.ItemCategory = category;
        g_BuildTool.ItemIndex = index;
        g_BuildTool.ItemDirection = direction;
        SettleMode(kBuildModeStructure);
    }
    void Press(int command = 1)
    {
        BuildModeRecorder::Messages().clear();
        BuildModeRecorder::Clicks() = 0;
        Command = command;
        ExecuteBuildTool();
    }
    // Map construction: money and materials are no object.
    void MapConstruction()
    {
        StructModeConstructionFlag() = 1;
        g_SandboxMode = 1;
    }
    // A 2 x 2 material yard with its corner at (x, y) on the ground, each
    // cell holding `units`.
    void Yard(int x, int y, int units)
    {
        ASSERT_EQ(PlaceMaterialYard(World.Grid.get(), 0, 13, 0, x, y, 2), 0);
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                At(2, x - dx, y - dy).Index = static_cast<uint8_t>(units);
    }
    int YardUnits(int x, int y)
    {
        int units = 0;
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                units += At(2, x - dx, y - dy).Index;
        return units;
    }
    static uint8_t CellFlags(int x, int y) { return g_CellFlagTable[StructColumnOffset(x, y)]; }
    static const PropertyRecord& Property(int x, int y) { return g_PropertyTable[PropertyCellIndex(x, y)]; }

    std::unique_ptr<CConstructionManager> Sites;

private:
    std::vector<PropertyRecord> m_Properties;
    CityStatsState m_City{};
    BuildPlacementCursor m_Placement{};
    CConstructionManager* m_Manager = nullptr;
};

TEST_F(BuildStructureModeTest, OnePressPostsTheFirstRefusalOfTheChain)
{
    struct Case {
        const char* Name;
        int Ground;      // terrain level of the cursor cell
        int Cut;         // height cut level, -1 for none
        bool Company;    // the company's shop already stands at the cursor
        bool AirportMet; // the last preview touched the airport
        bool Yard;       // a yard with enough material stands nearby
        bool MapMode;
        std::pair<int, int> Refusal; // {0, 0}: placed
    } cases[] = {
        {"company property first", 1, -1, true, true, false, false, {3, 33}},
        {"water", 1, -1, false, true, false, false, {3, 14}},
        {"below ground", 3, 2, false, true, false, false, {3, 2}},
        {"above ground", 2, 4, false, true, false, false, {3, 5}},
        {"airport in the way", 2, -1, false, true, false, false, {1, 20}},
        {"no materials", 2, -1, false, false, false, false, {3, 1}},
        {"map construction needs none", 2, -1, false, false, false, true, {0, 0}},
        {"materials at hand", 2, -1, false, false, true, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        World.Grid->Cell(2, kStructModeX, kStructModeY) = kEmptyStructCell;
        StructModeConstructionFlag() = c.MapMode ? 1 : 0;
        FlatCell(kStructModeX, kStructModeY, c.Ground);
        Options.Flags.erase(12);
        if (c.Cut >= 0)
            HeightCutAt(c.Cut);
        if (c.Company) {
            World.PlaceOwner(2, kStructModeX, kStructModeY, kStructModeShop, 0, 0);
            g_CellFlagTable[StructColumnOffset(kStructModeX, kStructModeY)] = kCellOwnedFlag;
        }
        if (c.Yard)
            Yard(kStructModeX - 3, kStructModeY, 8);
        g_CostEstimate.Last.AirportMet = c.AirportMet ? 1 : 0;
        Choose(kStructModeShop, 0);
        const int64_t cash = Cash();

        Press();

        if (c.Refusal.first != 0) {
            EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{c.Refusal}));
            EXPECT_EQ(Cash(), cash);
            EXPECT_EQ(Clicks(), 0);
        } else {
            EXPECT_TRUE(Messages().empty());
            EXPECT_EQ(At(2, kStructModeX, kStructModeY).Kind, kStructModeShop);
            EXPECT_EQ(Clicks(), 1);
        }
        g_CellFlagTable[StructColumnOffset(kStructModeX, kStructModeY)] = 0;
    }

    // A material yard may go below ground; it goes straight to the
    // approach test, so even the airport flag lets it pass.
    World.Grid->Cell(2, kStructModeX, kStructModeY) = kEmptyStructCell;
    FlatCell(kStructModeX, kStructModeY, 3);
    HeightCutAt(2);
    g_CostEstimate.Last.AirportMet = 1;
    Choose(kKindMaterialYard, 13);
    Press();
    EXPECT_TRUE(Messages().empty());
}

// A material yard takes no material: in a game the first one can be built
// where nothing lies yet.
TEST_F(BuildStructureModeTest, AMaterialYardIsBuiltInAGameWithNoMaterialAround)
{
    World.Grid->Cell(2, kStructModeX, kStructModeY) = kEmptyStructCell;
    StructModeConstructionFlag() = 0;
    FlatCell(kStructModeX, kStructModeY, 2);
    Options.Flags.erase(12);
    g_CostEstimate.Last.AirportMet = 0;
    Choose(kKindMaterialYard, 13);
    const int64_t cash = Cash();

    Press();

    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(At(2, kStructModeX, kStructModeY).Kind, kKindMaterialYard);
    EXPECT_LT(Cash(), cash);
}

// Every frame's evaluation publishes the ghost: the chosen item at the
// cursor, marked when it cannot stand there; a placement hides it.
TEST_F(BuildStructureModeTest, TheEvaluationPublishesTheGhostAndAPlacementHidesIt)
{
    World.Grid->Cell(2, kStructModeX, kStructModeY) = kEmptyStructCell;
    StructModeConstructionFlag() = 1;
    FlatCell(kStructModeX, kStructModeY, 2);
    Options.Flags.erase(12);
    g_CostEstimate.Last.AirportMet = 0;
    Choose(kStructModeShop, 0);
    g_BuildPreview = {};

    Press(0);
    EXPECT_EQ(g_BuildPreview.Mode, kBuildPreviewStructure);
    EXPECT_EQ(g_BuildPreview.Kind, kStructModeShop);
    EXPECT_EQ(g_BuildPreview.Index, 0);
    EXPECT_EQ(g_BuildPreview.X, kStructModeX);
    EXPECT_EQ(g_BuildPreview.Y, kStructModeY);
    EXPECT_EQ(g_BuildPreview.State, 0);

    Press();
    EXPECT_EQ(At(2, kStructModeX, kStructModeY).Kind, kStructModeShop);
    EXPECT_EQ(g_BuildPreview.Mode, kBuildPreviewNone);

    // The next frame's evaluation shows the ghost again.
    Press(0);
    EXPECT_EQ(g_BuildPreview.Mode, kBuildPreviewStructure);
}

TEST_F(BuildStructureModeTest, TheAirportTestsAreExclusiveAndAFifthPortIsRefused)
{
    struct Case {
        const char* Name;
        int Category;
        int Ground;
        int Airports;
        int Ports;
        std::pair<int, int> Refusal;
    } cases[] = {
        {"second airport", kStructModeAirport, 3, 1, 0, {1, 22}},
        {"airport off level 2", kStructModeAirport, 3, 0, 0, {1, 21}},
        {"fifth port", kStructModePort, 2, 0, 4, {1, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FlatCell(kStructModeX, kStructModeY, c.Ground);
        g_CityStats.AirportCount = c.Airports;
        g_CityStats.PortCount = c.Ports;
        g_BuildPlacementCursor = {};
        Choose(c.Category, 0);
        Press();
        EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{c.Refusal}));
        EXPECT_EQ(At(2, kStructModeX, kStructModeY).Kind, kKindEmpty);
        EXPECT_EQ(At(3, kStructModeX, kStructModeY).Kind, kKindEmpty);
        // The preview is refreshed even so.
        EXPECT_EQ(g_BuildPlacementCursor.Pending, 1);
        EXPECT_EQ(g_BuildPlacementCursor.Kind, c.Category);
    }
}

// A placed airport is counted by the area statistics at once, without
// waiting for their next pass: the airport cell is known and a second
// airport is refused straight away.
TEST_F(BuildStructureModeTest, APlacedAirportIsCountedAtOnce)
{
    // The jet's slot and route, which the airport's route test lays.
    KeptGlobals kept;
    kept.Keep(g_EventSlots, g_EventRouteX, g_EventRouteY, g_EventRouteH);
    MapConstruction();
    Choose(kStructModeAirport, 0);
    Press();
    ASSERT_TRUE(Messages().empty());
    ASSERT_EQ(At(2, kStructModeX, kStructModeY).Kind, kStructModeAirport);
    EXPECT_EQ(g_CityStats.AirportCount, 1);
    EXPECT_EQ(g_AirportCell.X, kStructModeX);
    EXPECT_EQ(g_AirportCell.Y, kStructModeY);

    PointAt(kStructModeX - 40, kStructModeY - 40);
    Press();
    EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{{1, 22}}));
}

// While a map is built with area building on, houses leave the area
// selection switched on. An item placed one at a time still meets every test
// of a single placement, on the press that would have fixed a corner and on
// the one that would have closed the rectangle.
TEST_F(BuildStructureModeTest, AnItemPlacedAloneKeepsItsTestsWhateverTheAreaSelectionHolds)
{
    struct Case {
        const char* Name;
        int Category;
        int Ground;
        int Airports;
        int Ports;
        int Stage; // where the houses left the selection
        std::pair<int, int> Refusal;
    } cases[] = {
        {"second airport", kStructModeAirport, 2, 1, 0, 0, {1, 22}},
        {"second airport, a corner fixed", kStructModeAirport, 2, 1, 0, 1, {1, 22}},
        {"airport off level 2", kStructModeAirport, 3, 0, 0, 0, {1, 21}},
        {"fifth port", kStructModePort, 2, 0, 4, 0, {1, 30}},
        {"shop in the water", kStructModeShop, 1, 0, 0, 0, {3, 14}},
    };
    MapConstruction();
    Options.Flags.insert(79);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FlatCell(kStructModeX, kStructModeY, c.Ground);
        g_CityStats.AirportCount = c.Airports;
        g_CityStats.PortCount = c.Ports;
        Selector.Mode = 1;
        Selector.Stage = c.Stage;
        Selector.CornerX[0] = Selector.CornerX[1] = kStructModeX - 2;
        Selector.CornerY[0] = Selector.CornerY[1] = kStructModeY - 2;
        Choose(c.Category, 0);
        for (int press = 0; press < 2; ++press) {
            Press();
            EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{c.Refusal})) << "press " << press;
            EXPECT_EQ(Clicks(), 0);
        }
        EXPECT_EQ(Selector.Stage, c.Stage) << "no corner was clicked";
        for (int level = 1; level <= 3; ++level)
            for (int x = kStructModeX - 3; x <= kStructModeX; ++x)
                for (int y = kStructModeY - 3; y <= kStructModeY; ++y)
                    EXPECT_EQ(At(level, x, y).Kind, kKindEmpty) << x << "," << y << " level " << level;
    }
    // Without a refusal the item stands at the cursor alone.
    FlatCell(kStructModeX, kStructModeY, 2);
    Selector.Mode = 1;
    Selector.Stage = 0;
    g_CityStats.PortCount = 0;
    Choose(kStructModeShop, 0);
    Press();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(At(2, kStructModeX, kStructModeY).Kind, kStructModeShop);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(BuildStructureModeTest, MaterialsDroppedFillAnEmptyYardCellAndEmptyAFullOne)
{
    Yard(kStructModeX, kStructModeY, 0);
    World.PlaceOwner(2, 51, 40, kKindFactory, 0, 0, 2, 1);
    World.PlaceYardCell(2, 50, 42, kKindFactory, 3, 0x81, 0x02);
    Choose(kKindMaterialYard, 8);
    const int64_t cash = Cash();

    PointAt(kStructModeX - 1, kStructModeY);
    Press();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(At(2, kStructModeX - 1, kStructModeY).Index, 8) << "the clicked cell, not the yard's corner";
    EXPECT_EQ(YardUnits(kStructModeX, kStructModeY), 8);
    EXPECT_EQ(Clicks(), 1);
    Press();
    EXPECT_EQ(YardUnits(kStructModeX, kStructModeY), 0);
    Press(0);
    EXPECT_EQ(Clicks(), 0) << "no press, no drop";

    for (const auto& cell : {std::pair<int, int>{50, 42}, {kStructModeX + 5, kStructModeY}}) {
        SCOPED_TRACE(testing::Message() << "cell " << cell.first << ", " << cell.second);
        PointAt(cell.first, cell.second);
        Press();
        EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{{3, 25}}));
        EXPECT_EQ(Clicks(), 0);
    }
    EXPECT_EQ(At(2, 50, 42).Index, 3);
    EXPECT_EQ(Cash(), cash) << "no money moves";
}

TEST_F(BuildStructureModeTest, APlacementIsBookedRecordedAndTakesItsMaterials)
{
    Yard(kStructModeX - 3, kStructModeY, 8);
    g_CostEstimate.Last.Total = 29'000; // the clearing the window showed
    g_BuildCostTotal = 30'000;
    g_CellFlagTable[StructColumnOffset(kStructModeX, kStructModeY)] = 0;
    StaleRealEstateEntry(1, 1);
    const int64_t cash = Cash();

    Press();

    ASSERT_TRUE(Messages().empty());
    EXPECT_EQ(At(2, kStructModeX, kStructModeY).Kind, kStructModeShop);
    EXPECT_EQ(Cash(), cash - 1'000 - 29'000);
    EXPECT_EQ(YardUnits(kStructModeX - 3, kStructModeY), 4 * 8 - kStructModeShopMaterials);
    EXPECT_EQ(CellFlags(kStructModeX, kStructModeY) & kCellOwnedFlag, kCellOwnedFlag);
    const PropertyRecord& record = Property(kStructModeX, kStructModeY);
    EXPECT_EQ(record.Present, 1);
    EXPECT_EQ(record.Kind, kStructModeShop);
    EXPECT_EQ(record.Level, 2);
    EXPECT_EQ(record.BookValue, 3) << "price and clearing, in units of 10,000";
    // The real-estate list is rebuilt: the new shop is its only entry.
    EXPECT_EQ(RealEstateListed(), (std::vector<std::pair<int, int>>{{kStructModeX, kStructModeY}}));

    // A house belongs to nobody: its column loses the company's flag.
    PointAt(kStructModeX + 4, kStructModeY);
    g_CellFlagTable[StructColumnOffset(kStructModeX + 4, kStructModeY)] = kCellOwnedFlag;
    Choose(kStructModeHouse, 0);
    Press();
    ASSERT_TRUE(Messages().empty());
    EXPECT_EQ(At(2, kStructModeX + 4, kStructModeY).Kind, kStructModeHouse);
    EXPECT_EQ(CellFlags(kStructModeX + 4, kStructModeY) & kCellOwnedFlag, 0);
    EXPECT_EQ(Property(kStructModeX + 4, kStructModeY).Present, 0);

    // Without the money nothing is built.
    PointAt(kStructModeX + 8, kStructModeY);
    SetCash(29'999);
    Press();
    EXPECT_EQ(Messages(), (std::vector<std::pair<int, int>>{{3, 8}}));
    EXPECT_EQ(At(2, kStructModeX + 8, kStructModeY).Kind, kKindEmpty);
}

TEST_F(BuildStructureModeTest, ATallBuildingStartsAConstructionSiteWhateverTheCashInMapConstruction)
{
    MapConstruction();
    SetCash(0);
    g_BuildCostTotal = 5'000;
    Choose(kStructModeTower, 0);

    Press();

    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(At(2, kStructModeX, kStructModeY).Kind, kStructModeTower);
    ASSERT_NE(Sites->GetSite(kStructModeX, kStructModeY), nullptr);
    EXPECT_EQ(Sites->GetStage(kStructModeX, kStructModeY), kConstructionStartStage);
    EXPECT_EQ(Sites->GetSiteList().size(), 1u);
}

TEST_F(BuildStructureModeTest, MapConstructionFillsTheRectangleOnDryGroundOnly)
{
    MapConstruction();
    Options.Flags.insert(79);
    Selector.Mode = 1;
    Selector.Stage = 1;
    Selector.CornerX[0] = 40;
    Selector.CornerY[0] = 60;
    Selector.CornerX[1] = 43;
    Selector.CornerY[1] = 61;
    FlatCell(41, 60, 1);                                     // water
    World.PlaceOwner(2, 42, 61, kKindStation, 5, 0);         // a station stays
    World.PlaceOwner(2, 43, 60, kStructModeShop, 0, 0);      // a shop gives way
    g_CellFlagTable[StructColumnOffset(43, 60)] = kCellOwnedFlag;
    StaleRealEstateEntry(43, 60);
    Choose(kStructModeHouse, 1);

    Press();

    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Selector.Stage, 0) << "the rectangle was taken";
    int houses = 0;
    for (int x = 40; x <= 43; ++x)
        for (int y = 60; y <= 61; ++y)
            houses += At(2, x, y).Kind == kStructModeHouse ? 1 : 0;
    EXPECT_EQ(houses, 6);
    EXPECT_EQ(At(2, 41, 60).Kind, kKindEmpty);
    EXPECT_EQ(At(1, 41, 60).Kind, kKindEmpty);
    EXPECT_EQ(At(2, 42, 61).Kind, kKindStation);
    EXPECT_EQ(At(2, 43, 60).Index, 1);
    EXPECT_EQ(CellFlags(43, 60) & kCellOwnedFlag, 0);
    EXPECT_EQ(Clicks(), 6);
    // The real-estate list is rebuilt without the shop that gave way.
    EXPECT_TRUE(RealEstateListed().empty());

    // The first press of a new rectangle fixes a corner only.
    Press();
    EXPECT_EQ(Selector.Stage, 1);
    EXPECT_EQ(Clicks(), 0);

    // With no selection under way the press builds at the cursor alone.
    Selector.Mode = 0;
    Press();
    EXPECT_EQ(At(2, kStructModeX, kStructModeY).Kind, kStructModeHouse);
    EXPECT_EQ(Clicks(), 1);
}

// With the varied fill each cell draws its direction and then its variant:
// low buildings of the first twelve but the seventh, some cells left empty.
// Each is recorded as a property, none as the company's.
TEST_F(BuildStructureModeTest, AVariedFillDrawsEachCellsVariantAndRecordsTheProperties)
{
    constexpr int kStructModeLowBuilding = 17;
    MapConstruction();
    Options.Flags.insert(79);
    Options.Flags.insert(80);
    Selector.Mode = 1;
    Selector.Stage = 1;
    Selector.CornerX[0] = 40;
    Selector.CornerY[0] = 60;
    Selector.CornerX[1] = 49;
    Selector.CornerY[1] = 61;
    for (int x = 40; x <= 49; ++x)
        g_CellFlagTable[StructColumnOffset(x, 60)] = kCellOwnedFlag;
    Choose(kStructModeLowBuilding, 0);
    PlatSrand(7);

    Press();

    int placed = 0;
    std::vector<int> variants;
    for (int x = 40; x <= 49; ++x) {
        for (int y = 60; y <= 61; ++y) {
            const StructCell& cell = At(2, x, y);
            if (cell.Kind == kKindEmpty)
                continue;
            SCOPED_TRACE(testing::Message() << "cell " << x << ", " << y);
            ASSERT_EQ(cell.Kind, kStructModeLowBuilding);
            EXPECT_LT(cell.Index, 12);
            EXPECT_NE(cell.Index, 6);
            variants.push_back(cell.Index);
            ++placed;
            EXPECT_EQ(Property(x, y).Present, 1);
            EXPECT_EQ(Property(x, y).Index, cell.Index);
            EXPECT_EQ(CellFlags(x, y) & kCellOwnedFlag, 0);
        }
    }
    EXPECT_GT(placed, 0);
    EXPECT_LT(placed, 20) << "draws of 12 and above leave their cell empty";
    EXPECT_EQ(Clicks(), placed);
    EXPECT_NE(std::count(variants.begin(), variants.end(), variants.front()), static_cast<long>(variants.size()));
}

TEST_F(BuildStructureModeTest, MaterialsAreCountedAndTakenFromTheYardsInReach)
{
    EXPECT_EQ(HasMaterialsFor(kStructModeShop, 0, kStructModeX, kStructModeY, 2), 0);
    EXPECT_EQ(HasMaterialsFor(1, 0, kStructModeX, kStructModeY, 2), 1) << "a tree needs none";
    Yard(kStructModeX - 3, kStructModeY, 2);
    EXPECT_EQ(HasMaterialsFor(kStructModeShop, 0, kStructModeX, kStructModeY, 2), 0) << "8 of 10 units";
    At(2, kStructModeX - 3, kStructModeY).Index = 4;
    EXPECT_EQ(HasMaterialsFor(kStructModeShop, 0, kStructModeX, kStructModeY, 2), 1);
    ConsumeMaterialsFor(kStructModeShop, 0, kStructModeX, kStructModeY, 2);
    EXPECT_EQ(YardUnits(kStructModeX - 3, kStructModeY), 0);
    EXPECT_EQ(g_MaterialTransportGate, 0);
}

} // namespace
