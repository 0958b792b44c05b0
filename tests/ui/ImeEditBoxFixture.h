#pragma once
// The edit box with the sample data's bitmap fonts on the graphics library
// object's recording device, a fake input method, keyboard and clipboard in
// the focus record, and an input state of its own. The text-input target,
// the language, the drag flag and the focus record are given back
// afterwards.
#include "Common/CEffect2D.h"
#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/InputState.h"
#include "platform/PlatInput.h"
#include "render/BitmapFont.h"
#include "ui/ImeEditBox.h"
#include "ui/ImeWindow.h"
#include "ui/UiCommands.h"
#include "ui/UiFocus.h"

#include "UiSpritesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// What the fake input method, keyboard and clipboard hold and were told.
struct FakeImeServices {
    bool Keys[256] = {};
    bool AppActive = true;
    bool Open = false;
    int Cancels = 0;
    std::u16string Clipboard;
    bool RefuseClipboard = false;
    int ClipboardWrites = 0;
    ImeComposition Composition;
    struct Rect {
        int32_t X, Y, Width, Height;
        bool operator==(const Rect&) const = default;
    };
    std::vector<Rect> CaretRects;

    // The services of `this` as the focus record takes them; one fake at a
    // time answers.
    ImeWindow MakeWindow()
    {
        s_Current = this;
        ImeWindow w;
        w.GetOpenStatus = [] { return s_Current->Open; };
        w.SetOpenStatus = [](bool open) { s_Current->Open = open; };
        w.CancelComposition = [] {
            ++s_Current->Cancels;
            s_Current->Composition = ImeComposition{};
        };
        w.GetComposition = [] { return s_Current->Composition; };
        w.SetCaretRect = [](int32_t x, int32_t y, int32_t width, int32_t height) {
            s_Current->CaretRects.push_back({x, y, width, height});
        };
        w.HasClipboardText = [] { return !s_Current->Clipboard.empty(); };
        w.GetClipboardText = [] { return s_Current->Clipboard; };
        w.SetClipboardText = [](const std::u16string& text) {
            if (s_Current->RefuseClipboard)
                return false;
            s_Current->Clipboard = text;
            ++s_Current->ClipboardWrites;
            return true;
        };
        w.IsKeyDown = [](int key) { return key >= 0 && key < 256 && s_Current->Keys[key]; };
        w.IsAppActive = [] { return s_Current->AppActive; };
        return w;
    }

    static inline FakeImeServices* s_Current = nullptr;
};

class ImeEditBoxFixture : public UiSpritesFixture {
protected:
    // The font the box uses for language 0, and its rectangle.
    static constexpr int kFont = 1;
    static constexpr int32_t kLeft = 100;
    static constexpr int32_t kTop = 200;
    static constexpr int32_t kRight = 380;
    static constexpr int32_t kBottom = 224;

    void SetUp() override
    {
        UiSpritesFixture::SetUp();
        m_SavedRecord = GetImeFocus();
        m_Window = Fake.MakeWindow();
        GetImeFocus().Window = &m_Window;
        GetImeFocus().Focused = nullptr;
        m_SavedInput = g_pInputState;
        g_pInputState = &Input;
        m_SavedTarget = g_TextInputTarget;
        m_SavedMaxChars = g_TextInputMaxChars;
        m_SavedLanguage = g_LanguageIndex;
        m_SavedDragging = g_ImeDragging;
        g_LanguageIndex = 0;
        g_ImeDragging = 0;
        g_FrameDeltaMs = 16;
        ASSERT_NE(Font(), nullptr);
        Font()->SetScale(1.0f, 1.0f);
        Font()->SetFontSlot(kFont);
    }
    void TearDown() override
    {
        Box.KillFocus();
        GetImeFocus() = m_SavedRecord;
        FakeImeServices::s_Current = nullptr;
        g_pInputState = m_SavedInput;
        g_TextInputTarget = m_SavedTarget;
        g_TextInputMaxChars = m_SavedMaxChars;
        g_LanguageIndex = m_SavedLanguage;
        g_ImeDragging = m_SavedDragging;
        UiSpritesFixture::TearDown();
    }

    CBitmapFont* Font() const { return Lib->GetBitmapFont(kFont); }
    // The box's line height: the font's full advance at scale 1.
    int32_t LineHeight() const { return static_cast<int32_t>(Font()->GetCellWidth()); }

    // The text-input window opening on `text` with a limit of `maxChars`:
    // the box is reset, placed, loaded and given the focus.
    void Open(const std::u16string& text, int32_t maxChars = 14, bool multiLine = false, int32_t bottom = kBottom)
    {
        Target.assign(std::max<size_t>(text.size(), static_cast<size_t>(maxChars)) + 1, u'\0');
        std::copy(text.begin(), text.end(), Target.begin());
        g_TextInputTarget = Target.data();
        g_TextInputMaxChars = maxChars;
        Box.Reset();
        Box.SetRect(kLeft, kTop, kRight, bottom);
        Box.SetFontIndex(kFont);
        Box.SetMultiLine(multiLine);
        Box.SetText();
        Box.SetFocus();
    }

