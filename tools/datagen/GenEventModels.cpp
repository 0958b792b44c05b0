#include "GenEventModels.h"

#include "math/MatrixMath.h"
#include "math/ScalarMath.h"

#include <cmath>
#include <tuple>
#include <vector>

namespace {

// Resource packages of the event models.
constexpr int kEvSpecial = 4;
constexpr int kEvTruck = 5;
constexpr int kEvCrane = 6;

// Plain colours (no texture) of the painted parts.
constexpr uint32_t kEvWhite = 0xFFF0F0EEu;
constexpr uint32_t kEvSilver = 0xFFC8CCD2u;
constexpr uint32_t kEvGrey = 0xFF808488u;
constexpr uint32_t kEvDark = 0xFF303438u;
constexpr uint32_t kEvGlass = 0xFF28405Au;
constexpr uint32_t kEvRed = 0xFFC02820u;
constexpr uint32_t kEvNavy = 0xFF203A70u;
constexpr uint32_t kEvYellow = 0xFFE8B020u;
constexpr uint32_t kEvBrown = 0xFF7A5030u;

Vector3 EvV(float x, float y, float z) { return Vector3{x, y, z}; }

// The light neutral coat of a package: the colour of a material that uses
// it is the material's own.
const std::string& Paint(GenModelTextures& textures, int package) { return textures.Use(package, "paint.tga"); }

XWriteKey EvKey(uint32_t tick, std::vector<float> values)
{
    XWriteKey key;
    key.Tick = tick;
    key.Values = std::move(values);
    return key;
}

// A rotation key about an axis, stored (w, x, y, z) as the files keep them:
// the reader takes the conjugate.
XWriteKey EvTurnKey(uint32_t tick, float angle, float ax, float ay, float az)
{
    const float s = std::sin(angle / 2), c = std::cos(angle / 2);
    auto r = [](float v) { return std::round(v * 65536.0f) / 65536.0f; };
    return EvKey(tick, {r(c), r(-ax * s), r(-ay * s), r(-az * s)});
}

// A skinned model: every position of a part follows one bone.
struct EvSkinPart {
    std::string Bone;
    size_t First;
    size_t End;
};

XWriteFrame EvBone(const std::string& name, float x, float y, float z)
{
    XWriteFrame frame;
    frame.Name = name;
    frame.HasTransform = true;
    frame.Transform = MatrixTranslation(x, y, z);
    return frame;
}

XWriteFile EvSkinned(const GenMesh& mesh, const std::vector<EvSkinPart>& parts, const std::vector<XWriteFrame>& bones)
{
    XWriteFile file = SingleMesh(mesh, "Body");
    XWriteMesh& written = file.Frames[0].Meshes[0];
    for (const EvSkinPart& part : parts) {
        XWriteSkinWeights weights;
        weights.FrameName = part.Bone;
        for (size_t v = part.First; v < part.End; ++v) {
            weights.Vertices.push_back(static_cast<uint32_t>(v));
            weights.Weights.push_back(1.0f);
        }
        for (const XWriteFrame& bone : bones)
            if (bone.Name == part.Bone)
                weights.Offset = GenInverseTranslation(bone.Transform);
        written.Skin.push_back(weights);
    }
    for (const XWriteFrame& bone : bones)
        file.Frames[0].Children.push_back(bone);
    return file;
}

// A bone swinging about the x axis through its origin: rest, +swing,
// -swing, rest over `period` ticks.
XWriteAnimation EvSwing(const std::string& bone, const Vector3& origin, float swing, uint32_t period, float ax = 1.0f,
                        float az = 0.0f)
{
    XWriteAnimation a;
    a.Name = "Swing" + bone;
    a.FrameName = bone;
    a.Keys.push_back(XWriteAnimationKey{0,
                                        {EvTurnKey(0, 0, ax, 0, az), EvTurnKey(period / 4, swing, ax, 0, az),
                                         EvTurnKey(3 * period / 4, -swing, ax, 0, az), EvTurnKey(period, 0, ax, 0, az)}});
    a.Keys.push_back(XWriteAnimationKey{2, {EvKey(0, {origin.x, origin.y, origin.z}),
                                            EvKey(period, {origin.x, origin.y, origin.z})}});
    return a;
}

// A tube along z from z0 to z1 round (x, y).
void EvTube(GenMesh& m, float x, float y, float z0, float z1, float radius, int segments, uint32_t material)
{
    m.SetTransform(MatrixMultiply(MatrixRotationY(0.5f * kPi), MatrixTranslation(x, y, 0.5f * (z0 + z1))));
    m.LyingCylinder(EvV(0, 0, 0), radius, 0.5f * (z1 - z0), segments, material);
    m.ResetTransform();
}

// A thin plate: the parallelogram centre +- halfU +- halfV seen from both
// sides (normal and its opposite).
void EvPlate(GenMesh& m, const Vector3& centre, const Vector3& halfU, const Vector3& halfV, const Vector3& normal,
             uint32_t material)
{
    m.Face(centre, halfU, halfV, normal, material);
    m.Face(centre, halfU, halfV, EvV(-normal.x, -normal.y, -normal.z), material);
}

// A pointed bow ahead of a hull of half width w between y0 and y1: the hull
// ends at zStart, the stem is at zTip (zTip < zStart).
void EvBow(GenMesh& m, float w, float y0, float y1, float zStart, float zTip, uint32_t side, uint32_t deck)
{
    m.Triangle(EvV(-w, y1, zStart), EvV(0, y1, zTip), EvV(w, y1, zStart), EvV(0, 1, 0), deck);
    const float ym = 0.5f * (y0 + y1), zm = 0.5f * (zStart + zTip), dz = 0.5f * (zTip - zStart);
    m.Face(EvV(-0.5f * w, ym, zm), EvV(0.5f * w, 0, dz), EvV(0, 0.5f * (y1 - y0), 0), EvV(-1, 0, -1), side);
    m.Face(EvV(0.5f * w, ym, zm), EvV(-0.5f * w, 0, dz), EvV(0, 0.5f * (y1 - y0), 0), EvV(1, 0, -1), side);
}

// A row of window strips on both sides of a box-shaped deck.
void EvWindows(GenMesh& m, float halfWidth, float y, float z0, float z1, float height, uint32_t glass)
{
    for (float side : {-1.0f, 1.0f})
        m.Face(EvV(side * (halfWidth + 0.02f), y, 0.5f * (z0 + z1)), EvV(0, 0, 0.5f * (z1 - z0)),
               EvV(0, 0.5f * height, 0), EvV(side, 0, 0), glass);
}

// ---- Aircraft ---------------------------------------------------------------

XWriteFile MakeAirshipBody(GenModelTextures& textures)
{
    GenMesh m;
    const uint32_t skin = m.Material(Paint(textures, kEvSpecial), kEvWhite, 5.0f);
    const uint32_t band = m.Material(Paint(textures, kEvSpecial), kEvRed);
    const uint32_t fin = m.Material(Paint(textures, kEvSpecial), kEvNavy);
    const uint32_t cream = m.Material(Paint(textures, kEvSpecial), 0xFFE8E0C8u);
    const uint32_t glass = m.Material(Paint(textures, kEvSpecial), kEvGlass);
    const uint32_t pod = m.Material(Paint(textures, kEvSpecial), kEvGrey);
    // The envelope, 50 long and 17 across, over the gondola.
    m.Ellipsoid(EvV(0, 12, 0), EvV(8.5f, 8.5f, 25), 18, 10, skin);
    // A painted band along both flanks.
    for (float side : {-1.0f, 1.0f})
        m.Face(EvV(side * 8.45f, 12, -2), EvV(0, 0, 12), EvV(0, 1.2f, 0), EvV(side, 0, 0), band);
    // Four tail fins.
    EvPlate(m, EvV(0, 19.5f, 20.5f), EvV(0, 0, 3.5f), EvV(0, 3.5f, 0), EvV(1, 0, 0), fin);
    EvPlate(m, EvV(0, 4.5f, 20.5f), EvV(0, 0, 3.5f), EvV(0, 3.5f, 0), EvV(1, 0, 0), fin);
    EvPlate(m, EvV(7.5f, 12, 20.5f), EvV(0, 0, 3.5f), EvV(3.5f, 0, 0), EvV(0, 1, 0), fin);
    EvPlate(m, EvV(-7.5f, 12, 20.5f), EvV(0, 0, 3.5f), EvV(3.5f, 0, 0), EvV(0, 1, 0), fin);
    // The gondola with its windows, and the engine pods beside it that
    // carry the propellers (drawn as their own model in front of the pods).
    m.Box(EvV(-1.2f, -0.5f, -4.5f), EvV(1.2f, 3.6f, 4), cream, cream, 0.0f, true);
    EvWindows(m, 1.2f, 2.2f, -4, 2.5f, 1.0f, glass);
    for (float side : {-1.45f, 1.45f})
        EvTube(m, side, 0.78f, -1.6f, 1.2f, 0.35f, 8, pod);
    return SingleMesh(m, "Airship");
}

XWriteFile MakeAirshipPropeller(GenModelTextures& textures)
{
    // Two blades round the hub in the x-y plane; the object turns it about z.
    GenMesh m;
    const uint32_t blade = m.Material(Paint(textures, kEvSpecial), kEvDark);
    m.Box(EvV(-0.09f, -0.95f, -0.04f), EvV(0.09f, 0.95f, 0.04f), blade, blade);
    m.Box(EvV(-0.12f, -0.12f, -0.15f), EvV(0.12f, 0.12f, 0.1f), blade, blade);
    return SingleMesh(m, "Propeller");
}

XWriteFile MakeHelicopterBody(GenModelTextures& textures)
{
    GenMesh m;
    const uint32_t paint = m.Material(Paint(textures, kEvSpecial), kEvRed, 10.0f);
    const uint32_t white = m.Material(Paint(textures, kEvSpecial), kEvWhite);
    const uint32_t glass = m.Material(Paint(textures, kEvSpecial), kEvGlass, 20.0f);
    const uint32_t metal = m.Material(Paint(textures, kEvSpecial), kEvGrey);
    // Cabin with its glazed nose, the engine cowling and the rotor mast.
    m.Ellipsoid(EvV(0, 3.2f, -1.5f), EvV(2.3f, 2.5f, 4.2f), 12, 8, paint);
    m.Ellipsoid(EvV(0, 3.7f, -4.0f), EvV(1.9f, 1.6f, 2.0f), 10, 6, glass);
    m.Box(EvV(-1.0f, 5.1f, -1.8f), EvV(1.0f, 6.0f, 1.8f), white, white);
    m.Cylinder(EvV(0, 6.0f, 0), 0.25f, 0.25f, 0.6f, 6, metal, static_cast<int>(metal));
    // Tail boom, fin, stabiliser and the tail rotor.
    EvTube(m, 0, 3.7f, 2.0f, 11.5f, 0.5f, 8, paint);
    EvPlate(m, EvV(0, 5.0f, 11.2f), EvV(0, 0, 0.9f), EvV(0, 1.6f, 0), EvV(1, 0, 0), paint);
    m.Box(EvV(-1.6f, 3.55f, 8.6f), EvV(1.6f, 3.7f, 9.6f), white, white);
    m.Box(EvV(0.55f, 3.8f, 10.9f), EvV(0.62f, 6.2f, 11.3f), metal, metal);
    m.Box(EvV(0.55f, 4.8f, 10.0f), EvV(0.62f, 5.2f, 12.2f), metal, metal);
    // Skids on their struts.
    for (float x : {-1.7f, 1.7f}) {
        EvTube(m, x, 0.15f, -4.2f, 3.2f, 0.15f, 6, metal);
        for (float z : {-2.5f, 1.5f})
            m.Box(EvV(x - 0.08f, 0.15f, z - 0.08f), EvV(x + 0.08f, 1.6f, z + 0.08f), metal, metal);
    }
    const size_t bodyEnd = m.PositionCount();
    // The rotor blades on their own frame, which the model's animation turns
    // once round every 20 ticks about the mast.
    m.Box(EvV(-9.5f, 6.55f, -0.3f), EvV(9.5f, 6.68f, 0.3f), metal, metal);
    m.Box(EvV(-0.3f, 6.55f, -9.5f), EvV(0.3f, 6.68f, 9.5f), metal, metal);
    m.Cylinder(EvV(0, 6.45f, 0), 0.5f, 0.4f, 0.45f, 8, metal, static_cast<int>(metal));
    std::vector<XWriteFrame> bones = {EvBone("Fuselage", 0, 0, 0), EvBone("Rotor", 0, 6.6f, 0)};
    XWriteFile file = EvSkinned(m, {{"Fuselage", 0, bodyEnd}, {"Rotor", bodyEnd, m.PositionCount()}}, bones);
    XWriteAnimation spin;
    spin.Name = "RotorSpin";
    spin.FrameName = "Rotor";
    XWriteAnimationKey turns{0, {}};
    for (int i = 0; i <= 4; ++i)
        turns.Keys.push_back(EvTurnKey(static_cast<uint32_t>(i * 5), 0.5f * kPi * static_cast<float>(i), 0, 1, 0));
    spin.Keys.push_back(turns);
    spin.Keys.push_back(XWriteAnimationKey{2, {EvKey(0, {0, 6.6f, 0}), EvKey(20, {0, 6.6f, 0})}});
    file.AnimationSets.push_back(XWriteAnimationSet{"Fly", {spin}});
    return file;
}

XWriteFile MakeHelicopterRotor(GenModelTextures& textures)
{
    // The turning rotor as the eye sees it: a faint disc over the blades
    // with two darker streaks; the object spins it about the mast (y axis).
    GenMesh m;
    const uint32_t blur = m.Material(Paint(textures, kEvSpecial), 0x50404448u);
    const uint32_t streak = m.Material(Paint(textures, kEvSpecial), 0x90303438u);
    const int segments = 16;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / segments;
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / segments;
        const Vector3 p0 = EvV(9.6f * std::cos(a0), 6.75f, 9.6f * std::sin(a0));
        const Vector3 p1 = EvV(9.6f * std::cos(a1), 6.75f, 9.6f * std::sin(a1));
        m.Triangle(EvV(0, 6.75f, 0), p0, p1, EvV(0, 1, 0), blur);
        m.Triangle(EvV(0, 6.75f, 0), p0, p1, EvV(0, -1, 0), blur);
    }
    EvPlate(m, EvV(0, 6.76f, 0), EvV(9.4f, 0, 1.2f), EvV(0.2f, 0, -0.6f), EvV(0, 1, 0), streak);
    return SingleMesh(m, "Rotor");
}

