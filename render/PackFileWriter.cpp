/*
 * Collects files into a tree of folders and turns that tree into the bytes of one packed archive.
 * AddFile checks the whole path before it touches the tree. Build then walks the tree depth first,
 * since a nested archive must be finished before its parent can record its size. The two layouts
 * differ in how nested archives are marked, by name or by trailing flag bytes, and in whether the
 * entries are scrambled.
 */
#include "render/PackFileWriter.h"

#include "core/DataFiles.h"
#include "platform/PlatPath.h"
#include "render/PackFormat.h"

#include <cstdio>
#include <cstring>
#include <limits>

struct CPackFileWriter::Folder {
    std::map<std::string, std::vector<unsigned char>> Files;
    std::map<std::string, std::unique_ptr<Folder>> Folders;
};

CPackFileWriter::CPackFileWriter(Layout layout) : m_Layout(layout), m_Root(std::make_unique<Folder>()) {}
CPackFileWriter::~CPackFileWriter() = default;
CPackFileWriter::CPackFileWriter(CPackFileWriter&&) noexcept = default;
CPackFileWriter& CPackFileWriter::operator=(CPackFileWriter&&) noexcept = default;

namespace {

// Does not judge the parts: an empty path gives one empty part and a trailing backslash an empty
// last part, both of which AddFile refuses.
std::vector<std::string_view> SplitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('\\', start);
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

// Name of the nested entry of a folder.
std::string FolderEntryName(const std::string& folder)
{
    return folder + ".bin";
}

} // namespace

bool CPackFileWriter::AddFile(std::string_view path, std::vector<unsigned char> bytes)
{
    const std::vector<std::string_view> parts = SplitPath(path);
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool isFolder = i + 1 < parts.size();
        const std::string_view name = parts[i];
        // A folder needs room for the ".bin" added to it: 59 characters become 63 and pass, 60
        // become 64 and would leave no place for the NUL.
        const size_t stored = isFolder ? name.size() + 4 : name.size();
        if (name.empty() || stored >= kPackNameSize)
            return false;
        // The readers cut a nested archive's name at its first '.', so a folder "a.b" would come
        // back as "a".
        if (isFolder && name.find('.') != std::string_view::npos)
            return false;
        if (!isFolder && m_Layout == Layout::Mapped && IsNestedPackName(name))
            return false;
    }
    // A clash found below leaves nothing behind: a folder just made here is empty and cannot
    // clash, so a refusal means that the folders were there before.
    Folder* folder = m_Root.get();
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        auto& child = folder->Folders[std::string(parts[i])];
        if (!child)
            child = std::make_unique<Folder>();
        folder = child.get();
    }
    const std::string fileName(parts.back());
    // A file and a folder's archive must not share a name.
    if (folder->Files.count(fileName) || folder->Folders.count(fileName))
        return false;
    for (const auto& [name, sub] : folder->Folders)
        if (FolderEntryName(name) == fileName)
            return false;
    folder->Files.emplace(fileName, std::move(bytes));
    return true;
}

bool CPackFileWriter::AddFile(std::string_view path, const void* bytes, size_t size)
{
    const auto* begin = static_cast<const unsigned char*>(bytes);
    return AddFile(path, std::vector<unsigned char>(begin, begin + size));
}

bool CPackFileWriter::HasFile(std::string_view path) const
{
    const std::vector<std::string_view> parts = SplitPath(path);
    const Folder* folder = m_Root.get();
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const auto it = folder->Folders.find(std::string(parts[i]));
        if (it == folder->Folders.end())
            return false;
        folder = it->second.get();
    }
    return folder->Files.count(std::string(parts.back())) != 0;
}

bool CPackFileWriter::Empty() const
{
    return m_Root->Files.empty() && m_Root->Folders.empty();
}

// Offsets in a block count from its own start, so a finished child block is copied in unchanged.
// One file of 10 bytes gives a table ending at 4 + 72 = 76, data from 76 on and 86 bytes in all.
bool CPackFileWriter::BuildFolder(const Folder& folder, std::vector<unsigned char>& out) const
{
    struct Item {
        std::string Name;
        std::vector<unsigned char> Bytes;
        bool Nested;
    };
    std::map<std::string, Item> items;
    for (const auto& [name, bytes] : folder.Files)
        items[name] = Item{name, bytes, false};
    for (const auto& [name, sub] : folder.Folders) {
        Item item{FolderEntryName(name), {}, true};
        if (!BuildFolder(*sub, item.Bytes))
            return false;
        items[item.Name] = std::move(item);
    }

    const size_t count = items.size();
    size_t total = 4 + count * kPackEntrySize;
    bool anyNested = false;
    for (const auto& [key, item] : items) {
        total += item.Bytes.size();
        anyNested = anyNested || item.Nested;
    }
    // Without a nested entry the flags are left out; the last data then ends with the block, which
    // the whole-file reader takes as no flags.
    const bool flags = m_Layout == Layout::WholeFile && anyNested;
    if (flags)
        total += count;
    // With the total in 32 bits, the offsets and sizes cast below fit as well.
    if (total > std::numeric_limits<uint32_t>::max())
        return false;

    out.assign(total, 0);
    WritePackU32(out.data(), static_cast<uint32_t>(count));
    size_t index = 0;
    size_t offset = 4 + count * kPackEntrySize;
    for (const auto& [key, item] : items) {
        PackEntry entry{};
        std::memcpy(entry.Name, item.Name.data(), item.Name.size());
        entry.Offset = static_cast<uint32_t>(offset);
        entry.Size = static_cast<uint32_t>(item.Bytes.size());
        unsigned char* stored = out.data() + 4 + index * kPackEntrySize;
        EncodePackEntry(entry, stored);
        if (m_Layout == Layout::Mapped)
            ScramblePackEntry(stored);
        if (!item.Bytes.empty())
            std::memcpy(out.data() + offset, item.Bytes.data(), item.Bytes.size());
        offset += item.Bytes.size();
        // The data lies without gaps, so total - count is where the last entry's data ends, the
        // place where the reader looks for the flags.
        if (flags)
            out[total - count + index] = item.Nested ? 1 : 0;
        ++index;
    }
    return true;
}

// An archive without files is still 4 bytes long, its zero count, so an empty result stands for
// failure alone.
std::vector<unsigned char> CPackFileWriter::Build() const
{
    std::vector<unsigned char> out;
    if (!BuildFolder(*m_Root, out))
        out.clear();
    return out;
}

bool CPackFileWriter::WriteFile(const char* path) const
{
    const std::vector<unsigned char> bytes = Build();
    if (bytes.empty() || !path)
        return false;
    const std::string target(path);
    const size_t slash = target.find_last_of("\\/");
    if (slash != std::string::npos && !PlatMakeDirectories(target.substr(0, slash)))
        return false;
    return WriteFileReplacing(target, [&bytes](FILE* file) {
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    });
}
