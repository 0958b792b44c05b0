#pragma once
#include "math/VectorTypes.h"

#include <cstdint>

class CCamera;

// What the cameras, the user camera controller and the map-view functions ask
// of the rest of the program. Each neighbour installs its implementation at
// start-up; until it does, a built-in one answers as if nothing were there
// (no window yet, no input, no map). The options are read from the game
// option table unless another source is installed.

// The graphics device: the size the program renders at and its viewport.
class ICameraDisplay {
public:
    virtual ~ICameraDisplay() = default;
    virtual uint32_t GetRequestedWidth() const = 0;
    virtual uint32_t GetRequestedHeight() const = 0;
    // Requested width / requested height.
    virtual float GetAspect() const = 0;
    // The device's current viewport.
    virtual ViewportRect GetViewport() const = 0;
};

// Mouse buttons of the input state.
enum CameraMouseButton : uint8_t {
    kMouseLeft = 0x01,
    kMouseRight = 0x02,
    kMouseMiddle = 0x10,
};

// The per-frame input state and the application's state around it.
class ICameraInput {
public:
    virtual ~ICameraInput() = default;
    // The application's active flag.
    virtual bool IsAppActive() const = 0;
    // Fills the cursor position in client pixels; true when it lies inside
    // the client area.
    virtual bool GetCursorInClient(int* x, int* y) const = 0;
    // Buttons held, and pressed since the last frame (CameraMouseButton bits).
    virtual uint8_t GetHeldButtons() const = 0;
    virtual uint8_t GetPressedButtons() const = 0;
    // The summed wheel delta of the frame (120 a notch, positive away from the
    // user).
    virtual int16_t GetWheelDelta() const = 0;
    // True while the key of this virtual-key code is down.
    virtual bool IsKeyDown(int virtualKey) const = 0;
    // The clamped frame time in milliseconds as the scene stored it last.
    virtual uint32_t GetFrameDeltaMs() const = 0;
};

// The game options, by number (the game option table by default).
class ICameraOptions {
public:
    virtual ~ICameraOptions() = default;
    // Non-zero when the option is on.
    virtual int GetOptionFlag(int option) const = 0;
    virtual int GetOptionValue(int option) const = 0;
};

// The terrain map. Cells are (x, y) of the 256 x 256 map.
class ICameraTerrain {
public:
    virtual ~ICameraTerrain() = default;
    // The terrain point under a pixel, in terrain coordinates (world
    // coordinates shifted by (+10, 0, -10)); false when nothing is hit.
    virtual bool PickTerrainUnderCursor(const CCamera& camera, float x, float y, Vector3* point) = 0;
    // Height of the highest corner of the cell, in height units (4 to a
    // level, 5.0 world units each); 8 outside the map.
    virtual int GetHeight(int row, int column) const = 0;
    // True while the height cut is on, with its height in world units.
    virtual bool GetHeightCut(float* cutHeight) const = 0;
    // The cell's level byte: the level of its lowest corner. Only called for
    // cells on the map.
    virtual int GetCellLevel(int x, int y) const = 0;
    // True for a sloped cell (its flag byte is set). Only for cells on the map.
    virtual bool IsCellSloped(int x, int y) const = 0;
    // The level of the cell's highest corner, rounded up. Only for cells on
    // the map.
    virtual int GetCellTopLevel(int x, int y) const = 0;
    // The four corner heights in world units, in the order low x low y,
    // high x low y, high x high y, low x high y (map x, map y).
    virtual void GetCellCornerHeightsWorld(int column, int row, float heights[4]) const = 0;
    // Recolours and rebuilds a rectangle of the terrain; counts are vertex
    // counts.
    virtual void RedrawRect(int startY, int startX, int countY, int countX, int modeFlags) = 0;
};

// The build tool's cursor record.
struct BuildCursorRecord {
    int X = 0, Y = 0, Level = 0;
    int Kind = 0, SubKind = 0, Rotation = 0;
};

// The construction tools: the tool cursor, the area selection, the build
// cursor and the object picked under the map cursor.
class ICameraTools {
public:
    virtual ~ICameraTools() = default;
    virtual void ShowToolCursor() = 0;
    virtual void HideToolCursor() = 0;
    virtual void CancelToolCursor() = 0;
    // The area selection's mode (0 = no area tool) and click stage (0, 1, 2).
    virtual int GetAreaSelectMode() const = 0;
    virtual int GetAreaSelectStage() const = 0;
    // Sets corner 0 or 1 of the area selection.
    virtual void SetAreaSelectCorner(int corner, int x, int y) = 0;
    virtual BuildCursorRecord GetBuildCursor() const = 0;
    // Cells covered by a structure; odd rotations swap width and depth.
    virtual void GetStructureFootprint(int subKind, int rotation, int kind, int* width, int* depth) const = 0;
    // Kind of the object picked under the map cursor (1 station, 2 track, 0
    // none) and the level held for kind 1 or 2.
    virtual int GetPickedObjectKind() const = 0;
    virtual int GetPickedObjectLevel(int kind) const = 0;
};

// Station-facilities window selection.
struct StationFacilitiesSelection {
    int Tab = 0;
    int ItemGroup = 0;
    int Item = 0;
};

// The interface's state as the camera code reads it.
class ICameraUi {
public:
    virtual ~ICameraUi() = default;
    // True while an IME listener holds the keyboard focus.
    virtual bool HasImeFocus() const = 0;
    // Pointer inside the screen, not over an interface part, and no scroll
    // part takes the wheel.
    virtual bool IsPointerOverMapView() const = 0;
    // A modal or event window is open, the IME box has the focus, the pointer
    // is over a part or outside the screen, or a part is held.
    virtual bool IsCameraInputBlocked() const = 0;
    virtual bool IsWindowOpen(int window) const = 0;
    // The topmost window of the window stack, 0 when none.
    virtual int GetActiveWindow() const = 0;
    // The build level setting.
    virtual int GetBuildLevel() const = 0;
    virtual StationFacilitiesSelection GetStationFacilitiesSelection() const = 0;
    // The view rotation, 0 to 3.
    virtual int GetViewRotation() const = 0;
    // True while the cab view of a train may run.
    virtual bool CanUseCabView() const = 0;
};

// Installs an implementation; nullptr puts the built-in one back.
void SetCameraDisplay(ICameraDisplay* display);
void SetCameraInput(ICameraInput* input);
void SetCameraOptions(ICameraOptions* options);
void SetCameraTerrain(ICameraTerrain* terrain);
void SetCameraTools(ICameraTools* tools);
void SetCameraUi(ICameraUi* ui);

ICameraDisplay& GetCameraDisplay();
ICameraInput& GetCameraInput();
ICameraOptions& GetCameraOptions();
ICameraTerrain& GetCameraTerrain();
ICameraTools& GetCameraTools();
ICameraUi& GetCameraUi();
