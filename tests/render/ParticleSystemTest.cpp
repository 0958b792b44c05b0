/*
 * Steps the particle pool on the processor alone, with vertices going to an ordinary array. Tests
 * either run complete frames or call the stages of a frame (moving the box, emitting, stepping one
 * particle) directly, and then have to set the clock, the live count and the record themselves.
 * Input points at the fixture's Weather, which carries settings in and countdowns, accumulators
 * and the cleared reset flag back out. Random outcomes are predicted by copying the generator
 * before a call and drawing from the copy in the same order.
 */
#include "render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct ParticleSystemTest : ::testing::Test {
    CParticleSystem System{0.03f};
    ParticleWeatherState Weather;
    ParticleFrameInput Input;
    // Filled from the front by UpdateInto: the points first, then two vertices for each streak.
    std::vector<ParticleVertex> Vertices = std::vector<ParticleVertex>(CParticleSystem::kCapacity + 1);

    ParticleSystemTest()
    {
        // A place on the map: world z is negative there. The last test moves the eye off the map
        // on purpose.
        Input.Eye = {2000.0f, 200.0f, -2000.0f};
        // Only the address is stored, so a change to Weather is seen by the next call without
        // setting Input again.
        Input.Weather = &Weather;
    }
    void Frame(float dt) { System.UpdateInto(dt, Input, Vertices.data()); }
    // A drop or flake at the top of a still box: it wraps within dt 0.5.
    WeatherParticle& BoxedAtBottom(int32_t kind, uint32_t liveCount)
    {
        // Set by hand because the thinning thresholds compare against it; only record 0 is really
        // prepared.
        System.LiveCount = liveCount;
        WeatherParticle& p = System.Particles[0];
        // Clears what an earlier trial left in the record, since the same one is used again and
        // again.
        p = WeatherParticle{};
        p.Kind = kind;
        p.Start = {17.0f, 79.0f, 23.0f, 0.0f};
        p.Velocity.y = kind == kParticleRain ? -160.0f : -6.0f;
        // Age zero at the start of the step.
        p.BirthTime = System.Clock;
        p.Visibility = 1.0f;
        return p;
    }
};

