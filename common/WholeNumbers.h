// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversions of floating-point results back to whole numbers that stay
// defined for every input: truncation toward zero, saturated at the limits of
// the target type, NaN giving 0.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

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

// "62,500": digits grouped by three with commas, as every weight text shows them.
inline std::string GroupThousands(std::int64_t value) {
    // Through unsigned: the magnitude of the smallest value has no signed form.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, ",");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace quorvane::config
