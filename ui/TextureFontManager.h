#pragma once
#include "ui/TgaFont.h"

// The texture fonts of the program: one slot, filled once by the world load
// and kept to the end of the process.
class CTextureFontManager {
public:
    CTextureFontManager() = default;
    CTextureFontManager(const CTextureFontManager&) = delete;
    CTextureFontManager& operator=(const CTextureFontManager&) = delete;
    // Leaves the font and its texture to the end of the process.
    virtual ~CTextureFontManager() = default;

    // The device the font's texture is made on and drawn through; set by the
    // graphics layer before CreateFont.
    void SetDevice(ITextureFontDevice* device) { m_Device = device; }

    // When slot 0 is empty: makes the font, loads it from "Data\fm.bin" and
    // keeps it whether or not it loaded. Reports nothing.
    void CreateFont();

    // Draws the text (null-terminated UTF-16) from the top-left (x, y) in
    // screen pixels. False without drawing for a null text, a slot other
    // than 0, an empty slot or a font without texture.
    bool DrawText(int32_t slot, const char16_t* text, float x, float y, uint32_t colour, float scaleX,
                  float scaleY);
    // Unscaled size of the text; (0, 0) for a null text, a slot other than 0
    // or an empty slot. Needs no texture.
    TextExtent GetTextExtent(int32_t slot, const char16_t* text) const;

    CTgaFont* GetFont(int32_t slot) const { return slot == 0 ? m_Fonts[0] : nullptr; }

private:
    CTgaFont* m_Fonts[1] = {nullptr};
    ITextureFontDevice* m_Device = nullptr;
};

// The program's one manager, made empty on first use.
CTextureFontManager* GetTextureFontManager();
