/*
 * Turns a Windows-style name into a real path and runs the file operations on the result.
 * PlatResolvePath walks the name component by component, looking first for the exact spelling and
 * then through the folder's entries with PlatEqualNoCase. The other functions that take a path
 * resolve it first and then make the system call, so the result reflects the disk at that moment
 * and nothing is cached.
 */
#include "platform/PlatPath.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool Exists(const std::string& p)
{
    // lstat does not follow links, so a link whose target is missing still counts as an existing
    // entry and keeps its spelling.
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

// Finds the entry of `dir` whose name equals `name` without regard to case.
// An exact match wins; otherwise the first match in name order.
bool FindNoCase(const std::string& dir, std::string_view name, std::string* found)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return false;
    std::vector<std::string> matches;
    while (dirent* e = ::readdir(d)) {
        if (PlatEqualNoCase(e->d_name, name))
            matches.emplace_back(e->d_name);
    }
    ::closedir(d);
    if (matches.empty())
        return false;
    // readdir gives entries in no fixed order, so the smallest name in byte order is picked to
    // make the result repeatable: for "data" with "Data" and "DATA" present, "DATA" wins.
    std::string best = matches[0];
    for (const auto& m : matches)
        if (m < best)
            best = m;
    *found = best;
    return true;
}

} // namespace

bool PlatEqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        // Only A to Z are folded; bytes of multi-byte UTF-8 characters must match exactly,
        // whatever the locale.
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb)
            return false;
    }
    return true;
}

std::string PlatResolvePath(std::string_view path)
{
    std::string p(path);
    for (char& c : p)
        if (c == '\\')
            c = '/';

    std::string out;
    size_t i = 0;
    if (!p.empty() && p[0] == '/') {
        out.push_back('/');
        i = 1;
    }
    // Goes false at the first component that is not found. Nothing below a missing folder can
    // exist, so the rest is appended as written without reading more folders.
    bool searching = true;
    while (i <= p.size()) {
        size_t slash = p.find('/', i);
        if (slash == std::string::npos)
            slash = p.size();
        std::string comp = p.substr(i, slash - i);
        i = slash + 1;
        // Doubled slashes collapse here; an empty component at the very end stops the loop.
        if (comp.empty()) {
            if (slash == p.size())
                break;
            continue;
        }
        std::string joined = out.empty() || out.back() == '/' ? out + comp : out + "/" + comp;
        // The exact spelling is tried first, so the folder is read only when that fails. "." and
        // ".." are passed through and never matched against entries.
        if (searching && comp != "." && comp != ".." && !Exists(joined)) {
            std::string found;
            if (FindNoCase(out.empty() ? std::string(".") : out, comp, &found))
                joined = out.empty() || out.back() == '/' ? out + found : out + "/" + found;
            else
                searching = false;
        }
        out = joined;
    }
    // The loop drops a final slash, so it is put back: "Data\" may become "data/". The root "/"
    // already ends in one and gets no second.
    if (!p.empty() && p.back() == '/' && (out.empty() || out.back() != '/'))
        out += '/';
    return out;
}

FILE* PlatFOpen(std::string_view path, const char* mode)
{
    return std::fopen(PlatResolvePath(path).c_str(), mode);
}

bool PlatFileExists(std::string_view path)
{
    struct stat st;
    // stat follows links, so a link to a regular file counts as a file here.
    return ::stat(PlatResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PlatIsDirectory(std::string_view path)
{
    struct stat st;
    return ::stat(PlatResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

long long PlatFileSize(std::string_view path)
{
    struct stat st;
    if (::stat(PlatResolvePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<long long>(st.st_size);
}

bool PlatRemoveFile(std::string_view path)
{
    return ::unlink(PlatResolvePath(path).c_str()) == 0;
}

bool PlatRenameFile(std::string_view from, std::string_view to)
{
    // The target is resolved too, so renaming onto "settings.ini" replaces an existing
    // "Settings.ini" instead of creating a second file beside it.
    return std::rename(PlatResolvePath(from).c_str(), PlatResolvePath(to).c_str()) == 0;
}

// Walks the resolved path from the left and creates each missing level, so "a/b/c" tries "a",
// "a/b" and "a/b/c". Levels made before a failure stay. An empty path creates nothing and gives
// true.
bool PlatMakeDirectories(std::string_view path)
{
    const std::string resolved = PlatResolvePath(path);
    std::string partial;
    size_t i = 0;
    if (!resolved.empty() && resolved[0] == '/') {
        partial.push_back('/');
        i = 1;
    }
    while (i <= resolved.size()) {
        size_t slash = resolved.find('/', i);
        if (slash == std::string::npos)
            slash = resolved.size();
        const std::string comp = resolved.substr(i, slash - i);
        i = slash + 1;
        if (comp.empty())
            continue;
        partial += comp;
        struct stat st;
        if (::stat(partial.c_str(), &st) != 0) {
            // EEXIST is accepted because another process may create the folder between the stat
            // and the mkdir.
            if (::mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST)
                return false;
        } else if (!S_ISDIR(st.st_mode)) {
            return false;
        }
        partial += '/';
    }
    return true;
}

std::string PlatCurrentDirectory()
{
    std::vector<char> buf(256);
    for (;;) {
        // ERANGE means the buffer is too short, so it doubles (256, 512, 1024) and tries again;
        // another error gives ".".
        if (::getcwd(buf.data(), buf.size()))
            return std::string(buf.data());
        if (errno != ERANGE)
            return std::string(".");
        buf.resize(buf.size() * 2);
    }
}
