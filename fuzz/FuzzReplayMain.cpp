// fuzz_replay: every fuzz target of the project in one program, without
// libFuzzer. It runs each target over its seeds (the generated sample data of
// the run folder and inputs the engine's writers make) and over the committed
// fixtures of fuzz/fixtures/<Target>/ (the inputs that once broke a loader),
// so that the targets keep compiling and keep passing in the ordinary build.
//
//   fuzz_replay [--run-dir DIR] [--fixtures DIR] [TARGET...]
//       replays the named targets (all without names); fails when a target is
//       unknown or has no seed, or (in a sanitizer build) when an input made
//       an allocation of more than 128 MB
//   fuzz_replay --list
//       names every target, one a line
//   fuzz_replay [--run-dir DIR] [--fixtures DIR] --export-seeds DIR
//       writes each target's seeds and fixtures into DIR/<Target>/, the
//       starting corpus of the libFuzzer runs (scripts/fuzz.sh)
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#ifndef DOVRIN_FUZZ_RUN_DIR
#define DOVRIN_FUZZ_RUN_DIR "run"
#endif
#ifndef DOVRIN_FUZZ_FIXTURE_DIR
#define DOVRIN_FUZZ_FIXTURE_DIR "fuzz/fixtures"
#endif
#ifndef DOVRIN_SOURCE_DIR
#define DOVRIN_SOURCE_DIR "."
#endif

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
#define DOVRIN_REPLAY_ALLOCATION_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DOVRIN_REPLAY_ALLOCATION_HOOK 1
#endif
#endif

#if defined(DOVRIN_REPLAY_ALLOCATION_HOOK)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

// No seed or fixture needs more than this in one allocation: a loader that
// asks for more has sized a buffer from a header without looking at what the
// file holds (libFuzzer's -malloc_limit_mb in the fuzz runs). Seen through
// the address sanitizer's hook; without the sanitizer nothing is checked.
constexpr size_t kAllocationLimit = 128u << 20;
std::atomic<size_t> g_LargestAllocation{0};

void WatchAllocations()
{
#if defined(DOVRIN_REPLAY_ALLOCATION_HOOK)
    __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t size) {
            size_t seen = g_LargestAllocation.load(std::memory_order_relaxed);
            while (size > seen && !g_LargestAllocation.compare_exchange_weak(seen, size)) {
            }
        },
        [](const volatile void*) {});
#endif
}

struct Options {
    std::string RunDir = DOVRIN_FUZZ_RUN_DIR;
    std::string FixtureDir = DOVRIN_FUZZ_FIXTURE_DIR;
    std::string ExportDir;
    bool List = false;
    std::vector<std::string> Targets;
};

// The fixtures of a target, in name order.
std::vector<FuzzSeed> Fixtures(const std::string& fixtureDir, const std::string& target)
{
    std::vector<FuzzSeed> fixtures;
    std::error_code ec;
    const fs::path dir = fs::path(fixtureDir) / target;
    if (!fs::is_directory(dir, ec))
        return fixtures;
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec))
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        FuzzSeed fixture;
        fixture.Name = path.filename().string();
        if (!FuzzReadFile(path.string(), fixture.Bytes)) {
            std::fprintf(stderr, "fuzz_replay: cannot read %s\n", path.c_str());
            std::exit(1);
        }
        fixtures.push_back(std::move(fixture));
    }
    return fixtures;
}

std::vector<FuzzSeed> Seeds(const FuzzTargetEntry& target, const Options& options)
{
    std::vector<FuzzSeed> seeds;
    if (target.Seeds)
        target.Seeds(FuzzSeedContext{options.RunDir, DOVRIN_SOURCE_DIR}, seeds);
    return seeds;
}

// Runs one input through the target on a copy of its bytes in a buffer of
// exactly its size, as libFuzzer does, so that a read past the end is seen.
// False when the target made an allocation past the limit.
bool RunOne(const FuzzTargetEntry& target, const FuzzSeed& input)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[input.Bytes.size()]);
    if (!input.Bytes.empty())
        std::memcpy(copy.get(), input.Bytes.data(), input.Bytes.size());
    g_LargestAllocation.store(0);
    target.Run(copy.get(), input.Bytes.size());
    const size_t largest = g_LargestAllocation.load();
    if (largest > kAllocationLimit) {
        std::printf("%s: %s made an allocation of %zu bytes (the limit is %zu)\n", target.Name.c_str(),
                    input.Name.c_str(), largest, kAllocationLimit);
        return false;
    }
    return true;
}

