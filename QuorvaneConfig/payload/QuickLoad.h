// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The load manager's quick loads: empty, full, and a realistic random load
// (a load factor over the cabins, the passengers' bags in the holds, some
// extra cargo), always within the sliders' ranges and, for the random load,
// within the MZFW.
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"

#include <cstdint>
#include <random>

namespace quorvane::config {

// The four slider positions.
struct PayloadPositions {
    std::uint32_t firstPax = 0;
    std::uint32_t secondPax = 0;
    std::uint32_t forwardPercent = 0;
    std::uint32_t aftPercent = 0;
    bool operator==(const PayloadPositions&) const = default;
};

inline constexpr std::uint32_t kMinLoadFactorPercent = 60;
inline constexpr std::uint32_t kMaxLoadFactorPercent = 100;
inline constexpr std::uint32_t kMaxExtraCargoPercent = 40;
inline constexpr std::uint32_t kBagMassPerPassengerKg = 15;

// What a random load is made of.
struct RandomLoadDraw {
    std::uint32_t loadFactorPercent = 0;  // of each cabin's seats, 0 .. 100
    std::uint32_t extraCargoPercent = 0;  // of each hold's capacity, on top of the bags
};

// A whole number from low to high, both included, each equally likely. The
// engine's output is fixed by the standard; this distribution is ours, so a
// seed gives the same number with every standard library.
std::uint32_t UniformWhole(std::mt19937& engine, std::uint32_t low, std::uint32_t high);

// The load factor (60 .. 100 %) and the extra cargo (0 .. 40 %) of a seed.
RandomLoadDraw DrawRandomLoad(std::uint32_t seed);

PayloadPositions EmptyLoad();
PayloadPositions FullLoad(const AircraftCatalogueEntry& aircraft);

// Each cabin at the load factor (rounded to whole passengers), 15 kg of bags
// per passenger shared between the holds by their capacities (rounded up to
// whole percents so that every bag finds room), plus the extra cargo, each
// hold at most full. Above maxZeroFuelWeightKg (when above 0) cargo comes off
// first, the larger hold first, then passengers, the second cabin first.
PayloadPositions RandomLoad(const AircraftCatalogueEntry& aircraft, std::uint32_t emptyWeightKg,
                            std::int32_t maxZeroFuelWeightKg, const RandomLoadDraw& draw);

}  // namespace quorvane::config
