/*
 * Builds one train record in memory, parses it into a private catalogue once per requested id,
 * then publishes that catalogue through the global pointer. Destruction sets the pointer to null
 * and restores no earlier value, so the lifetimes of two such objects must not overlap.
 */
#pragma once
// A catalogue of 130 km/h types of 1..7 cars behind g_pTrainDataManager
// while it lives, for the train benchmarks.
#include "core/WorldPointers.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainDataFiles.h"

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

class BenchTrainCatalogue {
public:
    explicit BenchTrainCatalogue(std::initializer_list<int32_t> typeIds = {0})
        : m_Catalogue(std::make_unique<CTrainDataManager>())
    {
        std::vector<uint8_t> record(kTrainFileRecordSize, 0);
        // Paired by index with the values below, so both arrays keep the same order: offsets[4],
        // TopSpeed, receives 130.
        const size_t offsets[] = {TrainFileOffset::Enabled, TrainFileOffset::MinCars, TrainFileOffset::MaxCars,
                                  TrainFileOffset::DefaultCars, TrainFileOffset::TopSpeed,
                                  TrainFileOffset::CarModelCount};
        const int32_t values[] = {1, 1, 7, 7, 130, 1};
        for (size_t i = 0; i < std::size(offsets); ++i)
            std::memcpy(record.data() + offsets[i], &values[i], sizeof(int32_t));
        for (int32_t id : typeIds)
            m_Catalogue->ParseTrainRecords(record.data(), id, 1);
        g_pTrainDataManager = m_Catalogue.get();
    }
    // The body runs before m_Catalogue is destroyed, so the global never points at a freed
    // catalogue.
    ~BenchTrainCatalogue() { g_pTrainDataManager = nullptr; }
    BenchTrainCatalogue(const BenchTrainCatalogue&) = delete;
    BenchTrainCatalogue& operator=(const BenchTrainCatalogue&) = delete;

private:
    std::unique_ptr<CTrainDataManager> m_Catalogue;
};
