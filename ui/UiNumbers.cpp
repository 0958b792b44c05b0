/*
 * Turns numbers, money, ratios, dates and times into lists of positioned text pieces and draws
 * them. Each Layout function only computes pieces, and its Draw partner hands them to
 * DrawUiTextPieces, so positions can be worked out without drawing. The date and time layouts take
 * the width function as a parameter, while money uses fixed pixel steps. Separators, money divisor
 * and decimals follow g_LanguageIndex, and field order follows g_DateOrder, which is read after
 * SelectDateOrder has run.
 */
#include "ui/UiNumbers.h"

#include "core/GameOptions.h"
#include "ui/SessionCommands.h"
#include "core/Calendar.h"
#include "ui/LanguageTexts.h"
#include "ui/UiText.h"
#include "ui/GameMessages.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace {

// Buffer sizes count the terminator, so 33 characters fit here; a signed 64-bit value needs at
// most 20 with its sign.
constexpr int kNumberBufferChars = 34;
constexpr int kDatePartChars = 16;
constexpr int kRatioRightGap = 11;
constexpr int kRatioPercentSpace = 2;

std::u16string NumbersWiden(const char* text)
{
    // Going through unsigned char keeps a byte above 127 from being sign-extended into a char16_t
    // such as 0xFFE9.
    std::u16string out;
    for (const char* p = text; *p; ++p)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
    return out;
}

template <typename... Args>
std::u16string NumbersFormat(int chars, const char* format, Args... args)
{
    // The requested size is capped at the real buffer, and snprintf cuts longer output and still
    // terminates it, so the widening loop always finds its end.
    char buffer[80] = {};
    const int size = chars < static_cast<int>(sizeof buffer) ? chars : static_cast<int>(sizeof buffer);
    std::snprintf(buffer, static_cast<size_t>(size), format, args...);
    return NumbersWiden(buffer);
}

// A text and, for the shadowed colour, its dark copy one pixel right first.
void NumbersAddShadowed(UiTextPieces& pieces, int x, int y, std::u16string text, uint32_t colour, int alpha,
                        int alignment, int size)
{
    // The shadow copies the text because the main piece moves it afterwards; swapping the two
    // pushes would leave the shadow empty and put it on top.
    if (colour == kNumberShadowedColour)
        pieces.push_back({x + 1, y, text, kNumberShadowColour, alpha, alignment, size});
    pieces.push_back({x, y, std::move(text), colour, alpha, alignment, size});
}

// A name of a fixed text set, up to its terminator or its capacity.
template <size_t N>
std::u16string NumbersName(const char16_t (&name)[N])
{
    // The capacity is tested before the character is read, so a name that fills its whole array
    // needs no terminator.
    size_t length = 0;
    while (length < N && name[length] != 0)
        ++length;
    return std::u16string(name, length);
}

bool NumbersUseDecimalComma(int language)
{
    return language == 2 || language == 3 || language == 5;
}

int NumbersClampMonth(int month)
{
    // Out-of-range months become 1, not the nearest end: 13 gives 1, not 12. The callers rely on
    // this to index g_MonthNames with month - 1.
    return month < 1 || month > 12 ? 1 : month;
}

int NumbersClampDay(int day)
{
    // Checks only 1 to 31 and not the length of the month, so day 31 passes in any month.
    return day < 1 || day > 31 ? 1 : day;
}

} // namespace

int64_t GetMoneyDivisor(int language)
{
    // Indexed by language; an index outside 0 to 8 falls back to 1, which leaves the amount
    // undivided.
    static constexpr int64_t kDivisors[9] = {1, 100, 100, 100, 100, 100, 100, 10, 10};
    return language >= 0 && language < 9 ? kDivisors[language] : 1;
}

uint32_t NegativeNumberColour(uint32_t colour)
{
    // The light text colour maps to the one colour that NumbersAddShadowed shadows, so negative
    // values in light text gain a shadow as well as a new tint. Colours not listed turn 0xE00000.
    switch (colour) {
    case 0x77BBFF:
    case 0xEEEEEE:
    case 0xFF9944: return 0xFF9944;
    case kTextLightColour: return 0xFFB090;
    default: return 0xE00000;
    }
}

uint32_t NegativeMoneyColour(uint32_t colour)
{
    // Differs from NegativeNumberColour in one case: 0x77BBFF is not listed here, so it becomes
    // 0xE00000 instead of 0xFF9944.
    switch (colour) {
    case 0xEEEEEE:
    case 0xFF9944: return 0xFF9944;
    case kTextLightColour: return 0xFFB090;
    default: return 0xE00000;
    }
}

