// Save section 14, the point schedules (trains/PointScheduleSection): the
// section read into a schedule pool, then every record in use looked up by
// its keys and asked for its branch as the track following asks it.
#include "fuzz/FuzzSupport.h"

#include "core/WorldPointers.h"
#include "trains/PointSchedule.h"
#include "trains/PointScheduleSection.h"

#include <memory>
#include <vector>

namespace {

// A point join piece id of the track pieces (the cell where a point's branch joins).
constexpr uint16_t kFuzzPointPiece = 64;

} // namespace

DOVRIN_FUZZ_TARGET(PointScheduleSection)
{
    FuzzSetUp();
    static const std::unique_ptr<DiagramRecord[]> pool = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
    g_pDiagramRecords = pool.get();
    ClearAllDiagrams();
    if (LoadPointScheduleSection(pool.get(), data, size)) {
        int sum = CountFreeDiagrams();
        for (int i = 0; i < kDiagramPoolSize; ++i) {
            const DiagramRecord& r = pool[i];
            if ((r.Flags & kDiagramInUse) == 0)
                continue;
            const int ordinal = GetDiagramOrdinal(&r, r.X, r.Y, r.Level);
            sum += ordinal + FindDiagram(r.X, r.Y, r.Level, ordinal);
            for (int t = 0; t < kDiagramTrainRows; t += 7)
                sum += GetPointScheduleBranch(static_cast<int>(r.X), static_cast<int>(r.Y), static_cast<int>(r.Level),
                                              r.PieceKind, t, (i * 13 + t) % 1'440);
        }
        (void)sum;
    }
    g_pDiagramRecords = nullptr;
    return 0;
}

DOVRIN_FUZZ_SEEDS(PointScheduleSection)
{
    (void)context;
    // Written by the section writer: an empty pool, and points in use at the
    // map's corners and middle, two on one cell, with minute runs.
    const auto pool = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
    DiagramRecord* previous = g_pDiagramRecords;
    g_pDiagramRecords = pool.get();
    ClearAllDiagrams();
    std::vector<uint8_t> bytes(kPointScheduleSectionSize);
    SavePointScheduleSection(pool.get(), bytes.data());
    AddSeed("empty.bin", bytes, seeds);
    const uint32_t cells[][3] = {{0, 0, 0}, {255, 255, 15}, {128, 77, 5}, {128, 77, 5}, {12, 200, 2}};
    for (const auto& c : cells)
        AllocDiagram(c[0], c[1], c[2], kFuzzPointPiece);
    for (int i = 0; i < 5; ++i)
        for (int t = i; t < kDiagramTrainRows; t += 5)
            SetDiagramMinutes(t, 30 + t, t % 24, (t * 7) % 60, pool[i]);
    SavePointScheduleSection(pool.get(), bytes.data());
    AddSeed("points.bin", bytes, seeds);
    g_pDiagramRecords = previous;
}