XWriteFile MakeSeagull(GenModelTextures& textures)
{
    GenMesh m;
    const uint32_t white = m.Material(textures.Use(kEvSpecial, "kamome.tga"));
    const uint32_t grey = m.Material(Paint(textures, kEvSpecial), 0xFF8A9098u);
    const uint32_t beak = m.Material(Paint(textures, kEvSpecial), kEvYellow);
    m.Ellipsoid(EvV(0, 0, 0), EvV(0.9f, 0.9f, 3.0f), 10, 6, white);
    m.Ellipsoid(EvV(0, 0.5f, -3.0f), EvV(0.75f, 0.75f, 0.85f), 8, 5, white);
    m.Box(EvV(-0.15f, 0.3f, -4.6f), EvV(0.15f, 0.55f, -3.7f), beak, beak);
    m.Triangle(EvV(-1.0f, 0.1f, 2.4f), EvV(0, 0.1f, 4.4f), EvV(1.0f, 0.1f, 2.4f), EvV(0, 1, 0), white);
    m.Triangle(EvV(-1.0f, 0.1f, 2.4f), EvV(0, 0.1f, 4.4f), EvV(1.0f, 0.1f, 2.4f), EvV(0, -1, 0), white);
    const size_t bodyEnd = m.PositionCount();
    // Each wing: an inner part swept slightly back and a grey tip.
    m.Box(EvV(-6.5f, -0.06f, -1.1f), EvV(-0.6f, 0.06f, 1.1f), white, white);
    m.Box(EvV(-9.0f, -0.05f, -0.6f), EvV(-6.5f, 0.05f, 1.2f), grey, grey);
    const size_t leftEnd = m.PositionCount();
    m.Box(EvV(0.6f, -0.06f, -1.1f), EvV(6.5f, 0.06f, 1.1f), white, white);
    m.Box(EvV(6.5f, -0.05f, -0.6f), EvV(9.0f, 0.05f, 1.2f), grey, grey);
    std::vector<XWriteFrame> bones = {EvBone("Breast", 0, 0, 0), EvBone("WingL", -0.6f, 0, 0),
                                      EvBone("WingR", 0.6f, 0, 0)};
    XWriteFile file = EvSkinned(
        m, {{"Breast", 0, bodyEnd}, {"WingL", bodyEnd, leftEnd}, {"WingR", leftEnd, m.PositionCount()}}, bones);
    // The wings beat up and down about the body's long axis.
    XWriteAnimationSet set{"Flap", {}};
    for (const auto& [bone, side, x] : {std::tuple{"WingL", -1.0f, -0.6f}, std::tuple{"WingR", 1.0f, 0.6f}}) {
        XWriteAnimation flap;
        flap.Name = std::string("Flap") + bone;
        flap.FrameName = bone;
        flap.Keys.push_back(XWriteAnimationKey{
            0, {EvTurnKey(0, 0, 0, 0, 1), EvTurnKey(4, 0.55f * side, 0, 0, 1), EvTurnKey(12, -0.45f * side, 0, 0, 1),
                EvTurnKey(16, 0, 0, 0, 1)}});
        flap.Keys.push_back(XWriteAnimationKey{2, {EvKey(0, {x, 0, 0}), EvKey(16, {x, 0, 0})}});
        set.Animations.push_back(flap);
    }
    file.AnimationSets.push_back(set);
    return file;
}

