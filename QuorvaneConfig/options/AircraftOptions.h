#pragma once
// The aircraft's options as kept in the preferences file's Common section.
#include "common/FileSystem.h"

#include <cstdint>

namespace quorvane::config {

class PreferencesFile;

struct AircraftOptions {
    // Initial values are the fallbacks used when an entry is missing or unusable.
    std::int32_t UnitSystem = 0;         // 0 kg, 1 lb
    std::int32_t PushbackType = 0;       // never read; always saved as loaded (0)
    std::int32_t UserExperience = 1;     // 0 beginner, 1 intermediate, 2 expert
    std::int32_t PanelVolume = 100;      // 0 .. 100
    std::int32_t IRSAlignmentTime = 60;  // seconds, 0 .. 600
    std::int32_t Modifier = 0;           // 0 none, 1 Shift, 2 Control, 3 Control-Shift, 4 Windows
    std::int32_t Locker = 1;             // 0 none, 1 Scroll Lock, 2 Caps Lock, 3 Num Lock
    std::int32_t AutoPause = 0;
    std::int32_t FsuipcUsage = 0;
    std::int32_t FMGCSaveMode = 0;

    // Reads every option (PushbackType is set to 0 without reading).
    void Load(const PreferencesFile& prefs);
    // Writes the ten options in their fixed order. True when every write reached the file.
    // Else failure (when given) says why.
    bool Save(const PreferencesFile& prefs, fs::SaveFailure* failure = nullptr) const;

    friend bool operator==(const AircraftOptions&, const AircraftOptions&) = default;
};

}  // namespace quorvane::config
