#pragma once
// What a pass of the main loop leaves for the next one besides the game's
// own state: the cranes' swing as the last minute step set it, and the
// interface's draw offset of the last window drawn, which the parts that a
// later test registers would be shifted by. Told to a test's KeptGlobals,
// which puts them back.
#include "core/SimTickSlots.h"
#include "ui/UiFrame.h"
#include "world/ConstructionAnimation.h"

#include "tests/support/KeptGlobals.h"

inline void KeepPassState(KeptGlobals& kept)
{
    kept.Keep(g_ConstructionAnimation, g_CraneWorking, g_UiDrawOffsetX, g_UiDrawOffsetY);
}
