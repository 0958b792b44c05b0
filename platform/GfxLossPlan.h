#pragma once
#include <cstdint>

// A plan of simulated device losses for long-run checks: `count` losses,
// each taken at the present of a frame a random few frames after the one
// before (1 to kGfxLossPlanMaxGap frames apart, 2 on average, so a thousand
// losses fit in about 2,000 frames). The gaps come from a generator of their
// own, seeded, so a run with the same seed loses the device at the same
// frames; a run shorter than the plan simply ends with fewer losses, and a
// longer one goes on without losses once the plan is used up.
constexpr uint32_t kGfxLossPlanMaxGap = 3;
constexpr uint64_t kGfxLossPlanDefaultSeed = 20261216;

class GfxLossPlan {
public:
    // No loss planned.
    GfxLossPlan() = default;
    GfxLossPlan(uint32_t count, uint64_t seed);

    uint32_t Count() const { return m_Count; }
    uint32_t Taken() const { return m_Taken; }
    bool Done() const { return m_Taken >= m_Count; }
    // The next present counted takes a loss.
    bool DueAtNextPresent() const { return !Done() && m_PresentsLeft == 1; }
    // Counts one present; true when the plan takes the device at it.
    bool CountPresent();

private:
    uint32_t NextGap();

    uint32_t m_Count = 0;
    uint32_t m_Taken = 0;
    // Presents up to and including the one that takes the next loss.
    uint32_t m_PresentsLeft = 0;
    uint64_t m_State = 0;
};
