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

// Run twice into fresh folders, the generator writes the same files with the
// same bytes. (The build's run folder is not the reference: the programs
// started there write into it.)
TEST(DataGenTest, SameInputsGiveTheSameBytes)
{
    ASSERT_TRUE(fs::exists(GeneratorPath())) << GeneratorPath();
    TempDir dir;
    const fs::path first = fs::path(dir.Path()) / "first";
    const fs::path second = fs::path(dir.Path()) / "second";
    ASSERT_TRUE(Generate(first));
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
