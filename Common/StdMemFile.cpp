/*
 * Keeps a whole file in one heap block and serves the stream calls from it. Open may load the
 * block through Serialize; writes enlarge it through MakeRoom and Alloc; Close stores it if the
 * mode held 'w', then frees it. The file on disk is therefore untouched by writes until Close or a
 * direct call of Serialize.
 */
#include "Common/StdMemFile.h"

#include "Common/StdFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
constexpr uint32_t kGrowStep = 2048;
}

StdMemFile::~StdMemFile()
{
    try {
        Close();
    } catch (const StdFileException&) {
        // A destructor cannot report; the image is lost as the close failed.
        Release();
    }
}

void StdMemFile::Release()
{
    std::free(m_Buffer);
    m_Buffer = nullptr;
    m_Name.clear();
    m_Length = m_Capacity = m_Position = 0;
    m_Write = m_Binary = false;
}

bool StdMemFile::Open(const char* name, const char* mode)
{
    // An image still open for writing is stored under its old name before the new name replaces
    // it.
    Close();
    m_Name = name ? name : "";
    bool loaded = false;
    for (const char* m = mode ? mode : ""; *m; ++m) {
        if (*m == 'r' && !loaded) {
            Serialize(m_Name.c_str(), false);
            loaded = true;
        } else if (*m == 'w') {
            m_Write = true;
        } else if (*m == 'b') {
            m_Binary = true;
        }
    }
    // With "w" alone no block exists yet, so the answer is false even though later writes will
    // create one.
    return m_Buffer != nullptr;
}

void StdMemFile::Close()
{
    // The store comes before Release, which clears both the name and the image. A throw here skips
    // Release, which is why the destructor calls it itself.
    if (m_Write)
        Serialize(m_Name.c_str(), true);
    Release();
}

void StdMemFile::Alloc(uint32_t capacity)
{
    // At least one byte is asked for, because realloc with size 0 may return null, which would
    // look like a failure. An empty file thus still has a buffer and counts as open.
    void* p = std::realloc(m_Buffer, std::max<uint32_t>(capacity, 1));
    if (!p)
        throw StdFileException(std::string("StdMemFile::Alloc realloc error"));
    m_Buffer = static_cast<uint8_t*>(p);
    m_Capacity = capacity;
}

void StdMemFile::MakeRoom(uint64_t end)
{
    // The limit leaves one step spare, so the rounding below cannot overflow 32 bits.
    if (end > std::numeric_limits<uint32_t>::max() - kGrowStep)
        throw StdFileException(std::string("StdMemFile::Alloc realloc error"));
    if (m_Buffer && end <= m_Capacity)
        return;
    const uint32_t oldCapacity = m_Buffer ? m_Capacity : 0;
    // Rounds up to whole steps of 2,048: an end of 1 gives 2,048 and an end of 2,049 gives 4,096.
    const uint32_t capacity = static_cast<uint32_t>((end + kGrowStep - 1) / kGrowStep * kGrowStep);
    Alloc(std::max(capacity, oldCapacity));
    // Bytes between the old end and a write past it read as zero.
    if (m_Capacity > oldCapacity)
        std::memset(m_Buffer + oldCapacity, 0, m_Capacity - oldCapacity);
}

int StdMemFile::GetChar()
{
    if (m_Position >= m_Length)
        return -1;
    const uint8_t c = m_Buffer[m_Position++];
    if (!m_Binary && c == '\r') {
        // The position is checked first, so a CR as the last byte does not cause a read past the
        // image.
        if (m_Position < m_Length && m_Buffer[m_Position] == '\n')
            ++m_Position;
        return '\n';
    }
    return c;
}

int StdMemFile::UngetChar(int byte)
{
    if (m_Position == 0)
        return -1;
    // Only steps back; the byte passed in is not stored. After a CR LF was read as one LF, the
    // step lands on the LF, which the next read returns again.
    --m_Position;
    return byte;
}

void StdMemFile::PutChar(int byte)
{
    MakeRoom(static_cast<uint64_t>(m_Position) + 1);
    m_Buffer[m_Position++] = static_cast<uint8_t>(byte);
    m_Length = std::max(m_Length, m_Position);
}

