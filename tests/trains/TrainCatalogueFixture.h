/*
 * Builds train data files in memory, so a test can state the exact bytes it feeds the reader or
 * the parser. TrainFileRecordBytes starts as a valid record and its chained setters each change
 * one field; TrainFileBytes puts a header before such records, while TrainRecordBlock joins them
 * bare. TrainCatalogueScope supplies the global catalogue that the parse and the lookups work on.
 */
#pragma once
// Train data files built byte by byte for the catalogue tests.
#include "trains/TrainCatalogue.h"
#include "trains/TrainDataFiles.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// One file record of 7,012 bytes: a valid 1..4-car type unless changed.
class TrainFileRecordBytes {
public:
    TrainFileRecordBytes()
        : m_Bytes(kTrainFileRecordSize, '\0')
    {
        namespace off = TrainFileOffset;
        Word(off::Enabled, 1);
        Word(off::MinCars, 1);
        Word(off::MaxCars, 4);
        Word(off::DefaultCars, 2);
        Word(off::TopSpeed, 130);
        Word(off::CarModelCount, 2);
        // Entry k gets its own capacity, running cost and price, so a test can tell from a stored
        // value which entry a car took: price 503000 means entry 3.
        for (int k = 0; k < 7; ++k) {
            Word(off::Capacity + 4 * k, 100 + k);
            Word(off::RunningCost + 4 * k, 1000 + 10 * k);
            Word(off::Price + 4 * k, 500000 + 1000 * k);
        }
        Text(off::ModelFolder, u"folder");
    }
    // Goes through uint32_t and puts the low byte first, so -1 becomes four 0xFF bytes. The offset
    // must leave four bytes inside the record.
    TrainFileRecordBytes& Word(size_t offset, int32_t value)
    {
        const auto v = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            m_Bytes[offset + i] = static_cast<char>(v >> (8 * i));
        return *this;
    }
    TrainFileRecordBytes& Byte(size_t offset, uint8_t value)
    {
        m_Bytes[offset] = static_cast<char>(value);
        return *this;
    }
    // Writes the units as they are (no terminator added).
    TrainFileRecordBytes& Text(size_t offset, std::u16string_view text)
    {
        for (size_t i = 0; i < text.size(); ++i) {
            m_Bytes[offset + 2 * i] = static_cast<char>(text[i] & 0xFF);
            m_Bytes[offset + 2 * i + 1] = static_cast<char>(text[i] >> 8);
        }
        return *this;
    }
    const std::string& Bytes() const { return m_Bytes; }

private:
    std::string m_Bytes;
};

// The count is written as given, so a header can disagree with the records that follow it.
inline std::string TrainFileHeader(int32_t count, uint32_t magic = kTrainFileMagic)
{
    std::string h(kTrainFileHeaderSize, '\0');
    const uint32_t words[3] = {magic, 0, static_cast<uint32_t>(count)};
    for (int w = 0; w < 3; ++w)
        for (int i = 0; i < 4; ++i)
            h[4 * w + i] = static_cast<char>(words[w] >> (8 * i));
    return h;
}

inline std::string TrainFileBytes(const std::vector<TrainFileRecordBytes>& records)
{
    std::string out = TrainFileHeader(static_cast<int32_t>(records.size()));
    for (const auto& r : records)
        out += r.Bytes();
    return out;
}

// Records of a file in a block for ParseTrainRecords.
inline std::vector<uint8_t> TrainRecordBlock(const std::vector<TrainFileRecordBytes>& records)
{
    std::vector<uint8_t> block;
    for (const auto& r : records)
        block.insert(block.end(), r.Bytes().begin(), r.Bytes().end());
    return block;
}

// Makes and deletes g_pTrainDataManager around a test.
struct TrainCatalogueScope {
    // Overwrites the global pointer, so only one scope may live at a time.
    TrainCatalogueScope() { g_pTrainDataManager = new CTrainDataManager(); }
    ~TrainCatalogueScope() { ReleaseTrainCatalogue(); }
    CTrainDataManager& operator*() const { return *g_pTrainDataManager; }
    CTrainDataManager* operator->() const { return g_pTrainDataManager; }
};