// The airliner, 80 long with a 60 wide wing; its origin sits 4.8 above the
// wheels' contact (the runway height over level-2 ground).
XWriteFile MakeJet(bool gearDown, GenModelTextures& textures)
{
    GenMesh m;
    const uint32_t body = m.Material(Paint(textures, kEvSpecial), kEvWhite, 20.0f);
    const uint32_t tail = m.Material(Paint(textures, kEvSpecial), kEvNavy, 20.0f);
    const uint32_t wing = m.Material(Paint(textures, kEvSpecial), kEvSilver, 20.0f);
    const uint32_t glass = m.Material(Paint(textures, kEvSpecial), kEvGlass);
    const uint32_t engine = m.Material(Paint(textures, kEvSpecial), kEvGrey);
    const uint32_t tyre = m.Material(Paint(textures, kEvSpecial), kEvDark);
    // Fuselage, nose and tail cones, cockpit and cabin windows.
    EvTube(m, 0, 2.0f, -32, 30, 3.3f, 14, body);
    m.Ellipsoid(EvV(0, 2.0f, -32), EvV(3.3f, 3.3f, 8), 14, 8, body);
    m.Ellipsoid(EvV(0, 2.6f, 30), EvV(3.1f, 2.7f, 10), 14, 8, body);
    m.Box(EvV(-1.9f, 3.5f, -37.6f), EvV(1.9f, 4.3f, -35.2f), glass, glass);
    EvWindows(m, 3.3f, 3.0f, -30, 26, 0.6f, glass);
    // A stripe along the fuselage in the tail's colour.
    EvWindows(m, 3.32f, 1.6f, -32, 30, 0.5f, tail);
    // Swept wings and tailplanes (parallelograms) and the fin.
    for (float side : {-1.0f, 1.0f}) {
        EvPlate(m, EvV(side * 16.5f, 0.3f, 3.5f), EvV(side * 13.5f, 0.9f, 7.0f), EvV(0, 0, 5.0f), EvV(0, 1, 0), wing);
        EvPlate(m, EvV(side * 6.0f, 3.2f, 35.5f), EvV(side * 5.0f, 0.2f, 2.5f), EvV(0, 0, 2.2f), EvV(0, 1, 0), tail);
        // Engines under the wing on pylons.
        EvTube(m, side * 10.0f, -1.8f, -6.0f, 1.5f, 1.7f, 10, engine);
        m.Box(EvV(side * 10.0f - 0.25f, -0.2f, -3.5f), EvV(side * 10.0f + 0.25f, 0.6f, 1.0f), wing, wing);
    }
    EvPlate(m, EvV(0, 9.8f, 34.5f), EvV(0, 5.5f, 3.2f), EvV(0, 0, 3.2f), EvV(1, 0, 0), tail);
    if (gearDown) {
        // Nose gear and two main legs with twin wheels reaching y = -4.8.
        m.Box(EvV(-0.2f, -4.0f, -27.2f), EvV(0.2f, -0.8f, -26.8f), engine, engine);
        m.LyingCylinder(EvV(0, -4.0f, -27.0f), 0.8f, 0.6f, 8, tyre);
        for (float x : {-4.0f, 4.0f}) {
            m.Box(EvV(x - 0.25f, -4.0f, 2.8f), EvV(x + 0.25f, 0.0f, 3.2f), engine, engine);
            for (float z : {2.0f, 4.0f})
                m.LyingCylinder(EvV(x, -4.0f, z), 0.8f, 0.7f, 8, tyre);
        }
    }
    return SingleMesh(m, gearDown ? "JetGearDown" : "Jet");
}

