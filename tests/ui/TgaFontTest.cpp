/*
 * Exercises the bitmap font from measuring to drawing. Widths and cell positions are checked on a
 * font without a device; the loading tests build small colour-mapped pictures, scramble them,
 * write them to a temporary directory and let the loader turn them into a texture. A recording
 * device takes the place of the graphics one: loading hands it the decoded texels, drawing hands
 * it four vertices a character, and the tests read both back. The manager tests run the same path
 * on the real sheet, copied to Data/fm.bin, and set the device before they create the font.
 */
#include "ui/TextureFontManager.h"
#include "ui/TgaFont.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A device that keeps the texture it made and the quads drawn.
class RecordingTextureFontDevice : public ITextureFontDevice {
public:
    // The destructor counts down in the device that made the texture, which is how a test sees
    // that a release really destroyed it. LiveCount points into that device, so the device must
    // outlive the font holding the texture; the tests declare the device first, and locals are
    // destroyed in reverse order.
    struct Texture : IFontTexture {
        int Width = 0;
        int Height = 0;
        std::vector<uint32_t> Texels;
        int* LiveCount = nullptr;
        ~Texture() override
        {
            if (LiveCount)
                --*LiveCount;
        }
    };

    std::unique_ptr<IFontTexture> CreateFontTexture(int width, int height, const uint32_t* texels) override
    {
        // Acts a device that cannot make a texture; neither Made nor the live count changes then.
        if (Fail)
            return nullptr;
        auto texture = std::make_unique<Texture>();
        texture->Width = width;
        texture->Height = height;
        // A copy, so the texels can still be compared once the load has returned. The cast comes
        // before the multiplication, which is then done in size_t and not in int.
        texture->Texels.assign(texels, texels + static_cast<size_t>(width) * height);
        texture->LiveCount = &LiveTextures;
        ++LiveTextures;
        // Borrowed: the caller gets the ownership, and nothing resets Made when the texture dies.
        // Read it only while the font still holds that texture.
        Made = texture.get();
        return texture;
    }
    void DrawFontQuad(IFontTexture* texture, const TgaFontVertex (&vertices)[4]) override
    {
        // Both lists grow by one a quad, so Textures[i] belongs to Quads[i] until a test clears
        // one of them.
        Textures.push_back(texture);
        Quads.push_back({vertices[0], vertices[1], vertices[2], vertices[3]});
    }

    bool Fail = false;
    Texture* Made = nullptr;
    int LiveTextures = 0;
    std::vector<IFontTexture*> Textures;
    std::vector<std::array<TgaFontVertex, 4>> Quads;
};

// A small colour-mapped picture: `width` x `height` indices counting up,
// with a map of `entries` entries of `bits` bits.
std::vector<uint8_t> Picture(int width, int height, int entries = 4, int bits = 32)
{
    // The 18-byte TGA header, with 16-bit fields low byte first: map entries at offset 5, bits an
    // entry at 7, width at 12, height at 14, bits a pixel at 16. The damage cases patch these
    // offsets, so the order must stay. The last byte leaves the top-first bit clear, which makes
    // the first stored row the bottom one.
    std::vector<uint8_t> tga = {0, 1, 1, 0, 0, static_cast<uint8_t>(entries), static_cast<uint8_t>(entries >> 8),
                                static_cast<uint8_t>(bits), 0, 0, 0, 0, static_cast<uint8_t>(width),
                                static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(height),
                                static_cast<uint8_t>(height >> 8), 8, 8};
    // Blue holds the entry's own number, so a decoded texel tells which index it came from: entry
    // 2 of 32 bits becomes 0x82302002.
    for (int i = 0; i < entries; ++i) {
        // blue, green, red (, alpha)
        tga.insert(tga.end(), {static_cast<uint8_t>(i), 0x20, 0x30});
        if (bits == 32)
            tga.push_back(static_cast<uint8_t>(0x80 + i));
    }
    // The remainder keeps each index inside the map; `entries` must therefore be at least 1 when
    // there are pixels.
    for (int i = 0; i < width * height; ++i)
        tga.push_back(static_cast<uint8_t>(i % entries));
    return tga;
}

// Takes the bytes by value and scrambles that copy, so the caller's picture stays plain and can be
// changed and scrambled again. The string is built from a range, which keeps zero bytes.
std::string Scrambled(std::vector<uint8_t> bytes)
{
    ScrambleTextureFont(bytes.data(), bytes.size());
    return std::string(bytes.begin(), bytes.end());
}

