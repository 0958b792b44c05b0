// The models of the structure types with aircraft-warning lights. The
// catalogue's light lists are fixed: the models are shaped round them, so
// that a red light stands where such lights stand on real buildings: on the
// corners of a tower's shaft at its service floors, on the parapet of a
// roof, on the platforms and the mast of a tapering tower. Sizes follow the
// other structure models (GenModelSizes.h).
#include "GenModelsLit.h"

#include "GenEventModels.h"
#include "GenGeometry.h"
#include "GenModelSizes.h"
#include "GenModelTextures.h"
#include "world/StructMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace LitModelParts {

// The flat roof's plant room height.
constexpr float kPlantRoom = 2.5f;
// The low podium of a tower and the service floors at its lights.
constexpr float kPodiumHeight = 16.0f;
constexpr float kServiceFloorHalf = 1.0f;
// The parapet round a lit roof.
constexpr float kParapetHeight = 1.5f;
constexpr float kParapetThickness = 0.5f;
// The catalogue's kinds with models of their own.
constexpr int kTowerKind = 30;
constexpr int kLatticeTowerIndex = 0;
constexpr int kObservationTowerIndex = 1;
constexpr int kIronTowerIndex = 9;

// One ring of lights: the corners of a rectangle at one height.
struct Ring {
    float Y;
    float HalfX;
    float HalfZ;
};

// The lights as the shapes need them: the rings of corner lights, rising;
// the highest light on the structure's axis (a mast's top, 0 for none);
// the rectangle all off-axis lights stand on.
struct LightLayout {
    std::vector<Ring> Rings;
    float AxisTop = 0.0f;
    float HalfX = 0.0f;
    float HalfZ = 0.0f;
};

LightLayout Layout(const LitStructureShape& shape)
{
    LightLayout layout;
    for (int i = 0; i < shape.LightCount; ++i) {
        const Vector3& p = shape.Lights[i];
        const float ax = std::fabs(p.x), az = std::fabs(p.z);
        if (ax == 0.0f && az == 0.0f) {
            layout.AxisTop = std::max(layout.AxisTop, p.y);
            continue;
        }
        layout.HalfX = std::max(layout.HalfX, ax);
        layout.HalfZ = std::max(layout.HalfZ, az);
        auto ring = std::find_if(layout.Rings.begin(), layout.Rings.end(), [&](const Ring& r) { return r.Y == p.y; });
        if (ring == layout.Rings.end())
            layout.Rings.push_back(Ring{p.y, ax, az});
        else {
            ring->HalfX = std::max(ring->HalfX, ax);
            ring->HalfZ = std::max(ring->HalfZ, az);
        }
    }
    std::sort(layout.Rings.begin(), layout.Rings.end(), [](const Ring& a, const Ring& b) { return a.Y < b.Y; });
    return layout;
}

