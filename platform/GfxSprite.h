#pragma once
// Textured rectangles in screen pixels with a 2D transformation: what the
// loading screen draws its pictures with. Between Begin and End it owns the
// device state it needs; End puts back what was there before Begin, so the
// sprite can draw on a device that another thread also uses.
#include "platform/GfxDevice.h"

#include <cstdint>

class GfxSprite {
public:
    // Begin flag: blend the pictures over the target by their alpha.
    static constexpr uint32_t kAlphaBlend = 0x10;

    explicit GfxSprite(GfxDevice* device) : m_Device(device) {}
    ~GfxSprite();
    GfxSprite(const GfxSprite&) = delete;
    GfxSprite& operator=(const GfxSprite&) = delete;

    // Saves the device state the sprite changes and sets its own.
    GfxResult Begin(uint32_t flags);
    // The transformation of the following draws: a 4 x 4 row-vector matrix
    // (rows of four floats, the translation in the fourth row). Identity
    // until set.
    void SetTransform(const float matrix[16]);
    // Draws the part `source` of the texture (null: the whole of level 0),
    // its corner `center` (null: the top-left corner) placed at `position`
    // (null: the origin), then transformed; each texel times `colour`
    // (0xAARRGGBB). Texel centres fall on pixel centres at whole positions.
    GfxResult Draw(GfxTexture* texture, const GfxRect* source, const float center[2], const float position[2],
                   uint32_t colour);
    // Puts back the state that Begin saved.
    GfxResult End();

private:
    void Restore();

    GfxDevice* m_Device;
    bool m_Begun = false;
    float m_Transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    struct Saved {
        uint32_t RenderStates[16] = {};
        uint32_t SamplerStates[5] = {};
        uint32_t StageStates[2][6] = {};
        GfxTexture* Texture = nullptr;
        GfxShader* VertexShader = nullptr;
        GfxShader* PixelShader = nullptr;
        GfxVertexDeclaration* Declaration = nullptr;
        uint32_t Fvf = 0;
    } m_Saved;
};
