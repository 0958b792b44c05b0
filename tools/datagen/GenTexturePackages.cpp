// The textures of the resource packages that no model names: package 0
// ("Resource", in "Data\xpr.bin") with the particles' and the terrain's
// textures. The interface's pictures in the texture archive
// "Data\texture.bin" (package 1) are GenUiTextures.cpp's.
#include "DataGenStep.h"
#include "GenArchives.h"
#include "GenTga.h"

#include "render/ResourcePackageNames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kXprArchive = "Data\\xpr.bin";

int Clamp255(float v) { return std::clamp(static_cast<int>(v + 0.5f), 0, 255); }

// A round glow: full colour in the middle, the alpha falling off to the rim.
GenImage PaintGlow(int size, int r, int g, int b, float core)
{
    GenImage image(size, size, 0);
    const float centre = (static_cast<float>(size) - 1.0f) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) - centre) / centre;
            const float dy = (static_cast<float>(y) - centre) / centre;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1.0f)
                continue;
            const float a = d < core ? 1.0f : 1.0f - (d - core) / (1.0f - core);
            image.Set(x, y, GenArgb(Clamp255(255.0f * a * a), r, g, b));
        }
    return image;
}

// Tileable value noise of a 128-pixel texture: lattice values repeat with
// the texture, so that the terrain's textures wrap without seams.
class TerrainNoise {
public:
    explicit TerrainNoise(uint32_t seed)
    {
        GenRandom random(seed);
        for (float& v : m_Lattice)
            v = static_cast<float>(random.Below(1024)) / 1023.0f;
    }
    // 0..1 at (x, y) in pixels with `cells` lattice cells across the texture.
    float At(float x, float y, int cells) const
    {
        const float fx = x * static_cast<float>(cells) / kSize, fy = y * static_cast<float>(cells) / kSize;
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = Smooth(fx - static_cast<float>(x0)), ty = Smooth(fy - static_cast<float>(y0));
        const auto v = [&](int i, int j) {
            return m_Lattice[static_cast<size_t>(((j % cells + cells) % cells) * 64 + ((i % cells + cells) % cells))];
        };
        const float a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * tx;
        const float b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * tx;
        return a + (b - a) * ty;
    }
    // Four octaves from `cells` lattice cells up.
    float Fractal(float x, float y, int cells) const
    {
        float sum = 0.0f, weight = 0.5f, total = 0.0f;
        for (int octave = 0; octave < 4 && cells <= 64; ++octave, cells *= 2, weight *= 0.5f) {
            sum += At(x, y, cells) * weight;
            total += weight;
        }
        return sum / total;
    }

    static constexpr float kSize = 128.0f;

private:
    static float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
    float m_Lattice[64 * 64];
};

struct PaintRgb {
    float R, G, B;
};

PaintRgb MixRgb(const PaintRgb& a, const PaintRgb& b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

// A terrain texture: a base colour broken up by large patches of a second
// colour, a third colour where the patches run highest (rock, blossom,
// bare soil), and a fine grain over all.
struct TerrainPaint {
    PaintRgb Base, Patch, Accent;
    float AccentFrom; // the patch value above which the accent shows
    float Grain;      // strength of the fine grain, 0..1
    uint32_t Seed;
};

GenImage PaintTerrain(const TerrainPaint& paint)
{
    constexpr int kSize = 128;
    GenImage image(kSize, kSize, 0xFF000000u);
    const TerrainNoise large(paint.Seed), fine(paint.Seed * 7919u + 13u);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const float patch = large.Fractal(fx, fy, 4);
            PaintRgb c = MixRgb(paint.Base, paint.Patch, (patch - 0.35f) * 2.5f);
            if (patch > paint.AccentFrom)
                c = MixRgb(c, paint.Accent, (patch - paint.AccentFrom) * 8.0f);
            const float grain = 1.0f + (fine.Fractal(fx, fy, 16) - 0.5f) * paint.Grain;
            image.Set(x, y, GenArgb(255, Clamp255(c.R * grain), Clamp255(c.G * grain), Clamp255(c.B * grain)));
        }
    return image;
}

// The grid drawn over the terrain: opaque lines on the cell edges, the rest
// clear.
GenImage PaintGrid()
{
    GenImage image(64, 64, 0);
    const uint32_t line = GenArgb(255, 255, 255, 255);
    image.Fill(0, 0, 64, 1, line);
    image.Fill(0, 0, 1, 64, line);
    return image;
}

bool AddPackageTextures()
{
    CPackFileWriter& xpr = DataGenArchive(kXprArchive);
    const std::string resource = std::string(g_ResourcePackageNames[0]) + "\\";
    struct Named {
        const char* Name;
        GenImage Image;
    };
    const Named package0[] = {
        {"snow.tga", PaintGlow(32, 255, 255, 255, 0.35f)},
        {"keikoku.tga", PaintGlow(32, 255, 40, 30, 0.25f)},
        // Grass of the ground, with drier patches and bare soil.
        {"_sn_tn_earth.tga", PaintTerrain({{92, 134, 58}, {70, 108, 44}, {132, 116, 78}, 0.68f, 0.35f, 1})},
        // Snow on the ground.
        {"_s_tn_earth.tga", PaintTerrain({{238, 242, 248}, {214, 222, 236}, {196, 204, 220}, 0.7f, 0.12f, 2})},
        // Slopes in spring: young grass, rock, a few blossoming bushes.
        {"_h_tn_mountain.tga", PaintTerrain({{104, 138, 64}, {122, 116, 96}, {214, 168, 190}, 0.66f, 0.4f, 3})},
        // In summer: dark woods and rock.
        {"_n_tn_mountain.tga", PaintTerrain({{62, 100, 46}, {46, 78, 36}, {118, 112, 98}, 0.62f, 0.45f, 4})},
        // In autumn: coloured leaves and rock.
        {"_a_tn_mountain.tga", PaintTerrain({{158, 108, 48}, {176, 72, 36}, {120, 110, 96}, 0.64f, 0.45f, 5})},
        // In winter: bare soil and rock.
        {"_f_tn_mountain.tga", PaintTerrain({{118, 102, 82}, {96, 86, 74}, {140, 136, 128}, 0.6f, 0.4f, 6})},
        // Snow on the slopes, with rock showing through.
        {"_s_tn_mountain.tga", PaintTerrain({{232, 236, 244}, {206, 214, 228}, {128, 126, 124}, 0.66f, 0.2f, 7})},
        // Sand of the shore and the sea bed, darker where it is wet.
        {"tn_sea.tga", PaintTerrain({{204, 188, 140}, {176, 160, 118}, {150, 140, 112}, 0.7f, 0.25f, 8})},
        {"line_grid.tga", PaintGrid()},
    };
    for (const Named& texture : package0)
        if (!xpr.AddFile(resource + texture.Name, texture.Image.EncodeTga())) {
            std::fprintf(stderr, "datagen: cannot add %s%s to %s\n", resource.c_str(), texture.Name, kXprArchive);
            return false;
        }
    return true;
}

bool GenerateTexturePackages()
{
    return AddPackageTextures();
}

} // namespace

DOVRIN_DATAGEN_STEP(520, "texture packages", GenerateTexturePackages);
