#include "GenSky.h"
#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The resource package of the sky textures ("models\xpr\sky").
constexpr int kSkyPackage = 7;
// Keeps the cloud deck's texture coordinates finite down to the domes' rims.
constexpr float kDeckBias = 0.2f;

// ---------------------------------------------------------------------------
// Domes

// How a dome is shaped and textured. The sky pass scales the domes by 5
// (a far plane of 900) and draws them with a far plane of 3000, so they stay
// within 600 units of the eye.
struct DomeShape {
    float Radius;   // across
    float Height;   // up to the top
    float Lowest;   // elevation of the lower rim, radians (below the horizon)
    int Slices;
    int Stacks;
    // Texture coordinates: the clouds lie on a flat deck over the eye, so
    // that they draw together toward the horizon (`Repeats`: how often the
    // texture repeats out to 45 degrees up); the stars wrap round the dome,
    // `Repeats` times round and twice from the horizon to the top.
    bool Flat;
    float Repeats;
    float Offset;
};

XWriteFile Dome(const DomeShape& shape, const std::string& texture)
{
    XWriteMesh mesh;
    mesh.Name = "Dome";
    XWriteMaterial material;
    material.TextureFileName = texture;
    mesh.Materials.push_back(material);

    for (int s = 0; s <= shape.Stacks; ++s) {
        const float t = shape.Lowest + (kPi / 2 - shape.Lowest) * static_cast<float>(s) / shape.Stacks;
        for (int i = 0; i <= shape.Slices; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / shape.Slices;
            const Vector3 p{shape.Radius * std::cos(t) * std::sin(a), shape.Height * std::sin(t),
                            shape.Radius * std::cos(t) * std::cos(a)};
            mesh.Positions.push_back(p);
            const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            mesh.Normals.push_back(Vector3{-p.x / length, -p.y / length, -p.z / length});
            if (shape.Flat) {
                // Where the way from the eye meets the deck; kept finite at
                // the horizon and below it.
                const float deck = shape.Repeats * (0.7071f + kDeckBias) / 0.7071f / (p.y / length + kDeckBias);
                mesh.TexCoords.push_back(
                    {shape.Offset + p.x / length * deck, shape.Offset + p.z / length * deck});
            }
            else
                mesh.TexCoords.push_back({shape.Repeats * static_cast<float>(i) / shape.Slices,
                                          2.0f * (kPi / 2 - t) / (kPi / 2)});
        }
    }
    // Two triangles a quad, each turned to face the eye at the centre: the
    // device draws faces whose corners run clockwise on the screen.
    const uint32_t row = static_cast<uint32_t>(shape.Slices + 1);
    auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 &pa = mesh.Positions[a], &pb = mesh.Positions[b], &pc = mesh.Positions[c];
        const Vector3 ab{pb.x - pa.x, pb.y - pa.y, pb.z - pa.z}, ac{pc.x - pa.x, pc.y - pa.y, pc.z - pa.z};
        const Vector3 n{ab.y * ac.z - ab.z * ac.y, ab.z * ac.x - ab.x * ac.z, ab.x * ac.y - ab.y * ac.x};
        const float area = n.x * n.x + n.y * n.y + n.z * n.z;
        if (area <= 1e-6f)
            return; // the corners meet at the top
        // Seen from the eye, clockwise corners give a normal toward it.
        const bool towardEye = n.x * pa.x + n.y * pa.y + n.z * pa.z < 0.0f;
        mesh.Faces.push_back(towardEye ? std::vector<uint32_t>{a, b, c} : std::vector<uint32_t>{a, c, b});
        mesh.FaceNormals.push_back(mesh.Faces.back());
        mesh.FaceMaterials.push_back(0);
    };
    for (int s = 0; s < shape.Stacks; ++s)
        for (int i = 0; i < shape.Slices; ++i) {
            const uint32_t a = static_cast<uint32_t>(s) * row + static_cast<uint32_t>(i);
            add(a, a + 1, a + row);
            add(a + 1, a + row + 1, a + row);
        }

    XWriteFile file;
    file.Frames.emplace_back();
    XWriteFrame& root = file.Frames[0];
    root.Name = "Root";
    root.HasTransform = true;
    root.Transform = Matrix4::Identity();
    root.Meshes.push_back(std::move(mesh));
    return file;
}

// ---------------------------------------------------------------------------
// Textures

float Smoothstep(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = seed ^ (x * 0x8DA6B343u) ^ (y * 0xD8163841u);
    h ^= h >> 13;
    h *= 0x85EBCA6Bu;
    h ^= h >> 16;
    return h;
}

