// "Data\night.dat": the eight night-light colours behind a 4-byte header
// word, the colours the program has built in.
#include "DataGenStep.h"

#include "core/DataFiles.h"
#include "core/NightColors.h"

#include <cstdint>
#include <cstdio>

namespace {

bool GenerateNightColors()
{
    const bool ok = WriteFileReplacing(kNightColorFile, [](FILE* file) {
        const uint32_t headerWord = 0;
        return std::fwrite(&headerWord, sizeof(headerWord), 1, file) == 1 &&
               std::fwrite(kDefaultNightColors, 1, sizeof(kDefaultNightColors), file) == sizeof(kDefaultNightColors);
    });
    if (!ok)
        std::fprintf(stderr, "datagen: cannot write %s\n", kNightColorFile);
    return ok;
}

} // namespace

DOVRIN_DATAGEN_STEP(210, "night colours", GenerateNightColors);
