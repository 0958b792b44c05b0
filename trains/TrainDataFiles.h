#pragma once
// The train data files: "Data\Train\_traindata.dat", "_TCAT.DAT" and
// "_DCAT.DAT", one binary format (little-endian): a 12-byte header (magic
// "TRDT", one word not checked, the record count) and the records of 7,012
// bytes. Beside them the nine region profiles (INI) and the icon archive.
// The offsets below are shared by the reader and the sample data writer.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

constexpr const char* kTrainDataFile = "Data\\Train\\_traindata.dat";
constexpr const char* kTrainTcatFile = "Data\\Train\\_TCAT.DAT";
constexpr const char* kTrainDcatFile = "Data\\Train\\_DCAT.DAT";
constexpr const char* kTrainIconArchive = "Data\\train_ico.bin";
extern const char* const kTrainRegionProfiles[9]; // region 0..8
constexpr int32_t kTrainDcatMinIdBase = 168;       // "_DCAT.DAT" ids start at max(168, the two counts)

constexpr uint32_t kTrainFileMagic = 0x54445254u; // "TRDT"
constexpr size_t kTrainFileHeaderSize = 12;
constexpr size_t kTrainFileRecordSize = 7012;

// Offsets within a file record.
namespace TrainFileOffset {
constexpr size_t Enabled = 0x000;
constexpr size_t Class = 0x008;
constexpr size_t Company = 0x00C;
constexpr size_t Order = 0x010;
constexpr size_t Reserved = 0x014; // 4 words
constexpr size_t MinCars = 0x024;
constexpr size_t MaxCars = 0x028;
constexpr size_t DefaultCars = 0x02C;
constexpr size_t TopSpeed = 0x030;
constexpr size_t BaseFare = 0x034;
constexpr size_t Capacity = 0x038;    // 7 words, car entry k
constexpr size_t RunningCost = 0x054; // 7 words, unscaled
constexpr size_t Price = 0x070;       // 7 words
constexpr size_t Name = 0x08C;        // 32 UTF-16 units
constexpr size_t LatinName = 0x0CC;   // 32 units
constexpr size_t Description = 0x18C; // 832 units
constexpr size_t ModelFolder = 0x80C; // 24 units
constexpr size_t CarModelCount = 0x83C;
constexpr size_t Formations = 0x840;  // 7 x (7 model bytes, 7 turned bytes), n = 1..7
constexpr size_t CarModels = 0x8A2;   // 32 x 150 bytes
} // namespace TrainFileOffset
constexpr size_t kTrainFileNameUnits = 32;
constexpr size_t kTrainFileDescriptionUnits = 832;
constexpr size_t kTrainFileFolderUnits = 24;

// Reads one train data file. True with `block` holding count x 7,012 bytes;
// false with `block` empty when the file does not open, the magic is wrong,
// the count is negative or more than the file holds, or a read fails.
// `count` is the header's count whenever the magic matched, else 0.
bool ReadTrainDataFile(std::string_view path, std::vector<uint8_t>& block, int32_t& count);
