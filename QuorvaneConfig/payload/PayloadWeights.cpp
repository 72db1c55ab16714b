// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/payload/PayloadWeights.h"

#include "common/WholeNumbers.h"

namespace quorvane::config {

// Turns slider positions and the empty weight into the figures of the load manager. It first forms
// whole kilograms, then multiplies by the display factor, and finally derives the zero fuel weight
// from the totals as shown. The station weights are rounded, while the passenger total and
// aircraft weight are truncated.
WeightFigures RecomputeWeights(const AircraftCatalogueEntry& aircraft, std::uint32_t firstPax, std::uint32_t secondPax,
                               std::uint32_t forwardPercent, std::uint32_t aftPercent, std::uint32_t emptyWeightKg,
                               float unitFactor) {
    const double factor = static_cast<double>(unitFactor);
    // The products are unsigned 32-bit numbers and wrap as such.
    const std::uint32_t firstKg = PassengerKg(firstPax);
    const std::uint32_t secondKg = PassengerKg(secondPax);
    const std::uint32_t paxKg = PassengerKg(firstPax + secondPax);
    const std::uint32_t forwardKg = HoldKg(forwardPercent, aircraft.forwardCapacityKg);
    const std::uint32_t aftKg = HoldKg(aftPercent, aircraft.aftCapacityKg);

    WeightFigures f;
    f.firstWeight = TruncateSaturated<std::uint32_t>(firstKg * factor + 0.5);
    f.secondWeight = TruncateSaturated<std::uint32_t>(secondKg * factor + 0.5);
    // Two passengers in each cabin at a factor of 2.2046 show 331 and 331, but a total of 661.
    f.paxTotal = TruncateSaturated<std::uint32_t>(paxKg * factor);
    f.forwardWeight = TruncateSaturated<std::uint32_t>(forwardKg * factor + 0.5);
    f.aftWeight = TruncateSaturated<std::uint32_t>(aftKg * factor + 0.5);
    f.cargoTotal = Saturate<std::uint32_t>(static_cast<std::int64_t>(f.forwardWeight) + f.aftWeight);
    f.aircraftWeight = TruncateSaturated<std::uint32_t>(emptyWeightKg * factor);
    // Back from the display unit: the totals as shown, plus the empty weight in kilograms.
    const double shownTotals = static_cast<double>(f.paxTotal) + static_cast<double>(f.cargoTotal);
    // A factor of zero or below gives no payload instead of a division by zero.
    const double payloadKg = factor > 0 ? shownTotals / factor : 0.0;
    // Rounded totals can move this by a kilogram: 300 kg of passengers shows as 661 lb, which is
    // 299.8 kg again.
    f.zeroFuelWeightKg = TruncateSaturated<std::int32_t>(payloadKg + emptyWeightKg);
    f.zeroFuelWeightShown = TruncateSaturated<std::uint32_t>(f.zeroFuelWeightKg * factor + 0.5);
    return f;
}

}  // namespace quorvane::config
