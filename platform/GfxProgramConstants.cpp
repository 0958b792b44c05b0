/*
 * Works out from a program's text how far into one register array it indexes, and falls back to
 * the full array size when it meets an index or use it cannot settle. The text is first stripped
 * of comments and split into plain lines, integer #defines, other object-like bodies, and
 * function-like #defines that name the array. Only then are the bodies and the plain text scanned,
 * because the scans look names up in those tables. Scanning evaluates each index, and expands
 * calls of the recorded #defines and scans the result in turn. All scans share one record, whose
 * Unknown flag stops the work once set.
 */
#include "platform/GfxProgramConstants.h"

#include <cctype>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace {

// Params are in order of position, matching the arguments of a call. Body is the raw text after
// the closing parenthesis.
struct ProgramConstantsMacro {
    std::vector<std::string> Params;
    std::string Body;
};

// The definitions collected from one program and the running result. Highest counts as an answer
// only while Unknown is false.
struct ProgramConstantsScan {
    std::string File;
    uint32_t FileSize = 0;
    std::map<std::string, long> Integers;                         // #define NAME 12
    std::map<std::string, ProgramConstantsMacro> Functions;       // #define NAME(a, b) ...
    uint32_t Highest = 0;                                         // one more than the highest index seen
    bool Unknown = false;
};

bool ProgramConstantsIsIdent(char c)
{
    // The cast is needed because isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The text without its comments (each comment becomes one space).
std::string ProgramConstantsStripComments(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "//") == 0) {
            // Stops before the newline, which stays in the text, so the next line does not become
            // part of this one.
            while (i < text.size() && text[i] != '\n')
                ++i;
            out += ' ';
        } else if (text.compare(i, 2, "/*") == 0) {
            // The search starts after the opening pair so that its star cannot also close the
            // comment. An unclosed comment swallows the rest of the text.
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
            out += ' ';
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Evaluates a constant index expression; nothing when it is not one.
class ProgramConstantsExpr {
public:
    // Keeps references, so the text and the table must outlive the object.
    ProgramConstantsExpr(const std::string& text, const std::map<std::string, long>& names)
        : m_Text(text), m_Names(names)
    {
    }
    // Sum calls Product and Product calls Term, which makes * bind tighter than + and -. With BASE
    // as 5, 2 * (BASE + 1) gives 12. Leftover text means no value, so 3 4 is refused. The position
    // is not reset, so an object serves one evaluation.
    std::optional<long> Evaluate()
    {
        auto v = Sum();
        Skip();
        if (!v || m_Pos != m_Text.size())
            return std::nullopt;
        return v;
    }

private:
    void Skip()
    {
        while (m_Pos < m_Text.size() && std::isspace(static_cast<unsigned char>(m_Text[m_Pos])))
            ++m_Pos;
    }
    std::optional<long> Sum()
    {
        auto v = Product();
        // Folding from the left matters for minus: 9 - 3 - 2 is 4, not 8.
        while (v) {
            Skip();
            if (m_Pos >= m_Text.size() || (m_Text[m_Pos] != '+' && m_Text[m_Pos] != '-'))
                break;
            const char op = m_Text[m_Pos++];
            auto r = Product();
            if (!r)
                return std::nullopt;
            v = op == '+' ? *v + *r : *v - *r;
            // Both operands are already within 100000 of zero, so the sum cannot overflow before
            // this check.
            if (*v < -100000 || *v > 100000)
                return std::nullopt;
        }
        return v;
    }
    std::optional<long> Product()
    {
        auto v = Term();
        while (v) {
            Skip();
            if (m_Pos >= m_Text.size() || m_Text[m_Pos] != '*')
                break;
            ++m_Pos;
            auto r = Term();
            if (!r)
                return std::nullopt;
            v = *v * *r;
            if (*v < -100000 || *v > 100000)
                return std::nullopt;
        }
        return v;
    }
    std::optional<long> Term()
    {
        Skip();
        if (m_Pos >= m_Text.size())
            return std::nullopt;
        const char c = m_Text[m_Pos];
        if (c == '(') {
            ++m_Pos;
            auto v = Sum();
            Skip();
            if (!v || m_Pos >= m_Text.size() || m_Text[m_Pos] != ')')
                return std::nullopt;
            ++m_Pos;
            return v;
        }
        if (c == '-') {
            ++m_Pos;
            // The sign takes a single term, so -2 * 3 is read as (-2) * 3.
            auto v = Term();
            return v ? std::optional<long>(-*v) : std::nullopt;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            long v = 0;
            while (m_Pos < m_Text.size() && std::isdigit(static_cast<unsigned char>(m_Text[m_Pos]))) {
                v = v * 10 + (m_Text[m_Pos++] - '0');
                // Checked after each digit, so v never passes 1000009 however long the number is.
                if (v > 100000)
                    return std::nullopt;
            }
            if (m_Pos < m_Text.size() && (m_Text[m_Pos] == 'u' || m_Text[m_Pos] == 'U'))
                ++m_Pos;
            if (m_Pos < m_Text.size() && ProgramConstantsIsIdent(m_Text[m_Pos]))
                return std::nullopt; // 0x.., 1e5, 3.0 and the like
            return v;
        }
        if (ProgramConstantsIsIdent(c)) {
            const size_t start = m_Pos;
            while (m_Pos < m_Text.size() && ProgramConstantsIsIdent(m_Text[m_Pos]))
                ++m_Pos;
            // The table holds finished numbers, not text. A name without one, such as a loop
            // variable, makes the whole expression fail.
            auto it = m_Names.find(m_Text.substr(start, m_Pos - start));
            if (it == m_Names.end())
                return std::nullopt;
            return it->second;
        }
        return std::nullopt;
    }

    const std::string& m_Text;
    const std::map<std::string, long>& m_Names;
    size_t m_Pos = 0;
};

// The text between the bracket or parenthesis at `open` and its partner;
// npos when it has none.
size_t ProgramConstantsClose(const std::string& text, size_t open)
{
    // Returns the position of the partner. Both kinds of bracket share one depth: in [N(1) + 2] it
    // goes 1, 2, 1, 0. Only the bracket that brings it to 0 is checked against the opening kind.
    const char o = text[open];
    const char c = o == '[' ? ']' : ')';
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '[' || text[i] == '(')
            ++depth;
        else if (text[i] == ']' || text[i] == ')') {
            if (--depth == 0)
                return text[i] == c ? i : std::string::npos;
        }
    }
    return std::string::npos;
}

