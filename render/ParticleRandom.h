#pragma once
// The random sequence of the weather particles: integers 0..32,767 drawn
// from a generator of their own, so that how many frames are drawn never
// moves the simulation's sequence.
#include <cstdint>

class ParticleRandom {
public:
    static constexpr int kMax = 0x7FFF;

    explicit ParticleRandom(uint32_t seed = 1) : m_State(seed) {}
    void Seed(uint32_t seed) { m_State = seed; }
    // One draw, uniform over 0..kMax.
    int Next()
    {
        m_State = m_State * 214013u + 2531011u;
        return static_cast<int>((m_State >> 16) & kMax);
    }
    // Next() / kMax: 0 to 1.
    float NextUnit() { return static_cast<float>(Next()) / static_cast<float>(kMax); }

private:
    uint32_t m_State;
};
