/*
 * Supplies the comparison helpers and fake camera services used by the math tests. Each fake
 * answers from public fields that a test may change at any moment, and some also record the calls
 * they receive for later checking. CameraServicesFixture owns one of each and registers their
 * addresses before a test body runs, so camera code that asks a service reaches the test's own
 * data. A fixture that overrides SetUp or TearDown has to call the base versions, or the fakes are
 * not installed or stay registered after they are gone.
 */
#pragma once
#include "math/Camera.h"
#include "math/CameraServices.h"
#include "math/MatrixMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Compares a float with a decimal written to some number of places: equal
// within half a unit of the last written place plus a few units in the last
// place of the float.
inline ::testing::AssertionResult MatchesDigits(const char* actualExpr, const char*, float actual,
                                                const char* expected)
{
    // The tolerance follows from how the text is written. "95.534" has three places and accepts
    // 0.0005 either way, while text without a point, such as "100", accepts half a unit.
    const char* dot = std::strchr(expected, '.');
    const int places = dot ? static_cast<int>(std::strlen(dot + 1)) : 0;
    const double value = std::strtod(expected, nullptr);
    const float magnitude = std::fabs(static_cast<float>(value));
    // The gap to the next float above the expected size. Four of these are added so that many
    // written digits do not demand more than a float can hold.
    const double ulp = static_cast<double>(std::nextafter(magnitude, INFINITY)) - magnitude;
    const double tolerance = 0.5 * std::pow(10.0, -places) + 4.0 * ulp;
    // A NaN result makes this comparison false and so fails the check.
    if (std::fabs(static_cast<double>(actual) - value) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualExpr << " is " << std::to_string(actual) << " ("
                                         << static_cast<double>(actual) << "), expected " << expected;
}
// The format macro hands over the source text of both arguments. The first names the failing
// expression in the message; the second is ignored, since the expected text is printed itself.
#define EXPECT_DIGITS(actual, expected) EXPECT_PRED_FORMAT2(MatchesDigits, actual, expected)

// Distance in units in the last place between two floats of the same sign.
inline int64_t UlpDistance(float a, float b)
{
    int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    // A negative float stores its sign and size separately, so its raw bits rise as the value
    // falls. Subtracting from 0x80000000 turns them into minus the size, which keeps the order and
    // maps -0.0 to 0, the same as +0.0.
    if (ia < 0)
        ia = static_cast<int32_t>(0x80000000u - static_cast<uint32_t>(ia));
    if (ib < 0)
        ib = static_cast<int32_t>(0x80000000u - static_cast<uint32_t>(ib));
    // Widened first, because the gap between two distant values may not fit in 32 bits.
    return std::llabs(static_cast<int64_t>(ia) - static_cast<int64_t>(ib));
}

// A failed element does not stop the loop, so one run reports all differing elements. With
// tolerance 0 the values must be equal.
inline void ExpectMatrixNear(const Matrix4& a, const Matrix4& b, float tolerance)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(a.m[i][j], b.m[i][j], tolerance) << "element [" << i << "][" << j << "]";
}

// A graphics device whose requested size and viewport are set by the test.
class FakeDisplay : public ICameraDisplay {
public:
    uint32_t GetRequestedWidth() const override { return Width; }
    uint32_t GetRequestedHeight() const override { return Height; }
    // Derived from the requested size and not from Viewport, so a test can make the two disagree
    // and see which one the camera reads. Height must not be 0.
    float GetAspect() const override { return static_cast<float>(Width) / static_cast<float>(Height); }
    ViewportRect GetViewport() const override { return Viewport; }

    uint32_t Width = 1280;
    uint32_t Height = 720;
    ViewportRect Viewport{0, 0, 1280, 720, 0.0f, 1.0f};
};

// The defaults describe an active window with the cursor at the centre of 1280 x 720, nothing
// pressed and a 100 ms frame.
class FakeInput : public ICameraInput {
public:
    bool IsAppActive() const override { return Active; }
    bool GetCursorInClient(int* x, int* y) const override
    {
        *x = CursorX;
        *y = CursorY;
        // The coordinates are written even when the answer is false, so callers have to look at
        // the result.
        return InClient;
    }
    uint8_t GetHeldButtons() const override { return Held; }
    uint8_t GetPressedButtons() const override { return Pressed; }
    int16_t GetWheelDelta() const override { return Wheel; }
    bool IsKeyDown(int virtualKey) const override { return Keys.count(virtualKey) != 0; }
    uint32_t GetFrameDeltaMs() const override { return FrameMs; }

