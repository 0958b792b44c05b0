/*
 * Reads the arguments from left to right into one start mode and stops at the first one it
 * refuses. The error pointer may be null.
 */
#include "app/StartOptions.h"

#include <string_view>

std::optional<StartMode> ParseStartOptions(int argc, const char* const* argv, std::string* error)
{
    StartMode mode = StartMode::Benchmark;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i] ? argv[i] : "";
        StartMode chosen;
        if (option == "--game") {
            chosen = StartMode::Game;
        } else if (option == "--load") {
            chosen = StartMode::Load;
        } else if (option == "--construct") {
            chosen = StartMode::Construction;
        } else {
            if (error)
                *error = "unknown option \"" + std::string(option) + "\"";
            return std::nullopt;
        }
        // Benchmark doubles as "nothing chosen yet", so a repeated option is accepted: --game
        // --game gives Game, while --game --load is refused.
        if (mode != StartMode::Benchmark && mode != chosen) {
            if (error)
                *error = "--game, --load and --construct cannot be given together";
            return std::nullopt;
        }
        mode = chosen;
    }
    return mode;
}
