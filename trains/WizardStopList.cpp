#include "trains/WizardStopList.h"

WizardStopList g_WizardStopList;
