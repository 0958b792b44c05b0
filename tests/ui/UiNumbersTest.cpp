/*
 * Checks how ratios, money, plain numbers, decimals, dates and times are split into text pieces
 * with position, alignment, colour and alpha. The layout functions hand back a list of pieces, and
 * the tests compare it piece by piece, so the order in the list matters: numbers put a shadow
 * directly before its text, dates put their shadows before the whole line. Separators, scaling and
 * date order depend on g_LanguageIndex, which the tests set before each layout that needs another
 * language. The fixture saves the globals involved and writes them back afterwards. Date and time
 * tests pass in a measuring function with a fixed width per character, which makes the expected
 * positions plain sums.
 */
#include "ui/UiNumbers.h"

#include "core/GameOptions.h"
#include "ui/SessionCommands.h"
#include "ui/GameMessages.h"
#include "ui/LanguageTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Every character of the texture font counted 7 pixels wide.
static int SevenPixelsPerCharacter(const char16_t* text)
{
    // "2024" measures 28, "Mar" 21 and "05" 14, the widths behind the expected date positions. The
    // text must end in a zero, since its length is found by searching for it.
    return static_cast<int>(std::u16string(text).size()) * 7;
}

// Gives the tests language 0, English names and map construction switched off, whatever ran
// before. A test may change these globals freely, because TearDown puts the old values back.
class UiNumbersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Language = g_LanguageIndex;
        m_DateOrder = g_DateOrder;
        m_Construction = g_MapConstructionMode;
        // The size comes from the member, so m_Months and m_Weekdays must keep the same shape as
        // the global tables they copy.
        std::memcpy(m_Months, g_MonthNames, sizeof m_Months);
        std::memcpy(m_Weekdays, g_WeekdayNames, sizeof m_Weekdays);
        static const char16_t* const kMonths[12] = {u"Jan", u"Feb", u"Mar", u"Apl", u"May", u"Jun",
                                                    u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
        static const char16_t* const kWeekdays[7] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
        // Four characters are three letters and the closing zero, which fills a name slot exactly.
        // A longer name would not fit.
        for (int i = 0; i < 12; ++i)
            std::memcpy(g_MonthNames[i], kMonths[i], 4 * sizeof(char16_t));
        for (int i = 0; i < 7; ++i)
            std::memcpy(g_WeekdayNames[i], kWeekdays[i], 4 * sizeof(char16_t));
        g_LanguageIndex = 0;
        g_MapConstructionMode = 0;
    }
    void TearDown() override
    {
        g_LanguageIndex = m_Language;
        g_DateOrder = m_DateOrder;
        g_MapConstructionMode = m_Construction;
        std::memcpy(g_MonthNames, m_Months, sizeof m_Months);
        std::memcpy(g_WeekdayNames, m_Weekdays, sizeof m_Weekdays);
    }

    // Reduces the pieces to their texts, so that a whole line can be compared at once where
    // positions and colours do not matter.
    static std::vector<std::u16string> Texts(const UiTextPieces& pieces)
    {
        std::vector<std::u16string> out;
        for (const UiTextPiece& p : pieces)
            out.push_back(p.Text);
        return out;
    }

private:
    // Values of the globals from before the test.
    int32_t m_Language = 0;
    int32_t m_DateOrder = 0;
    int32_t m_Construction = 0;
    char16_t m_Months[12][4] = {};
    char16_t m_Weekdays[7][4] = {};
};

TEST_F(UiNumbersTest, NegativeColourMapsDifferForMoney)
{
    struct Case {
        uint32_t Colour;
        uint32_t Number;
        uint32_t Money;
    };
    // 0x77BBFF is the one row where the two functions differ. 0xFF9944 maps to itself.
    const Case cases[] = {
        {0x77BBFF, 0xFF9944, 0xE00000}, {0xEEEEEE, 0xFF9944, 0xFF9944}, {0xFF9944, 0xFF9944, 0xFF9944},
        {0xE8F0FF, 0xFFB090, 0xFFB090}, {0x101820, 0xE00000, 0xE00000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NegativeNumberColour(c.Colour), c.Number) << std::hex << c.Colour;
        EXPECT_EQ(NegativeMoneyColour(c.Colour), c.Money) << std::hex << c.Colour;
    }
}