    // A frame: the pointer at (x, y) with the buttons pressed, held and
    // released in it; the box's update, and its drawing while it is active.
    void Frame(int32_t x, int32_t y, uint8_t pressed = 0, uint8_t held = 0, uint8_t released = 0)
    {
        Input.CursorX = x;
        Input.CursorY = y;
        Input.Pressed = pressed;
        Input.ButtonsHeld = held;
        Input.Released = released;
        Box.Update();
        if (Box.IsActive())
            Box.Draw();
    }
    // A left click at (x, y): pressed in one frame, released in the next.
    void Click(int32_t x, int32_t y)
    {
        Frame(x, y, kInputLeft, kInputLeft);
        Frame(x, y, 0, 0, kInputLeft);
    }
    // A key press with Shift held (or not) as the keyboard reports it.
    void Key(int virtualKey, bool shift = false)
    {
        Fake.Keys[kVkShift] = shift;
        Box.OnKeyDown(virtualKey);
        Fake.Keys[kVkShift] = false;
    }
    // Caret to `start`, then Shift+Right to `end`.
    void Select(int32_t start, int32_t end)
    {
        Key(kVkHome);
        for (int32_t i = 0; i < start; ++i)
            Key(kVkRight);
        for (int32_t i = start; i < end; ++i)
            Key(kVkRight, true);
    }

    // Width in whole pixels of the first `count` units of `text` in the
    // box's font (0 for none).
    int32_t Width(const std::u16string& text, int32_t count) const
    {
        if (count <= 0)
            return 0;
        return static_cast<int32_t>(Font()->MeasureString(text.c_str(), count));
    }
    // Screen x of the boundary before unit `k` of the box's text (single
    // line).
    int32_t TextX(int32_t k) const { return Box.GetOriginX() + Width(Box.GetText(), k); }

    // The filled rectangles drawn, with their colour (glyph quads left out).
    struct BoxFill {
        int32_t X, Y, Width, Height;
        uint32_t Argb;
        bool operator==(const BoxFill&) const = default;
    };
    std::vector<BoxFill> BoxFills() const
    {
        std::vector<BoxFill> out;
        for (const GfxDrawRecord& d : Draws()) {
            if (d.Call.A != kPrimTriangleStrip || IsGlyph(d))
                continue;
            const std::array<float, 4> b = BoundsOf(d);
            out.push_back({static_cast<int32_t>(b[0]), static_cast<int32_t>(b[1]), static_cast<int32_t>(b[2] - b[0]),
                           static_cast<int32_t>(b[3] - b[1]), ArgbOf(d.State.PixelConstants[0])});
        }
        return out;
    }
    std::vector<BoxFill> BoxFillsIn(uint32_t argb) const
    {
        std::vector<BoxFill> out;
        for (const BoxFill& f : BoxFills())
            if (f.Argb == argb)
                out.push_back(f);
        return out;
    }
    // The glyphs drawn: the pen position and the text colour.
    struct DrawnGlyph {
        int32_t X, Y;
        uint32_t Argb;
        size_t Order; // index among all draws
    };
    std::vector<DrawnGlyph> Glyphs() const
    {
        std::vector<DrawnGlyph> out;
        const std::vector<GfxDrawRecord>& draws = Draws();
        for (size_t i = 0; i < draws.size(); ++i) {
            const GfxDrawRecord& d = draws[i];
            if (d.Call.A != kPrimTriangleStrip || !IsGlyph(d))
                continue;
            const std::array<float, 4> b = BoundsOf(d);
            out.push_back({static_cast<int32_t>(b[0] + 0.5f), static_cast<int32_t>(b[1] + 0.5f),
                           ArgbOf(d.State.PixelConstants[1]), i});
        }
        return out;
    }
    size_t CountGlyphsIn(uint32_t argb) const
    {
        const std::vector<DrawnGlyph> glyphs = Glyphs();
        return static_cast<size_t>(
            std::count_if(glyphs.begin(), glyphs.end(), [argb](const DrawnGlyph& g) { return g.Argb == argb; }));
    }
    // The index among all draws of the first fill of the rectangle and
    // colour (the draw count when there is none).
    size_t FillOrder(const BoxFill& fill) const
    {
        const std::vector<GfxDrawRecord>& draws = Draws();
        for (size_t i = 0; i < draws.size(); ++i) {
            const GfxDrawRecord& d = draws[i];
            if (d.Call.A != kPrimTriangleStrip || IsGlyph(d))
                continue;
            const std::array<float, 4> b = BoundsOf(d);
            const BoxFill f{static_cast<int32_t>(b[0]), static_cast<int32_t>(b[1]), static_cast<int32_t>(b[2] - b[0]),
                            static_cast<int32_t>(b[3] - b[1]), ArgbOf(d.State.PixelConstants[0])};
            if (f == fill)
                return i;
        }
        return draws.size();
    }

    FakeImeServices Fake;
    CInputState Input;
    std::vector<char16_t> Target;
    CImeEditBox Box;

private:
    // Glyphs sample a font page; fills have the 1 x 1 white texture or none.
    static bool IsGlyph(const GfxDrawRecord& d)
    {
        return d.State.Textures[0] != nullptr && d.State.Textures[0]->GetWidth() > 1;
    }
    static uint32_t ArgbOf(const std::array<float, 4>& c)
    {
        const auto byte = [](float f) { return static_cast<uint32_t>(f * 255.0f + 0.5f); };
        return byte(c[3]) << 24 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2]);
    }

    ImeWindow m_Window;
    ImeFocusRecord m_SavedRecord;
    CInputState* m_SavedInput = nullptr;
    char16_t* m_SavedTarget = nullptr;
    int32_t m_SavedMaxChars = 0;
    int32_t m_SavedLanguage = 0;
    uint8_t m_SavedDragging = 0;
};
