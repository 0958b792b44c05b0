/*
 * Storage for the camera key track, zero-filled when the program starts.
 */
#include "core/KeyTrack.h"

uint8_t g_KeyTrack[kKeyTrackSize] = {};