TEST_F(UiNumbersTest, RatioDrawsTheWholeQuotientElevenPixelsLeftOfX)
{
    struct Case {
        int64_t Numerator;
        int64_t Denominator;
        uint32_t Colour;
        std::u16string Text;
        uint32_t Drawn;
    };
    // The quotient is rounded, not cut off: 5310 / 47 is 112.98 and shows 113. A denominator of 0
    // shows 0 whatever the numerator, and the colour changes for a negative result alone.
    const Case cases[] = {
        {5310, 47, 0xEEEEEE, u"113", 0xEEEEEE},
        {0, 47, 0xEEEEEE, u"0", 0xEEEEEE},
        // A run shorter than a second: no "inf" or "nan".
        {5310, 0, 0xEEEEEE, u"0", 0xEEEEEE},
        {0, 0, 0xEEEEEE, u"0", 0xEEEEEE},
        {-94, 47, 0x77BBFF, u"-2", 0xFF9944},
        {-94, 47, 0x123456, u"-2", 0xE00000},
    };
    for (const Case& c : cases) {
        const UiTextPieces pieces = LayoutRatio(500, 40, c.Numerator, c.Denominator, 200, c.Colour, 0);
        ASSERT_EQ(pieces.size(), 1u) << c.Numerator << "/" << c.Denominator;
        EXPECT_EQ(pieces[0].Text, c.Text) << c.Numerator << "/" << c.Denominator;
        EXPECT_EQ(pieces[0].X, 489);
        EXPECT_EQ(pieces[0].Y, 40);
        // Alignment 2 makes X the right edge, so the number ends at 500 - 11 = 489 and leaves room
        // for a percent sign up to 500.
        EXPECT_EQ(pieces[0].Alignment, 2);
        EXPECT_EQ(pieces[0].Size, 9);
        EXPECT_EQ(pieces[0].Colour, c.Drawn);
        EXPECT_EQ(pieces[0].Alpha, 200);
    }
}

TEST_F(UiNumbersTest, RatioPercentSignAndShadow)
{
    // Only the flag value 1 adds the sign.
    EXPECT_EQ(LayoutRatio(500, 40, 50, 2, 255, 0xEEEEEE, 2).size(), 1u);
    const UiTextPieces plain = LayoutRatio(500, 40, 50, 2, 255, 0xEEEEEE, 1);
    // The sign is a piece of its own that ends at X itself, one pixel lower than the number and in
    // size 4 instead of 9.
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[1].Text, u"%");
    EXPECT_EQ(plain[1].X, 500);
    EXPECT_EQ(plain[1].Y, 41);
    EXPECT_EQ(plain[1].Size, 4);
    EXPECT_EQ(plain[1].Alignment, 2);

    // Negative in 0xE8F0FF: 0xFFB090 with a dark copy one pixel right first.
    const UiTextPieces shadowed = LayoutRatio(500, 40, -50, 2, 255, 0xE8F0FF, 1);
    // Shadow and text alternate: 0 and 1 are the number, 2 and 3 the percent sign. Code that looks
    // for the visible text must take the second of each pair.
    ASSERT_EQ(shadowed.size(), 4u);
    EXPECT_EQ(shadowed[0].Colour, kNumberShadowColour);
    EXPECT_EQ(shadowed[0].X, 490);
    EXPECT_EQ(shadowed[1].Colour, 0xFFB090u);
    EXPECT_EQ(shadowed[1].X, 489);
    EXPECT_EQ(shadowed[1].Text, u"-25");
    EXPECT_EQ(shadowed[2].Colour, kNumberShadowColour);
    EXPECT_EQ(shadowed[2].X, 501);
    EXPECT_EQ(shadowed[3].X, 500);
}