int MeasureTextureFontText(const char16_t* text)
{
    return static_cast<int>(MeasureUiText(kTextureFontSize, text, 1.0f));
}

void DrawUiTextPieces(const UiTextPieces& pieces)
{
    for (const UiTextPiece& p : pieces)
        DrawWindowText(p.X, p.Y, p.Size, p.Alpha, p.Colour, p.Alignment, p.Text.c_str());
}

UiTextPieces LayoutRatio(int x, int y, int64_t numerator, int64_t denominator, int alpha, uint32_t colour,
                         int withPercent)
{
    UiTextPieces pieces;
    // Only the numerator's sign picks the colour. The quotient is not multiplied by 100 even when
    // a percent sign follows, so the caller passes a numerator already scaled.
    if (numerator < 0)
        colour = NegativeNumberColour(colour);
    // A zero denominator (a run shorter than a second) shows 0, not "inf".
    const float quotient =
        denominator == 0 ? 0.0f : static_cast<float>(numerator) / static_cast<float>(denominator);
    // The number ends 11 pixels before x, or further left where the
    // language's "%" is wider than that gap, so the two never overlap.
    int gap = kRatioRightGap;
    // A sign 12 pixels wide needs 12 + 2 = 14, which replaces the default gap of 11; a sign of up
    // to 9 pixels leaves it at 11.
    if (withPercent == 1)
        gap = std::max(gap, static_cast<int>(MeasureUiText(4, u"%", 1.0f)) + kRatioPercentSpace);
    NumbersAddShadowed(pieces, x - gap, y, NumbersFormat(32, "%.0f", static_cast<double>(quotient)), colour, alpha,
                       2, kTextureFontSize);
    if (withPercent == 1)
        NumbersAddShadowed(pieces, x, y + 1, u"%", colour, alpha, 2, 4);
    return pieces;
}

UiTextPieces LayoutMoney(int x, int y, int64_t amount, int grouping, int alpha, uint32_t colour)
{
    UiTextPieces pieces;
    // Division truncates toward zero before the sign is taken, so -50 with divisor 100 becomes 0
    // and is drawn as a plain zero in the caller's colour.
    const int64_t value = amount / GetMoneyDivisor(g_LanguageIndex);
    const bool negative = value < 0;
    // The magnitude in unsigned arithmetic, so the most negative amount
    // keeps its digits.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    if (negative)
        colour = NegativeMoneyColour(colour);
    const bool threes = grouping == 3;
    // Each group moves x left by a fixed step whatever its digits are, so the digit groups of
    // amounts drawn below each other line up.
    const uint64_t base = threes ? 1000 : 10000;
    const int step = threes ? 27 : 34;
    const char* groupFormat = threes ? "%03d" : "%04d";
    const char16_t* separator = threes && NumbersUseDecimalComma(g_LanguageIndex) ? u". " : u", ";
    uint64_t unit = 1;
    // Every full group, lowest first; the leading group ends the loop, so
    // even 19-digit amounts keep their leading digits.
    while (magnitude / base >= unit) {
        const int group = static_cast<int>((magnitude / unit) % base);
        NumbersAddShadowed(pieces, x, y, NumbersFormat(kNumberBufferChars, groupFormat, group), colour, alpha, 2,
                           kTextureFontSize);
        // The separator is left-aligned at the new x, where the next group to the left ends, so it
        // fills the space between the two groups.
        x -= step;
        NumbersAddShadowed(pieces, x, y, separator, colour, alpha, 0, kTextureFontSize);
        unit *= base;
    }
    // The loop ends with magnitude below unit * base, so this is less than base and fits an int.
    // The sign goes on this group alone; a non-negative value gets a space in its place.
    const int leading = static_cast<int>(magnitude / unit);
    NumbersAddShadowed(pieces, x, y, NumbersFormat(kNumberBufferChars, "% d", negative ? -leading : leading), colour,
                       alpha, 2, kTextureFontSize);
    return pieces;
}

void DrawMoney(int x, int y, int64_t amount, int grouping, int alpha, uint32_t colour)
{
    DrawUiTextPieces(LayoutMoney(x, y, amount, grouping, alpha, colour));
}

