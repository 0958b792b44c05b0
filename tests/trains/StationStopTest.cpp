// Trains at stations on the small track world: braking onto the stop line
// in each of the four directions, where trains of other lengths stop, a
// train longer than its platform passing, and departures by the stop entry
// of the station's timetable.

#include "trains/TrainRunningFixture.h"

#include <cmath>
#include <string>

namespace {

class StationStopTest : public TrainRunningWorld {
protected:
    // A one-track station of platform length `length`, owner (120, 60) along
    // x (direction 0: track row y = 59, cells 121 - length .. 120) or owner
    // (60, 120) along y (direction 1: track row x = 59), with track on both
    // sides.
    void StationAlongX(int length)
    {
        World.PlaceStation(0, 0, 1, length, 0, 120, 60, 5);
        StraightX(5, 59, 70, 120 - length);
        StraightX(5, 59, 121, 170);
    }
    void StationAlongY(int length)
    {
        World.PlaceStation(0, 0, 1, length, 1, 60, 120, 5);
        StraightY(5, 59, 70, 120 - length);
        StraightY(5, 59, 121, 170);
    }
    float HeadZ(int i)
    {
        float x = 0, y = 0, z = 0;
        Trains->GetTrainHeadPosition(i, &x, &y, &z);
        return z;
    }
};

TEST_F(StationStopTest, BrakingEndsOnTheStopLineInEachQuadrant)
{
    struct Case {
        bool alongX;
        bool reverse;
        int placeAt;  // cell along the line where the train is laid
        int quadrant;
        int endCell;  // the platform's far end
        float inCell; // the head's position within that cell
    };
    const Case cases[] = {
        {false, true, 100, 0, 120, 31.0f},
        {true, false, 100, 1, 120, 31.0f},
        {false, false, 140, 2, 114, 0.0f},
        {true, true, 140, 3, 114, 0.0f},
    };
    for (const Case& c : cases) {
        if (c.alongX)
            StationAlongX(7);
        else
            StationAlongY(7);
        if (c.alongX)
            Lay(0, 7, c.placeAt, 59, 5, c.reverse);
        else
            Lay(0, 7, 59, c.placeAt, 5, c.reverse);
        FlatProfiles(0, 100);
        ASSERT_EQ(Trains->GetTrainHeadingQuadrant(0), c.quadrant);
        RunUntil([&] { return Trains->state[0] == kTrainDwelling; }, 400, 3000);
        ASSERT_EQ(Trains->state[0], kTrainDwelling) << c.quadrant;
        EXPECT_EQ(Trains->RunMode(0), kRunDwelling) << c.quadrant;
        const float along = c.alongX ? HeadX(0) : HeadY(0);
        EXPECT_EQ(static_cast<int>(std::floor(along / 32.0f)), c.endCell) << c.quadrant;
        EXPECT_FLOAT_EQ(along - std::floor(along / 32.0f) * 32.0f, c.inCell) << c.quadrant;
        EXPECT_EQ(Trains->stopRecords[0].stationX, c.alongX ? 120 : 60) << c.quadrant;
        EXPECT_EQ(g_pStationTable->TrainLinkStation[0], 0) << c.quadrant;
        EXPECT_EQ(g_pStationTable->TrainLinkWord[0], 1) << c.quadrant;
        RemoveTrainFromTrack(0);
        DeleteTrain(0);
        ClearTrainTimeGlobals();
        ClearWorld();
    }
}

TEST_F(StationStopTest, WhereTrainsOfEachLengthStopAndWhereTheyBrake)
{
    struct Case {
        int cars;
        int length;
        int firstBrakeStep; // b - the head's distance when braking starts
        int stopDistance;   // units from the head to the platform's end at the stop
    };
    const Case cases[] = {
        {1, 5, 29, 64},  // b = (5 x 32 - 40) / 2 + 96 = 156; the head enters at 127
        // b = 2 x 32 / 2 + 96 = 128, entered at 127: the 95 steps left of
        // the profile end one unit before the centred point (32).
        {3, 5, 1, 33},
        {5, 7, 1, 33},
        {7, 7, 1, 0},    // b = 96: the last step repeats up to the platform's end
        {5, 5, 1, 0},
    };
    for (const Case& c : cases) {
        StationAlongX(c.length);
        Lay(0, c.cars, 100, 59, 5);
        FlatProfiles(0, 100);
        int firstStep = -1;
        RunUntil(
            [&] {
                if (firstStep < 0 && Trains->state[0] == kTrainBrake)
                    firstStep = Trains->profileStep[0];
                return Trains->state[0] == kTrainDwelling;
            },
            4000, 100);
        ASSERT_EQ(Trains->state[0], kTrainDwelling) << c.cars << "/" << c.length;
        EXPECT_EQ(firstStep, c.firstBrakeStep) << c.cars << "/" << c.length;
        const int headUnits = static_cast<int>(HeadX(0));
        EXPECT_EQ(120 * 32 + 31 - headUnits, c.stopDistance) << c.cars << "/" << c.length;
        RemoveTrainFromTrack(0);
        DeleteTrain(0);
        ClearWorld();
    }
}

TEST_F(StationStopTest, TrainLongerThanItsPlatformOrPassingGoesThrough)
{
    struct Case {
        int cars;
        uint16_t flags;
    };
    const Case cases[] = {{7, kStopDefaultFlags}, {6, kStopDefaultFlags}, {3, kStopPass}};
    for (const Case& c : cases) {
        StationAlongX(5);
        Entry(0, 0) = c.flags;
        Lay(0, c.cars, 100, 59, 5);
        FlatProfiles(0, 100);
        bool dwelt = false, passing = false;
        RunUntil(
            [&] {
                dwelt = dwelt || Trains->state[0] == kTrainDwelling;
                passing = passing || Trains->RunMode(0) == kRunPassing;
                return HeadX(0) > 130 * 32;
            },
            4000, 100);
        EXPECT_FALSE(dwelt) << c.cars;
        EXPECT_TRUE(passing) << c.cars;
        EXPECT_GT(HeadX(0), 130 * 32) << c.cars;
        EXPECT_EQ(GetDistanceToPlatformEnd(0), -1);
        RemoveTrainFromTrack(0);
        DeleteTrain(0);
        ClearWorld();
    }
}

TEST_F(StationStopTest, DeparturesByTheStopEntry)
{
    const int64_t hour = 3'600'000;
    struct Case {
        const char* what;
        uint16_t flags;
        int minute;         // a departure minute of the map (-1 none)
        uint8_t weekdays;
        bool exits;         // track beyond the platform's ends
        int64_t leavesAfter; // game ms after laying, -1: stays three hours
    };
    const Case cases[] = {
        {"one hour", kStopOneHour, -1, kEveryWeekday, true, hour},
        {"one hour, blocked", kStopOneHour, -1, kEveryWeekday, false, -1},
        {"stays", kStopStay, 7 * 60 + 5, kEveryWeekday, true, -1},
        {"minute 07:10", 0, 7 * 60 + 10, kEveryWeekday, true, 10 * 60'000},
        {"minute on no weekday", 0, 7 * 60 + 10, 0, true, -1},
        {"no minute", 0, -1, kEveryWeekday, true, -1},
    };
    for (const Case& c : cases) {
        World.PlaceStation(0, 0, 1, 5, 0, 120, 60, 5);
        if (c.exits) {
            StraightX(5, 59, 100, 115);
            StraightX(5, 59, 121, 140);
        }
        StationTimetableRecord& tt = Timetables[0];
        Entry(0, 0) = c.flags;
        tt.Weekdays[0][0] = c.weekdays;
        std::fill(std::begin(tt.MinuteMaps[0][0]), std::end(tt.MinuteMaps[0][0]), uint8_t{0});
        if (c.minute >= 0)
            SetStopMinute(c.minute / 60, c.minute % 60, 1, tt, 0);
        g_GameClock.Time = 7 * hour; // 07:00 of day 1
        // Laid on the platform, the train starts its stop there.
        ASSERT_TRUE(CreateTrainOfType(0, 3, 3));
        if (c.exits)
            ASSERT_EQ(PlaceTrainOnTrack(0, 118, 59, 5), kTrainPlacementFits) << c.what;
        else {
            StraightX(5, 59, 100, 115);
            ASSERT_EQ(PlaceTrainOnTrack(0, 118, 59, 5), kTrainPlacementFits) << c.what;
            for (int x = 100; x <= 115; ++x)
                World.Grid->Cell(5, x, 59) = kEmptyStructCell;
        }
        ASSERT_EQ(Trains->state[0], kTrainDwelling) << c.what;
        const int64_t laid = g_GameClock.Time;
        int64_t left = -1;
        RunUntil(
            [&] {
                if (Trains->state[0] != kTrainDwelling) {
                    left = g_GameClock.Time - laid;
                    return true;
                }
                return g_GameClock.Time - laid >= 3 * hour;
            },
            400, 30'000);
        if (c.leavesAfter < 0) {
            EXPECT_EQ(left, -1) << c.what;
        } else {
            // Within the frame that holds the departure moment.
            EXPECT_GE(left, c.leavesAfter) << c.what;
            EXPECT_LE(left, c.leavesAfter + 30'000) << c.what;
            EXPECT_EQ(Trains->RunMode(0), kRunPassing) << c.what;
            EXPECT_EQ(g_pStationTable->TrainLinkStamps[3][0] / 60'000 * 60'000, laid + c.leavesAfter) << c.what;
            EXPECT_EQ(Trains->stopRecords[0].originX, 120) << c.what;
        }
        if (std::string(c.what) == "one hour, blocked") {
            EXPECT_EQ(Trains->stationFlag[0], 1);
        }
        RemoveTrainFromTrack(0);
        DeleteTrain(0);
        ClearTrainTimeGlobals();
        Trains->stationFlag[0] = 0;
        ClearWorld();
    }
}

} // namespace
