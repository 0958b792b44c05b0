// The recording back end: draws nothing. The device keeps its call log and a
// copy of the state of every draw; render targets are pictures in memory
// that clears fill, so a clear and a read-back can be checked too. What
// draws would send of the constant registers is counted as the OpenGL back
// end sends it: per program, the registers it reads that changed since its
// last draw.
#include "platform/GfxBackend.h"
#include "platform/GfxConstantUpload.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace {

// Holds nothing; it only gives each thread a non-null context to bind.
class RecordingThreadContext : public GfxThreadContext {};

// A picture lives in one of three places: m_TargetTextures for render target textures, the
// surface's own Pixels, or the level data of an ordinary texture. Image finds the right one.
// Clears may still be waiting in m_Fills under the address of that picture, so code that reads a
// picture calls Settle first, and code that replaces or frees one erases its entry.
class RecordingBackend : public GfxBackend {
public:
    RecordingBackend() = default;

    GfxResult Init(const GfxPresentParameters&) override { return kGfxOk; }
    GfxResult Reset(const GfxPresentParameters&) override { return kGfxOk; }

    bool CreateBuffer(GfxBuffer*) override { return true; }
    void UpdateBuffer(GfxBuffer*, uint32_t, uint32_t, bool) override {}

    bool CreateTexture(GfxTexture* texture) override
    {
        // Only render targets get storage here, since the texture keeps no contents for them
        // itself.
        if (texture->IsRenderTarget()) {
            auto& levels = m_TargetTextures[texture];
            levels.resize(texture->GetLevelCount());
            for (uint32_t l = 0; l < texture->GetLevelCount(); ++l) {
                // The cast makes the whole product size_t, so a large level does not overflow 32
                // bits. A level of 256 by 128 at 4 bytes a pixel takes 131072 bytes.
                levels[l].assign(static_cast<size_t>(texture->GetWidth(l)) * texture->GetHeight(l) *
                                     GfxBytesPerPixel(texture->GetFormat()),
                                 0);
                // Clears waiting under this address belong to earlier contents and would otherwise
                // be painted over the fresh zeros.
                m_Fills.erase(&levels[l]);
            }
        }
        return true;
    }
    void UpdateTextureLevel(GfxTexture*, uint32_t) override {}
    bool ReadTextureLevel(GfxTexture* texture, uint32_t level, std::vector<uint8_t>* pixels) override
    {
        std::vector<uint8_t>* image = Image(texture, level);
        if (!image)
            return false;
        // Without this the copy would lack the clears still waiting.
        Settle(image);
        *pixels = *image;
        return true;
    }

    bool CreateSurface(GfxSurface* surface) override
    {
        const GfxSurfaceDesc& d = surface->Desc();
        // Other formats, such as depth, get no pixels; Image returns null for them, so reads fail
        // and writes do nothing.
        if (GfxIsColourFormat(d.Format))
            surface->Pixels().assign(static_cast<size_t>(d.Width) * d.Height * GfxBytesPerPixel(d.Format), 0);
        m_Fills.erase(&surface->Pixels());
        return true;
    }
    bool ReadSurface(GfxSurface* surface, std::vector<uint8_t>* pixels) override
    {
        std::vector<uint8_t>* image = Image(surface);
        if (!image)
            return false;
        Settle(image);
        *pixels = *image;
        return true;
    }
    void WriteSurface(GfxSurface* surface, const std::vector<uint8_t>& pixels) override
    {
        // Data of another size is ignored, and the waiting clears then stay too. When the data
        // fits, it replaces the whole picture, so those clears are dropped; settled later, they
        // would paint over it.
        if (std::vector<uint8_t>* image = Image(surface); image && image->size() == pixels.size()) {
            m_Fills.erase(image);
            *image = pixels;
        }
    }
    bool CreateShader(GfxShader* shader, std::string* error) override
    {
        // Nothing is compiled: the text only has to contain the word main. The error string is
        // written on failure alone.
        if (shader->Source().find("main") == std::string::npos) {
            *error = "no main function";
            return false;
        }
        return true;
    }
    void DestroyResource(GfxResource* resource) override
    {
        if (auto* texture = dynamic_cast<GfxTexture*>(resource)) {
            // The waiting clears go before the levels are freed. Their keys are addresses, and a
            // later picture given the same address would receive them.
            if (auto it = m_TargetTextures.find(texture); it != m_TargetTextures.end()) {
                for (std::vector<uint8_t>& level : it->second)
                    m_Fills.erase(&level);
                m_TargetTextures.erase(it);
            }
        } else if (auto* surface = dynamic_cast<GfxSurface*>(resource)) {
            m_Fills.erase(&surface->Pixels());
        }
    }