// Money is laid out from the right: the lowest group ends at X and the leading group comes last in
// the list. The leading group starts with a space where a negative amount has its minus, and the
// groups behind it keep their zeros, so 1000 becomes "000" and " 1".
TEST_F(UiNumbersTest, MoneyGroupsPerLanguage)
{
    // A separator has alignment 0 and the group to its left alignment 2. Both carry the same X, so
    // the separator starts exactly where that group ends.
    struct Piece {
        int X;
        std::u16string Text;
        int Alignment;
    };
    struct Case {
        int Language;
        int64_t Amount;
        int Grouping;
        std::vector<Piece> Pieces;
    };
    // Groups of three step left by 27 pixels (600, 573, 546) and groups of four by 34 (600, 566,
    // 532). Languages 1 and 3 show 123456789 as 1234567 and language 7 shows it as 12345678, so
    // the number of groups can shrink with the language.
    const Case cases[] = {
        {0, 123456789, 4, {{600, u"6789", 2}, {566, u", ", 0}, {566, u"2345", 2}, {532, u", ", 0}, {532, u" 1", 2}}},
        {0, 123456789, 3, {{600, u"789", 2}, {573, u", ", 0}, {573, u"456", 2}, {546, u", ", 0}, {546, u" 123", 2}}},
        // Divided by 100 first.
        {1, 123456789, 3, {{600, u"567", 2}, {573, u", ", 0}, {573, u"234", 2}, {546, u", ", 0}, {546, u" 1", 2}}},
        // Full stops between groups of three, commas between groups of four.
        {3, 123456789, 3, {{600, u"567", 2}, {573, u". ", 0}, {573, u"234", 2}, {546, u". ", 0}, {546, u" 1", 2}}},
        {3, 123456789, 4, {{600, u"4567", 2}, {566, u", ", 0}, {566, u" 123", 2}}},
        // Divided by 10.
        {7, 123456789, 4, {{600, u"5678", 2}, {566, u", ", 0}, {566, u" 1234", 2}}},
        {0, 0, 3, {{600, u" 0", 2}}},
        {0, 999, 3, {{600, u" 999", 2}}},
        {0, 1000, 3, {{600, u"000", 2}, {573, u", ", 0}, {573, u" 1", 2}}},
        // 10 to the 18th keeps its leading group.
        {0, 1000000000000000000, 3,
         {{600, u"000", 2}, {573, u", ", 0}, {573, u"000", 2}, {546, u", ", 0}, {546, u"000", 2}, {519, u", ", 0},
          {519, u"000", 2}, {492, u", ", 0}, {492, u"000", 2}, {465, u", ", 0}, {465, u"000", 2}, {438, u", ", 0},
          {438, u" 1", 2}}},
    };
    for (const Case& c : cases) {
        g_LanguageIndex = c.Language;
        const UiTextPieces pieces = LayoutMoney(600, 30, c.Amount, c.Grouping, 255, 0x101820);
        // Sizes must match before the loop indexes c.Pieces with the same i.
        ASSERT_EQ(pieces.size(), c.Pieces.size()) << c.Language << " " << c.Amount << " " << c.Grouping;
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].X, c.Pieces[i].X) << c.Language << " " << c.Amount << " piece " << i;
            EXPECT_EQ(pieces[i].Text, c.Pieces[i].Text) << c.Language << " " << c.Amount << " piece " << i;
            EXPECT_EQ(pieces[i].Alignment, c.Pieces[i].Alignment) << c.Language << " " << c.Amount << " piece " << i;
            EXPECT_EQ(pieces[i].Colour, 0x101820u);
            EXPECT_EQ(pieces[i].Y, 30);
        }
    }
}

