// The car models as part of the world: made by the world load, which fails
// without either train archive, and released with the world.
#include "app/SceneFixture.h"

#include "core/AppError.h"
#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "trains/TrainModels.h"

#include <filesystem>

namespace {

using TrainModelWorldTest = SceneTest;

TEST_F(TrainModelWorldTest, WorldLoadNeedsBothTrainArchives)
{
    for (const char* missing : {"Data/train_mod.bin", "Data/train_tex.bin"}) {
        SCOPED_TRACE(missing);
        // Both archives are written anew on each pass, so the second pass gets back the
        // train_mod.bin that the first removed and lacks only train_tex.bin.
        WriteModelArchives();
        std::filesystem::remove(missing);
        Scene = std::make_unique<CGameScene>(&Host);
        *GetAppErrorCode() = 0;
        EXPECT_EQ(Scene->LoadWorld(), 0);
        // The code was set to 0 before the load, so a 27 seen here comes from this pass and is not
        // left over from the one before.
        EXPECT_EQ(*GetAppErrorCode(), 27);
        EXPECT_EQ(g_pTrainModelManager, nullptr);
        Scene->FreeWorld();
        Scene.reset();
    }
    *GetAppErrorCode() = 0;

    WriteModelArchives();
    Scene = std::make_unique<CGameScene>(&Host);
    ASSERT_EQ(Scene->LoadWorld(), 1);
    ASSERT_NE(g_pTrainModelManager, nullptr);
    // Slot 4, type 0, three cars. The free functions take no manager, so their effect is read back
    // through the global pointer. Loaded also becomes 1 for a type without models, so this checks
    // the slot's state, not its models.
    PrepareTrainModelSlot(4, 0, 3);
    EXPECT_EQ(g_pTrainModelManager->Slot(4)->Loaded, 1);
    SetTrainModelReversed(4, 1);
    EXPECT_EQ(g_pTrainModelManager->Slot(4)->Reversed, 1);
    ReleaseTrainModelSlot(4);
    EXPECT_EQ(g_pTrainModelManager->Slot(4)->Loaded, 0);
    Scene->FreeWorld();
    EXPECT_EQ(g_pTrainModelManager, nullptr);
}

} // namespace
