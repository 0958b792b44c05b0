#pragma once
// The built-in interface part table behind g_UiParts (ui/UiPart.h).
#include "ui/UiPart.h"

// The built-in record of a part (part 0's for an id outside 0..669): what
// g_UiParts holds at start, before the widgets write layouts and states.
const UiPart& GetUiPartDefault(int part);
