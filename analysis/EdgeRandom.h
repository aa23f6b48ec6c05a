#pragma once

#include <cstdint>

// A small, fast generator (xoshiro256**) whose sequence is the same on every platform and
// compiler, so a seeded replay gives the same picture everywhere.
class EdgeRandom
{
public:
    explicit EdgeRandom(uint64_t seed);
    uint64_t next();
    // A whole number in [0, n) for n below 2^32; the bias of the multiply-shift is below n / 2^32.
    uint32_t below(uint32_t n) { return static_cast<uint32_t>(((next() >> 32) * n) >> 32); }

private:
    uint64_t m_s[4];
};

// A seed for stream `index` of a seeded family (one per resample or path), so each stream
// is the same whatever order or thread computes it.
uint64_t StreamSeed(uint64_t seed, uint64_t index);
