#pragma once
// The shader archive "data\Shader.bin": every vertex and pixel program and
// the two effect texts of the renderer, loaded once at start-up and looked up
// by name afterwards.
//
// The file (little-endian) after descrambling: the entry count, the entries
// (name length byte, name, data offset from the start of the file, data
// size), the entry data, and a check sum of all bytes before it (as stored,
// that is scrambled) in the last four bytes, which are stored plain. Every
// byte before them is stored as the plain byte minus a byte of the key,
// which repeats from the first byte of the file.
#include "platform/GfxResources.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kShaderArchiveKeyLength = 15;
extern const uint8_t kShaderArchiveKey[kShaderArchiveKeyLength];

struct ShaderArchiveEntry {
    std::string Name;
    uint32_t Offset = 0;
    uint32_t Size = 0;
};

class CShaderArchive {
public:
    uint32_t m_EntryCount = 0;
    std::vector<uint8_t> m_Buffer; // the whole file
    uint32_t m_Size = 0;
    uint32_t m_Cursor = 0;
    std::vector<ShaderArchiveEntry> m_Entries;
};

// The process-wide archive, empty until loaded.
CShaderArchive* GetShaderArchive();

// Reads and checks "data\Shader.bin". 1 on success; 0 with the error code
// set on failure: 11 when the file is missing or its check sum is wrong, 12
// when it is empty, too short for its check sum, or its entry table or an
// entry's data runs past the end.
int LoadShaderArchive(CShaderArchive* archive);

// Adds the key back to every byte before the last four.
void DescrambleShaderArchive(uint8_t* buffer, uint32_t size);

// 1 with the entry's data (not followed by a zero) and size when an entry of
// that name exists (names compare without regard to case; the first one
// counts); 0 with the outputs unchanged otherwise.
int FindShaderEntry(CShaderArchive* archive, const char* name, const uint8_t** data, uint32_t* size);

// Makes a vertex or pixel program of the device from the named entry's
// GLSL. 1 on success; 0 when the entry is missing or the driver refuses the
// program (its message goes to the debug output).
int CreateVertexShaderFromArchive(const char* name, GfxShader** shader);
int CreatePixelShaderFromArchive(const char* name, GfxShader** shader);

// Frees the buffer and the table (also done at process exit).
void FreeShaderArchive();
