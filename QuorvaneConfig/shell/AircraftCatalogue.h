#pragma once
// Every per-type fact in one table: where a type's simulator files lie, how the
// configurator decides that it is installed, its cabin, holds and tanks.
#include "QuorvaneConfig/shell/AircraftType.h"

#include <cstdint>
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
};

// The entry of a type, or nullptr for AircraftType::None and out-of-range values.
const AircraftCatalogueEntry* FindCatalogueEntry(AircraftType type);

// The five entries, A318 first.
const std::vector<AircraftCatalogueEntry>& AircraftCatalogue();

// Root followed by each of the type's suffixes (paths::Append): 1 or 2 paths,
// none for AircraftType::None.
std::vector<std::string> AircraftFilePaths(std::string_view simulatorRoot, AircraftType type);

// The first file present, else the second (only tried when the first is absent).
bool IsInstalled(const std::vector<std::string>& aircraftFilePaths);

// The aircraft file's section of the payload and the weights.
inline constexpr std::string_view kWeightAndBalanceSection = "WEIGHT_AND_BALANCE";

// What the main menu and the command line say when none of the type's files is there.
inline constexpr const char* kNotInstalledMessage = "Sorry, this aircraft is not installed on your system";

}  // namespace quorvane::config
