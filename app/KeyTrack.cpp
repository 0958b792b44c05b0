/*
 * Defines the zero-filled key track buffer that benchmark map loads fill.
 */
#include "app/KeyTrack.h"

uint8_t g_KeyTrack[kKeyTrackSize] = {};
