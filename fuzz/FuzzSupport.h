#pragma once
// What the fuzz targets share: a work folder for loaders that read only from
// a path, a graphics device that draws nothing, and the seed helpers.
#include "fuzz/FuzzTarget.h"

#include <string>
#include <vector>

class GfxDevice;

// Once per process: the engine's trace output off (damaged files are traced
// on every run), the work folder made, the game's save sections installed as
// the program has them. Every target calls it first.
void FuzzSetUp();

// The process's own folder for the files the loaders read: made on first use
// under $TMPDIR (or /dev/shm, or /tmp), removed at a normal exit.
const std::string& FuzzWorkDir();

// While it lives, the current folder is the work folder, for the loaders that
// open a fixed name relative to it ("data\Shader.bin", "Data\night.dat").
class FuzzInWorkDir {
public:
    FuzzInWorkDir();
    ~FuzzInWorkDir();
    FuzzInWorkDir(const FuzzInWorkDir&) = delete;
    FuzzInWorkDir& operator=(const FuzzInWorkDir&) = delete;

private:
    int m_Previous = -1; // descriptor of the folder to go back to
};

// Writes the bytes to `relative` ("Data/light.dat") under the work folder,
// making its folders, and returns the full path.
std::string FuzzWriteFile(const std::string& relative, const uint8_t* data, size_t size);

// A device of the recording back end (no window, no GL) on no adapter, with a
// 640 x 480 back buffer and no call log: made on first use, kept to the end
// of the process.
GfxDevice* FuzzRecordingDevice();

// Seed helpers. A file that cannot be read adds no seed (the replay test then
// fails for want of seeds, which names the missing sample data).
bool FuzzReadFile(const std::string& path, std::vector<uint8_t>& bytes);
void AddSeed(const std::string& name, std::vector<uint8_t> bytes, std::vector<FuzzSeed>& seeds);
void AddFileSeed(const std::string& path, std::vector<FuzzSeed>& seeds);
// A file of the run folder, named with '/' ("Data/light.dat").
void AddRunFileSeed(const FuzzSeedContext& context, const std::string& relative, std::vector<FuzzSeed>& seeds);
// Files of a mapped archive of the run folder whose full names end with
// `suffix` (without regard to case), in name order, at most `limit` of them,
// taking every `stride`-th one.
void AddArchiveEntrySeeds(const FuzzSeedContext& context, const std::string& archive, const std::string& suffix,
                          size_t limit, size_t stride, std::vector<FuzzSeed>& seeds);
