// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvane {

// The leading whole number of a text with the sscanf("%d") rules: white space
// skipped, optional sign, digits up to the first other character. Nothing
// when there is no digit; saturates at the 32-bit limits.
std::optional<std::int32_t> ParseLeadingInt(std::string_view text);

}  // namespace quorvane