// Covers the sign, the colours and the limit of the type. The magnitude of INT64_MIN,
// 9223372036854775808, is one more than int64_t can hold, so plain negation would overflow before
// the digits are split.
TEST_F(UiNumbersTest, NegativeMoneyShowsTheMinusOnTheLeadingGroup)
{
    const UiTextPieces pieces = LayoutMoney(600, 30, -123456789, 3, 255, 0xE8F0FF);
    // Each group and separator with its shadow first.
    ASSERT_EQ(pieces.size(), 10u);
    for (size_t i = 0; i < pieces.size(); i += 2) {
        EXPECT_EQ(pieces[i].Colour, kNumberShadowColour);
        // The shadow lies one pixel to the right of its text and must repeat it exactly.
        EXPECT_EQ(pieces[i].X, pieces[i + 1].X + 1);
        EXPECT_EQ(pieces[i].Text, pieces[i + 1].Text);
        EXPECT_EQ(pieces[i + 1].Colour, 0xFFB090u);
    }
    // The last piece is the leading group, and the minus stands where a positive amount has the
    // space.
    EXPECT_EQ(pieces.back().Text, u"-123");

    // 0x77BBFF turns red for money (not orange as for numbers).
    EXPECT_EQ(LayoutMoney(600, 30, -5, 3, 255, 0x77BBFF).back().Colour, 0xE00000u);

    // The most negative amount keeps every digit.
    EXPECT_EQ(Texts(LayoutMoney(600, 30, INT64_MIN, 3, 255, 0x101820)),
              (std::vector<std::u16string>{u"808", u", ", u"775", u", ", u"854", u", ", u"036", u", ", u"372", u", ",
                                           u"223", u", ", u"-9"}));
}

TEST_F(UiNumbersTest, MeasureMoneyCountsGroupsAndLeadingCharacters)
{
    struct Case {
        int Language;
        int64_t Amount;
        int Grouping;
        int Width;
    };
    // A full group counts 32 pixels with four digits or 25 with three, and the leading group 7 per
    // character including its space: " 123" gives 2 * 25 + 4 * 7 = 78. A negative amount measures
    // 7 more, 85. Language 1 measures the amount after its division, 1234567, so " 1" is left in
    // front.
    const Case cases[] = {
        {0, 123456789, 4, 2 * 32 + 2 * 7},
        {0, 123456789, 3, 2 * 25 + 4 * 7},
        {0, -123456789, 3, 2 * 25 + 4 * 7 + 7},
        {0, 0, 4, 2 * 7},
        {1, 123456789, 3, 2 * 25 + 2 * 7},
    };
    for (const Case& c : cases) {
        g_LanguageIndex = c.Language;
        EXPECT_EQ(MeasureMoney(c.Amount, c.Grouping), c.Width) << c.Language << " " << c.Amount;
    }
}

TEST_F(UiNumbersTest, NumberFormatsPadAndColours)
{
    struct Case {
        int64_t Value;
        int Digits;
        uint32_t Colour;
        std::u16string Text;
        uint32_t Drawn;
    };
    // With Digits at 0 a number that is not negative gets a leading space and a negative one its
    // minus. Otherwise the text is padded with zeros to that many characters, and the minus
    // counts: -7 in 3 becomes "-07", not "-007".
    const Case cases[] = {
        {42, 0, 0x77BBFF, u" 42", 0x77BBFF},
        {0, 0, 0x77BBFF, u" 0", 0x77BBFF},
        {42, 5, 0x77BBFF, u"00042", 0x77BBFF},
        {-7, 3, 0x77BBFF, u"-07", 0xFF9944},
        {-7, 0, 0x101820, u"-7", 0xE00000},
        {INT64_MIN, 0, 0xEEEEEE, u"-9223372036854775808", 0xFF9944},
    };
    for (const Case& c : cases) {
        const UiTextPieces pieces = LayoutNumber(100, 10, c.Value, 1, 255, c.Colour, c.Digits);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].Text, c.Text);
        EXPECT_EQ(pieces[0].Colour, c.Drawn);
        EXPECT_EQ(pieces[0].Alignment, 1);
    }
    // The fourth argument is the alignment and the last one the digits. The shadow comes first
    // here too, at 100 + 1.
    const UiTextPieces shadowed = LayoutNumber(100, 10, -3, 0, 255, 0xE8F0FF, 0);
    ASSERT_EQ(shadowed.size(), 2u);
    EXPECT_EQ(shadowed[0].X, 101);
    EXPECT_EQ(shadowed[0].Colour, kNumberShadowColour);
}

