/*
 * Reads and edits INI files as lists of lines, opening the file again on each call and keeping
 * nothing in memory between calls. Both readers go through LookUp, which finds the section's range
 * of lines and then the key within it; the integer reader converts the text it gets back. The
 * writer uses the same section and key matching, so it changes the very line a reader would find,
 * then writes all lines to a temporary file and renames that over the old one.
 */
#include "platform/PlatProfileIni.h"

#include "platform/PlatPath.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The newline is left out because ReadLines has already split on it.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string> ReadLines(const std::string& path, bool* exists)
{
    std::vector<std::string> lines;
    FILE* f = std::fopen(path.c_str(), "rb");
    *exists = f != nullptr;
    if (!f)
        return lines;
    std::string data;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        data.append(buf, n);
    std::fclose(f);
    size_t start = 0;
    // A last line without a newline is kept, and a final newline adds no empty line, so rewriting
    // a file does not make it grow by a blank line each time.
    while (start < data.size()) {
        size_t nl = data.find('\n', start);
        if (nl == std::string::npos)
            nl = data.size();
        std::string line = data.substr(start, nl - start);
        // The carriage return is dropped because the writer adds "\r\n" to every line; keeping it
        // would double it.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = nl + 1;
    }
    return lines;
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    // Text after the ']' is ignored, and without a ']' the rest of the line is the name: "[ Video
    // ] x" and "[Video" both give "Video".
    std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    t.remove_prefix(1);
    size_t close = t.find(']');
    if (close != std::string_view::npos)
        t = t.substr(0, close);
    return Trim(t);
}

// Both views point into the parsed line and are valid only while that string lives unchanged.
struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line)
{
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';')
        return std::nullopt;
    size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    // The split is at the first '=', so a value may contain more of them: "a = b=c" gives the key
    // "a" and the value "b=c".
    return KeyLine{Trim(t.substr(0, eq)), Trim(t.substr(eq + 1))};
}

// Index range [begin, end) of the body of the first matching section, or
// nullopt.
std::optional<std::pair<size_t, size_t>> FindSection(const std::vector<std::string>& lines,
                                                     std::string_view section)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        auto name = SectionName(lines[i]);
        if (!name || !PlatEqualNoCase(*name, section))
            continue;
        // The body runs to the next header or the end of the file, so keys under a later section
        // of the same name are not reached.
        size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end]))
            ++end;
        return std::make_pair(i + 1, end);
    }
    return std::nullopt;
}

std::optional<std::string> LookUp(std::string_view section, std::string_view key, std::string_view path)
{
    bool exists = false;
    const auto lines = ReadLines(PlatResolvePath(path), &exists);
    auto range = FindSection(lines, section);
    if (!range)
        return std::nullopt;
    for (size_t i = range->first; i < range->second; ++i) {
        auto kl = ParseKeyLine(lines[i]);
        if (kl && PlatEqualNoCase(kl->key, key)) {
            std::string_view v = kl->value;
            // One pair of quotes is removed after trimming, so blanks inside them survive. The
            // size check keeps a lone quote character from being taken as both ends.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            return std::string(v);
        }
    }
    return std::nullopt;
}

} // namespace

int PlatGetProfileInt(std::string_view section, std::string_view key, int defaultValue,
                      std::string_view path)
{
    auto value = LookUp(section, key, path);
    if (!value || value->empty())
        return defaultValue;
    // The value is read into a short buffer before conversion.
    std::string_view s(*value);
    // Characters past the 29th have no effect on the result, and leading blanks that quotes
    // preserved count towards the 29.
    if (s.size() > 29)
        s = s.substr(0, 29);
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    unsigned base = 10;
    // A leading zero alone does not mean octal: "010" is 10, while "0o10" is 8 and "0x10" is 16.
    if (i + 1 < s.size() && s[i] == '0') {
        const char p = s[i + 1];
        if (p == 'x' || p == 'X')
            base = 16;
        else if (p == 'o' || p == 'O')
            base = 8;
        else if (p == 'b' || p == 'B')
            base = 2;
        if (base != 10)
            i += 2;
    }
    uint32_t result = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            break;
        // A digit too large for the base ends the number like any other character: "12abc" gives
        // 12 and "0b12" gives 1.
        if (digit >= base)
            break;
        // Unsigned arithmetic wraps without undefined behaviour: "4294967295" fills all 32 bits
        // and comes back as -1. The sign is applied afterwards in the same way, so "-0x10" becomes
        // 0 - 16, that is -16.
        result = result * base + digit;
    }
    if (negative)
        result = 0u - result;
    return static_cast<int>(result);
}

std::string PlatGetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue, std::string_view path)
{
    auto value = LookUp(section, key, path);
    return value ? *value : std::string(defaultValue);
}

bool PlatWriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                            std::string_view path)
{
    const std::string resolved = PlatResolvePath(path);
    bool exists = false;
    auto lines = ReadLines(resolved, &exists);

    // The caller's spelling of the key and the raw value are written as they are, with no quotes
    // added; blanks around the value are trimmed when it is read back.
    std::string keyLine = std::string(key) + "=" + std::string(value);
    auto range = FindSection(lines, section);
    if (!range) {
        // A blank line separates the new section from earlier text unless one is already there.
        if (!lines.empty() && !Trim(lines.back()).empty())
            lines.emplace_back();
        std::string header(1, '[');
        header.append(section);
        header.push_back(']');
        lines.push_back(std::move(header));
        lines.push_back(keyLine);
    } else {
        bool replaced = false;
        for (size_t i = range->first; i < range->second; ++i) {
            auto kl = ParseKeyLine(lines[i]);
            if (kl && PlatEqualNoCase(kl->key, key)) {
                // The views in kl point into this string and dangle after the assignment, so the
                // loop must leave without using them again.
                lines[i] = keyLine;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            // After the last non-blank line of the section.
            size_t at = range->second;
            // Stepping back over blank lines keeps the gap before the next header. With "[s]",
            // "a=1", "" and "[t]" the range is 1 to 3, at drops to 2, and the key lands directly
            // under "a=1".
            while (at > range->first && Trim(lines[at - 1]).empty())
                --at;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), keyLine);
        }
    }

    std::string data;
    for (const auto& l : lines) {
        data += l;
        data += "\r\n";
    }
    // The temporary file lies in the target's folder because rename cannot cross file systems; the
    // process id keeps two processes from using the same one.
    const std::string temp = resolved + ".tmp" + std::to_string(::getpid());
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // Buffered data may reach the disk only on closing, so a failure here counts as a failed write
    // and the old file is not replaced.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(temp.c_str(), resolved.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
