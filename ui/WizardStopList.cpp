#include "ui/WizardStopList.h"

#include "core/WorldPointers.h"
#include "ui/DiagramWizard.h"
#include "ui/StationDiagramView.h"
#include "trains/StationTimetable.h"
#include "trains/TrainPoses.h"
#include "ui/GameUi.h"

#include <algorithm>
#include <iterator>

WizardStopList g_WizardStopList;

namespace {

// The order offset restarts here once it has counted this far: the order
// numbers shown (mod 1,000) stay the same.
constexpr int32_t kOrderOffsetLimit = 1'900;
constexpr int32_t kOrderOffsetRestart = 900;

// The action code of a stop entry: as the wizard reads it, a locked entry
// shown as such.
uint8_t WizardStopAction(uint16_t flags)
{
    if (flags & kStopLocked)
        return static_cast<uint8_t>(kStopActionLocked);
    return static_cast<uint8_t>(StopActionLastMatch(flags));
}

} // namespace

void ClearWizardStopList()
{
    g_WizardStopList = WizardStopList{};
}

void SetWizardStopAction()
{
    WizardStopList& list = g_WizardStopList;
    if (list.Count >= 1 && list.Count <= kWizardStopCount)
        list.Entries[list.Count - 1].Action = static_cast<uint8_t>(std::clamp(g_DiagramWizard.Action, 0, 255));
}

void RecordWizardStop(int train, int station, int platform, int hour, int minute)
{
    if (train != g_SelectedTrain || train < 0 || train >= kTimetableTrainCount || station < 0 ||
        station >= kTimetableStationCount || g_pStationTimetables == nullptr)
        return;
    const StationTimetableRecord& record = g_pStationTimetables[station];
    const uint16_t flags = GetStopFlags(platform, record, train);

    WizardStopList& list = g_WizardStopList;
    auto* begin = std::begin(list.Entries);
    auto* end = std::end(list.Entries);
    auto* slot = std::find_if(begin, end, [](const WizardStopEntry& e) { return e.Station == kWizardStopEmpty; });
    if (slot == end) {
        // Full: the oldest entry goes and the order numbers move on.
        std::move(begin + 1, end, begin);
        slot = end - 1;
        if (++list.OrderOffset >= kOrderOffsetLimit)
            list.OrderOffset = kOrderOffsetRestart;
    }
    slot->Station = static_cast<uint8_t>(station);
    slot->Platform = static_cast<uint8_t>(std::clamp(platform - 1, 0, kTimetablePlatformCount - 1));
    slot->Action = WizardStopAction(flags);
    slot->Option = (flags & kStopReverse) ? 1 : 0;
    slot->Hour = static_cast<uint8_t>(std::clamp(hour, 0, 255));
    slot->Minute = static_cast<uint8_t>(std::clamp(minute, 0, 255));
    const int written = static_cast<int>(slot - begin);
    list.Count = std::clamp(list.Count + 1, 1, kWizardStopCount);

    // The table follows the newest entry, which becomes the current one.
    const int rows = std::clamp(g_WizardStopRows, 1, kWizardStopCount);
    list.Current = written;
    if (list.FirstRow + rows == written)
        list.FirstRow = list.Count - rows;
    list.FirstRow = std::clamp(list.FirstRow, std::max(0, list.Current - rows + 1), list.Current);
    list.FirstRow = std::clamp(list.FirstRow, 0, kWizardStopCount - rows);
}
