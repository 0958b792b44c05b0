/*
 * Checks how the time of day picks the scene's light, how the light table is stored, and how a
 * point lands on the screen. MakeTable fills the records with known ramps, so the interpolation
 * test can state its expected values as plain arithmetic and the file test can compare whole
 * tables byte for byte. The table tests share the global g_LightTable: the round trip ends by
 * putting the defaults back, which the default-table test relies on when it runs later in the same
 * process.
 */
#include "math/ScalarMath.h"
#include "render/LightTable.h"
#include "render/SunLight.h"
#include "render/WorldToScreen.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Records whose values differ from record to record in every field.
void MakeTable(LightRecord* table)
{
    for (int i = 0; i < kLightRecordCount; ++i) {
        LightRecord& r = table[i];
        // Record 11 gets v = 220, so the sums below stay between 18 and 230 and no byte wraps.
        const uint8_t v = static_cast<uint8_t>(20 * i);
        for (int c = 0; c < 3; ++c) {
            // Adding c makes the channels differ, so a swapped channel order shows. One sky colour
            // rises and the other falls with i, which covers truncation in both directions.
            r.SkyColor1[c] = static_cast<uint8_t>(v + c);
            r.SkyColor2[c] = static_cast<uint8_t>(240 - v - c);
            r.SunColor[c] = static_cast<uint8_t>(v + 10);
            r.FogColor[c] = static_cast<uint8_t>(v + 5);
            r.AmbientColor[c] = static_cast<uint8_t>(250 - v);
        }
        r.FogStart = 100.0f + 10.0f * static_cast<float>(i);
        r.FogEnd = 1000.0f + 100.0f * static_cast<float>(i);
        r.Reserved = 0;
        r.AmbientShare = 0.05f * static_cast<float>(i);
    }
}

TEST(SunLightTest, SevenOClockIsRecordZeroAndEightFiftyNineAlmostRecordOne)
{
    LightRecord table[kLightRecordCount];
    MakeTable(table);

    const LightColors seven = InterpolateLightColors(table, 7, 0, 900.0f);
    EXPECT_EQ(seven.SkyColor1, 0xFF000102u);
    EXPECT_EQ(seven.SkyColor2, 0xFFF0EFEEu);
    EXPECT_EQ(seven.SunColor[0], 10.0f / 255.0f);
    EXPECT_EQ(seven.SunColor[3], 1.0f);
    EXPECT_EQ(seven.FogStart, 100.0f);
    EXPECT_EQ(seven.FogEnd, 1000.0f);
    EXPECT_EQ(seven.AmbientShare, 0.0f);

    // 08:59 is 119 of 120 minutes into record 0: p = 99.1667.
    const LightColors late = InterpolateLightColors(table, 8, 59, 900.0f);
    // p is the percentage of the way from record 0 at 07:00 to record 1 at 09:00. Fog start is
    // then 100 + 10 * 0.991667 = 109.9167.
    const float p = 119.0f * 100.0f / 120.0f;
    EXPECT_NEAR(p, 99.17f, 0.01f);
    EXPECT_FLOAT_EQ(late.FogStart, 100.0f + 10.0f * p / 100.0f);
    EXPECT_FLOAT_EQ(late.FogEnd, 1000.0f + 100.0f * p / 100.0f);
    EXPECT_FLOAT_EQ(late.AmbientShare, 0.05f * p / 100.0f);
    EXPECT_FLOAT_EQ(late.SunColor[0], (10.0f + 20.0f * p / 100.0f) / 255.0f);
    // Sky steps are truncated toward zero: 19.83 becomes 19 when rising and
    // -19.83 becomes -19 when falling.
    EXPECT_EQ(late.SkyColor1 & 0xFF, 2u + 19u);
    EXPECT_EQ((late.SkyColor2 >> 16) & 0xFF, 240u - 19u);

    // 09:00 is record 1 exactly; 05:00 to 06:59 goes from record 11 to 0.
    EXPECT_EQ(InterpolateLightColors(table, 9, 0, 900.0f).FogStart, 110.0f);
    EXPECT_EQ(InterpolateLightColors(table, 5, 0, 900.0f).FogStart, 210.0f);
    // Record 11 has fog start 210 and record 0 has 100; 06:00 is 60 of the 120 minutes between
    // them, so 210 - 55 = 155.
    EXPECT_FLOAT_EQ(InterpolateLightColors(table, 6, 0, 900.0f).FogStart, 210.0f - 110.0f * 0.5f);

    // The fog end follows the far plane.
    EXPECT_EQ(InterpolateLightColors(table, 7, 0, 1800.0f).FogEnd, 2000.0f);
}

