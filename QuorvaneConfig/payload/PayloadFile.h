// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The payload entries of an aircraft file: section "WEIGHT_AND_BALANCE",
// empty_weight (read only) and station_load.2 to .5, all in pounds.
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "common/FileSystem.h"
#include "common/Ini.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::config {

struct PayloadValues {
    std::int32_t emptyWeightKg = 0;
    std::int32_t firstPax = 0;
    std::int32_t secondPax = 0;
    std::int32_t forwardPercent = 0;
    std::int32_t aftPercent = 0;

    bool operator==(const PayloadValues&) const = default;
};

// Reads one file. Missing file, section or key give the defaults; no upper
// bound is applied (the load manager clamps).
PayloadValues ReadPayload(const std::string& path, std::int32_t defaultEmptyWeightLb, std::uint32_t forwardCapacityKg,
                          std::uint32_t aftCapacityKg);

// The same for a type: its default empty weight and hold capacities.
PayloadValues ReadPayload(const std::string& path, const AircraftCatalogueEntry& aircraft);
// The same from a file already in memory.
PayloadValues ReadPayload(const ini::Document& file, const AircraftCatalogueEntry& aircraft);

struct StationEntry {
    std::string_view key;
    std::string value;  // with its enclosing double quotes
    std::int32_t weightLb = 0;
};

// The value to write over a station line that holds `existing`: only its
// weight (the first field) replaced, its position, name and comment kept as
// they are; today's format `entry.value` when it has no fields after a weight.
std::string StationValueKeepingFields(const std::optional<std::string>& existing, const StationEntry& entry);

// The four entries in the order they are written: station_load.4, .5, .2, .3.
std::array<StationEntry, 4> PayloadStationEntries(std::uint32_t firstPax, std::uint32_t secondPax,
                                                  std::uint32_t forwardPercent, std::uint32_t aftPercent,
                                                  std::uint32_t forwardCapacityKg, std::uint32_t aftCapacityKg);

// Writes the four entries with one save of the file. True when the file holds
// every value afterwards; false leaves the file as it was and says why in failure.
bool WritePayload(const std::string& path, std::uint32_t firstPax, std::uint32_t secondPax,
                  std::uint32_t forwardPercent, std::uint32_t aftPercent, std::uint32_t forwardCapacityKg,
                  std::uint32_t aftCapacityKg, fs::SaveFailure* failure = nullptr);

// The same for a type, with its hold capacities. When it succeeds, saved (when
// given) receives the file as it now is, so that nobody need read it again.
bool WritePayload(const std::string& path, const AircraftCatalogueEntry& aircraft, std::uint32_t firstPax,
                  std::uint32_t secondPax, std::uint32_t forwardPercent, std::uint32_t aftPercent,
                  fs::SaveFailure* failure = nullptr, ini::Document* saved = nullptr);

}  // namespace quorvane::config
