/*
 * Keeps the pool of point records and answers, for one train and one minute, which branch of a
 * point is set. Lookups scan the pool in order and match in-use records by cell and level, so a
 * record's ordinal drops when an earlier one with the same keys is freed. A branch query goes from
 * the cell to its record, then to the train's row and the bit of the minute. The functions that
 * scan the pool give an empty answer while it does not exist.
 */
#include "trains/PointSchedule.h"

#include "core/WorldPointers.h"
#include "trains/MinuteMap.h"
#include "trains/StationTimetableBitStream.h"
#include "trains/TrainOperation.h"

#include <algorithm>
#include <cstring>

namespace {

bool DiagramInUse(const DiagramRecord& record)
{
    return (record.Flags & kDiagramInUse) != 0;
}

bool DiagramHasKeys(const DiagramRecord& record, uint32_t x, uint32_t y, uint32_t level)
{
    // The in-use test matters because an emptied record has keys 0, 0, 0 and would otherwise match
    // cell (0, 0) on level 0.
    return DiagramInUse(record) && record.X == x && record.Y == y && record.Level == level;
}

bool IsDiagramRow(int row)
{
    return row >= 0 && row < kDiagramTrainRows;
}

void EmptyDiagram(DiagramRecord& record)
{
    // Clearing the flags is what frees the slot. PieceKind keeps its old value until AllocDiagram
    // writes a new one.
    record.Flags = 0;
    record.X = 0;
    record.Y = 0;
    record.Level = 0;
    std::memset(record.Rows, 0, sizeof(record.Rows));
}

} // namespace

void ClearAllDiagrams()
{
    if (g_pDiagramRecords == nullptr)
        return;
    for (int i = 0; i < kDiagramPoolSize; ++i)
        EmptyDiagram(g_pDiagramRecords[i]);
}

int CountFreeDiagrams()
{
    if (g_pDiagramRecords == nullptr)
        return 0;
    return static_cast<int>(std::count_if(g_pDiagramRecords, g_pDiagramRecords + kDiagramPoolSize,
                                          [](const DiagramRecord& r) { return !DiagramInUse(r); }));
}

int AllocDiagram(uint32_t x, uint32_t y, uint32_t level, uint16_t pieceKind)
{
    if (g_pDiagramRecords == nullptr)
        return 0;
    for (int i = 0; i < kDiagramPoolSize; ++i) {
        DiagramRecord& record = g_pDiagramRecords[i];
        // The first gap is taken, so a new record can land ahead of an older one with the same
        // keys and become ordinal 0.
        if (DiagramInUse(record))
            continue;
        record.Flags = kDiagramInUse;
        record.X = x;
        record.Y = y;
        record.Level = level;
        record.PieceKind = pieceKind;
        std::memset(record.Rows, 0, sizeof(record.Rows));
        return 1;
    }
    return 0;
}

void FreeDiagram(uint32_t x, uint32_t y, uint32_t level, uint16_t pieceKind)
{
    for (int ordinal = 0; ordinal < 2; ++ordinal) {
        const int index = FindDiagram(x, y, level, ordinal);
        if (index < 0)
            continue;
        DiagramRecord& record = g_pDiagramRecords[index];
        if (record.PieceKind == pieceKind)
            EmptyDiagram(record);
        // The mask has one bit per train row: (1 << 60) - 1 covers bits 0..59, and the complement
        // leaves bits 60..63 as they are.
        if (g_pTrainOperation != nullptr)
            g_pTrainOperation->pointTrainMasks[index] &= ~((uint64_t{1} << kDiagramTrainRows) - 1);
    }
}

int FindDiagram(uint32_t x, uint32_t y, uint32_t level, int ordinal)
{
    if (g_pDiagramRecords == nullptr || ordinal < 0)
        return -1;
    int seen = 0;
    for (int i = 0; i < kDiagramPoolSize; ++i) {
        if (!DiagramHasKeys(g_pDiagramRecords[i], x, y, level))
            continue;
        if (seen == ordinal)
            return i;
        ++seen;
    }
    return -1;
}

DiagramRecord* GetDiagramRecord(uint32_t x, uint32_t y, uint32_t level, int ordinal)
{
    const int index = FindDiagram(x, y, level, ordinal);
    return index >= 0 ? &g_pDiagramRecords[index] : nullptr;
}

int GetDiagramOrdinal(const DiagramRecord* record, uint32_t x, uint32_t y, uint32_t level)
{
    if (g_pDiagramRecords == nullptr || record == nullptr)
        return 0;
    int ordinal = 0;
    for (int i = 0; i < kDiagramPoolSize; ++i) {
        const DiagramRecord& r = g_pDiagramRecords[i];
        if (!DiagramHasKeys(r, x, y, level))
            continue;
        // Compared by address, so the pointer must point into the pool; a copy of a record gives
        // 0.
        if (&r == record)
            return ordinal;
        ++ordinal;
    }
    return 0;
}

int IsMinuteSet(int hour, int minute, int row, const DiagramRecord& record)
{
    const int m = MinuteMapIndex(hour, minute);
    // 7:30 becomes minute 450, which is byte 56 under mask 0x20; 24:00 would be 1,440 and is
    // refused.
    if (m < 0 || !IsDiagramRow(row))
        return 0;
    BitStream stream;
    return stream.ReadBitAt(m, record.Rows[row]);
}

void SetDiagramMinutes(int row, int count, int hour, int minute, DiagramRecord& record)
{
    const int first = MinuteMapIndex(hour, minute);
    if (first < 0 || count < 1 || !IsDiagramRow(row))
        return;
    // With 23:50 and a count of 30, minutes 1,430..1,439 are set and the other 20 are dropped.
    SetMinuteMapRun(record.Rows[row], first, count, true);
}

void ClearDiagramRow(int row, DiagramRecord& record)
{
    if (IsDiagramRow(row))
        std::memset(record.Rows[row], 0, kDiagramRowBytes);
}

int GetPointScheduleBranch(int x, int y, int level, int pieceId, int train, int minuteOfDay)
{
    // Tested before the casts, which would turn a negative coordinate into a huge unsigned key.
    if (x < 0 || y < 0 || level < 0)
        return -1;
    const auto ux = static_cast<uint32_t>(x);
    const auto uy = static_cast<uint32_t>(y);
    const auto ul = static_cast<uint32_t>(level);
    const DiagramRecord* record = GetDiagramRecord(ux, uy, ul, 0);
    if (record != nullptr && record->PieceKind != pieceId)
        record = GetDiagramRecord(ux, uy, ul, 1);
    if (record == nullptr)
        return -1;
    // Checked after the lookup, so that -1 keeps its one meaning of no schedule; a bad minute on a
    // scheduled point reads as 0.
    if (minuteOfDay < 0 || minuteOfDay >= kMinuteMapMinutes)
        return 0;
    return IsMinuteSet(minuteOfDay / 60, minuteOfDay % 60, train, *record);
}
