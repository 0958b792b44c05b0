// Packed archives mapped into memory, with scrambled entries and nested
// ".bin" archives (render/MappedPackFile, render/PackFormat): open, then the
// folder records, the texture package view and every file's bytes.
#include "fuzz/PackArchiveSeeds.h"

#include "render/MappedPackFile.h"

DOVRIN_FUZZ_TARGET(MappedPackFile)
{
    FuzzSetUp();
    const std::string path = FuzzWriteFile("archive.bin", data, size);
    CMappedPackFile archive;
    if (!archive.Open(path.c_str()))
        return 0;
    uint32_t sum = 0;
    std::string name;
    for (const auto& [file, entry] : archive.Files()) {
        archive.UseEntryBytes(file.c_str(), [&](const unsigned char* bytes, size_t length) {
            for (size_t i = 0; i < length; ++i)
                sum += bytes[i];
        });
        // The folder of the file, as the texture packages ask for it.
        const size_t slash = file.rfind('\\');
        const std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
        const uint32_t count = archive.HasDirectory(folder.c_str());
        archive.GetFileNameAt(name, folder.c_str(), count);
        archive.GetFileNameAt(name, folder.c_str(), 0);
        char stored[kPackNameSize];
        archive.GetEntryName(stored, file.c_str());
    }
    CMappedPackTextureSource source(archive);
    const uint32_t count = source.CountFiles("models\\xpr\\sky");
    for (uint32_t i = 0; i < count; ++i) {
        const void* bytes = nullptr;
        uint32_t length = 0;
        (void)source.GetFileData(source.GetFilePath("models\\xpr\\sky", i), &bytes, &length);
    }
    archive.Close();
    return static_cast<int>(sum & 0);
}

DOVRIN_FUZZ_SEEDS(MappedPackFile)
{
    AddRunFileSeed(context, "Data/special.bin", seeds);
    AddSeed("mapped-1.bin", MakeSeedArchive(CPackFileWriter::Layout::Mapped, 1), seeds);
    AddSeed("mapped-12.bin", MakeSeedArchive(CPackFileWriter::Layout::Mapped, 12), seeds);
}
