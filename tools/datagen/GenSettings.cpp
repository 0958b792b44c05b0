// The settings file with the defaults of a machine the generator knows
// nothing about (1280 x 720, no multisampling), so the output is the same on
// every machine.
#include "DataGenStep.h"

#include "platform/DisplayAdapters.h"
#include "settings/AppProfileEditor.h"

namespace {

bool GenerateSettings()
{
    SetDisplayAdaptersFactory(nullptr);
    CDVNAppProfileEditor editor;
    editor.CreateDefaultFile();
    CDVNAppProfile check;
    return check.Read();
}

} // namespace

DOVRIN_DATAGEN_STEP(100, "settings file", GenerateSettings);
