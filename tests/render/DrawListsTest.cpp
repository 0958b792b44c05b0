// The frame's draw lists: what is listed from a bucket, in which order, how
// far a full list goes, and how long a frustum result is trusted.
#include "math/MatrixMath.h"
#include "math/ViewFrustum.h"
#include "render/ModelPool.h"
#include "render/Renderer.h"

#include "DrawListModels.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class DrawListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Models.Load(Quad));
        // The renderer's Create makes the pool; its destructor destroys it.
        ASSERT_TRUE(CreateModelPool());
        // The lists at their capacities, as Create makes them.
        for (int k = 0; k < kDrawBucketCount; ++k)
            R.DrawLists[k].assign(static_cast<size_t>(kDrawListCapacity[k]), nullptr);
        // Looking down +z from the origin, 90 degrees wide.
        Frustum.SetProjection(1.5707964f, 1.0f, 1.0f, 1000.0f);
        Frustum.SetViewMatrix(&View);
    }
    void TearDown() override
    {
        for (int k = 0; k < kDrawBucketCount; ++k)
            ClearDrawBucket(&R.Buckets, k);
    }

    // An item at (x, 0, z) with its sort distance.
    tagMODEL* Add(int bucket, float x, float z, float distance, CXModel* model)
    {
        const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, 0, z, 1};
        AddDrawModel(&R.Buckets, bucket, model, world, distance, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
        tagMODEL* last = nullptr;
        for (tagMODEL* item : R.Buckets.Buckets[bucket])
            last = item;
        return last;
    }
    tagMODEL* Add(int bucket, float x, float z, float distance) { return Add(bucket, x, z, distance, &Quad); }

    std::vector<tagMODEL*> Listed(int list) const
    {
        return {R.DrawLists[list].begin(), R.DrawLists[list].begin() + R.DrawListCounts[list]};
    }

    DrawListModels Models;
    CXModel Quad;
    Renderer R;
    Matrix4 View = Matrix4::Identity();
    CViewFrustum Frustum;
};

TEST_F(DrawListsTest, VisibleItemsAreListedFarthestFirst)
{
    const float distances[] = {50.0f, 900.0f, 0.0f, 400.0f, 400.0f, 1e6f, 3.5f};
    std::vector<tagMODEL*> added;
    for (float d : distances)
        added.push_back(Add(1, 0.0f, 100.0f, d));
    tagMODEL* behind = Add(1, 0.0f, -100.0f, 2e6f);
    tagMODEL* aside = Add(1, 500.0f, 100.0f, 3e6f);
    CXModel empty;
    tagMODEL* undrawable = Add(1, 0.0f, 100.0f, 4e6f, &empty);
    tagMODEL* none = Add(1, 0.0f, 100.0f, 5e6f, nullptr);

    EXPECT_EQ(R.CollectVisible(Frustum, R.Buckets.Buckets[1], 1), 7);
    const std::vector<tagMODEL*> listed = Listed(1);
    ASSERT_EQ(listed.size(), 7u);
    for (size_t i = 1; i < listed.size(); ++i)
        EXPECT_GE(listed[i - 1]->SortDistance, listed[i]->SortDistance) << i;
    EXPECT_EQ(listed.front(), added[5]);
    EXPECT_EQ(listed.back(), added[2]);
    EXPECT_EQ(std::set<tagMODEL*>(listed.begin(), listed.end()), std::set<tagMODEL*>(added.begin(), added.end()));
    // Outside the view, and models that cannot be drawn: tested once, never
    // listed.
    EXPECT_EQ(behind->Visibility, 0);
    EXPECT_EQ(aside->Visibility, 0);
    EXPECT_EQ(undrawable->Visibility, 0);
    EXPECT_EQ(none->Visibility, 0);
}

