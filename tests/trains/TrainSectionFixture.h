#pragma once
// A train catalogue of three types for the section tests, installed as the
// program's own while the fixture lives: type 0 (130 km/h), type 1
// (disabled) and type 300 (an id above the slot byte's range, stored as
// slot 254). And a table with trains in it, written field by field the way
// the placement leaves them.
#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainDataFiles.h"
#include "trains/TrainOperation.h"
#include "trains/TrainSections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace TrainSectionTesting {

constexpr int32_t kFastType = 0;
constexpr int32_t kDisabledType = 1;
constexpr int32_t kHighIdType = 300;

inline void PutWord(std::vector<uint8_t>& record, size_t offset, int32_t value)
{
    std::memcpy(record.data() + offset, &value, sizeof(value));
}

// One file record of a type: enabled or not, a top speed, 1..7 cars.
inline std::vector<uint8_t> MakeTypeFileRecord(int enabled, int topSpeed)
{
    std::vector<uint8_t> record(kTrainFileRecordSize, 0);
    PutWord(record, TrainFileOffset::Enabled, enabled);
    PutWord(record, TrainFileOffset::MinCars, 1);
    PutWord(record, TrainFileOffset::MaxCars, 7);
    PutWord(record, TrainFileOffset::DefaultCars, 4);
    PutWord(record, TrainFileOffset::TopSpeed, topSpeed);
    PutWord(record, TrainFileOffset::BaseFare, 150);
    PutWord(record, TrainFileOffset::CarModelCount, 1);
    const char16_t name[] = u"Test";
    std::memcpy(record.data() + TrainFileOffset::Name, name, sizeof(name));
    return record;
}

class TrainCatalogueScope {
public:
    TrainCatalogueScope() : m_Previous(g_pTrainDataManager)
    {
        m_Catalogue = std::make_unique<CTrainDataManager>();
        std::vector<uint8_t> two = MakeTypeFileRecord(1, 130);
        const std::vector<uint8_t> disabled = MakeTypeFileRecord(0, 100);
        two.insert(two.end(), disabled.begin(), disabled.end());
        m_Parsed = m_Catalogue->ParseTrainRecords(two.data(), 0, 2) == 1;
        const std::vector<uint8_t> high = MakeTypeFileRecord(1, 300);
        m_Parsed = m_Parsed && m_Catalogue->ParseTrainRecords(high.data(), kHighIdType, 1) == 1;
        g_pTrainDataManager = m_Catalogue.get();
    }
    ~TrainCatalogueScope() { g_pTrainDataManager = m_Previous; }
    TrainCatalogueScope(const TrainCatalogueScope&) = delete;
    TrainCatalogueScope& operator=(const TrainCatalogueScope&) = delete;

    bool Parsed() const { return m_Parsed; }
    CTrainDataManager& Catalogue() { return *m_Catalogue; }

private:
    CTrainDataManager* m_Previous;
    std::unique_ptr<CTrainDataManager> m_Catalogue;
    bool m_Parsed = false;
};

// A car laid along x at cell (x, y, level), heading 16, on record `piece`.
inline void LayTestCar(TrainCar& car, int x, int y, int level, int piece)
{
    const float cx = x * 32.0f + 16.0f, cy = y * 32.0f + 16.0f, cz = level * 32.0f;
    car.x = cx, car.y = cy, car.z = cz;
    car.cellX = x, car.cellY = y, car.level = level;
    car.piece = piece;
    car.pathIndex = 16;
    car.pathDir = 1;
    car.stepLength = 1;
    car.travelDir = 1;
    car.heading = 16;
    car.centrePiece = 32;
    car.centre[0] = cx, car.centre[1] = cy, car.centre[2] = cz;
    car.endA[0] = cx + 15.5f, car.endA[1] = cy, car.endA[2] = cz;
    car.endB[0] = cx - 15.5f, car.endB[1] = cy, car.endB[2] = cz;
    car.pieceA = piece, car.pieceB = piece;
    car.dirA = 1, car.dirB = 1;
    car.indexA = 31, car.indexB = 0;
    car.cellPieceA = 32, car.cellPieceB = 32;
}

// Train i of `cars` cars of `typeId`, placed at cells x - k along row y.
inline void PutTestTrain(CTrainOperation& t, int i, int typeId, int cars, int x, int y, int level)
{
    t.slotType[i] = static_cast<uint8_t>(typeId <= 253 ? typeId : 254);
    t.typeId[i] = static_cast<uint16_t>(typeId);
    t.typeChecksum[i] = CalcTrainTypeChecksum(FindTrainType(typeId));
    t.formation[i] = static_cast<uint8_t>(cars);
    t.placed[i] = 1;
    t.leadCar[i] = 0;
    t.state[i] = kTrainCruise;
    for (int k = 0; k < cars; ++k)
        LayTestCar(t.Car(i, k), x - k, y, level, 5);
}

inline std::vector<uint8_t> SaveTable(const CTrainOperation& t)
{
    std::vector<uint8_t> bytes(kTrainTableSectionSize, 0xCD);
    SaveTrainTable(t, bytes.data());
    return bytes;
}

inline std::vector<uint8_t> SaveState(const CTrainOperation& t, const EdgeLineBlock& lines)
{
    std::vector<uint8_t> bytes(kTrainStateSectionSize, 0xCD);
    SaveTrainState(t, lines, bytes.data());
    return bytes;
}

// A sound edge-line block with a distinct value in every word: line 0
// complete with a 7-car vehicle of slot 63 on track 0, line 1 growing.
inline EdgeLineBlock SoundEdgeLines()
{
    EdgeLineBlock b{};
    EdgeLine& l0 = b.lines[0];
    l0 = EdgeLine{17, 1, -1, 0x11223344, {1, 7, 0, 9}, {5, 6}, {63, -1, -1, -1}, {7, 0, 0, 0},
                  {100, 3, 0, 4}, {17 * 32 + 16, 8, 18 * 32 + 16, 9}, {1'000, 1'000, 2'000, 2'001}};
    EdgeLine& l1 = b.lines[1];
    l1 = EdgeLine{200, 0, 57, 0, {0, 0, 0, 0}, {0, 0}, {-1, -1, -1, -1}, {0, 0, 0, 0},
                  {0, 0, 0, 0}, {0, 0, 0, 0}, {3'600'005, 3'600'006, 3'600'007, 4'321}};
    return b;
}

} // namespace TrainSectionTesting
