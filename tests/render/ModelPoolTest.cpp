/*
 * Exercises the storage behind the draw lists and the flag bits that decide how an item is drawn.
 * Submitted models take slots from one fixed-size pool shared by the draw buckets, and clearing a
 * bucket gives its slots back for any bucket to use. The lists take their nodes from a separate
 * pool that grows by chunks and keeps them for reuse. The model pool is a global, so it has to be
 * created before items are added, and the buckets are cleared before it is destroyed.
 */
#include "core/AppError.h"
#include "render/ModelPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// A model pointer that is never followed: the pool only stores it.
CXModel* FakeModel(uintptr_t n)
{
    // The multiplier keeps the made-up addresses distinct and 16-byte aligned. Zero would give a
    // null pointer, so the tests count from 1.
    return reinterpret_cast<CXModel*>(n * 16);
}

// Each test gets a fresh global pool and its own bucket set, so slot order and free counts can be
// predicted.
class ModelPoolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CreateModelPool()); }
    void TearDown() override
    {
        // Items live in pool slots, so the buckets have to let go of them before the pool is
        // destroyed. Some tests have already destroyed the pool by now, so both steps must also
        // work without one. The error code is process-wide and is zeroed for the next test.
        for (int b = 0; b < kDrawBucketCount; ++b)
            ClearDrawBucket(&m_Buckets, b);
        DestroyModelPool();
        *GetAppErrorCode() = 0;
    }

    void Add(int bucket, CXModel* model = nullptr, float distance = 0.0f)
    {
        // The zeros stand for the light times, fades, light colour, variant, flags and tint, in
        // that order. The final 1.0f is the opacity.
        AddDrawModel(&m_Buckets, bucket, model, m_World, distance, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    }
    size_t Count(int bucket) const { return m_Buckets.Buckets[bucket].GetCount(); }
    std::vector<tagMODEL*> Items(int bucket) const
    {
        std::vector<tagMODEL*> items;
        for (tagMODEL* item : m_Buckets.Buckets[bucket])
            items.push_back(item);
        return items;
    }
    size_t Total() const
    {
        size_t total = 0;
        for (int b = 0; b < kDrawBucketCount; ++b)
            total += Count(b);
        return total;
    }

    DrawBucketSet m_Buckets;
    float m_World[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

TEST_F(ModelPoolTest, AFullPoolDropsTheNextItemAndAClearFreesExactlyThatBucketsItems)
{
    // The items are dealt round the buckets in turn, which fills the pool to its last slot without
    // favouring one bucket.
    for (size_t i = 0; i < kModelPoolCapacity; ++i)
        Add(static_cast<int>(i % kDrawBucketCount));
    EXPECT_EQ(Total(), kModelPoolCapacity);
    EXPECT_EQ(g_pModelPool->FreeCount(), 0u);

    std::vector<size_t> before;
    for (int b = 0; b < kDrawBucketCount; ++b)
        before.push_back(Count(b));
    // With no slot free, an add must leave the bucket's list as it was, not append an empty entry.
    for (int b = 0; b < kDrawBucketCount; ++b)
        Add(b);
    for (int b = 0; b < kDrawBucketCount; ++b)
        EXPECT_EQ(Count(b), before[b]) << "bucket " << b;

    const size_t freed = Count(3);
    ClearDrawBucket(&m_Buckets, 3);
    EXPECT_EQ(Count(3), 0u);
    // Slots belong to the pool and not to a bucket, so those freed by bucket 3 can all go to
    // bucket 5. The two adds after this loop find the pool full again.
    for (size_t i = 0; i < freed; ++i)
        Add(5);
    EXPECT_EQ(Count(5), before[5] + freed);
    Add(5);
    Add(0);
    EXPECT_EQ(Count(5), before[5] + freed);
    EXPECT_EQ(Count(0), before[0]);
    EXPECT_EQ(Total(), kModelPoolCapacity);
}

TEST_F(ModelPoolTest, AClearedBucketsLastItemIsTheFirstReused)
{
    Add(1, FakeModel(1));
    Add(1, FakeModel(2));
    Add(1, FakeModel(3));
    const std::vector<tagMODEL*> slots = Items(1);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0]->Model, FakeModel(1));
    EXPECT_EQ(slots[2]->Model, FakeModel(3));

    // Clearing returns the slots from first to last, and the pool hands out the most recently
    // returned one first. Slots returned as 0, 1, 2 therefore come back as 2, 1, 0.
    ClearDrawBucket(&m_Buckets, 1);
    Add(2, FakeModel(7));
    Add(2, FakeModel(8));
    Add(2, FakeModel(9));
    const std::vector<tagMODEL*> reused = Items(2);
    ASSERT_EQ(reused.size(), 3u);
    EXPECT_EQ(reused[0], slots[2]);
    EXPECT_EQ(reused[1], slots[1]);
    EXPECT_EQ(reused[2], slots[0]);
}

