#pragma once
#include <functional>
#include <string>

// One step of the sample data generator: writes some files of the run folder.
// Steps run in the order of their keys; the current directory is the run
// folder while they run, so steps name files as the programs do
// ("Data\mapdata\DVExtra01.dqx"). A step reports failure by returning false
// after writing a message to standard error.
struct DataGenStep {
    int Order;
    const char* Name;
    std::function<bool()> Run;
};

// Registers a step; used through the macro below from each step's file.
bool RegisterDataGenStep(int order, const char* name, std::function<bool()> run);

#define DOVRIN_DATAGEN_STEP(order, name, function)                                                           \
    static const bool g_DataGenStepRegistered_##function = RegisterDataGenStep(order, name, function)
