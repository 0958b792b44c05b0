#pragma once
// What the terrain colouring reads of the structure grid and the stations:
// the topmost structure kind of a column, its highest track level and the
// footprints of the stations in use. Installed with the structure services.
#include "world/TerrainColours.h"

class StructureColourSource final : public ITerrainColourSource {
public:
    int ColumnTopKind(int x, int y) const override;
    int TopTrackLevel(int x, int y) const override;
    std::vector<StationArea> Stations() const override;
};

// The program's one source, over g_pStructMap and g_pStationTable.
const ITerrainColourSource* GetStructureColourSource();
