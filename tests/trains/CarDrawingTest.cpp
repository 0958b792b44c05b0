// The cars' world matrices and the draw items of a drawn train.
#include "TrainModelFixture.h"

#include "core/GameClockState.h"
#include "core/WorldPointers.h"
#include "math/Camera.h"
#include "render/DrawItem.h"
#include "render/GLib.h"
#include "render/ModelPool.h"
#include "trains/CarDrawing.h"
#include "trains/CarPasses.h"
#include "trains/StationStops.h"
#include "trains/TrainOperation.h"

#include <cmath>
#include <numbers>

namespace {

// Checks in two layers how a car's position becomes something drawn. The free tests feed path
// points and yaws straight into the angle and matrix maths. The fixture tests fill a
// CTrainOperation table by hand, prepare the matching model slots, call a draw or load routine,
// and read the result from the renderer's buckets or the slots. Drawing reaches the renderer
// through the global g_pGLib, so the fixture swaps in its own and puts the old one back. Buckets
// are emptied before a repeated draw, so that a count belongs to one case.
constexpr float kPi = std::numbers::pi_v<float>;

// Yaw is compared as a plain number, not as a heading: a turned car must give its yaw plus pi
// (pi/2 becomes 3 pi/2), and the equal heading -pi/2 would fail. A negative pitch lifts the local
// +z end.
struct MatrixCase {
    const char* name;
    float p1[3], p2[3];
    bool turned;
    float yaw, pitch;
};

TEST(CarWorldMatrixTest, AnglesAndTranslationFromThePathPoints)
{
    // The car's two path points 32 units apart; the world point of the
    // midpoint (4016, 5904, 160) is (2500, 100.3, -3680).
    const MatrixCase cases[] = {
        {"level, towards +x", {4000, 5904, 160}, {4032, 5904, 160}, false, kPi / 2, 0.0f},
        {"level, towards -y", {4016, 5888, 160}, {4016, 5920, 160}, false, kPi, 0.0f},
        {"level, towards +y", {4016, 5920, 160}, {4016, 5888, 160}, false, 0.0f, 0.0f},
        {"rising 32 units", {4000, 5904, 144}, {4032, 5904, 176}, false, kPi / 2, -kPi / 4},
        {"falling, turned", {4000, 5904, 176}, {4032, 5904, 144}, true, kPi / 2 + kPi, -kPi / 4},
        {"level, turned", {4000, 5904, 160}, {4032, 5904, 160}, true, 3 * kPi / 2, 0.0f},
    };
    for (const MatrixCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CarAngles a = CalcCarAngles(c.p1, c.p2, c.turned);
        EXPECT_NEAR(a.Yaw, c.yaw, 1e-5f);
        EXPECT_NEAR(a.Pitch, c.pitch, 1e-5f);
        const Matrix4 m = BuildCarWorldMatrix((c.p1[0] + c.p2[0]) / 2, (c.p1[1] + c.p2[1]) / 2,
                                              (c.p1[2] + c.p2[2]) / 2, a.Yaw, a.Pitch);
        // From the midpoint, x is 4016 x 0.625 - 10 = 2500, height is 160 x 0.625 + 0.3 = 100.3
        // and z is 10 - 5904 x 0.625 = -3680. The cases share this midpoint, so neither slope nor
        // turning may shift the car.
        EXPECT_NEAR(m.m[3][0], 2500.0f, 1e-3f);
        EXPECT_NEAR(m.m[3][1], 100.3f, 1e-3f);
        EXPECT_NEAR(m.m[3][2], -3680.0f, 1e-3f);
        // The car's local +z runs from its first path point to its second
        // in the world (map y is world -z; 32 map units are 20 world units).
        const float dx = (c.p2[0] - c.p1[0]) * 0.625f, dy = (c.p2[2] - c.p1[2]) * 0.625f;
        const float dz = -(c.p2[1] - c.p1[1]) * 0.625f;
        const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
        // Turning flips the whole axis, height included. The falling car has dy = -20, which times
        // -1 points upwards, so its pitch equals that of the rising car.
        const float sign = c.turned ? -1.0f : 1.0f;
        // Row 2 holds the image of local +z. Comparing it with a vector of length 1 also shows
        // that the matrix does not stretch the car along that axis.
        EXPECT_NEAR(m.m[2][0], sign * dx / len, 1e-5f);
        EXPECT_NEAR(m.m[2][1], sign * dy / len, 1e-5f);
        EXPECT_NEAR(m.m[2][2], sign * dz / len, 1e-5f);
    }
}

// For 6.25 and 0.05 the second angle counts as 6.333, so the mean is about 6.292, just past the
// seam. A plain average would give 3.15, almost the opposite heading.
TEST(CarWorldMatrixTest, YawsAverageOnTheCircle)
{
    struct Case {
        float a, b, mean;
    };
    // Either side of the +-pi seam and of the 0 / 2 pi seam: the mean lies at
    // the seam, not at the opposite heading that plain numbers give.
    const Case cases[] = {
        {kPi - 0.1f, -kPi + 0.1f, kPi},
        {-kPi + 0.1f, kPi - 0.1f, -kPi},
        {6.25f, 0.05f, 6.25f + (0.05f + 2 * kPi - 6.25f) / 2},
        {0.05f, 6.25f, 0.05f - (0.05f + 2 * kPi - 6.25f) / 2},
        {0.2f, 0.6f, 0.4f},
        {1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const float mean = MeanAngleOnCircle(c.a, c.b);
        // Compared as headings.
        EXPECT_NEAR(std::cos(mean), std::cos(c.mean), 1e-4f) << c.a << " " << c.b;
        // The cosine is the same for an angle and its negative, so the sine is needed to settle
        // the side. Together they accept pi and -pi as one heading.
        EXPECT_NEAR(std::sin(mean), std::sin(c.mean), 1e-4f) << c.a << " " << c.b;
    }
}

// A train table with train 0 placed: cars 32 units long in a row along x,
// car 0 in front (towards +x).
class CarDrawTest : public TrainModelTest {
protected:
    void SetUp() override
    {
        TrainModelTest::SetUp();
        ASSERT_TRUE(CreateModelPool());
        m_GLib = std::make_unique<GLib>();
        m_PreviousGLib = g_pGLib;
        m_PreviousDate = GameDate;
        g_pGLib = m_GLib.get();
        // The old pointer and date are already stored here, because TearDown runs even when this
        // assertion ends SetUp early.
        ASSERT_EQ(Models->LoadTrainModelArchives(), 1);
        Table = std::make_unique<CTrainOperation>();
    }
    // The global goes back before m_GLib is destroyed, so g_pGLib never points at a dead object.
    void TearDown() override
    {
        g_pGLib = m_PreviousGLib;
        GameDate = m_PreviousDate;
        m_GLib.reset();
        TrainModelTest::TearDown();
    }

    // Neighbouring cars share an end point. With cellX 100, car 0 is centred at 3216 with endA
    // 3232 and endB 3200, and car 1 has its endA at 3200. The cell row must leave room for the
    // train, as car k stands at cellX - k.
    void PlaceTrain(int train, int typeId, int cars, int cellX, int cellY, int level)
    {
        Table->slotType[train] = static_cast<uint8_t>(typeId);
        Table->typeId[train] = static_cast<uint16_t>(typeId);
        Table->placed[train] = 1;
        Table->formation[train] = static_cast<uint8_t>(cars);
        for (int k = 0; k < cars; ++k) {
            TrainCar& c = Table->Car(train, k);
            const float x = static_cast<float>((cellX - k) * 32 + 16), y = static_cast<float>(cellY * 32 + 16);
            const float z = static_cast<float>(level * 32);
            c.endA[0] = x + 16, c.endA[1] = y, c.endA[2] = z;
            c.endB[0] = x - 16, c.endB[1] = y, c.endB[2] = z;
        }
        // A failed assertion here leaves this helper, not the test that called it.
        ASSERT_TRUE(Models->PrepareTrainModelSlot(train, typeId, cars));
    }
    // Keeps the order of the bucket's list, which the tests rely on to find a night model or
    // container right behind its body.
    std::vector<const tagMODEL*> Items(int bucket) const
    {
        std::vector<const tagMODEL*> items;
        for (const tagMODEL* item : m_GLib->GetRenderer().Buckets.Buckets[bucket])
            items.push_back(item);
        return items;
    }
    void ClearItems()
    {
        for (int b = 0; b < kDrawBucketCount; ++b)
            ClearDrawBucket(&m_GLib->GetRenderer().Buckets, b);
    }
    // The hour must be set before UpdateSunLight, which derives the day or night state from it;
    // the assertion confirms that the switch took effect.
    void SetNight(bool night)
    {
        GameDate.Hour = night ? 22 : 12;
        CCamera camera;
        m_GLib->UpdateSunLight(camera);
        ASSERT_EQ(m_GLib->GetDaytime(), night ? 0 : 1);
    }

    std::unique_ptr<CTrainOperation> Table;
    // Window bounds are cell numbers and include both ends, so 0 to 255 covers the map.
    const CarDrawWindow kWholeMap{0, 0, 255, 255};

private:
    std::unique_ptr<GLib> m_GLib;
    GLib* m_PreviousGLib = nullptr;
    GameDateRecord m_PreviousDate{};
};

TEST_F(CarDrawTest, ADrawnTrainSubmitsEachCarToTheFrameBucket)
{
    PlaceTrain(0, 0, 4, 100, 50, 5);
    const TrainModelSlot& slot = *Models->Slot(0);
    for (bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        SetNight(night);
        ClearItems();
        DrawTrains(*Models, *Table, kWholeMap, -1);
        // Starting at 1 takes the cars' bucket to be number 0; a car sent to another bucket fails
        // here.
        for (int b = 1; b < kDrawBucketCount; ++b)
            EXPECT_TRUE(Items(b).empty()) << b;
        const std::vector<const tagMODEL*> items = Items(kCarDrawBucket);
        // Body models of cab, middle, middle, cab; the cabs' night models at
        // night, each right after its body.
        std::vector<const CXModel*> expected = {slot.Models[0].Body};
        // Four cars give four items by day and six at night: body, night, middle, middle, body,
        // night.
        if (night)
            expected.push_back(slot.Models[0].Night);
        expected.insert(expected.end(), {slot.Models[1].Body, slot.Models[1].Body, slot.Models[0].Body});
        if (night)
            expected.push_back(slot.Models[0].Night);
        ASSERT_EQ(items.size(), expected.size());
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(i);
            const tagMODEL* item = items[i];
            EXPECT_EQ(item->Model, expected[i]);
            const bool nightModel = item->Model == slot.Models[0].Night;
            EXPECT_EQ(item->Flags, nightModel ? kCarNightDrawFlags : kCarDrawFlags);
            EXPECT_EQ(item->LightOnMinute, 1080);
            EXPECT_EQ(item->LightOffMinute, 330);
            EXPECT_EQ(item->FadeIn, 30);
            EXPECT_EQ(item->FadeOut, 30);
            EXPECT_EQ(item->Tint, 0u);
            EXPECT_EQ(item->Opacity, 1.0f);
            EXPECT_EQ(item->SortDistance, 0.0f);
        }
        // Car 0 at cell (100, 50) level 5: world (20 x 100 + 0.625 x 16 -
        // 10, 100.3, ...); the turned last car faces the other way.
        EXPECT_NEAR(items[0]->World[12], 2000.0f, 1e-3f);
        EXPECT_NEAR(items[0]->World[13], 100.3f, 1e-3f);
        EXPECT_NEAR(items[0]->World[14], -1000.0f, 1e-3f);
        // Local +z runs from endA to endB, here from x + 16 to x - 16, hence -1 for the front car.
        EXPECT_NEAR(items[0]->World[8], -1.0f, 1e-5f);
        // At night the last item is the rear cab's night model, so this also checks that it is
        // turned along with its body.
        EXPECT_NEAR(items.back()->World[8], 1.0f, 1e-5f);
    }
}

// Train 2 is never counted. The whole map gives 4 + 3 = 7 items, and the 0 to 40 window gives 3
// although train 2's cells lie inside it.
TEST_F(CarDrawTest, WindowHeightCutReentryAndCabView)
{
    PlaceTrain(0, 0, 4, 100, 50, 5);
    PlaceTrain(1, 1, 3, 20, 20, 15);
    PlaceTrain(2, 1, 2, 30, 30, 16); // above the full level cut of 15
    struct Case {
        const char* name;
        CarDrawWindow window;
        int hidden;
        uint8_t phase;
        uint8_t lead;
        uint8_t offMapCar; // car 1 of train 0 off the map
        size_t items;
    };
    // In phase 4 the lead car and its neighbour towards the middle are drawn, even with car 1
    // flagged off the map: 2 + 3 = 5. In phase 7 the flag hides car 1 again: 3 + 3 = 6.
    const Case cases[] = {
        {"whole map", {0, 0, 255, 255}, -1, 0, 0, 0, 7},
        {"train 1 only", {0, 0, 40, 40}, -1, 0, 0, 0, 3},
        {"window edge inclusive: car 3 of train 0 at x 97", {97, 50, 97, 50}, -1, 0, 0, 0, 1},
        {"cab view hides train 0", {0, 0, 255, 255}, 0, 0, 0, 0, 3},
        {"a car off the map", {0, 0, 255, 255}, -1, 0, 0, 1, 6},
        {"re-entry phase 4, lead car 0: cars 0 and 1", {0, 0, 255, 255}, -1, 4, 0, 1, 5},
        {"re-entry phase 4, lead car 3: cars 2 and 3", {0, 0, 255, 255}, -1, 4, 3, 1, 5},
        {"re-entry over (phase 7): off-map flags count", {0, 0, 255, 255}, -1, 7, 0, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Daylight keeps the count at one item per car, since night models would add to it.
        SetNight(false);
        ClearItems();
        // All three fields are written for each case, so nothing carries over from the one before.
        Table->offMapPhase[0] = c.phase;
        Table->leadCar[0] = c.lead;
        Table->carOffMap[0][1] = c.offMapCar;
        DrawTrains(*Models, *Table, c.window, c.hidden);
        EXPECT_EQ(Items(kCarDrawBucket).size(), c.items);
    }
}

TEST_F(CarDrawTest, TurnedCarOnAReversedTrainUsesItsEntryAgain)
{
    // Type 3: entry 0 turns into entry 1 and back.
    PlaceTrain(0, 3, 3, 100, 50, 5);
    const TrainModelSlot& slot = *Models->Slot(0);
    struct Case {
        bool reversed;
        int car;
        int entry;
        float axisX; // the world x of the car's local +z
    };
    // The reversed flag swaps the model entry but not the heading. Car 2 is the turned last car:
    // it takes entry 1 normally, and on a reversed train the second swap leads back to entry 0,
    // while its axis stays at +1.
    const Case cases[] = {
        {false, 0, 0, -1.0f}, {false, 2, 1, 1.0f}, {true, 0, 1, -1.0f}, {true, 2, 0, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reversed << " car " << c.car);
        Models->SetTrainModelReversed(0, c.reversed ? 1 : 0);
        ClearItems();
        DrawTrainCar(*Models, *Table, 0, kWholeMap, c.car);
        const std::vector<const tagMODEL*> items = Items(kCarDrawBucket);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]->Model, slot.Models[c.entry].Body);
        EXPECT_NEAR(items[0]->World[8], c.axisX, 1e-5f);
    }
}

