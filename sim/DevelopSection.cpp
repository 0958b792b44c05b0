#include "sim/DevelopSection.h"

#include "core/SaveSections.h"
#include "sim/DevelopManager.h"
#include "core/SectionFile.h"

#include <algorithm>

namespace {

uint32_t ReadDevelopWord(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void WriteDevelopWord(uint8_t* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

void CDevelopManager::SaveSection(uint8_t* out) const
{
    WriteDevelopWord(out, kDevelopSectionVersion);
    WriteDevelopWord(out + 4, static_cast<uint32_t>(kDevelopSectionSize));
    uint8_t* grid = out + kDevelopSectionHeaderSize;
    for (int i = 0; i < kDevelopMapCells; ++i) {
        grid[2 * i] = static_cast<uint8_t>(LevelGrid[i]);
        grid[2 * i + 1] = static_cast<uint8_t>(LevelGrid[i] >> 8);
    }
}

bool CDevelopManager::LoadSection(const uint8_t* data, size_t length)
{
    LevelGridLoaded = false;
    if (data == nullptr || length == 0) {
        ResetLevelGrid();
        return true;
    }
    // Too short for the header, another version, or a size field that does
    // not even cover the header: the grid is rebuilt and the section fails.
    if (length < kDevelopSectionHeaderSize) {
        ResetLevelGrid();
        return false;
    }
    const uint32_t version = ReadDevelopWord(data);
    const uint32_t sizeField = ReadDevelopWord(data + 4);
    // A section that names or holds less than the whole grid is damaged: a
    // half-copied grid would leave cells at level 0, whose buildings the map
    // pass then pulls down.
    if (version != kDevelopSectionVersion || sizeField < kDevelopSectionSize || length < kDevelopSectionSize) {
        ResetLevelGrid();
        return false;
    }
    // A larger size field still copies no more than the grid takes.
    const size_t bytes = kDevelopLevelGridBytes;
    const uint8_t* grid = data + kDevelopSectionHeaderSize;
    const size_t cells = bytes / 2;
    for (size_t i = 0; i < cells; ++i)
        LevelGrid[i] = static_cast<uint16_t>(grid[2 * i] | grid[2 * i + 1] << 8);
    LevelGridLoaded = true;
    return true;
}

void InstallDevelopSectionHandler()
{
    SetSectionHandler(kDevelopSection,
                      SectionHandler{
                          []() -> uint64_t { return g_pDevelopManager != nullptr ? kDevelopSectionSize : 0; },
                          [](uint8_t* dest, uint64_t* size) {
                              if (g_pDevelopManager == nullptr) {
                                  *size = 0;
                                  return false;
                              }
                              g_pDevelopManager->SaveSection(dest);
                              *size = kDevelopSectionSize;
                              return true;
                          },
                          [](const uint8_t* bytes, uint64_t size) {
                              if (g_pDevelopManager == nullptr)
                                  return false;
                              return g_pDevelopManager->LoadSection(bytes, static_cast<size_t>(size));
                          },
                      });
}

void RemoveDevelopSectionHandler()
{
    RestoreSectionHandler(kDevelopSection);
}
