// datagen <run folder>: writes the sample data set the programs and the tests
// use. Same inputs, same bytes.
#include "DataGenStep.h"

#include "app/GameSections.h"
#include "platform/PlatPath.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {
std::vector<DataGenStep>& Steps()
{
    static std::vector<DataGenStep> steps;
    return steps;
}
} // namespace

bool RegisterDataGenStep(int order, const char* name, std::function<bool()> run)
{
    Steps().push_back(DataGenStep{order, name, std::move(run)});
    return true;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <run folder>\n", argv[0]);
        return 2;
    }
    // The run folder is made afresh, so that nothing of an earlier run (or of
    // a program started there) changes what the steps see.
    std::error_code ec;
    std::filesystem::remove_all(argv[1], ec);
    std::filesystem::create_directories(argv[1], ec);
    std::filesystem::current_path(argv[1], ec);
    if (ec) {
        std::fprintf(stderr, "datagen: cannot enter %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    // The folders in the case the programs write them most, so that steps
    // naming them otherwise ("data\sou\") land in the same place.
    for (const char* folder : {"Data", "Data/mapdata", "savedata"}) {
        if (!PlatMakeDirectories(folder)) {
            std::fprintf(stderr, "datagen: cannot make %s\n", folder);
            return 1;
        }
    }
    // The game's save sections, as the program has them: the steps write
    // whole map and save files.
    InstallGameSections();
    auto& steps = Steps();
    std::stable_sort(steps.begin(), steps.end(),
                     [](const DataGenStep& a, const DataGenStep& b) { return a.Order < b.Order; });
    for (const auto& step : steps) {
        if (!step.Run()) {
            std::fprintf(stderr, "datagen: step \"%s\" failed\n", step.Name);
            return 1;
        }
    }
    return 0;
}
