// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the configurator's windows share for the whole run: one object, owned
// by the application and handed to each window. Nothing of it is stored
// between runs. Each field names its one writer and its readers; a window
// that is not named here neither reads nor writes it.
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/keys/CommandTable.h"
#include "QuorvaneConfig/options/AircraftOptions.h"
#include "QuorvaneConfig/options/ConfigurationRules.h"

#include <array>
#include <cstdint>
#include <string>

namespace quorvane::config {

struct AppState {
    // Written by RootChoice (at start-up, and by the main menu's "Change…"), as on disk.
    // Read by the main menu (folder line, installed test), the load manager and the fuel planner.
    std::string simulatorRoot;
    // simulatorRoot + "\Halvorn\Quorvane\Prefs.cfg", written with it by RootChoice.
    // Read by the configuration and key assignment dialogs.
    std::string prefsFilePath;
    // Written by the aircraft selector; set back to none by the main menu when its command ends.
    // Read by the main menu (which load manager, installed test) and the fuel planner.
    AircraftType selectedAircraft = AircraftType::kNone;
    // Written by the load manager at every weight change; read by the main menu after the load
    // manager's OK, which hands it on to savedZeroFuelWeightKg.
    std::int32_t currentZeroFuelWeightKg = 0;
    // Written by the main menu after a load manager's OK (by AircraftTypeIndex); read by the fuel
    // planner as its opening ZFW.
    std::array<std::int32_t, kAircraftTypeCount> savedZeroFuelWeightKg{};

    // Written and read by the configuration dialog only (loaded from Prefs.cfg on each opening).
    AircraftOptions aircraftOptions;
    // Written and read by the key assignment dialogs only (loaded from Prefs.cfg on each opening).
    CommandTable commandTable = DefaultCommandTable();

    // The configuration dialog's two labels remember the last value shown, for the whole run:
    // written and read by that dialog only.
    std::int32_t rememberedIrsTimeSeconds = kNoRememberedLabelValue;
    std::int32_t rememberedVolume = kNoRememberedLabelValue;
};

}  // namespace quorvane::config
