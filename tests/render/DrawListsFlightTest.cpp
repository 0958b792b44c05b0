// The draw lists over the generated map's city as the benchmark flight sees
// it: each frame's lists hold the same items in the same order as the plain
// walk-test-and-sort gives (the lists as they were made before the buckets
// kept their dense copies), with the camera moving, standing still, a bucket
// refilled every frame and lists cut short at their capacity.
#include "core/DataFiles.h"
#include "ui/GameSetup.h"
#include "core/KeyTrack.h"
#include "math/Camera.h"
#include "math/MatrixMath.h"
#include "math/ViewFrustum.h"
#include "render/GLib.h"
#include "render/MapScene.h"
#include "render/ModelPool.h"
#include "render/Renderer.h"
#include "support/GeneratedMapWorld.h"
#include "ui/windows/benchmark/CameraKeyTrack.h"

#include "DrawListModels.h"
#include "support/KeptSavedState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// The key track's globals, put back after the flight.
struct KeyTrackGlobals {
    std::vector<uint8_t> Track;
    int32_t Sequence, Key, NextKey, AverageWindow, AverageCount;
    float Progress, Step;
    std::vector<float> History;

    void Take()
    {
        Track.assign(g_KeyTrack, g_KeyTrack + kKeyTrackSize);
        Sequence = g_KeyTrackSequence;
        Key = g_KeyTrackKey;
        NextKey = g_KeyTrackNextKey;
        AverageWindow = g_CameraAverageWindow;
        AverageCount = g_CameraAverageCount;
        Progress = g_KeyTrackProgress;
        Step = g_KeyTrackStep;
        History.assign(&g_CameraHistory[0][0], &g_CameraHistory[0][0] + 6 * kCameraHistoryLength);
    }
    void Put() const
    {
        std::memcpy(g_KeyTrack, Track.data(), kKeyTrackSize);
        g_KeyTrackSequence = Sequence;
        g_KeyTrackKey = Key;
        g_KeyTrackNextKey = NextKey;
        g_CameraAverageWindow = AverageWindow;
        g_CameraAverageCount = AverageCount;
        g_KeyTrackProgress = Progress;
        g_KeyTrackStep = Step;
        std::memcpy(&g_CameraHistory[0][0], History.data(), History.size() * sizeof(float));
    }
};

// The lists made the plain way: every item of the bucket in submission
// order, tested when the camera moved or it was never tested, the walk ended
// by a full list, then a stable sort farthest first. Frustum results are kept
// here, per item, as the items keep theirs.
class PlainDrawLists {
public:
    std::vector<tagMODEL*> Collect(const CViewFrustum& frustum, const DrawBucket& bucket, bool retest, int capacity)
    {
        std::vector<tagMODEL*> listed;
        for (tagMODEL* item : bucket) {
            if (static_cast<int>(listed.size()) >= capacity)
                break;
            auto known = m_Results.find(item);
            if (known == m_Results.end())
                known = m_Results.emplace(item, int16_t{-1}).first;
            if (retest || known->second == -1) {
                known->second = 0;
                if (IsDrawableModel(item->Model)) {
                    const Vector3 centre{item->World[12], item->World[13], item->World[14]};
                    known->second = frustum.IsSphereVisible(centre, item->Model->SphereRadius) ? 1 : 0;
                }
            }
            if (known->second > 0)
                listed.push_back(item);
        }
        std::stable_sort(listed.begin(), listed.end(),
                         [](const tagMODEL* a, const tagMODEL* b) { return a->SortDistance > b->SortDistance; });
        return listed;
    }
    // An item given back to the pool and taken again is a new item.
    void Forget(const DrawBucket& bucket)
    {
        for (tagMODEL* item : bucket)
            m_Results.erase(item);
    }
    int16_t Result(const tagMODEL* item) const
    {
        const auto known = m_Results.find(const_cast<tagMODEL*>(item));
        return known == m_Results.end() ? int16_t{-1} : known->second;
    }

private:
    std::unordered_map<tagMODEL*, int16_t> m_Results;
};

class DrawListsFlightTest : public ::testing::Test {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    void SetUp() override
    {
        m_KeyTrack.Take();
        m_PreviousGLib = g_pGLib;
        m_HadPool = g_pModelPool != nullptr;
    }
    void TearDown() override
    {
        if (g_pGLib && g_pGLib != m_PreviousGLib) {
            Renderer& r = g_pGLib->GetRenderer();
            for (int k = 0; k < kDrawBucketCount; ++k)
                ClearDrawBucket(&r.Buckets, k);
            delete g_pGLib;
        }
        g_pGLib = m_PreviousGLib;
        if (!m_HadPool)
            DestroyModelPool();
        m_KeyTrack.Put();
    }

    // The generated map's scene in the buckets. Without a graphics device
    // the scene's items have no models to draw: each is given one of a few
    // quads that can be drawn, of the sizes the bucket's kind has (tracks,
    // rail walls, buildings, trees), and every 50th none at all.
    void MakeScene(GeneratedMapWorld& world)
    {
        ASSERT_TRUE(world.Load());
        OnGameLoaded();
        g_pGLib = new GLib();
        ASSERT_TRUE(CreateModelPool());
        RebuildMapScene();
        Renderer& r = g_pGLib->GetRenderer();
        for (int k = 0; k < kDrawBucketCount; ++k)
            r.DrawLists[k].assign(static_cast<size_t>(kDrawListCapacity[k]), nullptr);
        static constexpr float kRadii[] = {4.0f, 9.0f, 16.0f, 30.0f, 60.0f};
        for (float radius : kRadii) {
            m_Quads.push_back(std::make_unique<CXModel>());
            ASSERT_NO_FATAL_FAILURE(m_Models.Load(*m_Quads.back()));
            m_Quads.back()->SphereRadius = radius;
        }
        size_t given = 0;
        for (int k = 1; k < kDrawBucketCount; ++k) {
            size_t n = 0;
            for (tagMODEL* item : r.Buckets.Buckets[k]) {
                ++n;
                item->Model = n % 50 == 0 ? nullptr : m_Quads[(n * 7 + static_cast<size_t>(k)) % 5].get();
                given += item->Model != nullptr;
            }
        }
        ASSERT_GT(given, 5000u);
    }

