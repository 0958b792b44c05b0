/*
 * Checks the map view helpers that mark terrain for redraw, read terrain heights and block levels,
 * aim the scene camera and rotate block coordinates. The helpers take no camera or services as
 * arguments: they work on the scene camera, g_pCameraControl and the installed services, which
 * MapViewTest sets up around each of its tests. Tests fill the fake terrain, tools, options and
 * UI, call a helper, then inspect its outputs or the redraws the fake recorded. Argument order
 * differs between helpers, with some taking y before x, and the expected values pin that order.
 */
#include "math/MapView.h"

#include "math/Camera.h"
#include "math/CameraControl.h"
#include "math/ScalarMath.h"

#include "MathTestSupport.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Redraw = FakeTerrain::Redraw;

// Owns the camera and control that the helpers reach through globals, and keeps both registered
// only while the test runs.
class MapViewTest : public CameraServicesFixture {
protected:
    void SetUp() override
    {
        // The base must install the fakes first, because SetProjection takes its viewport from the
        // installed display.
        CameraServicesFixture::SetUp();
        camera.SetProjection(Display.GetAspect(), 3.0f, 900.0f);
        camera.Pitch = 0.5f;
        camera.Yaw = 0.3f;
        camera.Distance = 300.0f;
        m_PreviousControl = g_pCameraControl;
        g_pCameraControl = &control;
        SetSceneCamera(&camera);
    }
    void TearDown() override
    {
        // Both globals are detached before the fixture's members are destroyed, so neither is left
        // pointing at a dead object. The earlier control is put back, whereas the scene camera
        // becomes null.
        g_pCameraControl = m_PreviousControl;
        SetSceneCamera(nullptr);
        CameraServicesFixture::TearDown();
    }

    CCamera camera;
    CCameraControl control;

private:
    CCameraControl* m_PreviousControl = nullptr;
};

// The sizes passed in count blocks and the redraw counts vertices, one more: 7 blocks give 8. A
// rectangle over the edge is cut, not moved: from -3, 7 blocks leave blocks 0 to 3 and 5 vertices,
// and from 250 blocks 250 to 255 leave 7 vertices.
TEST_F(MapViewTest, MarkMapRectClampsAndCountsVertices)
{
    MarkMapRect(50, 100, 7, 7, 6);
    MarkMapRect(-3, -3, 7, 7, 6);
    MarkMapRect(250, 252, 7, 7, 6);
    // Takes x before y, while the recorded redraw starts with y, hence the swapped {20, 10} below.
    MarkMapBlockArea(10, 20);
    const std::vector<Redraw> expected = {
        {50, 100, 8, 8, 6},
        {0, 0, 5, 5, 6},
        {250, 252, 7, 5, 6},
        {20, 10, 5, 5, 4},
    };
    EXPECT_EQ(Terrain.Redraws, expected);
}