TEST(TgaFontTest, WidthsComeFromTheBuiltInTable)
{
    CTgaFont font;
    // Three digits of 7 make 21. In the next line four digits make 28, and the comma's 4 brings it
    // to 32.
    EXPECT_EQ(font.GetTextExtent(u"123"), (TextExtent{21, 13}));
    EXPECT_EQ(font.GetTextExtent(u"1,234"), (TextExtent{32, 13}));
    EXPECT_EQ(font.GetTextExtent(u"-1.5%"), (TextExtent{7 + 7 + 7 + 7 + 13, 13}));
    // An empty string still has the height of a line, while a null one has no size at all.
    EXPECT_EQ(font.GetTextExtent(u""), (TextExtent{0, 13}));
    EXPECT_EQ(font.GetTextExtent(nullptr), (TextExtent{0, 0}));
    // Japanese and control codes measure as "*".
    EXPECT_EQ(font.GetTextExtent(u"駅"), (TextExtent{8, 13}));
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, \x012
    // would be one character.
    EXPECT_EQ(font.GetTextExtent(u"1\n\t\x01" "2"), (TextExtent{7 + 8 + 8 + 8 + 7, 13}));
    EXPECT_EQ(font.GetCharSize(u' '), (TextExtent{3, 13}));
    EXPECT_EQ(font.GetCharSize(u'\0'), (TextExtent{8, 13}));
    EXPECT_EQ(font.GetCharSize(0xFFFF), (TextExtent{8, 13}));
    // The last code with a width of its own; 0xFFFF above falls back to the 8 of "*".
    EXPECT_EQ(font.GetCharSize(127), (TextExtent{13, 13}));
}

TEST(TgaFontTest, GlyphCells)
{
    CTgaFont font;
    // A cell's number is the code less 32, counted along rows of 16 cells of 16 x 16 texels. These
    // hold before a texture is loaded.
    const TgaGlyphRect space = font.GetGlyphRect(u' ');
    EXPECT_EQ(space.Left, 0);
    EXPECT_EQ(space.Top, 0);
    const TgaGlyphRect a = font.GetGlyphRect(u'A'); // 33: column 1, row 2
    EXPECT_EQ(a.Left, 16);
    EXPECT_EQ(a.Top, 32);
    EXPECT_EQ(a.Right, 32);
    EXPECT_EQ(a.Bottom, 48);
    // 127 - 32 = 95: column 15, row 5, the bottom right cell of a 256 x 96 sheet.
    const TgaGlyphRect last = font.GetGlyphRect(127);
    EXPECT_EQ(last.Left, 240);
    EXPECT_EQ(last.Bottom, 96);
}

TEST(TgaFontTest, ScramblingUndoesItself)
{
    std::vector<uint8_t> bytes(1000);
    // 7 is odd, so the low byte of i * 7 runs through all 256 values before it repeats.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    const std::vector<uint8_t> original = bytes;
    ScrambleTextureFont(bytes.data(), bytes.size());
    size_t same = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        same += bytes[i] == original[i];
    // Without this check a scramble that changed nothing would pass the round trip below. Some
    // bytes may stay the same by chance, hence a limit and not zero.
    EXPECT_LT(same, 20u);
    ScrambleTextureFont(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, original);
}

