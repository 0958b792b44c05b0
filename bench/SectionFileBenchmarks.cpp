// Map and save data figures: writing and reading a whole container of a fresh
// world (every section at its full size, as the benchmark map is), and the
// byte sum over the largest section.

#include "app/GameSections.h"
#include "core/SaveSections.h"
#include "core/SectionFile.h"
#include "core/SlotFiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A folder of its own with "savedata", entered for the benchmark's run.
class SaveFolder {
public:
    SaveFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dovrin-bench-XXXXXX").string();
        m_Path = ::mkdtemp(pattern.data()) ? pattern : std::string();
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(m_Path);
        std::filesystem::create_directories("savedata");
        // The game's sections as the program has them: the figures are
        // those of a whole game file.
        InstallGameSections();
        ResetSectionHandlers();
        InitSaveSystem();
        g_CurrentSlot = 30;
    }
    ~SaveFolder()
    {
        ReleaseSaveSystem();
        ResetSectionHandlers();
        std::filesystem::current_path(m_Previous);
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }

private:
    std::string m_Path;
    std::filesystem::path m_Previous;
};

void BM_SaveSlotFile(benchmark::State& state)
{
    SaveFolder folder;
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveSlotFile(2));
}
BENCHMARK(BM_SaveSlotFile)->Unit(benchmark::kMillisecond);

void BM_LoadSlotFile(benchmark::State& state)
{
    SaveFolder folder;
    if (!SaveSlotFile(2)) {
        state.SkipWithError("the container could not be written");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadSlotFile(2));
}
BENCHMARK(BM_LoadSlotFile)->Unit(benchmark::kMillisecond);

void BM_ByteSum(benchmark::State& state)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 31);
    for (auto _ : state)
        benchmark::DoNotOptimize(ByteSum(bytes.data(), bytes.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ByteSum)->Arg(8'388'608);

} // namespace
