#pragma once
// The trains after a map or save has been read.
//
// While section 13 is read (TrainSections.h) the table being loaded gets its
// type ids back from the slot bytes, its types checked against the
// catalogue, and its speed ranks and profiles rebuilt. After the whole file
// has been read the game set-up calls, in this order, the station flags,
// the trains' path rebuild, the grid's occupancy rebuild and the station
// stamps; they work on g_pTrainOperation, the structure grid and the station
// table, and do nothing while one of them is missing.
#include <cstdint>

class CTrainOperation;

// Train i's speed rank, cruise step and its accelerating and braking
// profiles from its type's top speed.
void SetTrainSpeedProfiles(CTrainOperation& table, int i);

// slotType 255: typeId 0xFFFF and checksum 0; 254: the stored id and
// checksum stay; any other v: typeId v and the checksum of the current
// catalogue record of type v (0 for an unknown type).
void RestoreTypeIdsFromSlots(CTrainOperation& table);
// Every used slot's type must be in the catalogue, enabled, and have the
// stored checksum. false at the first slot that fails.
bool VerifyTrainTypeChecksums(const CTrainOperation& table);
// For every train with a type: speedRank from the type (kept within 1..20),
// cruiseStepMs = rank x 60,000 / 32, the 64-step acceleration and the
// 96-step braking profiles from 4T down to T.
void RestoreTrainProfiles(CTrainOperation& table);
// For every used slot of g_pTrainOperation: prepares its model slot, sets
// its reversed flag (a single car: travelDir < 0; longer trains: leadCar not
// 0) and refreshes its car loads for drawing (no models while there is no
// train model manager).
void RestoreTrainModelsAfterLoad();

// Every used, placed train's station flag: 1 when it stands at a station
// whose platform leads on at neither end (CanDepartFromStation 0), so that a
// one-hour stop there leaves as soon as an end frees; 0 for every other
// train. The flag is not saved; the set-up after a load calls this first.
void RecomputeTrainStationFlags();
// Every used, placed train gets its trail rebuilt from its cars.
void RebuildTrainPathsAfterLoad();
// The occupancy byte of every station and track cell on all 16 levels to
// 0, then every car on the map marks its cell with its train index + 1
// (one level up for a car on a ramp step).
void RebuildTrackOccupancy();
// For every used, placed train that dwells at a station (state 129, run
// mode 3; the station found at its head, else at its lead car's centre):
// the station table's link fields of the train get the station index, the
// platform and its arrivalTimeMs.
void StampTrainsAfterLoad();
// For every used, placed train dwelling at a station: arrivalTimeMs = the
// current game time, so that its stop restarts now.
void StampTrainsAtStations();
// The same for train i alone, and only while it stands at the station the
// interface shows (g_pSelectedStation): a changed stop entry of that
// station restarts the stop now. Nothing without a shown station.
void StampTrainAtStation(int i);

// The station index (or -1) at the train's head, else at its lead car's
// centre; `platform` gets the platform number there (0 when not on one).
int FindTrainStation(const CTrainOperation& table, int train, int* platform);