// The walls of a rectangular shaft from y0 to y1, their windows running on
// from one storey to the next; at each of `floors` a service floor of
// `band` material (no windows) rings the shaft.
void ShaftWalls(GenMesh& mesh, float hx, float hz, float y0, float y1, const std::vector<float>& floors, uint32_t wall,
                uint32_t band)
{
    struct Part {
        float Y0, Y1;
        uint32_t Material;
    };
    std::vector<Part> parts;
    float y = y0;
    for (const float f : floors) {
        const float b0 = std::max(y, f - kServiceFloorHalf), b1 = std::min(y1, f + kServiceFloorHalf);
        if (b1 <= b0)
            continue;
        if (b0 > y)
            parts.push_back(Part{y, b0, wall});
        parts.push_back(Part{b0, b1, band});
        y = b1;
    }
    if (y < y1)
        parts.push_back(Part{y, y1, wall});
    for (const Part& part : parts) {
        const float cy = (part.Y0 + part.Y1) / 2, hy = (part.Y1 - part.Y0) / 2;
        const float v0 = -part.Y1 / kModelWindowRepeat, v1 = -part.Y0 / kModelWindowRepeat;
        const float ux = 2 * hx / kModelWindowRepeat, uz = 2 * hz / kModelWindowRepeat;
        mesh.Face(Vector3{0, cy, -hz}, Vector3{hx, 0, 0}, Vector3{0, hy, 0}, Vector3{0, 0, -1}, part.Material, 0, v0, ux,
                  v1);
        mesh.Face(Vector3{0, cy, hz}, Vector3{-hx, 0, 0}, Vector3{0, hy, 0}, Vector3{0, 0, 1}, part.Material, 0, v0, ux,
                  v1);
        mesh.Face(Vector3{-hx, cy, 0}, Vector3{0, 0, -hz}, Vector3{0, hy, 0}, Vector3{-1, 0, 0}, part.Material, 0, v0,
                  uz, v1);
        mesh.Face(Vector3{hx, cy, 0}, Vector3{0, 0, hz}, Vector3{0, hy, 0}, Vector3{1, 0, 0}, part.Material, 0, v0, uz,
                  v1);
    }
}

// A ground shadow that is never drawn as a subset of its own (as the other
// buildings have).
void GroundShadow(GenMesh& mesh, float hx, float hz, GenModelTextures& textures)
{
    const uint32_t shadow = mesh.Material(textures.Use(kSharedTexturePackage, "_l_shadow.tga"), 0x80000000u);
    mesh.Face(Vector3{0, 0.05f, 0}, Vector3{hx + 1, 0, 0}, Vector3{0, 0, hz + 1}, Vector3{0, 1, 0}, shadow);
}

// The materials of a building's body: its own wall texture, the flat roof
// and concrete.
struct BuildingMaterials {
    uint32_t Wall;
    uint32_t Roof;
    uint32_t Concrete;
};

BuildingMaterials UseBuildingMaterials(GenMesh& mesh, const std::string& code, int package,
                                       GenModelTextures& textures)
{
    return {mesh.Material(textures.Use(package, "_w_" + code + ".tga")),
            mesh.Material(textures.Use(kSharedTexturePackage, "_s_roof01.tga")),
            mesh.Material(textures.Use(kSharedTexturePackage, "concrete.tga"))};
}

// A high-rise: a low podium over the footprint and the tower's shaft, whose
// corners carry the lights at the service floors, up to a flat roof with
// its plant room at the top of the last level.
XWriteFile MakeHighRise(const std::string& code, int package, const LitStructureShape& shape,
                        const LightLayout& lights, bool low, GenModelTextures& textures)
{
    GenMesh mesh;
    const BuildingMaterials m = UseBuildingMaterials(mesh, code, package, textures);
    const uint32_t wall = m.Wall, roof = m.Roof, concrete = m.Concrete;
    const float hx = shape.HalfX * kModelWallShare, hz = shape.HalfZ * kModelWallShare;
    const float sx = lights.HalfX, sz = lights.HalfZ;
    const float top = shape.Height, roofLevel = top - kPlantRoom;
    mesh.Box(Vector3{-hx, 0, -hz}, Vector3{hx, kPodiumHeight, hz}, wall, roof, low ? 0.0f : kModelWindowRepeat);
    if (low) {
        mesh.Box(Vector3{-sx, kPodiumHeight, -sz}, Vector3{sx, top, sz}, wall, roof);
        return SingleMesh(mesh, "Body");
    }
    std::vector<float> floors;
    for (const Ring& ring : lights.Rings)
        floors.push_back(ring.Y);
    ShaftWalls(mesh, sx, sz, kPodiumHeight, roofLevel, floors, wall, concrete);
    mesh.Face(Vector3{0, roofLevel, 0}, Vector3{sx, 0, 0}, Vector3{0, 0, sz}, Vector3{0, 1, 0}, roof, 0, 0,
              2 * sx / kModelWindowRepeat, 2 * sz / kModelWindowRepeat);
    mesh.Box(Vector3{-sx * 0.5f, roofLevel, -sz * 0.35f}, Vector3{sx * 0.15f, top, sz * 0.35f}, concrete, roof);
    GroundShadow(mesh, hx, hz, textures);
    return SingleMesh(mesh, "Body");
}

