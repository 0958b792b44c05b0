#pragma once
// The structure model table filled from the generated model archive of the
// build's run folder, as the world load fills it; emptied afterwards.
#include "render/MappedPackFile.h"
#include "render/ModelTables.h"

#include <gtest/gtest.h>

#include <string>

class GeneratedStructureModelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CMappedPackFile models;
        ASSERT_EQ(models.Open((std::string(DOVRIN_RUN_DIR) + "/Data/xbg.bin").c_str()), 1);
        ClearModelTables(&m_Context, nullptr);
        LoadModelTable(&m_Context, g_StructureModels, kStructureModelRows, models);
        models.Close();
    }
    void TearDown() override { ReleaseModelTables(); }

    ModelLoadContext m_Context;
};
