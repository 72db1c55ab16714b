// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/fuel/FuelPlan.h"

#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/fuel/FuelModel.h"
#include "common/WholeNumbers.h"

#include <algorithm>
#include <cstddef>

namespace quorvane::config {
namespace {

// Turns a flight's distance, altitude, cost index and weights into block fuel and spreads that
// fuel over the aircraft's tanks. PlanFuel runs the trip model twice, since the fuel burnt depends
// on a weight that includes the fuel itself, then adds the reserve and the fixed allowances and
// hands the block to LoadTanks. LoadTanks can also be called alone on a finished plan to load a
// different block. Capacities come from the catalogue through CapacitiesOf; a type without an
// entry gets zeros, so its whole block ends up as shortfall.
struct TankCapacities {
    std::int32_t inner = 0;
    std::int32_t outer = 0;
    std::int32_t center = 0;
};

TankCapacities CapacitiesOf(AircraftType type) {
    const AircraftCatalogueEntry* aircraft = FindCatalogueEntry(type);
    if (aircraft == nullptr) return {};
    return {aircraft->innerTankCapacityKg, aircraft->outerTankCapacityKg, aircraft->centerTankCapacityKg};
}

// First guess of the fuel on board for the first pass.
constexpr std::int64_t kFirstGuessKgPerNm = 20;

// An absent tank has capacity 0, so the test avoids a division by zero and reports it as empty.
float Fill(std::int32_t quantityKg, std::int32_t capacityKg) {
    return capacityKg > 0 ? static_cast<float>(quantityKg) / static_cast<float>(capacityKg) : 0.0f;
}

}  // namespace

std::int32_t TankCapacity(AircraftType type, TankGroup group) {
    const TankCapacities c = CapacitiesOf(type);
    switch (group) {
        case TankGroup::kInner:
            return c.inner;
        case TankGroup::kOuter:
            return c.outer;
        case TankGroup::kCenter:
            return c.center;
    }
    return 0;
}

bool HasOuterTanks(AircraftType type) { return CapacitiesOf(type).outer > 0; }

// Inner and outer capacities are per wing, hence the doubling; the center tank is single.
std::int32_t TotalTankCapacity(AircraftType type) {
    const TankCapacities c = CapacitiesOf(type);
    return 2 * c.inner + 2 * c.outer + c.center;
}

FuelPlan PlanFuel(const FuelPlanInput& in) {
    FuelPlan plan;
    // The guess is 64-bit arithmetic, so a huge distance cannot overflow before Saturate clamps
    // it. With 60,000 kg zero fuel weight and 1,000 NM the first pass flies at 80,000 kg.
    const std::int32_t firstGuessWeightKg =
        Saturate<std::int32_t>(in.zeroFuelWeightKg + kFirstGuessKgPerNm * static_cast<std::int64_t>(in.distanceNm));
    plan.firstPassTripKg = TripFuelKg(in.distanceNm, in.altitudeFt, in.costIndex, firstGuessWeightKg, in.type);
    // Only the first pass's trip fuel is added here; reserve and allowances do not enter the
    // weight.
    const std::int32_t secondPassWeightKg =
        Saturate<std::int32_t>(static_cast<std::int64_t>(in.zeroFuelWeightKg) + plan.firstPassTripKg);
    plan.tripFuelKg = TripFuelKg(in.distanceNm, in.altitudeFt, in.costIndex, secondPassWeightKg, in.type);
    // Whole-number arithmetic truncates toward zero exactly as the percentage would.
    plan.reserveFuelKg =
        Saturate<std::int32_t>(static_cast<std::int64_t>(plan.tripFuelKg) * in.routeReservePercent / 100);
    // Widening the first operand keeps the whole left-to-right sum in 64 bits.
    plan.blockFuelKg = Saturate<std::int32_t>(static_cast<std::int64_t>(plan.tripFuelKg) + plan.reserveFuelKg +
                                              in.alternateFuelKg + in.finalFuelKg + in.extraFuelKg + in.taxiFuelKg);

    LoadTanks(in.type, plan.blockFuelKg, plan);
    return plan;
}

// Overwrites the block, tank, fill and shortfall figures but keeps the plan's trip and reserve
// fuel.
void LoadTanks(AircraftType type, std::int32_t blockFuelKg, FuelPlan& plan) {
    plan.blockFuelKg = blockFuelKg;
    plan.outerTankKg = 0;
    // Wing tanks take fuel in equal pairs; an odd kilogram passes on to the next group.
    const TankCapacities cap = CapacitiesOf(type);
    std::int64_t remaining = plan.blockFuelKg;
    // With capacities 6,000, 700 and 1,000 kg, a block of 15,001 kg puts 6,000 in each inner and
    // 700 in each outer tank, 1,000 in the center, and leaves 601 kg short.
    plan.innerTankKg = static_cast<std::int32_t>(std::min<std::int64_t>(remaining / 2, cap.inner));
    remaining -= 2 * static_cast<std::int64_t>(plan.innerTankKg);
    if (cap.outer > 0) {
        plan.outerTankKg = static_cast<std::int32_t>(std::min<std::int64_t>(remaining / 2, cap.outer));
        remaining -= 2 * static_cast<std::int64_t>(plan.outerTankKg);
    }
    plan.centerTankKg = static_cast<std::int32_t>(std::min<std::int64_t>(remaining, cap.center));
    remaining -= plan.centerTankKg;

    plan.innerFill = Fill(plan.innerTankKg, cap.inner);
    plan.outerFill = Fill(plan.outerTankKg, cap.outer);
    plan.centerFill = Fill(plan.centerTankKg, cap.center);
    plan.shortfallKg = Saturate<std::int32_t>(remaining);
}

}  // namespace quorvane::config