TEST_F(UiNumbersTest, DecimalFollowsTheLanguage)
{
    struct Case {
        int Language;
        float Value;
        std::u16string Text;
        size_t Pieces;
    };
    // Languages 3 and 5 write a decimal comma, 0 and 7 a point. There are two decimals and no
    // grouping, so 1234.5 becomes "1234,50". The negative rows have two pieces because their text
    // is preceded by a shadow.
    const Case cases[] = {
        {3, -1.5f, u"-1,50", 2}, {7, -1.5f, u"-1.5", 2}, {0, 1.25f, u"1.25", 1}, {5, 1234.5f, u"1234,50", 1},
    };
    for (const Case& c : cases) {
        g_LanguageIndex = c.Language;
        const UiTextPieces pieces = LayoutDecimal(80, 5, c.Value, 255);
        ASSERT_EQ(pieces.size(), c.Pieces) << c.Language;
        EXPECT_EQ(pieces.back().Text, c.Text) << c.Language;
        // LayoutDecimal takes no colour from the caller and picks one by the sign.
        EXPECT_EQ(pieces.back().Colour, c.Value < 0 ? 0xFFB090u : 0xE8F0FFu);
        EXPECT_EQ(pieces.back().Alignment, 2);
    }
}

TEST_F(UiNumbersTest, DatePlaceholdersByAlignment)
{
    struct Case {
        int Year;
        int Alignment;
        std::u16string Text;
    };
    // A year of 0 or below gives a dash, and month and day are ignored. The space goes on the open
    // side: after the dash for alignment 0, before it for 2 and on both sides for 1.
    const Case cases[] = {{0, 0, u"- "}, {0, 1, u" - "}, {0, 2, u" -"}, {-3, 2, u" -"}};
    for (const Case& c : cases) {
        const UiTextPieces pieces = LayoutDate(200, 7, c.Year, 4, 9, c.Alignment, 255, SevenPixelsPerCharacter);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].Text, c.Text);
        EXPECT_EQ(pieces[0].X, 200);
        EXPECT_EQ(pieces[0].Alignment, c.Alignment);
        EXPECT_EQ(pieces[0].Colour, 0xE8F0FFu);
    }
    // Alignment 3 is none of the three known ones and gives an empty list, so a caller must not
    // count on a first piece.
    EXPECT_TRUE(LayoutDate(200, 7, 0, 4, 9, 3, 255, SevenPixelsPerCharacter).empty());
}

TEST_F(UiNumbersTest, DateOrdersAndAlignments)
{
    struct Case {
        int Language;
        int Month;
        int Day;
        int Alignment;
        // Texts and X list the parts from left to right, which is also the order of the returned
        // pieces.
        std::vector<std::u16string> Texts;
        std::vector<int> X;
    };
    // Widths 28 (year), 21 (month), 14 (day); the line is 73 wide.
    const Case cases[] = {
        {0, 3, 5, 0, {u"2024", u"Mar", u"05"}, {200, 233, 259}},
        {0, 3, 5, 2, {u"2024", u"Mar", u"05"}, {127, 160, 186}},
        {0, 3, 5, 1, {u"2024", u"Mar", u"05"}, {164, 197, 223}},
        {1, 3, 5, 0, {u"05", u"Mar", u"2024"}, {200, 219, 245}},
        {6, 3, 5, 0, {u"Mar", u"05", u"2024"}, {200, 226, 245}},
        // Out of range month and day become 1.
        {0, 13, 0, 0, {u"2024", u"Jan", u"01"}, {200, 233, 259}},
    };
    for (const Case& c : cases) {
        g_LanguageIndex = c.Language;
        // The width is 28 + 21 + 14 plus two gaps of 5, 73 in all. Alignment 2 starts at 200 - 73
        // = 127 and alignment 1 at 200 - 36 = 164, the half being rounded down. In language 0 the
        // month follows at 28 + 5 = 33 and the day at 33 + 21 + 5 = 59 from the start.
        const UiTextPieces pieces = LayoutDate(200, 7, 2024, c.Month, c.Day, c.Alignment, 255, SevenPixelsPerCharacter);
        EXPECT_EQ(Texts(pieces), c.Texts) << c.Language << " " << c.Alignment;
        ASSERT_EQ(pieces.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(pieces[i].X, c.X[i]) << c.Language << " " << c.Alignment << " part " << i;
            // The requested alignment is already worked into X, so the pieces themselves start at
            // their X.
            EXPECT_EQ(pieces[i].Alignment, 0);
        }
    }
}