// Santa on his sleigh behind two reindeer whose legs gallop.
XWriteFile MakeSanta(GenModelTextures& textures)
{
    GenMesh m;
    const uint32_t red = m.Material(Paint(textures, kEvSpecial), kEvRed);
    const uint32_t white = m.Material(Paint(textures, kEvSpecial), kEvWhite);
    const uint32_t gold = m.Material(Paint(textures, kEvSpecial), kEvYellow);
    const uint32_t deer = m.Material(Paint(textures, kEvSpecial), kEvBrown);
    const uint32_t sack = m.Material(Paint(textures, kEvSpecial), 0xFF9A7040u);
    const uint32_t nose = m.Material(Paint(textures, kEvSpecial), 0xFFFF2010u);
    // The sleigh with its curled front, runners, Santa and his sack.
    m.Box(EvV(-1.6f, 0.8f, 3.0f), EvV(1.6f, 2.6f, 9.0f), red, red);
    m.Box(EvV(-1.6f, 2.6f, 7.8f), EvV(1.6f, 4.2f, 9.0f), red, red);
    m.Box(EvV(-1.4f, 0.8f, 1.8f), EvV(1.4f, 2.2f, 3.0f), red, red);
    for (float x : {-1.5f, 1.5f}) {
        m.Box(EvV(x - 0.12f, 0.0f, 1.5f), EvV(x + 0.12f, 0.2f, 9.5f), gold, gold);
        m.Box(EvV(x - 0.12f, 0.0f, 1.2f), EvV(x + 0.12f, 1.2f, 1.5f), gold, gold);
    }
    m.Cylinder(EvV(0, 2.6f, 6.2f), 1.0f, 0.8f, 2.0f, 10, red, static_cast<int>(red));
    m.Ellipsoid(EvV(0, 5.1f, 6.2f), EvV(0.65f, 0.65f, 0.65f), 8, 6, white);
    m.Cylinder(EvV(0, 5.5f, 6.2f), 0.6f, 0.0f, 1.4f, 8, red, -1);
    m.Ellipsoid(EvV(0, 3.9f, 8.4f), EvV(1.1f, 1.2f, 0.9f), 8, 6, sack);
    // Reins from the sleigh to the lead deer.
    for (float x : {-0.5f, 0.5f})
        m.Box(EvV(x - 0.03f, 2.6f, -7.0f), EvV(x + 0.03f, 2.7f, 2.0f), gold, gold);
    // Two reindeer: body, neck, head with antlers; the lead one with a red nose.
    const float deerZ[2] = {-1.5f, -7.0f};
    for (int d = 0; d < 2; ++d) {
        const float z = deerZ[d];
        m.Ellipsoid(EvV(0, 2.6f, z), EvV(0.8f, 0.9f, 2.0f), 8, 6, deer);
        m.Box(EvV(-0.3f, 2.8f, z - 2.2f), EvV(0.3f, 4.0f, z - 1.5f), deer, deer);
        m.Ellipsoid(EvV(0, 4.2f, z - 2.5f), EvV(0.4f, 0.45f, 0.7f), 6, 4, deer);
        for (float x : {-0.35f, 0.35f})
            m.Box(EvV(x - 0.05f, 4.5f, z - 2.3f), EvV(x + 0.05f, 5.6f, z - 2.2f), gold, gold);
        if (d == 1)
            m.Ellipsoid(EvV(0, 4.15f, z - 3.2f), EvV(0.18f, 0.18f, 0.18f), 6, 4, nose);
    }
    const size_t fixedEnd = m.PositionCount();
    std::vector<EvSkinPart> parts = {{"Sleigh", 0, fixedEnd}};
    std::vector<XWriteFrame> bones = {EvBone("Sleigh", 0, 0, 0)};
    XWriteAnimationSet set{"Gallop", {}};
    for (int d = 0; d < 2; ++d) {
        const float z = deerZ[d];
        for (int pair = 0; pair < 2; ++pair) {
            // Front and hind legs swing in opposite phase about the hips.
            const std::string bone = "Legs" + std::to_string(d) + std::to_string(pair);
            const float hipZ = pair == 0 ? z - 1.2f : z + 1.2f;
            const size_t first = m.PositionCount();
            for (float x : {-0.45f, 0.45f})
                m.Box(EvV(x - 0.12f, 0.4f, hipZ - 0.12f), EvV(x + 0.12f, 2.2f, hipZ + 0.12f), deer, deer);
            parts.push_back({bone, first, m.PositionCount()});
            bones.push_back(EvBone(bone, 0, 2.2f, hipZ));
            set.Animations.push_back(EvSwing(bone, EvV(0, 2.2f, hipZ), pair == 0 ? 0.5f : -0.5f, 12));
        }
    }
    XWriteFile file = EvSkinned(m, parts, bones);
    file.AnimationSets.push_back(set);
    return file;
}

