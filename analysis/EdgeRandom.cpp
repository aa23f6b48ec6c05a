/*
 * Gives reproducible pseudo-random numbers: splitMix expands one 64-bit seed into the four state
 * words, next steps that state, and StreamSeed derives a separate seed for each numbered stream.
 */
#include "analysis/EdgeRandom.h"

namespace
{

// Advances x by a fixed step and mixes the sum, so successive calls give well-spread words.
uint64_t splitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k)
{
    // k must lie in 1..63; a shift by 64 would be undefined. It is called with 7 and 45.
    return (x << k) | (x >> (64 - k));
}

} // namespace

EdgeRandom::EdgeRandom(uint64_t seed)
{
    for (uint64_t& s : m_s) {
        s = splitMix(seed);
    }
}

uint64_t EdgeRandom::next()
{
    // The output comes from the state before this step's update.
    const uint64_t result = rotl(m_s[1] * 5, 7) * 9;
    const uint64_t t = m_s[1] << 17;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = rotl(m_s[3], 45);
    return result;
}

uint64_t StreamSeed(uint64_t seed, uint64_t index)
{
    // Scaling the index before mixing keeps neighbouring indices' seeds apart.
    uint64_t x = seed ^ (index * 0xD1B54A32D192ED03ull);
    return splitMix(x);
}
