// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/options/ConfigurationRules.h"

#include "QuorvaneConfig/options/PreferencesFile.h"

#include <algorithm>
#include <cstdio>

namespace quorvane::config {

using Id = ConfigurationDialogModel;

// Translates stored option numbers into what the dialog shows, and clicks back into option
// numbers. The model edits the caller's option record in place: Open loads it and applies the
// opening rules, clicks and slider moves change it at once, and Ok writes it to the preferences
// file. Lock key and modifier are coupled, because choosing a lock key zeroes the modifier and
// disables its radios, while choosing none makes sure a modifier is set. The remembered label
// values also belong to the caller and track which value each label was last built from.
std::optional<int> UnitSystemRadio(std::int32_t unitSystem) {
    switch (unitSystem) {
        case 0:
            return Id::kMetric;
        case 1:
            return Id::kImperial;
        default:
            return std::nullopt;
    }
}

std::optional<int> UserExperienceRadio(std::int32_t userExperience) {
    switch (userExperience) {
        case 0:
            return Id::kBeginner;
        case 1:
            return Id::kIntermediate;
        case 2:
            return Id::kExpert;
        default:
            return std::nullopt;
    }
}

std::optional<int> ModifierRadio(std::int32_t modifier) {
    switch (modifier) {
        case 1:
            return Id::kShift;
        case 2:
            return Id::kControl;
        case 0:  // no modifier pairs with a lock key; Control-Shift is what None brings back
        case 3:
            return Id::kControlShift;
        case 4:
            return Id::kWindows;
        default:
            return std::nullopt;
    }
}

std::optional<int> LockerRadio(std::int32_t locker) {
    switch (locker) {
        case 0:
            return Id::kNoLock;
        case 1:
            return Id::kScrollLock;
        case 2:
            return Id::kCapsLock;
        case 3:
            return Id::kNumLock;
        default:
            return std::nullopt;
    }
}

// The empty result also serves ClickRealism as its check that the level is valid.
std::optional<std::int32_t> IrsPresetSeconds(std::int32_t userExperience) {
    switch (userExperience) {
        case 0:
            return 10;
        case 1:
            return 60;
        case 2:
            return 600;
        default:
            return std::nullopt;
    }
}

// Only exactly 0 is silent, so a negative value reads "Low". 32 is "Low", 33 and 66 are "Medium",
// 67 and 99 are "High", and 100 or more is "Maximum".
std::string VolumeLabel(std::int32_t volumePercent) {
    if (volumePercent == 0) return "No Sound";
    if (volumePercent < 33) return "Low";
    if (volumePercent <= 66) return "Medium";
    if (volumePercent <= 99) return "High";
    return "Maximum";
}

std::string IrsTimeLabel(std::int32_t seconds) {
    char text[32];
    // 60 gives "60s", 61 gives "1m01s" and 600 gives "10m00s".
    if (seconds <= 60)
        std::snprintf(text, sizeof text, "%ds", seconds);
    else
        std::snprintf(text, sizeof text, "%dm%02ds", seconds / 60, seconds % 60);
    return text;
}

std::int32_t SliderPosition(std::int32_t value, std::int32_t min, std::int32_t max) {
    return std::clamp(value, min, max);
}

// The model keeps references, so the record and both remembered values must outlive it.
ConfigurationDialogModel::ConfigurationDialogModel(AircraftOptions& options, std::int32_t& rememberedIrsTimeSeconds,
                                                   std::int32_t& rememberedVolumePercent)
    : m_options(options),
      m_rememberedIrsTimeSeconds(rememberedIrsTimeSeconds),
      m_rememberedVolumePercent(rememberedVolumePercent) {}

void ConfigurationDialogModel::Open(const PreferencesFile& prefs) {
    m_options.Load(prefs);
    ApplyOpeningRules();
}

void ConfigurationDialogModel::ApplyOpeningRules() {
    // The labels show the stored values themselves, also outside the sliders' ranges.
    m_volumeSliderPositionPercent =
        SliderPosition(m_options.panelVolumePercent, kVolumeSliderMinPercent, kVolumeSliderMaxPercent);
    // Built from the stored value, not the clamped position: a stored 20 reads "Low", and a stored
    // 150 reads "Maximum" with the slider at 100.
    m_volumeLabel = VolumeLabel(m_options.panelVolumePercent);
    m_rememberedVolumePercent = m_options.panelVolumePercent;

    m_irsSliderPositionSeconds =
        SliderPosition(m_options.irsAlignmentTimeSeconds, kIrsSliderMinSeconds, kIrsSliderMaxSeconds);
    m_irsLabel = IrsTimeLabel(m_options.irsAlignmentTimeSeconds);
    // The unclamped value is remembered. With 900 stored, the label reads "15m00s" and the slider
    // stands at 600; the next SlidersMoved at 600 sees a difference and changes the label to
    // "10m00s".
    m_rememberedIrsTimeSeconds = m_options.irsAlignmentTimeSeconds;

    // Taken before the switch below can zero the modifier. With Control (2) and a lock key stored,
    // the disabled radios still show Control; taken afterwards, they would show Control-Shift.
    m_checkedModifierRadio = ModifierRadio(m_options.modifier);
    switch (m_options.locker) {
        case 0:
            m_modifierRadiosEnabled = true;
            if (m_options.modifier == 0) m_options.modifier = 3;
            break;
        case 1:
        case 2:
        case 3:
            m_modifierRadiosEnabled = false;
            m_options.modifier = 0;
            break;
        // An unknown lock value leaves the modifier as loaded, even 0, and no lock radio is
        // checked.
        default:
            m_modifierRadiosEnabled = true;
            break;
    }
}

bool ConfigurationDialogModel::ClickUnitSystem(std::int32_t unitSystem) {
    if (!UnitSystemRadio(unitSystem)) return false;
    m_options.unitSystem = unitSystem;
    return true;
}

bool ConfigurationDialogModel::ClickRealism(std::int32_t userExperience) {
    const auto preset = IrsPresetSeconds(userExperience);
    if (!preset) return false;
    m_options.userExperience = userExperience;
    ShowIrsTime(*preset);
    return true;
}

// Option, slider, label and remembered value change together, so a following SlidersMoved at the
// same position finds the label already current.
void ConfigurationDialogModel::ShowIrsTime(std::int32_t seconds) {
    m_options.irsAlignmentTimeSeconds = seconds;
    m_irsSliderPositionSeconds = SliderPosition(seconds, kIrsSliderMinSeconds, kIrsSliderMaxSeconds);
    m_irsLabel = IrsTimeLabel(seconds);
    m_rememberedIrsTimeSeconds = seconds;
}

bool ConfigurationDialogModel::ClickModifier(std::int32_t modifier) {
    // 0 is refused here although ModifierRadio accepts it, since the modifier becomes 0 only
    // through a lock key.
    if (!m_modifierRadiosEnabled || modifier < 1 || modifier > 4) return false;
    m_options.modifier = modifier;
    m_checkedModifierRadio = ModifierRadio(modifier);
    return true;
}

bool ConfigurationDialogModel::ClickLocker(std::int32_t locker) {
    if (locker == 0) {
        m_options.locker = 0;
        m_modifierRadiosEnabled = true;
        // A lock key has already overwritten the earlier choice: Control (2), then Caps Lock, then
        // None ends at 3, not 2. Clicking None when it is already chosen keeps a nonzero modifier.
        if (m_options.modifier == 0) m_options.modifier = 3;
        // Keep the checked radio in step with the value that will be saved.
        m_checkedModifierRadio = ModifierRadio(m_options.modifier);
        return true;
    }
    if (locker < 1 || locker > 3) return false;
    // The checked modifier radio stays as it is; it only becomes disabled.
    m_options.locker = locker;
    m_options.modifier = 0;
    m_modifierRadiosEnabled = false;
    return true;
}

void ConfigurationDialogModel::SetAutoPause(bool ticked) { m_options.autoPause = ticked ? 1 : 0; }

void ConfigurationDialogModel::SetFsuipc(bool ticked) { m_options.fsuipcUsage = ticked ? 1 : 0; }

// Both options are rewritten even if one slider moved, so an out-of-range stored value is replaced
// by its clamped position on the first move of either slider.
void ConfigurationDialogModel::SlidersMoved(std::int32_t volumePositionPercent, std::int32_t irsPositionSeconds) {
    volumePositionPercent = SliderPosition(volumePositionPercent, kVolumeSliderMinPercent, kVolumeSliderMaxPercent);
    irsPositionSeconds = SliderPosition(irsPositionSeconds, kIrsSliderMinSeconds, kIrsSliderMaxSeconds);
    m_volumeSliderPositionPercent = volumePositionPercent;
    m_irsSliderPositionSeconds = irsPositionSeconds;

    m_options.panelVolumePercent = volumePositionPercent;
    // The text is rebuilt only when the position differs from the one last shown.
    if (volumePositionPercent != m_rememberedVolumePercent) {
        m_volumeLabel = VolumeLabel(volumePositionPercent);
        m_rememberedVolumePercent = volumePositionPercent;
    }
    m_options.irsAlignmentTimeSeconds = irsPositionSeconds;
    if (irsPositionSeconds != m_rememberedIrsTimeSeconds) {
        m_irsLabel = IrsTimeLabel(irsPositionSeconds);
        m_rememberedIrsTimeSeconds = irsPositionSeconds;
    }
}

// Returns the handler's own answer, so a modifier radio's id gives false while a lock key is
// chosen.
bool ConfigurationDialogModel::Click(int controlId) {
    switch (controlId) {
        case Id::kMetric:
            return ClickUnitSystem(0);
        case Id::kImperial:
            return ClickUnitSystem(1);
        case Id::kBeginner:
            return ClickRealism(0);
        case Id::kIntermediate:
            return ClickRealism(1);
        case Id::kExpert:
            return ClickRealism(2);
        case Id::kShift:
            return ClickModifier(1);
        case Id::kControl:
            return ClickModifier(2);
        case Id::kControlShift:
            return ClickModifier(3);
        case Id::kWindows:
            return ClickModifier(4);
        case Id::kNoLock:
            return ClickLocker(0);
        case Id::kScrollLock:
            return ClickLocker(1);
        case Id::kCapsLock:
            return ClickLocker(2);
        case Id::kNumLock:
            return ClickLocker(3);
        case Id::kAutoPause:
            // The new state is the opposite of the stored one, and any nonzero value counts as
            // ticked: a stored 5 becomes 0, and the next click stores 1.
            SetAutoPause(!AutoPauseTicked());
            return true;
        case Id::kFsuipc:
            SetFsuipc(!FsuipcTicked());
            return true;
        default:
            return false;
    }
}

// Saving does not alter the option record, so after a failure the choices are still there for
// another try.
bool ConfigurationDialogModel::Ok(const PreferencesFile& prefs, fs::SaveFailure* failure) const {
    return m_options.Save(prefs, failure);
}

// Static because it needs none of the dialog's state; choices not yet saved by Ok are neither
// written nor dropped.
bool ConfigurationDialogModel::ColdAndDark(const PreferencesFile& prefs, fs::SaveFailure* failure) {
    return prefs.WriteColdAndDark(failure);
}

}  // namespace quorvane::config
