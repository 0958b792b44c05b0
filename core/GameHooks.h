#pragma once
#include <cstdint>
#include <type_traits>

class CStructMap;
struct DiagramRecord;
struct Matrix4;
struct SparkleSourceState;

// How long a notice of the interface's message queue shows, in
// milliseconds, unless its poster asks for another time.
constexpr int kDefaultMessageMs = 7000;

// The services that a subsystem asks of one in a folder above its own: the
// calls that run upward. A caller in the owner's folder or above calls the
// owner directly; only the calls from below come through here. Each entry is
// null until the subsystem that owns the service is built into the program;
// a null entry means that subsystem is absent, and the step that calls it
// does nothing (a query answers "no": no window is open, no train is
// followed). A subsystem installs its functions when the program starts or
// when the world load creates its manager:
//
//     g_GameHooks.ShowGameWindow = ShowGameWindow;
//
// The tests of the lower subsystems install fakes to answer for the ones
// above, or to check what they ask for.
struct GameHooks {
    // Interface: the window table (ui/GameWindows.h) as the world, the
    // simulation and the clock reach it. The interface installs it, with
    // the message queue, at start-up (ui/WindowTableServices.h).
    int (*IsGameWindowOpen)(int id) = nullptr;
    void (*ShowGameWindow)(int id, int state) = nullptr;
    // The text table's language texts, put in by the interface.
    void (*InstallLanguageTexts)() = nullptr;
    int (*IsMapConstructionMode)() = nullptr;       // g_MapConstructionMode non-zero
    // The far-distance setting of the display options (900.0 at start).
    float (*GetFarDistanceSetting)() = nullptr;

    // Camera: the controller's target and the scene camera's view.
    void (*GetCameraTarget)(float target[3]) = nullptr;
    void (*GetSceneCameraView)(float* distance, float* yaw, float* pitch) = nullptr;

    // World simulation, for the structure placement: clears the two
    // statistic words, runs RecomputeAreaStats with the area
    // pass word at 256 and puts it back to 1.
    void (*ForceRecomputeAreaStats)() = nullptr;

    // Structure placement and stations: the development model's bookkeeping
    // (CDevelopManager::OnStructurePlaced for a road, a level crossing or a
    // station with its catalogue index; OnStructureRemoved for a removed
    // structure) and a new station's timetable record.
    void (*DevelopStructurePlaced)(int x, int y, int level, int index) = nullptr;
    void (*DevelopStructureRemoved)(int x, int y, int level) = nullptr;
    void (*InitStationTimetable)(int station) = nullptr;

    // Construction sites and materials (world/ConstructionManager,
    // world/ConstructionMaterials): what they use of the economy.
    // The material units a construction site of type (category, index)
    // needs per stage: byte 4 of the type's row of the structure economy
    // table. Without the economy a site needs 0 units per stage (one
    // delivered unit satisfies it).
    int (*GetStageMaterialNeed)(int category, int index) = nullptr;
    // Books the money for `units` taken from (load) or put into (unload) the
    // yard cell at (x, y, level) by a request of `source`.
    void (*BookMaterialLoad)(int source, int units, int x, int y, int level) = nullptr;
    void (*BookMaterialUnload)(int source, int units, int x, int y, int level) = nullptr;

    // Cursor information (world/CursorInfo): the point schedules. The n-th
    // point schedule record in use for cell (x, y, level) (n 0 or 1), or
    // null when there is none.
    DiagramRecord* (*FindDiagram)(int x, int y, int level, int n) = nullptr;

    // The interface's camera mode (g_CameraMode), read by the structure,
    // tree and model passes and by the rail walls: 0 free camera, 1
    // following the selected train, 2 riding in its cab (tunnels, walls and
    // underground structures then fog to black). Without the interface the
    // camera is free. The tool cursor's footprint comes through
    // SetToolCursorFootprintQuery (world/AreaSelector.h).
    int (*GetCameraMode)() = nullptr;

    // Model placement and the construction previews: the rail tool's tests.
    // Whether rail may not stand at (x, y, level) of the grid (1 blocked;
    // withPillars 1 also counts an elevated-station pillar). While it is
    // missing only the cell kinds of the station supports' own test apply.
    int (*IsRailCellBlocked)(CStructMap* grid, int x, int y, int level, int withPillars) = nullptr;
    // The rail tool's placement check of track piece `id`: 1 cannot be
    // built, otherwise `status`; with record 1 the piece's cells enter the
    // second affected-cell list. While it is missing a piece keeps the
    // status it is given.
    int (*CheckTrackPiecePlacement)(CStructMap* grid, int id, int direction, int x, int y, int level, int status,
                                    int record) = nullptr;

