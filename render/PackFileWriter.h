#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Writes packed archives in the layout the readers expect. Files are added
// under full paths whose folders are separated by "\"; every folder becomes
// a nested archive: named "<folder>.bin" and scrambled like the rest for the
// mapped readers (CMappedPackFile), or marked by a flag byte for the
// whole-file reader (CPackedFiles). Entries of a block are written in
// ascending name order, so the same files always give the same bytes.
class CPackFileWriter {
public:
    enum class Layout { Mapped, WholeFile };

    explicit CPackFileWriter(Layout layout = Layout::Mapped);
    ~CPackFileWriter();
    CPackFileWriter(CPackFileWriter&&) noexcept;
    CPackFileWriter& operator=(CPackFileWriter&&) noexcept;

    // False (and nothing added) when the path is already taken, a name is
    // empty or longer than 63 characters, a folder name has a '.', or (in
    // the mapped layout) a file name would be read as a nested archive.
    bool AddFile(std::string_view path, std::vector<unsigned char> bytes);
    bool AddFile(std::string_view path, const void* bytes, size_t size);
    bool HasFile(std::string_view path) const;
    bool Empty() const;

    // The archive's bytes. Empty when it would not fit the 32-bit offsets.
    std::vector<unsigned char> Build() const;
    // Writes the archive through a temporary file that then replaces `path`
    // (a Windows-style name, resolved without regard to case).
    bool WriteFile(const char* path) const;

private:
    struct Folder;
    bool BuildFolder(const Folder& folder, std::vector<unsigned char>& out) const;

    Layout m_Layout;
    std::unique_ptr<Folder> m_Root;
};
