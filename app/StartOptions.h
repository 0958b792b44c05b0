#pragma once
#include <optional>
#include <string>

// How the program starts, from its command line:
//   (nothing)     the benchmark run, then its title and result screen;
//   --game        the title screen with the new-game page open;
//   --load        the title screen with the open page of the saved games;
//   --construct   the title screen with the new-creation page of map
//                 construction open.
enum class StartMode { Benchmark, Game, Load, Construction };

// The start mode of the arguments after the program name; empty, with the
// reason in `error`, for an option the program does not know or for two
// options that contradict each other.
std::optional<StartMode> ParseStartOptions(int argc, const char* const* argv, std::string* error);

// The line the program prints with a refused command line.
constexpr const char* kStartUsage = "usage: DovrinBench [--game | --load | --construct]";