    // Map scene, cranes and level crossings: the windows and the trains.
    // The night-light colour index 0..7 of a structure type (its economy
    // record's colour byte); colour 0 while the economy is absent.
    int (*GetStructNightColorIndex)(int kind, int index) = nullptr;
    // The area statistics' airport count, with the airport's owner cell; no
    // airport while the simulation is absent.
    int (*GetAirportCell)(int* x, int* y) = nullptr;
    // The construction sites' cranes (render/ConstructionCranes): poses the
    // crane of the world's event objects on a site, draws it and adds its
    // warning lights; installed with the event objects (sim/EventObject.h).
    // No crane stands while it is missing.
    void (*DrawConstructionCrane)(const Matrix4& placement, float yaw, float pitch, float x, float y,
                                  float z) = nullptr;

    // Weather particles (render/ParticleSystem, render/GLibParticles): event
    // slot 10, whose sparkle trail they draw (0 and nothing filled while the
    // slot is not active or the events are absent).
    int (*GetSparkleSource)(SparkleSourceState* source) = nullptr;

    // The calendar, the accounts and the day steps (sim/): the interface's
    // message queue (ui/GameMessages.h). Queues message `id` of `group` for
    // `displayMs` milliseconds (0: until clicked); a null entry shows no
    // notice.
    void (*PostGameMessage)(int group, int id, int displayMs) = nullptr;

    // Weather (core/Weather): whether a full-screen event sequence of the
    // interface runs (its step state is not 0); while one runs the weather
    // keeps its kind instead of taking the plan's. None runs while the
    // interface is absent.
    int (*IsEventSequenceRunning)() = nullptr;

    // Trains (trains/TrackFollowing): a train passed a scheduled point at
    // game time `time` (the diagram wizard and the point view record it).
    void (*OnTrainAtPoint)(int x, int y, int level, int pieceId, int train, int64_t time) = nullptr;

    // Train type catalogue: the interface's language text `index` in the
    // current language (empty or null: no text). While it is missing every
    // language text reads as empty.
    const char16_t* (*GetLanguageText)(int index) = nullptr;

    // Car drawing (trains/CarPasses): the train that the cab view rides
    // with while the camera is in the cab and no tool window is open; its
    // cars are not drawn. -1 (every train drawn) while it is missing.
    int (*GetHiddenCabViewTrain)() = nullptr;

    // Edge lines and the train camera (trains/EdgeLines, trains/TrainPoses):
    // what they use of the line project window and the tool windows. A line
    // grew by one slice: the project of line `line` (0 or 1) counts one step
    // down and, when its count runs out, records the current date as its
    // completion and becomes complete. The world reset puts both project
    // records back to their start values. Without the interface there are no
    // project records.
    void (*CountDownLineProject)(int line) = nullptr;
    void (*ResetLineProjects)() = nullptr;

    // Train operation and station stops (trains/TrainRunning,
    // trains/StationStops): what the running trains use of the economy, the
    // development, and the timetable views. While an entry is
    // missing its step books nothing, moves no money and counts no one; a
    // query answers 0 (no fare, no passengers waiting).
    //
    // Fares: a trip of `distance` cells to the map edge, and a trip from the
    // origin station cell to the station cell; both answer the fare booked.
    int64_t (*CollectFare)(int train, int passengers, int distance) = nullptr;
    int64_t (*CollectTripFare)(int originX, int originY, int originLevel, int x, int y, int level, int train,
                               int passengers) = nullptr;
    // The fee for `units` material units moved by a train.
    void (*ChargeUnitFee)(int units) = nullptr;
    // Material sold at (income) or bought from (cost) the map edge: books
    // the amount into the accounts' income or cost 0 and the company cash.
    void (*BookFreightSale)(int64_t amount) = nullptr;
    void (*BookFreightPurchase)(int64_t amount) = nullptr;
    // The business-climate index; while it is missing the climate counts as
    // 100 (neutral).
    int (*GetBusinessClimate)() = nullptr;
    // The passengers a station cell's area gives a train (mode 1: boarding)
    // for the train's capacity rate.
    int (*CollectAreaAmount)(int x, int y, int mode, int capacityRate) = nullptr;
    // The station area's development: passengers that alight with their mix,
    // and the seven shares of the passengers that board.
    void (*AddStationPassengers)(int x, int y, int level, int passengers, const float mix[7]) = nullptr;
    void (*GetStationShares)(int x, int y, int level, float mix[7]) = nullptr;
    // The diagram wizard and the station view: a train stopped or passed at
    // station `station`, platform `platform`, at hour:minute.
    void (*RecordWizardStop)(int train, int station, int platform, int hour, int minute) = nullptr;
    void (*OnWizardTrainAtStation)(int hour, int minute, int station, int train, int platform) = nullptr;
    void (*AddStationStamp)(int train, int station, int platform, int hour, int minute) = nullptr;
};

extern GameHooks g_GameHooks;

// Clears a hook only while it still holds `own`: an owner that goes away
// leaves alone what another owner (or a test's fake) has put in since.
template <typename Fn>
inline void ReleaseHook(Fn& hook, std::type_identity_t<Fn> own)
{
    if (hook == own)
        hook = nullptr;
}

// The window table through its hook: a window counts as closed while the
// hook is null.
bool WindowOpenViaHook(int id);