    bool Active = true;
    bool InClient = true;
    int CursorX = 640;
    int CursorY = 360;
    uint8_t Held = 0;
    uint8_t Pressed = 0;
    int16_t Wheel = 0;
    std::set<int> Keys;
    uint32_t FrameMs = 100;
};

// Flags and values are separate: an option can hold a value while its flag is off. Options that
// were not set read as 0.
class FakeOptions : public ICameraOptions {
public:
    int GetOptionFlag(int option) const override { return Flags.count(option) ? 1 : 0; }
    int GetOptionValue(int option) const override
    {
        auto it = Values.find(option);
        return it == Values.end() ? 0 : it->second;
    }
    std::set<int> Flags;
    std::map<int, int> Values;
};

// Terrain: the pick meets a level ground plane (terrain coordinates) or, when
// set, returns a fixed point. Cell reads outside the map are recorded so the
// tests can show that none happens.
class FakeTerrain : public ICameraTerrain {
public:
    bool PickTerrainUnderCursor(const CCamera& camera, float x, float y, Vector3* point) override
    {
        // Counted before the failure test, so failed picks count as well. With FailAfterPicks at 2
        // the first two picks can succeed and the third, being 3 > 2, fails; 0 makes all of them
        // fail. A failed pick leaves the point untouched.
        ++Picks;
        if (!PickOk || (FailAfterPicks >= 0 && Picks > FailAfterPicks))
            return false;
        if (FixedPick) {
            *point = *FixedPick;
            return true;
        }
        // The pixel's ray is in camera space; the camera matrix turns it into a world direction
        // without moving it.
        const Vector3 direction = Vec3TransformNormal(camera.ScreenToRay(x, y), camera.CameraMatrix);
        // The eye comes from the matrix's fourth row, shifted by 10 in x and -10 in z into the
        // terrain coordinates in which the point is returned.
        const Vector3 start{camera.CameraMatrix.m[3][0] + 10.0f, camera.CameraMatrix.m[3][1],
                            camera.CameraMatrix.m[3][2] - 10.0f};
        // A level or rising ray never comes down to the plane. Stopping here also keeps the
        // division below from dividing by zero.
        if (direction.y >= 0.0f)
            return false;
        // The ray length to the plane: from height 100 with a direction of -0.5 in y and ground at
        // 0, it is -100 / -0.5 = 200.
        const float t = (GroundY - start.y) / direction.y;
        *point = start + direction * t;
        return true;
    }
    int GetHeight(int, int) const override { return HeightUnits; }
    bool GetHeightCut(float* cutHeight) const override
    {
        *cutHeight = CutHeight;
        // As with the cursor, the height is written whether or not the cut is on.
        return CutOn;
    }
    int GetCellLevel(int x, int y) const override
    {
        Check(x, y);
        return Cell(x, y).Level;
    }
    bool IsCellSloped(int x, int y) const override
    {
        Check(x, y);
        return Cell(x, y).Sloped;
    }
    int GetCellTopLevel(int x, int y) const override
    {
        Check(x, y);
        return Cell(x, y).TopLevel;
    }
    void GetCellCornerHeightsWorld(int column, int row, float heights[4]) const override
    {
        Check(column, row);
        for (int i = 0; i < 4; ++i)
            heights[i] = Corners[i];
        // Every cell has the same corner heights, so this record is how a test learns which cell
        // was asked for.
        LastCornerCell = {column, row};
    }
    void RedrawRect(int startY, int startX, int countY, int countX, int modeFlags) override
    {
        Redraws.push_back({startY, startX, countY, countX, modeFlags});
    }

    // The level and the top level are independent, so different numbers in them reveal which one
    // the code used for a slope.
    struct CellRecord {
        int Level = 0;
        bool Sloped = false;
        int TopLevel = 0;
    };
    // Keeps y before x, as RedrawRect receives them. Lists written in tests must follow that
    // order.
    struct Redraw {
        int StartY, StartX, CountY, CountX, Flags;
        bool operator==(const Redraw&) const = default;
    };
    CellRecord Cell(int x, int y) const
    {
        // A cell that was not set reads as flat at level 0, so tests fill in only the cells they
        // need.
        auto it = Cells.find({x, y});
        return it == Cells.end() ? CellRecord{} : it->second;
    }
    void Check(int x, int y) const
    {
        // Counts instead of failing, so the read still gets an answer and the test decides at its
        // end. Valid cells run from 0 to 255 in both directions.
        if (x < 0 || x > 255 || y < 0 || y > 255)
            ++OffMapReads;
    }