// Replaces whole-word occurrences of the parameters by the arguments.
std::string ProgramConstantsSubstitute(const ProgramConstantsMacro& macro, const std::vector<std::string>& args)
{
    std::string out;
    const std::string& b = macro.Body;
    for (size_t i = 0; i < b.size();) {
        // Words are taken whole, so a parameter i is not replaced inside index.
        if (ProgramConstantsIsIdent(b[i]) && (i == 0 || !ProgramConstantsIsIdent(b[i - 1]))) {
            size_t e = i;
            while (e < b.size() && ProgramConstantsIsIdent(b[e]))
                ++e;
            const std::string word = b.substr(i, e - i);
            bool replaced = false;
            for (size_t p = 0; p < macro.Params.size() && p < args.size(); ++p) {
                if (macro.Params[p] == word) {
                    // The parentheses keep the argument together: i * 2 with 1 + 2 becomes (1 + 2)
                    // * 2, which is 6, where bare text would give 5.
                    out += "(" + args[p] + ")";
                    replaced = true;
                    break;
                }
            }
            if (!replaced)
                out += word;
            i = e;
        } else {
            out += b[i++];
        }
    }
    return out;
}

// Declared early because the two scan functions call each other.
void ProgramConstantsScanText(ProgramConstantsScan& scan, const std::string& text, int depth);

// Every use of a function-like #define in `text` whose body names the file.
void ProgramConstantsScanCalls(ProgramConstantsScan& scan, const std::string& text, int depth)
{
    for (const auto& [name, macro] : scan.Functions) {
        for (size_t at = text.find(name); at != std::string::npos && !scan.Unknown;
             at = text.find(name, at + 1)) {
            // The search also hits parts of longer names, which are skipped here.
            if ((at > 0 && ProgramConstantsIsIdent(text[at - 1])) ||
                (at + name.size() < text.size() && ProgramConstantsIsIdent(text[at + name.size()])))
                continue;
            size_t open = at + name.size();
            while (open < text.size() && std::isspace(static_cast<unsigned char>(text[open])))
                ++open;
            if (open >= text.size() || text[open] != '(')
                continue; // the name alone: not expanded
            const size_t close = ProgramConstantsClose(text, open);
            if (close == std::string::npos) {
                scan.Unknown = true;
                return;
            }
            std::vector<std::string> args;
            int level = 0;
            std::string arg;
            // Only commas outside inner brackets separate arguments, so FN(max(1, 2), 3) has two.
            // Spaces are kept, as the evaluator skips them.
            for (size_t i = open + 1; i < close; ++i) {
                const char c = text[i];
                if (c == '(' || c == '[')
                    ++level;
                if (c == ')' || c == ']')
                    --level;
                if (c == ',' && level == 0) {
                    args.push_back(arg);
                    arg.clear();
                } else {
                    arg += c;
                }
            }
            args.push_back(arg);
            // Ends the recursion for a #define whose expansion calls it again. Calls are expanded
            // at depths 0 to 8; one found at depth 9 makes the result unknown.
            if (depth > 8) {
                scan.Unknown = true;
                return;
            }
            ProgramConstantsScanText(scan, ProgramConstantsSubstitute(macro, args), depth + 1);
        }
    }
}

