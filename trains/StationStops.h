#pragma once
// What a train does at a station: whether it stops or passes, where on the
// platform it stops, what happens to its passengers and freight on arrival
// and on departure, and when it leaves by its stop entry in the station's
// timetable (trains/StationTimetable). Trains waiting at a station may be
// released by others that arrive, pass or leave. The movement of
// trains/TrainRunning calls in here.
//
// A station is found from the train's head cell through the structure grid
// and g_pStationTable. Distances on a platform are in path units (32 per
// cell); the train's quadrant is its heading quadrant
// (CTrainOperation::GetTrainHeadingQuadrant, the way its head runs). Every
// function does nothing (or answers 0, or -1 for a distance) for a train
// index outside 0..59, without a train table, or when no station is found.
#include <cstdint>

// Units from the train's head to the far end of the platform it stands on;
// -1 when the head is off the map, on no station, on one the train passes,
// or on a platform shorter than the train.
int GetDistanceToPlatformEnd(int train);
// The same without the pass and length tests (the diagram wizard's record
// of passing trains).
int GetWizardPlatformDistance(int train);
// The diagram wizard's record of a train passing a platform it passes, once
// per station, when its head reaches the point where a stopping train of
// its length would stand centred: 1 when recorded (the transition does
// nothing else then). Clears the train's wizard station when the head is
// on no station.
int RecordWizardPass(int train);
// In run modes 1 and 4: 1 when the train stops at the station it is on, fits
// its platform and its head has reached the point where the train stands
// centred.
int IsAtStopPoint(int train);
// The lead car entered a station cell in run mode 1: starts the braking or
// the pass. 1, or 0 when the head is on no station or, passing, has not
// yet reached the last platform cell.
int ApproachStation(int train);
// Run mode 5: 0 while the head stands on a station the train passes or
// that its passengers boarded at; else 1 (and 1 in any other run mode).
int HasLeftPassedStation(int train);
// The train stopped after a last step of d game ms: books the arrival.
void ArriveAtStation(int train, int64_t d);
// Arrival bookkeeping: passengers alight, fares, freight jobs, the station
// link and the release of trains waiting for an arrival. forced 1 (the
// interface's arrival command, the end of the diagram wizard) also makes
// the train dwell.
void HandleStationArrival(int train, int forced);
// The departure decision of a dwelling train at sub-step clock S. 0 while
// it stays; when it leaves, the game time since the departure moment T
// (clock - T, at least 0) with T written to *departure.
int64_t HandleStationStop(int train, int64_t substepClock, int64_t* departure);
// 1 when the track continues beyond one of the platform's ends (or no
// station is found), 0 when neither end leads on.
int CanDepartFromStation(int train);
// Lets the trains dwelling at the station cell (x, y, level) that wait for
// train i go; p is i's platform, T the moment i passed or left.
void ReleaseWaitingTrains(int train, int x, int y, int level, int platform, int64_t time);
// A material train's load spread over its cars, each taking at most its
// own capacity, written into the car models; other trains: nothing.
void RefreshCarLoads(int train);
// A train just laid on a platform starts its stop there; on a station it
// passes or whose platform is too short it starts off at once.
void StopAtPlacedStation(int train);

// The world's station stops: the world load enables them with the train
// table, its release disables them. While they run a train laid on a
// platform stops there (the sample data writer lays its trains without
// them).
void EnableStationStops();
void DisableStationStops();
bool AreStationStopsRunning();
