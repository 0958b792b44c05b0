/*
 * Builds an eased table in three steps on one shared scratch buffer: a linear ramp from 0 to the
 * span, an easing pass over it, and an offset into the caller's table. A new build overwrites the
 * scratch values of the last.
 */
#include "trains/StepProfiles.h"
#include "math/ScalarMath.h"

#include <algorithm>
#include <cstdlib>

namespace {
int32_t g_StepProfileScratch[kStepProfileMaxSteps];
}

const int32_t* StepProfileScratch()
{
    return g_StepProfileScratch;
}

void FillLinearSteps(int n, int32_t span)
{
    if (n <= 1 || n > kStepProfileMaxSteps)
        return;
    for (int i = 0; i < n; ++i) {
        // The product wraps in 32 bits as the stored profiles were built.
        const auto product = static_cast<int32_t>(static_cast<uint32_t>(i) * static_cast<uint32_t>(span));
        g_StepProfileScratch[i] = product / (n - 1);
    }
}

void ApplyProfileEasing(int n, int k, int32_t span)
{
    if (n < 3 || n > kStepProfileMaxSteps || span == 0)
        return;
    const int64_t s = span;
    for (int pass = 0; pass < std::abs(k); ++pass) {
        for (int i = 0; i < n; ++i) {
            const int64_t v = g_StepProfileScratch[i];
            const int64_t eased = k > 0 ? v * v / s : s - (s - v) * (s - v) / s;
            g_StepProfileScratch[i] = static_cast<int32_t>(eased);
        }
    }
}

void BuildSlopeProfile(int32_t* out, int n, int32_t from, int32_t to)
{
    if (n < 3 || n > kStepProfileMaxSteps)
        return;
    const auto span = static_cast<int32_t>(std::llabs(static_cast<int64_t>(from) - to));
    FillLinearSteps(n, span);
    if (from > to) {
        ApplyProfileEasing(n, 1, span);
        // Squaring makes the ramp start slowly, so reversing it puts the large changes first: 100
        // to 0 in 3 entries eases to 0, 25, 100 and becomes 100, 25, 0.
        std::reverse(g_StepProfileScratch, g_StepProfileScratch + n);
        for (int i = 0; i < n; ++i)
            out[i] = WrapAdd32(g_StepProfileScratch[i], to);
    } else {
        // Equal ends give span 0: the easing does nothing and every entry becomes from.
        ApplyProfileEasing(n, -1, span);
        for (int i = 0; i < n; ++i)
            out[i] = WrapAdd32(g_StepProfileScratch[i], from);
    }
}