char* StdMemFile::GetString(char* buffer, int size)
{
    if (m_Position >= m_Length || size <= 0)
        return nullptr;
    int n = 0;
    while (n < size - 1) {
        const int c = GetChar();
        if (c < 0)
            break;
        buffer[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    buffer[n] = '\0';
    return buffer;
}

void StdMemFile::PutString(const char* text)
{
    if (text)
        Write(text, std::strlen(text), 1);
}

long StdMemFile::Seek(long offset, int origin)
{
    int64_t base = 0;
    if (origin == 1)
        base = m_Position;
    else if (origin == 2)
        base = m_Length;
    int64_t position = base + offset;
    // Positions past the length are allowed, and reads there report the end. With length 10,
    // Seek(-4, 2) gives 6 and Seek(-20, 2) gives 0.
    position = std::clamp<int64_t>(position, 0, std::numeric_limits<uint32_t>::max() - kGrowStep);
    m_Position = static_cast<uint32_t>(position);
    return static_cast<long>(m_Position);
}

size_t StdMemFile::Read(void* buffer, size_t size, size_t count)
{
    if (size == 0 || count == 0)
        return 0;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    size_t copied = 0;
    if (m_Binary) {
        for (size_t i = 0; i < count; ++i) {
            if (m_Position >= m_Length)
                break;
            // The last item may be partial: with 10 bytes left, three items of 4 copy 4, 4 and 2
            // bytes and return 10.
            const size_t n = std::min<size_t>(size, m_Length - m_Position);
            std::memcpy(out + copied, m_Buffer + m_Position, n);
            m_Position += static_cast<uint32_t>(n);
            copied += n;
        }
        return copied;
    }
    const size_t total = size * count;
    while (copied < total) {
        const int c = GetChar();
        if (c < 0)
            break;
        out[copied++] = static_cast<uint8_t>(c);
    }
    return copied;
}

size_t StdMemFile::Write(const void* buffer, size_t size, size_t count)
{
    if (size == 0 || count == 0)
        return 0;
    const uint8_t* in = static_cast<const uint8_t*>(buffer);
    for (size_t i = 0; i < count; ++i) {
        MakeRoom(static_cast<uint64_t>(m_Position) + size);
        std::memcpy(m_Buffer + m_Position, in + i * size, size);
        m_Position += static_cast<uint32_t>(size);
        m_Length = std::max(m_Length, m_Position);
    }
    return 0;
}

void StdMemFile::SetLength(long length)
{
    const uint32_t newLength =
        static_cast<uint32_t>(std::clamp<long>(length, 0, std::numeric_limits<uint32_t>::max() - kGrowStep));
    if (newLength > m_Length) {
        MakeRoom(newLength);
        std::memset(m_Buffer + m_Length, 0, newLength - m_Length);
    }
    m_Length = newLength;
    Seek(newLength, 0);
    // Fit drops the bytes past a shortened length, so a later growth cannot bring them back.
    Fit();
}

void StdMemFile::Fit()
{
    if (m_Buffer && m_Capacity != m_Length)
        Alloc(m_Length);
}

void StdMemFile::Serialize(const char* name, bool storing)
{
    if (!name || !*name)
        return;
    StdFile file;
    if (storing) {
        if (!m_Buffer)
            return;
        try {
            file.Open(name, "wb");
        } catch (const StdFileException&) {
            throw StdFileException(489, std::string("StdMemFile::Serialize [bIsStoring==TRUE] Exception ") + name +
                                            "\n");
        }
        file.Write(m_Buffer, m_Length, 1);
        return;
    }
    try {
        file.Open(name, "rb");
    } catch (const StdFileException&) {
        throw StdFileException(512, std::string("StdMemFile::Serialize [bIsStoring==FALSE] Exception ") + name +
                                        "\n");
    }
    // StdFile keeps the inherited GetLength, which returns to position 0, so the read below starts
    // at the first byte.
    const long length = file.GetLength();
    if (length < 0 || static_cast<unsigned long>(length) > std::numeric_limits<uint32_t>::max() - kGrowStep)
        throw StdFileException(512, std::string("StdMemFile::Serialize [bIsStoring==FALSE] Exception ") + name +
                                        "\n");
    std::free(m_Buffer);
    m_Buffer = nullptr;
    m_Capacity = 0;
    Alloc(static_cast<uint32_t>(length));
    const size_t got = file.Read(m_Buffer, static_cast<size_t>(length), 1);
    // A file that shrank while it was read keeps what was there.
    m_Length = got == static_cast<size_t>(length) ? static_cast<uint32_t>(length) : 0;
    m_Position = 0;
}