TEST_F(ModelPoolTest, ClearingLeavesOtherBucketsAloneAndAnEmptyBucketIsHarmless)
{
    for (int i = 0; i < 4; ++i) {
        Add(0, FakeModel(10 + i));
        Add(3, FakeModel(20 + i));
        Add(4, FakeModel(30 + i));
    }
    const std::vector<tagMODEL*> bucket0 = Items(0);
    const std::vector<tagMODEL*> bucket4 = Items(4);
    // Counted after the twelve adds, so clearing the empty bucket must change nothing and clearing
    // bucket 3 must give back exactly four.
    const size_t free = g_pModelPool->FreeCount();

    ClearDrawBucket(&m_Buckets, 2); // empty
    EXPECT_EQ(g_pModelPool->FreeCount(), free);

    ClearDrawBucket(&m_Buckets, 3);
    EXPECT_EQ(g_pModelPool->FreeCount(), free + 4);
    EXPECT_EQ(Items(0), bucket0);
    EXPECT_EQ(Items(4), bucket4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bucket0[i]->Model, FakeModel(10 + i));
        EXPECT_EQ(bucket4[i]->Model, FakeModel(30 + i));
    }
}

TEST_F(ModelPoolTest, AnItemCarriesWhatWasSubmittedAndIsUntested)
{
    float world[16];
    for (int i = 0; i < 16; ++i)
        world[i] = static_cast<float>(i) + 0.5f;
    // Here the variant comes before the flags, whereas SubmitDrawModel takes it last. Both are
    // plain integers, so a swap would compile; the distinct values are what expose it.
    AddDrawModel(&m_Buckets, 0, FakeModel(5), world, 1234.5f, 1080, 330, 30, 20, 0xF0A89764u, 0xBEEF,
                 kDrawFlagTrain | kDrawFlagAdditive, 0x40FFC800u, 0.75f);
    world[12] = -1.0f; // the item keeps its own copy

    const std::vector<tagMODEL*> items = Items(0);
    ASSERT_EQ(items.size(), 1u);
    const tagMODEL& item = *items[0];
    EXPECT_EQ(item.Model, FakeModel(5));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(item.World[i], static_cast<float>(i) + 0.5f) << i;
    // The caller passes no visibility. -1 marks an item that has not been tested yet.
    EXPECT_EQ(item.Visibility, -1);
    EXPECT_EQ(item.SortDistance, 1234.5f);
    EXPECT_EQ(item.LightOnMinute, 1080);
    EXPECT_EQ(item.LightOffMinute, 330);
    EXPECT_EQ(item.FadeIn, 30);
    EXPECT_EQ(item.FadeOut, 20);
    EXPECT_EQ(item.LightColor, 0xF0A89764u);
    EXPECT_EQ(item.Variant, 0xBEEF);
    // The train bit 0x1000 and the additive bit 0x10 combine to 0x1010.
    EXPECT_EQ(item.Flags, 0x1010u);
    EXPECT_EQ(item.Tint, 0x40FFC800u);
    EXPECT_EQ(item.Opacity, 0.75f);
}

TEST_F(ModelPoolTest, AReusedSlotIsMarkedUntestedAgain)
{
    Add(0, FakeModel(1));
    // Stands in for a finished visibility test. The next add gets this same slot, so an old result
    // would leak into the new item if adding did not reset it.
    Items(0)[0]->Visibility = 1;
    ClearDrawBucket(&m_Buckets, 0);
    Add(0, FakeModel(2));
    EXPECT_EQ(Items(0)[0]->Visibility, -1);
}

TEST_F(ModelPoolTest, ItemsKeepSubmissionOrderAndNullModelsStayUntilCleared)
{
    // The distances 5, 50 and 1 are in neither rising nor falling order, so a list sorted on
    // insertion would fail here. SortDistance is only stored at this point.
    Add(1, FakeModel(1), 5.0f);
    Add(1, nullptr, 50.0f);
    Add(1, FakeModel(3), 1.0f);
    const std::vector<tagMODEL*> items = Items(1);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->Model, FakeModel(1));
    EXPECT_EQ(items[1]->Model, nullptr);
    EXPECT_EQ(items[2]->Model, FakeModel(3));

    const size_t free = g_pModelPool->FreeCount();
    ClearDrawBucket(&m_Buckets, 1);
    // The null-model item holds a slot like the others, so all three come back.
    EXPECT_EQ(g_pModelPool->FreeCount(), free + 3);
}

