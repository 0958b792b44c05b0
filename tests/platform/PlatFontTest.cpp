/*
 * Opens fonts by their Windows face names and checks which installed font answers, its metrics and
 * the glyph images it renders. The expected family names mean that IPAGothic and DejaVu Sans must
 * be installed on the machine running the tests.
 */
#include "platform/PlatFont.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Returns null when the request cannot be met, for example with a height of zero or less, so
// callers check the result before using it.
std::unique_ptr<PlatFont> Open(const char* face, int height, int weight, int charset, bool antialiased = true)
{
    PlatFontRequest request;
    request.FaceName = face;
    request.CharHeight = height;
    request.Weight = weight;
    request.Charset = charset;
    request.Antialiased = antialiased;
    return PlatFont::Open(request);
}

TEST(PlatFontTest, WindowsFacesMapToInstalledFonts)
{
    const auto gothic = Open("ＭＳ ゴシック", 15, 500, kPlatFontCharsetShiftJis);
    ASSERT_TRUE(gothic);
    EXPECT_EQ(gothic->GetFamilyName(), "IPAGothic");
    EXPECT_TRUE(gothic->HasGlyph(U'駅'));
    EXPECT_TRUE(gothic->HasGlyph(U'ア'));
    // A full-width character is one em: the widest advance is the size.
    EXPECT_EQ(gothic->GetMetrics().MaxCharWidth, 15);

    const auto verdana = Open("Verdana", 20, 500, kPlatFontCharsetAnsi);
    ASSERT_TRUE(verdana);
    EXPECT_EQ(verdana->GetFamilyName(), "DejaVu Sans");
    EXPECT_EQ(verdana->GetFilePath().find("Bold"), std::string::npos);
    // Semibold picks the bold face.
    const auto semibold = Open("Verdana", 20, 600, kPlatFontCharsetAnsi);
    ASSERT_TRUE(semibold);
    EXPECT_NE(semibold->GetFilePath().find("Bold"), std::string::npos);

    EXPECT_EQ(PlatFontSubstitutes("Verdana").front(), "DejaVu Sans");
    // A face without an entry is its own only substitute.
    EXPECT_EQ(PlatFontSubstitutes("Some Face"), std::vector<std::string>{"Some Face"});
}

TEST(PlatFontTest, MetricsFollowTheCharacterHeight)
{
    for (int height : {12, 15, 16, 20, 40}) {
        const auto font = Open("Verdana", height, 400, kPlatFontCharsetAnsi);
        ASSERT_TRUE(font);
        const PlatFontMetrics& m = font->GetMetrics();
        EXPECT_EQ(m.Height, m.Ascent + m.Descent);
        // The line may be taller than the characters asked for, but by no more than half: 20
        // allows 20 to 30.
        EXPECT_GE(m.Height, height);
        EXPECT_LE(m.Height, height * 3 / 2);
        EXPECT_GT(m.MaxCharWidth, height / 2);
    }
    EXPECT_FALSE(Open("Verdana", 0, 400, 0));
    EXPECT_FALSE(Open("Verdana", -12, 400, 0));
}

TEST(PlatFontTest, GlyphsAreGreyOrTwoTone)
{
    const auto grey = Open("ＭＳ ゴシック", 16, 400, kPlatFontCharsetShiftJis);
    ASSERT_TRUE(grey);
    PlatGlyphImage image;
    ASSERT_TRUE(grey->RenderGlyph(U'駅', image));
    EXPECT_GT(image.Width, 8);
    EXPECT_GT(image.Rows, 8);
    // One coverage byte for each pixel, with no padding at the row ends.
    EXPECT_EQ(image.Coverage.size(), static_cast<size_t>(image.Width) * image.Rows);
    EXPECT_GT(image.Top, 8);
    EXPECT_LE(image.Top, grey->GetMetrics().Ascent);
    EXPECT_EQ(image.Advance, 16);
    // More than two different values can only come from smoothed edges; without antialiasing just
    // 0 and 255 remain.
    std::set<uint8_t> values(image.Coverage.begin(), image.Coverage.end());
    EXPECT_GT(values.size(), 2u);

    const auto mono = Open("ＭＳ ゴシック", 12, 400, kPlatFontCharsetShiftJis, false);
    ASSERT_TRUE(mono);
    ASSERT_TRUE(mono->RenderGlyph(U'駅', image));
    values = std::set<uint8_t>(image.Coverage.begin(), image.Coverage.end());
    EXPECT_EQ(values, (std::set<uint8_t>{0, 255}));

    // A space renders as nothing, and still advances.
    ASSERT_TRUE(grey->RenderGlyph(U' ', image));
    EXPECT_TRUE(image.Coverage.empty());
    EXPECT_GT(image.Advance, 0);
}

TEST(PlatFontTest, SemiboldGothicIsDrawnBold)
{
    const auto regular = Open("ＭＳ ゴシック", 16, 500, kPlatFontCharsetShiftJis);
    const auto bold = Open("ＭＳ ゴシック", 16, 600, kPlatFontCharsetShiftJis);
    ASSERT_TRUE(regular && bold);
    // Unlike Verdana, this face is made bold by widening, which costs one pixel of width.
    EXPECT_EQ(bold->GetMetrics().MaxCharWidth, regular->GetMetrics().MaxCharWidth + 1);
    PlatGlyphImage a, b;
    ASSERT_TRUE(regular->RenderGlyph(U'口', a));
    ASSERT_TRUE(bold->RenderGlyph(U'口', b));
    // Ink is the sum of all coverage. The bold glyph needs over a quarter more, so a wider cell
    // alone would not pass.
    int inkA = 0, inkB = 0;
    for (uint8_t v : a.Coverage)
        inkA += v;
    for (uint8_t v : b.Coverage)
        inkB += v;
    EXPECT_GT(inkB, inkA * 5 / 4);
}

} // namespace
