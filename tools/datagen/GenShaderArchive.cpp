// The shader archive "data\Shader.bin": every file of render/shaders, in
// the order of their names. Effect texts (.fx) keep their names; programs
// (.glsl) are stored as Name.bin, the names the shader sets ask for, with
// the shared blocks they include (.glsli) taken in.
#include "DataGenStep.h"

#include "platform/PlatPath.h"
#include "render/ShaderArchiveWriter.h"
#include "render/ShaderSourceIncludes.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Replaces the text with the file's bytes. Binary mode keeps line ends as they are on disk, so the
// archive holds the sources unchanged by the platform.
bool ReadText(const std::filesystem::path& path, std::string* text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.good() || in.eof();
}

// Gathers and sorts the sources, builds each entry in memory and writes the archive last, so a
// source that cannot be read or expanded ends the step before an existing archive is touched.
bool GenerateShaderArchive()
{
    namespace fs = std::filesystem;
    std::vector<fs::path> sources;
    std::error_code ec;
    // Subfolders are not entered. If the folder cannot be opened, the iterator equals the end, the
    // loop is skipped and the error code is tested below.
    for (const auto& item : fs::directory_iterator(DOVRIN_SHADER_SOURCE_DIR, ec)) {
        const std::string ext = item.path().extension().string();
        // The extension must match exactly, so .glsli blocks get no entry of their own.
        if (item.is_regular_file() && (ext == ".fx" || ext == ".glsl"))
            sources.push_back(item.path());
    }
    if (ec) {
        std::fprintf(stderr, "shader archive: cannot read %s\n", DOVRIN_SHADER_SOURCE_DIR);
        return false;
    }
    // Directory order is unspecified; sorting keeps the entry order the same on every run. It goes
    // by source name, before .glsl becomes .bin.
    std::sort(sources.begin(), sources.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    std::vector<ShaderArchiveFile> files;
    for (const fs::path& source : sources) {
        ShaderArchiveFile f;
        std::string text;
        if (!ReadText(source, &text)) {
            std::fprintf(stderr, "shader archive: cannot read %s\n", source.string().c_str());
            return false;
        }
        if (source.extension() == ".glsl") {
            f.Name = source.stem().string() + ".bin";
            // Include names are resolved against the shader folder, whichever file asks for them.
            const auto readInclude = [](const std::string& name, std::string* included) {
                return ReadText(fs::path(DOVRIN_SHADER_SOURCE_DIR) / name, included);
            };
            std::string program, error;
            if (!ExpandShaderIncludes(text, source.filename().string(), readInclude, &program, &error)) {
                std::fprintf(stderr, "shader archive: %s\n", error.c_str());
                return false;
            }
            text = std::move(program);
        } else {
            f.Name = source.filename().string();
        }
        // By now the text is either the untouched effect or the expanded program.
        f.Data.assign(text.begin(), text.end());
        files.push_back(std::move(f));
    }
    // The folder has to exist before the writer runs; if making it fails, the writer is not
    // called.
    if (!PlatMakeDirectories("data") || !WriteShaderArchive("data\\Shader.bin", files)) {
        std::fprintf(stderr, "shader archive: cannot write data\\Shader.bin\n");
        return false;
    }
    return true;
}

} // namespace

DOVRIN_DATAGEN_STEP(200, "shader archive", GenerateShaderArchive);
