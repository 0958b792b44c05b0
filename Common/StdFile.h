#pragma once
#include "Common/StdIO.h"

#include <cstdio>
#include <string>

// A stream over a run-time library file. The name may be written the Windows
// way ("Data\bmf\fg01.bin"); it is resolved without regard to case.
class StdFile : public _StdIO {
public:
    StdFile() = default;
    StdFile(const StdFile&) = delete;
    StdFile& operator=(const StdFile&) = delete;
    ~StdFile() override;

    // Throws StdFileException when the file does not open.
    bool Open(const char* name, const char* mode) override;
    void Close() override;
    bool IsOpen() const override { return m_File != nullptr; }
    int GetChar() override;
    int UngetChar(int byte) override;
    void PutChar(int byte) override;
    char* GetString(char* buffer, int size) override;
    void PutString(const char* text) override;
    long Seek(long offset, int origin) override;
    void Flush() override;
    long Tell() override;
    bool IsEOF() override;
    // Both return the items moved times the item size.
    size_t Read(void* buffer, size_t size, size_t count) override;
    size_t Write(const void* buffer, size_t size, size_t count) override;
    // Throws StdFileException when the size cannot be changed.
    void SetLength(long length) override;

    const std::string& GetFileName() const { return m_Name; }

private:
    std::string m_Name;
    FILE* m_File = nullptr;
};