TEST(TgaFontTest, TheGeneratedSheetLoads)
{
    RecordingTextureFontDevice device;
    CTgaFont font(&device);
    ASSERT_TRUE(LoadTgaFont(DOVRIN_RUN_DIR "/Data/fm.bin", &font));
    ASSERT_NE(device.Made, nullptr);
    EXPECT_EQ(font.GetTexture(), device.Made);
    EXPECT_EQ(font.GetTextureWidth(), 256);
    EXPECT_EQ(font.GetTextureHeight(), 96);
    EXPECT_EQ(font.GetCellWidth(), 16);
    EXPECT_EQ(font.GetCellHeight(), 16);

    // White glyphs on nothing: the space cell is empty, each digit has ink
    // that stays within its advance (past the cell's clear first column).
    auto alpha = [&](int x, int y) { return device.Made->Texels[static_cast<size_t>(y) * 256 + x] >> 24; };
    // The space is cell 0, so its texels are the sheet's first 16 columns and rows and need no
    // offset.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(alpha(x, y), 0u);
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        const TgaGlyphRect cell = font.GetGlyphRect(digit);
        int ink = 0;
        for (int y = cell.Top; y < cell.Bottom; ++y)
            for (int x = cell.Left; x < cell.Right; ++x) {
                const uint32_t texel = device.Made->Texels[static_cast<size_t>(y) * 256 + x];
                if (texel >> 24) {
                    ++ink;
                    EXPECT_EQ(texel & 0xFFFFFF, 0xFFFFFFu);
                    // Ink may reach column 7. The next digit's cell starts 7 further on and its
                    // own ink one after that, at column 8 of this cell, so ink there would run
                    // into it.
                    EXPECT_LT(x - cell.Left, 1 + 7) << char(digit);
                }
            }
        EXPECT_GT(ink, 10) << char(digit);
    }
    // Every printable character has ink, and the outermost texels of every
    // cell are clear: a quad drawn scaled samples half a texel past its cell,
    // and must find nothing of the neighbouring glyphs there.
    for (char16_t code = 33; code < 127; ++code) {
        const TgaGlyphRect cell = font.GetGlyphRect(code);
        int ink = 0;
        // Counts the inner 14 x 14 texels only; the border is checked separately below.
        for (int y = cell.Top + 1; y < cell.Bottom - 1; ++y)
            for (int x = cell.Left + 1; x < cell.Right - 1; ++x)
                ink += alpha(x, y) != 0;
        EXPECT_GT(ink, 0) << char(code);
        // One index walks all four edges together, which works because cells are as wide as they
        // are high.
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(alpha(cell.Left + i, cell.Top), 0u) << char(code);
            EXPECT_EQ(alpha(cell.Left + i, cell.Bottom - 1), 0u) << char(code);
            EXPECT_EQ(alpha(cell.Left, cell.Top + i), 0u) << char(code);
            EXPECT_EQ(alpha(cell.Right - 1, cell.Top + i), 0u) << char(code);
        }
    }
}

TEST(TgaFontTest, PicturesAreReadBottomRowFirst)
{
    TempDir dir;
    dir.Write("fm.bin", Scrambled(Picture(2, 2)));
    RecordingTextureFontDevice device;
    CTgaFont font(&device);
    ASSERT_TRUE(LoadTgaFont(dir.File("fm.bin").c_str(), &font));
    // Stored rows: bottom (0, 1), top (2, 3); 32-bit entries as they stand.
    EXPECT_EQ(device.Made->Texels, (std::vector<uint32_t>{0x82302002, 0x83302003, 0x80302000, 0x81302001}));

    // A 24-bit entry has no alpha of its own and comes out opaque, 0xFF. The same font is loaded
    // again, and Made now points to the newer texture.
    dir.Write("fm24.bin", Scrambled(Picture(2, 1, 3, 24)));
    ASSERT_TRUE(LoadTgaFont(dir.File("fm24.bin").c_str(), &font));
    EXPECT_EQ(device.Made->Texels, (std::vector<uint32_t>{0xFF302000, 0xFF302001}));
}

TEST(TgaFontTest, DamagedPicturesAreRefused)
{
    // 18 bytes of header, 16 of map (4 entries of 4) and 12 of pixels: 46 in all, with nothing to
    // spare, so losing one byte already cuts the pixels short.
    const std::vector<uint8_t> good = Picture(4, 3);
    auto with = [&](size_t offset, std::initializer_list<uint8_t> bytes) {
        std::vector<uint8_t> b = good;
        size_t i = offset;
        for (uint8_t v : bytes)
            b[i++] = v;
        return b;
    };
    struct Case {
        const char* What;
        std::vector<uint8_t> Bytes;
    };
    // The patched cases change one header field each and leave the rest valid, so a refusal can be
    // put down to that field. 257 entries are one more than an 8-bit index can reach; a width of
    // 0x0FFF asks for 4095 x 3 pixels where 12 are stored; 255 map entries need 1020 bytes.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 17)},
        {"pixels cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"image id", with(0, {1})},
        {"no colour map", with(1, {0})},
        {"true-colour picture", with(2, {2})},
        {"run-length picture", with(2, {9})},
        {"colour map of 257 entries", with(5, {0x01, 0x01})},
        {"colour map of no entries", with(5, {0, 0})},
        {"16-bit map entries", with(7, {16})},
        {"16-bit pixels", with(16, {16})},
        {"no width", with(12, {0, 0})},
        {"no height", with(14, {0, 0})},
        {"picture larger than the file", with(12, {0xFF, 0x0F})},
        {"map larger than the file", with(5, {0xFF, 0x00})},
    };
    TempDir dir;
    for (const auto& c : cases) {
        dir.Write("fm.bin", Scrambled(c.Bytes));
        // A new device for each case: Made staying null then shows that this very picture was
        // refused before a texture was asked for.
        RecordingTextureFontDevice device;
        CTgaFont font(&device);
        EXPECT_FALSE(LoadTgaFont(dir.File("fm.bin").c_str(), &font)) << c.What;
        EXPECT_EQ(font.GetTexture(), nullptr) << c.What;
        EXPECT_EQ(device.Made, nullptr) << c.What;
    }
}