// Every index of the file in `text` (not inside function-like #defines).
void ProgramConstantsScanText(ProgramConstantsScan& scan, const std::string& text, int depth)
{
    const std::string& f = scan.File;
    for (size_t at = text.find(f); at != std::string::npos && !scan.Unknown; at = text.find(f, at + 1)) {
        if ((at > 0 && ProgramConstantsIsIdent(text[at - 1])) ||
            (at + f.size() < text.size() && ProgramConstantsIsIdent(text[at + f.size()])))
            continue;
        size_t open = at + f.size();
        while (open < text.size() && std::isspace(static_cast<unsigned char>(text[open])))
            ++open;
        if (open >= text.size() || text[open] != '[') {
            scan.Unknown = true; // passed whole, aliased, measured...
            return;
        }
        const size_t close = ProgramConstantsClose(text, open);
        if (close == std::string::npos) {
            scan.Unknown = true;
            return;
        }
        // The text between the brackets must be constant as a whole; one unresolved name in it is
        // enough to give up.
        const std::string inside = text.substr(open + 1, close - open - 1);
        const auto value = ProgramConstantsExpr(inside, scan.Integers).Evaluate();
        // With a FileSize of 8, index 7 is accepted and index 8 is not.
        if (!value || *value < 0 || *value >= static_cast<long>(scan.FileSize)) {
            scan.Unknown = true;
            return;
        }
        // Stored as a count: index 5 raises it to at least 6.
        scan.Highest = std::max(scan.Highest, static_cast<uint32_t>(*value) + 1);
    }
    // Calls are looked for in the same text afterwards. An array use written as an argument, as in
    // FN(vc[2]), has already been counted by the loop above.
    if (!scan.Unknown)
        ProgramConstantsScanCalls(scan, text, depth);
}

} // namespace

uint32_t GfxConstantRegistersRead(const std::string& body, const char* file, uint32_t fileSize)
{
    ProgramConstantsScan scan;
    scan.File = file;
    scan.FileSize = fileSize;
    // Lines, with continued lines joined; #define lines are taken apart.
    const std::string text = ProgramConstantsStripComments(body);
    std::string plain;
    std::vector<std::string> objectBodies;
    size_t i = 0;
    while (i < text.size()) {
        std::string line;
        while (i < text.size()) {
            // Dropping the backslash and newline together lets a #define spread over several lines
            // arrive as one.
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') {
                i += 2;
                continue;
            }
            if (text[i] == '\n') {
                ++i;
                break;
            }
            line += text[i++];
        }
        size_t p = line.find_first_not_of(" \t");
        // Lines that are not directives are kept for the final scan. Conditions such as #if are
        // not evaluated, so both branches are counted.
        if (p == std::string::npos || line[p] != '#') {
            plain += line;
            plain += '\n';
            continue;
        }
        p = line.find_first_not_of(" \t", p + 1);
        if (p == std::string::npos || line.compare(p, 6, "define") != 0)
            continue;
        p = line.find_first_not_of(" \t", p + 6);
        if (p == std::string::npos)
            continue;
        size_t e = p;
        while (e < line.size() && ProgramConstantsIsIdent(line[e]))
            ++e;
        const std::string name = line.substr(p, e - p);
        // The parenthesis must touch the name, as in the preprocessor: A(x) takes parameters,
        // while A (1) defines the value 1.
        if (e < line.size() && line[e] == '(') {
            const size_t close = line.find(')', e);
            // A parameter list without an end cannot be expanded, so the full size is returned at
            // once.
            if (close == std::string::npos)
                return fileSize;
            ProgramConstantsMacro macro;
            std::string param;
            // Runs up to and including the closing parenthesis, so the last parameter is stored by
            // the same branch as the others. An empty list stores none.
            for (size_t k = e + 1; k <= close; ++k) {
                if (line[k] == ',' || k == close) {
                    const size_t a = param.find_first_not_of(" \t");
                    const size_t b = param.find_last_not_of(" \t");
                    if (a != std::string::npos)
                        macro.Params.push_back(param.substr(a, b - a + 1));
                    param.clear();
                } else {
                    param += line[k];
                }
            }
            macro.Body = line.substr(close + 1);
            // Only the ones that can reach the file matter when used.
            if (macro.Body.find(file) != std::string::npos)
                scan.Functions[name] = std::move(macro);
            continue;
        }
        const std::string rest = line.substr(e);
        // Evaluated at once with the integers defined so far: after BASE as 4, a TOP of (BASE + 3)
        // is stored as 7. Anything that does not evaluate may hold an array use, so its text is
        // kept for scanning.
        if (const auto v = ProgramConstantsExpr(rest, scan.Integers).Evaluate())
            scan.Integers[name] = *v;
        else
            objectBodies.push_back(rest);
    }
    // Done after all lines are read, so a body can rely on #defines that come later in the text.
    // With SUN defined as vc[3], this pass alone raises the count to at least 4.
    for (const std::string& b : objectBodies)
        ProgramConstantsScanText(scan, b, 0);
    if (!scan.Unknown)
        ProgramConstantsScanText(scan, plain, 0);
    // Once Unknown is set, Highest covers only what was seen before the scan stopped, so it is not
    // returned.
    return scan.Unknown ? fileSize : scan.Highest;
}