XWriteFile MakeUfo(bool ring, GenModelTextures& textures)
{
    GenMesh m;
    if (ring) {
        // A glowing ring round the rim, seen from above and below.
        const uint32_t glow = m.Material(Paint(textures, kEvSpecial), 0xFFFFD060u);
        const int segments = 24;
        for (int i = 0; i < segments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / segments;
            const float c = std::cos(a), s = std::sin(a);
            const float cw = std::cos(kPi / segments), sw = std::sin(kPi / segments);
            const Vector3 centre = EvV(21.0f * c, 0.4f, 21.0f * s);
            const Vector3 along = EvV(-21.0f * s * sw, 0, 21.0f * c * sw);
            const Vector3 across = EvV(1.6f * c * cw, 0, 1.6f * s * cw);
            EvPlate(m, centre, along, across, EvV(0, 1, 0), glow);
        }
        return SingleMesh(m, "Ring");
    }
    const uint32_t hull = m.Material(Paint(textures, kEvSpecial), kEvSilver, 30.0f);
    const uint32_t dome = m.Material(Paint(textures, kEvSpecial), 0xFF80C8F0u, 40.0f);
    const uint32_t belly = m.Material(Paint(textures, kEvSpecial), kEvGrey, 20.0f);
    const uint32_t lamp = m.Material(Paint(textures, kEvSpecial), 0xFFFFE080u);
    m.Ellipsoid(EvV(0, 0, 0), EvV(20, 3.5f, 20), 28, 8, hull);
    m.Ellipsoid(EvV(0, 2.0f, 0), EvV(8, 8, 8), 16, 8, dome, false, true);
    m.Ellipsoid(EvV(0, -2.5f, 0), EvV(9, 3.5f, 9), 16, 6, belly);
    for (int i = 0; i < 8; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / 8.0f;
        const float x = 13.0f * std::cos(a), z = 13.0f * std::sin(a);
        m.Box(EvV(x - 0.8f, 2.4f, z - 0.8f), EvV(x + 0.8f, 3.2f, z + 0.8f), lamp, lamp);
    }
    return SingleMesh(m, "Saucer");
}

