/*
 * Converts text between encodings through iconv, with one loop, Convert, behind all the public
 * functions. Convert works on bytes, so UTF-16 text passes through U16ToBytes or BytesToU16, which
 * fix the order as little-endian to match the "UTF-16LE" name given to iconv.
 */
#include "platform/PlatCodePage.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace {

// Converts `in` (bytes of encoding `from`) into encoding `to`. An input
// sequence that cannot be converted is replaced by `replacement` (already in
// the target encoding) and one input unit of `unit` bytes is skipped.
std::string Convert(const char* to, const char* from, const char* in, size_t inLen, size_t unit,
                    std::string_view replacement)
{
    std::string out;
    if (inLen == 0)
        return out;
    iconv_t cd = ::iconv_open(to, from);
    // An unavailable conversion gives an empty string, the same result as empty input.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return out;
    // Room for usual growth, not a limit: a fuller result comes out in several passes.
    std::vector<char> buf(inLen * 4 + 16);
    char* src = const_cast<char*>(in);
    size_t srcLeft = inLen;
    while (srcLeft > 0) {
        char* dst = buf.data();
        size_t dstLeft = buf.size();
        size_t r = ::iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // Output made before an error is kept, so it must be appended before the replacement.
        out.append(buf.data(), buf.size() - dstLeft);
        if (r != static_cast<size_t>(-1))
            break;
        // The output buffer was full. iconv has advanced `src` and `srcLeft`, so the next pass
        // resumes there.
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL (truncated sequence): replace one unit and go on.
        out.append(replacement);
        const size_t skip = unit < srcLeft ? unit : srcLeft;
        src += skip;
        srcLeft -= skip;
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state.
    char* dst = buf.data();
    size_t dstLeft = buf.size();
    ::iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf.data(), buf.size() - dstLeft);
    ::iconv_close(cd);
    return out;
}

std::u16string BytesToU16(const std::string& bytes)
{
    // An odd last byte is dropped by the division.
    std::u16string s(bytes.size() / 2, u'\0');
    // Low byte first: 42 30 becomes 0x3042. The unsigned casts stop bytes from 0x80 up from
    // sign-extending into the other half.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return s;
}

std::string U16ToBytes(std::u16string_view s)
{
    std::string bytes(s.size() * 2, '\0');
    for (size_t i = 0; i < s.size(); ++i) {
        bytes[2 * i] = static_cast<char>(s[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(s[i] >> 8);
    }
    return bytes;
}

// The length is given because the text holds a zero byte; measured as a C string it would be one
// byte, and all later UTF-16 units would be misaligned.
const std::string_view kQuestionU16("?\0", 2);

} // namespace

std::u16string PlatSjisToUtf16(std::string_view sjis)
{
    return BytesToU16(Convert("UTF-16LE", "CP932", sjis.data(), sjis.size(), 1, kQuestionU16));
}

std::string PlatUtf16ToSjis(std::u16string_view utf16)
{
    const std::string bytes = U16ToBytes(utf16);
    return Convert("CP932", "UTF-16LE", bytes.data(), bytes.size(), 2, "?");
}

std::u16string PlatUtf8ToUtf16(std::string_view utf8)
{
    return BytesToU16(Convert("UTF-16LE", "UTF-8", utf8.data(), utf8.size(), 1, kQuestionU16));
}

std::string PlatUtf16ToUtf8(std::u16string_view utf16)
{
    const std::string bytes = U16ToBytes(utf16);
    return Convert("UTF-8", "UTF-16LE", bytes.data(), bytes.size(), 2, "?");
}

std::string PlatSjisToUtf8(std::string_view sjis)
{
    return Convert("UTF-8", "CP932", sjis.data(), sjis.size(), 1, "?");
}

std::string PlatUtf8ToSjis(std::string_view utf8)
{
    return Convert("CP932", "UTF-8", utf8.data(), utf8.size(), 1, "?");
}
