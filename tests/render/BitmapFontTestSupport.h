#pragma once
#include "render/BitmapFontFile.h"
#include "render/BitmapFontSink.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A sink that keeps what a bitmap font hands it: the pages it made and every
// call in order.
class RecordingBitmapFontSink : public IBitmapFontSink {
public:
    struct Page : IFontTexture {
        int Id = 0;
        int Size = 0;
        std::vector<uint8_t> Coverage;
    };
    struct DrawnGlyph {
        int Page;
        BitmapGlyphQuad Quad;
    };

    std::unique_ptr<IFontTexture> CreatePageTexture(int size, const uint8_t* coverage) override
    {
        if (FailPage >= 0 && PagesMade == FailPage)
            return nullptr;
        auto page = std::make_unique<Page>();
        page->Id = PagesMade++;
        page->Size = size;
        page->Coverage.assign(coverage, coverage + static_cast<size_t>(size) * size);
        Pages.push_back(page.get());
        return page;
    }
    void BeginGlyphBatch() override { Calls.push_back("begin"); }
    void EndGlyphBatch() override { Calls.push_back("end"); }
    void PushTextSamplerStates() override { Calls.push_back("push"); }
    void PopTextSamplerStates() override { Calls.push_back("pop"); }
    void SetGlyphTexture(IFontTexture* page) override
    {
        Bound = static_cast<Page*>(page);
        Calls.push_back("texture " + std::to_string(Bound ? Bound->Id : -1));
    }
    void DrawGlyphQuad(const BitmapGlyphQuad& quad) override
    {
        Calls.push_back("quad");
        Drawn.push_back({Bound ? Bound->Id : -1, quad});
    }

    // Pages stay owned by the font; these pointers are valid while it holds
    // them.
    std::vector<Page*> Pages;
    int PagesMade = 0;
    int FailPage = -1;
    Page* Bound = nullptr;
    std::vector<std::string> Calls;
    std::vector<DrawnGlyph> Drawn;
};

// Builds bitmap font files for tests with the engine's own encoder.
struct TestFontFile {
    BitmapFontHeader Header{0, 64, 1, 8, 10, 8, 6};
    std::vector<BitmapGlyphRecord> Records;
    // One coverage image per page; empty pages are made blank.
    std::vector<std::vector<uint8_t>> Pages;

    // Adds a glyph in the next free cell; flag bit 0 for codes below U+0100
    // as the generator sets it.
    void Add(char16_t code, int flags = -1)
    {
        const uint32_t perPage = static_cast<uint32_t>(Header.Columns) * Header.Rows;
        const uint32_t index = static_cast<uint32_t>(Records.size());
        BitmapGlyphRecord r;
        r.Code = code;
        r.Page = static_cast<uint8_t>(index / perPage);
        r.Column = static_cast<uint8_t>(index % perPage % Header.Columns);
        r.Row = static_cast<uint8_t>(index % perPage / Header.Columns);
        r.Flags = static_cast<uint8_t>(flags >= 0 ? flags : (code < 0x100 ? kGlyphHalfWidth : 0));
        Records.push_back(r);
    }
    void AddText(const std::u16string& text)
    {
        for (char16_t c : text)
            Add(c);
    }

    std::string Bytes() const
    {
        BitmapFontHeader header = Header;
        header.GlyphCount = static_cast<uint32_t>(Records.size());
        std::vector<uint8_t> out;
        StoreBitmapFontHeader(header, out);
        for (const auto& r : Records)
            StoreBitmapGlyphRecord(r, out);
        const size_t side = Header.PageSize;
        for (uint32_t p = 0; p < BitmapFontPageCount(header); ++p) {
            std::vector<uint8_t> page(side * side, 0);
            if (p < Pages.size())
                page = Pages[p];
            EncodeBitmapFontPage(page.data(), page.size(), out);
        }
        return std::string(out.begin(), out.end());
    }
};
