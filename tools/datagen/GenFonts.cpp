// The fonts' data: the two character lists the program renders its bitmap
// fonts from on first start ("Data\bmf\un01.bin", "un02.bin"), and the glyph
// sheet of the texture font ("Data\fm.bin"). The bitmap fonts themselves are
// not written here: the program makes them from the installed fonts.
#include "DataGenStep.h"

#include "platform/PlatCodePage.h"
#include "platform/PlatFont.h"
#include "platform/PlatPath.h"
#include "render/BitmapFontAdvances.h"
#include "ui/TgaFont.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// Kanji of the interface's built-in texts (messages, window texts, captions,
// names of structures and trains, error texts), and those every date, time
// and amount needs. Texts that bring new kanji add them here.
const char* const kInterfaceKanji =
    "一万上下不与両中丸乗了予事二交京人今他付代以件休会位低住佐体何余作使価保信修個候借値停債像億兆先光入全八"
    "公共内円再冬出分切列初別利到制刷券刻削前劇力加効動勤勾化北区十南単印却去参反収取口可台右号合同名向告周品"
    "員商営器回囲図固圏園在地均坦型基堤報場境売変夏夕外多夜大天失妨始娯子字存季学宅完定実客害容宿寺対専将小少"
    "居展属層山岐岳岸崎川巡工左差市布帯帰平年幹広序店度延建式引張当形彩影待後得御復心必応忠念急性息情意態慮成"
    "戸戻所手払承技投折択押拡持指探接推描損搭撤操支放敗教数整敷文料斜断新方施旅族既日昇明易春時普景晴暴曇曜曲"
    "更書最月有望期木未末本材村来東板林枚果架柄柱校株格桁森検業楽概標模樹橋機次止正残段毎比気水氷江池決油沿況"
    "泉法波津活浜海消済渓温測港源準灯点為無版牧物特状狭率王現球理環生産用田町画畑番発登益監盤目直相着督石研破"
    "硝碕確礎示社神秋秘称移程税種稼積穴空窓竣端競第箇算節範簡粉約紙索累細終経継続総線編縦繰置美能脚自舎舗航船"
    "良色花草荘菓落薬藤行街表裕製西要規覧観角解言計記設証評話詳認語説読課調諸警護谷負貨貫買貸費貼資質購赤走起"
    "超越足距跡路踏車転載輸農辺込近返追送透通速造連進遊運過道達違遠適選郊部郵都配金鉄銀銘録鐵長門開間関防降限"
    "院除陸階隔際障集雑離難雨雪電露面音響頂項順額願類食館首駅騰骨高黒"
    // Weekdays, numerals and units of dates, times and amounts.
    "日月火水木金土曜年時分秒〇三四五六七九百千円週";

// Symbols of the interface texts beside kana and full-width letters.
const char* const kInterfaceSymbols = "　、。〃々〆〇〈〉《》「」『』【】〔〕〜・ー"
                                      "→←↑↓○●◎△▲▽▼□■◇◆★☆※×÷±°℃♪…‥“”‘’";

void AddRange(std::set<char16_t>& set, char16_t first, char16_t last)
{
    for (char32_t c = first; c <= last; ++c)
        set.insert(static_cast<char16_t>(c));
}

// The first level of the JIS kanji (Shift-JIS rows 0x889F to 0x9872): the
// kanji of everyday names, so that what a player types into a name field is
// drawn.
void AddFirstLevelKanji(std::set<char16_t>& set)
{
    for (unsigned lead = 0x88; lead <= 0x98; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const unsigned code = lead * 256 + trail;
            if (trail == 0x7F || code < 0x889F || code > 0x9872)
                continue;
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string unit = PlatSjisToUtf16(std::string_view(bytes, 2));
            if (unit.size() == 1 && unit[0] >= 0x4E00 && unit[0] <= 0x9FFF)
                set.insert(unit[0]);
        }
    }
}

void AddText(std::set<char16_t>& set, const char* utf8)
{
    for (char16_t c : PlatUtf8ToUtf16(utf8))
        set.insert(c);
}

// The Western characters every font has: printable ASCII and the further
// characters the Latin fonts carry widths for.
void AddWestern(std::set<char16_t>& set)
{
    AddRange(set, 0x0020, 0x007E);
    for (char32_t c = 0x00A0; c <= 0x20AC; ++c)
        if (FindExtraAdvanceCode(static_cast<char16_t>(c)) >= 0)
            set.insert(static_cast<char16_t>(c));
}