TEST_F(CarDrawTest, MaterialLoadSpreadOverTheCarModels)
{
    // A three-car material train with two units a car: its load fills the
    // cars in order, and each car's share is what its model slot shows.
    TrainTypeRecord* type = FindTrainType(0);
    ASSERT_NE(type, nullptr);
    type->trainClass = 6;
    const int32_t capacity[3] = {2, 2, 2};
    // Formations are indexed by car count less one, so entry 2 is the three-car formation.
    std::copy(std::begin(capacity), std::end(capacity), type->formations[2].capacity);
    PlaceTrain(0, 0, 3, 100, 50, 5);
    CTrainOperation* previousTable = g_pTrainOperation;
    CTrainModelManager* previousModels = g_pTrainModelManager;
    // RefreshCarLoads receives just a train number and finds the table and the models through
    // these globals. The checks up to the restore are EXPECTs, so a failed one still lets the old
    // pointers return.
    g_pTrainOperation = Table.get();
    g_pTrainModelManager = Models.get();
    struct Case {
        int16_t load;
        uint8_t cars[3];
    };
    // A load of 3 puts 2 units in car 0, the remaining 1 in car 1 and none in car 2. A load of 9
    // stops at the capacity of 6, and a negative load counts as empty.
    const Case cases[] = {{0, {0, 0, 0}}, {3, {2, 1, 0}}, {6, {2, 2, 2}}, {9, {2, 2, 2}}, {-4, {0, 0, 0}}};
    for (const Case& c : cases) {
        Table->stopRecords[0].freightLoad = c.load;
        RefreshCarLoads(0);
        const TrainModelSlot& slot = *Models->Slot(0);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(slot.CarLoads[k], c.cars[k]) << c.load << " car " << k;
    }
    // A passenger train's cars carry nothing.
    type->trainClass = 0;
    // With this load a material train would show 2 in car 0, so the 0 expected below depends on
    // the train class.
    Table->stopRecords[0].freightLoad = 6;
    Models->Slot(0)->CarLoads[0] = 0;
    RefreshCarLoads(0);
    EXPECT_EQ(Models->Slot(0)->CarLoads[0], 0);
    g_pTrainOperation = previousTable;
    g_pTrainModelManager = previousModels;
}