TEST(TgaFontTest, FilesOfTheBufferSizeOrMoreAreRefused)
{
    TempDir dir;
    RecordingTextureFontDevice device;
    CTgaFont font(&device);
    // A valid picture padded to exactly one byte less than the buffer loads;
    // one byte more does not.
    std::vector<uint8_t> bytes = Picture(4, 3);
    // The zeros follow the last pixel, so the load also shows that bytes after the picture do no
    // harm.
    bytes.resize(kTgaFontMaxFileSize - 1, 0);
    dir.Write("fm.bin", Scrambled(bytes));
    EXPECT_TRUE(LoadTgaFont(dir.File("fm.bin").c_str(), &font));
    bytes.push_back(0);
    dir.Write("fm.bin", Scrambled(bytes));
    EXPECT_FALSE(LoadTgaFont(dir.File("fm.bin").c_str(), &font));
    // The font held a texture from the first load; the refused one leaves it with none.
    EXPECT_EQ(font.GetTexture(), nullptr);
    EXPECT_FALSE(LoadTgaFont(dir.File("missing.bin").c_str(), &font));
}

TEST(TgaFontTest, WithoutATextureNothingIsDrawnButMeasuringHolds)
{
    TempDir dir;
    dir.Write("fm.bin", Scrambled(Picture(4, 3)));
    RecordingTextureFontDevice failing;
    // The file itself is good, so the load can fail only where the texture is made.
    failing.Fail = true;
    CTgaFont font(&failing);
    EXPECT_FALSE(LoadTgaFont(dir.File("fm.bin").c_str(), &font));
    EXPECT_FALSE(font.DrawText(u"12", 0, 0, 0xFFFFFFFF, 1, 1));
    EXPECT_TRUE(failing.Quads.empty());
    EXPECT_EQ(font.GetTextExtent(u"12"), (TextExtent{14, 13}));

    CTgaFont noDevice;
    // The same good file is refused by a font that has no device to make a texture on.
    EXPECT_FALSE(LoadTgaFont(dir.File("fm.bin").c_str(), &noDevice));
}

TEST(TgaFontTest, TheManagerDrawsQuadsOneACharacter)
{
    TempDir dir(true);
    std::filesystem::create_directories("Data");
    std::filesystem::copy_file(DOVRIN_RUN_DIR "/Data/fm.bin", "Data/fm.bin");
    RecordingTextureFontDevice device;
    CTextureFontManager manager;
    EXPECT_EQ(manager.GetTextExtent(0, u"12"), (TextExtent{0, 0})); // no font yet
    manager.SetDevice(&device);
    manager.CreateFont();
    CTgaFont* font = manager.GetFont(0);
    ASSERT_NE(font, nullptr);
    manager.CreateFont(); // once only
    EXPECT_EQ(manager.GetFont(0), font);

    ASSERT_TRUE(manager.DrawText(0, u"12駅", 100, 50, 0x80FF0000, 2, 2));
    ASSERT_EQ(device.Quads.size(), 3u);
    // The corners run top left, top right, bottom left, bottom right. At scale 2 the first quad
    // goes from 100 - 0.5 to 99.5 + 16 * 2 = 131.5, and the next starts a scaled advance of 7 * 2
    // further on, at 113.5.
    const auto& one = device.Quads[0];
    // 32 x 32 quads from half a pixel up and left, 14 pixels a digit.
    EXPECT_EQ(one[0].X, 99.5f);
    EXPECT_EQ(one[0].Y, 49.5f);
    EXPECT_EQ(one[3].X, 131.5f);
    EXPECT_EQ(one[3].Y, 81.5f);
    EXPECT_EQ(one[0].Z, 0.0f);
    EXPECT_EQ(one[0].Rhw, 1.0f);
    EXPECT_EQ(one[2].Colour, 0x80FF0000u);
    EXPECT_EQ(one[0].U, 16 / 256.0f); // "1" is cell 17: column 1, row 1
    EXPECT_EQ(one[0].V, 16 / 96.0f);
    EXPECT_EQ(one[1].U, 2 * 16 / 256.0f);
    EXPECT_EQ(one[2].V, 32 / 96.0f);
    EXPECT_EQ(device.Quads[1][0].X, 113.5f);
    // The kanji is drawn as "*" (cell 10).
    EXPECT_EQ(device.Quads[2][0].X, 127.5f);
    EXPECT_EQ(device.Quads[2][0].U, 10 * 16 / 256.0f);
    EXPECT_EQ(device.Quads[2][0].V, 0.0f);
    EXPECT_EQ(device.Textures[0], font->GetTexture());

    EXPECT_EQ(manager.GetTextExtent(0, u"1,234"), (TextExtent{32, 13}));
    EXPECT_EQ(manager.GetTextExtent(0, nullptr), (TextExtent{0, 0}));
    // Only font 0 exists; another index measures as nothing and draws nothing, with no error
    // beyond the result.
    EXPECT_EQ(manager.GetTextExtent(1, u"1"), (TextExtent{0, 0}));
    EXPECT_FALSE(manager.DrawText(1, u"1", 0, 0, 0, 1, 1));
    EXPECT_FALSE(manager.DrawText(0, nullptr, 0, 0, 0, 1, 1));
    device.Quads.clear();
    // An empty string counts as drawn though it makes no quad, unlike the null one above.
    EXPECT_TRUE(manager.DrawText(0, u"", 0, 0, 0, 1, 1));
    EXPECT_TRUE(device.Quads.empty());

    // The manager leaves its font to the end of the process; this one is
    // the test's.
    delete font;
}

