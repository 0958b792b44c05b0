#pragma once
#include "ui/TgaFont.h"

// The texture fonts of the program: one slot, filled by the world load. The
// font's texture belongs to the graphics device it was made on: ReleaseFont
// gives it back while that device lives, and CreateFont then makes it again
// on the next device.
class CTextureFontManager {
public:
    CTextureFontManager() = default;
    CTextureFontManager(const CTextureFontManager&) = delete;
    CTextureFontManager& operator=(const CTextureFontManager&) = delete;
    // Leaves a font still held to the end of the process: its texture may
    // belong to a device already gone, so it is not released here.
    virtual ~CTextureFontManager() = default;

    // The device the font's texture is made on and drawn through; set by the
    // graphics layer before CreateFont.
    void SetDevice(ITextureFontDevice* device) { m_Device = device; }

    // When slot 0 is empty: makes the font, loads it from "Data\fm.bin" and
    // keeps it whether or not it loaded. Reports nothing.
    void CreateFont();
    // Deletes the font of slot 0 with its texture; the slot is empty after
    // and CreateFont fills it again. The font's texture must still be alive
    // or detached by its device (the graphics device detaches its textures
    // when it goes).
    void ReleaseFont();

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
