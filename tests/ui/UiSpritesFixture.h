/*
 * Lets tests draw interface parts without a window and then inspect what reached the device. SetUp
 * saves the global tables, puts them into a known state and installs FakeLookup, which makes a
 * texture for a name registered with AddPicture when the drawing code asks for one. Drawing adds
 * records to the device's log, and VerticesOf, BoundsOf and Fills turn these into positions and
 * colours a test can compare. TearDown takes the lookup away before it restores the tables and
 * releases the textures.
 */
#pragma once
// Interface parts drawn headless: the graphics library object on a
// recording device, the interface textures looked up in a fake package of
// plain textures of the asked sizes, and the part table, windows and
// interface state saved and restored around each test.
#include "core/GameClockState.h"
#include "platform/GfxDevice.h"
#include "render/GLib.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/UiSprites.h"
#include "ui/UiTextures.h"

#include "render/GLibFixture.h"
#include "support/KeptGlobals.h"
#include "support/KeptSavedState.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

struct UiSpriteVertex {
    float X, Y, U, V;
};

class UiSpritesFixture : public GLibFixture {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

public:
    // The drawn quad's bounds: left, top, right, bottom.
    static std::array<float, 4> BoundsOf(const GfxDrawRecord& record)
    {
        // The start values are inverted so that the first vertex replaces all four. A record
        // without vertices keeps them, giving left 1e9 and right -1e9, a negative width.
        std::array<float, 4> b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const UiSpriteVertex& v : VerticesOf(record)) {
            b[0] = std::min(b[0], v.X);
            b[1] = std::min(b[1], v.Y);
            b[2] = std::max(b[2], v.X);
            b[3] = std::max(b[3], v.Y);
        }
        return b;
    }
    static std::vector<UiSpriteVertex> VerticesOf(const GfxDrawRecord& record)
    {
        const GfxVertexBuffer* buffer = record.State.Streams[0].Buffer;
        std::vector<UiSpriteVertex> out;
        // A draw with nothing bound to stream 0 yields an empty list, so callers check for that
        // before indexing.
        if (!buffer)
            return out;
        const uint32_t count = GfxVertexCount(record.Call.A, record.Call.C);
        // Call.B counts in vertices, not bytes, so it is added after the cast to SpriteVertex.
        const auto* v = reinterpret_cast<const SpriteVertex*>(buffer->GetData()) + record.Call.B;
        for (uint32_t i = 0; i < count; ++i)
            out.push_back({v[i].X, v[i].Y, v[i].U, v[i].V});
        return out;
    }

