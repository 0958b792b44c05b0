#pragma once
// A train model manager without models behind g_pTrainModelManager while it
// lives: its slots keep the reversed flags the edge lines and the camera
// poses set and read; nothing is loaded.
#include "core/WorldPointers.h"
#include "trains/TrainModels.h"

#include <memory>

class NullTrainModelSource : public ITrainModelSource {
public:
    bool Open() override { return true; }
    void Close() override {}
    CTextureTable* LoadTextureSet(const std::string&) override { return nullptr; }
    void ReleaseTextureSet(CTextureTable*) override {}
    CXModel* LoadModel(const std::string&, const std::string&, CTextureTable*) override { return nullptr; }
    void DeleteModel(CXModel*) override {}
};

class NullTrainModelScope {
public:
    NullTrainModelScope()
        : m_Previous(g_pTrainModelManager),
          m_Models(std::make_unique<CTrainModelManager>(std::make_unique<NullTrainModelSource>()))
    {
        g_pTrainModelManager = m_Models.get();
    }
    ~NullTrainModelScope() { g_pTrainModelManager = m_Previous; }
    NullTrainModelScope(const NullTrainModelScope&) = delete;
    NullTrainModelScope& operator=(const NullTrainModelScope&) = delete;

    CTrainModelManager& Models() { return *m_Models; }

private:
    CTrainModelManager* m_Previous;
    std::unique_ptr<CTrainModelManager> m_Models;
};