// This is the remainder of a division cut toward zero: 370 leaves 10 over 180 and -370 leaves -10.
// A result can therefore be negative and is not by itself an offset within a box.
TEST(WrapFloatTest, KeepsTheSignOfX)
{
    struct Case {
        float X, Y, Expected;
    } cases[] = {{370.0f, 180.0f, 10.0f}, {-10.0f, 180.0f, -10.0f}, {-370.0f, 180.0f, -10.0f},
                 {79.5f, 80.0f, 79.5f},  {160.0f, 80.0f, 0.0f},   {0.25f, 0.125f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(WrapFloat(c.X, c.Y), c.Expected) << c.X << " " << c.Y;
}

TEST(ParticleChannelByteTest, ClampsAndRounds)
{
    // Values outside 0 to 1 are clamped and the rest rounded: 0.5 * 255 = 127.5 gives 128. NaN
    // needs its own answer because converting it to an integer is undefined.
    EXPECT_EQ(ParticleChannelByte(1.0f), 255u);
    EXPECT_EQ(ParticleChannelByte(1.5f), 255u);
    EXPECT_EQ(ParticleChannelByte(0.0f), 0u);
    EXPECT_EQ(ParticleChannelByte(-0.5f), 0u);
    EXPECT_EQ(ParticleChannelByte(0.5f), 128u);
    EXPECT_EQ(ParticleChannelByte(0.502f), 128u);
    EXPECT_EQ(ParticleChannelByte(std::nanf("")), 0u);
}

TEST_F(ParticleSystemTest, StreakFactorFollowsTheBoxMove)
{
    // Between moves of 10/3 and 85/3 the expected factor falls by 0.03 per unit, so a move of 10
    // gives 1.1 - 0.3 = 0.8. Outside that range it stays at 1 or 0.25.
    struct Case {
        float Move, Expected;
    } cases[] = {{0.0f, 1.0f}, {10.0f / 3.0f, 1.0f}, {10.0f, 0.8f}, {85.0f / 3.0f, 0.25f}, {100.0f, 0.25f}};
    for (const Case& c : cases) {
        // Puts the box back at the base eye first; otherwise the displacement measured next would
        // include the way back from the previous case.
        System.MoveBox(Input);
        ParticleFrameInput moved = Input;
        moved.Eye.x += c.Move;
        System.MoveBox(moved);
        EXPECT_NEAR(System.BoxDisplacement.x, c.Move, 1e-3f);
        EXPECT_NEAR(System.StreakFactor, c.Expected, 1e-4f) << c.Move;
    }
}

TEST_F(ParticleSystemTest, BoxRunsAheadOfTheEyeAndNeverBelowFloor)
{
    // Covers eyes at and near the ground with pitches up to a quarter turn, where the floor has to
    // hold the box up.
    for (float eyeY : {0.0f, 50.0f, 79.0f, 500.0f}) {
        for (float pitch : {-0.5f, 0.0f, 0.5f, 1.5707964f}) {
            Input.Eye.y = eyeY;
            Input.Pitch = pitch;
            System.MoveBox(Input);
            EXPECT_GE(System.BoxCorner.y, CParticleSystem::kBoxFloor) << eyeY << " " << pitch;
        }
    }
    // Level view along +z: the box centre lies 94.5 ahead, its bottom 20
    // below the eye.
    Input.Eye = {1000.0f, 500.0f, -1000.0f};
    Input.Pitch = 0.0f;
    Input.Yaw = 0.0f;
    System.MoveBox(Input);
    // The corner is the centre less half the width of 180: 1000 - 90 = 910.
    EXPECT_NEAR(System.BoxCorner.x, 910.0f, 1e-3f);
    EXPECT_NEAR(System.BoxCorner.y, 480.0f, 1e-3f);
    EXPECT_NEAR(System.BoxCorner.z, -1000.0f - 90.0f + 94.49999f, 1e-3f);
    // 910 less five widths of 180 leaves an offset of 10.
    EXPECT_NEAR(System.WrapOffset.x, WrapFloat(910.0f, 180.0f), 1e-3f);
}

// When the rain stops a drop dies only as it wraps through the bottom: one
// in three, all of them once fewer than 300 are left; snow thins three in
// four, all below 500. While it still rains or snows nothing dies.
TEST_F(ParticleSystemTest, PrecipitationThinsOnlyAtWraps)
{
    // The live counts sit on both sides of the thresholds (300 and 299, 500 and 499). The other
    // kind of precipitation counts as stopped too: rain thins while it snows.
    struct Case {
        int32_t Kind;
        int32_t Weather;
        uint32_t Live;
        double Deaths; // expected share
    } cases[] = {
        {kParticleRain, ParticleWeatherState::kFine, 1000, 1.0 / 3.0},
        {kParticleRain, ParticleWeatherState::kSnow, 300, 1.0 / 3.0},
        {kParticleRain, ParticleWeatherState::kCloudy, 299, 1.0},
        {kParticleRain, ParticleWeatherState::kRain, 10, 0.0},
        {kParticleSnow, ParticleWeatherState::kFine, 1000, 3.0 / 4.0},
        {kParticleSnow, ParticleWeatherState::kRain, 500, 3.0 / 4.0},
        {kParticleSnow, ParticleWeatherState::kFine, 499, 1.0},
        {kParticleSnow, ParticleWeatherState::kSnow, 10, 0.0},
    };
    // With a share of 1/3 the spread over 3000 trials is about 0.009, so the tolerance of 0.04 is
    // wide; the fixed seeds make the outcome repeatable.
    constexpr int kTrials = 3000;
    for (const Case& c : cases) {
        Weather.Kind = c.Weather;
        int deaths = 0;
        for (int trial = 0; trial < kTrials; ++trial) {
            System.Random.Seed(static_cast<uint32_t>(trial * 7919 + 1));
            // Copied before the step, so the copy's first number is the one that decides about the
            // death.
            ParticleRandom predicted = System.Random;
            WeatherParticle& p = BoxedAtBottom(c.Kind, c.Live);
            const int dies = System.StepParticle(p, 0.5f, Input);
            if (c.Weather != (c.Kind == kParticleRain ? ParticleWeatherState::kRain : ParticleWeatherState::kSnow)) {
                // A remainder of 0 modulo 3 kills one drop in three; a non-zero remainder modulo 4
                // kills three flakes in four. Below the threshold the draw no longer matters.
                const int draw = predicted.Next();
                const bool expected = c.Kind == kParticleRain ? (draw % 3 == 0 || c.Live < 300)
                                                              : (draw % 4 != 0 || c.Live < 500);
                ASSERT_EQ(dies, expected ? 1 : 0);
            }
            if (!dies) {
                // A survivor comes round with a new phase of whole numbers.
                EXPECT_EQ(p.Start.x, std::trunc(p.Start.x));
                EXPECT_LT(p.Start.x, 180.0f);
                EXPECT_LT(p.Start.z, 180.0f);
            }
            deaths += dies;
        }
        EXPECT_NEAR(static_cast<double>(deaths) / kTrials, c.Deaths, 0.04) << c.Kind << " " << c.Weather;
    }
    // Away from the bottom a drop never dies and draws nothing.
    Weather.Kind = ParticleWeatherState::kFine;
    ParticleRandom before = System.Random;
    WeatherParticle& p = BoxedAtBottom(kParticleRain, 10);
    // At 160 a second the drop falls 16 in this step, from 40 to 24, and stays clear of the
    // bottom. The equal next numbers then show that no random number was used.
    p.Start.y = 40.0f;
    EXPECT_EQ(System.StepParticle(p, 0.1f, Input), 0);
    EXPECT_EQ(System.Random.Next(), before.Next());
}

TEST_F(ParticleSystemTest, NewDropShowsFromItsFirstWrapWithItsPhase)
{
    Weather.Kind = ParticleWeatherState::kRain;
    WeatherParticle& p = BoxedAtBottom(kParticleRain, 100);
    // A newly emitted drop is hidden. Its first wrap makes it visible and keeps its start, while a
    // drop already showing gets a new random phase.
    p.Visibility = 0.0f;
    ASSERT_EQ(System.StepParticle(p, 0.5f, Input), 0);
    EXPECT_EQ(p.Visibility, 1.0f);
    EXPECT_EQ(p.Start.x, 17.0f);
    EXPECT_EQ(p.Start.z, 23.0f);
    // The streak trails above the drop: k = dt / 3 + 0.12 of the velocity.
    EXPECT_NEAR(p.Tail.y - p.Position.y, (0.5f / 3.0f + 0.12f) * 160.0f, 1e-3f);
    EXPECT_NEAR(p.AlphaFactor, (1.0f - 10.0f * 0.55f / 90.0f) * System.StreakFactor, 1e-6f);
}

TEST_F(ParticleSystemTest, ShellOfTwoThousandSparksBurstsAfterAboutThreeSeconds)
{
    WeatherParticle& p = System.Particles[0];
    p = WeatherParticle{};
    p.Kind = kParticleShell;
    p.Start = {100.0f, 60.0f, -100.0f, 0.0f};
    // 2000 sparks give an upward speed of 20 * 0.5 + 24 = 34.
    p.Velocity = {0.0f, 2000 / 100.0f * 0.5f + 24.0f, 0.0f, 0.0f};
    p.BurstVelocity = {20.0f, 0.0f, 0.0f, 0.0f};
    p.ColourMix = p.AlphaFactor = p.DistanceFade = 1.0f;
    p.BirthTime = System.Clock;
    System.LiveCount = 1;
    const float dt = 0.001f;
    float burstAge = -1.0f;
    // The limit of 5000 steps, 5 seconds, ends the loop for a shell that does not burst; burstAge
    // then stays -1 and the checks fail.
    for (int step = 0; step < 5000 && burstAge < 0.0f; ++step) {
        // StepParticle is called directly, so the test advances the clock from which the age is
        // taken.
        System.Clock += dt;
        ASSERT_EQ(System.StepParticle(p, dt, Input), 0);
        // The spark is hidden during the climb, so becoming visible marks the burst.
        if (p.Visibility == 1.0f)
            burstAge = System.Clock - p.BirthTime;
    }
    // The time in which a speed of 34 falls to 5.1 at 9.8 per second: 28.9 / 9.8 = 2.95.
    EXPECT_NEAR(burstAge, (34.0f - 5.1f) / 9.8f, 0.005f);
    EXPECT_NEAR(burstAge, 2.95f, 0.01f);
    EXPECT_GT(p.BurstDisplacement.x, 0.0f);
}

TEST_F(ParticleSystemTest, ShellLaunchSharesItsVelocityAndShowsTheRocket)
{
    Weather.Kind = ParticleWeatherState::kCloudy;
    Weather.ShellsOn = 1;
    Weather.SiteX = 500.0f;
    Weather.SiteZ = -500.0f;
    Weather.SiteHeight = 45.0f;
    Weather.SiteOrientation = 2;
    ParticleRandom predicted = System.Random;
    System.Emit(0.02f, Input);
    // The order of draws matters: the first sets the countdown, below 0.2 seconds, and the second
    // the number of sparks, from 1200 to 2799.
    const float countdown = static_cast<float>(predicted.Next() % 1000) * 0.2f / 1000.0f;
    const uint32_t n = static_cast<uint32_t>(predicted.Next() % 1600 + 1200);
    EXPECT_FLOAT_EQ(Weather.ShellCountdown, countdown);
    ASSERT_EQ(System.LiveCount, n);
    for (uint32_t i = 0; i < n; ++i) {
        const WeatherParticle& p = System.Particles[i];
        ASSERT_EQ(p.Kind, kParticleShell);
        // The speed follows from the size of the shell, so its sparks climb together: 1200 sparks
        // give 30.
        EXPECT_FLOAT_EQ(p.Velocity.y, n / 100.0f * 0.5f + 24.0f);
        // The first three sparks are visible from the launch as the rocket; the others wait for
        // the burst.
        EXPECT_EQ(p.Visibility, i < 3 ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(p.Start.x, 500.0f - 28.0f);
        EXPECT_FLOAT_EQ(p.Start.z, -500.0f + 61.0f);
    }
    // A countdown runs down first; a shell that does not fit is not launched
    // but its countdown is set.
    Weather.ShellCountdown = 0.05f;
    System.Emit(0.02f, Input);
    EXPECT_FLOAT_EQ(Weather.ShellCountdown, 0.03f);
    EXPECT_EQ(System.LiveCount, n);
    Weather.ShellCountdown = 0.0f;
    // Even the smallest shell of 1200 would make 6001, one above the limit of 6000, so the launch
    // fails whatever is drawn.
    System.LiveCount = 4801;
    // The countdown is still the first draw after the copy, even though no shell is launched.
    ParticleRandom next = System.Random;
    System.Emit(0.02f, Input);
    EXPECT_EQ(System.LiveCount, 4801u);
    EXPECT_FLOAT_EQ(Weather.ShellCountdown, static_cast<float>(next.Next() % 1000) * 0.2f / 1000.0f);
}

TEST_F(ParticleSystemTest, SiteOutsideTheFourOrientationsLaunchesNothing)
{
    Weather.FountainOn = 1;
    Weather.ShellsOn = 1;
    Weather.SiteOrientation = 7;
    System.Emit(0.1f, Input);
    EXPECT_EQ(System.LiveCount, 0u);
    Weather.SiteOrientation = 0;
    System.Emit(0.1f, Input);
    // 0.1 seconds at 400 a second give 40; it is a lower bound because the shells are switched on
    // as well.
    EXPECT_GE(System.LiveCount, 40u); // the fountain's 400 a second
}

TEST_F(ParticleSystemTest, ClockCyclesFromFiftyToSixtyWithAgesUnchanged)
{
    Weather.Kind = ParticleWeatherState::kSnow;
    const float dt = 0.7f;
    // Fills the pool first, so that record 0 exists and has an age to follow.
    Frame(dt);
    ASSERT_GT(System.LiveCount, 0u);
    float previousAge = System.Clock - System.Particles[0].BirthTime;
    int wraps = 0;
    // 300 steps of 0.7 cover 210 seconds, enough for many cycles of ten seconds; the lower bound
    // of 50 is checked only once the first wrap is past.
    for (int frame = 0; frame < 300; ++frame) {
        const float before = System.Clock;
        Frame(dt);
        if (System.Clock < before)
            ++wraps;
        EXPECT_LT(System.Clock, 60.0f);
        if (frame > 100) {
            EXPECT_GE(System.Clock, 50.0f);
        }
        // Snow never dies while it snows, so record 0 stays the same flake.
        const float age = System.Clock - System.Particles[0].BirthTime;
        // The birth times have to move back together with the clock; otherwise the age would jump
        // by ten at a wrap.
        EXPECT_NEAR(age - previousAge, dt, 1e-3f);
        previousAge = age;
    }
    EXPECT_GE(wraps, 10);
}

TEST_F(ParticleSystemTest, EmissionStopsAtSixThousandAndStreaksFollowThePoints)
{
    Weather.Kind = ParticleWeatherState::kRain;
    for (int frame = 0; frame < 5; ++frame) {
        Frame(0.016f);
        EXPECT_EQ(System.LiveCount, CParticleSystem::kSpawnLimit);
    }
    EXPECT_EQ(System.GetPointVertexCount(), 0u);
    const uint32_t lines = System.GetLineVertexCount();
    // A streak is two vertices, the drop first and its tail second; the loop below relies on that
    // pairing.
    EXPECT_EQ(lines % 2, 0u);
    EXPECT_GT(lines, 0u);
    EXPECT_LE(lines, 2 * CParticleSystem::kSpawnLimit);
    for (uint32_t i = 0; i < lines; i += 2) {
        EXPECT_EQ(Vertices[i + 1].Colour >> 24, 0u); // the tail fades out
        // The tail has the same colour with alpha 0, so its complete value equals the colour bits
        // of the drop.
        EXPECT_EQ(Vertices[i].Colour & 0xFFFFFFu, Vertices[i + 1].Colour);
        EXPECT_GT(Vertices[i + 1].Y, Vertices[i].Y);
    }
    // Snow goes to the points, ahead of any streak.
    Weather.Kind = ParticleWeatherState::kSnow;
    // Without the reset the old drops would stay until they thin out at their wraps, and would
    // still write streaks.
    Weather.ResetFlag = 1;
    Frame(0.016f);
    // The counts are read after a second frame, in which the snow emitted by the first has been
    // stepped.
    Frame(0.016f);
    EXPECT_EQ(System.GetLineVertexCount(), 0u);
    EXPECT_EQ(System.GetPointVertexCount(), CParticleSystem::kSpawnLimit);
}

TEST_F(ParticleSystemTest, WeatherResetEmptiesThePoolAndShowsTheNewSnowAtOnce)
{
    Weather.Kind = ParticleWeatherState::kRain;
    Frame(0.016f);
    struct Case {
        int32_t Kind;
        int64_t Cloud, Snow;
        uint32_t Live;
    } cases[] = {{ParticleWeatherState::kFine, 0, 0, 0},
                 {ParticleWeatherState::kCloudy, ParticleWeatherState::kFullAccumulator, 0, 0},
                 {ParticleWeatherState::kRain, ParticleWeatherState::kFullAccumulator, 0, 6000},
                 {ParticleWeatherState::kSnow, ParticleWeatherState::kFullAccumulator,
                  ParticleWeatherState::kFullAccumulator, 6000}};
    for (const Case& c : cases) {
        Weather.Kind = c.Kind;
        // A value that is neither zero nor full, so each accumulator has to be written by the
        // reset to match the table.
        Weather.CloudAccumulator = Weather.SnowCoverAccumulator = 12345;
        Weather.ResetFlag = 1;
        Frame(0.016f);
        EXPECT_EQ(Weather.CloudAccumulator, c.Cloud);
        EXPECT_EQ(Weather.SnowCoverAccumulator, c.Snow);
        // The update clears the flag itself, so one request empties the pool once.
        EXPECT_EQ(Weather.ResetFlag, 0);
        ASSERT_EQ(System.LiveCount, c.Live);
        for (uint32_t i = 0; i < System.LiveCount; ++i)
            ASSERT_EQ(System.Particles[i].Visibility, 1.0f);
    }
    // Without a reset new drops wait for their first wrap.
    System.LiveCount = 5990;
    Frame(0.016f);
    EXPECT_EQ(System.Particles[5999].Visibility, 0.0f);
}

TEST_F(ParticleSystemTest, SparkleTrailReplacesOneOfTheFirstRecordsOfAFullPool)
{
    Weather.Kind = ParticleWeatherState::kRain;
    Frame(0.016f);
    ASSERT_EQ(System.LiveCount, CParticleSystem::kSpawnLimit);
    for (uint32_t i = 0; i < System.LiveCount; ++i)
        System.Particles[i].Start.w = static_cast<float>(i); // a mark per record
    SparkleSourceState slot;
    slot.Active = 1;
    // At 8 a second the step of 0.125 below yields exactly one sparkle.
    slot.Factors[0] = slot.Factors[1] = slot.Factors[2] = 1.0f; // 8 a second
    // The source is given as x, y and height: its second value becomes the negated world z and its
    // third the world y, as the start checks below show.
    slot.PreviousPosition[0] = 100.0f;
    slot.PreviousPosition[1] = 200.0f;
    slot.PreviousPosition[2] = 60.0f;
    slot.Position[0] = 110.0f;
    slot.Position[1] = 200.0f;
    slot.Position[2] = 60.0f;
    Input.Sparkle = &slot;
    // Without weather no rain is emitted, so the sparkle's draws come first from the generator.
    Input.Weather = nullptr;
    ParticleRandom predicted = System.Random;
    System.Emit(0.125f, Input);
    // The first draw picks one of the first 300 records. The last record is moved into its place,
    // which is why the mark 5999 turns up there, and the sparkle takes the end of the pool.
    const int replaced = predicted.Next() % 300;
    EXPECT_EQ(System.LiveCount, CParticleSystem::kSpawnLimit);
    EXPECT_EQ(System.Particles[replaced].Start.w, 5999.0f);
    const WeatherParticle& s = System.Particles[5999];
    EXPECT_EQ(s.Kind, kParticleSparkle);
    EXPECT_EQ(s.AlphaFactor, 0.0f);
    // The sparkle starts 0.2 seconds along its own velocity, and in height another 0.4 above the
    // source.
    EXPECT_NEAR(s.Start.z, -200.0f + s.Velocity.z * 0.2f, 1e-3f);
    EXPECT_NEAR(s.Start.y, 60.4f + s.Velocity.y * 0.2f, 1e-3f);
    EXPECT_FLOAT_EQ(System.SparkleCarry, 0.0f);
    // Half a sparkle is carried to the next frame.
    System.Emit(0.0625f, Input);
    // The carry is kept in seconds, not in sparkles: 0.0625 is half of the 0.125 that one takes.
    EXPECT_FLOAT_EQ(System.SparkleCarry, 0.0625f);
    EXPECT_EQ(System.Particles[5999].Start.w, 0.0f);
    ParticleRandom unchanged = System.Random;
    System.Emit(0.0625f, Input);
    EXPECT_FLOAT_EQ(System.SparkleCarry, 0.0f);
    // The two halves add up to one sparkle; the generator having moved on shows that it was made.
    EXPECT_NE(System.Random.Next(), unchanged.Next()); // one more sparkle
}

TEST_F(ParticleSystemTest, OptionTwelveFreezesTheParticlesButTopsUpThePool)
{
    Weather.Kind = ParticleWeatherState::kSnow;
    Input.ParticlesOff = true;
    Frame(0.016f);
    EXPECT_EQ(System.LiveCount, CParticleSystem::kSpawnLimit);
    const Vector4 before = System.Particles[10].Position;
    // The step is long enough that a flake still being stepped would have changed its height.
    Frame(0.5f);
    EXPECT_EQ(System.GetPointVertexCount(), 0u);
    EXPECT_EQ(System.GetLineVertexCount(), 0u);
    EXPECT_EQ(System.Particles[10].Position.y, before.y);
}

TEST_F(ParticleSystemTest, NothingIsWrittenWithoutABufferButParticlesStillMove)
{
    Weather.Kind = ParticleWeatherState::kSnow;
    // A null target is accepted. The counts tell how many vertices were written, so they stay 0
    // while the pool fills as usual.
    System.UpdateInto(0.016f, Input, nullptr);
    System.UpdateInto(0.016f, Input, nullptr);
    EXPECT_EQ(System.LiveCount, CParticleSystem::kSpawnLimit);
    EXPECT_EQ(System.GetPointVertexCount(), 0u);
    EXPECT_EQ(System.GetLineVertexCount(), 0u);
}

TEST_F(ParticleSystemTest, DropsBelowTheGroundAreHiddenAndOffTheMapKeepTheirFactor)
{
    // Ground at 1000 lies far above the box around an eye at 200, so each drop is below it.
    Input.TerrainHeight = [](float, float) { return 1000.0f; };
    Weather.Kind = ParticleWeatherState::kRain;
    Input.Eye = {2000.0f, 200.0f, -2000.0f};
    Weather.ResetFlag = 1;
    Frame(0.016f);
    Frame(0.016f);
    for (uint32_t i = 0; i < System.LiveCount; ++i)
        ASSERT_EQ(System.Particles[i].GroundFactor, 0.0f);
    Input.Eye = {-5000.0f, 200.0f, 5000.0f}; // off the map
    // Ground at 0 would bring the drops back into view if it were applied; the factor staying 0
    // shows that off the map the last value is kept.
    Input.TerrainHeight = [](float, float) { return 0.0f; };
    Frame(0.016f);
    for (uint32_t i = 0; i < System.LiveCount; ++i)
        ASSERT_EQ(System.Particles[i].GroundFactor, 0.0f);
}

} // namespace
