/*
 * Counts presents down to each planned loss and draws the next gap from the seeded state when one
 * is taken; once the plan is used up the countdown stays 0 and no present is taken.
 */
#include "platform/GfxLossPlan.h"

GfxLossPlan::GfxLossPlan(uint32_t count, uint64_t seed) : m_Count(count), m_State(seed)
{
    m_PresentsLeft = count ? NextGap() : 0;
}

uint32_t GfxLossPlan::NextGap()
{
    // splitmix64: every seed, 0 included, gives a well-mixed sequence.
    m_State += 0x9E3779B97F4A7C15ull;
    uint64_t z = m_State;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return 1 + static_cast<uint32_t>(z % kGfxLossPlanMaxGap);
}

bool GfxLossPlan::CountPresent()
{
    if (Done())
        return false;
    if (--m_PresentsLeft != 0)
        return false;
    ++m_Taken;
    m_PresentsLeft = Done() ? 0 : NextGap();
    return true;
}
