#pragma once

#include <QtGlobal>
#include <random>
#include <span>

namespace sample {

// The one source of chance of a sample. The engine's output sequence is fixed by the C++ standard, but
// the standard distributions are not, so the distributions below are our own: the same seed gives the
// same practice with any compiler and library.
class Random {
public:
    explicit Random(quint64 seed) : engine_(seed) {}

    // A seed for an independent stream, derived from a base seed and a salt.
    static quint64 mix(quint64 seed, quint64 salt);

    quint64 next() { return engine_(); }
    // Uniform in [0, n); n must be positive.
    int below(int n);
    // Uniform in [low, high].
    int between(int low, int high) { return low + below(high - low + 1); }
    // Uniform in [0, 1).
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return unit() < p; }
    // A whole number whose mean is `mean`: its integer part plus one with the fraction as chance.
    int count(double mean);

    template <typename T> const T& pick(std::span<const T> items) { return items[below(int(items.size()))]; }
    template <typename T, std::size_t N> const T& pick(const T (&items)[N]) { return items[below(int(N))]; }

private:
    std::mt19937_64 engine_;
};

} // namespace sample