TEST_F(CarDrawTest, ContainersByLoad)
{
    PlaceTrain(0, 0, 2, 100, 50, 5);
    TrainModelSlot& slot = *Models->Slot(0);
    slot.ContainerKinds[0] = 2;
    struct Case {
        uint8_t load;
        const CXModel* container;
    };
    // The second argument of ContainerModel is the load less one. Loads 0 and 3 have no container,
    // which leaves the body alone in the bucket.
    const Case cases[] = {
        {0, nullptr},
        {1, Models->ContainerModel(2, 0)},
        {2, Models->ContainerModel(2, 1)},
        {3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.load));
        slot.CarLoads[0] = c.load;
        ClearItems();
        DrawTrainCar(*Models, *Table, 0, kWholeMap, 0);
        const std::vector<const tagMODEL*> items = Items(kCarDrawBucket);
        ASSERT_EQ(items.size(), c.container ? 2u : 1u);
        if (c.container) {
            EXPECT_EQ(items[1]->Model, c.container);
            EXPECT_EQ(items[1]->LightOffMinute, 360);
            EXPECT_EQ(items[1]->Flags, kCarDrawFlags);
        }
    }
}

TEST_F(CarDrawTest, CarAtAPoseOfAnEdgeVehicle)
{
    ASSERT_TRUE(Models->PrepareTrainModelSlot(kEdgeVehicleModelSlotBase + 3, 1, 2));
    // The pose comes in as arguments, so no train table is involved. The height of 192 becomes 192
    // x 0.625 + 0.3 = 120.3.
    DrawCarAtPose(*Models, kWholeMap, kEdgeVehicleModelSlotBase + 3, 1, 3216, 1616, 192, kPi);
    const std::vector<const tagMODEL*> items = Items(kCarDrawBucket);
    ASSERT_EQ(items.size(), 1u);
    // Car 1 of two is the cab turned: yaw pi + pi, pitch 0.
    EXPECT_EQ(items[0]->Model, Models->Slot(kEdgeVehicleModelSlotBase + 3)->Models[0].Body);
    EXPECT_NEAR(items[0]->World[8], 0.0f, 1e-5f);
    // The half turn brings the yaw to 2 pi, so local +z points to world +z; without it this would
    // be -1.
    EXPECT_NEAR(items[0]->World[10], 1.0f, 1e-5f);
    EXPECT_NEAR(items[0]->World[13], 120.3f, 1e-3f);
}

} // namespace
