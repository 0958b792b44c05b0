/*
 * Weighs a structure's material need against what the yards near its site hold, and takes that
 * need out of them. Both functions begin with the same need lookup and the same count, and a need
 * of zero or less ends either before the yards are searched.
 */
#include "construction/BuildToolMaterials.h"

#include "sim/StructPriceTable.h"
#include "world/ConstructionMaterials.h"

int HasMaterialsFor(int category, int index, int x, int y, int level)
{
    const int need = GetStructMaterialCount(category, index);
    if (need <= 0)
        return 1;
    return need <= CountNearbyMaterials(kMaterialSourceMaterialYards, need, x, y, level) ? 1 : 0;
}

void ConsumeMaterialsFor(int category, int index, int x, int y, int level)
{
    const int need = GetStructMaterialCount(category, index);
    if (need <= 0)
        return;
    const int units = CountNearbyMaterials(kMaterialSourceMaterialYards, need, x, y, level);
    // One load of what lies there, moved in a single call.
    MaterialRequest request;
    request.State = 0;
    request.Direction = kMaterialLoad;
    request.Amount = static_cast<uint16_t>(units);
    request.Moved = 0;
    request.Source = kMaterialSourceMaterialYards;
    request.MovedThisCall = 0;
    request.Interval = 0;
    request.Elapsed = 0;
    request.X = static_cast<int16_t>(x);
    request.Y = static_cast<int16_t>(y);
    request.Level = static_cast<int16_t>(level);
    // The shared gate is zeroed before the transfer and again after it, so no earlier value
    // carries in and none is left behind.
    g_MaterialTransportGate = 0;
    TransportMaterials(request);
    g_MaterialTransportGate = 0;
}
