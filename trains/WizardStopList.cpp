/*
 * Keeps the global stop list, emptied by assigning a fresh value.
 */
#include "trains/WizardStopList.h"

WizardStopList g_WizardStopList;

void ClearWizardStopList()
{
    g_WizardStopList = WizardStopList{};
}
