// The train queries of the camera and the fares: capacity rates and
// formation capacities, the cab-view check, the lead car, and the camera
// poses at a car and at the middle of a train.
#include "support/OpenWindowSet.h"
#include "TrainPoseModels.h"
#include "TrainSectionFixture.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "trains/TrainPoses.h"
#include "ui/CabView.h"
#include "ui/TrainCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace {

using namespace TrainSectionTesting;

constexpr float kPosePi = std::numbers::pi_v<float>;

// Holds the ids of the windows that count as open. It lives outside the fixture, so SetUp and each
// row of the cab-view check empty it before use.
OpenWindowSet g_PoseOpenWindows;
int g_PoseToolsClosed = 1;

// Gives each test its own train table behind g_pTrainOperation and puts the globals it touches
// back afterwards. gtest calls TearDown before the fixture's members are destroyed, so the global
// pointer has left Table by the time the table is freed.
class TrainPoseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Types.Parsed());
        m_Hooks = g_GameHooks;
        m_PreviousTable = g_pTrainOperation;
        m_PreviousSelected = g_SelectedTrain;
        m_CameraMode = g_TrainCameraMode;
        std::copy(std::begin(g_TimeSpeed.PauseFlags), std::end(g_TimeSpeed.PauseFlags), m_PauseFlags);
        // A pause flag left over from elsewhere could decide the cab-view check by itself, so the
        // flags start at zero once their values are kept.
        std::fill(std::begin(g_TimeSpeed.PauseFlags), std::end(g_TimeSpeed.PauseFlags), 0);
        Table = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Table.get();
        g_PoseOpenWindows.clear();
        g_TrainCameraMode = kTrainCameraOff;
        g_PoseToolsClosed = 1;
    }
    void TearDown() override
    {
        CopyWindowDefaults();
        g_GameHooks = m_Hooks;
        g_pTrainOperation = m_PreviousTable;
        g_SelectedTrain = m_PreviousSelected;
        g_TrainCameraMode = m_CameraMode;
        std::copy(std::begin(m_PauseFlags), std::end(m_PauseFlags), g_TimeSpeed.PauseFlags);
    }

    // A placed train of type 0 whose car k runs level along x (front end at
    // larger x), its centre at x0 + 32 k.
    void PlaceAlongX(int train, int cars, float x0)
    {
        Table->slotType[train] = static_cast<uint8_t>(kFastType);
        Table->typeId[train] = static_cast<uint16_t>(kFastType);
        // The formation byte carries the car count; the loop below fills just that many cars.
        Table->formation[train] = static_cast<uint8_t>(cars);
        Table->placed[train] = 1;
        for (int k = 0; k < cars; ++k) {
            TrainCar& car = Table->Car(train, k);
            const float x = x0 + 32.0f * k;
            car.x = x;
            car.y = 5904.0f;
            car.z = 160.0f;
            // Half a car length of 16 to each side makes neighbours meet: with x0 = 1000, car 0
            // spans 984 to 1016 and car 1 spans 1016 to 1048.
            SetEnds(car, x + 16.0f, 5904.0f, 160.0f, x - 16.0f, 5904.0f, 160.0f);
        }
    }
    // Sets both ends and derives the centre as their midpoint. The car's own x, y and z stay as
    // they were, so a test that moves the ends afterwards changes only the ends and the centre.
    static void SetEnds(TrainCar& car, float ax, float ay, float az, float bx, float by, float bz)
    {
        car.endA[0] = ax;
        car.endA[1] = ay;
        car.endA[2] = az;
        car.endB[0] = bx;
        car.endB[1] = by;
        car.endB[2] = bz;
        car.centre[0] = (ax + bx) / 2.0f;
        car.centre[1] = (ay + by) / 2.0f;
        car.centre[2] = (az + bz) / 2.0f;
    }

    TrainSectionTesting::TrainCatalogueScope Types;
    std::unique_ptr<CTrainOperation> Table;

private:
    GameHooks m_Hooks;
    CTrainOperation* m_PreviousTable = nullptr;
    int32_t m_PreviousSelected = 0;
    int32_t m_PauseFlags[10] = {};
    int32_t m_CameraMode = 0;
};

