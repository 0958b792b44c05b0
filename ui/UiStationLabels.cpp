#include "ui/UiStationLabels.h"

#include "app/GameOptions.h"
#include "app/WorldPointers.h"
#include "math/VectorTypes.h"
#include "render/GLib.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiFrame.h"
#include "ui/UiTimePanel.h"
#include "world/StationTable.h"
#include "world/TerrainQueries.h"

#include <algorithm>

namespace {

constexpr int kLabelOptionStationPanels = 54;
constexpr int kLabelMainWindow = 1;
constexpr int kLabelPanelReachX = 194;
constexpr int kLabelPanelReachY = 84;

bool LabelsHidden()
{
    if (g_InGameUi != 1 || !IsGameWindowOpen(kLabelMainWindow))
        return true;
    for (int id = 54; id <= 59; ++id)
        if (IsGameWindowOpen(id))
            return true;
    if (IsGameWindowOpen(10) || IsGameWindowOpen(46))
        return true;
    for (int id = 36; id <= 42; ++id)
        if (IsGameWindowOpen(id))
            return true;
    return false;
}

} // namespace

int GetLabelDepthOpacity(float z)
{
    const float a = ((1.0f - z) * 800.0f + 0.2f) * 255.0f;
    if (!(a > 0.0f))
        return 0;
    if (a >= 255.0f)
        return 255;
    return static_cast<int>(a);
}

void DrawStationLabels()
{
    if (LabelsHidden())
        return;
    // Train labels (option 55) are not drawn yet; only the station panels.
    if (g_OptionTable[kLabelOptionStationPanels].flag == 0 || !g_pStationTable)
        return;
    for (int s = 0; s < kStationCount; ++s) {
        const StationRecord& station = g_pStationTable->Records[s];
        if (!station.InUse())
            continue;
        Vector4 screen;
        ProjectCellToScreen(station.OwnerX, station.OwnerY, station.OwnerLevel, &screen);
        const float sx = screen.x;
        const float sy = screen.y;
        const float z = screen.z;
        const int a = GetLabelDepthOpacity(z);
        if (!(z > 0.0f && z < 1.0f) || a <= 0)
            continue;
        if (!(sx + kLabelPanelReachX > 0.0f && sy + kLabelPanelReachY > 0.0f &&
              sx < static_cast<float>(g_UiScreenWidth) && sy < static_cast<float>(g_UiScreenHeight)))
            continue;
        // The station records keep no label offset: the panel stands at the
        // projected cell.
        DrawTimePanel(static_cast<int>(sx) - g_UiDrawOffsetX, static_cast<int>(sy) - g_UiDrawOffsetY, s, a);
    }
}
