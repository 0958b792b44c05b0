#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// The map and save data container. Every map and save is one file: a fixed
// 1,352-byte header, then the stored bytes of 23 numbered sections, each
// deflated (zlib) when that makes it smaller and raw otherwise, each with a
// byte sum. The container knows nothing of the sections' contents: it asks
// the section dispatcher (SaveSections.h) for each section's size and bytes
// and hands the bytes back to the section's reader.
//
// Integers are little-endian, as in memory.

constexpr uint32_t kSectionFileMagic = 0x44515356; // "VSQD" in the file
constexpr int kSectionCount = 23;                  // sections 0..22
constexpr int kSectionEntryCount = 64;             // entries of the header
constexpr uint32_t kFreeSectionId = 0xFFFFFFFFu;

// The sections by number. Each subsystem owns its sections' contents and
// installs their handlers; the numbers are the file's.
constexpr int kGameHeaderSection = 1;
constexpr int kClockSection = 2;
constexpr int kUiStateSection = 3;
constexpr int kWeatherSection = 4;
constexpr int kStockSection = 5;
constexpr int kLoanSection = 6;
constexpr int kPropertySection = 7;
constexpr int kFinanceHistorySection = 8;
constexpr int kTerrainSection = 9;
constexpr int kStructMapSection = 10;
constexpr int kCellFlagSection = 11;
constexpr int kTrainTableSection = 12;
constexpr int kTrainStateSection = 13;
constexpr int kPointScheduleSection = 14;
constexpr int kStationSection = 15;
constexpr int kTimetableSection = 16;
constexpr int kConstructionSection = 17;
constexpr int kDevelopSection = 21;

// 16 MB of work room: stored bytes are read into the first half, inflated
// into the second half, so no section can be larger than 8 MB.
constexpr size_t kSectionWorkBufferSize = 16u * 1024 * 1024;
constexpr size_t kSectionMaxSize = kSectionWorkBufferSize / 2;

struct SectionFileHeader {
    uint32_t Magic;
    uint32_t Count;                          // used entries (23 when written)
    uint32_t Id[kSectionEntryCount];         // section number of entry i
    uint32_t Offset[kSectionEntryCount];     // start of its bytes behind the header
    uint8_t ZlibFlag[kSectionEntryCount];    // 1 deflated, 0 raw
    uint32_t StoredSize[kSectionEntryCount]; // bytes in the file
    uint32_t RawSize[kSectionEntryCount];    // bytes before compression
    uint32_t Checksum[kSectionEntryCount];   // ByteSum of the stored bytes
};
static_assert(sizeof(SectionFileHeader) == 1352, "SectionFileHeader is a file record");

// The program's one container state: the header of the file being read or
// written and the work buffer.
struct SectionFileContext {
    SectionFileHeader Header;
    uint8_t* WorkBuffer;
};

// Null until InitSaveSystem; the world load creates it, the world release
// frees it.
extern SectionFileContext* g_pSectionFile;

// Creates the context when there is none, clears its header and allocates
// the work buffer once.
void InitSaveSystem();
// Frees the work buffer and the context.
void ReleaseSaveSystem();

// Magic and count 0; every entry free (id 0xFFFFFFFF, the rest 0).
void ClearSectionHeader();

// Sum of the bytes as unsigned 8-bit values in a 32-bit accumulator that
// wraps.
uint32_t ByteSum(const void* bytes, size_t count);

// Writes a whole container to an open file: a placeholder header (count 0)
// first, then each section, then the final header at the start. Returns
// false on any failure; the file is then incomplete, so callers write to a
// temporary name (SlotFiles.h).
bool WriteSectionFile(FILE* file);

// Reads a whole container from an open file and hands each section to its
// reader, in file order. Fails on a short or foreign header, a count of 0 or
// above 23, a stored size past the work room, a failed byte sum, a stream
// that does not inflate to exactly its raw size, or a reader that refuses
// its bytes. Sections before a failing one stay applied.
bool ReadSectionFile(FILE* file);

// Reads only entries 0 and 1 with the same checks, drops entry 0 and hands
// entry 1 (the game header section) to FillSlotPreview for `slot`.
bool ReadSectionFilePreview(FILE* file, int slot);