// A mid-rise whose lights stand on its roof: the lower half of its levels
// over the footprint, the upper block set back to the lights' rectangle and
// topped by a parapet that carries them. Lights within the rectangle and
// above the parapet are the ends of a rooftop sign.
XWriteFile MakeLitRoofBuilding(const std::string& code, int package, const LitStructureShape& shape,
                               const LightLayout& lights, bool low, GenModelTextures& textures)
{
    GenMesh mesh;
    const BuildingMaterials m = UseBuildingMaterials(mesh, code, package, textures);
    const uint32_t wall = m.Wall, roof = m.Roof, concrete = m.Concrete;
    const float hx = shape.HalfX * kModelWallShare, hz = shape.HalfZ * kModelWallShare;
    const float sx = lights.HalfX, sz = lights.HalfZ;
    const int levels = std::max(1, static_cast<int>(std::lround(shape.Height / kModelLevelHeight)));
    const float setback = kModelLevelHeight * static_cast<float>(std::max(1, levels / 2));
    // The parapet's top: the highest light on the rectangle.
    float parapet = 0.0f;
    bool sign = false;
    Vector3 signMin{1e9f, 1e9f, 1e9f}, signMax{-1e9f, -1e9f, -1e9f};
    for (int i = 0; i < shape.LightCount; ++i) {
        const Vector3& p = shape.Lights[i];
        if (std::fabs(p.x) >= sx || std::fabs(p.z) >= sz) {
            parapet = std::max(parapet, p.y);
            continue;
        }
        sign = true;
        signMin = Vector3{std::min(signMin.x, p.x), std::min(signMin.y, p.y), std::min(signMin.z, p.z)};
        signMax = Vector3{std::max(signMax.x, p.x), std::max(signMax.y, p.y), std::max(signMax.z, p.z)};
    }
    const float roofLevel = parapet - kParapetHeight;
    const float repeat = low ? 0.0f : kModelWindowRepeat;
    mesh.Box(Vector3{-hx, 0, -hz}, Vector3{hx, setback, hz}, wall, roof, repeat);
    mesh.Box(Vector3{-sx, setback, -sz}, Vector3{sx, low ? parapet : roofLevel, sz}, wall, roof, repeat);
    if (sign) {
        // A board standing on the roof, thin across its length.
        const uint32_t board = mesh.Material(textures.Use(package, "sign.tga"));
        const float half = 0.3f;
        const float x0 = signMin.x < signMax.x ? signMin.x : signMin.x - half;
        const float x1 = signMin.x < signMax.x ? signMax.x : signMax.x + half;
        const float z0 = signMin.z < signMax.z ? signMin.z : signMin.z - half;
        const float z1 = signMin.z < signMax.z ? signMax.z : signMax.z + half;
        mesh.Box(Vector3{x0, roofLevel, z0}, Vector3{x1, signMax.y, z1}, board, board);
    }
    if (low)
        return SingleMesh(mesh, "Body");
    const float t = kParapetThickness;
    for (const float z : {-sz, sz - t})
        mesh.Box(Vector3{-sx, roofLevel, z}, Vector3{sx, parapet, z + t}, concrete, concrete);
    for (const float x : {-sx, sx - t})
        mesh.Box(Vector3{x, roofLevel, -sz + t}, Vector3{x + t, parapet, sz - t}, concrete, concrete);
    // The plant room, clear of the sign on the roof's middle line.
    mesh.Box(Vector3{-sx * 0.5f, roofLevel, sz * 0.2f}, Vector3{sx * 0.1f, std::min(parapet + 1.0f, shape.Height), sz * 0.6f},
             concrete, roof);
    GroundShadow(mesh, hx, hz, textures);
    return SingleMesh(mesh, "Body");
}

