/*
 * Owns the single texture font through a raw pointer: creating fills the empty slot, releasing
 * empties it, and drawing and measuring refuse any slot but 0.
 */
#include "ui/TextureFontManager.h"

#include <new>

void CTextureFontManager::CreateFont()
{
    if (m_Fonts[0])
        return;
    CTgaFont* font = new (std::nothrow) CTgaFont(m_Device);
    if (!font)
        return;
    // The result is dropped on purpose: a font that failed to load keeps the slot and still
    // measures text, and another attempt needs ReleaseFont first.
    LoadTgaFont("Data\\fm.bin", font);
    m_Fonts[0] = font;
}

void CTextureFontManager::ReleaseFont()
{
    delete m_Fonts[0];
    m_Fonts[0] = nullptr;
}

bool CTextureFontManager::DrawText(int32_t slot, const char16_t* text, float x, float y, uint32_t colour,
                                   float scaleX, float scaleY)
{
    if (!text || slot != 0 || !m_Fonts[0] || !m_Fonts[0]->GetTexture())
        return false;
    return m_Fonts[0]->DrawText(text, x, y, colour, scaleX, scaleY);
}

TextExtent CTextureFontManager::GetTextExtent(int32_t slot, const char16_t* text) const
{
    if (!text || slot != 0 || !m_Fonts[0])
        return {};
    return m_Fonts[0]->GetTextExtent(text);
}

CTextureFontManager* GetTextureFontManager()
{
    static CTextureFontManager manager;
    return &manager;
}
