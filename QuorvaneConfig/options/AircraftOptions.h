// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The aircraft's options as kept in the preferences file's Common section.
#include "common/FileSystem.h"

#include <cstdint>
#include <string_view>

namespace quorvane::config {

class PreferencesFile;

struct AircraftOptions {
    // Initial values are the fallbacks used when an entry is missing or unusable.
    std::int32_t unitSystem = 0;                // 0 kg, 1 lb
    std::int32_t pushbackType = 0;              // never read; always saved as loaded (0)
    std::int32_t userExperience = 1;            // 0 beginner, 1 intermediate, 2 expert
    std::int32_t panelVolumePercent = 100;      // 0 .. 100
    std::int32_t irsAlignmentTimeSeconds = 60;  // 0 .. 600
    std::int32_t modifier = 0;                  // 0 none, 1 Shift, 2 Control, 3 Control-Shift, 4 Windows
    std::int32_t locker = 1;                    // 0 none, 1 Scroll Lock, 2 Caps Lock, 3 Num Lock
    std::int32_t autoPause = 0;
    std::int32_t fsuipcUsage = 0;
    std::int32_t fmgcSaveMode = 0;

    // Reads every option (pushbackType is set to 0 without reading).
    void Load(const PreferencesFile& prefs);
    // Writes the ten options in their fixed order. True when every write reached the file.
    // Else failure (when given) says why.
    bool Save(const PreferencesFile& prefs, fs::SaveFailure* failure = nullptr) const;

    friend bool operator==(const AircraftOptions&, const AircraftOptions&) = default;
};

// An option's entry name in the Common section and the field it fills.
struct OptionEntry {
    std::string_view key;
    std::int32_t AircraftOptions::*field;
};

// Every option, in the order they are saved.
inline constexpr OptionEntry kOptionEntries[] = {
    {"UnitSystem", &AircraftOptions::unitSystem},
    {"PushbackType", &AircraftOptions::pushbackType},
    {"UserExperience", &AircraftOptions::userExperience},
    {"PanelVolume", &AircraftOptions::panelVolumePercent},
    {"IRSAlignmentTime", &AircraftOptions::irsAlignmentTimeSeconds},
    {"Modifier", &AircraftOptions::modifier},
    {"Locker", &AircraftOptions::locker},
    {"AutoPause", &AircraftOptions::autoPause},
    {"FsuipcUsage", &AircraftOptions::fsuipcUsage},
    {"FMGCSaveMode", &AircraftOptions::fmgcSaveMode},
};

// The entry of that name; nothing for a name that is no option.
const OptionEntry* FindOptionEntry(std::string_view key);

}  // namespace quorvane::config
