// The model archives "Data\xbg.bin" (structures and rails) and
// "Data\special.bin" (event objects): an X model for every row of the model
// tables, both detail levels, with the textures they name painted into their
// resource packages of "Data\xpr.bin". The shapes are simple but say what
// they are: buildings are boxes with windows and roofs, rails have sleepers
// and rails along each track piece, trees are crossed quads; the event
// objects come from GenEventModels.cpp. A structure model that a type
// of the structure catalogue draws takes that type's footprint and height, so
// that a 3 x 2 tower of 8 levels is 60 x 40 units wide and 160 high. The
// types with aircraft-warning lights are shaped round their lights
// (GenModelsLit.cpp).
#include "DataGenStep.h"
#include "GenArchives.h"
#include "GenEventModels.h"
#include "GenGeometry.h"
#include "GenModelSizes.h"
#include "GenModelTextures.h"
#include "GenModelsLit.h"
#include "GenSky.h"
#include "GenTga.h"
#include "GenRailPaths.h"

#include "render/ModelTables.h"
#include "render/XFileWriter.h"
#include "math/ScalarMath.h"
#include "world/StructCatalog.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A model of one mesh under a root frame.
XWriteFile SingleMesh(const GenMesh& mesh, const std::string& name, const Matrix4* transform)
{
    XWriteFile file;
    file.Frames.emplace_back();
    XWriteFrame& root = file.Frames[0];
    root.Name = "Root";
    root.HasTransform = true;
    root.Transform = transform ? *transform : Matrix4::Identity();
    root.Meshes.push_back(mesh.Build(name));
    return file;
}