int MeasureMoney(int64_t amount, int grouping)
{
    // Must split the amount exactly as LayoutMoney does, or the width no longer matches the number
    // of groups drawn.
    const int64_t value = amount / GetMoneyDivisor(g_LanguageIndex);
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const bool threes = grouping == 3;
    const uint64_t base = threes ? 1000 : 10000;
    int width = 0;
    uint64_t unit = 1;
    while (magnitude / base >= unit) {
        // Widths are fixed estimates, not font measurements: 25 or 32 pixels for a full group and
        // 7 for each leading character. For 12345 in threes that is 25 + 3 * 7 = 46, and for
        // -12345 it is 53 with the extra 7 below.
        width += threes ? 25 : 32;
        unit *= base;
    }
    const int leading = static_cast<int>(magnitude / unit);
    char buffer[kNumberBufferChars] = {};
    const int chars = std::snprintf(buffer, sizeof buffer, "% d", negative ? -leading : leading);
    width += 7 * chars;
    if (negative)
        width += 7;
    return width;
}

void DrawMoneyLeftAligned(int x, int y, int64_t amount, int alpha)
{
    const int grouping = g_OptionTable[kOptionDigitGrouping].value;
    // LayoutMoney works from the right edge, so the left edge is turned into one by adding the
    // width, less a pixel or two. With x 100 and width 46 the number ends at 145, or at 144 with
    // the large font flag.
    const int back = g_OptionTable[kOptionLargeFont].flag != 0 ? 2 : 1;
    DrawMoney(x + MeasureMoney(amount, grouping) - back, y, amount, grouping, alpha, kTextDarkColour);
}

void DrawRatio(int x, int y, int64_t numerator, int64_t denominator, int alpha, uint32_t colour, int withPercent)
{
    DrawUiTextPieces(LayoutRatio(x, y, numerator, denominator, alpha, colour, withPercent));
}

void DrawRatioWithFlag(int x, int y, int64_t numerator, int64_t denominator, int alpha, uint32_t colour)
{
    DrawRatio(x, y, numerator, denominator, alpha, colour, 1);
}

UiTextPieces LayoutNumber(int x, int y, int64_t value, int alignment, int alpha, uint32_t colour, int digits)
{
    UiTextPieces pieces;
    // In the padded form a minus sign counts toward digits: with digits 3, 7 gives "007" and -5
    // gives "-05".
    const std::u16string text = digits == 0 ? NumbersFormat(kNumberBufferChars, "% " PRId64, value)
                                            : NumbersFormat(kNumberBufferChars, "%0*" PRId64, digits, value);
    if (value < 0)
        colour = NegativeNumberColour(colour);
    NumbersAddShadowed(pieces, x, y, text, colour, alpha, alignment, kTextureFontSize);
    return pieces;
}

void DrawNumber(int x, int y, int64_t value, int alignment, int alpha, uint32_t colour, int digits)
{
    DrawUiTextPieces(LayoutNumber(x, y, value, alignment, alpha, colour, digits));
}

UiTextPieces LayoutDecimal(int x, int y, float value, int alpha)
{
    UiTextPieces pieces;
    // The value is formatted as passed; the money divisor only chooses the number of decimals, one
    // where it is 10 and two for 1 and 100.
    const char* format = GetMoneyDivisor(g_LanguageIndex) == 10 ? "%.1f" : "%.2f";
    std::u16string text = NumbersFormat(64, format, static_cast<double>(value));
    if (NumbersUseDecimalComma(g_LanguageIndex)) {
        for (size_t i = 0; i < text.size() && i < 10; ++i) {
            if (text[i] == u'.') {
                text[i] = u',';
                break;
            }
        }
    }
    // Negative values take the shadowed colour directly, without going through
    // NegativeNumberColour.
    const uint32_t colour = value < 0.0f ? kNumberShadowedColour : kTextLightColour;
    NumbersAddShadowed(pieces, x, y, std::move(text), colour, alpha, 2, kTextureFontSize);
    return pieces;
}

void DrawDecimal(int x, int y, float value, int alpha)
{
    DrawUiTextPieces(LayoutDecimal(x, y, value, alpha));
}

