/*
 * Gives the save code a size query, a writer and a reader for each of three sections, and swaps
 * these handlers in and out as a group. The lambdas capture nothing and look the globals up when
 * they run, so installing them does not need the grid or the station table to exist yet.
 */
#include "world/StructureSections.h"

#include "world/StationTable.h"
#include "world/StructMap.h"

#include <cstring>

SectionHandler StructMapSectionHandler()
{
    return SectionHandler{
        []() -> uint64_t { return kStructMapSectionSize; },
        [](uint8_t* dest, uint64_t* size) {
            // Without an allocated grid the writer reports failure and leaves both dest and size
            // untouched.
            if (g_pStructMap == nullptr || !g_pStructMap->Allocated())
                return false;
            SaveStructMapSection(*g_pStructMap, dest);
            *size = kStructMapSectionSize;
            return true;
        },
        [](const uint8_t* bytes, uint64_t size) {
            return size == kStructMapSectionSize &&
                   LoadStructMapSection(g_pStructMap, bytes, static_cast<size_t>(size));
        },
    };
}

SectionHandler CellFlagSectionHandler()
{
    return SectionHandler{
        []() -> uint64_t { return kCellFlagSectionSize; },
        [](uint8_t* dest, uint64_t* size) {
            std::memcpy(dest, g_CellFlagTable, kCellFlagSectionSize);
            *size = kCellFlagSectionSize;
            return true;
        },
        [](const uint8_t* bytes, uint64_t size) {
            // The copy length is fixed, so a block of another size is refused before the table
            // changes. Flag values are not examined.
            if (bytes == nullptr || size != kCellFlagSectionSize)
                return false;
            std::memcpy(g_CellFlagTable, bytes, kCellFlagSectionSize);
            return true;
        },
    };
}

SectionHandler StationSectionHandler()
{
    return SectionHandler{
        []() -> uint64_t { return kStationSectionSize; },
        [](uint8_t* dest, uint64_t* size) {
            if (g_pStationTable == nullptr)
                return false;
            g_pStationTable->SaveStationSection(dest);
            *size = kStationSectionSize;
            return true;
        },
        [](const uint8_t* bytes, uint64_t size) {
            // The order matters: the null test guards the member call, and a wrong size ends the
            // chain before any byte is read.
            return g_pStationTable != nullptr && size == kStationSectionSize &&
                   g_pStationTable->LoadStationSection(bytes, static_cast<size_t>(size));
        },
    };
}

void InstallStructureSections()
{
    SetSectionHandler(kStructMapSection, StructMapSectionHandler());
    SetSectionHandler(kCellFlagSection, CellFlagSectionHandler());
    SetSectionHandler(kStationSection, StationSectionHandler());
}

void RemoveStructureSections()
{
    RestoreSectionHandler(kStructMapSection);
    RestoreSectionHandler(kCellFlagSection);
    RestoreSectionHandler(kStationSection);
}
