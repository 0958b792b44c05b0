/*
 * Defines the shared hook table, where the scene's constructor puts its camera readers and its
 * destructor releases them.
 */
#include "app/GameHooks.h"

GameHooks g_GameHooks;
