// Save section 12, the train table (trains/TrainSections): the section read
// into a table that already holds trains, then every placed car's track
// piece, path points and the head position read as the movement and the
// drawing read them.
#include "fuzz/FuzzSupport.h"

#include "trains/TrainOperation.h"
#include "trains/TrainSections.h"
#include "world/TrackShapes.h"

#include <memory>
#include <vector>

namespace {

// A train of `cars` cars laid along row y from cell x backwards on record
// `piece` (the straight along x), as the placement lays it.
void PutSection12FuzzTrain(CTrainOperation& t, int i, int type, int cars, int x, int y, int level, int piece)
{
    t.slotType[i] = static_cast<uint8_t>(type);
    t.formation[i] = static_cast<uint8_t>(cars);
    t.placed[i] = 1;
    t.state[i] = kTrainAccelerate;
    for (int k = 0; k < cars; ++k) {
        TrainCar& car = t.Car(i, k);
        const float cx = (x - k) * 32.0f + 16.0f, cy = y * 32.0f + 16.0f, cz = level * 32.0f;
        car = TrainCar{};
        car.x = cx, car.y = cy, car.z = cz;
        car.cellX = x - k, car.cellY = y, car.level = level;
        car.piece = piece, car.pieceA = piece, car.pieceB = piece;
        car.pathIndex = 16, car.indexA = 31, car.indexB = 0;
        car.pathDir = car.dirA = car.dirB = car.travelDir = car.stepLength = 1;
        car.heading = 16;
        car.centrePiece = car.cellPieceA = car.cellPieceB = 32;
        car.centre[0] = cx, car.centre[1] = cy, car.centre[2] = cz;
        car.endA[0] = cx + 15.5f, car.endA[1] = cy, car.endA[2] = cz;
        car.endB[0] = cx - 15.5f, car.endB[1] = cy, car.endB[2] = cz;
    }
}

} // namespace

DOVRIN_FUZZ_TARGET(TrainSection12)
{
    FuzzSetUp();
    auto table = std::make_unique<CTrainOperation>();
    PutSection12FuzzTrain(*table, 3, 0, 2, 40, 40, 2, 5);
    if (!LoadTrainTable(*table, data, size))
        return 0;
    float sum = 0.0f;
    for (int i = 0; i < kTrainCount; ++i) {
        if (!table->IsTrainSlotUsed(i))
            continue;
        const int lead = table->LeadCarIndex(i);
        float x = 0.0f, y = 0.0f, z = 0.0f;
        table->GetTrainHeadPosition(i, &x, &y, &z);
        sum += x + y + z + static_cast<float>(table->GetTrainHeadingQuadrant(i) + lead);
        if (table->placed[i] == 0)
            continue;
        for (int k = 0; k < table->CarCount(i); ++k) {
            const TrainCar& car = table->Car(i, k);
            sum += g_TrackPieceTable[car.piece].Points[car.pathIndex].X;
            if (car.pieceA >= 0)
                sum += g_TrackPieceTable[car.pieceA].Points[car.indexA].Y;
            if (car.pieceB >= 0)
                sum += g_TrackPieceTable[car.pieceB].Points[car.indexB].Height;
        }
    }
    (void)sum;
    return 0;
}

DOVRIN_FUZZ_SEEDS(TrainSection12)
{
    (void)context;
    // Written by the table's own writer: an empty world, and trains of one
    // to seven cars in the first and last slots, one running backwards.
    auto table = std::make_unique<CTrainOperation>();
    std::vector<uint8_t> bytes(kTrainTableSectionSize);
    SaveTrainTable(*table, bytes.data());
    AddSeed("empty.bin", bytes, seeds);
    PutSection12FuzzTrain(*table, 0, 0, 4, 125, 184, 5, 5);
    PutSection12FuzzTrain(*table, 1, 254, 1, 121, 169, 5, 5);
    table->Car(1, 0).travelDir = -1;
    PutSection12FuzzTrain(*table, 59, 7, 7, 200, 40, 2, 5);
    table->leadCar[59] = 6;
    table->placed[59] = 0;
    SaveTrainTable(*table, bytes.data());
    AddSeed("trains.bin", bytes, seeds);
}
