// The shader archive "data\Shader.bin": every file of render/shaders, in
// the order of their names. Effect texts (.fx) keep their names; programs
// (.glsl) are stored as Name.bin, the names the shader sets ask for.
#include "DataGenStep.h"

#include "platform/PlatPath.h"
#include "render/ShaderArchiveWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

bool GenerateShaderArchive()
{
    namespace fs = std::filesystem;
    std::vector<fs::path> sources;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(DOVRIN_SHADER_SOURCE_DIR, ec)) {
        const std::string ext = item.path().extension().string();
        if (item.is_regular_file() && (ext == ".fx" || ext == ".glsl"))
            sources.push_back(item.path());
    }
    if (ec) {
        std::fprintf(stderr, "shader archive: cannot read %s\n", DOVRIN_SHADER_SOURCE_DIR);
        return false;
    }
    std::sort(sources.begin(), sources.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    std::vector<ShaderArchiveFile> files;
    for (const fs::path& source : sources) {
        ShaderArchiveFile f;
        f.Name = source.extension() == ".glsl" ? source.stem().string() + ".bin" : source.filename().string();
        std::ifstream in(source, std::ios::binary);
        f.Data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "shader archive: cannot read %s\n", source.string().c_str());
            return false;
        }
        files.push_back(std::move(f));
    }
    if (!PlatMakeDirectories("data") || !WriteShaderArchive("data\\Shader.bin", files)) {
        std::fprintf(stderr, "shader archive: cannot write data\\Shader.bin\n");
        return false;
    }
    return true;
}

} // namespace

DOVRIN_DATAGEN_STEP(200, "shader archive", GenerateShaderArchive);
