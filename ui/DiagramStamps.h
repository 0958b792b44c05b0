#pragma once
// The stamps of the timetable windows: each train that passes the shown point
// or stops at the shown station leaves a stamp with its train and game time
// in g_PointStamps or g_StationStamps (ui/UiFrame.h, where they are counted
// down). Only marked trains leave stamps. The lists hold the last 40, oldest
// first; a new stamp pushes the oldest out.
#include <cstdint>

// A marked train passed the scheduled point of cell (x, y, level) whose
// schedule is record `poolIndex` of the pool. Stamped when the point is the
// one the point view shows, or at any point while the diagram wizard runs.
void AddPointStamp(int train, int hour, int minute, int x, int y, int level, int poolIndex);
// Train `train` stopped at station `station`, platform 1..5 (0: on none).
// Stamped when the train is marked and the station is the one the station
// view shows, and, with the per-platform timetables on, when the train's
// mark for that platform is set. The stamp's cell is the train head's.
void AddStationStamp(int train, int station, int platform, int hour, int minute);
// Empties both stamp lists.
void ClearPointScheduleChanges();
// The track following's report of a train at a scheduled point: the point
// piece `pieceId` of cell (x, y, level) at game time `time` (ms). The
// diagram wizard hears of it, and the point stamps take it.
void OnTrainAtPoint(int x, int y, int level, int pieceId, int train, int64_t time);

// Puts OnTrainAtPoint and AddStationStamp into g_GameHooks for the trains;
// the removal takes out only what the install put in.
void InstallDiagramStampServices();
void RemoveDiagramStampServices();
