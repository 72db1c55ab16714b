#include "QuorvaneConfig/options/AircraftOptions.h"

#include "QuorvaneConfig/options/PreferencesFile.h"
#include "common/Ini.h"

#include <string>
#include <utility>

namespace quorvane::config {

void AircraftOptions::Load(const PreferencesFile& prefs) {
    const AircraftOptions fallback;
    UnitSystem = prefs.ReadCommon("UnitSystem", fallback.UnitSystem);
    PushbackType = 0;  // the gauges own this one; the configurator always resets it
    UserExperience = prefs.ReadCommon("UserExperience", fallback.UserExperience);
    PanelVolume = prefs.ReadCommon("PanelVolume", fallback.PanelVolume);
    IRSAlignmentTime = prefs.ReadCommon("IRSAlignmentTime", fallback.IRSAlignmentTime);
    Modifier = prefs.ReadCommon("Modifier", fallback.Modifier);
    Locker = prefs.ReadCommon("Locker", fallback.Locker);
    AutoPause = prefs.ReadCommon("AutoPause", fallback.AutoPause);
    FsuipcUsage = prefs.ReadCommon("FsuipcUsage", fallback.FsuipcUsage);
    FMGCSaveMode = prefs.ReadCommon("FMGCSaveMode", fallback.FMGCSaveMode);
}

bool AircraftOptions::Save(const PreferencesFile& prefs, fs::SaveFailure* failure) const {
    // The same ten writes in the same order as one by one, but saved once, so
    // a failure leaves the file as it was instead of half written.
    ini::Batch batch(prefs.path());
    const std::pair<const char*, std::int32_t> entries[] = {{"UnitSystem", UnitSystem},
                                                            {"PushbackType", PushbackType},
                                                            {"UserExperience", UserExperience},
                                                            {"PanelVolume", PanelVolume},
                                                            {"IRSAlignmentTime", IRSAlignmentTime},
                                                            {"Modifier", Modifier},
                                                            {"Locker", Locker},
                                                            {"AutoPause", AutoPause},
                                                            {"FsuipcUsage", FsuipcUsage},
                                                            {"FMGCSaveMode", FMGCSaveMode}};
    for (const auto& [key, value] : entries) batch.Write("Common", key, std::to_string(value));
    return batch.Commit(failure);
}

}  // namespace quorvane::config
