#pragma once
// The station table: 100 station records and the trains' links to them. A
// station is a kind-5 structure on the structure grid plus one record here,
// which carries what the grid cannot: the station's kind, track count,
// platform length, owner cell, name and passenger counters. One table,
// created by the world load and reached through g_pStationTable; its first
// 54,000 bytes (the records) are save section 15.
//
// Station footprint: a station of t tracks and platform length L with
// direction d covers t + 1 rows of L cells ending at the owner cell (its
// corner of highest x and y): along x (rows y = owner.y - t .. owner.y) for
// directions 0 and 2, along y (rows x = owner.x - t .. owner.x) for 1 and 3.
// The platform is the row at the owner for directions 0 and 1, the opposite
// row for 2 and 3; the other rows are station tracks.
#include "core/WorldPointers.h"

#include <cstddef>
#include <cstdint>

constexpr int kStationCount = 100;
constexpr int kStationLinkTrains = 60;
constexpr int kStationPlatforms = 5;
constexpr int kStationNameUnits = 128;

// Station kinds.
constexpr int32_t kStationGround = 0;
constexpr int32_t kStationElevated = 1;    // stands on pillar and understructure cells
constexpr int32_t kStationUnderground = 2; // platform models lit at all hours
constexpr int32_t kStationRailYard = 3;    // no passenger counting at stops

constexpr uint32_t kStationInUse = 1;

// Station part indices of kind 5 on the grid beside the whole stations 0..4.
constexpr int kStationUnderstructureLow = 17;
constexpr int kStationUnderstructureHigh = 18;
constexpr int kStationPillar = 19;

struct StationRecord {
    int32_t Kind;              // 0 ground, 1 elevated, 2 underground, 3 rail yard
    int32_t TrackCount;        // 1..5
    uint32_t Flags;            // bit 0 in use
    int32_t OwnerX;            // -1 when free
    int32_t OwnerY;
    int32_t OwnerLevel;
    int32_t OwnIndex;          // 0..99, -1 when free
    char16_t Name[kStationNameUnits];
    int32_t BoardedToday;
    int32_t ArrivedToday;
    int32_t BoardedHistory[3]; // previous day, two days ago, three days ago
    uint8_t Reserved1[20];
    int32_t ArrivedHistory[3];
    uint8_t Reserved2[20];
    int32_t ArrivedTotal;
    int32_t PlatformLength;    // 5 or 7
    uint8_t Reserved3[176];

    bool InUse() const { return (Flags & kStationInUse) != 0; }
};
static_assert(sizeof(StationRecord) == 540);
static_assert(offsetof(StationRecord, Flags) == 8);
static_assert(offsetof(StationRecord, OwnerX) == 12);
static_assert(offsetof(StationRecord, OwnIndex) == 24);
static_assert(offsetof(StationRecord, Name) == 28);
static_assert(offsetof(StationRecord, BoardedToday) == 284);
static_assert(offsetof(StationRecord, BoardedHistory) == 292);
static_assert(offsetof(StationRecord, Reserved1) == 304);
static_assert(offsetof(StationRecord, ArrivedHistory) == 324);
static_assert(offsetof(StationRecord, Reserved2) == 336);
static_assert(offsetof(StationRecord, ArrivedTotal) == 356);
static_assert(offsetof(StationRecord, PlatformLength) == 360);
static_assert(offsetof(StationRecord, Reserved3) == 364);

// The first byte a reset clears (BoardedToday up to the record's end).
constexpr size_t kStationCounterOffset = offsetof(StationRecord, BoardedToday);

// Bits of CheckStationPlacement's answer.
constexpr int kStationBlocked = 0x0001;        // off the map, terrain or a structure in the way
constexpr int kStationTrackMismatch = 0x0002;  // track that is not a straight of the layout
constexpr int kStationForeign = 0x0004;        // another station, or too little of one to extend
constexpr int kStationTrainPresent = 0x0008;   // a train on the track or in the station
constexpr int kStationPlatformOverTrack = 0x0010;
constexpr int kStationExtension = 0x8000;      // extends the recorded station, free of trains

// The station that CheckStationPlacement found the layout extends, for
// BuildStation's rebuild.
struct StationExtensionTarget {
    int32_t Index = -1;
    int32_t X = -1;
    int32_t Y = -1;
    int32_t Level = -1;
};

class CStationTable {
public:
    // ---- The table's block (56,880 bytes) -------------------------------------
    StationRecord Records[kStationCount];
    // Per train (index = train number): the station it is linked to, a
    // second link word, and per platform a time stamp. Written by the trains.
    int32_t TrainLinkStation[kStationLinkTrains];
    int32_t TrainLinkWord[kStationLinkTrains];
    int64_t TrainLinkStamps[kStationPlatforms][kStationLinkTrains];
    // ---- End of the block -------------------------------------------------------

    StationExtensionTarget Extension;

