#pragma once
#include <cstdint>

// Eased step profiles: tables of n step durations that run from a start value
// to an end value, changing fast at first and slowly at the end. The trains
// accelerate and brake through them. Integer arithmetic only, so every
// machine builds the same profile from the same inputs; the functions share
// one process-wide scratch table and are called from one thread at a time.

// The longest profile the scratch table holds (the brake table's length).
constexpr int kStepProfileMaxSteps = 96;

// Writes n values into `out`: out[0] = from, out[n - 1] = to, with the
// largest change between the first entries. Nothing for n below 3 or above
// kStepProfileMaxSteps.
void BuildSlopeProfile(int32_t* out, int n, int32_t from, int32_t to);

// scratch[i] = (i * span) / (n - 1) for i = 0..n-1, the product taken in
// 32 bits (wrapping), the quotient truncated toward zero. Nothing for n of 1
// or less, or above kStepProfileMaxSteps.
void FillLinearSteps(int n, int32_t span);

// Eases the first n scratch values: for k > 0 each value v becomes
// v * v / span, k times; for k < 0 it becomes span - (span - v)^2 / span,
// -k times (64-bit products, quotients truncated toward zero). Nothing when
// n is below 3 or above kStepProfileMaxSteps, or span is 0.
void ApplyProfileEasing(int n, int k, int32_t span);

// The scratch table (kStepProfileMaxSteps values), for inspection.
const int32_t* StepProfileScratch();
