#pragma once
#include <string_view>

// The resource packages of textures: index to name. A package's name is also
// the folder of its files in the archive "Data\xpr.bin" (with a trailing
// "\"); package 1 ("texture") is read from an archive of its own.
constexpr int kResourcePackageCount = 106;
extern const char* const g_ResourcePackageNames[kResourcePackageCount];

// Index of the package with that name, -1 when there is none.
int FindResourcePackage(std::string_view name);