// One leg of a four-legged tower in the quarter (qx, qz) (each +-1): its
// outer edge runs from (outer0, y0) to (outer1, y1) on the diagonal, its
// width narrowing from width0 to width1.
void Leg(GenMesh& mesh, float qx, float qz, float y0, float outer0, float width0, float y1, float outer1, float width1,
         uint32_t material, float repeat)
{
    const auto square = [&](float y, float outer, float width) {
        const float a = qx * (outer - width), b = qx * outer, c = qz * (outer - width), d = qz * outer;
        return std::array<Vector3, 4>{Vector3{std::min(a, b), y, std::min(c, d)}, Vector3{std::max(a, b), y, std::min(c, d)},
                                      Vector3{std::max(a, b), y, std::max(c, d)}, Vector3{std::min(a, b), y, std::max(c, d)}};
    };
    mesh.Block(square(y0, outer0, width0), square(y1, outer1, width1), material, material, repeat);
}

// A square platform whose top corners are at (+-half, y): a slab seen from
// below as well.
void Platform(GenMesh& mesh, float y, float half, float thickness, uint32_t side, uint32_t top)
{
    const std::array<Vector3, 4> bottom = {Vector3{-half, y - thickness, -half}, Vector3{half, y - thickness, -half},
                                           Vector3{half, y - thickness, half}, Vector3{-half, y - thickness, half}};
    const std::array<Vector3, 4> upper = {Vector3{-half, y, -half}, Vector3{half, y, -half}, Vector3{half, y, half},
                                          Vector3{-half, y, half}};
    mesh.Block(bottom, upper, side, top, 0.0f, true);
}

// The half width of a tower's base: its lowest two rings carried on down
// to the ground, within the footprint.
float BaseHalf(const LitStructureShape& shape, const LightLayout& lights)
{
    const Ring& a = lights.Rings[0];
    const Ring& b = lights.Rings[1];
    const float spread = a.HalfX + (a.HalfX - b.HalfX) * a.Y / (b.Y - a.Y);
    return std::min(spread, 0.95f * std::min(shape.HalfX, shape.HalfZ));
}

