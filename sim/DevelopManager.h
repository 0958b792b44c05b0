#pragma once
// The station-area development: the city grows by itself around the
// stations that passengers use. One manager, created by the world load and
// reached through g_pDevelopManager, owns one agent per station record, the
// schedule that runs once per frame, the grids that measure the station
// areas (influence, station area, access, level), the building steps, the
// development's roads and underground malls, and save section 21.
//
// The manager is large (about 1.2 MB of grids): always heap-allocate it.
// Map cells are (x, y) with x, y 0..255, grid cell y x 256 + x.
#include "core/WorldPointers.h"
#include "sim/DevelopAgent.h"

#include <cstddef>
#include <cstdint>

struct StationRecord;
struct StructCell;

constexpr int kDevelopAgentCount = 100;
constexpr int kDevelopMapSide = 256;
constexpr int kDevelopMapCells = kDevelopMapSide * kDevelopMapSide;

// Save section 21: version word, size word, then the level grid.
constexpr uint32_t kDevelopSectionVersion = 1;
constexpr size_t kDevelopSectionHeaderSize = 8;
constexpr size_t kDevelopLevelGridBytes = kDevelopMapCells * sizeof(uint16_t); // 131,072
constexpr size_t kDevelopSectionSize = kDevelopSectionHeaderSize + kDevelopLevelGridBytes; // 131,080

// Vitality stops rising at this level.
constexpr int kDevelopLevelCeiling = 4800;

// The road walker: lays at most one road cell per use.
struct DevelopRoadWalker {
    int32_t StepsTaken;
    int32_t StepLimit;
    int32_t Direction; // walker steps: 0 (0, 1), 1 (1, 0), 2 (0, -1), 3 (-1, 0)
    int32_t X;
    int32_t Y;
    int32_t Unused;    // set to 0, not read
};

class CDevelopManager {
public:
    // Resets the 100 agents and runs Init.
    CDevelopManager();
    virtual ~CDevelopManager();
    CDevelopManager(const CDevelopManager&) = delete;
    CDevelopManager& operator=(const CDevelopManager&) = delete;

    // ---- Fields ----------------------------------------------------------------
    int32_t MapAutoUpdate = 1;       // 1: placed/removed structures recolour the map at once
    DevelopRoadWalker Walker{};
    CDevelopAgent Agents[kDevelopAgentCount]{};

    // The current attempt of a building step.
    int32_t Attractiveness = 0;      // A
    int32_t LocalInfluence = 0;      // I = front influence + V - 8
    int32_t AttemptAccess = 0;
    int32_t TerrainVariant = 0;      // V, 0..15
    int32_t CandidateX = -1;
    int32_t CandidateY = -1;
    int32_t CandidateLevel = -1;
    int32_t AttemptStationX = 0;
    int32_t AttemptStationY = 0;
    int32_t AttemptStationLevel = 0;
    int32_t Closeness = 0;
    StructCell* CandidateCell = nullptr;

    int64_t ClockSnapshot = 0;       // game clock when Init ran; not read again
    int64_t SecondAccum = 0;         // game ms of the second pass
    int64_t HourAccum = 0;           // game ms of the hour pass
    int64_t DayAccum = 0;            // game ms of the day pass
    int32_t AgentIndex = 0;          // round robin 0..99
    int32_t HourlyStation = 0;       // 0..99
    int32_t DayOfWeek = 0;           // 0..6
    StationRecord* CurrentStation = nullptr; // valid during a step
    CDevelopAgent* CurrentAgent = nullptr;

    int32_t InfluenceIndex = 0;      // front buffer 0/1
    int32_t Influence[2][kDevelopMapCells]{};
    int32_t StationAreaGrid[kDevelopMapCells]{};
    int32_t AccessGrid[kDevelopMapCells]{};
    int32_t MapPassPosition = 0;     // 0..65,535
    int32_t RebuildPosition = 0;     // 0..65,535
    uint16_t LevelGrid[kDevelopMapCells]{};

    // ---- Grid accessors (callers keep x, y within 0..255) ---------------------
    static constexpr int GridIndex(int x, int y) { return y * kDevelopMapSide + x; }
    int32_t* FrontInfluence() { return Influence[InfluenceIndex & 1]; }
    const int32_t* FrontInfluence() const { return Influence[InfluenceIndex & 1]; }
    int32_t* BackInfluence() { return Influence[(InfluenceIndex & 1) ^ 1]; }
    int32_t GetInfluence(int x, int y) const { return FrontInfluence()[GridIndex(x, y)]; }
    int32_t GetStationArea(int x, int y) const { return StationAreaGrid[GridIndex(x, y)]; }
    int32_t GetAccess(int x, int y) const { return AccessGrid[GridIndex(x, y)]; }
    int GetLevel(int x, int y) const { return LevelGrid[GridIndex(x, y)]; }
    void SetLevel(int x, int y, int level) { LevelGrid[GridIndex(x, y)] = static_cast<uint16_t>(level); }

