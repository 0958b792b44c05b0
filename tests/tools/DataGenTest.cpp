#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// The generator the build ran to write DOVRIN_RUN_DIR.
fs::path GeneratorPath()
{
    return fs::path(DOVRIN_RUN_DIR).parent_path() / "tools" / "datagen" / "datagen";
}

// What the generator wrote when the build ran it, which nothing else
// writes (the run folder is a copy of it, and the programs started there
// write into theirs).
fs::path BuildGenerationPath()
{
    return fs::path(DOVRIN_RUN_DIR).parent_path() / "datagen-output";
}

std::set<std::string> FilesUnder(const fs::path& root)
{
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), root).generic_string());
    return files;
}

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Generate(const fs::path& folder)
{
    const std::string command = "\"" + GeneratorPath().string() + "\" \"" + folder.string() + "\"";
    return std::system(command.c_str()) == 0;
}

// Run again into a fresh folder, the generator writes the same files with
// the same bytes as when the build ran it.
TEST(DataGenTest, SameInputsGiveTheSameBytes)
{
    ASSERT_TRUE(fs::exists(GeneratorPath())) << GeneratorPath();
    const fs::path first = BuildGenerationPath();
    ASSERT_TRUE(fs::exists(first / "Dovrin.ini")) << first;
    TempDir dir;
    const fs::path second = fs::path(dir.Path()) / "second";
    ASSERT_TRUE(Generate(second));

    const std::set<std::string> files = FilesUnder(first);
    ASSERT_EQ(FilesUnder(second), files);
    EXPECT_TRUE(files.count("Dovrin.ini"));
    EXPECT_TRUE(files.count("Data/mapdata/DVExtra01.dqx"));
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Bytes(first / name) == Bytes(second / name));
    }
}

} // namespace