// The tall tower: four legs spread over the footprint up to its first
// platform, then a tapering lattice shaft through the rings of lights, the
// corners of each ring on its edges, with the main and the upper
// observation deck between them, and the antenna mast whose light is near
// its tip. Banded in red and white.
XWriteFile MakeLatticeTower(int package, const LitStructureShape& shape, const LightLayout& lights, bool low,
                            GenModelTextures& textures)
{
    GenMesh mesh;
    const uint32_t steel = mesh.Material(textures.Use(package, "tower.tga"));
    const uint32_t deck = mesh.Material(textures.Use(package, "_w_deck.tga"));
    const uint32_t roof = mesh.Material(textures.Use(kSharedTexturePackage, "concrete.tga"));
    const float band = 40.0f;
    const std::vector<Ring>& rings = lights.Rings;
    const float base = BaseHalf(shape, lights);
    for (const float qx : {-1.0f, 1.0f})
        for (const float qz : {-1.0f, 1.0f})
            Leg(mesh, qx, qz, 0, base, base * 0.22f, rings[0].Y, rings[0].HalfX, rings[0].HalfX * 0.2f, steel, band);
    Platform(mesh, rings[0].Y, rings[0].HalfX, 3.5f, steel, roof);
    // The shaft, ring to ring.
    for (size_t i = 1; i < rings.size(); ++i)
        mesh.TaperedBox(0, 0, rings[i - 1].Y, rings[i - 1].HalfX, rings[i - 1].HalfZ, rings[i].Y, rings[i].HalfX,
                        rings[i].HalfZ, steel, steel, band);
    // Above the last ring the shaft narrows to the mast's foot.
    const Ring& last = rings.back();
    const float mastTop = std::min(shape.Height, lights.AxisTop + 2.0f);
    const float mastFoot = last.Y + (mastTop - last.Y) * 0.55f;
    mesh.TaperedBox(0, 0, last.Y, last.HalfX, last.HalfZ, mastFoot, last.HalfX * 0.35f, last.HalfZ * 0.35f, steel, steel,
                    band);
    mesh.Cylinder(Vector3{0, mastFoot, 0}, 1.2f, 0.5f, mastTop - mastFoot, low ? 4 : 8, steel, static_cast<int>(steel));
    // The decks stand out of the shaft below the second and the third ring,
    // clear of their lights.
    const auto halfAt = [&](float y) {
        for (size_t i = 1; i < rings.size(); ++i)
            if (y <= rings[i].Y) {
                const float t = (y - rings[i - 1].Y) / (rings[i].Y - rings[i - 1].Y);
                return rings[i - 1].HalfX + (rings[i].HalfX - rings[i - 1].HalfX) * t;
            }
        return last.HalfX;
    };
    const size_t decks = low ? std::min<size_t>(1, rings.size() - 1) : rings.size() - 1;
    for (size_t i = 1; i <= decks; ++i) {
        const float top = rings[i].Y - 6.0f, height = i == 1 ? 10.0f : 6.0f;
        const float half = halfAt(top - height) + 2.0f;
        mesh.Box(Vector3{-half, top - height, -half}, Vector3{half, top, half}, deck, roof, low ? 0.0f : kModelWindowRepeat, true);
    }
    if (!low)
        GroundShadow(mesh, base, base, textures);
    return SingleMesh(mesh, "Tower");
}

// The iron tower: four curving legs (in two straight runs) from the
// footprint's corners to the first platform and on to the second, whose
// corners carry the rings of lights, then the spire with its top cabin and
// the mast with the light near its tip.
XWriteFile MakeIronTower(int package, const LitStructureShape& shape, const LightLayout& lights, bool low,
                         GenModelTextures& textures)
{
    GenMesh mesh;
    const uint32_t metal = mesh.Material(textures.Use(package, "metal.tga"));
    const float band = 16.0f;
    const std::vector<Ring>& rings = lights.Rings;
    const float base = BaseHalf(shape, lights);
    // The legs bend at a knee half way up to the first platform.
    const float kneeY = rings[0].Y * 0.5f;
    const float kneeOuter = rings[0].HalfX + (base - rings[0].HalfX) * 0.4f;
    for (const float qx : {-1.0f, 1.0f})
        for (const float qz : {-1.0f, 1.0f}) {
            Leg(mesh, qx, qz, 0, base, base * 0.3f, kneeY, kneeOuter, kneeOuter * 0.27f, metal, band);
            Leg(mesh, qx, qz, kneeY, kneeOuter, kneeOuter * 0.27f, rings[0].Y, rings[0].HalfX, rings[0].HalfX * 0.27f,
                metal, band);
            for (size_t i = 1; i < rings.size(); ++i)
                Leg(mesh, qx, qz, rings[i - 1].Y, rings[i - 1].HalfX, rings[i - 1].HalfX * 0.27f, rings[i].Y,
                    rings[i].HalfX, rings[i].HalfX * 0.4f, metal, band);
        }
    for (const Ring& ring : rings)
        Platform(mesh, ring.Y, ring.HalfX, 4.0f, metal, metal);
    // The spire from the last platform, the cabin near its top, the mast.
    const Ring& last = rings.back();
    const float mastTop = shape.Height;
    const float cabinTop = lights.AxisTop - 8.0f;
    mesh.TaperedBox(0, 0, last.Y, last.HalfX * 0.7f, last.HalfZ * 0.7f, cabinTop, 1.5f, 1.5f, metal, metal, band);
    if (!low)
        mesh.Box(Vector3{-2.5f, cabinTop - 5.0f, -2.5f}, Vector3{2.5f, cabinTop, 2.5f}, metal, metal, 0.0f, true);
    mesh.Cylinder(Vector3{0, cabinTop, 0}, 0.8f, 0.3f, mastTop - cabinTop, low ? 4 : 8, metal, static_cast<int>(metal));
    if (!low)
        GroundShadow(mesh, base, base, textures);
    return SingleMesh(mesh, "Landmark");
}

