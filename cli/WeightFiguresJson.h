// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The load manager's weight figures as JSON members, shared by the weights
// and payload commands so that both report them under the same keys.
#include "QuorvaneConfig/payload/PayloadWeights.h"
#include "cli/Json.h"

namespace quorvane::cli {

inline Json& SetWeightFigures(Json& object, const config::WeightFigures& f) {
    return object.Set("firstWeight", f.firstWeight)
        .Set("secondWeight", f.secondWeight)
        .Set("paxTotal", f.paxTotal)
        .Set("forwardWeight", f.forwardWeight)
        .Set("aftWeight", f.aftWeight)
        .Set("cargoTotal", f.cargoTotal)
        .Set("aircraftWeight", f.aircraftWeight)
        .Set("zeroFuelWeightKg", f.zeroFuelWeightKg)
        .Set("zeroFuelWeightShown", f.zeroFuelWeightShown);
}

}  // namespace quorvane::cli
