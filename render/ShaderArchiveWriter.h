#pragma once
// Writes shader archives in the form LoadShaderArchive reads (the sample
// data generator and the tests use it).
#include <cstdint>
#include <string>
#include <vector>

struct ShaderArchiveFile {
    std::string Name; // at most 255 bytes
    std::vector<uint8_t> Data;
};

// The archive's bytes, scrambled and with the check sum, entries in the
// given order. False when a name is too long or the archive would not fit
// 32-bit offsets.
bool BuildShaderArchive(const std::vector<ShaderArchiveFile>& files, std::vector<uint8_t>* bytes);

// Builds the archive and writes it whole to `path` (a Windows-style name is
// resolved as the programs do); nothing is left half-written.
bool WriteShaderArchive(const std::string& path, const std::vector<ShaderArchiveFile>& files);
