/*
 * Defines the shared callback table, whose entries start null, and the crane flag.
 */
#include "core/SimTickSlots.h"

SimTickSlots g_SimTickSlots;
int32_t g_CraneWorking = 0;
