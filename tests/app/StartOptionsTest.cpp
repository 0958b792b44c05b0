/*
 * Feeds a table of argument lists to the start-option parser and checks the returned mode for
 * accepted lists and the error text for refused ones.
 */
#include "app/StartOptions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

struct Case {
    std::vector<const char*> Args; // after the program name
    bool Accepted;
    // Compared only when the row is accepted; refused rows carry Benchmark as a filler.
    StartMode Mode;
    // A piece the error must contain, so the rest of the wording may change.
    const char* ErrorPart;
};

TEST(StartOptionsTest, ModesAndRefusedArguments)
{
    // Naming the same mode twice is accepted, while two different modes are refused in either
    // order.
    const Case cases[] = {
        {{}, true, StartMode::Benchmark, ""},
        {{"--game"}, true, StartMode::Game, ""},
        {{"--construct"}, true, StartMode::Construction, ""},
        {{"--load"}, true, StartMode::Load, ""},
        {{"--load", "--game"}, false, StartMode::Benchmark, "together"},
        {{"--game", "--game"}, true, StartMode::Game, ""},
        {{"--games"}, false, StartMode::Benchmark, "\"--games\""},
        {{"-game"}, false, StartMode::Benchmark, "\"-game\""},
        {{"game"}, false, StartMode::Benchmark, "\"game\""},
        {{"--game", "extra"}, false, StartMode::Benchmark, "\"extra\""},
        {{""}, false, StartMode::Benchmark, "\"\""},
        {{"--game", "--construct"}, false, StartMode::Benchmark, "together"},
        {{"--construct", "--game"}, false, StartMode::Benchmark, "together"},
    };
    for (const Case& c : cases) {
        // The program name fills argv[0], so a row without arguments still gives a count of 1.
        std::vector<const char*> argv{"DovrinBench"};
        argv.insert(argv.end(), c.Args.begin(), c.Args.end());
        std::string error;
        const std::optional<StartMode> mode = ParseStartOptions(static_cast<int>(argv.size()), argv.data(), &error);
        SCOPED_TRACE(c.Args.empty() ? "(none)" : c.Args.front());
        // Must stop the test on a mismatch, because the mode is dereferenced below.
        ASSERT_EQ(mode.has_value(), c.Accepted);
        if (c.Accepted) {
            EXPECT_EQ(*mode, c.Mode);
            EXPECT_TRUE(error.empty());
        } else {
            EXPECT_NE(error.find(c.ErrorPart), std::string::npos) << error;
        }
    }
}

} // namespace
