/*
 * Loads one scrambled file into memory, checks it, and creates shader programs from the named
 * texts inside it. LoadShaderArchive verifies the check sum, descrambles the buffer in place and
 * builds the entry table; lookups then hand out pointers into that same buffer. The create
 * functions use the process-wide archive, so it must be loaded before they can find anything.
 */
#include "render/ShaderArchive.h"

#include "Common/CDirectGraphics.h"
#include "core/AppError.h"
#include "platform/PlatPath.h"

#include <cctype>
#include <cstdio>
#include <cstring>

const uint8_t kShaderArchiveKey[kShaderArchiveKeyLength] = {'D', 'v', 'r', 'S', 'h', 'a', 'd', 'e',
                                                            'r', 'P', 'a', 'c', 'k', '0', '5'};

namespace {

// Put together byte by byte, so neither the alignment of p nor the machine's byte order matters:
// 01 02 00 00 reads as 513.
uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

bool SameName(const std::string& a, const char* b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    // The casts are needed because tolower is undefined for negative values, which a plain char
    // above 127 can have.
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Empties the table so that later lookups find nothing, and returns 0 so that the loader can leave
// with one statement. The file buffer is kept.
int Fail(CShaderArchive* archive, int32_t code)
{
    archive->m_EntryCount = 0;
    archive->m_Entries.clear();
    *GetAppErrorCode() = code;
    return 0;
}

int CreateProgramFromArchive(const char* name, bool pixel, GfxShader** shader)
{
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    // These cases return 0 without a message; only a program refused by the device is traced.
    if (!shader || !g_pD3DDevice || !FindShaderEntry(GetShaderArchive(), name, &data, &size))
        return 0;
    std::string message;
    const char* text = reinterpret_cast<const char*>(data);
    // The size is passed along because the text has no terminating zero; more of the archive
    // follows it directly.
    const GfxResult r = pixel ? g_pD3DDevice->CreatePixelShader(text, size, shader, &message)
                              : g_pD3DDevice->CreateVertexShader(text, size, shader, &message);
    if (GfxFailed(r)) {
        TracePrintf("program %s does not compile:\n%s\n", name, message.c_str());
        return 0;
    }
    return 1;
}

} // namespace

CShaderArchive* GetShaderArchive()
{
    static CShaderArchive archive;
    return &archive;
}

void DescrambleShaderArchive(uint8_t* buffer, uint32_t size)
{
    if (size < 4)
        return;
    // Stops before the plain check sum: with a size of 20, bytes 0 to 15 are changed, and byte 15
    // uses key byte 0 again. The sum wraps modulo 256. A second run would add the key twice and
    // spoil the data.
    for (uint32_t i = 0; i + 4 < size; ++i)
        buffer[i] = static_cast<uint8_t>(buffer[i] + kShaderArchiveKey[i % kShaderArchiveKeyLength]);
}

int LoadShaderArchive(CShaderArchive* archive)
{
    FILE* file = PlatFOpen("data\\Shader.bin", "rb");
    if (!file)
        return Fail(archive, 11);
    // Loading again replaces the buffer, so pointers from earlier lookups must no longer be used.
    archive->m_Buffer.clear();
    archive->m_Entries.clear();
    archive->m_EntryCount = 0;
    archive->m_Cursor = 0;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        length = std::ftell(file);
    if (length <= 0 || length > 0x7FFFFFFFL || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return Fail(archive, 12);
    }
    archive->m_Size = static_cast<uint32_t>(length);
    archive->m_Buffer.resize(archive->m_Size);
    const size_t read = std::fread(archive->m_Buffer.data(), 1, archive->m_Size, file);
    std::fclose(file);
    // No room for the check sum: a damaged file.
    if (read != archive->m_Size || archive->m_Size < 4)
        return Fail(archive, 12);

    uint8_t* bytes = archive->m_Buffer.data();
    const uint32_t body = archive->m_Size - 4;
    uint32_t sum = 0;
    for (uint32_t i = 0; i < body; ++i)
        sum += bytes[i];
    // Must come before descrambling, since the sum covers the bytes as stored. The 32-bit addition
    // may wrap.
    if (sum != ReadU32(bytes + body))
        return Fail(archive, 11);
    DescrambleShaderArchive(bytes, archive->m_Size);

    // The table and every entry's data lie before the check sum.
    uint32_t& cursor = archive->m_Cursor;
    cursor = 0;
    if (body < 4)
        return Fail(archive, 12);
    const uint32_t count = ReadU32(bytes);
    cursor = 4;
    // The smallest entry takes 9 bytes: a name length of 0, the offset and the size. A body of 40
    // bytes can thus hold at most (40 - 4) / 9 = 4 entries. Testing this first keeps a damaged
    // count from allocating a huge table.
    if (count > (body - 4) / 9)
        return Fail(archive, 12);
    std::vector<ShaderArchiveEntry> entries(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (body - cursor < 1)
            return Fail(archive, 12);
        const uint32_t nameLength = bytes[cursor];
        cursor += 1;
        // The cursor stays at or below body, so the subtraction cannot wrap, and a name length of
        // at most 255 plus 8 cannot overflow.
        if (body - cursor < nameLength + 8u)
            return Fail(archive, 12);
        entries[i].Name.assign(reinterpret_cast<const char*>(bytes + cursor), nameLength);
        cursor += nameLength;
        entries[i].Offset = ReadU32(bytes + cursor);
        entries[i].Size = ReadU32(bytes + cursor + 4);
        cursor += 8;
        // Written without Offset + Size, which could wrap: 16 + 0xFFFFFFF8 is 8 in 32 bits and
        // would pass. The first test keeps the subtraction from going below zero.
        if (entries[i].Offset > body || entries[i].Size > body - entries[i].Offset)
            return Fail(archive, 12);
    }
    // The table is handed over only once every entry has passed, so a failed load leaves no
    // partial table.
    archive->m_Entries = std::move(entries);
    archive->m_EntryCount = count;
    return 1;
}

// The pointer handed out leads into the archive's buffer and is not a copy: it holds until the
// archive is loaded again or freed. Both output pointers must be non-null when the name is found.
int FindShaderEntry(CShaderArchive* archive, const char* name, const uint8_t** data, uint32_t* size)
{
    if (!archive || !name)
        return 0;
    for (uint32_t i = 0; i < archive->m_EntryCount && i < archive->m_Entries.size(); ++i) {
        const ShaderArchiveEntry& e = archive->m_Entries[i];
        if (SameName(e.Name, name)) {
            *data = archive->m_Buffer.data() + e.Offset;
            *size = e.Size;
            return 1;
        }
    }
    return 0;
}

int CreateVertexShaderFromArchive(const char* name, GfxShader** shader)
{
    return CreateProgramFromArchive(name, false, shader);
}

int CreatePixelShaderFromArchive(const char* name, GfxShader** shader)
{
    return CreateProgramFromArchive(name, true, shader);
}

void FreeShaderArchive()
{
    CShaderArchive* archive = GetShaderArchive();
    archive->m_Buffer.clear();
    // clear() alone keeps the capacity; this asks for the memory itself to be given back. The
    // archive object stays and can be loaded again.
    archive->m_Buffer.shrink_to_fit();
    archive->m_Entries.clear();
    archive->m_EntryCount = 0;
    archive->m_Size = 0;
    archive->m_Cursor = 0;
}
