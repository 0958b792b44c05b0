/*
 * Defines the single shared instance of the state blocks, zero-filled at start.
 */
#include "core/GameStateBlocks.h"

GameStateBlocks g_GameStateBlocks = {};
