/*
 * Answers the camera code's questions about the interface by passing them to the interface's own
 * functions and globals. A single object is installed by address, and removal resets the service
 * only while that object is still the current one.
 */
#include "ui/CameraUiService.h"

#include "construction/ToolCursor.h"
#include "core/GameStateBlocks.h"
#include "math/CameraServices.h"
#include "ui/CabView.h"
#include "ui/GameWindows.h"
#include "ui/UiFocus.h"
#include "ui/UiInput.h"

namespace {

class InterfaceCameraUi final : public ICameraUi {
public:
    // The leading :: reaches the free function; without it the method would call itself without
    // end.
    bool HasImeFocus() const override { return ::HasImeFocus(); }
    bool IsPointerOverMapView() const override { return ::IsPointerOverMapView(); }
    bool IsCameraInputBlocked() const override { return ::IsCameraInputBlocked(); }
    bool IsWindowOpen(int window) const override
    {
        // Window numbers outside the table answer false before the lookup.
        return window >= 0 && window < kGameWindowCount && IsGameWindowOpen(window) != 0;
    }
    int GetActiveWindow() const override { return g_ActiveWindow; }
    int GetBuildLevel() const override { return g_BuildLevelSetting; }
    // The station facilities window keeps no selection of its own yet: its
    // first tab, group and item.
    StationFacilitiesSelection GetStationFacilitiesSelection() const override { return {}; }
    // Keeps the rotation within 0..3, so 5 reads as 1.
    int GetViewRotation() const override { return g_GameStateBlocks.ViewRotation & 3; }
    bool CanUseCabView() const override { return ::CanUseCabView() != 0; }
};

InterfaceCameraUi& CameraUi()
{
    static InterfaceCameraUi ui;
    return ui;
}

} // namespace

void InstallCameraUiService()
{
    SetCameraUi(&CameraUi());
}

void RemoveCameraUiService()
{
    if (&GetCameraUi() == &CameraUi())
        SetCameraUi(nullptr);
}
