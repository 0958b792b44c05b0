/*
 * Checks the global option table: its built-in contents, the gate that GetOptionFlag puts in front
 * of the stored flags, toggling, and the reset to defaults. The table, the sandbox mode and the
 * hooks are globals that the tests overwrite, so the fixture copies them before each test and puts
 * them back afterwards.
 */
#include "core/GameOptions.h"

#include "core/GameHooks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Without the restore in TearDown, a flag changed by one test would still be there when
// BuiltInTable compares the whole table.
class GameOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memcpy(m_Saved, g_OptionTable, sizeof(m_Saved));
        m_Sandbox = g_SandboxMode;
        m_Hooks = g_GameHooks;
    }
    void TearDown() override
    {
        std::memcpy(g_OptionTable, m_Saved, sizeof(m_Saved));
        g_SandboxMode = m_Sandbox;
        g_GameHooks = m_Hooks;
    }
    GameOptionEntry m_Saved[kGameOptionCount];
    int32_t m_Sandbox = 0;
    GameHooks m_Hooks;
};

// The interface's map-construction mode as the option gate sees it.
int32_t g_ConstructionMode = 0;

// Both ends are included: Range(23, 25) gives 23, 24 and 25.
std::set<int> Range(int first, int last)
{
    std::set<int> numbers;
    for (int i = first; i <= last; ++i)
        numbers.insert(i);
    return numbers;
}

TEST_F(GameOptionsTest, BuiltInTable)
{
    std::set<int> unused = {11, 63, 64};
    for (const auto& range : {Range(23, 25), Range(30, 38), Range(43, 51), Range(73, 77), Range(81, 90),
                              Range(95, 103), Range(105, 116)})
        unused.insert(range.begin(), range.end());
    const std::set<int> on = {0, 1, 2, 3, 5, 6, 13, 17, 21, 26, 27, 28, 29, 57, 60, 65, 66, 70, 80, 91, 92, 93};
    const std::set<int> neverListed = {12, 20, 22, 71, 72};

    for (int n = 0; n < kGameOptionCount; ++n) {
        SCOPED_TRACE(n);
        const GameOptionEntry& e = g_OptionTable[n];
        // Membership in unused is tested first, and an option in neither set is simply off, with
        // flag 0.
        const int8_t flag = unused.count(n) ? -1 : (on.count(n) ? 1 : 0);
        EXPECT_EQ(e.flag, flag);
        EXPECT_EQ(e.defaultFlag, flag);
        EXPECT_EQ(e.spareFlag, flag);
        // The listing does not depend on whether an option is used: 11 is unused and has 7, 105 is
        // unused and has 2.
        const uint32_t listing = neverListed.count(n) ? 0 : ((n == 79 || n == 80 || n >= 104) ? 2 : 7);
        EXPECT_EQ(e.listing, listing);
        const int32_t value = n == 12 ? 2 : n == 26 ? 43200 : n == 70 ? 4 : 0;
        EXPECT_EQ(e.value, value);
        EXPECT_EQ(e.defaultValue, value);
        // The spare value carries the default only for options 12 and 70.
        EXPECT_EQ(e.spareValue, n == 26 ? 0 : value);
        // Places within groups of choices: option n can change only while
        // option n - dependency is on.
        const int8_t dependency = std::set<int>{1, 4, 6, 12, 16, 28, 56, 58, 80, 92}.count(n) ? 1
                                  : std::set<int>{2, 7, 17, 29, 93}.count(n)                  ? 2
                                  : n == 18                                                   ? 3
                                  : n == 19                                                   ? 4
                                                                                              : 0;
        // Options 16, 17, 18 and 19 hold 1, 2, 3 and 4, so all four point back to option 15. A 0
        // means no such tie.
        EXPECT_EQ(e.dependency, dependency);
    }
}

TEST_F(GameOptionsTest, MapConstructionOptionsReadOffOutsideMapConstruction)
{
    // The lambda captures nothing and reads the variable on each call, so the test can switch
    // modes without installing the hook again.
    g_GameHooks.IsMapConstructionMode = [] { return int{g_ConstructionMode}; };
    for (int n : {79, 80, 104}) {
        SCOPED_TRACE(n);
        g_OptionTable[n].flag = 1;
        g_ConstructionMode = 0;
        g_SandboxMode = 1; // unlimited money is not map construction
        // The gate changes only the answer: the stored flag is still 1 and shows again once the
        // mode is on.
        EXPECT_EQ(GetOptionFlag(n), 0);
        EXPECT_EQ(g_OptionTable[n].flag, 1);
        g_ConstructionMode = 1;
        g_SandboxMode = 0;
        EXPECT_EQ(GetOptionFlag(n), 1);
    }
    // Other options answer in either mode; without the interface there is no
    // map construction.
    EXPECT_EQ(GetOptionFlag(kOptionRemoveByArea), 0);
    g_OptionTable[kOptionRemoveByArea].flag = 1;
    EXPECT_EQ(GetOptionFlag(kOptionRemoveByArea), 1);
    g_GameHooks.IsMapConstructionMode = nullptr;
    EXPECT_EQ(GetOptionFlag(kOptionBuildByArea), 0);
    EXPECT_EQ(GetOptionFlag(kOptionRemoveByArea), 1);
    EXPECT_EQ(GetOptionFlag(kOptionSatelliteMap), 1);
    EXPECT_EQ(GetOptionFlag(11), -1);
    // Numbers outside the table give -1, the same answer as the unused option 11, so the result
    // alone does not tell the two apart.
    EXPECT_EQ(GetOptionFlag(-1), -1);
    EXPECT_EQ(GetOptionFlag(117), -1);
}

TEST_F(GameOptionsTest, ToggleFlipsBitZero)
{
    EXPECT_EQ(ToggleOptionFlag(kOptionGrid), 1);
    EXPECT_EQ(GetOptionFlag(kOptionGrid), 1);
    EXPECT_EQ(ToggleOptionFlag(kOptionGrid), 0);
    // An unused option's -1 becomes -2.
    EXPECT_EQ(ToggleOptionFlag(11), -2);
    // The toggle is stored even for an unused option. Flipping the lowest bit of -1, which has all
    // bits set, gives -2.
    EXPECT_EQ(GetOptionFlag(11), -2);
    // A number outside the table returns -1.
    EXPECT_EQ(ToggleOptionFlag(200), -1);
}

TEST_F(GameOptionsTest, ResetKeepsTheLanguage)
{
    g_OptionTable[kOptionSatelliteMap].flag = 0;
    g_OptionTable[kOptionHeightCut].value = 9;
    g_OptionTable[kOptionLanguage].flag = 1;
    g_OptionTable[kOptionLanguage].value = 3;
    // The spare flag is set to a value the built-in table does not hold, to show that the reset
    // leaves it alone.
    g_OptionTable[kOptionGrid].spareFlag = 5;
    // Flag and value go back to their defaults, except for the language entry, which keeps both.
    ResetOptionsToDefaults();
    EXPECT_EQ(g_OptionTable[kOptionSatelliteMap].flag, 1);
    EXPECT_EQ(g_OptionTable[kOptionHeightCut].value, 2);
    EXPECT_EQ(g_OptionTable[kOptionLanguage].flag, 1);
    EXPECT_EQ(g_OptionTable[kOptionLanguage].value, 3);
    EXPECT_EQ(g_OptionTable[kOptionGrid].spareFlag, 5);
}

} // namespace
