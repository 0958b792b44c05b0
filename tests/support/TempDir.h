/*
 * Gives a test its own directory on disk, with helpers that write and read whole files by names
 * relative to it.
 */
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// A fresh folder for one test, removed afterwards. With `enter` the test runs
// inside it (the current directory is restored at the end).
class TempDir {
public:
    explicit TempDir(bool enter = false)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dovrin-test-XXXXXX").string();
        // mkdtemp fills in the six X's within the buffer itself, so the pattern has to be a
        // writable string.
        char* made = ::mkdtemp(pattern.data());
        m_Path = made ? made : "";
        if (enter) {
            m_Previous = std::filesystem::current_path();
            std::filesystem::current_path(m_Path);
        }
    }
    ~TempDir()
    {
        // Leaving comes before the removal, so the process does not stay in a deleted directory;
        // m_Previous is empty when the constructor did not enter.
        if (!m_Previous.empty())
            std::filesystem::current_path(m_Previous);
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::filesystem::remove_all(m_Path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }

    void Write(const std::string& name, const std::string& bytes) const
    {
        // For "a/b.bin" this makes "a" first, since ofstream creates no folders.
        std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
        std::ofstream out(File(name), std::ios::binary);
        out << bytes;
    }
    // A file that cannot be opened reads as an empty string.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_Path;
    std::filesystem::path m_Previous;
};
