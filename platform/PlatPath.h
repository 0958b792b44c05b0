#pragma once
#include <cstdio>
#include <string>
#include <string_view>

// The engine names its files the Windows way: "Data\mapdata\DVExtra01.dqx",
// "data\sou\t1.bin", with backslashes and any case. These helpers turn such a
// name into a path of this system: backslashes become slashes and every
// component that exists is matched without regard to ASCII case, so "data\"
// and "Data\" reach the same folder. Components that do not exist yet keep the
// case they were written with.
std::string PlatResolvePath(std::string_view path);

// Equal without regard to ASCII case: how path components and the names of
// the settings file are compared.
bool PlatEqualNoCase(std::string_view a, std::string_view b);

// fopen on the resolved path.
FILE* PlatFOpen(std::string_view path, const char* mode);

bool PlatFileExists(std::string_view path);
bool PlatIsDirectory(std::string_view path);
// Size of a regular file in bytes, or -1.
long long PlatFileSize(std::string_view path);
bool PlatRemoveFile(std::string_view path);
// Renames, replacing the target: the step that makes a written file visible.
bool PlatRenameFile(std::string_view from, std::string_view to);
// Creates the folder and its parents (each matched without regard to case).
bool PlatMakeDirectories(std::string_view path);

// The process's current directory, whole.
std::string PlatCurrentDirectory();
