#pragma once
// Conversions of floating-point results back to whole numbers that stay
// defined for every input: truncation toward zero, saturated at the limits of
// the target type, NaN giving 0.
#include <cmath>
#include <cstdint>
#include <limits>

namespace quorvane::config {

template <typename Int>
inline Int TruncateSaturated(double value) {
    static_assert(sizeof(Int) <= 4, "32-bit targets only");
    if (std::isnan(value)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    // 2^N exactly: every double below it truncates into range.
    constexpr double hiExclusive = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
    if (value <= lo) return std::numeric_limits<Int>::min();
    if (value >= hiExclusive) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

template <typename Int>
inline Int Saturate(std::int64_t value) {
    static_assert(sizeof(Int) <= 4, "32-bit targets only");
    if (value < static_cast<std::int64_t>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (value > static_cast<std::int64_t>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

}  // namespace quorvane::config
