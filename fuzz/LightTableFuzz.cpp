// The time-of-day light table "Data\light.dat" (render/LightTable), then the
// colours of every hour interpolated from what was read.
#include "fuzz/FuzzSupport.h"

#include "render/LightTable.h"
#include "render/SunLight.h"

#include <cstring>

DOVRIN_FUZZ_TARGET(LightTable)
{
    FuzzSetUp();
    std::memcpy(g_LightTable, DefaultLightTable(), sizeof(g_LightTable));
    const std::string path = FuzzWriteFile("Data/light.dat", data, size);
    if (LoadLightTable(path.c_str())) {
        for (int hour = 0; hour < 24; ++hour)
            (void)InterpolateLightColors(g_LightTable, hour, 30, 900.0f);
    }
    std::memcpy(g_LightTable, DefaultLightTable(), sizeof(g_LightTable));
    return 0;
}

DOVRIN_FUZZ_SEEDS(LightTable)
{
    AddRunFileSeed(context, "Data/light.dat", seeds);
}