    // Resets the 100 records and clears the link tables.
    CStationTable();

    // Resets every record (the link tables are kept).
    void InitStationTable();
    // Flags 0, owner and own index -1, name "Station", bytes 284..539 zero;
    // kind and track count kept.
    static void ResetStationRecord(StationRecord& record);

    int GetFreeStationCount() const;
    // The first in-use record whose owner cell is (x, y, level), or null.
    StationRecord* FindStationAt(int x, int y, int level);
    const StationRecord* FindStationAt(int x, int y, int level) const;
    // The index of the in-use station any of whose cells is (x, y, level);
    // -1 when there is none.
    int FindStationIndexAt(int x, int y, int level) const;
    // 0..99 for an in-use record of this table, else -1.
    int GetStationIndex(const StationRecord* record) const;

    // Whether a station of `tracks` tracks and platform `length` can be laid
    // with direction `direction` at (x, y, level), `corner` naming which
    // footprint corner (x, y) is: 0 for a new station, else the kStation*
    // bits; an extension of an existing station records it in Extension.
    int CheckStationPlacement(int corner, int kind, int tracks, int length, int direction, int x, int y, int level);
    // Creates (rebuild 0) or rebuilds (rebuild 1, the recorded extension) a
    // station; 0 when no record is free for a new one.
    int BuildStation(int rebuild, int kind, int tracks, int length, int direction, int x, int y, int level);
    // Frees the record whose owner cell is (x, y, level); 0 when none. The
    // grid is not touched.
    int RemoveStation(int x, int y, int level);
    // Lays the supports of a station just built with owner cell
    // (x, y, level): the pillar columns under the end cells of its track
    // lines (the far line's first, when it has more than one track), then
    // its understructure. A column where the station does not stand above
    // the terrain, or that meets a station, track or road cell, gets none.
    void BuildStationSupports(int tracks, int length, int direction, int x, int y, int level);
    void RemoveElevatedStationSupports(int x, int y, int level);
    void RemoveStationSupports(int x, int y, int direction, int length, int span, int level);
    void RemoveTrackPierColumn(int x, int y);

    // Section 15: validates the 100 records and copies them over the table,
    // then clears the train links. False, and nothing changed, for a
    // section of another size or with a record the table cannot use.
    bool LoadStationSection(const uint8_t* source, size_t size);
    // Writes the 100 records: kStationSectionSize bytes.
    void SaveStationSection(uint8_t* dest) const;

    // Position of (x, y) along the platform, counted from the end facing
    // `side`; -1 for a side across the platform.
    int GetPlatformCellIndex(const StationRecord& record, int side, int x, int y) const;
    // The cell beyond the platform end on `side`; the other coordinate is
    // left as it was, -999 for a side across the platform.
    void GetPlatformExitCell(const StationRecord& record, int side, int* x, int* y) const;
    // Rows from the platform row (0) to the cell's row; -1 when the cell is
    // no station. Writes the owner's direction when asked.
    int GetStationTrackOffset(int x, int y, int level, int* direction) const;
    int IsStationPlatformCell(int x, int y, int level) const;
    // 0 when a train on the track has an end on a cell of the station at
    // (x, y, level), or there is no station; else 1.
    int IsStationFreeOfTrains(int x, int y, int level) const;
    // The last in-use station in table order whose owner lies closer than
    // *distance to (*x, *y); 1 and its values in the outputs when there is
    // one.
    int FindStationInRange(int* distance, int* x, int* y, int* level, int* arrivedAverage, int* index) const;

    // Clears the links of every train linked to station `stationIndex`.
    void ClearTrainLinksTo(int stationIndex);
    // Clears every train link.
    void ClearAllTrainLinks();
};
static_assert(offsetof(CStationTable, TrainLinkStation) == 54'000);
static_assert(offsetof(CStationTable, TrainLinkWord) == 54'240);
static_assert(offsetof(CStationTable, TrainLinkStamps) == 54'480);
static_assert(offsetof(CStationTable, Extension) == 56'880);

constexpr size_t kStationSectionSize = sizeof(StationRecord) * kStationCount; // 54,000
static_assert(kStationSectionSize == 54'000);

// Why a section-15 image was refused.
enum class StationSectionError {
    Valid,
    WrongSize,
    NameUnterminated,
    BadOwner,          // owner x, y outside 0..255 or level outside 0..15
    BadTrackCount,     // outside 1..5
    BadPlatformLength, // not 5 or 7
    BadIndex,          // own index not the record's slot
};
// Checks a section-15 image without applying it; `badRecord` gets the
// number of the first refused record.
StationSectionError ValidateStationSection(const uint8_t* bytes, size_t size, int* badRecord = nullptr);

// The station's footprint rectangle and the owner cell's direction (read
// from g_pStructMap).
void GetStationAreaRect(const StationRecord& record, int* x, int* y, int* width, int* depth, int* direction);
