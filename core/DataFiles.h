#pragma once
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string_view>

// The small data files beside the map and save container.

// "savedata\DVSystem.dat": exactly 8,000 raw bytes, no header.
constexpr const char* kSystemFileName = "savedata\\DVSystem.dat";
constexpr size_t kSystemFileSize = 8000;

// Writes the 8,000-byte block; the previous file survives a failed write.
bool WriteSystemFile(const void* block);
// Reads exactly 8,000 bytes; a missing or shorter file gives false.
bool ReadSystemFile(void* block);

// A data file with a 4-byte header word (ignored) before its payload:
// "Data\Key.dat", "Data\light.dat", "Data\night.dat". Reads `payloadSize`
// bytes into `dest`; false when the file does not open or holds fewer bytes
// (the destination may then be partly written).
bool ReadDataFile(std::string_view path, void* dest, size_t payloadSize);

// Writes a file so that it is never seen half-written: `write` fills a
// temporary file beside the target, which replaces the target only when
// `write` succeeded and the bytes reached the disk. On failure the target is
// as it was and the temporary file is gone.
bool WriteFileReplacing(std::string_view path, const std::function<bool(FILE*)>& write);