TEST_F(DrawListsTest, AFullListTakesTheBucketInOrderUpToItsCapacity)
{
    // Bucket 0's list holds 4200. The items come nearest first, so the sort
    // has to turn the whole list round.
    const int capacity = kDrawListCapacity[0];
    std::vector<tagMODEL*> added;
    for (int i = 0; i < capacity + 25; ++i)
        added.push_back(Add(0, 0.0f, 100.0f, static_cast<float>(i)));

    EXPECT_EQ(R.CollectVisible(Frustum, R.Buckets.Buckets[0], 0), capacity);
    const std::vector<tagMODEL*> listed = Listed(0);
    ASSERT_EQ(listed.size(), static_cast<size_t>(capacity));
    for (int i = 0; i < capacity; ++i)
        ASSERT_EQ(listed[static_cast<size_t>(i)], added[static_cast<size_t>(capacity - 1 - i)]) << i;
    // The walk stopped at the capacity: the rest was not even tested.
    for (int i = capacity; i < capacity + 25; ++i)
        EXPECT_EQ(added[static_cast<size_t>(i)]->Visibility, -1) << i;
}

TEST_F(DrawListsTest, FrustumResultsAreKeptUntilTheDirtyFlagIsRaised)
{
    tagMODEL* item = Add(3, 0.0f, 100.0f, 10.0f);
    EXPECT_EQ(R.CollectVisible(Frustum, R.Buckets.Buckets[3], 3), 1);
    EXPECT_EQ(item->Visibility, 1);

    // The view turns away; with the flag clear the cached result stands and
    // new items are still tested once.
    View = MatrixRotationY(3.14159265f);
    tagMODEL* added = Add(3, 0.0f, 100.0f, 20.0f);
    tagMODEL* behindNow = Add(3, 0.0f, -100.0f, 30.0f);
    R.VisibilityDirty = 0;
    EXPECT_EQ(R.CollectVisible(Frustum, R.Buckets.Buckets[3], 3), 2);
    EXPECT_EQ(Listed(3), (std::vector<tagMODEL*>{behindNow, item}));
    EXPECT_EQ(added->Visibility, 0);

    // Raised: everything is tested again.
    R.VisibilityDirty = 1;
    EXPECT_EQ(R.CollectVisible(Frustum, R.Buckets.Buckets[3], 3), 1);
    EXPECT_EQ(Listed(3), std::vector<tagMODEL*>{behindNow});
    EXPECT_EQ(item->Visibility, 0);
}

TEST_F(DrawListsTest, BuildDrawListsFillsEveryListButTheRailWalls)
{
    for (int bucket = 0; bucket < kDrawBucketCount; ++bucket)
        for (int i = 0; i <= bucket; ++i)
            Add(bucket, 0.0f, 100.0f, static_cast<float>(i));
    R.DrawListCounts[2] = 77;
    EXPECT_EQ(R.BuildDrawLists(Frustum), 0);
    EXPECT_EQ(R.DrawListCounts[0], 1);
    EXPECT_EQ(R.DrawListCounts[1], 2);
    EXPECT_EQ(R.DrawListCounts[2], 77);
    EXPECT_EQ(R.DrawListCounts[3], 4);
    EXPECT_EQ(R.DrawListCounts[4], 5);
    EXPECT_EQ(R.DrawListCounts[5], 6);

    // An emptied bucket empties its list.
    ClearDrawBucket(&R.Buckets, 4);
    R.BuildDrawLists(Frustum);
    EXPECT_EQ(R.DrawListCounts[4], 0);
}

TEST_F(DrawListsTest, ListsThatWereNeverMadeStayEmpty)
{
    Add(5, 0.0f, 100.0f, 1.0f);
    R.DrawLists[5].clear();
    EXPECT_EQ(R.CollectVisible(Frustum, R.Buckets.Buckets[5], 5), 0);
    EXPECT_EQ(R.CollectVisible(Frustum, R.Buckets.Buckets[5], 6), 0);
    EXPECT_EQ(R.CollectVisible(Frustum, R.Buckets.Buckets[5], -1), 0);
}

} // namespace
