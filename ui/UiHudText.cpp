/*
 * Formats small numbers and labels for the 3D view and hands them to the text drawing calls.
 * DrawHudText has FormatWideString expand a format into a local buffer; the output passes through
 * HudTextWriter, which drops whatever does not fit. DrawPanelLabel skips the formatter, so a
 * percent sign in a label is drawn as it stands.
 */
#include "ui/UiHudText.h"

#include "ui/UiFrame.h"
#include "ui/UiText.h"

namespace {

constexpr uint32_t kPanelLabelColour = 0xD0F0F0;
// Bitmap text size 4: font 1 for language 0, font 6 three pixels higher for
// the others, as the panel labels want.
constexpr int kPanelLabelSize = 4;

struct HudTextWriter {
    char16_t* Buffer;
    size_t Capacity;
    size_t Length = 0;

    void Put(char16_t c)
    {
        // Keeps one unit free for the terminator that FormatWideString writes at Length: with a
        // capacity of 64, at most 63 characters are stored.
        if (Length + 1 < Capacity)
            Buffer[Length++] = c;
    }
};

void PutHudNumber(HudTextWriter& out, int32_t value, int width, bool zeroPad, bool spaceSign)
{
    char16_t digits[12];
    int count = 0;
    // Widened to 64 bits because negating -2147483648 would overflow int32_t.
    int64_t v = value;
    const bool negative = v < 0;
    if (negative)
        v = -v;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    const int sign = (negative || spaceSign) ? 1 : 0;
    // The sign takes part of the width: -5 in width 4 has one digit and a sign, so pad is 2,
    // giving -005 with zeros, or two spaces and then -5 without.
    const int pad = width > count + sign ? width - count - sign : 0;
    if (!zeroPad)
        for (int i = 0; i < pad; ++i)
            out.Put(u' ');
    if (negative)
        out.Put(u'-');
    else if (spaceSign)
        out.Put(u' ');
    if (zeroPad)
        for (int i = 0; i < pad; ++i)
            out.Put(u'0');
    while (count > 0)
        out.Put(digits[--count]);
}

} // namespace

int FormatWideString(char16_t* buffer, size_t capacity, const char16_t* format, const int32_t* values,
                     int valueCount)
{
    if (!buffer || capacity == 0)
        return 0;
    HudTextWriter out{buffer, capacity};
    int next = 0;
    for (const char16_t* p = format; p && *p != 0; ++p) {
        if (*p != u'%') {
            out.Put(*p);
            continue;
        }
        const char16_t* start = p;
        ++p;
        if (*p == u'%') {
            out.Put(u'%');
            continue;
        }
        bool spaceSign = false;
        bool zeroPad = false;
        for (; *p == u' ' || *p == u'0'; ++p) {
            if (*p == u' ')
                spaceSign = true;
            else
                zeroPad = true;
        }
        int width = 0;
        // The width stops growing once it reaches 100, so it cannot exceed 999 and a long run of
        // digits cannot overflow it.
        for (; *p >= u'0' && *p <= u'9'; ++p)
            width = width < 100 ? width * 10 + (*p - u'0') : width;
        if (*p == u'd' || *p == u'i') {
            // A placeholder beyond the supplied values prints 0.
            const int32_t value = next < valueCount && values ? values[next] : 0;
            ++next;
            PutHudNumber(out, value, width, zeroPad, spaceSign);
            continue;
        }
        // Not a placeholder of ours: the text as it stands.
        for (const char16_t* q = start; q <= p && *q != 0; ++q)
            out.Put(*q);
        // The format ended inside a placeholder; the loop's own step would move p past the
        // terminator.
        if (*p == 0)
            break;
    }
    buffer[out.Length] = 0;
    return static_cast<int>(out.Length);
}

void DrawHudText(const char16_t* format, int32_t value1, int x, int y, int opacity, uint32_t colour,
                 int32_t value2)
{
    char16_t text[kHudTextUnits];
    const int32_t values[2] = {value1, value2};
    if (FormatWideString(text, kHudTextUnits, format, values, 2) == 0)
        return;
    DrawUiText(x + g_UiDrawOffsetX, y + g_UiDrawOffsetY, text, 0, colour, 1.0f, 1.0f, opacity, kTextureFontSize);
}

void DrawPanelLabel(int x, int y, const char16_t* text, int opacity)
{
    // Labels come from the language texts: drawn as they stand, never used as
    // a format.
    if (!text || text[0] == 0)
        return;
    DrawWindowText(x, y, kPanelLabelSize, opacity, kPanelLabelColour, 0, text);
}
