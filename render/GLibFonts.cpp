// The bitmap fonts of the graphics library object.
#include "render/GLib.h"

int GLib::LoadBitmapFonts()
{
    return ::LoadBitmapFonts(m_BitmapFonts, &m_FontSink) ? 1 : 0;
}

void GLib::ReleaseBitmapFonts()
{
    ::ReleaseBitmapFonts(m_BitmapFonts);
}

CBitmapFont* GLib::GetBitmapFont(int index) const
{
    if (index < 0 || index >= kBitmapFontCount)
        return nullptr;
    return m_BitmapFonts.Fonts[static_cast<size_t>(index)].get();
}
