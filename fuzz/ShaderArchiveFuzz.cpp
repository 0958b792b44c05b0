// The shader archive "data\Shader.bin" (render/ShaderArchive): load, then
// every entry looked up by its name. Each input is read twice: as it is, and
// with its check sum made right, so that the fuzzer also reaches the entry
// table behind the sum.
#include "fuzz/FuzzSupport.h"

#include "render/ShaderArchive.h"
#include "render/ShaderArchiveWriter.h"

#include <cstring>

namespace {

void LoadAndLookUp(const uint8_t* data, size_t size)
{
    FuzzWriteFile("data/Shader.bin", data, size);
    CShaderArchive archive;
    {
        FuzzInWorkDir inWorkDir;
        if (!LoadShaderArchive(&archive))
            return;
    }
    uint32_t sum = 0;
    for (const ShaderArchiveEntry& entry : archive.m_Entries) {
        const uint8_t* bytes = nullptr;
        uint32_t length = 0;
        if (!FindShaderEntry(&archive, entry.Name.c_str(), &bytes, &length))
            continue;
        for (uint32_t i = 0; i < length; ++i)
            sum += bytes[i];
    }
    (void)sum;
}

} // namespace

DOVRIN_FUZZ_TARGET(ShaderArchive)
{
    FuzzSetUp();
    LoadAndLookUp(data, size);
    if (size >= 4) {
        std::vector<uint8_t> sealed(data, data + size);
        uint32_t sum = 0;
        for (size_t i = 0; i + 4 < sealed.size(); ++i)
            sum += sealed[i];
        for (int i = 0; i < 4; ++i)
            sealed[sealed.size() - 4 + i] = static_cast<uint8_t>(sum >> (8 * i));
        if (std::memcmp(sealed.data(), data, size) != 0)
            LoadAndLookUp(sealed.data(), sealed.size());
    }
    return 0;
}

DOVRIN_FUZZ_SEEDS(ShaderArchive)
{
    AddRunFileSeed(context, "Data/Shader.bin", seeds);
    // Small archives of the engine's writer.
    const std::string code = "void main() { gl_Position = vec4(0.0); }\n";
    const std::vector<ShaderArchiveFile> sets[] = {
        {},
        {{"SpriteVS.bin", std::vector<uint8_t>(code.begin(), code.end())}},
        {{"a", {1, 2, 3}}, {"TerrainPS.bin", std::vector<uint8_t>(code.begin(), code.end())}, {"", {}}},
    };
    int n = 0;
    for (const auto& files : sets) {
        std::vector<uint8_t> bytes;
        if (BuildShaderArchive(files, &bytes))
            AddSeed("written-" + std::to_string(n) + ".bin", std::move(bytes), seeds);
        ++n;
    }
}
