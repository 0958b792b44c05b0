// Save section 21, the development's level grid (sim/DevelopSection): the
// section read into a manager over an empty world, then written again.
#include "fuzz/FuzzSupport.h"

#include "sim/DevelopManager.h"

#include <memory>
#include <vector>

DOVRIN_FUZZ_TARGET(DevelopSection)
{
    FuzzSetUp();
    // The manager is large: on the heap, as the world load makes it.
    const auto manager = std::make_unique<CDevelopManager>();
    manager->LoadSection(data, size);
    std::vector<uint8_t> bytes(kDevelopSectionSize);
    manager->SaveSection(bytes.data());
    return 0;
}

DOVRIN_FUZZ_SEEDS(DevelopSection)
{
    (void)context;
    // Written by the section's own writer: an empty grid and a grid with
    // levels across the whole range.
    const auto manager = std::make_unique<CDevelopManager>();
    std::vector<uint8_t> bytes(kDevelopSectionSize);
    manager->SaveSection(bytes.data());
    AddSeed("empty.bin", bytes, seeds);
    for (int i = 0; i < kDevelopMapCells; ++i)
        manager->LevelGrid[i] = static_cast<uint16_t>((i * 37) % 4805);
    manager->SaveSection(bytes.data());
    AddSeed("levels.bin", bytes, seeds);
}