    bool PickOk = true;
    // When not negative, every pick after this many fails.
    int FailAfterPicks = -1;
    // Not owned: the vector must stay alive as long as picks are made. When set, it replaces the
    // ray calculation.
    const Vector3* FixedPick = nullptr;
    float GroundY = 0.0f;
    int HeightUnits = 0;
    bool CutOn = false;
    float CutHeight = 0.0f;
    std::map<std::pair<int, int>, CellRecord> Cells;
    float Corners[4] = {};
    // Mutable, like the counter below, because the reading functions that update them are const.
    mutable std::pair<int, int> LastCornerCell{-1, -1};
    mutable int OffMapReads = 0;
    int Picks = 0;
    std::vector<Redraw> Redraws;
};

class FakeTools : public ICameraTools {
public:
    // The three cursor calls go into one list, so their order can be checked as well as their
    // number.
    void ShowToolCursor() override { Calls.push_back("show"); }
    void HideToolCursor() override { Calls.push_back("hide"); }
    void CancelToolCursor() override { Calls.push_back("cancel"); }
    int GetAreaSelectMode() const override { return AreaMode; }
    int GetAreaSelectStage() const override { return AreaStage; }
    void SetAreaSelectCorner(int corner, int x, int y) override { Corners.push_back({corner, x, y}); }
    BuildCursorRecord GetBuildCursor() const override { return Cursor; }
    // Ignores which structure is asked for and returns the one size the test has set.
    void GetStructureFootprint(int, int, int, int* width, int* depth) const override
    {
        *width = FootprintWidth;
        *depth = FootprintDepth;
    }
    int GetPickedObjectKind() const override { return PickedKind; }
    // Kind 1 has its own level; any other kind gets the second one.
    int GetPickedObjectLevel(int kind) const override { return kind == 1 ? PickedLevel1 : PickedLevel2; }

    std::vector<std::string> Calls;
    int AreaMode = 0;
    int AreaStage = 0;
    struct Corner {
        int Index, X, Y;
        bool operator==(const Corner&) const = default;
    };
    std::vector<Corner> Corners;
    BuildCursorRecord Cursor;
    int FootprintWidth = 1;
    int FootprintDepth = 1;
    int PickedKind = 0;
    int PickedLevel1 = 0;
    int PickedLevel2 = 0;
};

// By default the pointer is over the map, input is not blocked, and no window is open or active.
class FakeUi : public ICameraUi {
public:
    bool HasImeFocus() const override { return ImeFocus; }
    bool IsPointerOverMapView() const override { return OverMap; }
    bool IsCameraInputBlocked() const override { return Blocked; }
    bool IsWindowOpen(int window) const override { return OpenWindows.count(window) != 0; }
    int GetActiveWindow() const override { return ActiveWindow; }
    int GetBuildLevel() const override { return BuildLevel; }
    StationFacilitiesSelection GetStationFacilitiesSelection() const override { return Selection; }
    int GetViewRotation() const override { return ViewRotation; }
    bool CanUseCabView() const override { return CabView; }

    bool ImeFocus = false;
    bool OverMap = true;
    bool Blocked = false;
    std::set<int> OpenWindows;
    int ActiveWindow = 0;
    int BuildLevel = 0;
    StationFacilitiesSelection Selection;
    int ViewRotation = 0;
    bool CabView = false;
};

// Installs the fakes for one test and puts the built-in services back after
// it.
class CameraServicesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The services receive pointers to the members, so changes a test makes later are seen at
        // the next call. GoogleTest builds a new fixture for each test, so no settings or recorded
        // calls carry over.
        SetCameraDisplay(&Display);
        SetCameraInput(&Input);
        SetCameraOptions(&Options);
        SetCameraTerrain(&Terrain);
        SetCameraTools(&Tools);
        SetCameraUi(&Ui);
    }
    void TearDown() override
    {
        // Done before the fixture is destroyed, so that no service pointer outlives the fake it
        // refers to.
        SetCameraDisplay(nullptr);
        SetCameraInput(nullptr);
        SetCameraOptions(nullptr);
        SetCameraTerrain(nullptr);
        SetCameraTools(nullptr);
        SetCameraUi(nullptr);
    }

    FakeDisplay Display;
    FakeInput Input;
    FakeOptions Options;
    FakeTerrain Terrain;
    FakeTools Tools;
    FakeUi Ui;
};