TEST_F(ModelPoolTest, ABucketOutsideZeroToFiveIsRefused)
{
    Add(0);
    const size_t free = g_pModelPool->FreeCount();
    // Both adding and clearing must check the index, because it selects an element of the bucket
    // array. The item in bucket 0 shows that a refused call does not fall through to a valid
    // bucket.
    for (int bucket : {-1, 6, 1000}) {
        Add(bucket);
        ClearDrawBucket(&m_Buckets, bucket);
    }
    EXPECT_EQ(g_pModelPool->FreeCount(), free);
    EXPECT_EQ(Total(), 1u);
}

TEST_F(ModelPoolTest, WithoutAPoolNothingIsAdded)
{
    // Submitting without a pool drops the item, and clearing afterwards is still allowed. The
    // fixture's tear-down then destroys the pool a second time.
    DestroyModelPool();
    Add(0);
    EXPECT_EQ(Count(0), 0u);
    ClearDrawBucket(&m_Buckets, 0);
}

void* FailingAllocator(size_t)
{
    return nullptr;
}

TEST_F(ModelPoolTest, APoolThatCannotBeMadeSetsTheErrorCode)
{
    DestroyModelPool();
    *GetAppErrorCode() = 0;
    // A failed creation must leave the global pointer null, since that is how later adds know to
    // drop their items.
    EXPECT_FALSE(CreateModelPool(&FailingAllocator));
    EXPECT_EQ(g_pModelPool, nullptr);
    EXPECT_EQ(*GetAppErrorCode(), kModelPoolErrorCode);
    Add(0);
    EXPECT_EQ(Count(0), 0u);

    *GetAppErrorCode() = 0;
    // A failure is not final: a later call with the default allocator gives a pool with its full
    // capacity.
    EXPECT_TRUE(CreateModelPool());
    EXPECT_EQ(g_pModelPool->FreeCount(), kModelPoolCapacity);
}

// A pool of four is small enough to run dry by hand. Before Initialise it behaves like an empty
// pool and returns null.
TEST(FastStructAllocaterTest, ReinitialisingGivesAFreshPoolAndForeignPointersAreRefused)
{
    FastStructAllocater<tagMODEL, 4> pool;
    EXPECT_EQ(pool.Take(), nullptr); // not initialised
    ASSERT_TRUE(pool.Initialise());
    tagMODEL* a = pool.Take();
    tagMODEL* b = pool.Take();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pool.FreeCount(), 2u);

    tagMODEL outside{};
    EXPECT_FALSE(pool.Return(&outside));
    // This address lies inside the pool's memory but not at the start of a slot, so a plain range
    // check would wrongly accept it.
    EXPECT_FALSE(pool.Return(reinterpret_cast<tagMODEL*>(reinterpret_cast<char*>(a) + 4)));
    EXPECT_FALSE(pool.Return(nullptr));
    EXPECT_EQ(pool.FreeCount(), 2u);

    // Initialising again reclaims the two slots still held by a and b, so these pointers must not
    // be returned or used afterwards.
    ASSERT_TRUE(pool.Initialise());
    EXPECT_EQ(pool.FreeCount(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(pool.Take(), nullptr);
    EXPECT_EQ(pool.Take(), nullptr);
}

// The first chunk holds 32 nodes and each later one twice the one before, so the capacity runs 32,
// 32 + 64 = 96, 96 + 128 = 224.
TEST(ListNodePoolTest, ChunksDoubleAndFreedNodesAreReusedFirst)
{
    CListNodePool pool(sizeof(ListNode));
    EXPECT_EQ(pool.ChunkCount(), 0u);
    std::vector<void*> nodes;
    for (int i = 0; i < 32; ++i)
        nodes.push_back(pool.TakeNode());
    EXPECT_EQ(pool.ChunkCount(), 1u);
    EXPECT_EQ(pool.NodeCapacity(), 32u);
    EXPECT_EQ(pool.FreeNodeCount(), 0u);

    void* last = nodes.back();
    // The node taken last goes back and is handed out again at once, without a new chunk. It stays
    // in the vector, which still holds 32 different nodes.
    pool.ReturnNode(last);
    EXPECT_EQ(pool.TakeNode(), last);
    EXPECT_EQ(pool.ChunkCount(), 1u);

    // The 33rd node opens the second chunk. The 64 that follow bring the total to 97, one more
    // than 96, and so open the third.
    nodes.push_back(pool.TakeNode());
    EXPECT_EQ(pool.ChunkCount(), 2u);
    EXPECT_EQ(pool.NodeCapacity(), 96u);
    for (int i = 0; i < 64; ++i)
        nodes.push_back(pool.TakeNode());
    EXPECT_EQ(pool.ChunkCount(), 3u);
    EXPECT_EQ(pool.NodeCapacity(), 224u);

    for (void* node : nodes)
        pool.ReturnNode(node);
    EXPECT_EQ(pool.FreeNodeCount(), pool.NodeCapacity());

    // Every node is back by now, as it must be, because this releases the memory under them.
    // Growth then starts over at 32.
    pool.FreeAllChunks();
    EXPECT_EQ(pool.ChunkCount(), 0u);
    EXPECT_NE(pool.TakeNode(), nullptr);
    EXPECT_EQ(pool.NodeCapacity(), 32u);
}

TEST(ListNodePoolTest, TakingAndReturningFromSeveralThreadsLosesNoNode)
{
    CListNodePool pool(sizeof(ListNode));
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&pool, &failed, t] {
            std::vector<ListNode*> held;
            for (int round = 0; round < 200; ++round) {
                for (int i = 0; i < 50; ++i) {
                    ListNode* node = static_cast<ListNode*>(pool.TakeNode());
                    if (node == nullptr) {
                        failed = true;
                        return;
                    }
                    // Each thread tags its nodes with values of its own, such as 2007 for thread 2
                    // and i = 7. If the pool gave one node to two holders, the later write would
                    // change the tag and the check below would see it.
                    node->Data = reinterpret_cast<void*>(static_cast<uintptr_t>(t * 1000 + i));
                    held.push_back(node);
                }
                for (size_t i = 0; i < held.size(); ++i)
                    if (held[i]->Data != reinterpret_cast<void*>(static_cast<uintptr_t>(t * 1000 + i)))
                        failed = true;
                for (ListNode* node : held)
                    pool.ReturnNode(node);
                held.clear();
            }
        });
    }
    // Joining first makes the final counts meaningful and keeps the pool alive for as long as the
    // threads refer to it.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(failed);
    EXPECT_EQ(pool.FreeNodeCount(), pool.NodeCapacity());
}

