// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the configuration dialog decides, without a window: which radio
// shows a value, what a click changes, the slider and label rules. The dialog
// binds its controls to ConfigurationDialogModel and holds no logic itself.
#include "QuorvaneConfig/options/AircraftOptions.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quorvane::config {

class PreferencesFile;

inline constexpr std::int32_t kVolumeSliderMinPercent = 0;
inline constexpr std::int32_t kVolumeSliderMaxPercent = 100;
inline constexpr std::int32_t kIrsSliderMinSeconds = 0;
inline constexpr std::int32_t kIrsSliderMaxSeconds = 600;
// A value no slider can take: the labels' remembered values before the first opening.
inline constexpr std::int32_t kNoRememberedLabelValue = 99999;

// What the dialog and the command line tell the user.
inline constexpr char kColdAndDarkMessage[] = "The aircraft will be Cold & Dark\nnext time you load it in FS.";
// Followed by the preferences file's path.
inline constexpr char kConfigurationNotSavedMessage[] =
    "The configuration could not be saved in the preferences file:\n";
inline constexpr char kColdAndDarkNotSavedMessage[] =
    "The Cold & Dark request could not be saved in the preferences file:\n";

// Radio checked for a value, nothing when no radio stands for it.
std::optional<int> UnitSystemRadio(std::int32_t unitSystem);          // 0: 1004, 1: 1005
std::optional<int> UserExperienceRadio(std::int32_t userExperience);  // 0: 1007, 1: 1008, 2: 1009
std::optional<int> ModifierRadio(std::int32_t modifier);              // 1: 1013, 2: 1014, 0/3: 1015, 4: 1016
std::optional<int> LockerRadio(std::int32_t locker);                  // 0: 1020, 1: 1017, 2: 1018, 3: 1019
inline bool CheckBoxTicked(std::int32_t value) { return value != 0; }

// The IRS time set by a realism radio: 10, 60 or 600 seconds; nothing for other levels.
std::optional<std::int32_t> IrsPresetSeconds(std::int32_t userExperience);

// "No Sound", "Low", "Medium", "High", "Maximum".
std::string VolumeLabel(std::int32_t volumePercent);
// "%ds" up to 60 seconds, "%dm%02ds" above.
std::string IrsTimeLabel(std::int32_t seconds);

// A slider shows a value outside its range at the nearer end.
std::int32_t SliderPosition(std::int32_t value, std::int32_t min, std::int32_t max);

// The dialog's state between opening and Ok. The option record and the two
// remembered label values belong to the caller (the process-wide state).
class ConfigurationDialogModel {
public:
    // The configuration dialog's control ids; the radio rules above answer in them.
    enum ControlId : int {
        kOk = 1,
        kCancel = 2,
        kVolumeSlider = 1003,
        kMetric = 1004,
        kImperial = 1005,
        kVolumeLabel = 1006,
        kBeginner = 1007,
        kIntermediate = 1008,
        kExpert = 1009,
        kRealismGroup = 1010,
        kUnitGroup = 1011,
        kMcduGroup = 1012,
        kShift = 1013,
        kControl = 1014,
        kControlShift = 1015,
        kWindows = 1016,
        kScrollLock = 1017,
        kCapsLock = 1018,
        kNumLock = 1019,
        kNoLock = 1020,
        kIrsLabel = 1021,
        kColdAndDark = 1022,
        kPushbackStandard = 1023,
        kPushbackPpu = 1024,
        kIrsSlider = 1025,
        kAutoPause = 1026,
        kFsuipc = 1027,
    };

    ConfigurationDialogModel(AircraftOptions& options, std::int32_t& rememberedIrsTimeSeconds,
                             std::int32_t& rememberedVolumePercent);

    // Loads the options, then applies the opening rules.
    void Open(const PreferencesFile& prefs);
    // The opening rules on the options as they are (already loaded).
    void ApplyOpeningRules();

    // What the controls show.
    const AircraftOptions& Options() const { return m_options; }
    std::optional<int> CheckedUnitRadio() const { return UnitSystemRadio(m_options.unitSystem); }
    std::optional<int> CheckedRealismRadio() const { return UserExperienceRadio(m_options.userExperience); }
    std::optional<int> CheckedModifierRadio() const { return m_checkedModifierRadio; }
    std::optional<int> CheckedLockRadio() const { return LockerRadio(m_options.locker); }
    int CheckedPushbackRadio() const { return kPushbackStandard; }
    bool ModifierRadiosEnabled() const { return m_modifierRadiosEnabled; }
    std::int32_t VolumeSliderPositionPercent() const { return m_volumeSliderPositionPercent; }
    std::int32_t IrsSliderPositionSeconds() const { return m_irsSliderPositionSeconds; }
    const std::string& VolumeLabelText() const { return m_volumeLabel; }
    const std::string& IrsLabelText() const { return m_irsLabel; }
    bool AutoPauseTicked() const { return CheckBoxTicked(m_options.autoPause); }
    bool FsuipcTicked() const { return CheckBoxTicked(m_options.fsuipcUsage); }

    // Control events.
    // Each returns false, changing nothing, for a value no radio stands for
    // (and ClickModifier while the modifier radios are disabled).
    bool ClickUnitSystem(std::int32_t unitSystem);   // 0 or 1
    bool ClickRealism(std::int32_t userExperience);  // 0, 1 or 2, with its IRS preset
    bool ClickModifier(std::int32_t modifier);       // 1 .. 4
    bool ClickLocker(std::int32_t locker);           // 0 (None) .. 3
    void SetAutoPause(bool ticked);
    void SetFsuipc(bool ticked);
    // Either slider moved: both positions are read (clamped to their ranges).
    void SlidersMoved(std::int32_t volumePositionPercent, std::int32_t irsPositionSeconds);
    // A click on a radio, check box (toggles it) or push button, by control id.
    // False for an id with no click behaviour here (Ok, Cancel and Cold & Dark included).
    bool Click(int controlId);

    // Ok: saves the ten options. True when every write reached the file.
    bool Ok(const PreferencesFile& prefs, fs::SaveFailure* failure = nullptr) const;
    // Cold & Dark: writes the request at once. True when it reached the file.
    static bool ColdAndDark(const PreferencesFile& prefs, fs::SaveFailure* failure = nullptr);

private:
    void ShowIrsTime(std::int32_t seconds);

    AircraftOptions& m_options;
    std::int32_t& m_rememberedIrsTimeSeconds;
    std::int32_t& m_rememberedVolumePercent;
    std::optional<int> m_checkedModifierRadio;
    bool m_modifierRadiosEnabled = true;
    std::int32_t m_volumeSliderPositionPercent = kVolumeSliderMaxPercent;
    std::int32_t m_irsSliderPositionSeconds = 60;
    std::string m_volumeLabel;
    std::string m_irsLabel;
};

}  // namespace quorvane::config