// ---- Water craft -----------------------------------------------------------

// The ship: a ferry 90 long and 22 wide; its origin is the keel, 3.9 under
// the water surface.
XWriteFile MakeShip(GenModelTextures& textures)
{
    GenMesh m;
    const uint32_t hull = m.Material(Paint(textures, kEvSpecial), kEvNavy);
    const uint32_t white = m.Material(Paint(textures, kEvSpecial), kEvWhite);
    const uint32_t deck = m.Material(Paint(textures, kEvSpecial), 0xFFB0A088u);
    const uint32_t glass = m.Material(Paint(textures, kEvSpecial), kEvGlass);
    const uint32_t funnel = m.Material(Paint(textures, kEvSpecial), kEvRed);
    const uint32_t black = m.Material(Paint(textures, kEvSpecial), kEvDark);
    const uint32_t boat = m.Material(Paint(textures, kEvSpecial), 0xFFF08020u);
    // Hull: dark below the rubbing strake, white above, with a raked bow.
    m.Box(EvV(-11, 0, -36), EvV(11, 4.5f, 38), hull, hull, 0.0f, true);
    m.Box(EvV(-11, 4.5f, -36), EvV(11, 8, 38), white, deck);
    EvBow(m, 11, 0, 4.5f, -36, -45, hull, hull);
    EvBow(m, 11, 4.5f, 8, -36, -45, white, deck);
    // Three decks of cabins stepping back, with window rows.
    m.Box(EvV(-9.5f, 8, -24), EvV(9.5f, 12.5f, 32), white, deck);
    EvWindows(m, 9.5f, 10.3f, -22, 30, 1.2f, glass);
    m.Box(EvV(-8.5f, 12.5f, -19), EvV(8.5f, 16.5f, 26), white, deck);
    EvWindows(m, 8.5f, 14.5f, -17, 24, 1.2f, glass);
    m.Box(EvV(-7, 16.5f, -17), EvV(7, 20, 14), white, deck);
    m.Face(EvV(0, 18.6f, -17.02f), EvV(6, 0, 0), EvV(0, 0.8f, 0), EvV(0, 0, -1), glass);
    // Funnel with a black top, lifeboats along both sides.
    m.Cylinder(EvV(0, 20, 8), 2.3f, 2.0f, 3.8f, 12, funnel, -1);
    m.Cylinder(EvV(0, 23.8f, 8), 2.0f, 2.0f, 0.7f, 12, black, static_cast<int>(black));
    for (float x : {-9.9f, 9.9f})
        for (float z : {-12.0f, -2.0f, 8.0f, 18.0f})
            m.Box(EvV(x - 0.6f, 12.8f, z - 2.2f), EvV(x + 0.6f, 14.0f, z + 2.2f), boat, boat);
    return SingleMesh(m, "Ship");
}

// The container freighter's hull, 40 long and 10 wide; its origin is just
// above the water line (0.6 over the surface), the keel 2 below it.
XWriteFile MakeFreighterHull(GenModelTextures& textures)
{
    GenMesh m;
    const uint32_t hull = m.Material(Paint(textures, kEvSpecial), 0xFF283C30u);
    const uint32_t bottom = m.Material(Paint(textures, kEvSpecial), 0xFF902A22u);
    const uint32_t deck = m.Material(Paint(textures, kEvSpecial), 0xFF707468u);
    const uint32_t white = m.Material(Paint(textures, kEvSpecial), kEvWhite);
    const uint32_t glass = m.Material(Paint(textures, kEvSpecial), kEvGlass);
    const uint32_t funnel = m.Material(Paint(textures, kEvSpecial), kEvYellow);
    m.Box(EvV(-5, -2, -16), EvV(5, -0.6f, 17), bottom, bottom, 0.0f, true);
    m.Box(EvV(-5, -0.6f, -16), EvV(5, 2.5f, 17), hull, deck);
    EvBow(m, 5, -2, -0.6f, -16, -21, bottom, bottom);
    EvBow(m, 5, -0.6f, 2.5f, -16, -21, hull, deck);
    // Hatch coamings under the container bays.
    for (int k = 0; k < 4; ++k) {
        const float z0 = -16.5f + 7.0f * static_cast<float>(k);
        m.Box(EvV(-4.3f, 2.5f, z0 + 0.3f), EvV(4.3f, 2.8f, z0 + 6.2f), deck, deck);
    }
    // The bridge house aft with its wings, and the funnel.
    m.Box(EvV(-4, 2.5f, 12), EvV(4, 8.5f, 17), white, white);
    m.Box(EvV(-5, 7.2f, 12), EvV(5, 8.5f, 13.6f), white, white);
    m.Face(EvV(0, 7.85f, 11.98f), EvV(4.8f, 0, 0), EvV(0, 0.5f, 0), EvV(0, 0, -1), glass);
    m.Box(EvV(-1, 8.5f, 15), EvV(1, 11.5f, 16.6f), funnel, funnel);
    return SingleMesh(m, "Freighter");
}

