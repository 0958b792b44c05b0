/*
 * Builds the benchmark map's trains from kGenBenchmarkMapTrains and verifies them by laying them a
 * second time. CreateGenTrainWorld has to run before PlaceGenBenchmarkTrains, because placing
 * fills the table that g_pTrainOperation points to. CheckGenBenchmarkTrains works on whatever that
 * global holds, and FreeGenTrainWorld tears the state down again. Placement and check share one
 * laying routine, so both put a train down the same way.
 */
#include "GenTrains.h"

#include "core/SaveSections.h"
#include "core/WorldPointers.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPlacement.h"
#include "trains/TrainSections.h"

#include <cstdio>
#include <iterator>
#include <memory>
#include <vector>


namespace {

// Lays one train and turns it as its entry says; false with a message.
bool LayGenTrain(const GenTrainPlacement& p)
{
    const int fits = PlaceTrainOnTrack(p.Train, p.X, p.Y, p.Level);
    if (fits != kTrainPlacementFits) {
        std::fprintf(stderr, "datagen: train %d does not fit at (%d, %d, %d): %d\n", p.Train, p.X, p.Y, p.Level,
                     fits);
        return false;
    }
    if (p.Reverse)
        ReverseTrain(p.Train, 0);
    return true;
}

// Joins the train table and train state into one buffer, table first, so that two moments can be
// compared with a single vector comparison.
std::vector<uint8_t> GenTrainSectionBytes()
{
    std::vector<uint8_t> bytes(kTrainTableSectionSize + kTrainStateSectionSize);
    SaveTrainTable(*g_pTrainOperation, bytes.data());
    SaveTrainState(*g_pTrainOperation, *g_pEdgeLines, bytes.data() + kTrainTableSectionSize);
    return bytes;
}

} // namespace

bool CreateGenTrainWorld()
{
    CreateTrainCatalogue();
    for (const GenTrainPlacement& p : kGenBenchmarkMapTrains) {
        if (FindTrainType(p.Type) == nullptr) {
            std::fprintf(stderr, "datagen: the train data have no type %d\n", static_cast<int>(p.Type));
            FreeGenTrainWorld();
            return false;
        }
    }
    // Deleting a null pointer does nothing, so this serves a first call as well as a repeated one.
    delete g_pTrainOperation;
    g_pTrainOperation = new CTrainOperation();
    g_pTrainOperation->ResetTrains();
    // The map's edge lines: neither started, no vehicles, the first timers.
    CreateEdgeLines();
    InstallTrainSections();
    return true;
}

void FreeGenTrainWorld()
{
    // The sections go before the table is deleted, so none stays installed past it.
    RemoveTrainSections();
    delete g_pTrainOperation;
    g_pTrainOperation = nullptr;
    FreeEdgeLines();
    ReleaseTrainCatalogue();
}

bool PlaceGenBenchmarkTrains()
{
    for (const GenTrainPlacement& p : kGenBenchmarkMapTrains) {
        if (!CreateTrainOfType(p.Train, p.Type, p.Cars)) {
            std::fprintf(stderr, "datagen: cannot make train %d of type %d with %d cars\n", p.Train,
                         static_cast<int>(p.Type), p.Cars);
            return false;
        }
        if (!LayGenTrain(p))
            return false;
    }
    return true;
}

bool CheckGenBenchmarkTrains()
{
    CTrainOperation* t = g_pTrainOperation;
    if (t == nullptr)
        return false;
    int used = 0;
    for (int i = 0; i < kTrainCount; ++i)
        used += t->IsTrainSlotUsed(i) ? 1 : 0;
    // With four entries, a fifth used slot gives 5 and fails here, even if the four listed trains
    // match.
    bool ok = used == static_cast<int>(std::size(kGenBenchmarkMapTrains));
    for (const GenTrainPlacement& p : kGenBenchmarkMapTrains)
        ok = ok && t->IsTrainSlotUsed(p.Train) && t->placed[p.Train] == 1 && t->GetTrainTypeId(p.Train) == p.Type &&
             t->CarCount(p.Train) == p.Cars;
    if (!ok)
        return false;

    // Laid again where they were laid, the trains must come out as loaded.
    const std::vector<uint8_t> loaded = GenTrainSectionBytes();
    // All trains come off before any is laid again, so each meets the same track occupancy as in
    // the first placement.
    for (const GenTrainPlacement& p : kGenBenchmarkMapTrains)
        RemoveTrainFromTrack(p.Train);
    for (const GenTrainPlacement& p : kGenBenchmarkMapTrains)
        if (!LayGenTrain(p))
            return false;
    return GenTrainSectionBytes() == loaded;
}
