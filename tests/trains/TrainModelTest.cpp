// The train model slots: shared models and texture sets, their user counts,
// and the slots' container kinds.
#include "TrainModelFixture.h"

#include "platform/PlatRand.h"

namespace {

TEST_F(TrainModelTest, ArchivesOpenAndContainerModelsLoadFromShare)
{
    ASSERT_EQ(Models->LoadTrainModelArchives(), 1);
    EXPECT_TRUE(Log.open);
    // The 11 named cells of the 5 x 3 table: variant 2 only for kind 4.
    ASSERT_EQ(Log.modelLoads.size(), 11u);
    EXPECT_EQ(Log.modelLoads.front(), "share\\cont01_a");
    EXPECT_EQ(Log.modelLoads.back(), "share\\cont03_e");
    EXPECT_NE(Models->ContainerModel(4, 2), nullptr);
    EXPECT_EQ(Models->ContainerModel(0, 2), nullptr);
    Models->ReleaseTrainModels();
    EXPECT_EQ(Log.liveModels, 0);
    EXPECT_FALSE(Log.open);
}

TEST_F(TrainModelTest, MissingArchiveFailsTheLoad)
{
    Source->opens = false;
    EXPECT_EQ(Models->LoadTrainModelArchives(), 0);
    EXPECT_TRUE(Log.modelLoads.empty());
}

// Two trains of one type share every model and the texture set; the models
// stay while one of them is left and go, with the set, with the last.
TEST_F(TrainModelTest, SharedModelsAreFreedWithTheLastTrain)
{
    ASSERT_EQ(Models->LoadTrainModelArchives(), 1);
    Log.modelLoads.clear();
    const int containers = Log.liveModels;

    ASSERT_TRUE(Models->PrepareTrainModelSlot(0, 0, 4));
    ASSERT_TRUE(Models->PrepareTrainModelSlot(7, 0, 3));
    const std::vector<std::string> loads = {"fa\\cab", "fa\\cabn", "fa\\mid"};
    EXPECT_EQ(Log.modelLoads, loads);
    EXPECT_EQ(Log.textureLoads, std::vector<std::string>{"fa"});
    const TrainModelSlot& a = *Models->Slot(0);
    const TrainModelSlot& b = *Models->Slot(7);
    EXPECT_EQ(a.Models[0].Body, b.Models[0].Body);
    EXPECT_EQ(a.Models[0].Night, b.Models[0].Night);
    EXPECT_EQ(a.Models[1].Body, b.Models[1].Body);
    EXPECT_EQ(a.Models[1].Night, nullptr);
    // A count of 0 is one user.
    EXPECT_EQ(Models->ModelUsers("fa\\cab"), 1);
    // Three models were loaded with the set: one user each.
    EXPECT_EQ(Models->TextureSetUsers(0), 2);

    EXPECT_EQ(Models->ReleaseTrainModelSlot(0), 1);
    EXPECT_EQ(Models->Slot(0)->Loaded, 0);
    EXPECT_EQ(Models->CachedModelCount(), 3u);
    EXPECT_EQ(Models->ModelUsers("fa\\cab"), 0);
    EXPECT_EQ(Log.liveModels, containers + 3);
    EXPECT_TRUE(Log.releasedSets.empty());

    EXPECT_EQ(Models->ReleaseTrainModelSlot(7), 1);
    EXPECT_EQ(Models->CachedModelCount(), 0u);
    EXPECT_EQ(Models->CachedTextureSetCount(), 0u);
    EXPECT_EQ(Log.liveModels, containers);
    EXPECT_EQ(Log.releasedSets, std::vector<std::string>{"fa"});
}

// Types 0 and 2 share the folder "fa": the models that type 2's train finds
// in the cache were loaded with type 0's texture set, and whichever train
// goes last releases that set, not one of its own type.
TEST_F(TrainModelTest, ModelsSharedAcrossTypesReleaseTheSetTheyWereLoadedWith)
{
    for (bool type2Last : {true, false}) {
        SCOPED_TRACE(type2Last ? "type 2 last" : "type 0 last");
        ASSERT_EQ(Models->LoadTrainModelArchives(), 1);
        Log.releasedSets.clear();
        ASSERT_TRUE(Models->PrepareTrainModelSlot(0, 0, 2));
        ASSERT_TRUE(Models->PrepareTrainModelSlot(1, 2, 2));
        EXPECT_EQ(Models->CachedTextureSetCount(), 1u);
        EXPECT_EQ(Models->Slot(1)->Models[0].Body, Models->Slot(0)->Models[0].Body);
        Models->ReleaseTrainModelSlot(type2Last ? 0 : 1);
        Models->ReleaseTrainModelSlot(type2Last ? 1 : 0);
        EXPECT_EQ(Models->CachedModelCount(), 0u);
        EXPECT_EQ(Models->CachedTextureSetCount(), 0u);
        EXPECT_EQ(Log.liveSets, 0);
        EXPECT_EQ(Log.releasedSets, std::vector<std::string>{"fa"});
    }
}

TEST_F(TrainModelTest, ModelMissingFromItsFolderComesFromShareOrStaysNull)
{
    ASSERT_EQ(Models->LoadTrainModelArchives(), 1);
    Log.modelLoads.clear();
    Source->missingModels = {"fb\\cab", "fb\\cabn", "share\\cabn"};
    ASSERT_TRUE(Models->PrepareTrainModelSlot(3, 1, 2));
    const std::vector<std::string> loads = {"fb\\cab", "share\\cab", "fb\\cabn", "share\\cabn", "fb\\mid"};
    EXPECT_EQ(Log.modelLoads, loads);
    const TrainModelSlot& s = *Models->Slot(3);
    EXPECT_NE(s.Models[0].Body, nullptr);
    EXPECT_EQ(s.Models[0].Night, nullptr);
    // The failed load gave its hold on the set back: two models hold it.
    EXPECT_EQ(Models->TextureSetUsers(1), 1);
    EXPECT_EQ(Models->ModelUsers("fb\\cab"), 0);

    // Without textures no model of the type loads, and nothing is held.
    Source->missingTextures = {"fd"};
    ASSERT_TRUE(Models->PrepareTrainModelSlot(4, 3, 2));
    EXPECT_EQ(Models->Slot(4)->Models[0].Body, nullptr);
    EXPECT_EQ(Models->Slot(4)->Loaded, 1);
    EXPECT_EQ(Models->TextureSetUsers(3), -1);
}

TEST_F(TrainModelTest, SlotIndexesAndUnknownTypes)
{
    ASSERT_EQ(Models->LoadTrainModelArchives(), 1);
    struct Case {
        int slot, typeId, cars;
        bool loaded;
    };
    // Slots 60..75 belong to the edge lines; an unknown type (also with the
    // formation length 255 the edge lines hand over for it) is a loaded slot
    // without models.
    const Case cases[] = {
        {75, 1, 2, true}, {76, 1, 2, false}, {-1, 1, 2, false}, {5, 999, 255, true}, {6, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_TRUE(Models->PrepareTrainModelSlot(c.slot, c.typeId, c.cars));
        const TrainModelSlot* s = Models->Slot(c.slot);
        EXPECT_EQ(s != nullptr && s->Loaded == 1, c.loaded);
        EXPECT_EQ(Models->ReleaseTrainModelSlot(c.slot), c.loaded ? 1 : 0);
    }
    EXPECT_EQ(Models->CachedModelCount(), 0u);
    // Releasing a slot that holds nothing still answers 1.
    EXPECT_EQ(Models->ReleaseTrainModelSlot(9), 1);
    // A prepared slot is not prepared again.
    ASSERT_TRUE(Models->PrepareTrainModelSlot(2, 0, 2));
    Models->SetTrainModelReversed(2, 1);
    ASSERT_TRUE(Models->PrepareTrainModelSlot(2, 1, 3));
    EXPECT_EQ(Models->Slot(2)->TypeId, 0u);
    EXPECT_EQ(Models->Slot(2)->Reversed, 1);
}

TEST_F(TrainModelTest, ContainerKindsFollowTheRandomSequence)
{
    ASSERT_EQ(Models->LoadTrainModelArchives(), 1);
    PlatSrand(77);
    std::vector<int> expected;
    for (int j = 0; j < 4; ++j)
        expected.push_back(PlatRand() & 3);
    PlatSrand(77);
    ASSERT_TRUE(Models->PrepareTrainModelSlot(0, 0, 2));
    const TrainModelSlot& s = *Models->Slot(0);
    // Every position up to the type's maximum (4), whatever the formation.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(s.ContainerKinds[j], expected[static_cast<size_t>(j)]) << j;
    for (int j = 4; j < kTrainTypeMaxCars; ++j)
        EXPECT_EQ(s.ContainerKinds[j], 0) << j;
    // An unloaded slot keeps its kinds.
    Models->ShuffleContainerKinds(1);
    EXPECT_EQ(Models->Slot(1)->ContainerKinds[0], 0);
}

TEST_F(TrainModelTest, TypeNinetyCarriesContainerKindFourEverywhere)
{
    TrainFileRecordBytes record;
    record.Word(TrainFileOffset::MaxCars, 7);
    const std::vector<uint8_t> block = TrainRecordBlock({record});
    ASSERT_EQ(g_pTrainDataManager->ParseTrainRecords(block.data(), kContainerTrainTypeId, 1), 1);
    ASSERT_EQ(Models->LoadTrainModelArchives(), 1);
    PlatSrand(5);
    ASSERT_TRUE(Models->PrepareTrainModelSlot(0, kContainerTrainTypeId, 3));
    for (int j = 0; j < kTrainTypeMaxCars; ++j)
        EXPECT_EQ(Models->Slot(0)->ContainerKinds[j], 4) << j;
    // No random number was drawn for them.
    PlatSrand(5);
    const int first = PlatRand();
    PlatSrand(5);
    Models->ShuffleContainerKinds(0);
    EXPECT_EQ(PlatRand(), first);
}

} // namespace