TEST_F(ModelPoolTest, RefillingAClearedBucketTakesNoNewNodeChunk)
{
    for (int i = 0; i < 500; ++i)
        Add(0);
    ClearDrawBucket(&m_Buckets, 0);
    // The node pool is shared by the whole process and may have grown in earlier tests, so the
    // count is compared with itself and not with a fixed number.
    const size_t chunks = GetListNodePool().ChunkCount();
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 500; ++i)
            Add(0);
        ClearDrawBucket(&m_Buckets, 0);
    }
    EXPECT_EQ(GetListNodePool().ChunkCount(), chunks);
}

TEST(DrawItemFlagsTest, PassProgramsAndBlendFollowTheFlagBits)
{
    struct Case {
        uint32_t Flags;
        DrawItemPass Pass;
        DrawItemPrograms Programs;
        DrawItemBlend Blend;
    };
    // The rows fix which bit wins when several are set. Additive 0x10 beats subtractive 0x20,
    // which beats alpha 0x40, so 0x70 is additive and 0x60 subtractive. 0x80 alone is blended
    // without a blend mode. The blended pass beats the faded bit 0x100, as 0x140 shows, and the
    // train bit 0x1000 beats the event object bit 0x4000 in 0x5000. The bits of 0x1A000 change
    // none of the three results.
    const Case cases[] = {
        {0x00000, DrawItemPass::Opaque, DrawItemPrograms::Structure, DrawItemBlend::None},
        {0x01010, DrawItemPass::Blended, DrawItemPrograms::Train, DrawItemBlend::Additive},
        {0x00060, DrawItemPass::Blended, DrawItemPrograms::Structure, DrawItemBlend::Subtractive},
        {0x00070, DrawItemPass::Blended, DrawItemPrograms::Structure, DrawItemBlend::Additive},
        {0x00040, DrawItemPass::Blended, DrawItemPrograms::Structure, DrawItemBlend::Alpha},
        {0x00080, DrawItemPass::Blended, DrawItemPrograms::Structure, DrawItemBlend::None},
        {0x00140, DrawItemPass::Blended, DrawItemPrograms::Structure, DrawItemBlend::Alpha},
        {0x04100, DrawItemPass::Faded, DrawItemPrograms::EventObject, DrawItemBlend::None},
        {0x04200, DrawItemPass::Opaque, DrawItemPrograms::EventObject, DrawItemBlend::None},
        {0x05000, DrawItemPass::Opaque, DrawItemPrograms::Train, DrawItemBlend::None},
        {0x1A000, DrawItemPass::Opaque, DrawItemPrograms::Structure, DrawItemBlend::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetDrawItemPass(c.Flags), c.Pass) << std::hex << c.Flags;
        EXPECT_EQ(GetDrawItemPrograms(c.Flags), c.Programs) << std::hex << c.Flags;
        EXPECT_EQ(GetDrawItemBlend(c.Flags), c.Blend) << std::hex << c.Flags;
    }
}

} // namespace