    // ---- Manager, schedule, passengers, binding, section 21 -------------------
    // The whole development state to its start (the level grid is kept).
    void Init();
    // Once per frame, with the frame's game-time delta.
    void Update();
    // The three passes with an explicit game-time delta (Update uses the
    // clock's frame delta).
    void Advance(int64_t deltaMs);
    // One agent step: the agent of the round-robin index, then the map pass
    // and the grid rebuild.
    void AgentStep();
    // A structure placed at (x, y, level); flag 1 only from
    // RegisterAllStructures. `manager` is the placing owner (unused here).
    void OnStructurePlaced(int kind, int x, int y, int manager, int level, int index, int flag);
    void OnStructureRemoved(int level, int x, int y);
    void RegisterAllStructures();
    // The post-load order: Init, agent resets, registration, the influence
    // rebuild and, when no level grid was loaded, the level grid rebuild.
    void AfterLoad(bool levelGridLoaded);
    // Passenger profile of boarders at station i (1/7 each when not in use).
    void GetStationShares(int station, float* out);
    // n passengers with `profile` (7 floats) alight at station i.
    void AddStationPassengers(int station, const float* profile, int n);
    // Writes kDevelopSectionSize bytes.
    void SaveSection(uint8_t* out) const;
    // False when the section is damaged or of another version (the level
    // grid is then rebuilt).
    bool LoadSection(const uint8_t* data, size_t length);
    // Whether the last LoadSection took a level grid from the file.
    bool LevelGridLoaded = false;

    // ---- Grids and vitality ---------------------------------------------------
    void RebuildInfluenceGrids();
    void RebuildInfluenceStep();
    void ClearBackInfluence();
    void AddStationArea(const StationRecord& station, int stamp);
    void RemoveStationArea(const StationRecord& station, int stamp);
    void InitCellLevel(int kind, int index, int x, int y);
    void ResetLevelGrid();
    void UpkeepStep();
    void MapPassStep();
    void DecayCell(int level, int x, int y);
    // Demolishes the structure at (level, x, y); a player-owned cell is
    // left standing (still reported as success).
    int Demolish(int level, int x, int y);

    // ---- Building development -------------------------------------------------
    void DevelopStep();
    void TryDevelopAt(int x, int y);
    void CheckCell();
    // Builders: 1 when they built at the candidate (x, y, level).
    int DevelopFields(int x, int y, int level);
    int DevelopHouses(int x, int y, int level);
    int DevelopCondominiums(int x, int y, int level);
    int DevelopHotels(int x, int y, int level);
    int DevelopInns(int x, int y, int level);
    int DevelopLowRise(int x, int y, int level);
    int DevelopMidRise(int x, int y, int level);
    int DevelopHighRise(int x, int y, int level);
    int DevelopSuperHighRise(int x, int y, int level);
    int DevelopConvenienceStores(int x, int y, int level);
    int DevelopFamilyRestaurants(int x, int y, int level);
    int DevelopDepartmentStores(int x, int y, int level);
    int DevelopLeisure(int x, int y, int level);
    int DevelopAquariums(int x, int y, int level);
    int DevelopExhibitionHalls(int x, int y, int level);
    int DevelopGolfCourses(int x, int y, int level);
    int DevelopShrines(int x, int y, int level);
    int DevelopAmusement(int x, int y, int level);
    int DevelopParks(int x, int y, int level);
    int DevelopSchools(int x, int y, int level);
    int DevelopIndustrialComplexes(int x, int y, int level);
    // Places a developed structure (approach corridor, ground level and
    // materials checked); 1 when placed.
    int PlaceDevelopedStructure(int kind, int index, int direction, int x, int y, int level);

    // ---- Roads and underground malls ------------------------------------------
    bool AdvanceWalker();
    void WalkerStep();
    bool WalkerCanContinue();
    void LayRoadCell(int x, int y);
    void ExtendRoad(int level, int x, int y);
    void RoadDecay(StructCell* cell, int x, int y, int level);
    void SeedRoads();
    void GrowMalls();
    void GrowMall();
};