// Container load k (1..4): the bay k - 1 from the bow, a stack two wide and
// two high of one colour.
XWriteFile MakeContainerLoad(int k, GenModelTextures& textures)
{
    static constexpr uint32_t kColours[4] = {0xFF2860B0u, 0xFFD04030u, 0xFF40A050u, 0xFFF09020u};
    GenMesh m;
    const uint32_t box = m.Material(Paint(textures, kEvSpecial), kColours[(k - 1) & 3]);
    const uint32_t ends = m.Material(Paint(textures, kEvSpecial), 0xFF505050u);
    const float z0 = -16.0f + 7.0f * static_cast<float>(k - 1);
    for (float x : {-4.1f, 0.1f})
        for (float y : {2.8f, 5.3f}) {
            m.Box(EvV(x, y, z0), EvV(x + 4.0f, y + 2.4f, z0 + 5.8f), box, box);
            m.Face(EvV(x + 2.0f, y + 1.2f, z0 - 0.01f), EvV(1.9f, 0, 0), EvV(0, 1.1f, 0), EvV(0, 0, -1), ends);
        }
    return SingleMesh(m, "Containers");
}

// The whale, 40 long, swimming just under the surface with its back out of
// the water; the flukes beat up and down.
XWriteFile MakeWhale(GenModelTextures& textures)
{
    GenMesh m;
    const uint32_t skin = m.Material(Paint(textures, kEvSpecial), 0xFF405868u);
    const uint32_t belly = m.Material(Paint(textures, kEvSpecial), 0xFFB8C0C8u);
    m.Ellipsoid(EvV(0, 4.0f, -3.0f), EvV(5.5f, 4.6f, 15.0f), 16, 10, skin);
    m.Ellipsoid(EvV(0, 2.2f, -4.0f), EvV(4.6f, 2.6f, 12.0f), 12, 6, belly);
    m.Ellipsoid(EvV(0, 4.2f, 12.0f), EvV(2.2f, 2.2f, 6.0f), 10, 6, skin);
    // Flippers and the dorsal hump.
    for (float side : {-1.0f, 1.0f})
        EvPlate(m, EvV(side * 7.5f, 1.8f, -5.0f), EvV(side * 3.0f, -1.0f, 1.5f), EvV(0, 0, 1.4f), EvV(0, 1, 0), skin);
    m.Ellipsoid(EvV(0, 8.4f, 6.0f), EvV(0.6f, 1.0f, 2.0f), 6, 4, skin);
    const size_t bodyEnd = m.PositionCount();
    // The flukes on the tail bone.
    EvPlate(m, EvV(-4.5f, 4.2f, 19.5f), EvV(-4.5f, 0, 1.5f), EvV(0, 0, 1.6f), EvV(0, 1, 0), skin);
    EvPlate(m, EvV(4.5f, 4.2f, 19.5f), EvV(4.5f, 0, 1.5f), EvV(0, 0, 1.6f), EvV(0, 1, 0), skin);
    std::vector<XWriteFrame> bones = {EvBone("Trunk", 0, 0, 0), EvBone("Tail", 0, 4.2f, 16.5f)};
    XWriteFile file = EvSkinned(m, {{"Trunk", 0, bodyEnd}, {"Tail", bodyEnd, m.PositionCount()}}, bones);
    file.AnimationSets.push_back(XWriteAnimationSet{"Swim", {EvSwing("Tail", EvV(0, 4.2f, 16.5f), 0.35f, 60)}});
    return file;
}

// ---- Ground objects ----------------------------------------------------------

XWriteFile MakeTruckPart(const std::string& name, GenModelTextures& textures)
{
    GenMesh m;
    const uint32_t paint = m.Material(Paint(textures, kEvTruck), 0xFF3060B0u);
    const uint32_t frame = m.Material(Paint(textures, kEvTruck), kEvDark);
    const uint32_t glass = m.Material(Paint(textures, kEvTruck), kEvGlass);
    const uint32_t tyre = m.Material(Paint(textures, kEvTruck), 0xFF202020u);
    if (name == "truck_a") {
        // The tractor: cab with windscreen over the front axle, chassis, wheels.
        m.Box(EvV(-1.3f, 0.9f, -5.0f), EvV(1.3f, 3.8f, -2.6f), paint, paint);
        m.Face(EvV(0, 3.0f, -5.02f), EvV(1.1f, 0, 0), EvV(0, 0.6f, 0), EvV(0, 0, -1), glass);
        m.Box(EvV(-1.0f, 0.6f, -5.0f), EvV(1.0f, 1.0f, 0.5f), frame, frame);
        for (float z : {-4.0f, -0.6f})
            m.LyingCylinder(EvV(0, 0.55f, z), 0.55f, 1.25f, 10, tyre);
        return SingleMesh(m, "Tractor");
    }
    if (name == "truck_b") {
        // The trailer: a flat bed on its kingpin and two rear axles.
        const uint32_t bed = m.Material(Paint(textures, kEvTruck), kEvGrey);
        m.Box(EvV(-1.3f, 1.0f, -1.8f), EvV(1.3f, 1.35f, 8.0f), bed, bed);
        m.Box(EvV(-0.8f, 0.6f, -1.5f), EvV(0.8f, 1.0f, 7.5f), frame, frame);
        for (float z : {5.6f, 6.9f})
            m.LyingCylinder(EvV(0, 0.55f, z), 0.55f, 1.25f, 10, tyre);
        return SingleMesh(m, "Trailer");
    }
    if (name == "truck_c01") {
        // A container on the bed.
        const uint32_t box = m.Material(Paint(textures, kEvTruck), 0xFFD05030u);
        m.Box(EvV(-1.25f, 1.35f, -1.5f), EvV(1.25f, 3.9f, 7.6f), box, box);
        return SingleMesh(m, "Load1");
    }
    // Steel pipes stacked on the bed.
    const uint32_t steel = m.Material(Paint(textures, kEvTruck), kEvSilver, 20.0f);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 3 - row; ++i)
            EvTube(m, -0.8f + 0.8f * static_cast<float>(i) + 0.4f * static_cast<float>(row), 1.75f + 0.7f * row,
                   -1.5f, 7.6f, 0.4f, 8, steel);
    return SingleMesh(m, "Load2");
}

