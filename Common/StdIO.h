#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// What the file classes throw: the message formatted "%s(%d):\t%s" with the
// source name, the line and the text of the failure.
class StdFileException : public std::runtime_error {
public:
    StdFileException(int line, const std::string& message);
    explicit StdFileException(const std::string& text) : std::runtime_error(text) {}
};

// One stream interface over a run-time file (StdFile) and a memory image
// (StdMemFile). Positions are byte offsets.
class _StdIO {
public:
    virtual ~_StdIO() = default;
    virtual bool Open(const char* name, const char* mode) = 0;
    virtual void Close() {}
    virtual bool IsOpen() const = 0;
    // The next byte (0 to 255), or -1 at the end.
    virtual int GetChar() = 0;
    virtual int UngetChar(int byte) = 0;
    virtual void PutChar(int byte) = 0;
    virtual char* GetString(char* buffer, int size) = 0;
    virtual void PutString(const char* text) = 0;
    // origin: 0 start, 1 current position, 2 end. Returns the new position.
    virtual long Seek(long offset, int origin) = 0;
    virtual void Flush() = 0;
    // Formats with printf rules (cut at 1,023 characters), then PutString.
    virtual void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    virtual long Tell() = 0;
    virtual bool IsEOF() = 0;
    virtual size_t Read(void* buffer, size_t size, size_t count) = 0;
    virtual size_t Write(const void* buffer, size_t size, size_t count) = 0;
    virtual long GetLength();
    virtual void SetLength(long length);
};
