// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every per-type fact in one table: where a type's simulator files lie, how the
// configurator decides that it is installed, its cabin, holds and tanks.
#include "QuorvaneConfig/aircraft/AircraftType.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::config {

struct AircraftCatalogueEntry {
    AircraftType type;
    std::string_view label;  // "A318" ...
    int selectorButtonId;    // the type's button in the aircraft selector, 1008 .. 1012
    // Suffixes appended to the simulator root, backslash-separated as on Windows.
    // The first is the CFM variant; the second (empty when none) the IAE variant.
    std::string_view firstFileSuffix;
    std::string_view secondFileSuffix;
    // The load manager's two cabin stations.
    std::string_view firstStationLabel;  // "Business Class"; "Crew" on the ACJ
    std::uint32_t firstStationSeats;
    std::string_view secondStationLabel;  // "Economy Class"; "Guests" on the ACJ
    std::uint32_t secondStationSeats;
    // The two holds, at 100 percent.
    std::uint32_t forwardCapacityKg;
    std::uint32_t aftCapacityKg;
    // One tank of each group; the wing tanks come in pairs, 0 where there are none.
    std::int32_t innerTankCapacityKg;
    std::int32_t outerTankCapacityKg;
    std::int32_t centerTankCapacityKg;
    // Taken when the aircraft file gives no empty weight.
    std::int32_t defaultEmptyWeightLb;
    // The structural limits (WeightLimits.h says how a weight stands against them).
    std::int32_t maxZeroFuelWeightKg;
    std::int32_t maxTakeoffWeightKg;
    std::int32_t maxLandingWeightKg;
};

// One entry a type, in the order of the types' numbers; every field named, so
// that two figures swapped between columns do not compile unnoticed.
inline constexpr AircraftCatalogueEntry kAircraftCatalogue[] = {
    {.type = AircraftType::kA318,
     .label = "A318",
     .selectorButtonId = 1008,
     .firstFileSuffix = "\\SimObjects\\Airplanes\\Halvorn ZKT A318\\Aircraft.cfg",
     .secondFileSuffix = "",
     .firstStationLabel = "Business Class",
     .firstStationSeats = 8,
     .secondStationLabel = "Economy Class",
     .secondStationSeats = 99,
     .forwardCapacityKg = 1614,
     .aftCapacityKg = 2131,
     .innerTankCapacityKg = 4960,
     .outerTankCapacityKg = 590,
     .centerTankCapacityKg = 6375,
     .defaultEmptyWeightLb = 86650,
     .maxZeroFuelWeightKg = 54500,
     .maxTakeoffWeightKg = 68000,
     .maxLandingWeightKg = 57500},
    {.type = AircraftType::kA319,
     .label = "A319",
     .selectorButtonId = 1009,
     .firstFileSuffix = "\\SimObjects\\Airplanes\\Halvorn ZKT A319\\Aircraft.cfg",
     .secondFileSuffix = "\\SimObjects\\Airplanes\\Halvorn ZKT A319IAE\\Aircraft.cfg",
     .firstStationLabel = "Business Class",
     .firstStationSeats = 8,
     .secondStationLabel = "Economy Class",
     .secondStationSeats = 116,
     .forwardCapacityKg = 2260,
     .aftCapacityKg = 3020,
     .innerTankCapacityKg = 5435,
     .outerTankCapacityKg = 691,
     .centerTankCapacityKg = 6476,
     .defaultEmptyWeightLb = 89500,
     .maxZeroFuelWeightKg = 58500,
     .maxTakeoffWeightKg = 75500,
     .maxLandingWeightKg = 62500},
    {.type = AircraftType::kA320,
     .label = "A320",
     .selectorButtonId = 1010,
     .firstFileSuffix = "\\SimObjects\\Airplanes\\Halvorn ZKT A320\\Aircraft.cfg",
     .secondFileSuffix = "\\SimObjects\\Airplanes\\Halvorn ZKT A320IAE\\Aircraft.cfg",
     .firstStationLabel = "Business Class",
     .firstStationSeats = 12,
     .secondStationLabel = "Economy Class",
     .secondStationSeats = 138,
     .forwardCapacityKg = 3402,
     .aftCapacityKg = 4536,
     .innerTankCapacityKg = 5435,
     .outerTankCapacityKg = 691,
     .centerTankCapacityKg = 6476,
     .defaultEmptyWeightLb = 93500,
     .maxZeroFuelWeightKg = 62500,
     .maxTakeoffWeightKg = 78000,
     .maxLandingWeightKg = 66000},
    {.type = AircraftType::kA321,
     .label = "A321",
     .selectorButtonId = 1011,
     .firstFileSuffix = "\\SimObjects\\Airplanes\\Halvorn ZKT A321\\Aircraft.cfg",
     .secondFileSuffix = "\\SimObjects\\Airplanes\\Halvorn ZKT A321IAE\\Aircraft.cfg",
     .firstStationLabel = "Business Class",
     .firstStationSeats = 16,
     .secondStationLabel = "Economy Class",
     .secondStationSeats = 169,
     .forwardCapacityKg = 5670,
     .aftCapacityKg = 5670,
     .innerTankCapacityKg = 6084,
     .outerTankCapacityKg = 0,
     .centerTankCapacityKg = 6437,
     .defaultEmptyWeightLb = 106300,
     .maxZeroFuelWeightKg = 73800,
     .maxTakeoffWeightKg = 93500,
     .maxLandingWeightKg = 77800},
    {.type = AircraftType::kACJ,
     .label = "ACJ",
     .selectorButtonId = 1012,
     .firstFileSuffix = "\\SimObjects\\Airplanes\\Halvorn ZKT A319CJ\\Aircraft.cfg",
     .secondFileSuffix = "",
     .firstStationLabel = "Crew",
     .firstStationSeats = 6,
     .secondStationLabel = "Guests",
     .secondStationSeats = 36,
     .forwardCapacityKg = 2260,
     .aftCapacityKg = 3020,
     .innerTankCapacityKg = 5435,
     .outerTankCapacityKg = 691,
     .centerTankCapacityKg = 11718,
     .defaultEmptyWeightLb = 89500,
     .maxZeroFuelWeightKg = 58500,
     .maxTakeoffWeightKg = 76500,
     .maxLandingWeightKg = 62500},
};

