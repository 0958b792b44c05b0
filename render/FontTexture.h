#pragma once

// A texture that a font owns: a glyph page of a bitmap font or the glyph
// sheet of the texture font. The graphics layer makes it (as its own texture
// type derived from this) and releases it when the font deletes it; the fonts
// only hand it back to the layer that made it.
class IFontTexture {
public:
    virtual ~IFontTexture() = default;
};