UiTextPieces LayoutDate(int x, int y, int year, int month, int day, int alignment, int alpha, UiTextMeasure measure)
{
    UiTextPieces pieces;
    if (year < 0)
        year = 0;
    month = NumbersClampMonth(month);
    day = NumbersClampDay(day);
    // Year 0, which also stands for any negative year, shows a dash padded to suit the alignment.
    // An alignment other than 0, 1 or 2 yields no pieces.
    if (year == 0) {
        if (alignment == 0)
            pieces.push_back({x, y, u"- ", kTextLightColour, alpha, 0, kTextureFontSize});
        else if (alignment == 1)
            pieces.push_back({x, y, u" - ", kTextLightColour, alpha, 1, kTextureFontSize});
        else if (alignment == 2)
            pieces.push_back({x, y, u" -", kTextLightColour, alpha, 2, kTextureFontSize});
        return pieces;
    }
    SelectDateOrder();
    const std::u16string yearText = NumbersFormat(kDatePartChars, "%04d", year);
    const std::u16string monthText = NumbersName(g_MonthNames[month - 1]);
    const std::u16string dayText = NumbersFormat(kDatePartChars, "%02d", day);
    // Year, month, day is the order unless g_DateOrder is 1 (month, day, year) or 2 (day, month,
    // year).
    const std::u16string* parts[3] = {&yearText, &monthText, &dayText};
    if (g_DateOrder == 1) {
        parts[0] = &monthText;
        parts[1] = &dayText;
        parts[2] = &yearText;
    } else if (g_DateOrder == 2) {
        parts[0] = &dayText;
        parts[1] = &monthText;
        parts[2] = &yearText;
    }
    const int w1 = measure(parts[0]->c_str());
    const int w2 = measure(parts[1]->c_str());
    const int w3 = measure(parts[2]->c_str());
    // The 10 is two gaps of 5. Widths 28, 21 and 14 give 73, with the parts at offsets 0, 33 and
    // 59. After x is shifted for the alignment, every part is placed left-aligned.
    const int width = w1 + w2 + w3 + 10;
    if (alignment == 2)
        x -= width;
    else if (alignment == 1)
        x -= width / 2;
    const int at[3] = {x, x + w1 + 5, x + w1 + w2 + 10};
    for (int i = 0; i < 3; ++i)
        pieces.push_back({at[i], y, *parts[i], kTextLightColour, alpha, 0, kTextureFontSize});
    return pieces;
}

void DrawDate(int x, int y, int year, int month, int day, int alignment, int alpha)
{
    DrawUiTextPieces(LayoutDate(x, y, year, month, day, alignment, alpha, MeasureTextureFontText));
}

int LayoutDateTime(int x, int y, int year, int month, int day, int weekday, int alignment, int alpha,
                   uint32_t colour, bool placeholder, UiTextMeasure measure, UiTextPieces* pieces)
{
    if (year < 0)
        year = 0;
    month = NumbersClampMonth(month);
    day = NumbersClampDay(day);
    // Keeps the index into g_WeekdayNames within 0 to 6.
    if (weekday < 0 || weekday > 6)
        weekday = 0;

    // The Japanese lookup also takes the year and weekday, whereas the other languages use a test
    // on month and day alone.
    const bool holiday = g_LanguageIndex == 0 ? GetJapaneseHolidayType(day, year, month, weekday) != 0
                                              : GetFixedHolidayType(month, day) != 0;
    const bool plain = colour == kTextLightColour;
    uint32_t weekdayColour;
    // A holiday is tested first, so one that falls on weekday 6 takes the colour of weekday 0.
    // Each case has a bright variant for light text and a darker one for other colours.
    if (holiday || weekday == 0)
        weekdayColour = plain ? 0xFFAA77 : 0xE11111;
    else if (weekday == 6)
        weekdayColour = plain ? 0x99DDFF : 0x1111E0;
    else
        weekdayColour = plain ? 0xDDFFDD : 0x113311;

    // The placeholder reports width 0 even when its dash is added. Without the flag, year 0 is
    // laid out as a full date with "0000".
    if (year == 0 && placeholder) {
        if (pieces) {
            if (alignment == 0)
                pieces->push_back({x + 2, y, u"- ", colour, alpha, 0, kTextureFontSize});
            else if (alignment == 1)
                pieces->push_back({x, y, u" - ", colour, alpha, 1, kTextureFontSize});
            else if (alignment == 2)
                pieces->push_back({x, y, u" -", colour, alpha, 2, kTextureFontSize});
        }
        return 0;
    }

    SelectDateOrder();
    const std::u16string yearText = NumbersFormat(kDatePartChars, "%04d", year);
    const std::u16string monthText = NumbersName(g_MonthNames[month - 1]);
    const std::u16string dayText = NumbersFormat(kDatePartChars, "%02d", day);
    const std::u16string weekdayText = NumbersName(g_WeekdayNames[weekday]);
    // The weekday leads unless g_DateOrder is 0, where it comes last. The 7 pixel gap always sits
    // beside the weekday: g1 is the gap after the first part, g2 the one before the last, and the
    // middle one is fixed at 5.
    const std::u16string* parts[4] = {&weekdayText, &monthText, &dayText, &yearText};
    int weekdayPart = 0;
    int g1 = 7, g2 = 5;
    if (g_DateOrder == 0) {
        parts[0] = &yearText;
        parts[1] = &monthText;
        parts[2] = &dayText;
        parts[3] = &weekdayText;
        weekdayPart = 3;
        g1 = 5;
        g2 = 7;
    } else if (g_DateOrder == 2) {
        parts[1] = &dayText;
        parts[2] = &monthText;
    }
    int w[4];
    for (int i = 0; i < 4; ++i)
        w[i] = measure(parts[i]->c_str());
    // The gaps add up to 17 in every order, so widths 21, 14, 14 and 28 make 94.
    const int width = w[0] + w[1] + w[2] + w[3] + g1 + g2 + 5;
    if (alignment == 2)
        x -= width;
    else if (alignment == 1)
        x -= width / 2;
    // A null pieces pointer means measuring only; it must return here, before the pointer is used
    // below.
    if (!pieces)
        return width;
    const int at[4] = {x, x + w[0] + g1, x + w[0] + w[1] + g1 + 5, x + w[0] + w[1] + w[2] + g1 + 5 + g2};
    // Light dates get a fainter shadow, except while g_MapConstructionMode is set: alpha 255 gives
    // 153. All four shadows go in before any text, so none covers a neighbouring part.
    if (plain && g_MapConstructionMode == 0) {
        for (int i = 0; i < 4; ++i)
            pieces->push_back({at[i] + 1, y, *parts[i], kNumberShadowColour, alpha * 3 / 5, 0, kTextureFontSize});
    }
    for (int i = 0; i < 4; ++i)
        pieces->push_back({at[i], y, *parts[i], i == weekdayPart ? weekdayColour : colour, alpha, 0,
                           kTextureFontSize});
    return width;
}

