#pragma once
// The point schedules: a pool of 500 records, one per point cell laid by
// the construction code, telling for each of the 60 trains and each minute
// of the day whether the train passing the point in that minute takes the
// diverging branch. Each train row is a minute map in the timetables' bit
// order (StationTimetable.h).
//
// Records are found by their three keys (cell x, y, level); records with the
// same keys are told apart by their ordinal, their position counted from 0
// among the in-use records with those keys in pool order.
//
// The pool is written and read as raw bytes by save section 14
// (PointScheduleSection.h): the record layout is a file format.
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "point schedules are stored as little-endian raw bytes");

constexpr int kDiagramPoolSize = 500;
constexpr int kDiagramTrainRows = 60;
constexpr int kDiagramRowBytes = 180;
constexpr uint16_t kDiagramInUse = 0x0001;

struct DiagramRecord {
    uint16_t Flags;     // bit 0: in use; other bits zero
    uint16_t PieceKind; // the track piece id whose laying made the record
    uint32_t X;         // key 1
    uint32_t Y;         // key 2
    uint32_t Level;     // key 3
    uint8_t Rows[kDiagramTrainRows][kDiagramRowBytes];
};
static_assert(sizeof(DiagramRecord) == 10'816);
static_assert(offsetof(DiagramRecord, Rows) == 16);

// Every record of g_pDiagramRecords free: flags, keys and rows 0 (the piece
// kind stays). Nothing while there is no pool.
void ClearAllDiagrams();
// Records whose in-use bit is clear (0 while there is no pool).
int CountFreeDiagrams();
// Takes the first free record: in use, the keys and piece kind, rows
// cleared. 1 when taken, 0 (nothing changed) when the pool is full.
int AllocDiagram(uint32_t x, uint32_t y, uint32_t level, uint16_t pieceKind);
// For ordinal 0 and then ordinal 1 of the keys: the record is freed when its
// piece kind is `pieceKind`, and its train mask in the train table is
// cleared either way.
void FreeDiagram(uint32_t x, uint32_t y, uint32_t level, uint16_t pieceKind);
// Pool index 0..499 of the record with these keys and ordinal, or -1.
int FindDiagram(uint32_t x, uint32_t y, uint32_t level, int ordinal);
// The record, or null.
DiagramRecord* GetDiagramRecord(uint32_t x, uint32_t y, uint32_t level, int ordinal);
// The record's ordinal among the in-use records with these keys; 0 when it
// is not among them.
int GetDiagramOrdinal(const DiagramRecord* record, uint32_t x, uint32_t y, uint32_t level);

// Train rows (row 0..59; a minute outside the day or a row outside the
// table reads 0 and is never written).
int IsMinuteSet(int hour, int minute, int row, const DiagramRecord& record);
// Sets `count` consecutive bits from hour x 60 + minute on; a count below 1
// sets nothing and a run that would reach past 23:59 stops at the end of
// the day.
void SetDiagramMinutes(int row, int count, int hour, int minute, DiagramRecord& record);
void ClearDiagramRow(int row, DiagramRecord& record);

// The track following's question at a point: the schedule of the point piece
// `pieceId` of cell (x, y, level) (the cell's record of ordinal 0, or of
// ordinal 1 when the first holds another piece kind). -1 when it has none,
// else 1 when the row of `train` has minute `minuteOfDay` set, 0 when not.
int GetPointScheduleBranch(int x, int y, int level, int pieceId, int train, int minuteOfDay);
