#pragma once
// The generated benchmark map with its trains: the world of GeneratedMapWorld
// plus the train catalogue, the train table, the edge lines and the train
// sections and post-load steps, taken down in the reverse order.
#include "tests/support/GeneratedMapWorld.h"

#include "core/WorldPointers.h"
#include "trains/EdgeLines.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPostLoad.h"
#include "trains/TrainSections.h"

#include <memory>

class GeneratedTrainMap {
public:
    GeneratedTrainMap() : m_World(std::make_unique<GeneratedMapWorld>())
    {
        m_Catalogue = CreateTrainCatalogue() == 1;
        g_pTrainOperation = new CTrainOperation();
        CreateEdgeLines();
        InstallTrainSections();
    }
    ~GeneratedTrainMap()
    {
        RemoveTrainSections();
        delete g_pTrainOperation;
        g_pTrainOperation = nullptr;
        FreeEdgeLines();
        ReleaseTrainCatalogue();
        m_World.reset();
    }
    GeneratedTrainMap(const GeneratedTrainMap&) = delete;
    GeneratedTrainMap& operator=(const GeneratedTrainMap&) = delete;

    // The catalogue was read, and the map file loaded with its trains.
    bool Load() { return m_Catalogue && m_World->Load(); }
    GeneratedMapWorld& World() { return *m_World; }

private:
    std::unique_ptr<GeneratedMapWorld> m_World;
    bool m_Catalogue = false;
};
