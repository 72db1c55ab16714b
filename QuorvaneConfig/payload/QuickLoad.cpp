// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/payload/QuickLoad.h"

#include "QuorvaneConfig/payload/PayloadWeights.h"
#include "common/WeightUnit.h"

#include <algorithm>

namespace quorvane::config {
namespace {

// Whole percent of a hold that carries kg, rounded up; 0 for a hold without capacity.
std::uint32_t PercentHolding(std::uint64_t kg, std::uint32_t capacityKg) {
    if (capacityKg == 0) return 0;
    // Adding capacity - 1 rounds up: 451 kg in a hold of 3000 kg is 48099 / 3000 = 16 percent,
    // where 15 would carry just 450 kg.
    const std::uint64_t percent = (kg * 100 + capacityKg - 1) / capacityKg;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(percent, 100));
}

// Uses the kilogram factor whatever unit the dialog shows, so the limit check does not shift with
// the display.
std::int64_t ZeroFuelWeightKg(const AircraftCatalogueEntry& aircraft, std::uint32_t emptyWeightKg,
                              const PayloadPositions& p) {
    return RecomputeWeights(aircraft, p.firstPax, p.secondPax, p.forwardPercent, p.aftPercent, emptyWeightKg,
                            kKilogramDisplayFactor)
        .zeroFuelWeightKg;
}

}  // namespace

std::uint32_t UniformWhole(std::mt19937& engine, std::uint32_t low, std::uint32_t high) {
    // Returns without drawing, so the engine does not advance.
    if (high <= low) return low;
    const std::uint64_t span = static_cast<std::uint64_t>(high) - low + 1;
    // Draws from the top partial block are thrown away, so that every value
    // of the span stands for the same number of engine outputs.
    const std::uint64_t outputs = std::uint64_t{1} << 32;
    // For 60 to 100 the span is 41 and 2^32 leaves a remainder of 37, so the top 37 outputs are
    // drawn again. A span of 2^32 leaves none and accepts every draw.
    const std::uint64_t accepted = outputs - outputs % span;
    std::uint64_t draw = 0;
    do {
        draw = static_cast<std::uint32_t>(engine());
    } while (draw >= accepted);
    return low + static_cast<std::uint32_t>(draw % span);
}

RandomLoadDraw DrawRandomLoad(std::uint32_t seed) {
    std::mt19937 engine(seed);
    RandomLoadDraw draw;
    // The order of the two draws is part of what a seed means; swapping them changes the load it
    // gives.
    draw.loadFactorPercent = UniformWhole(engine, kMinLoadFactorPercent, kMaxLoadFactorPercent);
    draw.extraCargoPercent = UniformWhole(engine, 0, kMaxExtraCargoPercent);
    return draw;
}

PayloadPositions EmptyLoad() { return {}; }

PayloadPositions FullLoad(const AircraftCatalogueEntry& aircraft) {
    return {aircraft.firstStationSeats, aircraft.secondStationSeats, 100, 100};
}

PayloadPositions RandomLoad(const AircraftCatalogueEntry& aircraft, std::uint32_t emptyWeightKg,
                            std::int32_t maxZeroFuelWeightKg, const RandomLoadDraw& draw) {
    const std::uint64_t factor = std::min(draw.loadFactorPercent, kMaxLoadFactorPercent);
    const auto cabin = [factor](std::uint32_t seats) {
        // Rounds to the nearest passenger: 150 seats at 85 percent are 12800 / 100 = 128. The cap
        // on the factor keeps this within the seats.
        return static_cast<std::uint32_t>((std::uint64_t{seats} * factor + 50) / 100);
    };
    PayloadPositions p;
    p.firstPax = cabin(aircraft.firstStationSeats);
    p.secondPax = cabin(aircraft.secondStationSeats);

    const std::uint64_t bagsKg = (std::uint64_t{p.firstPax} + p.secondPax) * kBagMassPerPassengerKg;
    const std::uint64_t capacityKg = std::uint64_t{aircraft.forwardCapacityKg} + aircraft.aftCapacityKg;
    // Rounded to the nearest kilogram; the aft hold takes the remainder, so no bag is lost. With
    // 1920 kg and holds of 3000 and 5000 kg, 720 kg go forward and 1200 kg aft.
    const std::uint64_t forwardBagsKg =
        capacityKg == 0 ? 0 : (bagsKg * aircraft.forwardCapacityKg + capacityKg / 2) / capacityKg;
    const std::uint32_t extra = std::min(draw.extraCargoPercent, kMaxExtraCargoPercent);
    const auto hold = [extra](std::uint64_t kg, std::uint32_t holdCapacityKg) {
        if (holdCapacityKg == 0) return std::uint32_t{0};
        return std::min<std::uint32_t>(PercentHolding(kg, holdCapacityKg) + extra, 100);
    };
    p.forwardPercent = hold(forwardBagsKg, aircraft.forwardCapacityKg);
    p.aftPercent = hold(bagsKg - forwardBagsKg, aircraft.aftCapacityKg);

    if (maxZeroFuelWeightKg <= 0) return p;
    // Takes off one percent or one passenger per pass, so it ends at the limit or with nothing
    // left to remove.
    while (ZeroFuelWeightKg(aircraft, emptyWeightKg, p) > maxZeroFuelWeightKg) {
        const std::uint64_t forwardKg = std::uint64_t{p.forwardPercent} * aircraft.forwardCapacityKg;
        const std::uint64_t aftKg = std::uint64_t{p.aftPercent} * aircraft.aftCapacityKg;
        // Compares the loads now in the holds, not their capacities. On a tie the aft hold gives
        // way first. The tests above zero keep the unsigned positions from wrapping.
        if (p.forwardPercent > 0 && forwardKg > aftKg)
            --p.forwardPercent;
        else if (p.aftPercent > 0)
            --p.aftPercent;
        else if (p.forwardPercent > 0)
            --p.forwardPercent;
        else if (p.secondPax > 0)
            --p.secondPax;
        else if (p.firstPax > 0)
            --p.firstPax;
        else
            break;  // the empty aircraft alone is above the limit
    }
    return p;
}

}  // namespace quorvane::config