    void Clear(const GfxState& state, uint32_t count, const GfxRect* rects, uint32_t flags, uint32_t colour, float,
               uint32_t) override
    {
        // Only the colour of the target is modelled; a clear of depth or stencil alone changes
        // nothing.
        if (!(flags & kClearTarget) || !state.RenderTarget)
            return;
        std::vector<uint8_t>* image = Image(state.RenderTarget);
        const GfxSurfaceDesc& d = state.RenderTarget->Desc();
        const uint32_t bpp = GfxBytesPerPixel(d.Format);
        if (!image || bpp == 0)
            return;
        // The viewport as left, top, right and bottom, with right and bottom exclusive. It bounds
        // every clear, with or without rectangles.
        GfxRect area{static_cast<int32_t>(state.Viewport.X), static_cast<int32_t>(state.Viewport.Y),
                     static_cast<int32_t>(state.Viewport.X + state.Viewport.Width),
                     static_cast<int32_t>(state.Viewport.Y + state.Viewport.Height)};
        // Clears of a picture this back end keeps are kept as rectangles of
        // colour until the picture is read or written: a frame's clears,
        // each covering the last, cost nothing here.
        const GfxTexture* texture = state.RenderTarget->GetTexture();
        // An ordinary texture's bytes can be read through LevelData without passing through
        // Settle, so a clear of one has to be written at once.
        const bool keep = !texture || texture->IsRenderTarget();
        if (!keep)
            Settle(image);
        auto fill = [&](GfxRect r) {
            // Clips to the viewport and the picture. FillRect does not check its bounds, so this
            // is what keeps it inside the pixels: a rectangle from -10 to 50 in a viewport from 0
            // to 100 becomes 0 to 50.
            r.Left = std::max({r.Left, area.Left, 0});
            r.Top = std::max({r.Top, area.Top, 0});
            r.Right = std::min({r.Right, area.Right, static_cast<int32_t>(d.Width)});
            r.Bottom = std::min({r.Bottom, area.Bottom, static_cast<int32_t>(d.Height)});
            if (r.Left >= r.Right || r.Top >= r.Bottom)
                return;
            if (!keep) {
                FillRect(*image, d.Width, bpp, d.Format, colour, r.Left, r.Top, r.Right, r.Bottom);
                return;
            }
            std::vector<Fill>& fills = m_Fills[image];
            // A fill this one covers is gone under it.
            fills.erase(std::remove_if(fills.begin(), fills.end(),
                                       [&](const Fill& f) {
                                           // Only a fill lying wholly inside the new one is
                                           // dropped. One that sticks out stays, and the order of
                                           // the list lets the newer win where they overlap.
                                           // Repeated clears of the full picture therefore leave a
                                           // single entry.
                                           return f.Rect.Left >= r.Left && f.Rect.Top >= r.Top &&
                                                  f.Rect.Right <= r.Right && f.Rect.Bottom <= r.Bottom;
                                       }),
                        fills.end());
            // The layout is stored along with the colour so that Settle can check it against the
            // picture.
            fills.push_back({r, colour, d.Format, d.Width, d.Height, bpp});
            // The ninth fill causes all nine to be written. Settle erases the map entry that the
            // reference fills points to, so it must not be used after this; the next rectangle
            // looks up a new list.
            if (fills.size() > kKeptFills)
                Settle(image);
        };
        // No rectangles means the whole viewport.
        if (count == 0)
            fill(area);
        for (uint32_t i = 0; i < count; ++i)
            fill(rects[i]);
    }

