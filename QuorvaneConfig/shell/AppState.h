#pragma once
// The configurator's process-wide state: one object, owned by the application
// and handed to whoever needs it. Nothing of it is stored between runs.
#include "QuorvaneConfig/keys/CommandTable.h"
#include "QuorvaneConfig/options/AircraftOptions.h"
#include "QuorvaneConfig/shell/AircraftType.h"

#include <array>
#include <cstdint>
#include <string>

namespace quorvane::config {

// Where the simulator root came from.
enum class RootSource { Option, Registry, WinePrefix, WorkingFolder };

struct AppState {
    std::string simulatorRoot;  // as found, not normalised
    std::string prefsFilePath;  // simulatorRoot + "\Halvorn\Quorvane\Prefs.cfg" (mapped)
    RootSource rootSource = RootSource::WorkingFolder;
    AircraftType selectedAircraft = AircraftType::None;
    std::int32_t currentZeroFuelWeightKg = 0;
    std::array<std::int32_t, 5> savedZeroFuelWeightKg{};  // A318, A319, A320, A321, ACJ

    AircraftOptions aircraftOptions;
    CommandTable commandTable = DefaultCommandTable();

    // The configuration dialog's two labels remember the last value shown, for the whole run.
    std::int32_t rememberedIrsTimeSeconds = 99999;
    std::int32_t rememberedVolume = 99999;
};

}  // namespace quorvane::config
