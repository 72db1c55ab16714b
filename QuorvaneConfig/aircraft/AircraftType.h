// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five aircraft types of the family; 0 stands for no choice yet. Their
// list and count are the catalogue's (AircraftCatalogue.h).
#include <optional>
#include <string_view>

namespace quorvane::config {

enum class AircraftType : int { kNone = 0, kA318 = 1, kA319 = 2, kA320 = 3, kA321 = 4, kACJ = 5 };

// "A318" .. "ACJ" in any letter case, or "1" .. "5". Nothing for anything else (also "0" and "none").
std::optional<AircraftType> ParseAircraftType(std::string_view text);

// "A318", "A319", "A320", "A321", "ACJ"; "none" for AircraftType::kNone and out-of-range values.
std::string_view AircraftTypeLabel(AircraftType type);

// 0 for A318 .. 4 for ACJ (the index into per-type arrays); nothing for None or out-of-range values.
std::optional<int> AircraftTypeIndex(AircraftType type);

}  // namespace quorvane::config