    void Draw(const GfxState& state, const GfxDrawCall&, GfxFrameStats* stats) override
    {
        // A program is a vertex and a pixel program drawn together, as the
        // OpenGL back end links them; each keeps its constants.
        const GfxShader* vertex = state.VertexShader;
        const GfxShader* pixel = state.PixelShader;
        const std::pair<uint64_t, uint64_t> key{vertex ? vertex->Serial : 0, pixel ? pixel->Serial : 0};
        // Draws in a row with the same pair skip the lookup. The null test is needed for the first
        // draw: m_LastKey starts as 0, 0, which is also the key of a draw without programs. The
        // kept pointer stays valid because a std::map does not move its entries and none are
        // erased here.
        if (!m_LastProgram || key != m_LastKey) {
            m_LastKey = key;
            m_LastProgram = &m_Programs[key];
        }
        ProgramConstants& program = *m_LastProgram;
        // The end is exclusive and a register is 16 bytes, four floats. The range 4 to 10 counts
        // as one upload of 96 bytes.
        auto count = [stats](uint32_t begin, uint32_t end) {
            ++stats->ConstantUploads;
            stats->ConstantBytes += (end - begin) * 16u;
        };
        // A missing program is passed as zero registers. Both calls get the same draw serial, but
        // each has its own stamps and changed range.
        program.Vertex.Sync(state.VertexConstantStamps.data(), vertex ? vertex->ConstantRegisters : 0,
                            state.DrawSerial, state.VertexDirtyBegin, state.VertexDirtyEnd, count);
        program.Pixel.Sync(state.PixelConstantStamps.data(), pixel ? pixel->ConstantRegisters : 0,
                           state.DrawSerial, state.PixelDirtyBegin, state.PixelDirtyEnd, count);
    }
    GfxResult Present(GfxSurface*, const GfxRect*, const GfxRect*) override { return kGfxOk; }

