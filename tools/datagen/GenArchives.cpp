// Writes the packed archives that the other steps have filled.
#include "GenArchives.h"

#include "DataGenStep.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

// Keeps one pack writer per path in a shared map, which steps fill through DataGenArchive until
// WriteArchives saves them in path order, stopping at the first failure.
std::map<std::string, CPackFileWriter>& Archives()
{
    static std::map<std::string, CPackFileWriter> archives;
    return archives;
}

bool WriteArchives()
{
    for (const auto& [path, writer] : Archives()) {
        if (!writer.WriteFile(path.c_str())) {
            std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

CPackFileWriter& DataGenArchive(const char* path)
{
    // An unknown path gets an empty writer here; returned references stay valid as more paths are
    // added.
    return Archives()[path];
}

DOVRIN_DATAGEN_STEP(kDataGenArchiveStepOrder, "packed archives", WriteArchives);
