/*
 * Holds the table of fuzz targets and the process-wide resources they share. Registrations fill
 * the table by name while static objects are initialised, and the replay driver later takes a copy
 * of it. The work folder and the recording device are made on first use and then reused by later
 * inputs. Input bytes go to files in that folder for loaders that need a path, while the seed
 * helpers go the other way and turn sample files into named byte arrays. A resource that cannot be
 * made aborts the process, but an unreadable sample file merely adds no seed.
 */
#include "fuzz/FuzzSupport.h"

#include "app/GameSections.h"
#include "platform/GfxDevice.h"
#include "platform/PlatDebug.h"
#include "render/MappedPackFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace {

// A local static is built on the first call, which matters because registrations run from static
// initialisers of other files in no fixed order. A global map might not exist yet.
std::map<std::string, FuzzTargetEntry>& Registry()
{
    static std::map<std::string, FuzzTargetEntry> registry;
    return registry;
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    // The three-iterator std::equal does not check the length of the text, so a longer suffix must
    // be refused first.
    if (suffix.size() > text.size())
        return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

// Flattens a path into one file name, so that an exported seed needs no subfolders:
// "Shader.bin/fx/a.fx" becomes "Shader.bin_fx_a.fx".
std::string SeedName(const std::string& path)
{
    std::string name = path;
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':')
            c = '_';
    return name;
}

} // namespace

bool RegisterFuzzTarget(const char* name, FuzzFunction run)
{
    // Indexing finds or creates the entry, so target and seeds may register in either order and
    // still share one entry. The returned bool only gives the macro's static constant an
    // initialiser.
    FuzzTargetEntry& entry = Registry()[name];
    entry.Name = name;
    entry.Run = run;
    return true;
}

bool RegisterFuzzSeeds(const char* name, FuzzSeedFunction seeds)
{
    FuzzTargetEntry& entry = Registry()[name];
    entry.Name = name;
    entry.Seeds = seeds;
    return true;
}

std::vector<FuzzTargetEntry> FuzzTargets()
{
    std::vector<FuzzTargetEntry> targets;
    for (const auto& [name, entry] : Registry())
        targets.push_back(entry);
    return targets;
}

void FuzzSetUp()
{
    static const bool done = [] {
        PlatSetDebugOutputEnabled(false);
        FuzzWorkDir();
        InstallGameSections();
        return true;
    }();
    (void)done;
}

const std::string& FuzzWorkDir()
{
    // Never destroyed: the exit handler that removes the folder runs after
    // the static objects are gone.
    static const std::string& dir = *[] {
        // Every input is written to a file there: a folder in memory is
        // several times faster than one on a disk.
        const char* tmp = std::getenv("TMPDIR");
        // A non-empty TMPDIR wins; without it /dev/shm is taken if it can be written and entered,
        // else /tmp.
        std::string base = tmp && *tmp ? tmp : "/tmp";
        if (!(tmp && *tmp) && ::access("/dev/shm", W_OK | X_OK) == 0)
            base = "/dev/shm";
        std::string pattern = base + "/dovrin-fuzz-XXXXXX";
        // mkdtemp replaces the X's in place and returns a pointer into the pattern, hence the
        // writable buffer and the string copied from it before the pattern goes away.
        const char* made = ::mkdtemp(pattern.data());
        if (!made) {
            std::perror("dovrin fuzz: mkdtemp");
            std::abort();
        }
        // atexit takes a plain function, so the lambda cannot capture the path and asks for it
        // again. An abort skips the handler and leaves the folder behind.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(FuzzWorkDir(), ec);
        });
        return new std::string(made);
    }();
    return dir;
}

FuzzInWorkDir::FuzzInWorkDir()
{
    // The old folder is held as a descriptor, so the way back does not depend on its path. The
    // current folder belongs to the whole process, so nested objects must end in reverse order.
    m_Previous = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_Previous < 0 || ::chdir(FuzzWorkDir().c_str()) != 0) {
        std::perror("dovrin fuzz: entering the work folder");
        std::abort();
    }
}

