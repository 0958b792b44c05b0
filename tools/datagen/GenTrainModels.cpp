// "Data\train_mod.bin" and "Data\train_tex.bin": the car models of the
// sample train types (GenTrainData.h) and their textures, and the shared
// container models of the material trains.
//
// A car stands on its rails at the model's origin and runs along z: its
// front end is at -z, its length about one cell (19.2 units of the 20 a car
// occupies). Each type's folder of the texture archive holds its livery:
// "body.tga" (the side with windows, doors and stripes), "front.tga" (the
// cab end), "end.tga" (a gangway end), "roof.tga" and "gear.tga" (bogies
// and underframe). The second model an entry names is drawn only at night,
// added over the car: the glow of its lit windows.
#include "GenArchives.h"
#include "GenGeometry.h"
#include "GenTga.h"
#include "GenTrainData.h"

#include "DataGenStep.h"

#include "math/MatrixMath.h"
#include "math/ScalarMath.h"
#include "render/XFileWriter.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

namespace {

constexpr const char* kGenTrainModelArchive = "Data\\train_mod.bin";
constexpr const char* kGenTrainTextureArchive = "Data\\train_tex.bin";
constexpr int kGenTrainContainerKinds = 5;

constexpr float kGenCarHalfLength = 9.6f;
constexpr float kGenCarFloorY = 1.15f;   // underside of the body
constexpr float kGenCarEavesY = 3.45f;   // where the roof starts
constexpr float kGenCarRoofRise = 0.5f;
constexpr float kGenCarWheelRadius = 0.43f;
constexpr float kGenCarBogieOffset = 6.6f; // bogie centres from the car's middle

enum class GenTrainCarKind { Passenger, Locomotive, FlatWagon, Hopper };

struct GenTrainLivery {
    const char* folder;
    uint32_t body;
    uint32_t stripe;
    uint32_t stripe2; // a second, thinner stripe (0: none)
    uint32_t roof;
    float halfWidth;
    float nose;      // length of a slanted nose on cab ends (0: flat front)
    int doors;       // doors per side of a passenger car
};

const GenTrainLivery kGenTrainLiveries[] = {
    {"commuter", GenArgb(255, 200, 204, 210), GenArgb(255, 40, 150, 70), GenArgb(255, 20, 100, 50),
     GenArgb(255, 120, 124, 128), 1.45f, 0.0f, 4},
    {"express", GenArgb(255, 232, 222, 200), GenArgb(255, 200, 40, 40), 0, GenArgb(255, 110, 110, 115), 1.45f,
     0.6f, 2},
    {"ltdexp", GenArgb(255, 245, 245, 240), GenArgb(255, 30, 60, 160), GenArgb(255, 200, 40, 40),
     GenArgb(255, 150, 152, 160), 1.45f, 2.2f, 1},
    {"subway", GenArgb(255, 190, 196, 200), GenArgb(255, 240, 150, 20), 0, GenArgb(255, 100, 104, 108), 1.38f,
     0.0f, 4},
    {"railcar", GenArgb(255, 235, 225, 190), GenArgb(255, 190, 60, 50), 0, GenArgb(255, 90, 90, 90), 1.42f, 0.0f,
     2},
    {"tram", GenArgb(255, 240, 230, 150), GenArgb(255, 60, 110, 60), 0, GenArgb(255, 130, 130, 120), 1.2f, 0.4f,
     2},
    {"freight", GenArgb(255, 70, 60, 55), GenArgb(255, 170, 40, 30), 0, GenArgb(255, 80, 80, 80), 1.4f, 0.0f, 0},
    {"material", GenArgb(255, 90, 90, 80), GenArgb(255, 220, 180, 40), 0, GenArgb(255, 70, 70, 70), 1.4f, 0.0f, 0},
    {"sightsee", GenArgb(255, 120, 40, 40), GenArgb(255, 220, 190, 110), 0, GenArgb(255, 90, 50, 40), 1.45f, 0.8f,
     1},
    {"nightexp", GenArgb(255, 30, 40, 110), GenArgb(255, 230, 230, 230), GenArgb(255, 230, 230, 230),
     GenArgb(255, 60, 60, 70), 1.45f, 0.0f, 1},
    {"highspeed", GenArgb(255, 250, 250, 250), GenArgb(255, 20, 80, 190), 0, GenArgb(255, 200, 200, 205), 1.6f,
     4.5f, 1},
    {"rapid", GenArgb(255, 205, 210, 215), GenArgb(255, 230, 110, 30), 0, GenArgb(255, 120, 124, 128), 1.45f, 0.0f,
     3},
};

const GenTrainLivery* FindTrainLivery(const char* folder)
{
    for (const GenTrainLivery& livery : kGenTrainLiveries)
        if (std::string(livery.folder) == folder)
            return &livery;
    return nullptr;
}

// What kind of car a model name stands for in a type's folder.
GenTrainCarKind TrainCarKindOf(const std::string& name)
{
    if (name == "loco")
        return GenTrainCarKind::Locomotive;
    if (name == "wagon")
        return GenTrainCarKind::FlatWagon;
    if (name == "hopper")
        return GenTrainCarKind::Hopper;
    return GenTrainCarKind::Passenger;
}

// ---------------------------------------------------------------------------
// Textures

uint32_t TrainShade(uint32_t argb, int delta)
{
    auto channel = [&](int shift) {
        const int v = static_cast<int>((argb >> shift) & 0xFF) + delta;
        return v < 0 ? 0 : (v > 255 ? 255 : v);
    };
    return GenArgb(static_cast<int>(argb >> 24), channel(16), channel(8), channel(0));
}

const uint32_t kTrainGlass = GenArgb(255, 40, 56, 72);
const uint32_t kTrainGlassLight = GenArgb(255, 90, 120, 150);
const uint32_t kTrainDoorGap = GenArgb(255, 50, 50, 55);

// The side of a car, 256 x 64: v 0 at the roof edge, 1 at the floor; u runs
// along the car. Windows in a row, doors, the livery stripes below the
// windows.
GenImage DrawTrainBodyTexture(const GenTrainLivery& livery)
{
    GenImage image(256, 64, livery.body);
    image.Noise(0x7A11u + livery.body, 4);
    // Stripes: the main one under the windows, the second one above them.
    image.Fill(0, 40, 256, 48, livery.stripe);
    if (livery.stripe2)
        image.Fill(0, 6, 256, 9, livery.stripe2);
    // Windows between the doors.
    const int doors = livery.doors > 0 ? livery.doors : 0;
    const int doorWidth = 14;
    auto isDoor = [&](int x) {
        for (int d = 0; d < doors; ++d) {
            const int centre = (2 * d + 1) * 256 / (2 * doors);
            if (x >= centre - doorWidth / 2 - 2 && x < centre + doorWidth / 2 + 2)
                return true;
        }
        return false;
    };
    for (int x = 6; x + 14 < 250; x += 18) {
        bool clear = true;
        for (int k = x; k < x + 14; ++k)
            clear = clear && !isDoor(k);
        if (!clear)
            continue;
        image.Fill(x, 14, x + 14, 36, kTrainGlass);
        image.Fill(x + 1, 15, x + 5, 22, kTrainGlassLight);
    }
    for (int d = 0; d < doors; ++d) {
        const int centre = (2 * d + 1) * 256 / (2 * doors);
        const int x0 = centre - doorWidth / 2;
        image.Fill(x0 - 1, 10, x0 + doorWidth + 1, 64, kTrainDoorGap);
        image.Fill(x0, 11, x0 + doorWidth, 64, TrainShade(livery.body, -18));
        image.Fill(x0 + 2, 14, x0 + doorWidth / 2 - 1, 34, kTrainGlass);
        image.Fill(x0 + doorWidth / 2 + 1, 14, x0 + doorWidth - 2, 34, kTrainGlass);
        image.Fill(x0 + doorWidth / 2, 11, x0 + doorWidth / 2 + 1, 64, kTrainDoorGap);
    }
    return image;
}

// The cab end, 64 x 64: the windscreen, the headlights and the stripe.
GenImage DrawTrainFrontTexture(const GenTrainLivery& livery)
{
    GenImage image(64, 64, livery.body);
    image.Fill(0, 40, 64, 48, livery.stripe);
    image.Fill(6, 10, 58, 32, kTrainGlass);
    image.Fill(8, 12, 24, 20, kTrainGlassLight);
    image.Fill(31, 10, 33, 32, TrainShade(livery.body, -60));
    image.Fill(6, 52, 14, 58, GenArgb(255, 255, 250, 210));
    image.Fill(50, 52, 58, 58, GenArgb(255, 255, 250, 210));
    return image;
}

// A gangway end, 64 x 64: the body colour with the gangway door.
GenImage DrawTrainEndTexture(const GenTrainLivery& livery)
{
    GenImage image(64, 64, TrainShade(livery.body, -20));
    image.Fill(0, 40, 64, 48, livery.stripe);
    image.Fill(22, 8, 42, 64, GenArgb(255, 60, 60, 64));
    image.Fill(25, 12, 39, 28, kTrainGlass);
    return image;
}

GenImage DrawTrainRoofTexture(const GenTrainLivery& livery)
{
    GenImage image(64, 64, livery.roof);
    image.Noise(0x500Fu, 6);
    for (int y = 0; y < 64; y += 16)
        image.Fill(0, y, 64, y + 1, TrainShade(livery.roof, -25));
    return image;
}

GenImage DrawTrainGearTexture()
{
    GenImage image(32, 32, GenArgb(255, 40, 40, 42));
    image.Noise(0x6EA2u, 8);
    image.Fill(0, 14, 32, 18, GenArgb(255, 70, 70, 72));
    return image;
}

// ---------------------------------------------------------------------------
// Meshes

struct TrainCarMaterials {
    uint32_t body, front, end, roof, gear, glass, metal, lamp;
};

TrainCarMaterials MakeTrainCarMaterials(GenMesh& mesh)
{
    TrainCarMaterials m;
    m.body = mesh.Material("body.tga");
    m.front = mesh.Material("front.tga");
    m.end = mesh.Material("end.tga");
    m.roof = mesh.Material("roof.tga");
    m.gear = mesh.Material("gear.tga");
    m.glass = mesh.Material("", GenArgb(255, 40, 56, 72), 20.0f);
    m.metal = mesh.Material("", GenArgb(255, 60, 60, 60));
    m.lamp = mesh.Material("", GenArgb(255, 255, 250, 210));
    return m;
}

// Two bogies: frames, four wheels each with their axles' discs seen from
// the side, and the underframe between them with its equipment boxes.
void AddTrainRunningGear(GenMesh& mesh, const TrainCarMaterials& m, float halfWidth)
{
    mesh.Box(Vector3{-halfWidth + 0.35f, 0.75f, -kGenCarHalfLength + 0.6f},
             Vector3{halfWidth - 0.35f, kGenCarFloorY, kGenCarHalfLength - 0.6f}, m.gear, m.gear, 2.0f);
    for (float z : {-3.0f, 0.5f})
        mesh.Box(Vector3{-halfWidth + 0.5f, 0.45f, z}, Vector3{halfWidth - 0.5f, 0.75f, z + 2.2f}, m.gear, m.gear);
    for (float bogie : {-kGenCarBogieOffset, kGenCarBogieOffset}) {
        mesh.Box(Vector3{-1.15f, 0.35f, bogie - 1.35f}, Vector3{1.15f, 0.8f, bogie + 1.35f}, m.gear, m.gear);
        for (float axle : {-0.95f, 0.95f}) {
            const float z = bogie + axle;
            for (float side : {-0.78f, 0.78f}) {
                mesh.LyingCylinder(Vector3{side, kGenCarWheelRadius, z}, kGenCarWheelRadius, 0.07f, 10, m.metal);
                // The wheel's outer disc.
                const float face = side + (side < 0 ? -0.07f : 0.07f);
                const Vector3 outward{side < 0 ? -1.0f : 1.0f, 0, 0};
                for (int i = 0; i < 10; ++i) {
                    const float a0 = 2 * kPi * i / 10, a1 = 2 * kPi * (i + 1) / 10;
                    mesh.Triangle(Vector3{face, kGenCarWheelRadius, z},
                                  Vector3{face, kGenCarWheelRadius + kGenCarWheelRadius * std::cos(a0),
                                          z + kGenCarWheelRadius * std::sin(a0)},
                                  Vector3{face, kGenCarWheelRadius + kGenCarWheelRadius * std::cos(a1),
                                          z + kGenCarWheelRadius * std::sin(a1)},
                                  outward, m.gear);
                }
            }
        }
    }
}

// A roof rounded across the car from eaves to eaves over z0..z1, with its
// half-ellipse ends closed.
void AddTrainRoundedRoof(GenMesh& mesh, uint32_t roof, float halfWidth, float z0, float z1)
{
    constexpr int kSegments = 8;
    const float halfLength = (z1 - z0) / 2, zc = (z0 + z1) / 2;
    auto point = [&](int i) {
        const float a = kPi * static_cast<float>(i) / kSegments;
        return Vector3{halfWidth * std::cos(a), kGenCarEavesY + kGenCarRoofRise * std::sin(a), 0.0f};
    };
    for (int i = 0; i < kSegments; ++i) {
        const Vector3 p = point(i), q = point(i + 1);
        const Vector3 centre{(p.x + q.x) / 2, (p.y + q.y) / 2, zc};
        const Vector3 halfV{(q.x - p.x) / 2, (q.y - p.y) / 2, 0};
        const float am = kPi * (static_cast<float>(i) + 0.5f) / kSegments;
        const Vector3 normal{std::cos(am) / halfWidth, std::sin(am) / kGenCarRoofRise, 0};
        mesh.Face(centre, Vector3{0, 0, halfLength}, halfV, normal, roof, 0, 0, 4, 1);
        for (float z : {z0, z1})
            mesh.Triangle(Vector3{0, kGenCarEavesY, z}, Vector3{p.x, p.y, z}, Vector3{q.x, q.y, z},
                          Vector3{0, 0, z < zc ? -1.0f : 1.0f}, roof);
    }
}

// A pantograph folded half up on the roof at z: base frame, the lower and
// upper arms of its diamond and the collector head.
void AddTrainPantograph(GenMesh& mesh, const TrainCarMaterials& m, float z)
{
    const float base = kGenCarEavesY + kGenCarRoofRise;
    mesh.Box(Vector3{-0.9f, base, z - 0.9f}, Vector3{0.9f, base + 0.15f, z + 0.9f}, m.metal, m.metal);
    for (float insulator : {-0.7f, 0.7f})
        mesh.Box(Vector3{insulator - 0.08f, base - 0.05f, z - 0.08f}, Vector3{insulator + 0.08f, base + 0.2f, z + 0.08f},
                 m.lamp, m.lamp);
    const float knee = base + 0.75f, head = base + 1.4f;
    for (float side : {-0.55f, 0.55f}) {
        // Lower arm from the base's front edge to the knee behind it, the
        // upper arm back to above the base's centre.
        const Vector3 from{side, base + 0.15f, z - 0.7f}, kneePoint{side, knee, z + 0.55f}, top{side, head, z};
        for (const auto& arm : {std::pair{from, kneePoint}, std::pair{kneePoint, top}}) {
            const Vector3 a = arm.first, b = arm.second;
            const float dy = b.y - a.y, dz = b.z - a.z;
            const float length = std::sqrt(dy * dy + dz * dz);
            const float tilt = std::atan2(dy, dz);
            mesh.SetTransform(MatrixMultiply(MatrixRotationX(-tilt),
                                             MatrixTranslation((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2)));
            mesh.Box(Vector3{-0.04f, -0.04f, -length / 2}, Vector3{0.04f, 0.04f, length / 2}, m.metal, m.metal);
            mesh.ResetTransform();
        }
    }
    mesh.Box(Vector3{-0.95f, head, z - 0.12f}, Vector3{0.95f, head + 0.06f, z + 0.12f}, m.metal, m.metal);
    mesh.Box(Vector3{-0.6f, head - 0.04f, z - 0.04f}, Vector3{0.6f, head, z + 0.04f}, m.metal, m.metal);
}

// A passenger car or a locomotive: the body with its textured sides, the
// rounded roof, the running gear; a cab at -z (and at +z for a
// locomotive) with a slanted nose where the livery has one.
GenMesh BuildTrainBodyCar(const GenTrainLivery& livery, GenTrainCarKind kind, bool cab, bool pantograph)
{
    GenMesh mesh;
    const TrainCarMaterials m = MakeTrainCarMaterials(mesh);
    const float w = livery.halfWidth;
    const bool cabBack = kind == GenTrainCarKind::Locomotive;
    const float nose = cab ? std::min(livery.nose, 4.5f) : 0.0f;
    const float front = -kGenCarHalfLength + nose;
    const float back = kGenCarHalfLength - (cabBack ? nose : 0.0f);
    const float bodyHalf = (back - front) / 2, bodyCentre = (front + back) / 2;
    const float midY = (kGenCarFloorY + kGenCarEavesY) / 2, halfY = (kGenCarEavesY - kGenCarFloorY) / 2;

    // The sides: the whole livery once along the car.
    mesh.Face(Vector3{-w, midY, bodyCentre}, Vector3{0, 0, bodyHalf}, Vector3{0, halfY, 0}, Vector3{-1, 0, 0}, m.body);
    mesh.Face(Vector3{w, midY, bodyCentre}, Vector3{0, 0, -bodyHalf}, Vector3{0, halfY, 0}, Vector3{1, 0, 0}, m.body);
    // Floor underside.
    mesh.Face(Vector3{0, kGenCarFloorY, bodyCentre}, Vector3{w, 0, 0}, Vector3{0, 0, -bodyHalf}, Vector3{0, -1, 0}, m.gear);
    AddTrainRoundedRoof(mesh, m.roof, w, front, back);

    // The ends.
    auto endFace = [&](float z, float facing, bool isCab) {
        mesh.Face(Vector3{0, midY, z}, Vector3{facing < 0 ? w : -w, 0, 0}, Vector3{0, halfY, 0}, Vector3{0, 0, facing},
                  isCab ? m.front : m.end);
    };
    if (nose > 0.0f) {
        // A slanted nose: the windscreen leans back from the nose tip.
        auto addNose = [&](float tipZ, float baseZ, float facing) {
            const float tipY = kGenCarFloorY + 0.9f;
            mesh.Face(Vector3{0, (kGenCarFloorY + tipY) / 2, tipZ}, Vector3{facing < 0 ? w * 0.8f : -w * 0.8f, 0, 0},
                      Vector3{0, (tipY - kGenCarFloorY) / 2, 0}, Vector3{0, 0, facing}, m.front, 0, 0.85f, 1, 1);
            const Vector3 slopeCentre{0, (tipY + kGenCarEavesY + kGenCarRoofRise) / 2, (tipZ + baseZ) / 2};
            const Vector3 slopeHalf{0, (kGenCarEavesY + kGenCarRoofRise - tipY) / 2, (baseZ - tipZ) / 2};
            // Outward: up by the slant's run, forward by its rise.
            const Vector3 outward{0, std::fabs(baseZ - tipZ), facing * (kGenCarEavesY + kGenCarRoofRise - tipY)};
            mesh.Face(slopeCentre, Vector3{facing < 0 ? w * 0.8f : -w * 0.8f, 0, 0}, slopeHalf, outward, m.front, 0,
                      0.1f, 1, 0.7f);
            // The cheeks between the body sides and the narrower nose.
            for (float side : {-1.0f, 1.0f}) {
                mesh.Triangle(Vector3{side * w, kGenCarFloorY, baseZ}, Vector3{side * w, kGenCarEavesY, baseZ},
                              Vector3{side * w * 0.8f, tipY, tipZ}, Vector3{side, 0, facing * 0.5f}, m.body);
                mesh.Triangle(Vector3{side * w, kGenCarFloorY, baseZ}, Vector3{side * w * 0.8f, tipY, tipZ},
                              Vector3{side * w * 0.8f, kGenCarFloorY, tipZ}, Vector3{side, 0, facing * 0.5f}, m.body);
                mesh.Triangle(Vector3{side * w, kGenCarEavesY, baseZ}, Vector3{0, kGenCarEavesY + kGenCarRoofRise, baseZ},
                              Vector3{side * w * 0.8f, tipY, tipZ}, Vector3{side * 0.5f, 1, facing * 0.5f}, m.roof);
            }
            // Headlights on the nose.
            for (float side : {-0.55f, 0.55f})
                mesh.Face(Vector3{side * w, kGenCarFloorY + 0.4f, tipZ + facing * 0.01f}, Vector3{0.2f, 0, 0},
                          Vector3{0, 0.1f, 0}, Vector3{0, 0, facing}, m.lamp);
        };
        addNose(-kGenCarHalfLength, front, -1.0f);
        if (cabBack)
            addNose(kGenCarHalfLength, back, 1.0f);
        else
            endFace(back, 1.0f, false);
    } else {
        endFace(front, -1.0f, cab);
        endFace(back, 1.0f, cabBack);
    }

    // Side windows of a locomotive's cabs (its body has no passenger
    // windows: the livery's body texture is plain there).
    if (kind == GenTrainCarKind::Locomotive)
        for (float z : {front + 1.2f, back - 1.2f})
            for (float side : {-w - 0.01f, w + 0.01f})
                mesh.Face(Vector3{side, kGenCarFloorY + 1.7f, z}, Vector3{0, 0, 0.45f}, Vector3{0, 0.45f, 0},
                          Vector3{side < 0 ? -1.0f : 1.0f, 0, 0}, m.glass);

    AddTrainRunningGear(mesh, m, w);
    if (pantograph)
        AddTrainPantograph(mesh, m, kind == GenTrainCarKind::Locomotive ? -4.2f : 4.2f);
    return mesh;
}

// A flat container wagon, or a hopper wagon with sloped sides.
GenMesh BuildTrainWagon(const GenTrainLivery& livery, GenTrainCarKind kind)
{
    GenMesh mesh;
    const TrainCarMaterials m = MakeTrainCarMaterials(mesh);
    const float w = livery.halfWidth;
    const uint32_t paint = mesh.Material("", livery.body);
    const uint32_t stripe = mesh.Material("", livery.stripe);
    mesh.Box(Vector3{-w, kGenCarFloorY - 0.25f, -kGenCarHalfLength + 0.2f}, Vector3{w, kGenCarFloorY + 0.1f, kGenCarHalfLength - 0.2f},
             stripe, paint, 0.0f, true);
    if (kind == GenTrainCarKind::Hopper) {
        // Two hoppers with sloping ends and upright sides.
        for (float zc : {-4.4f, 4.4f}) {
            const float top = kGenCarEavesY - 0.3f, bottom = kGenCarFloorY + 0.1f;
            mesh.Box(Vector3{-w + 0.05f, bottom + 0.6f, zc - 4.2f}, Vector3{w - 0.05f, top, zc + 4.2f}, paint, paint,
                     0.0f, false, false);
            for (float dir : {-1.0f, 1.0f}) {
                const Vector3 centre{0, (bottom + top) / 2 + 0.3f, zc + dir * 3.6f};
                mesh.Face(centre, Vector3{dir < 0 ? w - 0.05f : -(w - 0.05f), 0, 0},
                          Vector3{0, (top - bottom - 0.6f) / 2, dir * 0.6f}, Vector3{0, -0.3f, dir}, paint);
            }
            mesh.Face(Vector3{0, top - 0.3f, zc}, Vector3{w - 0.1f, 0, 0}, Vector3{0, 0, 3.6f}, Vector3{0, 1, 0},
                      mesh.Material("", GenArgb(255, 120, 110, 95)));
        }
    } else {
        // Stanchions at the corners of the deck.
        for (float z : {-kGenCarHalfLength + 0.4f, kGenCarHalfLength - 0.6f})
            for (float x : {-w, w - 0.2f})
                mesh.Box(Vector3{x, kGenCarFloorY + 0.1f, z}, Vector3{x + 0.2f, kGenCarFloorY + 0.6f, z + 0.2f}, paint, paint);
    }
    AddTrainRunningGear(mesh, m, w);
    return mesh;
}

// The night model: the windows of the car's sides lit, a little outside
// the body so that they add their glow over it.
GenMesh BuildTrainNightWindows(const GenTrainLivery& livery, GenTrainCarKind kind)
{
    GenMesh mesh;
    const uint32_t glow = mesh.Material("", GenArgb(255, 255, 230, 160));
    const float w = livery.halfWidth + 0.02f;
    const float y = kGenCarFloorY + (kGenCarEavesY - kGenCarFloorY) * (1.0f - 25.0f / 64.0f);
    if (kind == GenTrainCarKind::Locomotive) {
        for (float z : {-kGenCarHalfLength + 1.2f, kGenCarHalfLength - 1.2f})
            for (float side : {-w, w})
                mesh.Face(Vector3{side, kGenCarFloorY + 1.7f, z}, Vector3{0, 0, 0.4f}, Vector3{0, 0.4f, 0},
                          Vector3{side < 0 ? -1.0f : 1.0f, 0, 0}, glow);
    } else {
        for (float side : {-w, w})
            mesh.Face(Vector3{side, y, 0}, Vector3{0, 0, kGenCarHalfLength - 1.2f}, Vector3{0, 0.38f, 0},
                      Vector3{side < 0 ? -1.0f : 1.0f, 0, 0}, glow);
    }
    // Headlights.
    for (float x : {-0.6f, 0.6f})
        mesh.Face(Vector3{x * livery.halfWidth, kGenCarFloorY + 0.4f, -kGenCarHalfLength - 0.05f}, Vector3{0.25f, 0, 0},
                  Vector3{0, 0.12f, 0}, Vector3{0, 0, -1}, glow);
    return mesh;
}

// A container on its wagon: kind 0..4 by colour, variant 0 one long
// container, 1 two short ones, 2 a tank.
GenMesh BuildTrainContainer(int kind, int variant)
{
    static const uint32_t colors[kGenTrainContainerKinds] = {GenArgb(255, 40, 90, 170), GenArgb(255, 200, 60, 40),
                                                        GenArgb(255, 60, 140, 70), GenArgb(255, 220, 170, 40),
                                                        GenArgb(255, 150, 150, 150)};
    GenMesh mesh;
    const uint32_t paint = mesh.Material("", colors[kind]);
    const uint32_t ribs = mesh.Material("", TrainShade(colors[kind], -40));
    const float bottom = kGenCarFloorY + 0.1f;
    if (variant == 2) {
        mesh.SetTransform(MatrixRotationY(kPi / 2));
        mesh.LyingCylinder(Vector3{0, bottom + 1.2f, 0}, 1.2f, 8.6f, 14, paint);
        mesh.ResetTransform();
        return mesh;
    }
    const int count = variant == 0 ? 1 : 2;
    const float length = variant == 0 ? 17.6f : 8.6f;
    for (int i = 0; i < count; ++i) {
        const float zc = count == 1 ? 0.0f : (i == 0 ? -4.5f : 4.5f);
        mesh.Box(Vector3{-1.25f, bottom, zc - length / 2}, Vector3{1.25f, bottom + 2.5f, zc + length / 2}, paint, ribs,
                 0.0f, false);
        for (float z = zc - length / 2 + 1.0f; z < zc + length / 2 - 0.5f; z += 1.5f)
            for (float x : {-1.27f, 1.25f})
                mesh.Box(Vector3{x, bottom + 0.1f, z}, Vector3{x + 0.02f, bottom + 2.4f, z + 0.12f}, ribs, ribs);
    }
    return mesh;
}

XWriteFile TrainMeshFile(const GenMesh& mesh, const std::string& name)
{
    XWriteFile file;
    file.Frames.emplace_back();
    file.Frames[0].Name = "Root";
    file.Frames[0].HasTransform = true;
    file.Frames[0].Transform = Matrix4::Identity();
    file.Frames[0].Meshes.push_back(mesh.Build(name));
    return file;
}

bool AddTrainFile(const char* archive, const std::string& path, const std::vector<unsigned char>& bytes)
{
    if (!DataGenArchive(archive).AddFile(path, bytes)) {
        std::fprintf(stderr, "datagen: cannot add %s to %s\n", path.c_str(), archive);
        return false;
    }
    return true;
}

bool AddTrainModel(const std::string& path, const GenMesh& mesh, const std::string& meshName)
{
    const std::string bytes = WriteXFile(TrainMeshFile(mesh, meshName), XFileEncoding::Binary);
    return AddTrainFile(kGenTrainModelArchive, path, std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

bool GenerateTrainModels()
{
    for (const GenTrainTypeModels& type : kGenTrainTypeModels) {
        const GenTrainLivery* livery = FindTrainLivery(type.folder);
        if (!livery) {
            std::fprintf(stderr, "datagen: no livery for train folder %s\n", type.folder);
            return false;
        }
        const std::string folder = std::string(type.folder) + "\\";
        if (!AddTrainFile(kGenTrainTextureArchive, folder + "body.tga", DrawTrainBodyTexture(*livery).EncodeTga()) ||
            !AddTrainFile(kGenTrainTextureArchive, folder + "front.tga", DrawTrainFrontTexture(*livery).EncodeTga()) ||
            !AddTrainFile(kGenTrainTextureArchive, folder + "end.tga", DrawTrainEndTexture(*livery).EncodeTga()) ||
            !AddTrainFile(kGenTrainTextureArchive, folder + "roof.tga", DrawTrainRoofTexture(*livery).EncodeTga()) ||
            !AddTrainFile(kGenTrainTextureArchive, folder + "gear.tga", DrawTrainGearTexture().EncodeTga()))
            return false;

        std::set<std::string> written;
        for (int i = 0; i < type.modelCount; ++i) {
            const GenTrainCarModel& entry = type.models[i];
            const std::string body = entry.body;
            if (body.empty())
                continue;
            const GenTrainCarKind kind = TrainCarKindOf(body);
            if (written.insert(body).second) {
                const bool cab = body == "cab" || kind == GenTrainCarKind::Locomotive;
                const GenMesh mesh = kind == GenTrainCarKind::FlatWagon || kind == GenTrainCarKind::Hopper
                                         ? BuildTrainWagon(*livery, kind)
                                         : BuildTrainBodyCar(*livery, kind, cab, entry.pantograph);
                if (!AddTrainModel(folder + body + ".x", mesh, "Car"))
                    return false;
            }
            const std::string second = entry.second;
            if (!second.empty() && written.insert(second).second &&
                !AddTrainModel(folder + second + ".x", BuildTrainNightWindows(*livery, kind), "Lights"))
                return false;
        }
    }
    for (int kind = 0; kind < kGenTrainContainerKinds; ++kind)
        for (int variant = 0; variant < 3; ++variant) {
            if (variant == 2 && kind != 4)
                continue;
            char name[32];
            std::snprintf(name, sizeof name, "share\\cont0%d_%c.x", variant + 1, 'a' + kind);
            if (!AddTrainModel(name, BuildTrainContainer(kind, variant), "Container"))
                return false;
        }
    return true;
}

} // namespace

DOVRIN_DATAGEN_STEP(242, "train models", GenerateTrainModels);