// Value noise over a lattice of `period` x `period` cells that wraps, so the
// picture repeats without a seam; u and v from 0 to 1.
float TileNoise(float u, float v, int period, uint32_t seed)
{
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto corner = [&](int cx, int cy) {
        const uint32_t wx = static_cast<uint32_t>(((cx % period) + period) % period);
        const uint32_t wy = static_cast<uint32_t>(((cy % period) + period) % period);
        return static_cast<float>(Hash(wx, wy, seed) & 0xFFFF) / 65535.0f;
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * sx;
    const float bottom = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Octaves of tile noise, each twice as fine and half as strong; 0 to 1.
float Clouds(float u, float v, int period, int octaves, uint32_t seed)
{
    float sum = 0.0f, weight = 0.0f, amplitude = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += TileNoise(u, v, period << i, seed + static_cast<uint32_t>(i) * 7919u) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
    }
    return sum / weight;
}

struct CloudLook {
    int Period;       // lattice cells across the texture at the coarsest octave
    int Octaves;
    float Stretch;    // > 1: streaks along u
    float CoverFrom;  // density where the cloud starts
    float CoverTo;    // density where it is thickest
    float MinAlpha;   // the veil between the clouds
    float MaxAlpha;
    int Light;        // grey of the thin edges and tops
    int Dark;         // grey of the thick cores
};

GenImage PaintClouds(const CloudLook& look, uint32_t seed)
{
    constexpr int kSize = 256;
    GenImage image(kSize, kSize, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
            // Streaks: the coarse lattice runs finer across them.
            float density = look.Stretch > 1.0f
                                ? 0.5f * Clouds(u, v, look.Period, look.Octaves, seed) +
                                      0.5f * Clouds(u, v, look.Period * static_cast<int>(look.Stretch), 3, seed + 31)
                                : Clouds(u, v, look.Period, look.Octaves, seed);
            const float cover = Smoothstep(look.CoverFrom, look.CoverTo, density);
            const float alpha = look.MinAlpha + (look.MaxAlpha - look.MinAlpha) * cover;
            const float core = Smoothstep(look.CoverTo, look.CoverTo + 0.15f, density);
            const int grey = static_cast<int>(static_cast<float>(look.Light) +
                                              static_cast<float>(look.Dark - look.Light) * core);
            image.Set(x, y, GenArgb(static_cast<int>(alpha * 255.0f + 0.5f), grey, grey, std::min(255, grey + 6)));
        }
    return image;
}

// A star field: black, the stars in colour and alpha, most faint and a few
// bright ones with a soft edge.
GenImage PaintStars(uint32_t seed)
{
    constexpr int kSize = 512;
    GenImage image(kSize, kSize, 0);
    GenRandom random(seed);
    static const int kTints[4][3] = {{255, 255, 255}, {200, 215, 255}, {255, 240, 205}, {255, 215, 190}};
    auto add = [&](int x, int y, int alpha, const int* tint) {
        x = (x + kSize) % kSize;
        y = (y + kSize) % kSize;
        const uint32_t old = image.Get(x, y);
        const int a = std::max(static_cast<int>(old >> 24), alpha);
        image.Set(x, y, GenArgb(a, tint[0], tint[1], tint[2]));
    };
    for (int i = 0; i < 900; ++i) {
        const int x = random.Below(kSize), y = random.Below(kSize);
        const int* tint = kTints[random.Below(4)];
        const int roll = random.Below(100);
        if (roll < 6) {
            // A bright star with a soft edge.
            add(x, y, 255, tint);
            for (int d = 0; d < 4; ++d)
                add(x + (d == 0) - (d == 1), y + (d == 2) - (d == 3), 150, tint);
            for (int d = 0; d < 4; ++d)
                add(x + (d & 1 ? 1 : -1), y + (d & 2 ? 1 : -1), 70, tint);
        } else if (roll < 35) {
            add(x, y, 200 + random.Below(56), tint);
            add(x + 1, y, 90, tint);
        } else {
            add(x, y, 110 + random.Below(110), tint);
        }
    }
    return image;
}

} // namespace

XWriteFile MakeSkyModel(const std::string& name, GenModelTextures& textures)
{
    const std::string texture = textures.Use(kSkyPackage, name == "sky_star" ? "star.tga" : name + ".tga");
    if (name == "sky_star")
        return Dome({480, 480, -0.2f, 48, 12, false, 8, 0}, texture);
    if (name == "sky01_cloudy")
        return Dome({460, 130, -0.12f, 32, 10, true, 0.5f, 0.37f}, texture);
    if (name == "sky02_cloudy")
        return Dome({520, 200, -0.12f, 32, 10, true, 0.4f, 0.11f}, texture);
    if (name == "sky02")
        return Dome({540, 230, -0.12f, 32, 10, true, 0.35f, 0.73f}, texture);
    return Dome({500, 160, -0.12f, 32, 10, true, 0.6f, 0.0f}, texture);
}

bool PaintSkyTexture(const std::string& name, GenImage* image)
{
    const uint32_t seed = GenHash(name.c_str());
    if (name == "star.tga") {
        *image = PaintStars(seed);
        return true;
    }
    // Fair weather: scattered white cumulus, clear between them.
    if (name == "sky01.tga") {
        *image = PaintClouds({4, 5, 1.0f, 0.54f, 0.70f, 0.0f, 0.95f, 252, 232}, seed);
        return true;
    }
    // Thin high cloud in streaks.
    if (name == "sky02.tga") {
        *image = PaintClouds({2, 4, 8.0f, 0.45f, 0.75f, 0.0f, 0.55f, 245, 230}, seed);
        return true;
    }
    // The high overcast of bad weather: a grey veil, thicker in places.
    if (name == "sky02_cloudy.tga") {
        *image = PaintClouds({3, 5, 1.0f, 0.30f, 0.70f, 0.85f, 0.98f, 190, 155}, seed);
        return true;
    }
    // Low broken cloud, dark in its cores.
    if (name == "sky01_cloudy.tga") {
        *image = PaintClouds({5, 5, 1.0f, 0.40f, 0.60f, 0.0f, 0.97f, 165, 110}, seed);
        return true;
    }
    return false;
}