namespace {

constexpr float kCell = 20.0f;
// Resource packages used directly.
constexpr int kRoute = 100;

constexpr const char* kModelArchive = "Data\\xbg.bin";
constexpr const char* kEventArchive = "Data\\special.bin";
constexpr const char* kModelTextureArchive = "Data\\xpr.bin";

// ---------------------------------------------------------------------------
// Structures

struct Footprint {
    float HalfX;
    float HalfZ;
};

// What the catalogue says of a structure model row: the footprint (direction
// 0) and the height in levels of the types drawn with it. Where several
// types share a row the lowest one counts (the fields and trees that the
// airport greenery uses again stay low). Levels 0: no type names the row.
struct CatalogueShape {
    int SizeX = 0;
    int SizeY = 0;
    int Levels = 0;
    // The type, and the aircraft-warning lights it carries (none: null).
    int Category = 0;
    int Index = 0;
    const Vector3* Lights = nullptr;
    int LightCount = 0;
};

std::vector<CatalogueShape> CatalogueShapes()
{
    std::vector<CatalogueShape> shapes(kStructureModelRows);
    for (const StructTypeRecord& record : g_StructTypeTable) {
        // Track parts name rows of the rail model table.
        if (record.category == 6 || record.modelIndex < 0 || record.modelIndex >= kStructureModelRows)
            continue;
        CatalogueShape& shape = shapes[static_cast<size_t>(record.modelIndex)];
        const int area = record.sizeX * record.sizeY;
        if (shape.Levels == 0 || record.heightLevels < shape.Levels ||
            (record.heightLevels == shape.Levels && area < shape.SizeX * shape.SizeY))
            shape = CatalogueShape{record.sizeX, record.sizeY, record.heightLevels, record.category, record.index};
    }
    for (CatalogueShape& shape : shapes) {
        if (shape.Levels == 0)
            continue;
        for (const StructListEntry& entry : g_StructWarningLightLists)
            if (entry.category == shape.Category && entry.index == shape.Index) {
                shape.Lights = entry.list.points;
                shape.LightCount = entry.list.count;
            }
    }
    return shapes;
}

Footprint FootprintOf(const ModelTableRow& row, const CatalogueShape& shape)
{
    const int sizeX = shape.Levels > 0 ? shape.SizeX : row.SizeX;
    const int sizeY = shape.Levels > 0 ? shape.SizeY : row.SizeY;
    return Footprint{kCell * std::max(sizeX, 1) / 2.0f, kCell * std::max(sizeY, 1) / 2.0f};
}

// A building of a code package: walls with windows, a flat or gable roof.
// With a catalogue height the building fills its levels: the roof ends at
// the top of the last one. The one-level storeys of the towers (rows named
// "..._a1", "_b1", "_c1") stack into a tower: only the top one ("_c1") has
// a roof of its own.
XWriteFile MakeBuilding(const std::string& name, int package, const Footprint& fp, int levels, bool low,
                        GenModelTextures& textures)
{
    const std::string code = name.substr(0, 4);
    const uint32_t seed = GenHash(code.c_str());
    GenRandom random(seed);
    const char letter = code[0];
    float height;
    switch (letter) {
    case 'a':
        height = 7.0f + static_cast<float>(random.Below(4));
        break;
    case 'b':
        height = 18.0f + static_cast<float>(random.Below(40));
        break;
    case 'c':
    case 'd':
    case 'f':
        height = 10.0f + static_cast<float>(random.Below(12));
        break;
    case 'p':
        height = 14.0f + static_cast<float>(random.Below(26));
        break;
    default:
        height = 9.0f + static_cast<float>(random.Below(20));
        break;
    }
    // Without a catalogue height the three tower stages rise in steps.
    if (levels == 0 && name.find("cmp00") != std::string::npos)
        height *= 0.35f;
    else if (levels == 0 && name.find("cmp01") != std::string::npos)
        height *= 0.7f;

    const bool storey = name.ends_with("_a1") || name.ends_with("_b1");
    const float hx = fp.HalfX * kModelWallShare, hz = fp.HalfZ * kModelWallShare;
    GenMesh mesh;
    const uint32_t wall = mesh.Material(textures.Use(package, "_w_" + code + ".tga"));
    const bool gable = !storey && !name.ends_with("_c1") &&
                       (letter == 'a' || letter == 'j' || (fp.HalfX <= 10.0f && (seed & 1)));
    if (levels > 0) {
        // The walls end where the roof's own height still fits the levels.
        const float top = kModelLevelHeight * static_cast<float>(levels);
        height = storey ? top : gable ? top - std::min(hz, 6.0f) : top - 2.5f;
    }
    if (storey) {
        const uint32_t floorRoof = mesh.Material(textures.Use(kSharedTexturePackage, "concrete.tga"));
        mesh.Box(Vector3{-hx, 0, -hz}, Vector3{hx, height, hz}, wall, floorRoof, low ? 0.0f : kModelWindowRepeat);
        return SingleMesh(mesh, "Body");
    }
    const uint32_t roof = mesh.Material(textures.Use(kSharedTexturePackage, gable ? "_s_roof02.tga" : "_s_roof01.tga"));
    // The low-detail model is the plain box, up to the roof's top.
    const float lowTop = levels > 0 ? kModelLevelHeight * static_cast<float>(levels) : height;
    mesh.Box(Vector3{-hx, 0, -hz}, Vector3{hx, low ? lowTop : height, hz}, wall, roof, low ? 0.0f : kModelWindowRepeat);
    if (low)
        return SingleMesh(mesh, "Body");
    if (gable) {
        const uint32_t gableWall = mesh.Material(textures.Use(package, "_w_" + code + ".tga"), 0xFFE0E0E0u);
        mesh.GableRoof(-hx - 0.5f, -hz - 0.5f, hx + 0.5f, hz + 0.5f, height, height + std::min(hz, 6.0f), roof,
                       gableWall);
    } else {
        // A plant room on the flat roof, and for works a chimney.
        const uint32_t plant = mesh.Material(textures.Use(kSharedTexturePackage, "concrete.tga"));
        mesh.Box(Vector3{-hx * 0.4f, height, -hz * 0.3f}, Vector3{hx * 0.1f, height + 2.5f, hz * 0.3f}, plant, roof);
        if (letter == 'c' || letter == 'd' || letter == 'f')
            mesh.Cylinder(Vector3{hx * 0.6f, height, hz * 0.5f}, 1.2f, 0.9f, 10.0f, 8, plant, static_cast<int>(plant));
    }
    // A ground shadow that is never drawn as a subset of its own.
    const uint32_t shadow = mesh.Material(textures.Use(kSharedTexturePackage, "_l_shadow.tga"), 0x80000000u);
    mesh.Face(Vector3{0, 0.05f, 0}, Vector3{hx + 1, 0, 0}, Vector3{0, 0, hz + 1}, Vector3{0, 1, 0}, shadow);
    return SingleMesh(mesh, "Body");
}

// The cut model of a building ("<building>_base"): what the height cut
// leaves of it, its lower storey in the building's own walls (the stone of a
// landmark, the paving of a station square) with the cut face on top,
// hatched. It stays well within its level, below any cut above it.
constexpr float kCutStoreyHeight = 10.0f;

XWriteFile MakeCutModel(const std::string& name, int package, const Footprint& fp, GenModelTextures& textures)
{
    GenMesh mesh;
    const std::string building = name.substr(0, name.size() - std::string_view("_base").size());
    const uint32_t section = mesh.Material(textures.Use(kSharedTexturePackage, "section.tga"));
    const uint32_t concrete = mesh.Material(textures.Use(kSharedTexturePackage, "concrete.tga"));
    const float hx = fp.HalfX * kModelWallShare, hz = fp.HalfZ * kModelWallShare;
    if (building.starts_with("station_ekimae")) {
        // The square keeps its paving; the shelter is cut.
        const uint32_t paving = mesh.Material(textures.Use(package, "platform.tga"));
        mesh.Box(Vector3{-fp.HalfX, 0, -fp.HalfZ}, Vector3{fp.HalfX, 0.3f, fp.HalfZ}, concrete, paving, 10.0f);
        mesh.Box(Vector3{-4, 0.3f, -1}, Vector3{4, 2.0f, 1}, concrete, section);
        return SingleMesh(mesh, "Cut");
    }
    // Buildings of a code package (a letter and three digits) have walls of
    // their own; the landmarks are stone.
    const bool coded = building.size() >= 4 && std::isdigit(static_cast<unsigned char>(building[1])) &&
                       std::isdigit(static_cast<unsigned char>(building[2])) &&
                       std::isdigit(static_cast<unsigned char>(building[3]));
    const uint32_t wall = coded ? mesh.Material(textures.Use(package, "_w_" + building.substr(0, 4) + ".tga"))
                                : mesh.Material(textures.Use(package, "stone.tga"));
    // A slab under the storey, as wide as the footprint.
    mesh.Box(Vector3{-fp.HalfX * 0.95f, 0, -fp.HalfZ * 0.95f}, Vector3{fp.HalfX * 0.95f, 0.4f, fp.HalfZ * 0.95f},
             concrete, concrete, 10.0f);
    mesh.Box(Vector3{-hx, 0.4f, -hz}, Vector3{hx, kCutStoreyHeight, hz}, wall, section, kModelWindowRepeat);
    return SingleMesh(mesh, "Cut");
}

// Trees: crossed quads in a frame that turns and sizes them; the vertices
// get that transform when the tree models are baked at load.
XWriteFile MakeTree(const std::string& name, int package, bool low, GenModelTextures& textures)
{
    const uint32_t seed = GenHash(name.c_str());
    GenRandom random(seed);
    const bool wood = name.starts_with("wood");
    const int count = wood ? 1 + (name[4] - '1') : 1;
    // Only the wood rows are baked at load: the others are built in place.
    const bool inPlace = low || !wood;
    const float size = 5.0f + static_cast<float>(random.Below(4));
    GenMesh mesh;
    const std::string leaves = textures.Use(package, "_h_tree01.tga");
    // Two materials on the same texture: the load-time merge makes them one.
    const uint32_t front = mesh.Material(leaves, 0xFFFFFFFFu);
    const uint32_t side = mesh.Material(leaves, 0xFFE8E8E8u);
    for (int i = 0; i < count; ++i) {
        // Baked trees are built at unit size: their frame scales them, and
        // their places in the cell with them.
        const float unit = inPlace ? 1.0f : size;
        const float x = (count == 1 ? 0.0f : -5.0f + static_cast<float>(random.Below(11))) / unit;
        const float z = (count == 1 ? 0.0f : -5.0f + static_cast<float>(random.Below(11))) / unit;
        const float s = size / unit;
        mesh.Face(Vector3{x, s, z}, Vector3{s * 0.6f, 0, 0}, Vector3{0, s, 0}, Vector3{0, 0, -1}, front);
        mesh.Face(Vector3{x, s, z}, Vector3{s * 0.6f, 0, 0}, Vector3{0, s, 0}, Vector3{0, 0, 1}, front);
        mesh.Face(Vector3{x, s, z}, Vector3{0, 0, s * 0.6f}, Vector3{0, s, 0}, Vector3{1, 0, 0}, side);
        mesh.Face(Vector3{x, s, z}, Vector3{0, 0, s * 0.6f}, Vector3{0, s, 0}, Vector3{-1, 0, 0}, side);
    }
    if (inPlace)
        return SingleMesh(mesh, "Tree");
    // Full-detail woods: unit trees scaled (in height more than in width) and
    // turned by the frame.
    const Matrix4 frame = MatrixMultiply(MatrixScaling(size, size * 1.1f, size), MatrixRotationY(0.25f * kPi));
    return SingleMesh(mesh, "Tree", &frame);
}

XWriteFile MakeFarm(const std::string& name, int package, const Footprint& fp, GenModelTextures& textures)
{
    GenMesh mesh;
    if (name.starts_with("house")) {
        const uint32_t wall = mesh.Material(textures.Use(package, "_w_house.tga"));
        const uint32_t roof = mesh.Material(textures.Use(kSharedTexturePackage, "_s_roof02.tga"));
        mesh.Box(Vector3{-5, 0, -4}, Vector3{5, 5, 4}, wall, roof);
        mesh.GableRoof(-5.5f, -4.5f, 5.5f, 4.5f, 5, 8, roof, wall);
        return SingleMesh(mesh, "House");
    }
    const char* ground = name.starts_with("hana") ? "flower.tga" : name.starts_with("tanbo") ? "paddy.tga" : "field.tga";
    const uint32_t field = mesh.Material(textures.Use(package, ground));
    mesh.Box(Vector3{-fp.HalfX * 0.95f, 0, -fp.HalfZ * 0.95f}, Vector3{fp.HalfX * 0.95f, 0.3f, fp.HalfZ * 0.95f}, field,
             field, 5.0f);
    if (name.starts_with("nature")) {
        const uint32_t leaves = mesh.Material(textures.Use(package, "_n_tree01.tga"));
        for (float x : {-5.0f, 4.0f}) {
            mesh.Face(Vector3{x, 4, 2}, Vector3{2.5f, 0, 0}, Vector3{0, 4, 0}, Vector3{0, 0, -1}, leaves);
            mesh.Face(Vector3{x, 4, 2}, Vector3{0, 0, 2.5f}, Vector3{0, 4, 0}, Vector3{1, 0, 0}, leaves);
        }
    }
    return SingleMesh(mesh, "Field");
}

XWriteFile MakeShrine(int package, GenModelTextures& textures)
{
    GenMesh mesh;
    const uint32_t red = mesh.Material(textures.Use(package, "shrine.tga"));
    const uint32_t roof = mesh.Material(textures.Use(kSharedTexturePackage, "_s_roof02.tga"));
    for (float x : {-3.0f, 3.0f})
        mesh.Cylinder(Vector3{x, 0, -6}, 0.4f, 0.4f, 6, 8, red, -1);
    mesh.Box(Vector3{-4.5f, 5.5f, -6.5f}, Vector3{4.5f, 6.3f, -5.5f}, red, red);
    mesh.Box(Vector3{-4, 0, 0}, Vector3{4, 4, 7}, red, roof);
    mesh.GableRoof(-4.5f, -0.5f, 4.5f, 7.5f, 4, 7, roof, red);
    return SingleMesh(mesh, "Shrine");
}

XWriteFile MakeRoad(const std::string& name, int package, GenModelTextures& textures)
{
    GenMesh mesh;
    const uint32_t road = mesh.Material(textures.Use(package, "road.tga"));
    const uint32_t kerb = mesh.Material(textures.Use(kSharedTexturePackage, "concrete.tga"));
    const bool alongX = name == "road_cross" || name == "road_t";
    mesh.Face(Vector3{0, 0.1f, 0}, Vector3{4, 0, 0}, Vector3{0, 0, 10}, Vector3{0, 1, 0}, road);
    if (alongX || name != "road_st")
        mesh.Face(Vector3{name == "road_curve_L" ? -5.0f : 5.0f, 0.11f, 0}, Vector3{name == "road_cross" ? 10.0f : 5.0f, 0, 0},
                  Vector3{0, 0, 4}, Vector3{0, 1, 0}, road);
    for (float x : {-5.0f, 5.0f})
        mesh.Box(Vector3{x - 1, 0, -10}, Vector3{x + 1, 0.25f, 10}, kerb, kerb);
    return SingleMesh(mesh, "Road");
}

XWriteFile MakeContainers(const std::string& name, int package, GenModelTextures& textures)
{
    GenMesh mesh;
    const uint32_t box = mesh.Material(textures.Use(package, "container.tga"));
    const int stack = 1 + (name.back() - '0') % 4;
    for (int level = 0; level < stack; ++level)
        for (float z : {-4.0f, 0.0f, 4.0f})
            mesh.Box(Vector3{-6, 2.6f * level, z - 1.2f}, Vector3{6, 2.6f * level + 2.5f, z + 1.2f}, box, box);
    return SingleMesh(mesh, "Containers");
}

XWriteFile MakeCoast(const std::string& name, int package, GenModelTextures& textures)
{
    GenMesh mesh;
    const uint32_t sand = mesh.Material(textures.Use(package, "coast.tga"));
    const uint32_t wall = mesh.Material(textures.Use(kSharedTexturePackage, "concrete.tga"));
    const float turn = (name.back() - '1') * 0.5f * kPi;
    mesh.SetTransform(MatrixRotationY(turn));
    mesh.Face(Vector3{0, -1.5f, 0}, Vector3{10, 0, 0}, Vector3{0, 1.5f, 10}, Vector3{0, 10, -1.5f}, sand);
    mesh.Box(Vector3{-10, -3, 9}, Vector3{10, 0.5f, 10}, wall, wall);
    return SingleMesh(mesh, "Coast");
}

// The landmarks, built to their own proportions and then stretched upwards to
// the catalogue height when there is one (`top` is the height they are built
// to).
XWriteFile MakeLandmark(const std::string& name, int package, int levels, GenModelTextures& textures)
{
    GenMesh mesh;
    const float top = name == "bigben"          ? 72.0f
                      : name == "brandenburger" ? 28.0f
                      : name == "colosseo"      ? 24.0f
                                                : 43.0f;
    if (levels > 0)
        mesh.SetTransform(MatrixScaling(1.0f, kModelLevelHeight * static_cast<float>(levels) / top, 1.0f));
    const uint32_t stone = mesh.Material(textures.Use(package, "stone.tga"));
    const uint32_t roof = mesh.Material(textures.Use(kSharedTexturePackage, "_s_roof01.tga"));
    if (name == "bigben") {
        mesh.Box(Vector3{-4, 0, -4}, Vector3{4, 55, 4}, stone, stone, 10.0f);
        mesh.Box(Vector3{-4.6f, 40, -4.6f}, Vector3{4.6f, 48, 4.6f}, stone, stone);
        mesh.PyramidRoof(-4, -4, 4, 4, 55, 72, roof);
    } else if (name == "brandenburger") {
        for (int i = 0; i < 6; ++i)
            mesh.Cylinder(Vector3{-25.0f + 10.0f * i, 0, 0}, 1.3f, 1.2f, 18, 10, stone, -1);
        mesh.Box(Vector3{-28, 18, -4}, Vector3{28, 24, 4}, stone, stone, 8.0f);
        mesh.Box(Vector3{-4, 24, -2}, Vector3{4, 28, 2}, stone, stone);
    } else if (name == "colosseo") {
        // The outer wall is seen from both sides.
        mesh.Cylinder(Vector3{0, 0, 0}, 45, 45, 24, 24, stone, -1);
        mesh.Cylinder(Vector3{0, 0, 0}, 44.5f, 44.5f, 24, 24, stone, -1, true);
        mesh.Cylinder(Vector3{0, 0, 0}, 32, 32, 4, 24, stone, -1);
    } else {
        // london: two towers and the road deck between them.
        for (float x : {-16.0f, 16.0f}) {
            mesh.Box(Vector3{x - 5, 0, -5}, Vector3{x + 5, 35, 5}, stone, stone, 8.0f);
            mesh.PyramidRoof(x - 5, -5, x + 5, 5, 35, 43, roof);
        }
        mesh.Box(Vector3{-30, 8, -4}, Vector3{30, 9.5f, 4}, stone, stone);
        mesh.Box(Vector3{-11, 28, -2}, Vector3{11, 30, 2}, stone, stone);
    }
    return SingleMesh(mesh, "Landmark");
}

// ---------------------------------------------------------------------------
// Rails

using Path = TrackCentreLine;

Path Straight(float heading, float length, float offset = 0.0f)
{
    const float dx = std::sin(heading), dz = std::cos(heading);
    const float ox = dz * offset, oz = -dx * offset;
    return Path{{ox - dx * length / 2, oz - dz * length / 2}, {ox + dx * length / 2, oz + dz * length / 2}};
}

struct RailParts {
    uint32_t Rail, Sleeper, Ballast, Concrete, Tunnel;
};

// The rail textures live in the route package, or for rows without a
// package in the fallback package.
RailParts RailMaterials(GenMesh& mesh, GenModelTextures& textures, int package)
{
    return RailParts{mesh.Material(textures.Use(package, "rail.tga"), 0xFFFFFFFFu, 20.0f),
                     mesh.Material(textures.Use(package, "sleeper.tga")),
                     mesh.Material(textures.Use(package, "ballast.tga")),
                     mesh.Material(textures.Use(package, "concrete.tga")),
                     mesh.Material(textures.Use(package, "tunnel.tga"))};
}

// Ballast, sleepers every 3 units (not on the low level) and two rails
// along a path, starting at height y.
void Track(GenMesh& mesh, const Path& path, const RailParts& m, float y, bool low, float rise = 0.0f)
{
    float length = 0.0f;
    for (size_t i = 1; i < path.size(); ++i)
        length += std::hypot(path[i][0] - path[i - 1][0], path[i][1] - path[i - 1][1]);
    float walked = 0.0f;
    float nextSleeper = 1.5f;
    for (size_t i = 1; i < path.size(); ++i) {
        const float x0 = path[i - 1][0], z0 = path[i - 1][1], x1 = path[i][0], z1 = path[i][1];
        const float seg = std::hypot(x1 - x0, z1 - z0);
        if (seg <= 0.0f)
            continue;
        const float heading = std::atan2(x1 - x0, z1 - z0);
        const float base = y + rise * (walked + seg / 2) / length;
        const float cx = (x0 + x1) / 2, cz = (z0 + z1) / 2;
        mesh.TurnedBox(cx, cz, heading, seg / 2 + 0.05f, 1.7f, base, base + 0.3f, m.Ballast);
        const float dx = (x1 - x0) / seg, dz = (z1 - z0) / seg;
        for (float side : {-0.75f, 0.75f})
            mesh.TurnedBox(cx + dz * side, cz - dx * side, heading, seg / 2 + 0.02f, 0.06f, base + 0.45f, base + 0.6f,
                           m.Rail);
        if (!low) {
            for (; nextSleeper < walked + seg; nextSleeper += 3.0f) {
                const float t = (nextSleeper - walked) / seg;
                mesh.TurnedBox(x0 + (x1 - x0) * t, z0 + (z1 - z0) * t, heading, 0.15f, 1.3f, base + 0.3f,
                               base + 0.45f, m.Sleeper);
            }
        }
        walked += seg;
    }
}

// Stations

XWriteFile MakeStation(const std::string& name, int package, const Footprint& fp, int levels, bool low,
                       GenModelTextures& textures)
{
    GenMesh mesh;
    const uint32_t platform = mesh.Material(textures.Use(package, "platform.tga"));
    const uint32_t building = mesh.Material(textures.Use(package, "_w_station.tga"));
    const uint32_t roof = mesh.Material(textures.Use(kSharedTexturePackage, "_s_roof01.tga"));
    const uint32_t concrete = mesh.Material(textures.Use(kSharedTexturePackage, "concrete.tga"));
    const bool elevated = name.find("kouka") != std::string::npos;
    const bool underground = name.find("chika") != std::string::npos;
    const bool yard = name.starts_with("station_sousha");

    if (name.starts_with("station_ekimae")) {
        // The square in front of a station: paving and a bus shelter.
        mesh.Box(Vector3{-fp.HalfX, 0, -fp.HalfZ}, Vector3{fp.HalfX, 0.3f, fp.HalfZ}, concrete, platform, 10.0f);
        mesh.Box(Vector3{-4, 0.3f, -1}, Vector3{4, 3, 1}, building, roof);
        return SingleMesh(mesh, "Square");
    }
    // The pillars and the two-cell understructure of an elevated station are
    // laid one a level: with a catalogue height they fill their level.
    const float partHeight = levels > 0 ? kModelLevelHeight * static_cast<float>(levels) : 10.0f;
    if (name == "station_kouka_asi") {
        mesh.Box(Vector3{-1.5f, 0, -1.5f}, Vector3{1.5f, partHeight, 1.5f}, concrete, concrete);
        return SingleMesh(mesh, "Pillar");
    }
    if (name.starts_with("station_kouka_iri")) {
        mesh.Box(Vector3{-8, 0, -fp.HalfZ * 0.8f}, Vector3{8, partHeight - 1.0f, fp.HalfZ * 0.8f}, building, roof, 8.0f);
        return SingleMesh(mesh, "Entrance");
    }
    if (underground && name.ends_with("_e")) {
        // The second model of an underground station, drawn with the walls
        // of the tunnels: its entrances.
        mesh.Box(Vector3{-fp.HalfX * 0.6f, -0.2f, -fp.HalfZ * 0.6f}, Vector3{fp.HalfX * 0.6f, 0.2f, fp.HalfZ * 0.6f},
                 concrete, platform, 10.0f);
        for (float x : {-fp.HalfX * 0.5f, fp.HalfX * 0.5f})
            mesh.Box(Vector3{x - 3, 0, -2}, Vector3{x + 3, 3.5f, 2}, building, roof);
        mesh.Box(Vector3{-2, 0, fp.HalfZ * 0.6f}, Vector3{2, 4, fp.HalfZ * 0.9f}, building, roof);
        return SingleMesh(mesh, "Entrances");
    }

    // The layout is the station's own on the grid: the footprint's rows run
    // along x, one a cell; row 0 (at -z, the owner's side before the model
    // is turned) is the platform and every other row a station track, laid
    // level with the track outside at the level's floor. The tracks run the
    // whole length, and at both ends of each an arrow on the track points
    // out along it: there the line must meet the station.
    const int rows = std::max(2, static_cast<int>(std::lround(fp.HalfZ * 2 / kCell)));
    const auto rowCentre = [&](int row) { return -fp.HalfZ + kCell * (static_cast<float>(row) + 0.5f); };
    const float platformEdge = -fp.HalfZ + kCell + 4.0f; // a step short of the first track's train
    if (elevated) {
        // The viaduct deck under the whole station.
        mesh.Box(Vector3{-fp.HalfX, -1.5f, -fp.HalfZ}, Vector3{fp.HalfX, 0, fp.HalfZ}, concrete, concrete, 10.0f);
    }
    const RailParts rail = RailMaterials(mesh, textures, package);
    const uint32_t mark = mesh.Material(textures.Use(package, "trackend.tga"));
    for (int row = 1; row < rows; ++row) {
        const float z = rowCentre(row);
        Track(mesh, Straight(0.5f * kPi, fp.HalfX * 2, -z), rail, 0, low);
        for (float end : {-1.0f, 1.0f}) {
            // Shaft and head of the arrow, on top of the rails.
            const float tip = end * (fp.HalfX - 0.5f);
            const float neck = end * (fp.HalfX - 4.0f);
            const float tail = end * (fp.HalfX - 9.0f);
            mesh.TurnedBox((neck + tail) / 2, z, 0.5f * kPi, std::abs(neck - tail) / 2, 0.8f, 0.62f, 0.8f, mark);
            mesh.Triangle(Vector3{tip, 0.8f, z}, Vector3{neck, 0.8f, z - 2.6f}, Vector3{neck, 0.8f, z + 2.6f},
                          Vector3{0, 1, 0}, mark);
            mesh.Box(Vector3{std::min(tip, neck), 0.62f, z - 0.3f}, Vector3{std::max(tip, neck), 0.8f, z + 0.3f}, mark,
                     mark);
        }
    }

    if (yard) {
        // A rail yard: the depot shed stands on row 0.
        mesh.Box(Vector3{-fp.HalfX * 0.6f, 0, -fp.HalfZ + 2}, Vector3{fp.HalfX * 0.6f, 9, -fp.HalfZ + kCell - 3},
                 building, roof, 8.0f);
        return SingleMesh(mesh, "Station");
    }
    // The platform of row 0, its edge towards the first track; the station
    // building behind it on the outer side.
    const float platformBack = -fp.HalfZ + 7.0f;
    // A platform along x from z0 to z1, with the tactile strip along each
    // edge that faces a track.
    const auto platformBlock = [&](float halfLength, float z0, float z1, bool trackBelow, bool trackAbove) {
        mesh.Box(Vector3{-halfLength, 0, z0}, Vector3{halfLength, 1.1f, z1}, concrete, concrete, 6.0f);
        if (trackBelow)
            mesh.Box(Vector3{-halfLength, 1.1f, z0 + 0.4f}, Vector3{halfLength, 1.15f, z0 + 1.4f}, platform, platform,
                     6.0f);
        if (trackAbove)
            mesh.Box(Vector3{-halfLength, 1.1f, z1 - 1.4f}, Vector3{halfLength, 1.15f, z1 - 0.4f}, platform, platform,
                     6.0f);
    };
    platformBlock(fp.HalfX * 0.95f, platformBack, platformEdge, false, true);
    if (underground) {
        // Stairs up to the street at both ends of the platform.
        for (float x : {-fp.HalfX * 0.5f, fp.HalfX * 0.5f})
            mesh.Box(Vector3{x - 3, 1.1f, platformBack}, Vector3{x + 3, 4.5f, platformBack + 4}, building, roof);
    } else {
        mesh.Box(Vector3{-fp.HalfX * 0.3f, 0, -fp.HalfZ + 1}, Vector3{fp.HalfX * 0.3f, 7, platformBack}, building, roof,
                 8.0f);
    }
    // Island platforms between neighbouring station tracks.
    for (int row = 1; row + 1 < rows; ++row) {
        const float z = -fp.HalfZ + kCell * static_cast<float>(row + 1);
        platformBlock(fp.HalfX * 0.85f, z - 3.5f, z + 3.5f, true, true);
    }
    if (low)
        return SingleMesh(mesh, "Station");
    // Canopies on posts over the platforms.
    const auto canopy = [&](float z0, float z1, float halfLength) {
        mesh.Box(Vector3{-halfLength, 5.0f, z0}, Vector3{halfLength, 5.4f, z1}, roof, roof);
        for (float x = -halfLength + 2; x <= halfLength - 2; x += 12.0f)
            mesh.Box(Vector3{x - 0.2f, 1.1f, (z0 + z1) / 2 - 0.2f}, Vector3{x + 0.2f, 5.0f, (z0 + z1) / 2 + 0.2f},
                     concrete, concrete);
    };
    if (!underground)
        canopy(platformBack, platformEdge - 0.5f, fp.HalfX * 0.7f);
    for (int row = 1; row + 1 < rows; ++row) {
        const float z = -fp.HalfZ + kCell * static_cast<float>(row + 1);
        canopy(z - 3.0f, z + 3.0f, fp.HalfX * 0.6f);
    }
    return SingleMesh(mesh, "Station");
}

// Nothing (with a message) for a track piece name without a shape.
std::optional<XWriteFile> MakeRail(const std::string& name, int package, bool low,
                                   const std::vector<TrackPieceShape>& pieces, GenModelTextures& textures)
{
    GenMesh mesh;
    const int texturePackage = package == -1 ? kSharedTexturePackage : package;
    const RailParts m = RailMaterials(mesh, textures, texturePackage);

    // The special rows.
    if (name.starts_with("asi")) {
        const float height = 5.0f * static_cast<float>(name.back() - '0');
        mesh.Box(Vector3{-1.5f, -height, -1.5f}, Vector3{1.5f, 0, 1.5f}, m.Concrete, m.Concrete);
        mesh.Box(Vector3{-3.5f, -1.2f, -2}, Vector3{3.5f, 0, 2}, m.Concrete, m.Concrete);
        return SingleMesh(mesh, "Pillar");
    }
    if (name == "fumikiri" || name == "fumikiri_b") {
        if (name == "fumikiri") {
            const uint32_t road = mesh.Material(textures.Use(texturePackage, "road.tga"));
            Track(mesh, Straight(0, kCell), m, 0, low);
            mesh.Face(Vector3{0, 0.62f, 0}, Vector3{10, 0, 0}, Vector3{0, 0, 3.5f}, Vector3{0, 1, 0}, road);
            for (float x : {-6.0f, 6.0f})
                mesh.Cylinder(Vector3{x, 0, x > 0 ? 4.5f : -4.5f}, 0.15f, 0.15f, 3.0f, 6, m.Rail, -1);
        } else {
            const uint32_t arm = mesh.Material(textures.Use(texturePackage, "rail.tga"), 0xFFFFE040u);
            mesh.Box(Vector3{-5, 2.4f, -0.1f}, Vector3{0, 2.6f, 0.1f}, arm, arm);
        }
        return SingleMesh(mesh, "Crossing");
    }
    if (name == "tunnel" || name == "tunnel_e") {
        mesh.Box(Vector3{-8, 0, -1}, Vector3{-3, 10, 1}, m.Tunnel, m.Tunnel);
        mesh.Box(Vector3{3, 0, -1}, Vector3{8, 10, 1}, m.Tunnel, m.Tunnel);
        mesh.Box(Vector3{-8, 7, -1}, Vector3{8, 10, 1}, m.Tunnel, m.Tunnel);
        if (name == "tunnel")
            Track(mesh, Straight(0, kCell), m, 0, low);
        return SingleMesh(mesh, "Portal");
    }
    if (name.starts_with("rl_bridge")) {
        Track(mesh, Straight(0, kCell), m, 0, low);
        mesh.Box(Vector3{-3, -1.5f, -10}, Vector3{3, 0, 10}, m.Concrete, m.Concrete);
        if (!low)
            for (float x : {-3.2f, 3.2f})
                mesh.Box(Vector3{x - 0.2f, -1.5f, -10}, Vector3{x + 0.2f, name == "rl_bridge03" ? 4.0f : 1.2f, 10}, m.Rail,
                         m.Rail);
        return SingleMesh(mesh, "Bridge");
    }
    if (name.starts_with("rl_koubai")) {
        // Slopes: the long ones cover four cells.
        const bool longSlope = name.starts_with("rl_koubai00m");
        const float length = longSlope ? 4 * kCell : kCell;
        const float rise = longSlope ? 20.0f : 5.0f;
        const bool down = name.ends_with("_d");
        if (name == "rl_koubai00m_box") {
            mesh.Box(Vector3{-4, 0, -length / 2}, Vector3{4, rise, length / 2}, m.Concrete, m.Concrete, 10.0f);
            return SingleMesh(mesh, "Embankment");
        }
        Track(mesh, Straight(0, length), m, down ? rise : 0.0f, low, down ? -rise : rise);
        mesh.SetTransform(Matrix4::Identity());
        const float h = std::atan2(rise, length);
        mesh.Face(Vector3{-3.2f, rise / 4, 0}, Vector3{0, rise / 4, 0}, Vector3{0, 0, length / 2}, Vector3{-1, 0, 0},
                  m.Concrete);
        mesh.Face(Vector3{3.2f, rise / 4, 0}, Vector3{0, rise / 4, 0}, Vector3{0, 0, length / 2}, Vector3{1, 0, 0}, m.Concrete);
        (void)h;
        return SingleMesh(mesh, "Slope");
    }

    // Track pieces: "rl_", "rl_h_" (on a viaduct deck), "rl_t_" (between
    // walls), with "_k" (covered) or "_e" (with portals at the ends). The
    // rails follow the paths of every cell of the piece; decks, walls and
    // roofs cover its cells, parapets and walls stand on the sides of a cell
    // that no path runs through and no other cell of the piece shares, and
    // portals span the sides the paths run out through.
    std::string piece = name.substr(3);
    const bool high = piece.starts_with("h_");
    const bool walled = piece.starts_with("t_");
    if (high || walled)
        piece = piece.substr(2);
    const bool covered = piece.ends_with("_k");
    const bool portals = piece.ends_with("_e");
    if (covered || portals)
        piece = piece.substr(0, piece.size() - 2);
    const int pieceRow = TrackPieceModelRow(piece.c_str());
    if (pieceRow < 0 || static_cast<size_t>(pieceRow) >= pieces.size()) {
        std::fprintf(stderr, "datagen: %s is no track piece\n", name.c_str());
        return std::nullopt;
    }
    const TrackPieceShape& shape = pieces[static_cast<size_t>(pieceRow)];
    for (const Path& path : shape.Lines)
        Track(mesh, path, m, 0, low);
    // A side of the cell centred on (cx, cz) as a box from `inner` units
    // inside the cell to its edge, between heights y0 and y1.
    const auto side = [&mesh](float cx, float cz, int edge, float inner, float y0, float y1, uint32_t material) {
        const float h = kCell / 2;
        switch (edge) {
        case kEdgeMinusX: mesh.Box(Vector3{cx - h, y0, cz - h}, Vector3{cx - h + inner, y1, cz + h}, material, material); break;
        case kEdgePlusX: mesh.Box(Vector3{cx + h - inner, y0, cz - h}, Vector3{cx + h, y1, cz + h}, material, material); break;
        case kEdgePlusZ: mesh.Box(Vector3{cx - h, y0, cz + h - inner}, Vector3{cx + h, y1, cz + h}, material, material); break;
        default: mesh.Box(Vector3{cx - h, y0, cz - h}, Vector3{cx + h, y1, cz - h + inner}, material, material); break;
        }
    };
    for (const TrackPieceCellShape& cell : shape.Cells) {
        const float cx = kCell * static_cast<float>(cell.Dx), cz = -kCell * static_cast<float>(cell.Dy);
        const float h = kCell / 2;
        if (high) {
            mesh.Box(Vector3{cx - h, -1.2f, cz - h}, Vector3{cx + h, 0, cz + h}, m.Concrete, m.Concrete, 10.0f);
            if (!low)
                for (int edge = 0; edge < 4; ++edge)
                    if (!cell.Crossed[static_cast<size_t>(edge)] && !cell.Inner[static_cast<size_t>(edge)])
                        side(cx, cz, edge, 0.4f, 0, 1.2f, m.Concrete);
        }
        if (walled) {
            for (int edge = 0; edge < 4; ++edge) {
                if (cell.Inner[static_cast<size_t>(edge)])
                    continue;
                if (!cell.Crossed[static_cast<size_t>(edge)])
                    side(cx, cz, edge, 1.0f, 0, covered ? 8.0f : 3.0f, m.Tunnel);
                else if (portals && !low)
                    side(cx, cz, edge, 1.0f, 6, 9, m.Concrete);
            }
            if (covered)
                mesh.Box(Vector3{cx - h, 8, cz - h}, Vector3{cx + h, 9, cz + h}, m.Tunnel, m.Tunnel, 10.0f);
        }
    }
    return SingleMesh(mesh, "Track");
}

// Rail-yard structures (rail60 ...): two tracks over two cells.
XWriteFile MakeRailYard(bool low, GenModelTextures& textures)
{
    GenMesh mesh;
    const RailParts m = RailMaterials(mesh, textures, kRoute);
    for (float offset : {-3.0f, 3.0f})
        Track(mesh, Straight(0.5f * kPi, 2 * kCell, offset), m, 0, low);
    return SingleMesh(mesh, "Yard");
}

XWriteFile MakeStructure(const ModelTableRow& row, const CatalogueShape& shape, const std::string& name, bool low,
                         GenModelTextures& textures)
{
    const int package = row.Full.PackageIndex;
    const Footprint fp = FootprintOf(row, shape);
    if (name.starts_with("sky"))
        return MakeSkyModel(name, textures);
    if (row.Full.ModelName.ends_with("_base"))
        return MakeCutModel(row.Full.ModelName, package, fp, textures);
    if (shape.LightCount > 0) {
        const LitStructureShape lit{shape.Category, shape.Index, fp.HalfX, fp.HalfZ,
                                    kModelLevelHeight * static_cast<float>(shape.Levels), shape.Lights,
                                    shape.LightCount};
        return MakeLitStructure(name, package, lit, low, textures);
    }
    if (name.starts_with("station"))
        return MakeStation(name, package, fp, shape.Levels, low, textures);
    if (name.starts_with("wood") || name.starts_with("tree"))
        return MakeTree(name, package, low, textures);
    if (name.starts_with("hana") || name.starts_with("house") || name.starts_with("nature") ||
        name.starts_with("tanbo"))
        return MakeFarm(name, package, fp, textures);
    if (name.starts_with("sanctuary"))
        return MakeShrine(package, textures);
    if (name.starts_with("road"))
        return MakeRoad(name, package, textures);
    if (name.starts_with("container"))
        return MakeContainers(row.Full.ModelName, package, textures);
    if (name.starts_with("coast"))
        return MakeCoast(row.Full.ModelName, package, textures);
    if (name.starts_with("rail"))
        return MakeRailYard(low, textures);
    for (const char* landmark : {"bigben", "brandenburger", "colosseo", "london"})
        if (name.starts_with(landmark))
            return MakeLandmark(landmark, package, shape.Levels, textures);
    return MakeBuilding(name, package, fp, shape.Levels, low, textures);
}

bool AddModel(const char* archive, const std::string& modelName, const XWriteFile& file, XFileEncoding encoding)
{
    const std::string bytes = WriteXFile(file, encoding);
    if (!DataGenArchive(archive).AddFile(ModelFileName(modelName), bytes.data(), bytes.size())) {
        std::fprintf(stderr, "datagen: cannot add %s to %s\n", modelName.c_str(), archive);
        return false;
    }
    return true;
}

bool GenerateModels()
{
    GenModelTextures textures;
    // Structures: the full level in the text encoding, the low one binary.
    const std::vector<CatalogueShape> shapes = CatalogueShapes();
    for (int i = 0; i < kStructureModelRows; ++i) {
        const ModelTableRow& row = g_StructureModels[i];
        const CatalogueShape& shape = shapes[static_cast<size_t>(i)];
        if (!AddModel(kModelArchive, row.Full.ModelName, MakeStructure(row, shape, row.Full.ModelName, false, textures),
                      XFileEncoding::Text))
            return false;
        if (!row.Low.ModelName.empty() &&
            !AddModel(kModelArchive, row.Low.ModelName, MakeStructure(row, shape, row.Full.ModelName, true, textures),
                      XFileEncoding::Binary))
            return false;
    }
    std::vector<TrackPieceShape> pieces;
    if (!BuildTrackPieceShapes(pieces))
        return false;
    for (const ModelTableRow& row : g_RailModels) {
        for (const bool low : {false, true}) {
            if (low && row.Low.ModelName.empty())
                continue;
            const std::optional<XWriteFile> model = MakeRail(row.Full.ModelName, row.Full.PackageIndex, low, pieces, textures);
            if (!model || !AddModel(kModelArchive, low ? row.Low.ModelName : row.Full.ModelName, *model,
                                    XFileEncoding::Binary))
                return false;
        }
    }
    for (const ModelTableRow& row : g_EventObjectModels)
        if (!AddModel(kEventArchive, row.Full.ModelName,
                      MakeEventObject(row.Full.ModelName, row.Full.PackageIndex, textures), XFileEncoding::Text))
            return false;
    return textures.AddToArchive(kModelTextureArchive);
}

} // namespace

DOVRIN_DATAGEN_STEP(500, "models", GenerateModels);
