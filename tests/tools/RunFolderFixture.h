#pragma once
// A game-data test run in the folder the sample data generator wrote, for
// the tests that read the generated files as the programs do.
#include "support/GameDataFixture.h"

#include <filesystem>

class RunFolderTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        m_Previous = std::filesystem::current_path();
        std::filesystem::current_path(DOVRIN_RUN_DIR);
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_Previous);
        GameDataTest::TearDown();
    }

private:
    std::filesystem::path m_Previous;
};
