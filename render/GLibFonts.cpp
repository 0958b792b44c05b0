// The bitmap fonts of the graphics library object.
#include "render/GLib.h"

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
