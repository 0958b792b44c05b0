#pragma once
#include <cstddef>
#include <string_view>

// A read-only mapping of a whole file: the open file stands for the mapping
// object, and views of the whole file can be mapped and unmapped while it is
// open. The name is resolved like every other file name (PlatPath.h).
class PlatFileMapping {
public:
    PlatFileMapping() = default;
    ~PlatFileMapping() { Close(); }
    PlatFileMapping(const PlatFileMapping&) = delete;
    PlatFileMapping& operator=(const PlatFileMapping&) = delete;

    // False when the file cannot be opened for reading, is not a regular file
    // or is empty (an empty file cannot be mapped).
    bool Open(std::string_view path);
    // Closes the file. Views stay valid until they are unmapped.
    void Close();
    bool IsOpen() const { return m_Descriptor >= 0; }
    size_t Size() const { return m_Size; }

    // A read-only view of the whole file, or null.
    const unsigned char* MapView();
    void UnmapView(const unsigned char* view);

private:
    int m_Descriptor = -1;
    size_t m_Size = 0;
};
