#pragma once
#include "platform/PlatCodePage.h"

#include <wx/string.h>

#include <string>
#include <string_view>

// An interface text (UTF-16) as the toolkit takes it.
inline wxString WxText(std::u16string_view text)
{
    return wxString::FromUTF8(PlatUtf16ToUtf8(text));
}
