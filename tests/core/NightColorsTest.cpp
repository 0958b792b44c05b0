/*
 * Checks the lookup of packed night colours and the loading of their table from Data/night.dat.
 * Both tests start by copying the defaults into the shared table g_NightColors, since both go on
 * to change it.
 */
#include "WeatherFixture.h"

#include "support/TempDir.h"

#include <string>

namespace {

using NightColorsTest = WeatherFixture;

TEST_F(NightColorsTest, PacksAlphaRedGreenBlueAndWrapsTheIndex)
{
    std::memcpy(g_NightColors, kDefaultNightColors, sizeof(g_NightColors));
    const struct {
        int Index;
        uint32_t Color;
    } cases[] = {
        {0, 0xE0B28643u}, {1, 0xE0B28C54u}, {5, 0xE09C9C64u}, {7, 0xE0A29748u},
        {8, 0xE0B28643u}, {15, 0xE0A29748u}, {-1, 0xE0A29748u}, {-8, 0xE0B28643u},
    };
    // The index wraps around eight colours, negative values included: 8 reads colour 0, -1 reads
    // colour 7.
    for (const auto& c : cases)
        EXPECT_EQ(GetNightColor(c.Index), c.Color) << c.Index;

    // Each byte goes to its own place.
    const uint8_t bytes[4] = {0x11, 0x22, 0x33, 0x44};
    // Colour 3 starts at byte 12. Its fourth byte, 0x44, becomes the top byte of the result and
    // the first three follow below it in order.
    std::memcpy(&g_NightColors[3 * 4], bytes, 4);
    EXPECT_EQ(GetNightColor(3), 0x44112233u);
}

TEST_F(NightColorsTest, AMissingOrShortFileKeepsTheColours)
{
    std::memcpy(g_NightColors, kDefaultNightColors, sizeof(g_NightColors));
    TempDir dir(true);
    const struct {
        const char* Name;
        bool Write;
        std::string Bytes;
        bool Taken;
    } cases[] = {
        {"missing", false, "", false},
        {"empty", true, "", false},
        {"header only", true, std::string(4, '\0'), false},
        {"one byte short", true, std::string(4, '\0') + std::string(31, '\x55'), false},
        {"whole", true, std::string(4, '\x7F') + std::string(32, '\x66'), true},
        {"longer", true, std::string(4, '\0') + std::string(40, '\x77'), true},
    };
    // A file needs 4 leading bytes and 32 colour bytes: 35 bytes are refused, 36 are taken, and of
    // 44 the last 8 are ignored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::error_code ec;
        std::filesystem::remove("Data/night.dat", ec);
        if (c.Write)
            dir.Write("Data/night.dat", c.Bytes);
        uint8_t before[kNightColorBytes];
        std::memcpy(before, g_NightColors, sizeof(before));
        EXPECT_EQ(LoadNightColors(), c.Taken);
        if (c.Taken) {
            EXPECT_EQ(std::memcmp(g_NightColors, c.Bytes.data() + 4, kNightColorBytes), 0);
        } else {
            EXPECT_EQ(std::memcmp(g_NightColors, before, sizeof(before)), 0);
        }
    }
}

} // namespace
