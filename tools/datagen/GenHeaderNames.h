#pragma once
// A name of a game header written by the generator: the text, cut to fit,
// and zeros to the end of the field.
#include <cstddef>

template <size_t N>
void SetHeaderName(char16_t (&dest)[N], const char16_t* text)
{
    size_t i = 0;
    for (; text[i] != 0 && i + 1 < N; ++i)
        dest[i] = text[i];
    for (; i < N; ++i)
        dest[i] = 0;
}
