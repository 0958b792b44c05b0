/*
 * Defines the program-wide scene pointer, which is null until set.
 */
#include "world/SceneState.h"

CSceneState* g_pSceneState = nullptr;