// The redraw starts one footprint before the cursor and counts three more than the footprint. For
// 3 x 5 at (100, 50) that is y 50 - 5 = 45, x 100 - 3 = 97, and counts 8 and 6. At an edge the
// rectangle keeps its size and slides inside: at y 254 the start 249 becomes 256 - 8 = 248.
TEST_F(MapViewTest, StructureFootprintAroundTheBuildCursor)
{
    struct Case {
        const char* name;
        int cursorX, cursorY, width, depth, kind;
        Redraw expected;
    };
    const Case cases[] = {
        {"3 x 5 in the open", 100, 50, 3, 5, 7, {45, 97, 8, 6, 4}},
        {"3 x 5 at the far corner", 254, 254, 3, 5, 7, {248, 250, 8, 6, 4}},
        {"3 x 5 at the near corner", 1, 2, 3, 5, 7, {0, 0, 8, 6, 4}},
        {"kind 0 is one cell", 100, 50, 3, 5, 0, {49, 99, 4, 4, 4}},
        {"an empty footprint is one cell", 100, 50, 0, 5, 7, {49, 99, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, since the fake keeps adding redraws to one list.
        Terrain.Redraws.clear();
        Tools.Cursor.X = c.cursorX;
        Tools.Cursor.Y = c.cursorY;
        Tools.FootprintWidth = c.width;
        Tools.FootprintDepth = c.depth;
        MarkStructureFootprint(0, c.kind, 1);
        ASSERT_EQ(Terrain.Redraws.size(), 1u) << c.name;
        EXPECT_EQ(Terrain.Redraws[0], c.expected) << c.name;
    }
}

// Counts are two more than the footprint here, not three as for a structure, and the mode is 2.
// The second case needs no sliding: 254 - 5 = 249 and 249 + 7 = 256, which just reaches the edge.
TEST_F(MapViewTest, CursorFootprintUsesTheCursorsOwnStructure)
{
    Tools.Cursor = {100, 50, 0, 0, 0, 0};
    MarkCursorFootprint();
    Tools.Cursor = {254, 254, 0, 7, 1, 1};
    Tools.FootprintWidth = 3;
    Tools.FootprintDepth = 5;
    MarkCursorFootprint();
    const std::vector<Redraw> expected = {
        {49, 99, 3, 3, 2},
        {249, 251, 7, 5, 2},
    };
    EXPECT_EQ(Terrain.Redraws, expected);
}

// Corners run around the block: 0 and 1 along the near y edge, then 2 and 3 back along the far
// one. At (65, 155) the place inside the block is (5, 15), so the edges give 12.5 and 37.5, and
// three quarters of the way between them is 31.25.
TEST_F(MapViewTest, TerrainHeightIsBilinear)
{
    Terrain.Corners[0] = 10;
    Terrain.Corners[1] = 20;
    Terrain.Corners[2] = 30;
    Terrain.Corners[3] = 40;
    EXPECT_EQ(GetTerrainHeightAt(70.0f, 150.0f), 25.0f); // centre of block (3, 7)
    EXPECT_EQ(Terrain.LastCornerCell, (std::pair{3, 7}));
    EXPECT_EQ(GetTerrainHeightAt(65.0f, 155.0f), 31.25f);
    EXPECT_FLOAT_EQ(GetTerrainHeightAt(5119.5f, 5119.5f), 29.9875f);
    EXPECT_EQ(Terrain.LastCornerCell, (std::pair{255, 255}));

    // The place inside a block is the remainder as std::fmod gives it, to
    // the bit, across the map: a sweep of floats from 0 to the far edge,
    // and the floats on either side of block edges.
    const auto reference = [&](float x, float y) {
        const float h0 = 10.0f, h1 = 20.0f, h2 = 30.0f, h3 = 40.0f;
        const float fx = std::fmod(x, 20.0f), fy = std::fmod(y, 20.0f);
        const float a = h0 + (h1 - h0) * fx / 20.0f;
        const float b = h3 + (h2 - h3) * fx / 20.0f;
        return a + (b - a) * fy / 20.0f;
    };
    std::vector<float> xs;
    // Steps through bit patterns, not values. Positive floats rise with their bits, so the sweep
    // covers every magnitude from 0 up to the map edge, with many tiny values where a remainder is
    // delicate.
    for (uint32_t bits = 0;; bits += 4099) {
        float x = 0.0f;
        std::memcpy(&x, &bits, sizeof x);
        if (!(x < 5120.0f))
            break;
        xs.push_back(x);
    }
    for (int block = 1; block <= 256; ++block) {
        const float edge = 20.0f * static_cast<float>(block);
        // The largest float below each edge still belongs to the block before it. The last edge,
        // 5,120, is left out because it is already off the map.
        xs.push_back(std::nextafter(edge, 0.0f));
        if (block < 256)
            xs.push_back(edge);
    }
    int mismatches = 0;
    for (size_t k = 0; k < xs.size(); ++k) {
        // Pairs the list with its own reverse, so small x values meet large y values without
        // testing every combination.
        const float x = xs[k], y = xs[xs.size() - 1 - k];
        const float got = GetTerrainHeightAt(x, y), want = reference(x, y);
        // Compares bytes, so a difference in the last bit counts. Every mismatch is counted but
        // only the first five are printed.
        if (std::memcmp(&got, &want, sizeof got) != 0 && ++mismatches <= 5)
            ADD_FAILURE() << "at " << x << ", " << y << ": " << got << " against " << want;
    }
    EXPECT_EQ(mismatches, 0);

    // Off the map the height is 0, and NaN must be turned away too: it fails every ordered
    // comparison, so a check written only as "below 0 or at least 5,120" would let it through.
    for (const auto& p : {std::pair{5120.0f, 100.0f}, std::pair{100.0f, -1.0f}, std::pair{-5.0f, 100.0f},
                          std::pair{100.0f, 5120.0f}, std::pair{std::nanf(""), 100.0f}})
        EXPECT_EQ(GetTerrainHeightAt(p.first, p.second), 0.0f) << p.first << " " << p.second;
    EXPECT_EQ(Terrain.OffMapReads, 0);
}

// The move uses the control's old height and only then stores the new one, so the camera target
// lags one look-at behind. Block (10, 20) becomes (200, 400) at 20 units a block, and level 2
// becomes a height of 60.
TEST_F(MapViewTest, LookAtBlockAndPointSetTheHeightAfterTheMove)
{
    control.TargetHeight = 100.0f;
    SetCameraLookAtBlock(10, 20, 2);
    EXPECT_EQ(control.TargetX, 200.0f);
    EXPECT_EQ(control.TargetY, 400.0f);
    EXPECT_EQ(control.TargetHeight, 60.0f);
    EXPECT_EQ(camera.Target.y, 100.0f); // the new height comes with the next look-at
    int x, y, level;
    GetTargetCell(&x, &y, &level);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(level, 2);

    SetCameraLookAtPoint(1234.5f, 2345.5f, 140.0f);
    EXPECT_EQ(camera.Target.x, 1234.5f);
    // Terrain y runs opposite to world z, so the sign flips on the way into the camera target.
    EXPECT_EQ(camera.Target.z, -2345.5f);
    EXPECT_EQ(camera.Target.y, 60.0f);
    EXPECT_EQ(control.TargetHeight, 140.0f);
    control.LookAt(camera, control.TargetX, control.TargetY);
    EXPECT_EQ(camera.Target.y, 140.0f);

    control.CursorCellX = 33;
    control.CursorCellY = 44;
    // The cell comes from the cursor but the level from the target height: 140 reads back as level
    // 6, just as level 2 was stored as 60.
    GetCursorCellWithTargetLevel(&x, &y, &level);
    EXPECT_EQ(x, 33);
    EXPECT_EQ(y, 44);
    EXPECT_EQ(level, 6);
}

TEST_F(MapViewTest, CameraPositionAndAngles)
{
    SetCameraLookAtBlock(100, 100, 2);
    float x, y, z;
    GetCameraPosition(&x, &y, &z);
    // The position is read from the fourth row of the camera matrix, which explains why the
    // setters below leave it unchanged until an update.
    EXPECT_EQ(x, camera.CameraMatrix.m[3][0]);
    EXPECT_EQ(y, camera.CameraMatrix.m[3][1]);
    EXPECT_EQ(z, camera.CameraMatrix.m[3][2]);

    // Stored only: nothing moves until the next update.
    SetCameraDistance(150.0f);
    SetCameraYaw(1.0f);
    SetCameraPitch(0.7f);
    EXPECT_EQ(camera.Distance, 150.0f);
    EXPECT_EQ(camera.Yaw, 1.0f);
    EXPECT_EQ(camera.Pitch, 0.7f);
    float x2, y2, z2;
    GetCameraPosition(&x2, &y2, &z2);
    EXPECT_EQ(x2, x);
}

// Rotation 1 gives (255 - y, 255 - x), so (10, 20) becomes (235, 245). Rotation 2 gives (255 - x,
// 255 - y), 3 swaps the two, and 0 or an unknown value such as 7 changes nothing.
TEST_F(MapViewTest, RotateBlockXY)
{
    struct Case {
        int rotation, x, y, expectedX, expectedY;
    };
    const Case cases[] = {
        {1, 0, 0, 255, 255}, {1, 10, 20, 235, 245}, {2, 10, 20, 245, 235},
        {3, 10, 20, 20, 10}, {0, 10, 20, 10, 20},   {7, 10, 20, 10, 20},
    };
    for (const Case& c : cases) {
        Ui.ViewRotation = c.rotation;
        int x = c.x, y = c.y;
        RotateBlockXY(&x, &y);
        EXPECT_EQ(x, c.expectedX) << c.rotation;
        EXPECT_EQ(y, c.expectedY) << c.rotation;
    }
}

// Results lose their fraction and are not rounded: (3, 4) turned by 0.5 is (0.715, 4.949) and
// comes out as (0, 4). The offset is added on top of the rotation, as the angle 0 row shows.
TEST(MapViewRotateTest, RotatePointAbout)
{
    struct Case {
        int x, y, dx, dy, cx, cy;
        float angle;
        int expectedX, expectedY;
    };
    const Case cases[] = {
        {10, 0, 0, 0, 0, 0, kHalfPi, 0, 10},
        {0, -10, 0, 0, 0, 0, kHalfPi, 10, 0},
        {3, 4, 0, 0, 0, 0, 0.5f, 0, 4},
        {7, 9, 3, -1, 0, 0, 0.0f, 10, 8},    // angle 0: only the offset
        {5, 5, 0, 0, 5, 5, 1.0f, 5, 5},      // on the centre
        {110, 50, 0, 0, 100, 50, kPi, 90, 50}, // half a turn about (100, 50)
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        RotatePointAbout(&x, &y, c.dx, c.dy, c.cx, c.cy, c.angle);
        EXPECT_EQ(x, c.expectedX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.expectedY) << c.x << "," << c.y;
    }
}

// Each possible source holds a different number, so the result tells which one was used: 3 is the
// cell, 5 the option, 6 the build level, 8 and 9 the picked objects. Option 12 wins over window
// 12, which wins over the active window.
TEST_F(MapViewTest, CursorBlockLevelTable)
{
    control.CursorCellX = 40;
    control.CursorCellY = 50;
    Terrain.Cells[{40, 50}] = {3, false, 0};
    Ui.BuildLevel = 6;
    Tools.PickedLevel1 = 8;
    Tools.PickedLevel2 = 9;

    struct Case {
        const char* name;
        bool option12;
        std::set<int> open;
        int active;
        StationFacilitiesSelection selection;
        int pickedKind;
        int expected;
    };
    // For active window 15 the picked level counts only in a group other than 0 and with window 13
    // open; group 0 with another item gives the cell's level even then. With no active window the
    // picked level is used without window 13, and kind 0 falls back to the cell.
    const Case cases[] = {
        {"option 12", true, {12}, 14, {}, 1, 5},
        {"window 12", false, {12}, 0, {}, 1, 6},
        {"rail laying", false, {}, 14, {}, 1, 6},
        {"station second tab", false, {}, 15, {1, 2, 0}, 1, 6},
        {"station group 0 item 1", false, {}, 15, {0, 0, 1}, 1, 6},
        {"station group 0 other item", false, {13}, 15, {0, 0, 2}, 1, 3},
        {"station other group", false, {}, 15, {0, 1, 0}, 1, 3},
        {"station other group, window 13", false, {13}, 15, {0, 2, 0}, 2, 9},
        {"other window", false, {}, 30, {}, 1, 3},
        {"other window, window 13", false, {13}, 30, {}, 1, 8},
        {"no window, station picked", false, {}, 0, {}, 1, 8},
        {"no window, track picked", false, {}, 0, {}, 2, 9},
        {"no window, nothing picked", false, {}, 0, {}, 0, 3},
    };
    for (const Case& c : cases) {
        Options.Flags = c.option12 ? std::set<int>{12} : std::set<int>{};
        // The value stays set for all rows, so the flag alone must decide whether it is used.
        Options.Values[12] = 5;
        Ui.OpenWindows = c.open;
        Ui.ActiveWindow = c.active;
        Ui.Selection = c.selection;
        Tools.PickedKind = c.pickedKind;
        int x, y, level;
        GetCursorBlock(&x, &y, &level);
        EXPECT_EQ(x, 40) << c.name;
        EXPECT_EQ(y, 50) << c.name;
        EXPECT_EQ(level, c.expected) << c.name;
    }
}

TEST_F(MapViewTest, CursorCellOffTheMapReadsLevelZero)
{
    // A pick at exactly 5,120 gives cell 256.
    for (const auto& cell : {std::pair{256, 10}, std::pair{10, 256}, std::pair{-1, 0}}) {
        control.CursorCellX = cell.first;
        control.CursorCellY = cell.second;
        // The level starts at -1 so that the 0 checked below can only have been written by the
        // call.
        int x, y, level = -1;
        GetCursorBlock(&x, &y, &level);
        EXPECT_EQ(x, cell.first);
        EXPECT_EQ(level, 0);

        Tools.Cursor.X = cell.first;
        Tools.Cursor.Y = cell.second;
        Ui.BuildLevel = 4;
        EXPECT_EQ(GetCursorBlockLevel(), 4);
    }
    EXPECT_EQ(Terrain.OffMapReads, 0);
}

// Cells are keyed {x, y}, but the GetBlock functions take y first: GetBlockLevel(2, 1) reads cell
// {1, 2}.
TEST_F(MapViewTest, BlockLevels)
{
    Terrain.Cells[{1, 2}] = {5, false, 0};  // flat, level 5
    Terrain.Cells[{3, 4}] = {2, true, 7};   // sloped, highest corner at 7
    Terrain.Cells[{5, 6}] = {14, false, 0}; // flat, high
    Terrain.Cells[{7, 8}] = {1, true, 13};  // sloped, high
    Terrain.Cells[{9, 9}] = {0, true, 0};   // sloped at the bottom

    Ui.BuildLevel = 0; // raised to 2 for GetBlockLevel
    // The result is the higher of the ground and the build level, capped at 11. Sloped ground
    // counts with its highest corner, so cell {3, 4} gives 7, not 2.
    EXPECT_EQ(GetBlockLevel(2, 1), 5);
    EXPECT_EQ(GetBlockLevel(4, 3), 7);
    EXPECT_EQ(GetBlockLevel(6, 5), 11);
    EXPECT_EQ(GetBlockLevel(0, 0), 2);
    Ui.BuildLevel = 9;
    EXPECT_EQ(GetBlockLevel(2, 1), 9);
    Ui.BuildLevel = 20;
    EXPECT_EQ(GetBlockLevel(2, 1), 11);
    Options.Flags = {12};
    Options.Values[12] = 14;
    EXPECT_EQ(GetBlockLevel(2, 1), 11);
    Options.Values[12] = 3;
    // The option replaces ground and build level alike: 3 is returned although the ground is at 5.
    // Only the cap of 11 still applies, as 14 showed.
    EXPECT_EQ(GetBlockLevel(2, 1), 3);
    Options.Flags = {};

    EXPECT_EQ(GetBlockLevelBelow(2, 1), 5);
    // A slope counts one level under its highest corner, 7 - 1 = 6, but never below 0, as the
    // slope with its top at 0 shows.
    EXPECT_EQ(GetBlockLevelBelow(4, 3), 6);
    EXPECT_EQ(GetBlockLevelBelow(6, 5), 11);
    EXPECT_EQ(GetBlockLevelBelow(9, 9), 0);

    EXPECT_EQ(GetBlockTerrainLevel(2, 1), 5);
    EXPECT_EQ(GetBlockTerrainLevel(4, 3), 7);
    EXPECT_EQ(GetBlockTerrainLevel(6, 5), 11);
    EXPECT_EQ(GetBlockTerrainLevel(8, 7), 13); // no upper clamp on slopes
    EXPECT_EQ(GetBlockTerrainLevel(256, 0), 0);
    EXPECT_EQ(GetBlockTerrainLevel(0, -1), 0);

    // The build cursor block: the setting is not raised to 2, option 12 not
    // read.
    Options.Flags = {12};
    Ui.BuildLevel = 1;
    Tools.Cursor.X = 1;
    Tools.Cursor.Y = 2;
    EXPECT_EQ(GetCursorBlockLevel(), 5);
    Tools.Cursor.X = 3;
    Tools.Cursor.Y = 4;
    // Sloped ground is left out here: the cell has level 2 and top 7, yet the build level of 1 is
    // returned.
    EXPECT_EQ(GetCursorBlockLevel(), 1);
    Ui.BuildLevel = 15;
    EXPECT_EQ(GetCursorBlockLevel(), 11);

    // Off the map: flat at level 0.
    Options.Flags = {};
    Ui.BuildLevel = 0;
    EXPECT_EQ(GetBlockLevel(300, 0), 2);
    EXPECT_EQ(GetBlockLevelBelow(-1, 5), 0);
    EXPECT_EQ(Terrain.OffMapReads, 0);
}

} // namespace
