#pragma once
#include "Common/StdIO.h"

#include <cstdint>
#include <string>

// A growable memory image of a file. "r" in the open mode loads the whole
// file; "w" stores the whole image back under the same name when it is
// closed; without "b" the reads translate CR LF and a lone CR into LF.
class StdMemFile : public _StdIO {
public:
    StdMemFile() = default;
    StdMemFile(const StdMemFile&) = delete;
    StdMemFile& operator=(const StdMemFile&) = delete;
    ~StdMemFile() override;

    // Returns whether an image exists after the mode's steps. Throws
    // StdFileException when "r" cannot load the file.
    bool Open(const char* name, const char* mode) override;
    // Stores the image when opened for writing (which may throw), then frees
    // it.
    void Close() override;
    bool IsOpen() const override { return m_Buffer != nullptr; }
    int GetChar() override;
    int UngetChar(int byte) override;
    void PutChar(int byte) override;
    char* GetString(char* buffer, int size) override;
    void PutString(const char* text) override;
    long Seek(long offset, int origin) override;
    void Flush() override {}
    long Tell() override { return static_cast<long>(m_Position); }
    bool IsEOF() override { return m_Position >= m_Length; }
    // Returns the bytes copied; nothing is read at or past the end.
    size_t Read(void* buffer, size_t size, size_t count) override;
    // Returns 0.
    size_t Write(const void* buffer, size_t size, size_t count) override;
    long GetLength() override { return static_cast<long>(m_Length); }
    // Makes the image exactly `length` bytes long (new bytes are zero) and
    // puts the position there.
    void SetLength(long length) override;

    // Loads (storing false) or stores (storing true) the whole image.
    void Serialize(const char* name, bool storing);
    uint8_t* GetBuffer() { return m_Buffer; }
    const std::string& GetFileName() const { return m_Name; }
    uint32_t GetCapacity() const { return m_Capacity; }

    // Shrinks or grows the allocation to exactly the length.
    void Fit();

private:
    void Alloc(uint32_t capacity);
    void MakeRoom(uint64_t end);
    void Release();

    std::string m_Name;
    uint8_t* m_Buffer = nullptr;
    uint32_t m_Length = 0;
    uint32_t m_Capacity = 0;
    uint32_t m_Position = 0;
    bool m_Write = false;
    bool m_Binary = false;
};
