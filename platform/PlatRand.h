#pragma once
#include <cstdint>

// The random sequence of the C run time the simulation was tuned with:
// state = state * 214013 + 2531011, result = bits 16 to 30 of the state.
// One sequence for the whole process, seeded with 1 at start.
constexpr int kPlatRandMax = 0x7FFF;

int PlatRand();
void PlatSrand(uint32_t seed);
