/*
 * Parses a DirectX X file, text or binary, into a tree of objects holding flat value lists, and
 * reads typed values back out of those objects. ParseXFile checks the 16-byte header and picks a
 * lexer; both lexers produce the same tokens, so a single recursive parser serves both encodings.
 * Once the whole tree exists, names are collected and references are linked to the objects they
 * name. XFileDataReader then walks one object's values in order, and its first failure makes later
 * reads fail too.
 */
#include "render/XFileParser.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

// Objects nested deeper than this are taken for a damaged file.
constexpr int kMaxObjectDepth = 128;

// The vocabulary shared by both lexers. Other marks tokens that are accepted only inside a
// template declaration; anywhere else they end the parse.
enum class TokenType {
    End,
    Error,
    Name,
    String,
    Number,
    NumberList,
    OpenBrace,
    CloseBrace,
    Guid,
    Template,
    Separator,
    Other,
};

// One token is reused for the whole parse, and a lexer fills only the fields that belong to the
// new Type. Text, Number and the list fields may therefore hold values from an earlier token. List
// points into the input buffer and owns nothing.
struct Token {
    TokenType Type = TokenType::End;
    std::string Text;
    double Number = 0.0;
    bool IsFloat = false;
    // Binary lists: the raw elements.
    const unsigned char* List = nullptr;
    uint32_t Count = 0;
    // Bytes per element: 4 for integers, 4 or 8 for floats.
    uint32_t ElementSize = 0;
};

class Lexer {
public:
    virtual ~Lexer() = default;
    virtual void Next(Token& token) = 0;
};

