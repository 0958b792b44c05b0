// Bitmap font figures: making a font file from an installed font (what a
// first start pays for each missing font), loading it, the run-length coding
// of one glyph page, and the text work of every frame: measuring, wrapping a
// paragraph into a box, and finding the character under a caret position.

#include "render/BitmapFont.h"
#include "render/BitmapFontFile.h"
#include "render/BitmapFontGenerator.h"
#include "render/BitmapFontSetup.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A folder of its own with "Data\bmf\" and a character list of printable
// ASCII, kana and the first 1,024 unified ideographs (several pages at the
// largest Japanese font's size), entered for the benchmark's run.
class FontFolder {
public:
    FontFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "dovrin-bench-XXXXXX").string();
        m_Path = ::mkdtemp(pattern.data()) ? pattern : std::string();
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(m_Path);
        std::filesystem::create_directories("Data/bmf");
        std::vector<char16_t> list;
        for (char16_t c = 0x20; c < 0x7F; ++c)
            list.push_back(c);
        for (char16_t c = 0x3041; c <= 0x30FE; ++c)
            list.push_back(c);
        for (char16_t c = 0x4E00; c < 0x4E00 + 1024; ++c)
            list.push_back(c);
        std::ofstream out("Data/bmf/un01.bin", std::ios::binary);
        for (char16_t c : list) {
            out.put(static_cast<char>(c & 0xFF));
            out.put(static_cast<char>(c >> 8));
        }
    }
    ~FontFolder()
    {
        std::filesystem::current_path(m_Previous);
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }

    // Makes the font of record 0 (the 15-pixel gothic on 512-pixel pages).
    static bool Generate()
    {
        BitmapFontWorkspace workspace;
        return GenerateBitmapFont(workspace, g_BitmapFontRecords[0]);
    }
    static std::string Path() { return std::string("Data\\bmf\\") + g_BitmapFontRecords[0].FontFile; }

private:
    std::string m_Path;
    std::filesystem::path m_Previous;
};

// A sink that makes empty page objects and counts the quads it is given.
class CountingSink : public IBitmapFontSink {
public:
    std::unique_ptr<IFontTexture> CreatePageTexture(int, const uint8_t*) override
    {
        return std::make_unique<IFontTexture>();
    }
    void BeginGlyphBatch() override {}
    void EndGlyphBatch() override {}
    void PushTextSamplerStates() override {}
    void PopTextSamplerStates() override {}
    void SetGlyphTexture(IFontTexture*) override { ++Binds; }
    void DrawGlyphQuad(const BitmapGlyphQuad& quad) override
    {
        benchmark::DoNotOptimize(quad.X[0]);
        ++Quads;
    }

    int64_t Binds = 0;
    int64_t Quads = 0;
};

const char16_t* const kMixedLine = u"計測が終わりました。 The benchmark has ended: 1,234 frames in 47 seconds.";

std::u16string Paragraph()
{
    std::u16string text;
    for (int i = 0; i < 8; ++i)
        text += std::u16string(kMixedLine) + u" ";
    return text;
}

// Makes the font file in the folder and, with a font given, loads it; false
// with the benchmark skipped when either fails.
bool PrepareFont(benchmark::State& state, CBitmapFont* font = nullptr, IBitmapFontSink* sink = nullptr)
{
    if (!FontFolder::Generate()) {
        state.SkipWithError("no installed font stands for the record's face");
        return false;
    }
    if (font && !font->LoadFont(FontFolder::Path().c_str(), sink)) {
        state.SkipWithError("the font does not load");
        return false;
    }
    return true;
}

void BM_GenerateBitmapFont(benchmark::State& state)
{
    FontFolder folder;
    for (auto _ : state)
        if (!FontFolder::Generate()) {
            state.SkipWithError("no installed font stands for the record's face");
            return;
        }
}
BENCHMARK(BM_GenerateBitmapFont)->Unit(benchmark::kMillisecond);

void BM_LoadBitmapFont(benchmark::State& state)
{
    FontFolder folder;
    if (!PrepareFont(state))
        return;
    CountingSink sink;
    CBitmapFont font;
    for (auto _ : state)
        if (!font.LoadFont(FontFolder::Path().c_str(), &sink)) {
            state.SkipWithError("the font does not load");
            return;
        }
    state.counters["pages"] = font.GetPageCount();
}
BENCHMARK(BM_LoadBitmapFont)->Unit(benchmark::kMillisecond);

// One 512 x 512 page of the generated font, encoded and decoded.
void BM_BitmapFontPageCoding(benchmark::State& state)
{
    FontFolder folder;
    if (!PrepareFont(state))
        return;
    std::ifstream in("Data/bmf/" + std::string(g_BitmapFontRecords[0].FontFile), std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const BitmapFontHeader header = ParseBitmapFontHeader(file.data());
    size_t position = kBitmapFontHeaderSize + static_cast<size_t>(header.GlyphCount) * kBitmapGlyphRecordSize;
    const uint32_t length = static_cast<uint32_t>(header.PageSize) * header.PageSize;
    std::vector<uint8_t> page;
    if (!DecodeBitmapFontPage(file.data(), file.size(), position, length, page)) {
        state.SkipWithError("the first page does not decode");
        return;
    }
    std::vector<uint8_t> encoded;
    std::vector<uint8_t> decoded;
    for (auto _ : state) {
        encoded.clear();
        if (state.range(0) == 0) {
            EncodeBitmapFontPage(page.data(), page.size(), encoded);
        } else {
            size_t at = kBitmapFontHeaderSize + static_cast<size_t>(header.GlyphCount) * kBitmapGlyphRecordSize;
            DecodeBitmapFontPage(file.data(), file.size(), at, length, decoded);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * length);
}
BENCHMARK(BM_BitmapFontPageCoding)->ArgName("decode")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The per-frame text work on a loaded font: arg 0 measures a line, 1 wraps
// a paragraph into a box and draws it, 2 finds caret positions along a line.
void BM_BitmapFontText(benchmark::State& state)
{
    FontFolder folder;
    CountingSink sink;
    CBitmapFont font;
    if (!PrepareFont(state, &font, &sink))
        return;
    const std::u16string paragraph = Paragraph();
    const TextRect box{0, 0, 380, 400};
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: {
            float width = 0.0f, height = 0.0f;
            font.MeasureText(kMixedLine, 1000.0f, &width, &height, 0);
            benchmark::DoNotOptimize(width);
            break;
        }
        case 1:
            font.DrawTextAligned(box, paragraph.c_str(), kTextAlignCentre);
            break;
        default:
            for (float x = 0.0f; x < 600.0f; x += 37.0f)
                benchmark::DoNotOptimize(font.FitChars(kMixedLine, -1, x));
            break;
        }
    }
    state.counters["quads"] = benchmark::Counter(static_cast<double>(sink.Quads), benchmark::Counter::kAvgIterations);
    state.counters["binds"] = benchmark::Counter(static_cast<double>(sink.Binds), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BitmapFontText)->ArgName("work")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