// The observation tower: an entrance hall, a slender shaft, the cabin whose
// roof corners carry the ring of lights and the mast with its light near
// the tip.
XWriteFile MakeObservationTower(const std::string& code, int package, const LitStructureShape& shape,
                                const LightLayout& lights, bool low, GenModelTextures& textures)
{
    GenMesh mesh;
    const BuildingMaterials m = UseBuildingMaterials(mesh, code, package, textures);
    const uint32_t wall = m.Wall, roof = m.Roof, concrete = m.Concrete;
    const Ring& cabin = lights.Rings.back();
    const float hall = std::min(shape.HalfX, shape.HalfZ) * 0.6f;
    const float cabinFloor = cabin.Y - 8.0f;
    const float mastTop = std::min(shape.Height, lights.AxisTop + 2.0f);
    mesh.Box(Vector3{-hall, 0, -hall}, Vector3{hall, 8.0f, hall}, wall, roof, low ? 0.0f : kModelWindowRepeat);
    mesh.Cylinder(Vector3{0, 8.0f, 0}, 3.5f, 3.0f, cabinFloor - 12.0f, low ? 6 : 12, concrete, -1);
    // The cabin widens out of the shaft.
    mesh.TaperedBox(0, 0, cabinFloor - 4.0f, 3.0f, 3.0f, cabinFloor, cabin.HalfX, cabin.HalfZ, concrete, concrete);
    mesh.Box(Vector3{-cabin.HalfX, cabinFloor, -cabin.HalfZ}, Vector3{cabin.HalfX, cabin.Y, cabin.HalfZ}, wall, roof,
             low ? 0.0f : kModelWindowRepeat);
    mesh.Cylinder(Vector3{0, cabin.Y, 0}, 1.0f, 0.35f, mastTop - cabin.Y, low ? 4 : 8, concrete, static_cast<int>(concrete));
    if (!low)
        GroundShadow(mesh, hall, hall, textures);
    return SingleMesh(mesh, "Tower");
}

} // namespace LitModelParts

XWriteFile MakeLitStructure(const std::string& name, int package, const LitStructureShape& shape, bool low,
                            GenModelTextures& textures)
{
    using namespace LitModelParts;
    const LightLayout lights = Layout(shape);
    const std::string code = name.substr(0, 4);
    const bool tapering = lights.Rings.size() >= 2 && lights.AxisTop > 0.0f;
    if (shape.Category == kTowerKind && shape.Index == kLatticeTowerIndex && tapering)
        return MakeLatticeTower(package, shape, lights, low, textures);
    if (shape.Category == kKindLandmark && shape.Index == kIronTowerIndex && tapering)
        return MakeIronTower(package, shape, lights, low, textures);
    if (shape.Category == kTowerKind && shape.Index == kObservationTowerIndex && !lights.Rings.empty() &&
        lights.AxisTop > 0.0f)
        return MakeObservationTower(code, package, shape, lights, low, textures);
    // Lights at the roof's edge or down the shaft.
    const float highest = lights.Rings.empty() ? 0.0f : lights.Rings.back().Y;
    if (highest >= shape.Height - kPlantRoom)
        return MakeLitRoofBuilding(code, package, shape, lights, low, textures);
    return MakeHighRise(code, package, shape, lights, low, textures);
}