// Bytes from 0x80 up count as letters, so names in non-ASCII code pages pass through unchanged.
bool IsNameStart(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

// Digits, '-' and '.' may continue a name but not start one, which keeps names apart from numbers.
bool IsNameChar(unsigned char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Only gathers the characters of a number; whether they form a valid one is decided by from_chars.
bool IsNumberChar(unsigned char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Lexer for the text encoding. Each read is bounded by m_End, so the buffer needs no terminating
// zero.
class TextLexer : public Lexer {
public:
    TextLexer(const unsigned char* begin, const unsigned char* end) : m_Pos(begin), m_End(end) {}

    void Next(Token& token) override
    {
        SkipSpace();
        token.IsFloat = false;
        if (m_Pos >= m_End) {
            token.Type = TokenType::End;
            return;
        }
        const unsigned char c = *m_Pos;
        switch (c) {
        case '{':
            ++m_Pos;
            token.Type = TokenType::OpenBrace;
            return;
        case '}':
            ++m_Pos;
            token.Type = TokenType::CloseBrace;
            return;
        case ';':
        case ',':
            ++m_Pos;
            token.Type = TokenType::Separator;
            return;
        // A GUID is skipped unread, up to its '>'; without one the token is an Error.
        case '<': {
            const void* close = std::memchr(m_Pos, '>', static_cast<size_t>(m_End - m_Pos));
            if (!close) {
                token.Type = TokenType::Error;
                return;
            }
            m_Pos = static_cast<const unsigned char*>(close) + 1;
            token.Type = TokenType::Guid;
            return;
        }
        // The string runs to the next quote; a backslash has no special meaning and line breaks
        // are kept.
        case '"': {
            const unsigned char* start = m_Pos + 1;
            const void* close = std::memchr(start, '"', static_cast<size_t>(m_End - start));
            if (!close) {
                token.Type = TokenType::Error;
                return;
            }
            const auto* stop = static_cast<const unsigned char*>(close);
            token.Text.assign(reinterpret_cast<const char*>(start), static_cast<size_t>(stop - start));
            m_Pos = stop + 1;
            token.Type = TokenType::String;
            return;
        }
        case '[':
        case ']':
        case '(':
        case ')':
            ++m_Pos;
            token.Type = TokenType::Other;
            return;
        default:
            break;
        }
        // A sign or dot starts a number only when a digit follows, as in -5, -.5 or .5. A sign
        // without one falls through to Error.
        const bool digitNext = m_Pos + 1 < m_End && m_Pos[1] >= '0' && m_Pos[1] <= '9';
        const bool dotDigitNext = m_Pos + 2 < m_End && m_Pos[1] == '.' && m_Pos[2] >= '0' && m_Pos[2] <= '9';
        if ((c >= '0' && c <= '9') || ((c == '-' || c == '+') && (digitNext || dotDigitNext)) ||
            (c == '.' && digitNext)) {
            const unsigned char* start = m_Pos;
            // The whole run is taken first and must then convert completely: 1.5-2 is one run,
            // from_chars stops at the '-', and the token becomes an Error instead of two numbers.
            while (m_Pos < m_End && IsNumberChar(*m_Pos))
                ++m_Pos;
            const char* first = reinterpret_cast<const char*>(start);
            const char* last = reinterpret_cast<const char*>(m_Pos);
            // from_chars accepts a leading minus but not a plus.
            if (*first == '+')
                ++first;
            const std::string_view text(first, static_cast<size_t>(last - first));
            // The spelling decides the kind: 30 is an integer, while 30. and 3e1 are floats.
            token.IsFloat = text.find_first_of(".eE") != std::string_view::npos;
            const auto result = std::from_chars(first, last, token.Number);
            token.Type = (result.ec == std::errc() && result.ptr == last) ? TokenType::Number : TokenType::Error;
            return;
        }
        // A dot without a digit after it, such as each dot of [...] in a template declaration.
        if (c == '.') {
            ++m_Pos;
            token.Type = TokenType::Other;
            return;
        }
        if (IsNameStart(c)) {
            const unsigned char* start = m_Pos;
            while (m_Pos < m_End && IsNameChar(*m_Pos))
                ++m_Pos;
            token.Text.assign(reinterpret_cast<const char*>(start), static_cast<size_t>(m_Pos - start));
            // The keyword is case-sensitive; Template with a capital is an ordinary name.
            token.Type = token.Text == "template" ? TokenType::Template : TokenType::Name;
            return;
        }
        // The position does not move here, so asking again would return the same Error; the parser
        // has to stop on it.
        token.Type = TokenType::Error;
    }

private:
    // Zero bytes count as space, so zero padding after the text does not disturb the parse.
    // Comments run from # or // up to the line break, which the next round skips. A single slash
    // is left for Next, which reports an Error.
    void SkipSpace()
    {
        while (m_Pos < m_End) {
            const unsigned char c = *m_Pos;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == 0) {
                ++m_Pos;
            } else if (c == '#' || (c == '/' && m_Pos + 1 < m_End && m_Pos[1] == '/')) {
                while (m_Pos < m_End && *m_Pos != '\n')
                    ++m_Pos;
            } else {
                break;
            }
        }
    }

    const unsigned char* m_Pos;
    const unsigned char* m_End;
};

// Token numbers of the binary encoding.
enum : uint16_t {
    kTokName = 1,
    kTokString = 2,
    kTokInteger = 3,
    kTokGuid = 5,
    kTokIntegerList = 6,
    kTokFloatList = 7,
    kTokOpenBrace = 10,
    kTokCloseBrace = 11,
    kTokComma = 19,
    kTokSemicolon = 20,
    kTokTemplate = 31,
};

// Lexer for the binary encoding: each token is a little-endian 16-bit number, followed by data for
// some types. The float size comes from the file header and applies to float lists only.
class BinaryLexer : public Lexer {
public:
    BinaryLexer(const unsigned char* begin, const unsigned char* end, uint32_t floatSize)
        : m_Pos(begin), m_End(end), m_FloatSize(floatSize)
    {
    }

    void Next(Token& token) override
    {
        token.IsFloat = false;
        // Only an exact end counts as End; one leftover byte makes ReadU16 fail and gives an
        // Error.
        if (m_Pos == m_End) {
            token.Type = TokenType::End;
            return;
        }
        uint16_t type = 0;
        if (!ReadU16(type)) {
            token.Type = TokenType::Error;
            return;
        }
        // Preset so that each early return below, on short data or an unknown number, reports an
        // Error.
        token.Type = TokenType::Error;
        uint32_t count = 0;
        switch (type) {
        case kTokName:
        case kTokString:
            // The length is checked against the bytes left before m_Pos moves, so the position
            // never passes m_End.
            if (!ReadU32(count) || count > Left())
                return;
            token.Text.assign(reinterpret_cast<const char*>(m_Pos), count);
            m_Pos += count;
            if (type == kTokString)
                SkipStringTerminator();
            token.Type = type == kTokName ? TokenType::Name : TokenType::String;
            return;
        case kTokInteger:
            if (!ReadU32(count))
                return;
            // A double holds each 32-bit integer exactly.
            token.Number = count;
            token.Type = TokenType::Number;
            return;
        case kTokGuid:
            if (Left() < 16)
                return;
            m_Pos += 16;
            token.Type = TokenType::Guid;
            return;
        case kTokIntegerList:
        case kTokFloatList: {
            const uint32_t size = type == kTokIntegerList ? 4 : m_FloatSize;
            // Dividing the bytes left avoids overflow in count * size: in 32 bits, a count of
            // 0x40000001 times 4 would wrap to 4 and pass.
            if (!ReadU32(count) || count > Left() / size)
                return;
            // The elements are not copied here; AppendList decodes them from the buffer.
            token.List = m_Pos;
            token.Count = count;
            token.ElementSize = size;
            token.IsFloat = type == kTokFloatList;
            m_Pos += static_cast<size_t>(count) * size;
            token.Type = TokenType::NumberList;
            return;
        }
        case kTokOpenBrace:
            token.Type = TokenType::OpenBrace;
            return;
        case kTokCloseBrace:
            token.Type = TokenType::CloseBrace;
            return;
        case kTokComma:
        case kTokSemicolon:
            token.Type = TokenType::Separator;
            return;
        case kTokTemplate:
            token.Type = TokenType::Template;
            return;
        default:
            // These tokens have no data to skip after their number. Any other number stays an
            // Error, because the length of its data is unknown.
            if ((type >= 12 && type <= 18) || (type >= 40 && type <= 52))
                token.Type = TokenType::Other;
            return;
        }
    }

private:
    size_t Left() const { return static_cast<size_t>(m_End - m_Pos); }
    // Gives 0 when fewer than two bytes are left, which matches neither terminator.
    uint16_t PeekU16() const { return Left() < 2 ? 0 : static_cast<uint16_t>(m_Pos[0] | m_Pos[1] << 8); }
    // A string ends with a semicolon or comma token, stored in a DWORD by
    // the format's description and in a WORD by some writers; the upper
    // WORD of the DWORD is 0, which is no token.
    void SkipStringTerminator()
    {
        // A string without a terminator is accepted, and the next token starts right here.
        const uint16_t terminator = PeekU16();
        if (terminator != kTokSemicolon && terminator != kTokComma)
            return;
        m_Pos += 2;
        // The bytes 14 00 00 00 are skipped as one DWORD; in 14 00 0A 00 only the first two go,
        // and the opening brace stays.
        if (Left() >= 2 && PeekU16() == 0)
            m_Pos += 2;
    }
    bool ReadU16(uint16_t& value)
    {
        if (Left() < 2)
            return false;
        value = static_cast<uint16_t>(m_Pos[0] | m_Pos[1] << 8);
        m_Pos += 2;
        return true;
    }
    bool ReadU32(uint32_t& value)
    {
        if (Left() < 4)
            return false;
        value = static_cast<uint32_t>(m_Pos[0]) | static_cast<uint32_t>(m_Pos[1]) << 8 |
                static_cast<uint32_t>(m_Pos[2]) << 16 | static_cast<uint32_t>(m_Pos[3]) << 24;
        m_Pos += 4;
        return true;
    }

    const unsigned char* m_Pos;
    const unsigned char* m_End;
    uint32_t m_FloatSize;
};

// Turns a raw list into single values, so that binary lists and separate text numbers look alike
// to the reader. The elements are copied with memcpy because a list can start at any byte offset,
// for example after a name of odd length.
void AppendList(const Token& token, XFileObject& object)
{
    object.Values.reserve(object.Values.size() + token.Count);
    for (uint32_t i = 0; i < token.Count; ++i) {
        const unsigned char* p = token.List + static_cast<size_t>(i) * token.ElementSize;
        XFileValue value{};
        if (!token.IsFloat) {
            uint32_t v;
            std::memcpy(&v, p, 4);
            value.Type = XFileValue::Kind::Integer;
            value.Number = v;
        } else if (token.ElementSize == 4) {
            float v;
            std::memcpy(&v, p, 4);
            value.Type = XFileValue::Kind::Float;
            value.Number = v;
        } else {
            double v;
            std::memcpy(&v, p, 8);
            value.Type = XFileValue::Kind::Float;
            value.Number = v;
        }
        object.Values.push_back(value);
    }
}

// How far an object was read: not begun (no opening brace), begun but
// stopped before its closing brace, or complete.
enum class ObjectResult { NotBegun, Unfinished, Complete };

// Recursive-descent parser over either lexer. All levels share one token, so text needed later is
// copied before the next call to the lexer.
class Parser {
public:
    explicit Parser(Lexer& lexer) : m_Lexer(lexer) {}

    // Reads top-level objects until the end or the first damage. There is no attempt to resume
    // after damage, since the brace level is no longer known; objects read before it stay in the
    // document.
    void ParseFile(XFileDocument& document)
    {
        Token token;
        for (;;) {
            m_Lexer.Next(token);
            if (token.Type == TokenType::End)
                return;
            if (token.Type == TokenType::Template) {
                if (!SkipTemplate(token)) {
                    document.Error = "damaged template declaration";
                    return;
                }
                continue;
            }
            if (token.Type != TokenType::Name) {
                document.Error = "data object expected";
                return;
            }
            auto object = std::make_unique<XFileObject>();
            // Copied now, because ParseObject overwrites the token's text when the object has a
            // name.
            object->TemplateName = token.Text;
            const ObjectResult result = ParseObject(*object, token, 0);
            if (result != ObjectResult::Complete)
                document.Error = "damaged data object " + object->TemplateName;
            // What was read of an object the file stopped in is kept.
            if (result != ObjectResult::NotBegun)
                document.Objects.push_back(std::move(object));
            if (result != ObjectResult::Complete)
                return;
        }
    }

private:
    // Declarations are passed over by counting braces, and their member types are not used. Values
    // are therefore stored without types, and the code that reads an object has to know its
    // layout.
    bool SkipTemplate(Token& token)
    {
        m_Lexer.Next(token);
        if (token.Type != TokenType::Name)
            return false;
        m_Lexer.Next(token);
        if (token.Type != TokenType::OpenBrace)
            return false;
        int depth = 1;
        while (depth > 0) {
            m_Lexer.Next(token);
            if (token.Type == TokenType::End || token.Type == TokenType::Error)
                return false;
            if (token.Type == TokenType::OpenBrace)
                ++depth;
            else if (token.Type == TokenType::CloseBrace)
                --depth;
        }
        return true;
    }

    // Reads the rest of an object whose template name has been read. An
    // object that stops before its closing brace keeps what was read of it
    // and is marked incomplete.
    ObjectResult ParseObject(XFileObject& object, Token& token, int depth)
    {
        // Bounds the recursion, so a deeply nested file cannot exhaust the stack. The top level is
        // depth 0; an object at depth 129 is refused and dropped, and the objects around it end as
        // Unfinished.
        if (depth > kMaxObjectDepth)
            return ObjectResult::NotBegun;
        m_Lexer.Next(token);
        // The object's own name is optional: both Frame Root { and Frame { are accepted.
        if (token.Type == TokenType::Name) {
            object.Name = token.Text;
            m_Lexer.Next(token);
        }
        if (token.Type != TokenType::OpenBrace)
            return ObjectResult::NotBegun;
        if (ParseBody(object, token, depth))
            return ObjectResult::Complete;
        object.Complete = false;
        return ObjectResult::Unfinished;
    }

    // The values and children of an object up to and including its closing
    // brace; false when the file stops being readable first.
    bool ParseBody(XFileObject& object, Token& token, int depth)
    {
        // Separators are dropped, so values form one flat list in file order: 3;1.0;2.0;3.0;;
        // gives the four values 3, 1, 2 and 3. Children go to their own list, and their position
        // among the values is not recorded.
        for (;;) {
            m_Lexer.Next(token);
            switch (token.Type) {
            case TokenType::CloseBrace:
                return true;
            case TokenType::Number:
                object.Values.push_back(XFileValue{
                    token.IsFloat ? XFileValue::Kind::Float : XFileValue::Kind::Integer, token.Number});
                break;
            case TokenType::NumberList:
                AppendList(token, object);
                break;
            // The value holds the string's index in Strings, so strings keep their place among the
            // numbers. The first string of an object gets index 0.
            case TokenType::String:
                object.Values.push_back(
                    XFileValue{XFileValue::Kind::String, static_cast<double>(object.Strings.size())});
                object.Strings.push_back(token.Text);
                break;
            case TokenType::Separator:
            case TokenType::Guid:
                break;
            // A brace inside a body opens a reference, holding a name, a GUID or both, as in {
            // Root }. With a GUID alone the name stays empty, and the reference resolves to
            // nothing.
            case TokenType::OpenBrace: {
                auto reference = std::make_unique<XFileObject>();
                reference->IsReference = true;
                m_Lexer.Next(token);
                if (token.Type == TokenType::Name) {
                    reference->Name = token.Text;
                    m_Lexer.Next(token);
                }
                if (token.Type == TokenType::Guid)
                    m_Lexer.Next(token);
                if (token.Type != TokenType::CloseBrace)
                    return false;
                object.Children.push_back(std::move(reference));
                break;
            }
            case TokenType::Name: {
                auto child = std::make_unique<XFileObject>();
                child->TemplateName = token.Text;
                const ObjectResult result = ParseObject(*child, token, depth + 1);
                // An unfinished child is attached before the failure is passed up, so the partial
                // tree survives down to the point of damage.
                if (result != ObjectResult::NotBegun)
                    object.Children.push_back(std::move(child));
                if (result != ObjectResult::Complete)
                    return false;
                break;
            }
            // End, Error, Template and Other all stop the body, because none of them can occur
            // inside an object.
            default:
                return false;
            }
        }
    }

    Lexer& m_Lexer;
};

// Visits a parent before its children, in file order. emplace keeps an existing entry, so the
// first object with a given name wins over later duplicates.
void CollectNames(const XFileObject& object, std::unordered_map<std::string, const XFileObject*>& names)
{
    if (!object.IsReference && !object.Name.empty())
        names.emplace(object.Name, &object);
    for (const auto& child : object.Children)
        CollectNames(*child, names);
}

// Referenced is a plain pointer into the document's own objects and is valid only while they live.
// An unknown name gives null.
void ResolveReferences(XFileObject& object, const std::unordered_map<std::string, const XFileObject*>& names)
{
    if (object.IsReference) {
        const auto it = names.find(object.Name);
        object.Referenced = it == names.end() ? nullptr : it->second;
    }
    for (auto& child : object.Children)
        ResolveReferences(*child, names);
}

} // namespace

// Returns false only when the header is unusable. Damage after the header still returns true, with
// document.Error set and the readable part kept, so callers that need a whole file have to check
// Error as well. The document is reset first, even when the header is then refused.
bool ParseXFile(const void* data, size_t size, XFileDocument& document)
{
    document = XFileDocument();
    if (!data || size < 16)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The header is four fields of four bytes, for example "xof ", "0303", "txt " and "0032". The
    // version must be digits, but its value is not compared.
    if (std::memcmp(bytes, "xof ", 4) != 0)
        return false;
    for (int i = 4; i < 8; ++i)
        if (bytes[i] < '0' || bytes[i] > '9')
            return false;
    // Text files must also carry a valid float size, although only the binary lexer uses it.
    uint32_t floatSize;
    if (std::memcmp(bytes + 12, "0032", 4) == 0)
        floatSize = 4;
    else if (std::memcmp(bytes + 12, "0064", 4) == 0)
        floatSize = 8;
    else
        return false;

    std::unique_ptr<Lexer> lexer;
    if (std::memcmp(bytes + 8, "txt ", 4) == 0) {
        lexer = std::make_unique<TextLexer>(bytes + 16, bytes + size);
    } else if (std::memcmp(bytes + 8, "bin ", 4) == 0) {
        lexer = std::make_unique<BinaryLexer>(bytes + 16, bytes + size, floatSize);
        document.Binary = true;
    } else {
        return false;
    }

    Parser parser(*lexer);
    parser.ParseFile(document);

    // Linking waits until all objects are read, so a reference may name an object that comes later
    // in the file.
    std::unordered_map<std::string, const XFileObject*> names;
    for (const auto& object : document.Objects)
        CollectNames(*object, names);
    for (auto& object : document.Objects)
        ResolveReferences(*object, names);
    return true;
}

// Accepts a float value if it is whole and in range: 3.0 reads as 3, while 2.5 and -1 fail. The
// negated range test also rejects NaN, which would make the cast undefined. On failure the
// position stays and m_Failed is set, so the remaining reads fail and a caller can test just the
// last one.
bool XFileDataReader::ReadU32(uint32_t& value)
{
    if (m_Failed || m_Position >= m_Object.Values.size()) {
        m_Failed = true;
        return false;
    }
    const XFileValue& v = m_Object.Values[m_Position];
    if (v.Type == XFileValue::Kind::String || !(v.Number >= 0.0 && v.Number <= 4294967295.0) ||
        std::floor(v.Number) != v.Number) {
        m_Failed = true;
        return false;
    }
    value = static_cast<uint32_t>(v.Number);
    ++m_Position;
    return true;
}

// Integers are accepted too, since a text file may write 1 where a float is meant. Only strings
// are refused.
bool XFileDataReader::ReadFloat(float& value)
{
    if (m_Failed || m_Position >= m_Object.Values.size() ||
        m_Object.Values[m_Position].Type == XFileValue::Kind::String) {
        m_Failed = true;
        return false;
    }
    value = static_cast<float>(m_Object.Values[m_Position].Number);
    ++m_Position;
    return true;
}

// The count is checked first, so a list that is too short writes nothing. A string in the middle
// still fails after the floats before it were written.
bool XFileDataReader::ReadFloats(float* values, size_t count)
{
    if (count > Remaining()) {
        m_Failed = true;
        return false;
    }
    for (size_t i = 0; i < count; ++i)
        if (!ReadFloat(values[i]))
            return false;
    return true;
}

// The value's Number is the index that ParseBody stored, which selects the text in the same
// object's Strings.
bool XFileDataReader::ReadString(std::string& value)
{
    if (m_Failed || m_Position >= m_Object.Values.size() ||
        m_Object.Values[m_Position].Type != XFileValue::Kind::String) {
        m_Failed = true;
        return false;
    }
    value = m_Object.Strings[static_cast<size_t>(m_Object.Values[m_Position].Number)];
    ++m_Position;
    return true;
}
