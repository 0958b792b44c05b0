/*
 * Checks the HUD text formatter against expected strings and returned lengths, first with a roomy
 * buffer, then with short, zero-sized and null arguments.
 */
#include "ui/UiHudText.h"

#include <gtest/gtest.h>

#include <string>

TEST(UiHudTextTest, FormatWideStringPlaceholders)
{
    struct Case {
        std::u16string Format;
        int32_t A, B;
        std::u16string Text;
    };
    const Case cases[] = {
        {u"%02d:%02d", 0, 30, u"00:30"},
        {u"%02d:%02d", 23, 5, u"23:05"},
        {u"%d ", 3, 0, u"3 "},
        {u"%02d", 7, 0, u"07"},
        {u"%02d", 123, 0, u"123"},
        {u"%d", -4, 0, u"-4"},
        {u"%03d", -4, 0, u"-04"},
        {u"%4d|", 42, 0, u"  42|"},
        {u"% d", 5, 0, u" 5"},
        {u"%d", INT32_MIN, 0, u"-2147483648"},
        {u"100%%", 0, 0, u"100%"},
        {u"--:--", 9, 9, u"--:--"},
        // Placeholders we do not format are kept as they stand.
        {u"%s%x", 1, 2, u"%s%x"},
        {u"end%", 1, 0, u"end%"},
        {u"%d%d%d", 1, 2, u"120"},
        {u"", 1, 2, u""},
    };
    // Each case passes both values, even if its format uses fewer. The third placeholder in
    // "%d%d%d" has no value left and prints 0, giving "120".
    for (const Case& c : cases) {
        char16_t buffer[kHudTextUnits];
        const int32_t values[2] = {c.A, c.B};
        const int length = FormatWideString(buffer, kHudTextUnits, c.Format.c_str(), values, 2);
        EXPECT_EQ(std::u16string(buffer), c.Text);
        EXPECT_EQ(length, static_cast<int>(c.Text.size()));
    }
}

TEST(UiHudTextTest, FormatWideStringStaysInsideTheBuffer)
{
    char16_t buffer[6] = {u'x', u'x', u'x', u'x', u'x', u'x'};
    const int32_t values[1] = {1234567};
    // A capacity of 4 leaves three units and the terminator, so 1234567 is cut to its first digit.
    EXPECT_EQ(FormatWideString(buffer, 4, u"ab%d", values, 1), 3);
    EXPECT_EQ(std::u16string(buffer), u"ab1");
    EXPECT_EQ(buffer[4], u'x');
    EXPECT_EQ(FormatWideString(buffer, 0, u"ab", values, 1), 0);
    EXPECT_EQ(FormatWideString(nullptr, 4, u"ab", values, 1), 0);
    EXPECT_EQ(FormatWideString(buffer, 4, nullptr, values, 1), 0);
    // The first call left u'a' here, so a later call must have written the terminator.
    EXPECT_EQ(buffer[0], 0);
}
