#pragma once
// Small packed archives for the seeds of both archive targets, written by the
// engine's own writer: plain files at the root and in nested folders.
#include "fuzz/FuzzSupport.h"

#include "render/PackFileWriter.h"

#include <string>

inline std::vector<uint8_t> MakeSeedArchive(CPackFileWriter::Layout layout, int files)
{
    CPackFileWriter writer(layout);
    for (int i = 0; i < files; ++i) {
        std::string text = "file " + std::to_string(i) + " of the seed archive\n";
        const char* folders[] = {"", "models\\", "models\\xpr\\", "models\\xpr\\sky\\", "sound\\"};
        const std::string path = std::string(folders[i % 5]) + "f" + std::to_string(i) + (i % 2 ? ".tga" : ".dat");
        writer.AddFile(path, text.data(), text.size());
    }
    const auto bytes = writer.Build();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
