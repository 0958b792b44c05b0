/*
 * Checks conversions between Shift-JIS, UTF-8 and UTF-16 in both directions, and the question
 * marks that stand in for what cannot be converted.
 */
#include "platform/PlatCodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatCodePageTest, ShiftJisRoundTrips)
{
    const std::string sjis = "\x83\x78\x83\x93\x83\x60\x83\x7D\x81\x5B\x83\x4E"; // ベンチマーク
    EXPECT_EQ(PlatSjisToUtf16(sjis), u"ベンチマーク");
    EXPECT_EQ(PlatUtf16ToSjis(u"ベンチマーク"), sjis);
    EXPECT_EQ(PlatSjisToUtf8(sjis), "ベンチマーク");
    EXPECT_EQ(PlatUtf8ToSjis("環境設定 A1"), PlatUtf16ToSjis(u"環境設定 A1"));
    // Half-width katakana is one byte.
    EXPECT_EQ(PlatSjisToUtf16("\xB1"), u"ｱ");
}

TEST(PlatCodePageTest, Utf8AndUtf16)
{
    EXPECT_EQ(PlatUtf8ToUtf16("Dovrin　ベンチ"), u"Dovrin　ベンチ");
    EXPECT_EQ(PlatUtf16ToUtf8(u"なし"), "なし");
    EXPECT_EQ(PlatUtf8ToUtf16(""), u"");
    // Outside the basic plane: a surrogate pair.
    EXPECT_EQ(PlatUtf8ToUtf16("\xF0\x9F\x9A\x82"), std::u16string({0xD83D, 0xDE82}));
}

TEST(PlatCodePageTest, DamagedInputIsReplacedNotDropped)
{
    EXPECT_EQ(PlatSjisToUtf16("A\x81"), u"A?") << "a cut double-byte character";
    // The literal is split because the hex escape would otherwise take the b as another digit.
    EXPECT_EQ(PlatUtf8ToUtf16("a\xFF" "b"), u"a?b");
    // The character is a surrogate pair in UTF-16, and each half gives its own question mark.
    EXPECT_EQ(PlatUtf16ToSjis(u"a\U0001F682b"), "a??b") << "characters code page 932 lacks";
}

} // namespace
