#pragma once
// Where the ink of interface texts falls, measured on the graphics device of
// a UiGlPageTest: each text is drawn through DrawUiText (the program's own
// fonts, nudges and alignments) in white on a black page, the page is read
// back, and the rectangle of the pixels the text lit is taken, relative to
// the point the text was drawn at. Many texts share a page.
#include "Common/CDirectGraphics.h"
#include "platform/GfxDevice.h"
#include "render/GLib.h"
#include "ui/UiText.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// A rectangle of whole pixels, right and bottom exclusive; empty when
// Right <= Left.
struct InkRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
};

// One way of drawing a text: DrawUiText's size, alignment and scales.
struct TextInkKey {
    std::u16string Text;
    int Size = 4;
    int Alignment = 0;
    float ScaleX = 1.0f, ScaleY = 1.0f;
    bool operator<(const TextInkKey& o) const
    {
        return std::tie(Text, Size, Alignment, ScaleX, ScaleY) <
               std::tie(o.Text, o.Size, o.Alignment, o.ScaleX, o.ScaleY);
    }
};

inline bool operator==(const TextInkKey& a, const TextInkKey& b)
{
    return !(a < b) && !(b < a);
}

class TextInkMeter {
public:
    // Asks for a text's ink; Measure answers every text asked so far.
    void Ask(const TextInkKey& key)
    {
        if (!key.Text.empty() && m_Ink.find(key) == m_Ink.end() &&
            std::find(m_Asked.begin(), m_Asked.end(), key) == m_Asked.end())
            m_Asked.push_back(key);
    }

    // Draws the texts asked for on pages of the device's size; false when a
    // page could not be read back.
    bool Measure()
    {
        GfxDevice* d = g_pD3DDevice;
        if (!d)
            return false;
        size_t next = 0;
        while (next < m_Asked.size()) {
            std::vector<std::pair<TextInkKey, Cell>> page;
            d->BeginScene();
            d->Clear(0, nullptr, kClearTarget | kClearZBuffer, 0xFF000000u, 1.0f, 0);
            d->SetRenderState(kRsAlphaBlendEnable, 1);
            d->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
            d->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
            d->SetRenderState(kRsZEnable, 0);
            d->SetRenderState(kRsZWriteEnable, 0);
            d->SetRenderState(kRsScissorTestEnable, 0);
            const int columns = 2, rows = 11;
            for (int slot = 0; slot < columns * rows && next < m_Asked.size(); ++slot, ++next) {
                const TextInkKey& key = m_Asked[next];
                Cell cell;
                cell.Left = (slot % columns) * kCellWidth;
                cell.Top = (slot / columns) * kCellHeight;
                cell.X = cell.Left + (key.Alignment == 0 ? kMargin
                                      : key.Alignment == 1 ? kCellWidth / 2
                                                           : kCellWidth - kMargin);
                cell.Y = cell.Top + kAbove;
                DrawUiText(cell.X, cell.Y, key.Text.c_str(), key.Alignment, 0xFFFFFF, key.ScaleX, key.ScaleY, 255,
                           key.Size);
                page.emplace_back(key, cell);
            }
            d->EndScene();
            std::vector<uint8_t> pixels;
            uint32_t width = 0, height = 0;
            if (!d->ReadBackBuffer(&pixels, &width, &height) || width < 2 * kCellWidth ||
                height < 11 * kCellHeight)
                return false;
            for (const auto& [key, cell] : page)
                m_Ink[key] = Scan(pixels, width, cell);
        }
        m_Asked.clear();
        return true;
    }

    // The ink of a text drawn at (0, 0) as the key says; empty for a text
    // never measured or that lights nothing.
    InkRect Ink(const TextInkKey& key) const
    {
        const auto it = m_Ink.find(key);
        return it == m_Ink.end() ? InkRect{} : it->second;
    }

private:
    struct Cell {
        int Left = 0, Top = 0, X = 0, Y = 0;
    };
    static constexpr int kCellWidth = 640, kCellHeight = 64, kMargin = 40, kAbove = 16;
    // A pixel counts as ink when a channel is lit past an eighth: the faint
    // edge of the smoothing does not.
    static constexpr int kInkLevel = 32;

    static InkRect Scan(const std::vector<uint8_t>& pixels, uint32_t width, const Cell& cell)
    {
        InkRect ink{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
        for (int y = cell.Top; y < cell.Top + kCellHeight; ++y)
            for (int x = cell.Left; x < cell.Left + kCellWidth; ++x) {
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4];
                if (std::max({p[0], p[1], p[2]}) < kInkLevel)
                    continue;
                ink.Left = std::min(ink.Left, x - cell.X);
                ink.Top = std::min(ink.Top, y - cell.Y);
                ink.Right = std::max(ink.Right, x - cell.X + 1);
                ink.Bottom = std::max(ink.Bottom, y - cell.Y + 1);
            }
        return ink.Right < ink.Left ? InkRect{} : ink;
    }

    std::vector<TextInkKey> m_Asked;
    std::map<TextInkKey, InkRect> m_Ink;
};
