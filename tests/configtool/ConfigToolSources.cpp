// The settings program's display-free sources, compiled into the test program
// as they are into the program itself: the tests need no wxWidgets, and they
// run whether or not the settings program is built.
#include "configtool/DovrinConfigArt.cpp"
#include "configtool/DovrinConfigLayout.cpp"
#include "configtool/DovrinConfigLogic.cpp"