// A second graphics session in the same process: the font goes with the
// first device's texture and is made again on the next device.
TEST(TgaFontTest, TheManagerReleasesAndRemakesTheFontOnANewDevice)
{
    TempDir dir(true);
    std::filesystem::create_directories("Data");
    std::filesystem::copy_file(DOVRIN_RUN_DIR "/Data/fm.bin", "Data/fm.bin");
    RecordingTextureFontDevice first;
    RecordingTextureFontDevice second;
    CTextureFontManager manager;
    manager.ReleaseFont(); // nothing held: no effect
    EXPECT_EQ(manager.GetFont(0), nullptr);

    manager.SetDevice(&first);
    manager.CreateFont();
    ASSERT_NE(manager.GetFont(0), nullptr);
    EXPECT_EQ(first.LiveTextures, 1);
    manager.ReleaseFont();
    // The release destroys the texture at once, so the first device must still be alive here.
    EXPECT_EQ(first.LiveTextures, 0);
    EXPECT_EQ(manager.GetFont(0), nullptr);
    EXPECT_FALSE(manager.DrawText(0, u"1", 0, 0, 0, 1, 1));
    // With no font at all even measuring gives nothing; a font that merely lacks its texture still
    // measures, as the next test shows.
    EXPECT_EQ(manager.GetTextExtent(0, u"123"), (TextExtent{0, 0}));

    manager.SetDevice(&second);
    manager.CreateFont();
    ASSERT_NE(manager.GetFont(0), nullptr);
    EXPECT_EQ(second.LiveTextures, 1);
    ASSERT_TRUE(manager.DrawText(0, u"12", 0, 0, 0xFFFFFFFF, 1, 1));
    EXPECT_TRUE(first.Quads.empty());
    ASSERT_EQ(second.Quads.size(), 2u);
    EXPECT_EQ(second.Textures[0], manager.GetFont(0)->GetTexture());
    manager.ReleaseFont();
    EXPECT_EQ(second.LiveTextures, 0);
}

TEST(TgaFontTest, WithoutTheFileTheManagerKeepsAnEmptyFont)
{
    TempDir dir(true);
    RecordingTextureFontDevice device;
    CTextureFontManager manager;
    manager.SetDevice(&device);
    // No sheet was written, so the load fails, yet the font object is kept: drawing is refused
    // while the widths, 3 * 7 = 21, still come from the built-in table.
    manager.CreateFont();
    ASSERT_NE(manager.GetFont(0), nullptr);
    EXPECT_FALSE(manager.DrawText(0, u"1", 0, 0, 0, 1, 1));
    EXPECT_EQ(manager.GetTextExtent(0, u"123"), (TextExtent{21, 13}));
    delete manager.GetFont(0);
}

} // namespace
