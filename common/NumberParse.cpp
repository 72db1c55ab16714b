// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/NumberParse.h"

#include <limits>

namespace quorvane {

std::optional<std::int32_t> ParseLeadingInt(std::string_view text) {
    std::size_t i = 0;
    // isspace in the C locale: space, \t, \n, \v, \f, \r.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    // Accumulate the magnitude, stopping growth past the 32-bit range.
    constexpr std::int64_t kLimit = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (magnitude <= kLimit) magnitude = magnitude * 10 + (text[i] - '0');
    }
    if (negative) {
        if (magnitude >= kLimit) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(-magnitude);
    }
    if (magnitude >= kLimit) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(magnitude);
}

}  // namespace quorvane