    // The caller owns the context and hands it back through DestroyThreadContext.
    GfxThreadContext* CreateThreadContext() override { return new RecordingThreadContext; }
    void DestroyThreadContext(GfxThreadContext* context) override { delete context; }
    bool BindThreadContext(GfxThreadContext* context) override { return context != nullptr; }
    void UnbindThreadContext() override {}
    void LendWindow(GfxThreadContext*) override {}

private:
    static void StorePixel(uint8_t* p, int32_t format, uint32_t c)
    {
        // The colour comes as 0xAARRGGBB. Narrower channels keep their top bits and are not
        // rounded.
        const uint32_t a = c >> 24, r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
        uint16_t v = 0;
        switch (format) {
        case kFmtA8R8G8B8:
        case kFmtX8R8G8B8:
            std::memcpy(p, &c, 4);
            return;
        case kFmtR5G6B5:
            // 0xFFFF8000 gives red 31, green 32 and blue 0, stored as 0xFC00.
            v = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
            break;
        case kFmtA1R5G5B5:
        case kFmtX1R5G5B5:
            // The single alpha bit is set from 128 up. The format without alpha stores that bit as
            // well.
            v = static_cast<uint16_t>(((a >> 7) << 15) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
            break;
        case kFmtA4R4G4B4:
            // 0x80FF4020 becomes 0x8F42, the upper half of each channel.
            v = static_cast<uint16_t>(((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
            break;
        case kFmtA8:
            *p = static_cast<uint8_t>(a);
            return;
        // A format not listed leaves the bytes as they are.
        default:
            return;
        }
        // Copying bytes puts no alignment demand on the pixel's address.
        std::memcpy(p, &v, 2);
    }

    static void FillRect(std::vector<uint8_t>& image, uint32_t width, uint32_t bpp, int32_t format, uint32_t colour,
                         int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        // The rectangle must already lie inside the picture; only an empty one is caught here.
        if (left >= right || top >= bottom)
            return;
        // One row of the colour, copied into every row of the rectangle.
        const size_t rowBytes = static_cast<size_t>(right - left) * bpp;
        // Rows are packed without padding. With a width of 640 and 4 bytes a pixel, top 2 and left
        // 10 start at (2 * 640 + 10) * 4 = 5160.
        uint8_t* firstRow = &image[(static_cast<size_t>(top) * width + left) * bpp];
        for (int32_t x = left; x < right; ++x)
            StorePixel(firstRow + static_cast<size_t>(x - left) * bpp, format, colour);
        const size_t pitch = static_cast<size_t>(width) * bpp;
        for (int32_t y = top + 1; y < bottom; ++y)
            std::memcpy(firstRow + static_cast<size_t>(y - top) * pitch, firstRow, rowBytes);
    }

    // Writes the clears kept for a picture into it, in their order.
    void Settle(std::vector<uint8_t>* image)
    {
        auto it = m_Fills.find(image);
        if (it == m_Fills.end())
            return;
        // The list is moved out before its entry is erased, as the erase would destroy it.
        // Afterwards the picture has nothing waiting.
        const std::vector<Fill> fills = std::move(it->second);
        m_Fills.erase(it);
        for (const Fill& f : fills) {
            // A fill whose layout no longer matches the picture's size is skipped, since its
            // offsets could fall outside the pixels.
            if (image->size() == static_cast<size_t>(f.Width) * f.Height * f.Bpp)
                FillRect(*image, f.Width, f.Bpp, f.Format, f.Colour, f.Rect.Left, f.Rect.Top, f.Rect.Right,
                         f.Rect.Bottom);
        }
    }

    // The returned pointer also serves as the key into m_Fills, so it must be the address of the
    // stored vector and not of a copy.
    std::vector<uint8_t>* Image(GfxTexture* texture, uint32_t level)
    {
        if (texture->IsRenderTarget()) {
            auto it = m_TargetTextures.find(texture);
            return it == m_TargetTextures.end() || level >= it->second.size() ? nullptr : &it->second[level];
        }
        // The texture offers its contents as const only, while clears and writes need to change
        // them. The level is not checked on this path, so it must exist.
        return const_cast<std::vector<uint8_t>*>(&texture->LevelData(level));
    }
    std::vector<uint8_t>* Image(GfxSurface* surface)
    {
        // A surface of a texture level shares the texture's picture; its own Pixels are not used.
        if (surface->GetTexture())
            return Image(surface->GetTexture(), surface->GetLevel());
        return GfxIsColourFormat(surface->Desc().Format) ? &surface->Pixels() : nullptr;
    }

    // The level vectors must stay where they are once clears wait for them, because m_Fills knows
    // them by address.
    std::map<GfxTexture*, std::vector<std::vector<uint8_t>>> m_TargetTextures;
    // Clears not yet written into their pictures: the rectangle, the colour
    // and the picture's layout at the clear; at most kKeptFills a picture.
    struct Fill {
        GfxRect Rect;
        uint32_t Colour;
        int32_t Format;
        uint32_t Width, Height, Bpp;
    };
    // Limits both the list searched at each clear and the work left for Settle.
    static constexpr size_t kKeptFills = 8;
    std::map<const std::vector<uint8_t>*, std::vector<Fill>> m_Fills;
    struct ProgramConstants {
        GfxConstantUpload Vertex, Pixel;
    };
    // By the serials of the vertex and the pixel program (0: none).
    std::map<std::pair<uint64_t, uint64_t>, ProgramConstants> m_Programs;
    // The pair used by the last draw; it means nothing while m_LastProgram is null.
    std::pair<uint64_t, uint64_t> m_LastKey{};
    ProgramConstants* m_LastProgram = nullptr;
};

} // namespace

std::unique_ptr<GfxBackend> GfxCreateRecordingBackend(GfxDevice*)
{
    return std::make_unique<RecordingBackend>();
}
