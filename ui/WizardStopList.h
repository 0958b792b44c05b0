#pragma once
// The diagram wizard's stop list: one entry for each station at which the
// wizard train arrived while the wizard ran, newest last. When the list is
// full the oldest entry is dropped and the order offset rises by one (1,900
// is set back to 900), so that the order numbers the diagram window shows
// keep counting. The list lives for the whole program; the wizard empties it
// when it starts, and so does a change of the selected train.
#include <cstdint>

constexpr int kWizardStopCount = 100;
constexpr uint8_t kWizardStopEmpty = 0xFF;

struct WizardStopEntry {
    uint8_t Station = kWizardStopEmpty; // station index, 0xFF for an empty entry
    uint8_t Platform = 0;               // 0..4
    uint8_t Action = 0;                 // stop action 0..7
    uint8_t Option = 0;                 // the turn-back bit
    uint8_t Hour = 0;                   // arrival
    uint8_t Minute = 0;
};
static_assert(sizeof(WizardStopEntry) == 6);

struct WizardStopList {
    WizardStopEntry Entries[kWizardStopCount];
    int32_t FirstRow = 0;    // first row shown in the table
    int32_t Current = 0;     // the current (selected) entry
    int32_t Count = 0;       // entries in use, 0..100
    int32_t OrderOffset = 0; // entries dropped from the full list
};

extern WizardStopList g_WizardStopList;

// Empties the list: every entry empty, the counters 0.
void ClearWizardStopList();
// The stops are recorded by RecordWizardStop and their actions set by
// SetWizardStopAction (DiagramWizard.h).
