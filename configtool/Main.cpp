/*
 * Starts the settings program by letting the toolkit create and run CDovrinConfigApp.
 */
#include "configtool/DovrinConfigApp.h"

wxIMPLEMENT_APP(CDovrinConfigApp);