FuzzInWorkDir::~FuzzInWorkDir()
{
    // Going on in the wrong folder would misdirect later relative paths, so this aborts.
    if (::fchdir(m_Previous) != 0) {
        std::perror("dovrin fuzz: leaving the work folder");
        std::abort();
    }
    ::close(m_Previous);
}

std::string FuzzWriteFile(const std::string& relative, const uint8_t* data, size_t size)
{
    const std::filesystem::path path = std::filesystem::path(FuzzWorkDir()) / relative;
    std::error_code ec;
    // The error is not looked at here, because a missing folder makes the fopen below fail.
    std::filesystem::create_directories(path.parent_path(), ec);
    FILE* file = std::fopen(path.c_str(), "wb");
    // An empty input still makes an empty file, without touching a possibly null pointer. fclose
    // is checked too, since buffered bytes may fail to reach the file only then.
    if (!file || (size != 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
        std::perror("dovrin fuzz: writing an input file");
        std::abort();
    }
    return path.string();
}

GfxDevice* FuzzRecordingDevice()
{
    // Kept in a plain pointer: the device lives to the end of the process and
    // is not destroyed among the other static objects.
    static GfxDevice* const device = [] {
        GfxPresentParameters pp;
        pp.BackBufferWidth = 640;
        pp.BackBufferHeight = 480;
        pp.BackBufferFormat = kFmtX8R8G8B8;
        pp.Windowed = true;
        std::unique_ptr<GfxDevice> made;
        if (GfxFailed(GfxDevice::Create(GfxBackendKind::Recording, nullptr, 0, nullptr, 0, pp, &made)) || !made) {
            std::fprintf(stderr, "dovrin fuzz: the recording device cannot be made\n");
            std::abort();
        }
        // The recording back end keeps a log of every call for the tests
        // that look at it; over millions of runs it would only grow.
        made->SetCallLogging(false);
        return made.release();
    }();
    return device;
}

bool FuzzReadFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    // Cleared first, so a file that cannot be opened leaves the array empty; a read error returns
    // false but keeps what was read so far.
    bytes.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

void AddSeed(const std::string& name, std::vector<uint8_t> bytes, std::vector<FuzzSeed>& seeds)
{
    seeds.push_back(FuzzSeed{SeedName(name), std::move(bytes)});
}

void AddFileSeed(const std::string& path, std::vector<FuzzSeed>& seeds)
{
    std::vector<uint8_t> bytes;
    // Only the last part of the path names the seed, whereas AddRunFileSeed keeps the folders:
    // "Data/light.dat" becomes "Data_light.dat".
    if (FuzzReadFile(path, bytes))
        AddSeed(std::filesystem::path(path).filename().string(), std::move(bytes), seeds);
}

void AddRunFileSeed(const FuzzSeedContext& context, const std::string& relative, std::vector<FuzzSeed>& seeds)
{
    std::vector<uint8_t> bytes;
    if (FuzzReadFile(context.RunDir + "/" + relative, bytes))
        AddSeed(relative, std::move(bytes), seeds);
}

void AddArchiveEntrySeeds(const FuzzSeedContext& context, const std::string& archive, const std::string& suffix,
                          size_t limit, size_t stride, std::vector<FuzzSeed>& seeds)
{
    CMappedPackFile pack;
    const std::string path = context.RunDir + "/" + archive;
    if (!pack.Open(path.c_str()))
        return;
    size_t taken = 0, index = 0;
    for (const auto& [name, entry] : pack.Files()) {
        if (taken >= limit)
            break;
        // The index advances only on names with the right suffix. With stride 3 and limit 2,
        // matches 0 and 3 are taken and the loop then stops. A stride of 0 counts as 1, avoiding a
        // division by zero.
        if (!EndsWithNoCase(name, suffix) || index++ % std::max<size_t>(stride, 1) != 0)
            continue;
        const unsigned char* bytes = pack.GetData(name.c_str());
        if (!bytes)
            continue;
        // The seed gets its own copy of the bytes, as the pack is closed when this function
        // returns.
        AddSeed(archive + "/" + name, std::vector<uint8_t>(bytes, bytes + entry.Size), seeds);
        ++taken;
    }
}
