/*
 * Loads a train data file: the header is checked first, the file's real size then bounds the
 * record count, and only after that are the records allocated and read. The caller's block is
 * filled by a final move, so a failed read leaves it empty.
 */
#include "trains/TrainDataFiles.h"

#include "Common/LittleEndian.h"
#include "platform/PlatPath.h"

#include <cstdio>
#include <cstring>
#include <memory>

// The position is the region number, so the order must stay.
const char* const kTrainRegionProfiles[9] = {
    "Data\\Train\\TrainDataJ.ini", "Data\\Train\\TrainDataA.ini", "Data\\Train\\TrainDataE.ini",
    "Data\\Train\\TrainDataF.ini", "Data\\Train\\TrainDataG.ini", "Data\\Train\\TrainDataS.ini",
    "Data\\Train\\TrainDataI.ini", "Data\\Train\\TrainDataC1.ini", "Data\\Train\\TrainDataC2.ini",
};

namespace {

struct TrainFileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

} // namespace

bool ReadTrainDataFile(std::string_view path, std::vector<uint8_t>& block, int32_t& count)
{
    block.clear();
    count = 0;
    std::unique_ptr<FILE, TrainFileCloser> file(PlatFOpen(path, "rb"));
    if (!file)
        return false;
    unsigned char header[kTrainFileHeaderSize];
    if (std::fread(header, 1, sizeof(header), file.get()) != sizeof(header))
        return false;
    if (LeRead32(header) != kTrainFileMagic)
        return false;
    // Set before the remaining checks, so a caller can see the count even when the result is
    // false.
    count = static_cast<int32_t>(LeRead32(header + 8));
    if (count < 0)
        return false;
    // The records must be in the file: a count beyond its size is damage,
    // not a reason to ask for gigabytes.
    if (std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    const long end = std::ftell(file.get());
    if (end < 0 || std::fseek(file.get(), static_cast<long>(kTrainFileHeaderSize), SEEK_SET) != 0)
        return false;
    // Widened to 64 bits before multiplying: 400,000 records already need 2,804,800,000 bytes,
    // more than an int32_t holds.
    const uint64_t bytes = static_cast<uint64_t>(count) * kTrainFileRecordSize;
    if (bytes > static_cast<uint64_t>(end) - kTrainFileHeaderSize)
        return false;
    std::vector<uint8_t> data(static_cast<size_t>(bytes));
    if (bytes != 0 && std::fread(data.data(), 1, data.size(), file.get()) != data.size())
        return false;
    block = std::move(data);
    return true;
}