int DrawDateTime(int x, int y, int year, int month, int day, int weekday, int alignment, int alpha, uint32_t colour,
                 bool placeholder, bool draw)
{
    UiTextPieces pieces;
    // When draw is false the list stays empty, and the drawing call below does nothing.
    const int width = LayoutDateTime(x, y, year, month, day, weekday, alignment, alpha, colour, placeholder,
                                     MeasureTextureFontText, draw ? &pieces : nullptr);
    DrawUiTextPieces(pieces);
    return width;
}

UiTextPieces LayoutTime(int x, int y, int year, int month, int day, int hour, int minute, int seconds, int alignment,
                        int alpha, uint32_t colour, UiTextMeasure measure)
{
    const std::u16string timeText = seconds < 0 ? NumbersFormat(64, "%02d:%02d", hour, minute)
                                                : NumbersFormat(64, "%02d:%02d:%02d", hour, minute, seconds);
    // C++ remainders keep the sign, so 7 is added and the remainder taken again to stay within 0
    // to 6: a day count of -8 gives -2, then 5. A count of 0 gives weekday 6.
    const int weekday = static_cast<int>(((DaysSince2000(day, year, month) + 6) % 7 + 7) % 7);
    // A first pass without pieces yields the date's width, which is needed before either part can
    // be placed. The placeholder is off in both passes, so the width is never the placeholder's 0.
    const int dateWidth =
        LayoutDateTime(x, y, year, month, day, weekday, alignment, alpha, colour, false, measure, nullptr);
    const int timeWidth = measure(timeText.c_str());
    UiTextPieces pieces;
    int dateX = x, timeX = x + dateWidth + 8, align = 0;
    // Right-aligned, the time ends at x and the date ends 8 pixels before the time begins.
    if (alignment == 2) {
        timeX = x;
        dateX = x - timeWidth - 8;
        align = 2;
    } else if (alignment == 1) {
        // The whole line centred on x.
        dateX = x - (dateWidth + 8 + timeWidth) / 2;
        timeX = dateX + dateWidth + 8;
    } else if (alignment != 0) {
        align = alignment;
    }
    LayoutDateTime(dateX, y, year, month, day, weekday, align, alpha, colour, false, measure, &pieces);
    pieces.push_back({timeX, y, timeText, colour, alpha, align, kTextureFontSize});
    return pieces;
}

void DrawTime(int x, int y, int year, int month, int day, int hour, int minute, int seconds, int alignment,
              int alpha, uint32_t colour)
{
    DrawUiTextPieces(
        LayoutTime(x, y, year, month, day, hour, minute, seconds, alignment, alpha, colour, MeasureTextureFontText));
}

void DrawTimeWithoutSeconds(int x, int y, int year, int month, int day, int hour, int minute, int alignment,
                            int alpha, uint32_t colour)
{
    // Any negative seconds value makes LayoutTime leave the seconds out.
    DrawTime(x, y, year, month, day, hour, minute, -1, alignment, alpha, colour);
}
