// The train icon caches over the sample catalogue: hits, misses, the reuse
// slot of each rule and the release.
#include "Common/CDirectGraphics.h"
#include "core/WorldPointers.h"
#include "tools/datagen/GenTrainData.h"
#include "trains/TrainOperation.h"
#include "trains/TrainTypeList.h"
#include "ui/UiTextures.h"

#include "support/RecordingDevice.h"
#include "support/SampleRunFiles.h"
#include "support/TempDir.h"
#include "trains/TrainCatalogueFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class UiIconCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Device.Create());
        std::filesystem::create_directories("Data/Train");
        for (const char* name : {"Data/Train/_traindata.dat", "Data/Train/_TCAT.DAT", "Data/Train/_DCAT.DAT",
                                 "Data/Train/TrainDataJ.ini", "Data/Train/TrainDataA.ini",
                                 "Data/Train/TrainDataC2.ini", "Data/train_ico.bin"})
            CopySampleRunFile(name);
        ResetTrainTypeStatus();
        m_Catalogue = std::make_unique<::TrainCatalogueScope>();
        ASSERT_EQ((*m_Catalogue)->LoadTrainData(), 1);
        m_SavedOperation = g_pTrainOperation;
        m_Operation = std::make_unique<CTrainOperation>();
        m_Operation->ResetTrains();
        g_pTrainOperation = m_Operation.get();
        m_SavedList = g_TrainTypeList;
        for (int cache = 0; cache < 4; ++cache) {
            TrainIconCache& c = GetTrainIconCache(cache);
            for (int i = 0; i < c.Slots; ++i)
                c.TypeIds[i] = -1;
        }
        First = kGenTrainTypeModels[0].typeId;
        Second = kGenTrainTypeModels[1].typeId;
    }
    void TearDown() override
    {
        // Every icon the caches hold goes back before the device.
        ReleaseUiTextures();
        ClearTypeIconCache();
        ClearTypeIconCacheMedium();
        ClearTypeIconCacheLarge();
        for (int i = 0; i < kTrainIconCacheSlots; ++i)
            GetTrainIconCache(0).TypeIds[i] = -1;
        g_TrainTypeList = m_SavedList;
        g_pTrainOperation = m_SavedOperation;
        m_Operation.reset();
        m_Catalogue.reset();
        ResetTrainTypeStatus();
        m_Device.Release();
    }
    // Train i runs a type.
    void Run(int train, int typeId)
    {
        m_Operation->slotType[train] = 0;
        m_Operation->typeId[train] = static_cast<uint16_t>(typeId);
    }

    int First = 0;
    int Second = 0;

private:
    RecordingDevice m_Device;
    TempDir m_Dir{true};
    std::unique_ptr<::TrainCatalogueScope> m_Catalogue;
    std::unique_ptr<CTrainOperation> m_Operation;
    CTrainOperation* m_SavedOperation = nullptr;
    TrainTypeListState m_SavedList{};
};

TEST_F(UiIconCacheTest, AMissLoadsTheIconAndAHitReusesIt)
{
    // Trains run both types, so their slots are kept.
    Run(0, First);
    Run(1, Second);
    int loadedNow = -1;
    const int slot = GetCachedTrainIcon(First, &loadedNow);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(loadedNow, 1);
    TrainIconCache& a = GetTrainIconCache(0);
    EXPECT_EQ(a.TypeIds[0], First);
    ASSERT_NE(a.Textures[0], nullptr);
    EXPECT_EQ(GetCachedTrainIcon(First, &loadedNow), 0);
    EXPECT_EQ(loadedNow, 0);
    // The next type takes the next empty slot; a type the catalogue does not
    // hold loads nothing into the slot it names.
    EXPECT_EQ(GetCachedTrainIcon(Second, &loadedNow), 1);
    EXPECT_EQ(GetCachedTrainIcon(1999, &loadedNow), 2);
    EXPECT_EQ(loadedNow, 1);
    EXPECT_EQ(a.TypeIds[2], -1);
    // Each cache draws its own size.
    EXPECT_EQ(GetCachedTypeIconLarge(First), 0);
    EXPECT_NE(GetTrainIconCache(3).Textures[0], nullptr);
    EXPECT_NE(GetTrainIconCache(3).Textures[0], a.Textures[0]);
}

TEST_F(UiIconCacheTest, AFullMapCacheReusesTheFirstSlotOfATypeNoTrainRuns)
{
    TrainIconCache& a = GetTrainIconCache(0);
    for (int i = 0; i < kTrainIconCacheSlots; ++i) {
        a.TypeIds[i] = 1000 + i; // ids of types in use by trains
        Run(i, 1000 + i);
    }
    int loadedNow = 0;
    // Every cached type runs: slot 0 is reused.
    EXPECT_EQ(GetCachedTrainIcon(First, &loadedNow), 0);
    EXPECT_EQ(a.TypeIds[0], First);
    // Train 7 changes to another type: the slot of its old type is the
    // first one to reuse.
    Run(7, First);
    EXPECT_EQ(GetCachedTrainIcon(Second, &loadedNow), 7);
    EXPECT_EQ(a.TypeIds[7], Second);
    EXPECT_EQ(loadedNow, 1);
}

TEST_F(UiIconCacheTest, PurchaseCachesReuseTheFirstSlotOfATypeNotListed)
{
    for (int cache = 1; cache < 4; ++cache) {
        TrainIconCache& c = GetTrainIconCache(cache);
        for (int i = 0; i < kTypeIconCacheSlots; ++i)
            c.TypeIds[i] = 1000 + i;
    }
    g_TrainTypeList.count = kTypeIconCacheSlots;
    for (int i = 0; i < kTypeIconCacheSlots; ++i)
        g_TrainTypeList.typeIds[i] = 1000 + i;
    g_TrainTypeList.typeIds[3] = 77; // type 1003 is no longer listed
    int loadedNow = 0;
    EXPECT_EQ(GetCachedTypeIcon(First, &loadedNow), 3);
    EXPECT_EQ(GetCachedTypeIconMedium(First, &loadedNow), 3);
    EXPECT_EQ(GetCachedTypeIconLarge(First), 3);
    // Every cached type listed: slot 0.
    g_TrainTypeList.typeIds[3] = First;
    EXPECT_EQ(GetCachedTypeIconMedium(Second, &loadedNow), 0);
}

TEST_F(UiIconCacheTest, ReleaseKeepsTheSlotsAndANewStartEmptiesThem)
{
    int loadedNow = 0;
    GetCachedTrainIcon(First, &loadedNow);
    GetCachedTypeIcon(Second, &loadedNow);
    ReleaseUiTextures();
    EXPECT_EQ(GetTrainIconCache(0).TypeIds[0], First);
    EXPECT_EQ(GetTrainIconCache(0).Textures[0], nullptr);
    LoadUiTextures();
    for (int cache = 0; cache < 4; ++cache)
        EXPECT_EQ(GetTrainIconCache(cache).TypeIds[0], -1) << cache;
    // The type that was released is loaded again on its next request.
    EXPECT_EQ(GetCachedTrainIcon(First, &loadedNow), 0);
    EXPECT_EQ(loadedNow, 1);
    EXPECT_NE(GetTrainIconCache(0).Textures[0], nullptr);
}

} // namespace
