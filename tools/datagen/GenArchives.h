#pragma once
#include "render/PackFileWriter.h"

// The packed archives of the run folder are written in one late step, so
// that several steps can add files to the same archive ("Data\xpr.bin"
// gets textures from more than one step). Steps add files with
// DataGenArchive(path).AddFile(...) before that step runs.
CPackFileWriter& DataGenArchive(const char* path);

// The order of the step that writes every archive that has been filled.
constexpr int kDataGenArchiveStepOrder = 900;
