#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// The figure a benchmark reports for its runs: the middle one, which one slow
// run on a busy machine does not move (of an even count, the upper middle).
template <typename T> T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds since `start`, on the clock that does not jump.
inline double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}
