// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An operational flight plan (OFP) as the web flight planners export it: an
// XML file whose root element is OFP. Only the figures the load manager and
// the fuel planner use are read; weights are turned into whole kilograms.
#include "QuorvaneConfig/aircraft/AircraftType.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::config {

// An OFP is a few hundred kilobytes at most; anything far larger is not one.
inline constexpr std::size_t kOfpMaxFileBytes = 8 * 1024 * 1024;

// Limits beyond which a figure is taken for a broken file, not a flight.
inline constexpr std::int32_t kOfpMaxDistanceNm = 10000;
inline constexpr std::int32_t kOfpMaxAltitudeFt = 45000;
inline constexpr std::int32_t kOfpMaxPassengers = 1000;
inline constexpr std::int32_t kOfpMaxCostIndex = 999;
inline constexpr std::int32_t kOfpMaxWeightKg = 500000;

struct OfpData {
    bool weightsInPounds = false;             // params/units: "lbs" (else "kgs")
    std::string icaoCode;                     // aircraft/icaocode, as written
    std::string aircraftName;                 // aircraft/name, as written (may be empty)
    AircraftType type = AircraftType::kNone;  // None: not a type of the family
    std::int32_t costIndex = 0;
    std::int32_t initialAltitudeFt = 0;
    std::int32_t distanceNm = 0;           // general/air_distance, else general/route_distance
    bool distanceIsRouteDistance = false;  // true when air_distance was absent
    std::int32_t passengers = 0;
    std::int32_t cargoKg = 0;
    std::int32_t estimatedZeroFuelWeightKg = 0;
    std::int32_t taxiFuelKg = 0;
    std::int32_t rampFuelKg = 0;
    std::int32_t reserveFuelKg = 0;  // fuel/reserve: the final reserve
    // Optional in a plan: 0 or nothing when absent (or empty).
    std::int32_t alternateFuelKg = 0;               // fuel/alternate_burn
    std::int32_t extraFuelKg = 0;                   // fuel/extra + fuel/etops
    std::optional<std::int32_t> enrouteBurnKg;      // fuel/enroute_burn: the plan's trip fuel
    std::optional<std::int32_t> contingencyFuelKg;  // fuel/contingency
    int fuelComponents = 0;                         // how many of the ramp fuel's parts the plan gives
    std::optional<std::int32_t> payloadKg;          // weights/payload: passengers, their bags and cargo
    std::optional<std::int32_t> passengerWeightKg;  // weights/pax_weight: what the plan counts per passenger
};

// Either the plan or the message that says why it was refused.
struct OfpReadResult {
    std::optional<OfpData> ofp;
    std::string error;
};

// The type an OFP's aircraft stands for: the ICAO code of the family (A318 ..
// A321, any letter case); an A319 whose name holds "ACJ" or "CJ" is the ACJ.
// None for every other aircraft.
AircraftType OfpAircraftType(std::string_view icaoCode, std::string_view aircraftName);

// How a message names the OFP's aircraft: the family's label, else its ICAO
// code as written (cut to 16 characters).
std::string OfpAircraftLabel(const OfpData& ofp);

// Reads the XML text of an OFP. Never fetches anything: external entities and
// document types are not processed.
OfpReadResult ParseOfp(std::string_view xml);

// Reads the file (at most kOfpMaxFileBytes) and parses it.
OfpReadResult ReadOfpFile(const std::string& path);

}  // namespace quorvane::config
