#pragma once
// What the configurator's windows share for the whole run: one object, owned
// by the application and handed to each window. Nothing of it is stored
// between runs.
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/keys/CommandTable.h"
#include "QuorvaneConfig/options/AircraftOptions.h"
#include "QuorvaneConfig/options/ConfigurationRules.h"
#include "QuorvaneConfig/shell/RootDiscovery.h"

#include <array>
#include <cstdint>
#include <string>

namespace quorvane::config {

struct AppState {
    std::string simulatorRoot;  // as found, not normalised
    std::string prefsFilePath;  // simulatorRoot + "\Halvorn\Quorvane\Prefs.cfg" (mapped)
    AircraftType selectedAircraft = AircraftType::None;
    std::int32_t currentZeroFuelWeightKg = 0;
    std::array<std::int32_t, kAircraftTypeCount> savedZeroFuelWeightKg{};  // by AircraftTypeIndex

    AircraftOptions aircraftOptions;
    CommandTable commandTable = DefaultCommandTable();

    // The configuration dialog's two labels remember the last value shown, for the whole run.
    std::int32_t rememberedIrsTimeSeconds = kNoRememberedLabelValue;
    std::int32_t rememberedVolume = kNoRememberedLabelValue;
};

}  // namespace quorvane::config
