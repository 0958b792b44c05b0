#pragma once
#include <string>
#include <string_view>

// Text conversions between the encodings the engine meets: Shift-JIS (code
// page 932) for Japanese narrow text stored in data files, UTF-16 for
// interface strings, UTF-8 for everything this system writes itself (paths,
// messages, source literals). Bytes that cannot be converted become '?'
// (U+003F), so a damaged text never stops a conversion.
std::u16string PlatSjisToUtf16(std::string_view sjis);
std::string PlatUtf16ToSjis(std::u16string_view utf16);
std::u16string PlatUtf8ToUtf16(std::string_view utf8);
std::string PlatUtf16ToUtf8(std::u16string_view utf16);
std::string PlatSjisToUtf8(std::string_view sjis);
std::string PlatUtf8ToSjis(std::string_view utf8);
