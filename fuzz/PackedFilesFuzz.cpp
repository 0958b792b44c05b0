// Packed archives read whole, with plain entries and flag bytes for nested
// blocks (render/PackedFiles): open, then every file's bytes.
#include "fuzz/PackArchiveSeeds.h"

#include "render/PackedFiles.h"

DOVRIN_FUZZ_TARGET(PackedFiles)
{
    FuzzSetUp();
    const std::string path = FuzzWriteFile("shaders.bin", data, size);
    CPackedFiles archive;
    if (!archive.Open(path.c_str()))
        return 0;
    uint32_t sum = 0;
    for (const auto& [name, entry] : archive.Files()) {
        const unsigned char* bytes = archive.GetData(name.c_str());
        const uint32_t length = archive.GetSize(name.c_str());
        for (uint32_t i = 0; bytes && i < length; ++i)
            sum += bytes[i];
    }
    (void)archive.Find("models\\f1.tga");
    archive.Close();
    return static_cast<int>(sum & 0);
}

DOVRIN_FUZZ_SEEDS(PackedFiles)
{
    // No archive of this layout is installed: the engine's writer makes them.
    (void)context;
    AddSeed("whole-1.bin", MakeSeedArchive(CPackFileWriter::Layout::WholeFile, 1), seeds);
    AddSeed("whole-12.bin", MakeSeedArchive(CPackFileWriter::Layout::WholeFile, 12), seeds);
}
