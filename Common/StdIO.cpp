/*
 * Builds the shared stream behaviour out of the virtual calls of a concrete stream, and formats
 * the exception text.
 */
#include "Common/StdIO.h"

#include <cstdarg>
#include <cstdio>

StdFileException::StdFileException(int line, const std::string& message)
    : std::runtime_error([&] {
          char head[64];
          std::snprintf(head, sizeof head, "%s(%d):\t", ".\\Common\\File", line);
          return std::string(head) + message;
      }())
{
}

void _StdIO::Printf(const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    PutString(buffer);
}

// Seeks to the end to learn the size, then back, so the caller's position survives the call.
long _StdIO::GetLength()
{
    const long position = Tell();
    const long length = Seek(0, 2);
    Seek(position, 0);
    return length;
}

void _StdIO::SetLength(long) {}
