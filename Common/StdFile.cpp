/*
 * Wraps a C file handle so that it is closed on destruction or reopening. Open and SetLength throw
 * on failure, while the other calls on a closed object do nothing or return -1, 0 or null.
 */
#include "Common/StdFile.h"

#include "platform/PlatPath.h"

#include <unistd.h>

StdFile::~StdFile()
{
    Close();
}

bool StdFile::Open(const char* name, const char* mode)
{
    Close();
    // Stored before the open, so the exception text can name the file.
    m_Name = name ? name : "";
    m_File = PlatFOpen(m_Name, mode);
    if (!m_File)
        throw StdFileException(202, "StdFile::Open Exception " + m_Name + "\n");
    return true;
}

void StdFile::Close()
{
    // The standard streams belong to the process, so they are only let go.
    if (m_File && m_File != stdin && m_File != stdout && m_File != stderr)
        std::fclose(m_File);
    m_File = nullptr;
}

int StdFile::GetChar()
{
    return m_File ? std::fgetc(m_File) : -1;
}

int StdFile::UngetChar(int byte)
{
    return m_File ? std::ungetc(byte, m_File) : -1;
}

void StdFile::PutChar(int byte)
{
    if (m_File)
        std::fputc(byte, m_File);
}

char* StdFile::GetString(char* buffer, int size)
{
    return m_File && size > 0 ? std::fgets(buffer, size, m_File) : nullptr;
}

void StdFile::PutString(const char* text)
{
    if (m_File && text)
        std::fputs(text, m_File);
}

long StdFile::Seek(long offset, int origin)
{
    if (!m_File)
        return -1;
    // Any origin other than 1 or 2 counts from the start.
    const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    std::fseek(m_File, offset, whence);
    return std::ftell(m_File);
}

void StdFile::Flush()
{
    if (m_File)
        std::fflush(m_File);
}

long StdFile::Tell()
{
    return m_File ? std::ftell(m_File) : -1;
}

bool StdFile::IsEOF()
{
    // The end shows only after a read has hit it. No file counts as the end, so read loops finish.
    return !m_File || std::feof(m_File) != 0;
}

size_t StdFile::Read(void* buffer, size_t size, size_t count)
{
    if (!m_File || size == 0 || count == 0)
        return 0;
    // Counts whole items in bytes: with 10 bytes left and size 4, the result is 8.
    return std::fread(buffer, size, count, m_File) * size;
}

size_t StdFile::Write(const void* buffer, size_t size, size_t count)
{
    if (!m_File || size == 0 || count == 0)
        return 0;
    return std::fwrite(buffer, size, count, m_File) * size;
}

void StdFile::SetLength(long length)
{
    // Flushing first keeps buffered bytes from being written after the cut.
    if (!m_File || length < 0 || std::fflush(m_File) != 0 || ::ftruncate(::fileno(m_File), length) != 0)
        throw StdFileException(280, "StdFile::SetLength error");
}
