#include "Random.h"

namespace sample {

quint64 Random::mix(quint64 seed, quint64 salt) {
    // SplitMix64 finaliser over the pair.
    quint64 z = seed + 0x9E3779B97F4A7C15ull * (salt + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::below(int n) {
    // Lemire's multiply-and-shift with rejection: unbiased and portable.
    const quint32 range = quint32(n);
    const quint32 threshold = quint32(0u - range) % range;
    for (;;) {
        const quint64 m = (next() >> 32) * range;
        if (quint32(m) >= threshold)
            return int(m >> 32);
    }
}

int Random::count(double mean) {
    const int whole = int(mean);
    return whole + (chance(mean - whole) ? 1 : 0);
}

} // namespace sample
