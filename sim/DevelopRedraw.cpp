#include "sim/DevelopRedraw.h"

#include "app/GameScene.h"

void RequestDevelopRedraw(bool structures)
{
    if (g_pGameScene == nullptr)
        return;
    if (structures)
        g_pGameScene->StructureSceneFlag |= 1;
    g_pGameScene->ObjectSceneFlag |= 1;
}