inline constexpr std::size_t kAircraftTypeCount = std::size(kAircraftCatalogue);

// Entry i is type i + 1: the lookups below index by the type's number.
static_assert([] {
    for (std::size_t i = 0; i < kAircraftTypeCount; ++i)
        if (static_cast<std::size_t>(kAircraftCatalogue[i].type) != i + 1) return false;
    return true;
}());

// Every type, A318 first, as the catalogue lists them.
inline constexpr auto kAllAircraftTypes = [] {
    std::array<AircraftType, kAircraftTypeCount> types{};
    for (std::size_t i = 0; i < kAircraftTypeCount; ++i) types[i] = kAircraftCatalogue[i].type;
    return types;
}();

// The entry of a type, or nullptr for AircraftType::kNone and out-of-range values.
const AircraftCatalogueEntry* FindCatalogueEntry(AircraftType type);

// The entries, A318 first.
inline std::span<const AircraftCatalogueEntry> AircraftCatalogue() { return kAircraftCatalogue; }

// Root followed by each of the type's suffixes (paths::Append): 1 or 2 paths,
// none for AircraftType::kNone.
std::vector<std::string> AircraftFilePaths(std::string_view simulatorRoot, AircraftType type);

// The first file present, else the second (only tried when the first is absent).
bool IsInstalled(const std::vector<std::string>& aircraftFilePaths);

// The aircraft file's section of the payload and the weights.
inline constexpr std::string_view kWeightAndBalanceSection = "WEIGHT_AND_BALANCE";

// What the main menu and the command line say when none of the type's files is there.
inline constexpr const char* kNotInstalledMessage = "Sorry, this aircraft is not installed on your system";

}  // namespace quorvane::config
