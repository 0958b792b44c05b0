// Camera and culling figures: the frustum classification of a map's worth of
// boxes and the per-frame camera update.

#include "math/BoundingVolumes.h"
#include "math/Camera.h"
#include "math/RotationMath.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

CCamera MapCamera()
{
    CCamera camera;
    camera.SetProjection(16.0f / 9.0f, 3.0f, 900.0f);
    camera.Target = {2560.0f, 60.0f, -2560.0f, 0.0f};
    camera.Yaw = 0.3f;
    camera.Pitch = 0.5f;
    camera.Distance = 300.0f;
    // Runs after the settings above; the box benchmark reads the camera's Frustum without another
    // update.
    camera.Update();
    return camera;
}

// Boxes the size of terrain blocks and buildings spread over the camera's
// surroundings, some turned, so that all three answers occur.
std::vector<OrientedBoundingBox> Boxes(size_t count)
{
    // The fixed seed gives every run the same boxes, so timings and counters stay comparable.
    std::mt19937 rng(1234);
    // The x and z ranges reach 1,000 units either side of the camera's target at (2560, -2560).
    std::uniform_real_distribution<float> x(1560.0f, 3560.0f);
    std::uniform_real_distribution<float> z(-3560.0f, -1560.0f);
    std::uniform_real_distribution<float> y(0.0f, 200.0f);
    std::uniform_real_distribution<float> size(5.0f, 80.0f);
    std::uniform_real_distribution<float> angle(-3.1f, 3.1f);
    std::vector<OrientedBoundingBox> boxes(count);
    for (size_t i = 0; i < count; ++i) {
        boxes[i].Center = {x(rng), y(rng), z(rng)};
        boxes[i].Extents = {size(rng), size(rng), size(rng)};
        // Boxes 0, 4, 8 and so on take an extra draw for their angle, which also shifts the
        // numbers later boxes get. Of 10,000 boxes, 2,500 are turned.
        if (i % 4 == 0)
            boxes[i].Orientation = QuaternionFromAngles(0.0f, angle(rng), 0.0f);
    }
    return boxes;
}

void BM_ClassifyBoxesAgainstFrustum(benchmark::State& state)
{
    const CCamera camera = MapCamera();
    const std::vector<OrientedBoundingBox> boxes = Boxes(10000);
    int counts[3] = {};
    for (auto _ : state) {
        // Sums the result codes rather than counting inside boxes; the total only gives the
        // compiler a result it must keep.
        int inside = 0;
        for (const OrientedBoundingBox& box : boxes)
            inside += ClassifyBoxAgainstFrustum(box, camera.Frustum);
        benchmark::DoNotOptimize(inside);
    }
    // A second pass outside the timed loop, so the counting costs no measured time. Each box lands
    // in one slot, so the three counters add up to 10,000.
    for (const OrientedBoundingBox& box : boxes)
        ++counts[ClassifyBoxAgainstFrustum(box, camera.Frustum)];
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(boxes.size()));
    state.counters["outside"] = counts[kBoxOutside];
    state.counters["intersecting"] = counts[kBoxIntersecting];
    state.counters["inside"] = counts[kBoxInside];
}
BENCHMARK(BM_ClassifyBoxesAgainstFrustum)->Unit(benchmark::kMicrosecond);

void BM_CameraUpdate(benchmark::State& state)
{
    CCamera camera = MapCamera();
    float yaw = 0.0f;
    for (auto _ : state) {
        // A new yaw on each pass gives every update a changed input; it starts from 0, replacing
        // the 0.3 of MapCamera.
        yaw += 0.001f;
        camera.Yaw = yaw;
        camera.Update();
        benchmark::DoNotOptimize(camera.CameraMatrix);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CameraUpdate);

} // namespace
