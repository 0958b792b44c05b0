/*
 * Defines the game header and marks; only the save-complete mark and header-independent words
 * start outside the struct.
 */
#include "core/GameSections.h"

GameHeader g_GameHeader = {};
int32_t g_ScenarioId = 0;
int32_t g_NewGameFileFlag = 0;
int32_t g_SaveCompleteMark = 1;
int32_t g_DiagramWizardActive = 0;