TEST_F(TrainPoseTest, CapacityRateAndFormationCapacity)
{
    TrainTypeRecord* type = FindTrainType(kFastType);
    ASSERT_NE(type, nullptr);
    const int32_t four[] = {100, 50, 50, 50};
    // formations[n - 1] describes the n-car train, so index 3 is the table of a four-car train.
    // Its capacities add up to 250, the base of the rates below.
    std::copy(std::begin(four), std::end(four), type->formations[3].capacity);
    PlaceAlongX(5, 4, 1000.0f);

    // The wanted rate is the class percentage of 250: 110 % gives 275 and 140 % gives 350. A class
    // outside the known range gives 0, not the plain sum.
    struct Case {
        const char* name;
        int32_t trainClass;
        int32_t wantRate;
    } const cases[] = {
        {"class 6 at 100 %", 6, 250},
        {"class 0 at 200 %", 0, 500},
        {"class 5 at 110 %", 5, 275},
        {"class 3 at 140 %", 3, 350},
        {"class 9 at 100 %", 9, 250},
        {"class 10 is no class", 10, 0},
        {"negative class", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The catalogue record is changed in place, so the next rate call already works with this
        // row's class.
        type->trainClass = c.trainClass;
        EXPECT_EQ(CalcTrainCapacityRate(5), c.wantRate);
    }

    // Truncated toward zero.
    type->trainClass = 5;
    // The sum is 7, and 110 % of it is 7.7, which comes out as 7; rounding to nearest would give
    // 8.
    const int32_t small[] = {2, 2, 2, 1};
    std::copy(std::begin(small), std::end(small), type->formations[3].capacity);
    EXPECT_EQ(CalcTrainCapacityRate(5), 7); // 110 x 7 / 100

    // Trains that are not there.
    EXPECT_EQ(CalcTrainCapacityRate(6), 0);
    EXPECT_EQ(CalcTrainCapacityRate(60), 0);
    EXPECT_EQ(CalcTrainCapacityRate(-1), 0);
    // Slot and train both name a type without a catalogue record. The rate then falls to 0, while
    // GetFormationCapacity answers -1 for the same type below.
    Table->typeId[5] = 77;
    Table->slotType[5] = 77;
    EXPECT_EQ(CalcTrainCapacityRate(5), 0);

    // The formation capacity: positions 0..n-1 of the n-car table.
    EXPECT_EQ(GetFormationCapacity(4, kFastType), 7);
    type->formations[0].capacity[0] = 120;
    // The class is still 5 here, so 120 rather than 132 shows that the formation capacity leaves
    // the class percentage out.
    EXPECT_EQ(GetFormationCapacity(1, kFastType), 120);
    EXPECT_EQ(GetFormationCapacity(0, kFastType), -1);
    EXPECT_EQ(GetFormationCapacity(8, kFastType), -1);
    EXPECT_EQ(GetFormationCapacity(4, 77), -1);
    // The four-car table still holds its capacities, yet a length above the type's maxCars is
    // refused with -1.
    type->maxCars = 3;
    EXPECT_EQ(GetFormationCapacity(4, kFastType), -1);
}

TEST_F(TrainPoseTest, CabViewCheck)
{
    // Rows that select slot 4 have no train to ride in, because only train 3 is ever laid. A
    // wanted 1 in those rows must therefore come from the windows or the pause flag, and it holds
    // even with a tool window open.
    struct Case {
        const char* name;
        std::set<int> windows;
        int mode;
        int selected;
        bool placed;
        int toolsClosed;
        int pause3;
        int want;
    } const cases[] = {
        {"riding in the cab", {}, 2, 3, true, 1, 0, 1},
        {"following", {}, 1, 3, true, 1, 0, 0},
        {"free camera", {}, 0, 3, true, 1, 0, 0},
        {"the selected train is not placed", {}, 2, 3, false, 1, 0, 0},
        {"the selected slot is free", {}, 2, 4, true, 1, 0, 0},
        {"a tool window is open", {}, 2, 3, true, 0, 0, 0},
        {"confirmation over the diagram window", {48, 13}, 0, 4, false, 0, 0, 1},
        {"confirmation alone", {48}, 0, 3, true, 1, 0, 0},
        {"title window", {9}, 0, 4, false, 0, 0, 1},
        {"event sequence 54", {54}, 0, 4, false, 0, 0, 1},
        {"event sequence 56", {56}, 0, 4, false, 0, 0, 1},
        {"benchmark run", {59}, 0, 4, false, 0, 0, 1},
        {"window 53 is no sequence", {53}, 0, 4, false, 0, 0, 0},
        {"pause flag 3", {}, 0, 4, false, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *Table = CTrainOperation();
        PlaceAlongX(3, 2, 1000.0f);
        // PlaceAlongX marks the train as placed, so the row's own value has to be written after
        // it.
        Table->placed[3] = c.placed ? 1 : 0;
        g_PoseOpenWindows.clear();
        for (int id : c.windows)
            g_PoseOpenWindows.insert(id);
        // Window 14 serves as the open tool window and joins whatever windows the row already
        // lists.
        if (!c.toolsClosed)
            g_PoseOpenWindows.insert(14);
        g_TrainCameraMode = c.mode;
        g_SelectedTrain = c.selected;
        g_PoseToolsClosed = c.toolsClosed;
        g_TimeSpeed.PauseFlags[kPauseFlagMessage] = c.pause3;
        EXPECT_EQ(CanUseCabView(), c.want);
    }

    // With no window open the tool windows count as closed: the free camera
    // gives no cab view, the camera in the cab does.
    *Table = CTrainOperation();
    PlaceAlongX(3, 2, 1000.0f);
    g_SelectedTrain = 3;
    // The last row of the table left this flag at 1, which gives the cab view by itself and would
    // hide the effect of the camera mode.
    g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 0;
    g_PoseOpenWindows.clear();
    g_TrainCameraMode = kTrainCameraOff;
    EXPECT_EQ(CanUseCabView(), 0);
    g_TrainCameraMode = kTrainCameraCab;
    EXPECT_EQ(CanUseCabView(), 1);
}

TEST_F(TrainPoseTest, LeadCar)
{
    PlaceAlongX(2, 4, 1000.0f);
    Table->Car(2, 0).travelDir = 1;
    EXPECT_EQ(GetTrainLeadCarIndex(2), 0);
    // Running backwards makes the last car the lead: index 3 of four cars. Only car 0's direction
    // is set, and it decides for the whole train.
    Table->Car(2, 0).travelDir = -1;
    EXPECT_EQ(GetTrainLeadCarIndex(2), 3);
    EXPECT_EQ(GetTrainLeadCarIndex(60), 0);
}

TEST_F(TrainPoseTest, CarPose)
{
    // Centre (4016, 5904, 160): world (2500, 100.3, -3680).
    PlaceAlongX(0, 1, 4016.0f);
    TrainCameraPose pose;
    ASSERT_TRUE(GetCarCameraPose(0, 0, &pose));
    // The numbers work out as (4016 - 16) x 0.625 = 2500 and (5904 - 16) x 0.625 = 3680. The
    // pose's Y is the world's third coordinate with its sign turned, and its Z is the height.
    EXPECT_NEAR(pose.X, 2500.0f, 1e-3f);
    EXPECT_NEAR(pose.Y, 3680.0f, 1e-3f);
    EXPECT_NEAR(pose.Z, 100.3f, 1e-3f);
    // The path runs from the front end (larger x) back: atan2(-32, 0) + pi.
    EXPECT_NEAR(pose.Yaw, kPosePi / 2.0f, 1e-5f);
    EXPECT_NEAR(pose.Pitch, 0.0f, 1e-5f);

    // The rear end 32 units higher.
    TrainCar& car = Table->Car(0, 0);
    // Front to rear the car now covers 32 units level and 32 units up, a slope of 45 degrees. A
    // rear end above the front gives a negative pitch.
    SetEnds(car, 4032.0f, 5904.0f, 160.0f, 4000.0f, 5904.0f, 192.0f);
    ASSERT_TRUE(GetCarCameraPose(0, 0, &pose));
    EXPECT_NEAR(pose.Pitch, -kPosePi / 4.0f, 1e-5f);

    // On a reversed model slot: the yaw without the half turn, the pitch
    // negated.
    {
        // The manager is in place only inside this block; the calls after it see the previous one
        // again.
        NullTrainModelScope models;
        models.Models().SetTrainModelReversed(0, 1);
        TrainCameraPose reversed;
        ASSERT_TRUE(GetCarCameraPose(0, 0, &reversed));
        EXPECT_NEAR(reversed.Yaw, -kPosePi / 2.0f, 1e-5f);
        EXPECT_NEAR(reversed.Pitch, kPosePi / 4.0f, 1e-5f);
        // The reversed flag turns the view but leaves the position at the car's centre.
        EXPECT_NEAR(reversed.X, pose.X, 1e-3f);
    }

    // Cars and trains that are not there.
    EXPECT_FALSE(GetCarCameraPose(0, 1, &pose));
    EXPECT_FALSE(GetCarCameraPose(1, 0, &pose));
    EXPECT_FALSE(GetCarCameraPose(-1, 0, &pose));
    // The type and the car data stay in the table; clearing the placed mark alone is enough to
    // refuse the pose.
    Table->placed[0] = 0;
    EXPECT_FALSE(GetCarCameraPose(0, 0, &pose));
}

TEST_F(TrainPoseTest, CentrePoseIsTheMeanOfTheMiddleCars)
{
    // For n cars the middle pair is (n - 1) / 2 and n / 2, which is the same car twice when n is
    // odd. Four cars from x0 = 1000 use the centres 1032 and 1064, whose mean 1048 is the midpoint
    // of the train.
    struct Case {
        int cars;
        int a, b;
    } const cases[] = {{1, 0, 0}, {2, 0, 1}, {3, 1, 1}, {4, 1, 2}, {5, 2, 2}, {6, 2, 3}, {7, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cars);
        *Table = CTrainOperation();
        PlaceAlongX(7, c.cars, 1000.0f);
        TrainCameraPose a, b, centre;
        ASSERT_TRUE(GetCarCameraPose(7, c.a, &a));
        ASSERT_TRUE(GetCarCameraPose(7, c.b, &b));
        ASSERT_TRUE(GetTrainCenterPose(7, &centre));
        EXPECT_FLOAT_EQ(centre.X, (a.X + b.X) / 2.0f);
        EXPECT_FLOAT_EQ(centre.Y, (a.Y + b.Y) / 2.0f);
        EXPECT_FLOAT_EQ(centre.Z, (a.Z + b.Z) / 2.0f);
        // The centre pose's yaw is the cars' heading less a quarter turn, so cars heading pi / 2
        // give 0.
        EXPECT_NEAR(centre.Yaw, kPosePi / 2.0f - 1.5707963f, 1e-5f);
    }
    // Train 8 was never laid, so the query has to fail before it writes through the null pose.
    EXPECT_FALSE(GetTrainCenterPose(8, nullptr));
}

// Two cars heading either side of the yaw seam (0 / 2 pi) average to the
// seam, not to the opposite direction.
TEST_F(TrainPoseTest, CentreYawAcrossTheSeam)
{
    // Four cars make cars 1 and 2 the middle pair, the two whose ends are rewritten below.
    PlaceAlongX(4, 4, 1000.0f);
    TrainCar& one = Table->Car(4, 1);
    TrainCar& two = Table->Car(4, 2);
    SetEnds(one, 1000.0f, 5000.0f, 160.0f, 999.0f, 5032.0f, 160.0f);
    // Each car drifts one unit sideways over 32, in opposite directions, so the yaws are about
    // 0.031 and 6.252. Their plain average would be pi, facing the wrong way.
    SetEnds(two, 1000.0f, 4968.0f, 160.0f, 1001.0f, 5000.0f, 160.0f);
    TrainCameraPose a, b, centre;
    ASSERT_TRUE(GetCarCameraPose(4, 1, &a));
    ASSERT_TRUE(GetCarCameraPose(4, 2, &b));
    ASSERT_LT(a.Yaw, 0.1f);
    ASSERT_GT(b.Yaw, 2.0f * kPosePi - 0.1f);
    ASSERT_TRUE(GetTrainCenterPose(4, &centre));
    // The heading of the seam turned by -pi/2.
    EXPECT_NEAR(std::sin(centre.Yaw), -1.0f, 1e-3f);
    // Sine and cosine are compared instead of the angle, so -pi / 2 and 3 pi / 2 pass alike.
    EXPECT_NEAR(std::cos(centre.Yaw), 0.0f, 1e-3f);
}

} // namespace