    // Reads the generated key track as the loading thread does.
    void LoadKeyTrack()
    {
        const std::filesystem::path path = std::filesystem::path(DOVRIN_RUN_DIR) / "Data" / "Key.dat";
        std::memset(g_KeyTrack, 0, kKeyTrackSize);
        ASSERT_TRUE(ReadDataFile(path.string(), g_KeyTrack, kKeyTrackSize));
    }

    // The view of a flight camera: the eye at its distance from the target,
    // turned by yaw and raised by pitch; map y runs along world -z.
    static Matrix4 ViewOf(const CameraPose& c)
    {
        const float across = c.Distance * std::cos(c.Pitch);
        const float eyeX = c.TargetX - across * std::sin(c.Yaw);
        const float eyeY = c.TargetY + across * std::cos(c.Yaw);
        const float eyeHeight = c.TargetHeight + c.Distance * std::sin(c.Pitch);
        return MatrixLookAtLH({eyeX, eyeHeight, -eyeY}, {c.TargetX, c.TargetHeight, -c.TargetY}, {0.0f, 1.0f, 0.0f});
    }

    DrawListModels m_Models;
    std::vector<std::unique_ptr<CXModel>> m_Quads;
    KeyTrackGlobals m_KeyTrack;
    GLib* m_PreviousGLib = nullptr;
    bool m_HadPool = false;
};

TEST_F(DrawListsFlightTest, ListsMatchThePlainWalkAlongTheFlight)
{
    GeneratedMapWorld world;
    ASSERT_NO_FATAL_FAILURE(MakeScene(world));
    ASSERT_NO_FATAL_FAILURE(LoadKeyTrack());
    Renderer& r = g_pGLib->GetRenderer();
    PlainDrawLists plain;

    // Bucket 0 is refilled every frame with a few hundred items placed as
    // the buildings of bucket 3 are, at distances that change each frame.
    std::vector<const tagMODEL*> dynamicSources;
    for (tagMODEL* item : r.Buckets.Buckets[3])
        if (dynamicSources.size() < 600)
            dynamicSources.push_back(item);

    g_KeyTrackStep = 0.0f;
    StartKeyTrack(kKeyTrackSequenceBenchmark, nullptr);
    g_CameraAverageWindow = KeyTrackAverageWindow(16, 2048, 64);
    Matrix4 view;
    CViewFrustum frustum;
    frustum.SetProjection(kCameraFieldOfView, 16.0f / 9.0f, 3.0f, 2000.0f);
    frustum.SetViewMatrix(&view);
    size_t longest = 0, frames = 0;
    for (int frame = 0; frame * 16 <= 48'000; ++frame) {
        const CameraPose camera = StepKeyTrack(KeyTrackRun::Benchmark, 16);
        if (frame % 8 != 0)
            continue;
        ++frames;
        // Every fifth frame the camera stands (the kept results serve);
        // every seventh the lists are short, so their walks end early.
        const bool moved = frame % 40 != 0;
        if (moved)
            view = ViewOf(camera);
        const int capacityCut = frame % 56 == 0 ? 40 : 0;
        for (int k = 0; k < kDrawBucketCount; ++k)
            r.DrawLists[k].assign(static_cast<size_t>(capacityCut ? capacityCut : kDrawListCapacity[k]), nullptr);

        plain.Forget(r.Buckets.Buckets[0]);
        ClearDrawBucket(&r.Buckets, 0);
        for (size_t i = 0; i < dynamicSources.size(); i += 1 + static_cast<size_t>(frame % 3)) {
            const tagMODEL* source = dynamicSources[i];
            AddDrawModel(&r.Buckets, 0, source->Model, source->World,
                         source->SortDistance + static_cast<float>((frame * 7 + static_cast<int>(i)) % 50), 0, 0, 0,
                         0, 0, 0, 0, 0, 1.0f);
        }

        r.VisibilityDirty = moved ? 1 : 0;
        r.BuildDrawLists(frustum);
        r.CollectVisible(frustum, r.Buckets.Buckets[kBucketRailWalls], kBucketRailWalls);
        for (int k = 0; k < kDrawBucketCount; ++k) {
            SCOPED_TRACE(::testing::Message() << "frame " << frame << " list " << k);
            const int capacity = static_cast<int>(r.DrawLists[k].size());
            const std::vector<tagMODEL*> expected = plain.Collect(frustum, r.Buckets.Buckets[k], moved, capacity);
            const std::vector<tagMODEL*> listed(r.DrawLists[k].begin(), r.DrawLists[k].begin() + r.DrawListCounts[k]);
            ASSERT_EQ(listed, expected);
            longest = std::max(longest, listed.size());
            // The items hold the results the plain walk keeps.
            for (tagMODEL* item : r.Buckets.Buckets[k])
                ASSERT_EQ(item->Visibility, plain.Result(item));
        }
    }
    EXPECT_GT(frames, 300u);
    // The flight sees a good part of the city at once.
    EXPECT_GT(longest, 200u);
}

} // namespace
