// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/shell/AppState.h"

#include <gtest/gtest.h>

namespace quorvane::config {
namespace {

// A default-built state has no aircraft selected, 99999 in both remembered values, a command table
// already filled from its first row, and default aircraft options.
TEST(AppState, StartsEmpty) {
    const AppState state;
    EXPECT_EQ(state.selectedAircraft, AircraftType::kNone);
    EXPECT_EQ(state.rememberedIrsTimeSeconds, 99999);
    EXPECT_EQ(state.rememberedVolume, 99999);
    EXPECT_EQ(state.commandTable[0].name, "T.O CONFIG");
    EXPECT_EQ(state.aircraftOptions, AircraftOptions{});
}

}  // namespace
}  // namespace quorvane::config
