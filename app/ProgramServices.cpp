#include "app/ProgramServices.h"

#include "Common/CDirectGraphics.h"
#include "Common/DeviceScene.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "math/CameraServices.h"
#include "platform/PlatShellOpen.h"
#include "sim/NearbyPropertyList.h"
#include "ui/BuildItemPreview.h"
#include "ui/BuildToolUiService.h"
#include "ui/TargetPanelService.h"
#include "ui/TrainCamera.h"
#include "ui/CameraUiService.h"
#include "ui/DiagramStamps.h"
#include "ui/DiagramWizard.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/HelpCommands.h"
#include "ui/LanguageTexts.h"
#include "ui/LineProjects.h"
#include "ui/TrainSelection.h"
#include "ui/UiFrame.h"
#include "ui/WindowTableServices.h"
#include "ui/windows/WindowContents.h"

namespace {

// The rendering size and viewport of the device wrapper, for the cameras.
class ProgramCameraDisplay final : public ICameraDisplay {
public:
    uint32_t GetRequestedWidth() const override { return CDirectGraphics::GetInstance()->GetRequestedWidth(); }
    uint32_t GetRequestedHeight() const override { return CDirectGraphics::GetInstance()->GetRequestedHeight(); }
    float GetAspect() const override { return CDirectGraphics::GetInstance()->GetAspect(); }
    ViewportRect GetViewport() const override
    {
        const GfxViewport& v = CDirectGraphics::GetInstance()->GetViewport();
        return ViewportRect{v.X, v.Y, v.Width, v.Height, v.MinZ, v.MaxZ};
    }
};

ProgramCameraDisplay& CameraDisplay()
{
    static ProgramCameraDisplay display;
    return display;
}

const char16_t* CurrentLanguageText(int index)
{
    return GetLanguageCell(index, g_LanguageIndex);
}

float FarDistanceSetting()
{
    return g_FarClip;
}

// Options 79, 80 and 104, the purchase list, the development, the event
// routes and the game load's music ask it.
int MapConstructionModeOn()
{
    return g_MapConstructionMode != 0 ? 1 : 0;
}

// The nearby-property list waits while a game start is pending.
int32_t GameStartPending()
{
    return g_GameStartRequest != 0 ? 1 : 0;
}

} // namespace

void InstallProgramServices()
{
    GameHooks& h = g_GameHooks;
    // The window table and the message queue, which the world and the
    // simulation reach.
    InstallWindowTableServices();
    h.InstallLanguageTexts = InstallLanguageTexts;
    h.GetLanguageText = CurrentLanguageText;
    h.GetFarDistanceSetting = FarDistanceSetting;
    h.IsMapConstructionMode = MapConstructionModeOn;
    g_NearbyGameStartPending = GameStartPending;
    // What the windows draw, and the benchmark run they start: in before
    // the scene's first update, whose first running pass opens the run.
    InstallWindowContents();
    SetCameraDisplay(&CameraDisplay());
    // The camera asks the interface whether the pointer is its own.
    InstallCameraUiService();
    // The trunk-line projects: what the edge lines and the economy ask of
    // them.
    InstallLineProjectServices();
    // The build tool reads the frame's command and plays the click.
    InstallBuildToolUiService();
    // The train camera: its mode, the cab view's train, whether a train is followed.
    InstallTrainCameraServices();
    // The timetable windows: the stamps of passing and stopping trains and
    // the rebuild of their views.
    InstallDiagramStampServices();
    // The diagram wizard: its start and end, and the stops of its train.
    InstallDiagramWizard();
    // The help menu opens the manual and the home page with the desktop.
    g_pfnShellOpen = PlatShellOpen;
}

void RemoveProgramServices()
{
    GameHooks& h = g_GameHooks;
    RemoveWindowTableServices();
    ReleaseHook(h.InstallLanguageTexts, InstallLanguageTexts);
    ReleaseHook(h.GetLanguageText, CurrentLanguageText);
    ReleaseHook(h.GetFarDistanceSetting, FarDistanceSetting);
    ReleaseHook(h.IsMapConstructionMode, MapConstructionModeOn);
    ReleaseHook(g_NearbyGameStartPending, GameStartPending);
    RemoveWindowContents();
    ReleaseHook(g_pfnShellOpen, PlatShellOpen);
    RemoveCameraUiService();
    RemoveLineProjectServices();
    RemoveBuildToolUiService();
    RemoveTrainCameraServices();
    RemoveDiagramStampServices();
    RemoveDiagramWizard();
    if (&GetCameraDisplay() == &CameraDisplay())
        SetCameraDisplay(nullptr);
}