TEST(SunLightTest, SunAngleAndDaytime)
{
    const SunLightPlacement noon = ComputeSunLight(LightTimeOfDay{12, 0, 0});
    // The angle gains a full turn a day: 06:00 gives 3/2 pi, and 18:00 comes out past the full
    // turn and wraps to pi/2. Noon lies on the wrap point itself and stays at two pi instead of
    // becoming 0.
    EXPECT_FLOAT_EQ(noon.Pitch, kTwoPi) << "noon points the sun along angle 0";
    EXPECT_LE(noon.Pitch, kTwoPi);
    EXPECT_EQ(noon.Yaw, 4.712389f);
    EXPECT_EQ(noon.Roll, 0.4363323f);
    EXPECT_EQ(noon.Distance, 80.0f);
    EXPECT_EQ(noon.Daytime, 1);
    EXPECT_NEAR(ComputeSunLight(LightTimeOfDay{6, 0, 0}).Pitch, 3.0f * 3.1415927f / 2.0f, 1e-5f);
    EXPECT_NEAR(ComputeSunLight(LightTimeOfDay{18, 0, 0}).Pitch, 3.1415927f / 2.0f, 1e-5f);
    // Day is the half-open range from 06:00:00 up to but not including 18:00.
    EXPECT_EQ(ComputeSunLight(LightTimeOfDay{5, 59, 59}).Daytime, 0);
    EXPECT_EQ(ComputeSunLight(LightTimeOfDay{6, 0, 0}).Daytime, 1);
    EXPECT_EQ(ComputeSunLight(LightTimeOfDay{17, 59, 0}).Daytime, 1);
    EXPECT_EQ(ComputeSunLight(LightTimeOfDay{18, 0, 0}).Daytime, 0);

    // With the light fixed at 43,200 seconds it is noon whatever the clock.
    const LightTimeOfDay fixed = SelectLightTime(false, 43200, LightTimeOfDay{3, 15, 0});
    EXPECT_EQ(fixed.Hour, 12);
    EXPECT_EQ(fixed.Minute, 0);
    EXPECT_EQ(SelectLightTime(true, 43200, LightTimeOfDay{3, 15, 7}).Minute, 15);
    const LightTimeOfDay late = SelectLightTime(false, 86399, LightTimeOfDay{});
    EXPECT_EQ(late.Hour, 23);
    EXPECT_EQ(late.Second, 59);
    // 90,000 - 86,400 = 3,600 seconds, which is 01:00.
    EXPECT_EQ(SelectLightTime(false, 90000, LightTimeOfDay{}).Hour, 1) << "kept within a day";
}

TEST(LightTableTest, FileRoundTripWithBigEndianFloats)
{
    TempDir dir(true);
    LightRecord table[kLightRecordCount];
    MakeTable(table);
    ASSERT_TRUE(WriteLightTable("Data\\light.dat", table));
    const std::string bytes = dir.Read("Data/light.dat");
    ASSERT_EQ(bytes.size(), kLightTableFileSize);
    // Record 0's fog start 100.0 is 0x42C80000, stored big-endian.
    EXPECT_EQ(static_cast<unsigned char>(bytes[4 + 12]), 0x42);
    EXPECT_EQ(static_cast<unsigned char>(bytes[4 + 13]), 0xC8);

    // Start from other contents, so the comparison below can only pass if the load really filled
    // the table.
    std::memcpy(g_LightTable, DefaultLightTable(), sizeof g_LightTable);
    ASSERT_TRUE(LoadLightTable());
    EXPECT_EQ(std::memcmp(g_LightTable, table, sizeof table), 0);

    // A short file and a missing one leave the table as it was.
    dir.Write("short.dat", bytes.substr(0, bytes.size() - 1));
    EXPECT_FALSE(LoadLightTable("short.dat"));
    EXPECT_FALSE(LoadLightTable("missing.dat"));
    EXPECT_EQ(std::memcmp(g_LightTable, table, sizeof table), 0);
    std::memcpy(g_LightTable, DefaultLightTable(), sizeof g_LightTable);
}

TEST(LightTableTest, DefaultTableIsUsable)
{
    const LightRecord* table = DefaultLightTable();
    for (int i = 0; i < kLightRecordCount; ++i) {
        // Strictly less, because a linear fog term divides by FogEnd - FogStart.
        EXPECT_LT(table[i].FogStart, table[i].FogEnd) << i;
        EXPECT_GT(table[i].SunColor[0] + table[i].SunColor[1] + table[i].SunColor[2], 0) << i;
        EXPECT_GE(table[i].AmbientShare, 0.0f);
        EXPECT_LE(table[i].AmbientShare, 1.0f);
    }
    EXPECT_EQ(std::memcmp(g_LightTable, table, sizeof g_LightTable), 0) << "the program starts with it";
}

TEST(WorldToScreenTest, ProjectsIntoTheViewport)
{
    // Identity view and projection: (0, 0) is the centre, (1, 1) the top right.
    const Matrix4 id = Matrix4::Identity();
    Matrix4 world = id;
    world.m[3][0] = 1.0f;
    // The input w of 7 has to be ignored: used as it is, it would multiply the translation and
    // give x = -1 + 7 = 6. With w taken as 1, x is 0, the centre.
    const Vector4 centre = WorldToScreen(Vector4{-1, 0, 0.5f, 7}, world, id, id, 1280, 720);
    EXPECT_FLOAT_EQ(centre.x, 640.0f);
    EXPECT_FLOAT_EQ(centre.y, 360.0f);
    EXPECT_FLOAT_EQ(centre.z, 0.5f);
    EXPECT_EQ(centre.w, 0.0f);
    const Vector4 corner = WorldToScreen(Vector4{0, 1, 0, 0}, world, id, id, 1280, 720);
    EXPECT_FLOAT_EQ(corner.x, 1280.0f);
    EXPECT_FLOAT_EQ(corner.y, 0.0f);
}

} // namespace
