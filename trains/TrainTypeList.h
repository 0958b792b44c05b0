#pragma once
// The purchase list of train types: the purchase status of the 206 type slots,
// the sorted list of types that may be bought and the selection in it.
#include <cstdint>

constexpr int kTrainTypeSlots = 206; // type ids 0..205

struct TrainTypeStatusTables {
    int8_t base[kTrainTypeSlots];    // what a refresh returns each type to
    int8_t current[kTrainTypeSlots]; // 2 offered; 1 offered while all purchases are allowed; <= 0 not
};
extern TrainTypeStatusTables g_TrainTypeStatus;
// When set, a type whose current status is 1 or more counts as 2. The game
// set-up clears it.
extern int32_t g_AllowAllPurchases;

struct TrainTypeListState {
    int32_t count;                 // listed types (206 before the first build)
    int32_t typeIds[kTrainTypeSlots];
    int32_t selectedPosition;      // -1 when the list is empty
    int32_t selectedTypeId;
    int32_t sortMode;              // 0 class, 1 top speed, 2 company, 3 type id
    int32_t firstRow;              // the first row the purchase window shows
};
extern TrainTypeListState g_TrainTypeList;

// Puts both tables and the list back to their start values.
void ResetTrainTypeStatus();
// For every slot whose base status is 2 or -1 the current status takes the
// base value; then the list is built in the current sort mode. Runs after a
// map or save has been loaded.
void RefreshTrainTypeStatus();
// -1 for ids outside 0..205; 2 when all purchases are allowed and the
// current status is 1 or more; otherwise the current status.
int GetTrainTypeStatus(int32_t typeId);
// Builds and sorts the list from the catalogue (sort mode 0..3), stores the
// mode and keeps the selection valid.
void BuildTrainTypeList(int mode);
// BuildTrainTypeList in the current sort mode: the game set-up's step after
// a load, and the options' when the list's order is reversed.
void RebuildTrainTypeList();
void ClampTrainTypeSelection();
// The chosen formation length of the selected type, or -1.
int GetSelectedTypeFormationLength();
// 20 - position of the type's speed step (35 km/h: 20, 700 km/h: 1); 20 for
// an unknown type.
int GetTrainSpeedRank(int32_t typeId);
// Game ms a vehicle of speed rank `rank` takes for one track unit at cruise:
// rank x 60,000 ms a cell over the cell's 32 units.
constexpr int CruiseStepMsForRank(int rank)
{
    return rank * 60'000 / 32;
}
// The class, or -1 for an unknown type.
int GetTrainTypeClass(int32_t typeId);
// 1 for classes 0..5 and 8; 0 for 6 and 7, other values and unknown types.
int IsPassengerTrainType(int32_t typeId);
