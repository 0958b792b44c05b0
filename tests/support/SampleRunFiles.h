#pragma once
// The generated sample data in the build's run folder, for the tests that
// read it or copy it into their own folder.
#include "platform/PlatPath.h"

#include <filesystem>
#include <string>

// A file of the run folder by its "/"-separated path there, resolved as the
// program resolves paths.
inline std::string SampleRunFile(const std::string& name)
{
    return PlatResolvePath(std::string(DOVRIN_RUN_DIR) + "/" + name);
}

// Copies a file of the run folder to the same path under the current folder
// (whose folders must exist), over any file there.
inline void CopySampleRunFile(const char* name)
{
    std::filesystem::copy_file(std::filesystem::path(DOVRIN_RUN_DIR) / name, name,
                               std::filesystem::copy_options::overwrite_existing);
}