int Replay(const FuzzTargetEntry& target, const Options& options)
{
    const auto start = std::chrono::steady_clock::now();
    const std::vector<FuzzSeed> seeds = Seeds(target, options);
    const std::vector<FuzzSeed> fixtures = Fixtures(options.FixtureDir, target.Name);
    if (seeds.empty()) {
        std::printf("%s: no seed (is the sample data in %s?)\n", target.Name.c_str(), options.RunDir.c_str());
        return 1;
    }
    size_t bytes = 0;
    int failed = 0;
    for (const auto* set : {&seeds, &fixtures}) {
        for (const FuzzSeed& input : *set) {
            if (!RunOne(target, input))
                failed = 1;
            bytes += input.Bytes.size();
        }
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %zu inputs replayed (%zu seeds, %zu fixtures, %zu bytes) in %.0f ms\n", target.Name.c_str(),
                seeds.size() + fixtures.size(), seeds.size(), fixtures.size(), bytes, ms);
    std::fflush(stdout);
    return failed;
}

int Export(const std::vector<FuzzTargetEntry>& targets, const Options& options)
{
    int failed = 0;
    for (const FuzzTargetEntry& target : targets) {
        const fs::path dir = fs::path(options.ExportDir) / target.Name;
        std::error_code ec;
        fs::create_directories(dir, ec);
        std::vector<FuzzSeed> inputs = Seeds(target, options);
        const size_t seedCount = inputs.size();
        for (FuzzSeed& fixture : Fixtures(options.FixtureDir, target.Name)) {
            fixture.Name = "fixture_" + fixture.Name;
            inputs.push_back(std::move(fixture));
        }
        for (const FuzzSeed& input : inputs) {
            const fs::path path = dir / input.Name;
            FILE* file = std::fopen(path.c_str(), "wb");
            if (!file || (!input.Bytes.empty() && std::fwrite(input.Bytes.data(), 1, input.Bytes.size(), file) !=
                                                      input.Bytes.size())) {
                std::fprintf(stderr, "fuzz_replay: cannot write %s\n", path.c_str());
                failed = 1;
            }
            if (file)
                std::fclose(file);
        }
        std::printf("%s: %zu seeds, %zu fixtures\n", target.Name.c_str(), seedCount, inputs.size() - seedCount);
        if (seedCount == 0)
            failed = 1;
    }
    return failed;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "fuzz_replay: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            out = argv[++i];
        };
        if (arg == "--run-dir")
            value(options.RunDir);
        else if (arg == "--fixtures")
            value(options.FixtureDir);
        else if (arg == "--export-seeds")
            value(options.ExportDir);
        else if (arg == "--list")
            options.List = true;
        else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "usage: %s [--run-dir DIR] [--fixtures DIR] [--list | --export-seeds DIR] [TARGET...]\n",
                         argv[0]);
            return 2;
        } else
            options.Targets.push_back(arg);
    }

    const std::vector<FuzzTargetEntry> all = FuzzTargets();
    std::vector<FuzzTargetEntry> chosen;
    if (options.Targets.empty()) {
        chosen = all;
    } else {
        for (const std::string& name : options.Targets) {
            const auto it = std::find_if(all.begin(), all.end(), [&](const FuzzTargetEntry& t) { return t.Name == name; });
            if (it == all.end()) {
                std::fprintf(stderr, "fuzz_replay: no target named %s\n", name.c_str());
                return 1;
            }
            chosen.push_back(*it);
        }
    }
    for (const FuzzTargetEntry& target : chosen) {
        if (!target.Run) {
            std::fprintf(stderr, "fuzz_replay: %s has seeds but no target\n", target.Name.c_str());
            return 1;
        }
    }

    if (options.List) {
        for (const FuzzTargetEntry& target : chosen)
            std::printf("%s\n", target.Name.c_str());
        return 0;
    }
    if (!options.ExportDir.empty())
        return Export(chosen, options);

    WatchAllocations();
    int failed = 0;
    for (const FuzzTargetEntry& target : chosen)
        failed |= Replay(target, options);
    return failed;
}
