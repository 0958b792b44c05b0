/*
 * Asks for a scene rebuild by raising flag bits on the shared scene state.
 */
#include "sim/DevelopRedraw.h"
#include "world/SceneState.h"


void RequestDevelopRedraw(bool structures)
{
    if (g_pSceneState == nullptr)
        return;
    if (structures)
        g_pSceneState->StructureSceneFlag |= 1;
    g_pSceneState->ObjectSceneFlag |= 1;
}