// The construction crane: a crawler with its house and A-frame (warning
// lights at (+-1.45, 9.5, 0)); the jib is its own model, a lattice boom from
// the foot at the origin out to the tip at z = -16 (light at (0, 0.5, -16)).
XWriteFile MakeCranePart(bool jib, GenModelTextures& textures)
{
    GenMesh m;
    const uint32_t steel = m.Material(Paint(textures, kEvCrane), kEvYellow);
    const uint32_t dark = m.Material(Paint(textures, kEvCrane), kEvDark);
    const uint32_t glass = m.Material(Paint(textures, kEvCrane), kEvGlass);
    if (jib) {
        for (float x : {-0.45f, 0.45f})
            for (float y : {0.1f, 0.9f})
                m.Box(EvV(x - 0.08f, y - 0.08f, -16.0f), EvV(x + 0.08f, y + 0.08f, 0.0f), steel, steel);
        for (int i = 0; i <= 8; ++i) {
            const float z = -2.0f * static_cast<float>(i);
            m.Box(EvV(-0.5f, 0.05f, z - 0.06f), EvV(0.5f, 0.95f, z + 0.06f), steel, steel);
        }
        m.Box(EvV(-0.3f, 0.0f, -16.4f), EvV(0.3f, 1.0f, -15.6f), dark, dark);
        return SingleMesh(m, "Jib");
    }
    for (float x : {-2.0f, 2.0f})
        m.Box(EvV(x - 0.6f, 0.0f, -3.0f), EvV(x + 0.6f, 1.1f, 3.0f), dark, dark);
    m.Box(EvV(-1.8f, 1.1f, -1.5f), EvV(1.8f, 3.6f, 3.0f), steel, steel);
    m.Box(EvV(-1.8f, 1.1f, 3.0f), EvV(1.8f, 3.0f, 4.2f), dark, dark);
    m.Box(EvV(-1.8f, 1.1f, -2.8f), EvV(-0.6f, 3.4f, -1.5f), glass, steel);
    for (float x : {-1.45f, 1.45f})
        m.Box(EvV(x - 0.15f, 3.6f, -0.15f), EvV(x + 0.15f, 9.7f, 0.15f), steel, steel);
    m.Box(EvV(-1.6f, 9.3f, -0.2f), EvV(1.6f, 9.7f, 0.2f), steel, steel);
    return SingleMesh(m, "Crawler");
}

} // namespace

XWriteFile MakeEventObject(const std::string& name, int package, GenModelTextures& textures)
{
    if (name == "airdhip")
        return MakeAirshipBody(textures);
    if (name == "airdhip2")
        return MakeAirshipPropeller(textures);
    if (name == "heri")
        return MakeHelicopterBody(textures);
    if (name == "heri_b")
        return MakeHelicopterRotor(textures);
    if (name == "kamome")
        return MakeSeagull(textures);
    if (name == "jet" || name == "jet2")
        return MakeJet(name == "jet2", textures);
    if (name == "santa")
        return MakeSanta(textures);
    if (name == "fu_01")
        return MakeShip(textures);
    if (name == "fu_00")
        return MakeFreighterHull(textures);
    if (name.starts_with("container") && name.size() == 11)
        return MakeContainerLoad(name.back() - '0', textures);
    if (name == "ufo" || name == "ufo2")
        return MakeUfo(name == "ufo2", textures);
    if (name == "whale")
        return MakeWhale(textures);
    if (name.starts_with("truck"))
        return MakeTruckPart(name, textures);
    if (name == "crane" || name == "arm")
        return MakeCranePart(name == "arm", textures);
    // arrow, naka, soto: drawn without textures (no package).
    (void)package;
    GenMesh m;
    const uint32_t plain = m.Material("", name == "arrow" ? 0xFFFFD020u : 0x80FFFFFFu);
    if (name == "arrow") {
        // An arrow pointing ahead (-z), thick enough to see from any side.
        m.Box(EvV(-0.8f, 0, -1), EvV(0.8f, 0.8f, 5), plain, plain, 0.0f, true);
        for (float y : {0.0f, 0.8f})
            m.Triangle(EvV(-2.4f, y, -1), EvV(0, y, -5.5f), EvV(2.4f, y, -1), EvV(0, y > 0 ? 1.0f : -1.0f, 0), plain);
        m.Face(EvV(-1.2f, 0.4f, -3.25f), EvV(1.2f, 0, -2.25f), EvV(0, 0.4f, 0), EvV(-1, 0, -1), plain);
        m.Face(EvV(1.2f, 0.4f, -3.25f), EvV(-1.2f, 0, -2.25f), EvV(0, 0.4f, 0), EvV(1, 0, -1), plain);
    } else {
        const float half = name == "naka" ? 9.0f : 10.0f;
        m.Box(EvV(-half, 0, -half), EvV(half, 2 * half, half), plain, plain, 0.0f, true);
    }
    return SingleMesh(m, "Marker");
}