bool WriteCharacterList(const char* path, const std::set<char16_t>& set)
{
    std::vector<uint8_t> bytes;
    for (char16_t c : set) {
        bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    FILE* file = PlatFOpen(path, "wb");
    if (!file) {
        std::fprintf(stderr, "datagen: cannot write %s\n", path);
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

bool GenerateCharacterLists()
{
    if (!PlatMakeDirectories("Data\\bmf"))
        return false;

    // The Japanese fonts: Western characters, kana, full-width forms and the
    // interface's kanji and symbols.
    std::set<char16_t> japanese;
    AddWestern(japanese);
    AddRange(japanese, 0x3041, 0x3096); // hiragana
    AddRange(japanese, 0x309B, 0x309E);
    AddRange(japanese, 0x30A1, 0x30FE); // katakana, middle dot, prolonged sound mark
    AddRange(japanese, 0xFF01, 0xFF5E); // full-width forms
    AddText(japanese, kInterfaceSymbols);
    AddText(japanese, kInterfaceKanji);
    AddFirstLevelKanji(japanese);

    // The Latin fonts and the small gothic of numbers and labels.
    std::set<char16_t> western;
    AddWestern(western);

    return WriteCharacterList("Data\\bmf\\un01.bin", japanese) && WriteCharacterList("Data\\bmf\\un02.bin", western);
}

// The texture font's glyph sheet: 16 x 6 cells of 16 x 16 pixels for the
// codes 32 to 127, white with the coverage as alpha, each glyph centred on
// the advance the program's width table gives it. The outermost texels of
// every cell stay clear: a scaled glyph's quad samples half a texel past its
// cell under linear filtering, which would otherwise show a sliver of the
// neighbouring glyph at the quad's edge.
bool GenerateTextureFont()
{
    constexpr int kWidth = 256;
    constexpr int kHeight = 96;
    constexpr int kBaseline = 11;
    constexpr int kGuard = 1;

    PlatFontRequest request;
    request.FaceName = "DejaVu Sans";
    request.CharHeight = 11;
    request.Weight = 400;
    request.Antialiased = true;
    std::unique_ptr<PlatFont> font = PlatFont::Open(request);
    if (!font) {
        std::fprintf(stderr, "datagen: no font for the texture font\n");
        return false;
    }

    CTgaFont widths;
    std::vector<uint8_t> sheet(static_cast<size_t>(kWidth) * kHeight, 0); // rows top first
    for (char16_t code = 33; code < 127; ++code) {
        PlatGlyphImage image;
        if (!font->RenderGlyph(code, image))
            continue;
        const TgaGlyphRect cell = widths.GetGlyphRect(code);
        const int advance = widths.GetCharSize(code).Width;
        // The ink starts right of the guard column, a glyph that would
        // reach into it moved right.
        const int inkX = std::max(cell.Left + kGuard + (advance - image.Advance) / 2 + image.Left,
                                  cell.Left + kGuard);
        for (int y = 0; y < image.Rows; ++y) {
            const int py = cell.Top + kBaseline - image.Top + y;
            if (py < cell.Top + kGuard || py >= cell.Bottom - kGuard)
                continue;
            for (int x = 0; x < image.Width; ++x) {
                const int px = inkX + x;
                if (px < cell.Left + kGuard || px >= cell.Right - kGuard)
                    continue;
                sheet[static_cast<size_t>(py) * kWidth + px] = image.Coverage[static_cast<size_t>(y) * image.Width + x];
            }
        }
    }

    // An uncompressed colour-mapped TGA: 256 entries of 32 bits (blue, green,
    // red, alpha), white with alpha i; 8-bit indices, rows bottom first.
    std::vector<uint8_t> tga = {
        0, 1, 1, 0, 0, 0, 1, 32, 0, 0, 0, 0,
        static_cast<uint8_t>(kWidth), static_cast<uint8_t>(kWidth >> 8),
        static_cast<uint8_t>(kHeight), static_cast<uint8_t>(kHeight >> 8),
        8, 8,
    };
    for (int i = 0; i < 256; ++i) {
        tga.insert(tga.end(), {255, 255, 255, static_cast<uint8_t>(i)});
    }
    for (int row = kHeight - 1; row >= 0; --row)
        tga.insert(tga.end(), sheet.begin() + static_cast<ptrdiff_t>(row) * kWidth,
                   sheet.begin() + static_cast<ptrdiff_t>(row + 1) * kWidth);
    ScrambleTextureFont(tga.data(), tga.size());

    if (!PlatMakeDirectories("Data"))
        return false;
    FILE* file = PlatFOpen("Data\\fm.bin", "wb");
    if (!file) {
        std::fprintf(stderr, "datagen: cannot write Data\\fm.bin\n");
        return false;
    }
    const bool ok = std::fwrite(tga.data(), 1, tga.size(), file) == tga.size();
    return std::fclose(file) == 0 && ok;
}

} // namespace

DOVRIN_DATAGEN_STEP(300, "bitmap font character lists", GenerateCharacterLists);
DOVRIN_DATAGEN_STEP(310, "texture font", GenerateTextureFont);
