/*
 * Writes and reads the section container: a header, then the stored bytes of each section back to
 * back, deflated where that makes them smaller. Contents come from and go to the section handlers,
 * while this code looks after sizes, checksums and compression. Reading, writing and the slot
 * preview share the one header and work buffer in g_pSectionFile, so InitSaveSystem must run first
 * and two of these operations must not overlap.
 */
#include "core/SectionFile.h"

#include "core/SaveSections.h"
#include "core/SectionReadLock.h"
#include "core/SlotPreviews.h"
#include "core/GameSections.h"

#include <zlib.h>

#include <bit>
#include <cstring>
#include <memory>
#include <new>

static_assert(std::endian::native == std::endian::little, "the container is read and written as memory images");

SectionFileContext* g_pSectionFile = nullptr;

namespace {

constexpr int kDeflateLevel = 6;
// Inflate uses the same window size; a smaller one there could not read streams written with this
// one.
constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 8;

// Null until InitSaveSystem has run; the public read and write functions test this before they
// start.
uint8_t* WorkBuffer()
{
    return g_pSectionFile ? g_pSectionFile->WorkBuffer : nullptr;
}

bool WriteAll(FILE* file, const void* bytes, size_t count)
{
    return count == 0 || std::fwrite(bytes, 1, count, file) == count;
}

// A short read is a failure; a count of 0 succeeds, as the entry of an empty section needs.
bool ReadAll(FILE* file, void* bytes, size_t count)
{
    return count == 0 || std::fread(bytes, 1, count, file) == count;
}

// Deflates `size` bytes into `out` (room `room`) in one call that finishes
// the stream. Returns false on any zlib failure.
bool Deflate(const uint8_t* in, size_t size, uint8_t* out, size_t room, size_t* deflated)
{
    z_stream stream = {};
    if (deflateInit2(&stream, kDeflateLevel, Z_DEFLATED, kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(room);
    const int result = deflate(&stream, Z_FINISH);
    *deflated = stream.total_out;
    const int end = deflateEnd(&stream);
    // Z_STREAM_END shows that the whole stream fitted into the room; when the room runs out,
    // deflate returns Z_OK, which counts as a failure here.
    return result == Z_STREAM_END && end == Z_OK;
}

// Tells bad data (Failed) from an error in zlib's setup or cleanup (ZlibError); the callers of
// ReadEntry stop on either.
enum class InflateResult { Ok, Failed, ZlibError };

// Inflates a whole stream into `out` (room `room`); the result must be
// exactly `expected` bytes long.
InflateResult Inflate(const uint8_t* in, size_t size, uint8_t* out, size_t room, size_t expected)
{
    z_stream stream = {};
    if (inflateInit2(&stream, kWindowBits) != Z_OK)
        return InflateResult::ZlibError;
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(room);
    const int result = inflate(&stream, Z_FINISH);
    const size_t produced = stream.total_out;
    // The stream is ended before its result is judged, so its memory is freed for bad data too.
    if (inflateEnd(&stream) != Z_OK)
        return InflateResult::ZlibError;
    if (result != Z_STREAM_END || produced != expected)
        return InflateResult::Failed;
    return InflateResult::Ok;
}

// Reads and checks the header into the context.
bool ReadHeader(FILE* file)
{
    // Read straight into the shared context, so a header that fails the checks has still replaced
    // the previous one.
    SectionFileHeader& header = g_pSectionFile->Header;
    if (!ReadAll(file, &header, sizeof(header)))
        return false;
    // A count of 0 is the placeholder of a write that never finished.
    return header.Magic == kSectionFileMagic && header.Count != 0 && header.Count <= kSectionCount;
}

// Reads entry i's stored bytes (directly behind the previous entry), checks
// them and returns its raw bytes. Stored bytes go to the first half of the
// work buffer, inflated bytes to the second.
InflateResult ReadEntry(FILE* file, int i, const uint8_t** bytes)
{
    const SectionFileHeader& header = g_pSectionFile->Header;
    // The returned bytes lie in this buffer and last only until the next entry is read.
    uint8_t* stored = WorkBuffer();
    uint8_t* inflated = stored + kSectionMaxSize;
    const uint32_t storedSize = header.StoredSize[i];
    const uint32_t rawSize = header.RawSize[i];
    // The sizes come from the file, so they are checked before the read: stored bytes must end
    // before the inflated half begins.
    if (storedSize > kSectionMaxSize || rawSize > kSectionMaxSize)
        return InflateResult::Failed;
    if (!ReadAll(file, stored, storedSize))
        return InflateResult::Failed;
    // The sum covers the bytes as stored, deflated or not, just as WriteSectionFile takes it.
    if (ByteSum(stored, storedSize) != header.Checksum[i])
        return InflateResult::Failed;
    if (header.ZlibFlag[i] == 1) {
        const InflateResult result = Inflate(stored, storedSize, inflated, kSectionMaxSize, rawSize);
        if (result != InflateResult::Ok)
            return result;
        *bytes = inflated;
    } else {
        // Raw bytes are the section itself: anything else would hand the
        // reader bytes the file does not hold.
        if (header.ZlibFlag[i] != 0 || storedSize != rawSize)
            return InflateResult::Failed;
        *bytes = stored;
    }
    return InflateResult::Ok;
}

} // namespace

void InitSaveSystem()
{
    // Calling this again keeps the context and its buffer and only clears the header.
    if (!g_pSectionFile)
        g_pSectionFile = new SectionFileContext{};
    ClearSectionHeader();
    if (!g_pSectionFile->WorkBuffer)
        g_pSectionFile->WorkBuffer = new uint8_t[kSectionWorkBufferSize];
}

void ReleaseSaveSystem()
{
    if (!g_pSectionFile)
        return;
    // The buffer goes first, since its pointer lives in the context. The null pointer afterwards
    // lets InitSaveSystem start anew.
    delete[] g_pSectionFile->WorkBuffer;
    delete g_pSectionFile;
    g_pSectionFile = nullptr;
}

void ClearSectionHeader()
{
    if (!g_pSectionFile)
        return;
    SectionFileHeader& header = g_pSectionFile->Header;
    std::memset(&header, 0, sizeof(header));
    // 0 is the number of the header text section, so unused entries need a mark of their own.
    for (uint32_t& id : header.Id)
        id = kFreeSectionId;
}

// Adds the bytes modulo 2^32: 1, 2 and 255 give 258. An empty range gives 0, the value
// WriteSectionFile records for an empty section.
uint32_t ByteSum(const void* bytes, size_t count)
{
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    uint32_t sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += p[i];
    return sum;
}

bool WriteSectionFile(FILE* file)
{
    if (!file || !WorkBuffer())
        return false;
    // Reserves the header's place at the start of the file; the complete header is written over it
    // once all sections are out.
    ClearSectionHeader();
    SectionFileHeader& header = g_pSectionFile->Header;
    header.Magic = kSectionFileMagic;
    header.Count = 0;
    if (!WriteAll(file, &header, sizeof(header)))
        return false;

    // Offsets count from the end of the header: after sections stored as 40 and 100 bytes, the
    // third starts at 140.
    uint32_t offset = 0;
    for (int i = 0; i < kSectionCount; ++i) {
        uint64_t size = GetSectionSize(i);
        if (size > kSectionMaxSize)
            return false;
        header.Id[i] = static_cast<uint32_t>(i);
        header.Offset[i] = offset;

        // Handlers may use twice the size they report. For a size of 0 the destination is null, so
        // such a handler must not write.
        std::unique_ptr<uint8_t[]> temporary;
        if (size != 0) {
            temporary.reset(new (std::nothrow) uint8_t[size * 2]);
            if (!temporary)
                return false;
        }
        // Save may report another size than GetSize did, so the limit is checked again and the raw
        // size is the one actually written.
        if (!SerializeSection(i, temporary.get(), &size) || size > kSectionMaxSize)
            return false;
        header.RawSize[i] = static_cast<uint32_t>(size);

        if (size == 0) {
            header.ZlibFlag[i] = 0;
            header.StoredSize[i] = 0;
            header.Checksum[i] = 0;
        } else {
            size_t deflated = 0;
            if (!Deflate(temporary.get(), size, WorkBuffer(), kSectionWorkBufferSize, &deflated))
                return false;
            const uint8_t* stored = temporary.get();
            size_t storedSize = size;
            // Only a real gain is kept: 384 bytes that deflate to 384 or more are stored raw with
            // flag 0, and ReadEntry then expects equal stored and raw sizes.
            if (deflated < size) {
                stored = WorkBuffer();
                storedSize = deflated;
            }
            header.ZlibFlag[i] = stored == WorkBuffer() ? 1 : 0;
            header.StoredSize[i] = static_cast<uint32_t>(storedSize);
            if (!WriteAll(file, stored, storedSize))
                return false;
            offset += static_cast<uint32_t>(storedSize);
            header.Checksum[i] = ByteSum(stored, storedSize);
        }
        header.Count += 1;
    }

    if (std::fseek(file, 0, SEEK_SET) != 0)
        return false;
    // Flushing here brings out write errors that buffering would otherwise hide until the file is
    // closed.
    return WriteAll(file, &header, sizeof(header)) && std::fflush(file) == 0;
}

bool ReadSectionFile(FILE* file)
{
    if (!file || !WorkBuffer())
        return false;
    if (!ReadHeader(file))
        return false;
    const SectionFileHeader& header = g_pSectionFile->Header;
    for (uint32_t i = 0; i < header.Count; ++i) {
        const uint8_t* bytes = nullptr;
        if (ReadEntry(file, static_cast<int>(i), &bytes) != InflateResult::Ok)
            return false;
        // Applied whole, while nothing holds the loaded state still.
        const std::lock_guard<std::mutex> applying(SectionReadLock());
        // An unknown section number is skipped; its bytes have been read already, so the next
        // entry follows correctly. When a reader fails, the sections before it stay applied.
        if (header.Id[i] < kSectionCount && !DeserializeSection(static_cast<int>(header.Id[i]), bytes, header.RawSize[i]))
            return false;
    }
    return true;
}

bool ReadSectionFilePreview(FILE* file, int slot)
{
    if (!file || !WorkBuffer())
        return false;
    if (!ReadHeader(file) || g_pSectionFile->Header.Count < 2)
        return false;
    const uint8_t* bytes = nullptr;
    // Entry 0 is read only to get to entry 1 behind it; its bytes are then overwritten in the
    // buffer.
    for (int i = 0; i < 2; ++i) {
        if (ReadEntry(file, i, &bytes) != InflateResult::Ok)
            return false;
    }
    // FillSlotPreview gets no size, so the section number and the exact length are checked before
    // the bytes are handed over.
    if (g_pSectionFile->Header.Id[1] != 1 || g_pSectionFile->Header.RawSize[1] != kGameHeaderSectionSize)
        return false;
    FillSlotPreview(bytes, slot);
    return true;
}