// The weekday has its own colour, chosen by the kind of day and by the colour of the line: Sundays
// and holidays share one, Saturdays have another and plain weekdays a third, each in a light and a
// dark version.
TEST_F(UiNumbersTest, DateTimeWeekdayColours)
{
    struct Case {
        int Day;
        int Weekday;
        uint32_t Colour;
        uint32_t WeekdayColour;
    };
    // March 2024: the 2nd a Saturday, the 3rd a Sunday, the 4th a Monday; 1
    // January 2024 a Monday and a holiday.
    const Case cases[] = {
        {3, 0, 0xE8F0FF, 0xFFAA77}, {3, 0, 0x101820, 0xE11111}, {2, 6, 0xE8F0FF, 0x99DDFF},
        {2, 6, 0x101820, 0x1111E0}, {4, 1, 0xE8F0FF, 0xDDFFDD}, {4, 1, 0x101820, 0x113311},
    };
    for (const Case& c : cases) {
        UiTextPieces pieces;
        // The weekday is passed in by the caller, here 0 for Sunday to 6 for Saturday, and the
        // pieces are delivered through the last argument.
        LayoutDateTime(0, 0, 2024, 3, c.Day, c.Weekday, 0, 255, c.Colour, false, SevenPixelsPerCharacter, &pieces);
        ASSERT_FALSE(pieces.empty());
        // Order 0: the weekday is the last part.
        EXPECT_EQ(pieces.back().Text, std::u16string(g_WeekdayNames[c.Weekday]));
        EXPECT_EQ(pieces.back().Colour, c.WeekdayColour) << c.Day << " " << std::hex << c.Colour;
        // The part before the weekday is the day of the month, which must keep the colour of the
        // line.
        EXPECT_EQ(pieces[pieces.size() - 2].Colour, c.Colour);
    }
    UiTextPieces newYear;
    LayoutDateTime(0, 0, 2024, 1, 1, 1, 0, 255, 0xE8F0FF, false, SevenPixelsPerCharacter, &newYear);
    // A plain Monday would be 0xDDFFDD in this line; the holiday gives it the Sunday colour.
    EXPECT_EQ(newYear.back().Colour, 0xFFAA77u);
}

