#pragma once
// One fuzz target per file loader. A target file defines its entry with
//
//   DOVRIN_FUZZ_TARGET(Name) { ... use data, size ...; return 0; }
//
// and its seeds (inputs the loader accepts, taken from the generated sample
// data or written by the engine's own writers) with
//
//   DOVRIN_FUZZ_SEEDS(Name) { AddRunFileSeed(context, "Data/light.dat", seeds); }
//
// Built with DOVRIN_FUZZ_LIBFUZZER (the DOVRIN_FUZZ build, clang), the entry
// becomes the LLVMFuzzerTestOneInput of an executable of its own. Otherwise
// it is registered by name in the table of the replay driver (fuzz_replay),
// which runs every target over its seeds and its fixtures
// (fuzz/fixtures/<Name>/) in the ordinary build.
//
// A target must be deterministic: every loader state it touches is put back
// before (or after) each input. It must not leak, and it must need no window
// and no GL context.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FuzzSeed {
    std::string Name; // a file name for the exported corpus
    std::vector<uint8_t> Bytes;
};

struct FuzzSeedContext {
    std::string RunDir;    // the build's run folder (sample data)
    std::string SourceDir; // the project's source folder
};

using FuzzFunction = int (*)(const uint8_t* data, size_t size);
using FuzzSeedFunction = void (*)(const FuzzSeedContext& context, std::vector<FuzzSeed>& seeds);

struct FuzzTargetEntry {
    std::string Name;
    FuzzFunction Run = nullptr;
    FuzzSeedFunction Seeds = nullptr;
};

// The targets of the replay driver, in name order.
std::vector<FuzzTargetEntry> FuzzTargets();
bool RegisterFuzzTarget(const char* name, FuzzFunction run);
bool RegisterFuzzSeeds(const char* name, FuzzSeedFunction seeds);

#if defined(DOVRIN_FUZZ_LIBFUZZER)

#define DOVRIN_FUZZ_TARGET(Name)                                                                                     \
    static int DovrinFuzz_##Name(const uint8_t* data, size_t size);                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return DovrinFuzz_##Name(data, size); } \
    static int DovrinFuzz_##Name(const uint8_t* data, size_t size)

#define DOVRIN_FUZZ_SEEDS(Name)                                                                                      \
    [[maybe_unused]] static void DovrinFuzzSeeds_##Name(const FuzzSeedContext& context, std::vector<FuzzSeed>& seeds)

#else

#define DOVRIN_FUZZ_TARGET(Name)                                                                                     \
    static int DovrinFuzz_##Name(const uint8_t* data, size_t size);                                                  \
    [[maybe_unused]] static const bool kDovrinFuzzTarget_##Name = RegisterFuzzTarget(#Name, &DovrinFuzz_##Name);    \
    static int DovrinFuzz_##Name(const uint8_t* data, size_t size)

#define DOVRIN_FUZZ_SEEDS(Name)                                                                                      \
    static void DovrinFuzzSeeds_##Name(const FuzzSeedContext& context, std::vector<FuzzSeed>& seeds);                \
    [[maybe_unused]] static const bool kDovrinFuzzSeeds_##Name = RegisterFuzzSeeds(#Name, &DovrinFuzzSeeds_##Name); \
    static void DovrinFuzzSeeds_##Name(const FuzzSeedContext& context, std::vector<FuzzSeed>& seeds)

#endif
