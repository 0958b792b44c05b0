/*
 * Puts the highlight back on the structure that an open panel is showing. The window groups are
 * tried in turn, and the first with an open window supplies the one position passed on, so an open
 * point window takes precedence over an open station window.
 */
#include "ui/TargetPanelService.h"

#include "core/GameHooks.h"
#include "ui/GameWindows.h"
#include "world/CursorInfo.h"
#include "world/TrackOccupancy.h"
#include "core/GameWindowIds.h"

#include <cstddef>

namespace {

// The order within a group does not matter, since its windows share one selected cell.
constexpr int kTpsPointWindows[] = {kPointDetailWindow, kPointSettingsWindow, kPointWizardWindow};
constexpr int kTpsStationWindows[] = {kTimetableDetailWindow, kStationSettingsWindow, kStationWizardWindow};

template <std::size_t N>
bool TpsAnyOpen(const int (&ids)[N])
{
    for (int id : ids)
        if (IsGameWindowOpen(id))
            return true;
    return false;
}

} // namespace

void RestorePanelHighlight()
{
    // SetHighlightedStructure moves the position to its owner cell and
    // leaves the highlight alone for a position off the grid or empty.
    if (TpsAnyOpen(kTpsPointWindows)) {
        const SelectedTrackCell& point = g_SelectedTrackCell;
        SetHighlightedStructure(point.X, point.Y, point.Level);
    } else if (TpsAnyOpen(kTpsStationWindows)) {
        const SelectedStationCell& station = g_SelectedStationCell;
        SetHighlightedStructure(station.X, station.Y, station.Level);
    } else if (IsGameWindowOpen(kConstructionStageWindow)) {
        const CursorInfoBlock& pick = g_CursorInfo;
        SetHighlightedStructure(pick.PickX, pick.PickY, pick.PickLevel);
    }
}
