/*
 * Expands the include lines of a shader program into one text by recursion. An Expander copies
 * ordinary lines and puts the expansion of a named file, between two #line directives, in place of
 * its include line. One Expander serves a whole program, so all nesting levels share the names
 * already taken in and the source numbering. The caller's output is replaced only after the whole
 * expansion has succeeded.
 */
#include "render/ShaderSourceIncludes.h"

#include <set>
#include <vector>

namespace {

// The program itself is depth 0, so files at depths 1 to 8 are taken in and a new include found at
// depth 8 fails.
constexpr int kMaxDepth = 8;

bool IsPlainFileName(const std::string& name)
{
    // The two dot names consist of permitted characters, so the loop below would let them through.
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

// The name of an include line, or false when the line is no include. A line
// that starts an include but is not a well-formed one sets `malformed`.
bool ParseIncludeLine(const std::string& line, std::string* name, bool* malformed)
{
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#')
        return false;
    i = line.find_first_not_of(" \t", i + 1);
    // Only seven characters are compared, so "#included" gets past this test too and is then
    // reported as malformed, since no quote follows.
    if (i == std::string::npos || line.compare(i, 7, "include") != 0)
        return false;
    i = line.find_first_not_of(" \t", i + 7);
    const size_t close = i == std::string::npos || line[i] != '"' ? std::string::npos : line.find('"', i + 1);
    // A carriage return may follow the closing quote, so files with Windows line ends pass. Other
    // trailing text, even a comment, makes the line malformed.
    if (close == std::string::npos || line.find_first_not_of(" \t\r", close + 1) != std::string::npos) {
        *malformed = true;
        return true;
    }
    *name = line.substr(i + 1, close - i - 1);
    return true;
}

class Expander {
public:
    Expander(const ShaderIncludeReader& read, std::string* error) : m_Read(read), m_Error(error) {}

    bool Expand(const std::string& text, const std::string& fileName, int sourceNumber, int depth, std::string* out)
    {
        size_t start = 0;
        int lineNumber = 0;
        // A text that ends in a newline yields no extra empty line, and a last line without a
        // newline gains one, so that a following directive starts on its own line.
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            const bool last = end == std::string::npos;
            if (last)
                end = text.size();
            const std::string line = text.substr(start, end - start);
            start = end + 1;
            ++lineNumber;

            std::string name;
            bool malformed = false;
            if (!ParseIncludeLine(line, &name, &malformed)) {
                *out += line;
                *out += '\n';
                continue;
            }
            if (malformed || !IsPlainFileName(name))
                return Fail(fileName, lineNumber, "an include must name a file of the shader folder in quotes");
            // Tested before the depth, so a repeated include is dropped even at the deepest level.
            if (m_Taken.count(name)) {
                *out += '\n'; // keeps the line count
                continue;
            }
            if (depth >= kMaxDepth)
                return Fail(fileName, lineNumber, "includes nest too deep");
            std::string included;
            if (!m_Read(name, &included))
                return Fail(fileName, lineNumber, "cannot read \"" + name + "\"");
            // Recorded before the recursion, so a file that includes itself, directly or through
            // another, finds its name taken and the recursion ends.
            m_Taken.insert(name);
            const int number = m_NextSource++;
            *out += "#line 1 " + std::to_string(number) + "\n";
            if (!Expand(included, name, number, depth + 1, out))
                return false;
            *out += "#line " + std::to_string(lineNumber + 1) + " " + std::to_string(sourceNumber) + "\n";
        }
        return true;
    }

private:
    // Returns false in every case so that callers can return its result directly. The message
    // takes the form "name(12): reason", and a null error pointer drops it.
    bool Fail(const std::string& fileName, int lineNumber, const std::string& what)
    {
        if (m_Error)
            *m_Error = fileName + "(" + std::to_string(lineNumber) + "): " + what;
        return false;
    }

    const ShaderIncludeReader& m_Read;
    std::string* m_Error;
    std::set<std::string> m_Taken;
    int m_NextSource = 1;
};

} // namespace

bool ExpandShaderIncludes(const std::string& source, const std::string& sourceName, const ShaderIncludeReader& read,
                          std::string* out, std::string* error)
{
    std::string text;
    Expander expander(read, error);
    if (!expander.Expand(source, sourceName, 0, 0, &text))
        return false;
    *out = std::move(text);
    return true;
}
