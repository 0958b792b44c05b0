/*
 * Holds one current implementation for each of six camera services: display, input, options,
 * terrain, tools and interface. Six file-local pointers start at built-in objects, the setters
 * swap them, and the getters dereference them on every call. Camera code can therefore ask its
 * questions before anything is installed and gets neutral answers, except for the options, which
 * come from the real option table from the start.
 */
#include "math/CameraServices.h"

#include "core/GameOptions.h"

namespace {

// Before the device exists the camera sees the device's fallback size.
class NoDisplay final : public ICameraDisplay {
public:
    uint32_t GetRequestedWidth() const override { return 1024; }
    uint32_t GetRequestedHeight() const override { return 768; }
    // The float literals matter, since 1024 / 768 in integers would give 1 instead of about 1.333.
    // The ratio has to stay in step with the width and height above.
    float GetAspect() const override { return 1024.0f / 768.0f; }
    ViewportRect GetViewport() const override { return {0, 0, 1024, 768, 0.0f, 1.0f}; }
};

class NoInput final : public ICameraInput {
public:
    bool IsAppActive() const override { return false; }
    // Both outputs are written even though the answer is false, so a caller that ignores the
    // result still reads 0, 0.
    bool GetCursorInClient(int* x, int* y) const override
    {
        *x = 0;
        *y = 0;
        return false;
    }
    uint8_t GetHeldButtons() const override { return 0; }
    uint8_t GetPressedButtons() const override { return 0; }
    int16_t GetWheelDelta() const override { return 0; }
    bool IsKeyDown(int) const override { return false; }
    uint32_t GetFrameDeltaMs() const override { return 0; }
};

// The options are the program's game option table.
class OptionTable final : public ICameraOptions {
public:
    // The leading :: picks the global function; without it the name would resolve to this member,
    // which would call itself without end.
    int GetOptionFlag(int option) const override { return ::GetOptionFlag(option); }
    int GetOptionValue(int option) const override
    {
        // The range test comes before the indexing, so a negative number or one at or past
        // kGameOptionCount yields 0 and never touches the table.
        return option >= 0 && option < kGameOptionCount ? g_OptionTable[option].value : 0;
    }
};

class NoTerrain final : public ICameraTerrain {
public:
    // A miss leaves the point unwritten, so callers must test the result before using it.
    bool PickTerrainUnderCursor(const CCamera&, float, float, Vector3*) override { return false; }
    // The same 8 that the interface promises for cells outside the map: with no terrain, every
    // cell counts as outside.
    int GetHeight(int, int) const override { return 8; }
    bool GetHeightCut(float*) const override { return false; }
    int GetCellLevel(int, int) const override { return 0; }
    bool IsCellSloped(int, int) const override { return false; }
    int GetCellTopLevel(int, int) const override { return 0; }
    void GetCellCornerHeightsWorld(int, int, float heights[4]) const override
    {
        heights[0] = heights[1] = heights[2] = heights[3] = 0.0f;
    }
    void RedrawRect(int, int, int, int, int) override {}
};

class NoTools final : public ICameraTools {
public:
    void ShowToolCursor() override {}
    void HideToolCursor() override {}
    void CancelToolCursor() override {}
    int GetAreaSelectMode() const override { return 0; }
    int GetAreaSelectStage() const override { return 0; }
    void SetAreaSelectCorner(int, int, int) override {}
    // The empty braces apply the record's member defaults, so every field is 0.
    BuildCursorRecord GetBuildCursor() const override { return {}; }
    void GetStructureFootprint(int, int, int, int* width, int* depth) const override
    {
        *width = 1;
        *depth = 1;
    }
    int GetPickedObjectKind() const override { return 0; }
    int GetPickedObjectLevel(int) const override { return 0; }
};

class NoUi final : public ICameraUi {
public:
    bool HasImeFocus() const override { return false; }
    bool IsPointerOverMapView() const override { return false; }
    bool IsCameraInputBlocked() const override { return false; }
    bool IsWindowOpen(int) const override { return false; }
    int GetActiveWindow() const override { return 0; }
    int GetBuildLevel() const override { return 0; }
    StationFacilitiesSelection GetStationFacilitiesSelection() const override { return {}; }
    int GetViewRotation() const override { return 0; }
    // Without the interface no train is ridden: the cab view is the
    // interface's (ui/CabView.h).
    bool CanUseCabView() const override { return false; }
};

NoDisplay s_NoDisplay;
NoInput s_NoInput;
OptionTable s_OptionTable;
NoTerrain s_NoTerrain;
NoTools s_NoTools;
NoUi s_NoUi;

// These pointers are never null: they start at the objects above, and the setters turn nullptr
// back into the same objects.
ICameraDisplay* s_Display = &s_NoDisplay;
ICameraInput* s_Input = &s_NoInput;
ICameraOptions* s_Options = &s_OptionTable;
ICameraTerrain* s_Terrain = &s_NoTerrain;
ICameraTools* s_Tools = &s_NoTools;
ICameraUi* s_Ui = &s_NoUi;

} // namespace

// Only the address is kept and nothing is deleted, so the installer keeps ownership and must pass
// nullptr or a replacement before destroying its object.
void SetCameraDisplay(ICameraDisplay* display) { s_Display = display ? display : &s_NoDisplay; }
void SetCameraInput(ICameraInput* input) { s_Input = input ? input : &s_NoInput; }
void SetCameraOptions(ICameraOptions* options) { s_Options = options ? options : &s_OptionTable; }
void SetCameraTerrain(ICameraTerrain* terrain) { s_Terrain = terrain ? terrain : &s_NoTerrain; }
void SetCameraTools(ICameraTools* tools) { s_Tools = tools ? tools : &s_NoTools; }
void SetCameraUi(ICameraUi* ui) { s_Ui = ui ? ui : &s_NoUi; }

// No null test is needed because of the setters' fallback. A reference kept by a caller does not
// follow a later installation.
ICameraDisplay& GetCameraDisplay() { return *s_Display; }
ICameraInput& GetCameraInput() { return *s_Input; }
ICameraOptions& GetCameraOptions() { return *s_Options; }
ICameraTerrain& GetCameraTerrain() { return *s_Terrain; }
ICameraTools& GetCameraTools() { return *s_Tools; }
ICameraUi& GetCameraUi() { return *s_Ui; }