TEST_F(UiNumbersTest, DateTimeLayoutShadowsAndWidth)
{
    UiTextPieces pieces;
    // "2024" 28, "Mar" 21, "03" 14, "Sun" 21; gaps 5 and 7 plus 5.
    const int width =
        LayoutDateTime(300, 9, 2024, 3, 3, 0, 2, 100, 0xE8F0FF, false, SevenPixelsPerCharacter, &pieces);
    EXPECT_EQ(width, 101);
    // Four shadows come first and the four texts after them, so text i is found at i + 4, unlike
    // the alternating pairs of the number layouts.
    ASSERT_EQ(pieces.size(), 8u);
    const int x = 300 - 101;
    // The offsets are 28 + 5 = 33, then 33 + 21 + 5 = 59 and, with the wider gap before the
    // weekday, 59 + 14 + 7 = 80. The weekday's 21 pixels end the line at 101.
    const int expectedX[4] = {x, x + 33, x + 59, x + 80};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pieces[static_cast<size_t>(i)].X, expectedX[i] + 1);
        EXPECT_EQ(pieces[static_cast<size_t>(i)].Colour, kNumberShadowColour);
        // The shadow is fainter than the text: 60 for a line drawn with alpha 100.
        EXPECT_EQ(pieces[static_cast<size_t>(i)].Alpha, 60);
        EXPECT_EQ(pieces[static_cast<size_t>(i) + 4].X, expectedX[i]);
    }
    // No shadows in another colour or in map construction.
    UiTextPieces other;
    LayoutDateTime(300, 9, 2024, 3, 3, 0, 2, 100, 0x101820, false, SevenPixelsPerCharacter, &other);
    EXPECT_EQ(other.size(), 4u);
    // Stays set until TearDown. The layouts further down use 0x101820, which has no shadows even
    // with the mode off.
    g_MapConstructionMode = 1;
    UiTextPieces construction;
    LayoutDateTime(300, 9, 2024, 3, 3, 0, 2, 100, 0xE8F0FF, false, SevenPixelsPerCharacter, &construction);
    EXPECT_EQ(construction.size(), 4u);

    // Order 2 puts the weekday first with the wider gap after it.
    g_LanguageIndex = 1;
    UiTextPieces european;
    LayoutDateTime(0, 0, 2024, 3, 3, 0, 0, 255, 0x101820, false, SevenPixelsPerCharacter, &european);
    EXPECT_EQ(Texts(european), (std::vector<std::u16string>{u"Sun", u"03", u"Mar", u"2024"}));
    EXPECT_EQ(european[0].Colour, 0xE11111u);
    // "Sun" takes 21 and the wide gap 7, so the day starts at 28. The month then starts at 47 and
    // the year at 73.
    EXPECT_EQ(european[1].X, 21 + 7);
    EXPECT_EQ(european[2].X, 21 + 14 + 7 + 5);
    EXPECT_EQ(european[3].X, 21 + 14 + 21 + 7 + 5 + 5);

    // Year 0: the placeholder, or "0000" without the flag.
    UiTextPieces placeholder;
    LayoutDateTime(50, 0, 0, 3, 3, 0, 0, 255, 0x101820, true, SevenPixelsPerCharacter, &placeholder);
    ASSERT_EQ(placeholder.size(), 1u);
    EXPECT_EQ(placeholder[0].Text, u"- ");
    // The placeholder is set 2 pixels to the right of the requested x = 50.
    EXPECT_EQ(placeholder[0].X, 52);
    UiTextPieces zeros;
    LayoutDateTime(50, 0, 0, 3, 3, 0, 0, 255, 0x101820, false, SevenPixelsPerCharacter, &zeros);
    // Language 1 is still set, so the year is the last part and back() finds it.
    EXPECT_EQ(zeros.back().Text, u"0000");
}

TEST_F(UiNumbersTest, TimeFollowsTheDate)
{
    struct Case {
        // -1 leaves the seconds out, while 0 is a real value and shows ":00".
        int Seconds;
        int Alignment;
        std::u16string Time;
        int TimeX;
        int FirstDateX;
    };
    // The date line is 101 wide, "12:05" 35 and "12:05:07" 56.
    const Case cases[] = {
        {-1, 0, u"12:05", 400 + 101 + 8, 400},
        {7, 0, u"12:05:07", 400 + 101 + 8, 400},
        {0, 0, u"12:05:00", 400 + 101 + 8, 400},
        {-1, 2, u"12:05", 400, 400 - 35 - 8 - 101},
    };
    for (const Case& c : cases) {
        // With alignment 0 the date starts at 400 and the time follows its 101 pixels after a gap
        // of 8, at 509. With alignment 2 the time ends at 400, and the date is moved left of it to
        // 400 - 35 - 8 - 101 = 256.
        const UiTextPieces pieces =
            LayoutTime(400, 20, 2024, 3, 3, 12, 5, c.Seconds, c.Alignment, 255, 0x101820, SevenPixelsPerCharacter);
        // Four date parts and the time. 0x101820 draws no shadows, so index 3 is the weekday.
        ASSERT_EQ(pieces.size(), 5u);
        EXPECT_EQ(pieces.back().Text, c.Time);
        EXPECT_EQ(pieces.back().X, c.TimeX);
        // Unlike the date parts, the time keeps the requested alignment, so for alignment 2 its X
        // is the right edge.
        EXPECT_EQ(pieces.back().Alignment, c.Alignment);
        EXPECT_EQ(pieces.front().X, c.FirstDateX);
        // The weekday comes from the date: 3 March 2024 is a Sunday.
        EXPECT_EQ(pieces[3].Text, u"Sun");
    }
}