protected:
    void SetUp() override
    {
        // The pointer, command and sound state the parts' hit tests and
        // dispatchers write.
        m_KeptInput.Keep(g_UiCommand, g_UiHoverPart, g_PointerX, g_PointerY, g_WheelCode, g_PointerMode, g_HeldPart,
                         g_PrevHeldPart, g_PointerBusy, g_PendingUiSound, g_UiDrag, g_UiInputFrame, g_SatelliteMapPose,
                         g_pfnIsSelectedTrainBeingPlaced);
        GLibFixture::SetUp();
        Lib = MakeInitialised();
        ASSERT_NE(Lib, nullptr);
        std::memcpy(m_SavedParts, g_UiParts, sizeof g_UiParts);
        std::memcpy(m_SavedTextures, g_UiTextures, sizeof g_UiTextures);
        std::memcpy(m_SavedWindows, g_GameWindows, sizeof g_GameWindows);
        m_SavedClock = g_GameClock;
        m_SavedDelta = g_FrameDeltaMs;
        m_SavedWidth = g_UiScreenWidth;
        m_SavedHeight = g_UiScreenHeight;
        // A zero size marks an entry as not loaded yet, so the first draw in a test asks the
        // lookup again instead of using a size left by an earlier test.
        for (UiTextureEntry& entry : g_UiTextures)
            entry.Width = entry.Height = 0;
        for (GameWindowRecord& w : g_GameWindows)
            w.open = 0;
        g_UiScreenWidth = 1024;
        g_UiScreenHeight = 768;
        g_UiDrawOffsetX = 0;
        g_UiDrawOffsetY = 0;
        ResetUiInputState();
        // Set before the lookup is installed, because FakeLookup reaches the test object only
        // through this pointer.
        s_Fixture = this;
        SetUiTextureLookup(FakeLookup);
        // Drops the calls made during setup, so that Draws starts out empty for the test body.
        g_pD3DDevice->ClearCallLog();
    }
    void TearDown() override
    {
        SetUiTextureLookup(nullptr);
        s_Fixture = nullptr;
        ResetUiInputState();
        std::memcpy(g_UiParts, m_SavedParts, sizeof g_UiParts);
        std::memcpy(g_UiTextures, m_SavedTextures, sizeof g_UiTextures);
        std::memcpy(g_GameWindows, m_SavedWindows, sizeof g_GameWindows);
        g_GameClock = m_SavedClock;
        g_FrameDeltaMs = m_SavedDelta;
        g_UiScreenWidth = m_SavedWidth;
        g_UiScreenHeight = m_SavedHeight;
        g_UiDrawOffsetX = 0;
        g_UiDrawOffsetY = 0;
        // The table must let go of its pointers before the loop below releases the textures, or
        // later tests could find dangling ones.
        for (GfxTexture*& texture : g_UiTexturePointers)
            texture = nullptr;
        for (GfxTexture* texture : m_Made)
            texture->Release();
        GLibFixture::TearDown();
    }

    // The package holds `name` with that size from now on.
    void AddPicture(const std::string& name, uint32_t width, uint32_t height) { m_Sizes[name] = {width, height}; }
    void RemovePicture(const std::string& name) { m_Sizes.erase(name); }
    // Every file name asked for, in order.
    const std::vector<std::string>& Lookups() const { return m_Lookups; }
    void ClearLookups() { m_Lookups.clear(); }

    // A part of the given kind drawing texture entry `texture`.
    static UiPart& SetPart(int id, uint8_t kind, int texture, int width, int height, uint8_t owner = 10)
    {
        UiPart& p = g_UiParts[id];
        // Clears the whole record, including hover and hit state from earlier draws; the returned
        // reference is to the live table entry.
        p = UiPart{};
        p.Kind = kind;
        p.OwnerWindow = owner;
        p.LabelItem = -1;
        p.Texture = texture;
        p.Width = width;
        p.Height = height;
        return p;
    }

    // This is the live log: do not hold a reference to a record across further draws or a
    // ClearCallLog.
    const std::vector<GfxDrawRecord>& Draws() const { return g_pD3DDevice->DrawRecords(); }

    // The filled quads drawn (triangle strips), with their colour.
    struct Fill {
        float Left, Top, Right, Bottom;
        uint32_t Argb;
    };
    std::vector<Fill> Fills() const
    {
        std::vector<Fill> out;
        for (const GfxDrawRecord& d : Draws()) {
            if (d.Call.A != kPrimTriangleStrip)
                continue;
            const std::array<float, 4> b = BoundsOf(d);
            const auto& c = d.State.PixelConstants[0];
            // Adding a half rounds to the nearest step: 200 / 255 may come back as 199.99999,
            // which plain truncation would turn into 199. The constants are stored red, green,
            // blue, alpha, hence c[3] in the top byte.
            const auto byte = [](float f) { return static_cast<uint32_t>(f * 255.0f + 0.5f); };
            out.push_back({b[0], b[1], b[2], b[3], byte(c[3]) << 24 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2])});
        }
        return out;
    }

    GLib* Lib = nullptr;

private:
    static GfxTexture* FakeLookup(const char* name)
    {
        UiSpritesFixture* self = s_Fixture;
        // Logged before the search, so names that are not in the package show up in Lookups too.
        self->m_Lookups.emplace_back(name);
        const auto it = self->m_Sizes.find(name);
        if (it == self->m_Sizes.end())
            return nullptr;
        GfxTexture* texture = nullptr;
        if (GfxFailed(g_pD3DDevice->CreateTexture(it->second.first, it->second.second, 1, 0, kFmtA8R8G8B8,
                                                  kPoolManaged, &texture)))
            return nullptr;
        // Every successful lookup makes a new texture, even for a repeated name, and TearDown
        // releases each one once.
        self->m_Made.push_back(texture);
        return texture;
    }

    static inline UiSpritesFixture* s_Fixture = nullptr;
    std::map<std::string, std::pair<uint32_t, uint32_t>> m_Sizes;
    std::vector<std::string> m_Lookups;
    std::vector<GfxTexture*> m_Made;
    // The copies in both directions use the byte size of the live tables, so these arrays must
    // have the same extents.
    UiPart m_SavedParts[kUiPartCount];
    UiTextureEntry m_SavedTextures[kUiTextureCount];
    GameWindowRecord m_SavedWindows[kGameWindowCount];
    GameClockState m_SavedClock{};
    int32_t m_SavedDelta = 0;
    int m_SavedWidth = 0;
    int m_SavedHeight = 0;
    KeptGlobals m_KeptInput;
};
