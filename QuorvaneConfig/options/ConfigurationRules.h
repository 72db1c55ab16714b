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

// Control ids of the configuration dialog.
namespace config_control {
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kVolumeSlider = 1003;
inline constexpr int kMetric = 1004;
inline constexpr int kImperial = 1005;
inline constexpr int kVolumeLabel = 1006;
inline constexpr int kBeginner = 1007;
inline constexpr int kIntermediate = 1008;
inline constexpr int kExpert = 1009;
inline constexpr int kShift = 1013;
inline constexpr int kControl = 1014;
inline constexpr int kControlShift = 1015;
inline constexpr int kWindows = 1016;
inline constexpr int kScrollLock = 1017;
inline constexpr int kCapsLock = 1018;
inline constexpr int kNumLock = 1019;
inline constexpr int kNoLock = 1020;
inline constexpr int kIrsLabel = 1021;
inline constexpr int kColdAndDark = 1022;
inline constexpr int kPushbackStandard = 1023;
inline constexpr int kPushbackPpu = 1024;
inline constexpr int kIrsSlider = 1025;
inline constexpr int kAutoPause = 1026;
inline constexpr int kFsuipc = 1027;
}  // namespace config_control

inline constexpr std::int32_t kVolumeSliderMin = 0;
inline constexpr std::int32_t kVolumeSliderMax = 100;
inline constexpr std::int32_t kIrsSliderMinSeconds = 0;
inline constexpr std::int32_t kIrsSliderMaxSeconds = 600;
// A value no slider can take: the labels' remembered values before the first opening.
inline constexpr std::int32_t kNoRememberedLabelValue = 99999;

inline constexpr char kColdAndDarkMessage[] = "The aircraft will be Cold & Dark\nnext time you load it in FS.";

// Radio checked for a value, nothing when no radio stands for it.
std::optional<int> UnitSystemRadio(std::int32_t unitSystem);          // 0: 1004, 1: 1005
std::optional<int> UserExperienceRadio(std::int32_t userExperience);  // 0: 1007, 1: 1008, 2: 1009
std::optional<int> ModifierRadio(std::int32_t modifier);              // 1: 1013, 2: 1014, 0/3: 1015, 4: 1016
std::optional<int> LockerRadio(std::int32_t locker);                  // 0: 1020, 1: 1017, 2: 1018, 3: 1019
inline bool CheckBoxTicked(std::int32_t value) { return value != 0; }

// The IRS time set by a realism radio: 10, 60 or 600 seconds; nothing for other levels.
std::optional<std::int32_t> IrsPresetSeconds(std::int32_t userExperience);

// "No Sound", "Low", "Medium", "High", "Maximum".
std::string VolumeLabel(std::int32_t volume);
// "%ds" up to 60 seconds, "%dm%02ds" above.
std::string IrsTimeLabel(std::int32_t seconds);

// A slider shows a value outside its range at the nearer end.
std::int32_t SliderPosition(std::int32_t value, std::int32_t min, std::int32_t max);

// The dialog's state between opening and Ok. The option record and the two
// remembered label values belong to the caller (the process-wide state).
class ConfigurationDialogModel {
public:
    ConfigurationDialogModel(AircraftOptions& options, std::int32_t& rememberedIrsTimeSeconds,
                             std::int32_t& rememberedVolume);

    // Loads the options, then applies the opening rules.
    void Open(const PreferencesFile& prefs);
    // The opening rules on the options as they are (already loaded).
    void ApplyOpeningRules();

    // What the controls show.
    const AircraftOptions& options() const { return options_; }
    std::optional<int> CheckedUnitRadio() const { return UnitSystemRadio(options_.UnitSystem); }
    std::optional<int> CheckedRealismRadio() const { return UserExperienceRadio(options_.UserExperience); }
    std::optional<int> CheckedModifierRadio() const { return checkedModifierRadio_; }
    std::optional<int> CheckedLockRadio() const { return LockerRadio(options_.Locker); }
    int CheckedPushbackRadio() const { return config_control::kPushbackStandard; }
    bool ModifierRadiosEnabled() const { return modifierRadiosEnabled_; }
    std::int32_t VolumeSliderPosition() const { return volumeSliderPosition_; }
    std::int32_t IrsSliderPosition() const { return irsSliderPosition_; }
    const std::string& VolumeLabelText() const { return volumeLabel_; }
    const std::string& IrsLabelText() const { return irsLabel_; }
    bool AutoPauseTicked() const { return CheckBoxTicked(options_.AutoPause); }
    bool FsuipcTicked() const { return CheckBoxTicked(options_.FsuipcUsage); }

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
    void SlidersMoved(std::int32_t volumePosition, std::int32_t irsPositionSeconds);
    // A click on a radio, check box (toggles it) or push button, by control id.
    // False for an id with no click behaviour here (Ok, Cancel and Cold & Dark included).
    bool Click(int controlId);

    // Ok: saves the ten options. True when every write reached the file.
    bool Ok(const PreferencesFile& prefs, fs::SaveFailure* failure = nullptr) const;
    // Cold & Dark: writes the request at once. True when it reached the file.
    static bool ColdAndDark(const PreferencesFile& prefs, fs::SaveFailure* failure = nullptr);

private:
    void ShowIrsTime(std::int32_t seconds);

    AircraftOptions& options_;
    std::int32_t& rememberedIrsTime_;
    std::int32_t& rememberedVolume_;
    std::optional<int> checkedModifierRadio_;
    bool modifierRadiosEnabled_ = true;
    std::int32_t volumeSliderPosition_ = kVolumeSliderMax;
    std::int32_t irsSliderPosition_ = 60;
    std::string volumeLabel_;
    std::string irsLabel_;
};

}  // namespace quorvane::config
