#include "QuorvaneConfig/options/ConfigurationRules.h"

#include "QuorvaneConfig/options/PreferencesFile.h"

#include <algorithm>
#include <cstdio>

namespace quorvane::config {

namespace cc = config_control;

std::optional<int> UnitSystemRadio(std::int32_t unitSystem) {
    switch (unitSystem) {
        case 0:
            return cc::kMetric;
        case 1:
            return cc::kImperial;
        default:
            return std::nullopt;
    }
}

std::optional<int> UserExperienceRadio(std::int32_t userExperience) {
    switch (userExperience) {
        case 0:
            return cc::kBeginner;
        case 1:
            return cc::kIntermediate;
        case 2:
            return cc::kExpert;
        default:
            return std::nullopt;
    }
}

std::optional<int> ModifierRadio(std::int32_t modifier) {
    switch (modifier) {
        case 1:
            return cc::kShift;
        case 2:
            return cc::kControl;
        case 0:  // no modifier pairs with a lock key; Control-Shift is what None brings back
        case 3:
            return cc::kControlShift;
        case 4:
            return cc::kWindows;
        default:
            return std::nullopt;
    }
}

std::optional<int> LockerRadio(std::int32_t locker) {
    switch (locker) {
        case 0:
            return cc::kNoLock;
        case 1:
            return cc::kScrollLock;
        case 2:
            return cc::kCapsLock;
        case 3:
            return cc::kNumLock;
        default:
            return std::nullopt;
    }
}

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

std::string VolumeLabel(std::int32_t volume) {
    if (volume == 0) return "No Sound";
    if (volume < 33) return "Low";
    if (volume <= 66) return "Medium";
    if (volume <= 99) return "High";
    return "Maximum";
}

std::string IrsTimeLabel(std::int32_t seconds) {
    char text[32];
    if (seconds <= 60)
        std::snprintf(text, sizeof text, "%ds", seconds);
    else
        std::snprintf(text, sizeof text, "%dm%02ds", seconds / 60, seconds % 60);
    return text;
}

std::int32_t SliderPosition(std::int32_t value, std::int32_t min, std::int32_t max) {
    return std::clamp(value, min, max);
}

ConfigurationDialogModel::ConfigurationDialogModel(AircraftOptions& options, std::int32_t& rememberedIrsTimeSeconds,
                                                   std::int32_t& rememberedVolume)
    : options_(options), rememberedIrsTime_(rememberedIrsTimeSeconds), rememberedVolume_(rememberedVolume) {}

void ConfigurationDialogModel::Open(const PreferencesFile& prefs) {
    options_.Load(prefs);
    ApplyOpeningRules();
}

void ConfigurationDialogModel::ApplyOpeningRules() {
    // The labels show the stored values themselves, also outside the sliders' ranges.
    volumeSliderPosition_ = SliderPosition(options_.PanelVolume, kVolumeSliderMin, kVolumeSliderMax);
    volumeLabel_ = VolumeLabel(options_.PanelVolume);
    rememberedVolume_ = options_.PanelVolume;

    irsSliderPosition_ = SliderPosition(options_.IRSAlignmentTime, kIrsSliderMinSeconds, kIrsSliderMaxSeconds);
    irsLabel_ = IrsTimeLabel(options_.IRSAlignmentTime);
    rememberedIrsTime_ = options_.IRSAlignmentTime;

    checkedModifierRadio_ = ModifierRadio(options_.Modifier);
    switch (options_.Locker) {
        case 0:
            modifierRadiosEnabled_ = true;
            if (options_.Modifier == 0) options_.Modifier = 3;
            break;
        case 1:
        case 2:
        case 3:
            modifierRadiosEnabled_ = false;
            options_.Modifier = 0;
            break;
        default:
            modifierRadiosEnabled_ = true;
            break;
    }
}

bool ConfigurationDialogModel::ClickUnitSystem(std::int32_t unitSystem) {
    if (!UnitSystemRadio(unitSystem)) return false;
    options_.UnitSystem = unitSystem;
    return true;
}

bool ConfigurationDialogModel::ClickRealism(std::int32_t userExperience) {
    const auto preset = IrsPresetSeconds(userExperience);
    if (!preset) return false;
    options_.UserExperience = userExperience;
    ShowIrsTime(*preset);
    return true;
}

void ConfigurationDialogModel::ShowIrsTime(std::int32_t seconds) {
    options_.IRSAlignmentTime = seconds;
    irsSliderPosition_ = SliderPosition(seconds, kIrsSliderMinSeconds, kIrsSliderMaxSeconds);
    irsLabel_ = IrsTimeLabel(seconds);
    rememberedIrsTime_ = seconds;
}

bool ConfigurationDialogModel::ClickModifier(std::int32_t modifier) {
    if (!modifierRadiosEnabled_ || modifier < 1 || modifier > 4) return false;
    options_.Modifier = modifier;
    checkedModifierRadio_ = ModifierRadio(modifier);
    return true;
}

bool ConfigurationDialogModel::ClickLocker(std::int32_t locker) {
    if (locker == 0) {
        options_.Locker = 0;
        modifierRadiosEnabled_ = true;
        if (options_.Modifier == 0) options_.Modifier = 3;
        // Keep the checked radio in step with the value that will be saved.
        checkedModifierRadio_ = ModifierRadio(options_.Modifier);
        return true;
    }
    if (locker < 1 || locker > 3) return false;
    // The checked modifier radio stays as it is; it only becomes disabled.
    options_.Locker = locker;
    options_.Modifier = 0;
    modifierRadiosEnabled_ = false;
    return true;
}

void ConfigurationDialogModel::SetAutoPause(bool ticked) { options_.AutoPause = ticked ? 1 : 0; }

void ConfigurationDialogModel::SetFsuipc(bool ticked) { options_.FsuipcUsage = ticked ? 1 : 0; }

void ConfigurationDialogModel::SlidersMoved(std::int32_t volumePosition, std::int32_t irsPositionSeconds) {
    volumePosition = SliderPosition(volumePosition, kVolumeSliderMin, kVolumeSliderMax);
    irsPositionSeconds = SliderPosition(irsPositionSeconds, kIrsSliderMinSeconds, kIrsSliderMaxSeconds);
    volumeSliderPosition_ = volumePosition;
    irsSliderPosition_ = irsPositionSeconds;

    options_.PanelVolume = volumePosition;
    if (volumePosition != rememberedVolume_) {
        volumeLabel_ = VolumeLabel(volumePosition);
        rememberedVolume_ = volumePosition;
    }
    options_.IRSAlignmentTime = irsPositionSeconds;
    if (irsPositionSeconds != rememberedIrsTime_) {
        irsLabel_ = IrsTimeLabel(irsPositionSeconds);
        rememberedIrsTime_ = irsPositionSeconds;
    }
}

bool ConfigurationDialogModel::Click(int controlId) {
    switch (controlId) {
        case cc::kMetric:
            return ClickUnitSystem(0);
        case cc::kImperial:
            return ClickUnitSystem(1);
        case cc::kBeginner:
            return ClickRealism(0);
        case cc::kIntermediate:
            return ClickRealism(1);
        case cc::kExpert:
            return ClickRealism(2);
        case cc::kShift:
            return ClickModifier(1);
        case cc::kControl:
            return ClickModifier(2);
        case cc::kControlShift:
            return ClickModifier(3);
        case cc::kWindows:
            return ClickModifier(4);
        case cc::kNoLock:
            return ClickLocker(0);
        case cc::kScrollLock:
            return ClickLocker(1);
        case cc::kCapsLock:
            return ClickLocker(2);
        case cc::kNumLock:
            return ClickLocker(3);
        case cc::kAutoPause:
            SetAutoPause(!AutoPauseTicked());
            return true;
        case cc::kFsuipc:
            SetFsuipc(!FsuipcTicked());
            return true;
        default:
            return false;
    }
}

bool ConfigurationDialogModel::Ok(const PreferencesFile& prefs, fs::SaveFailure* failure) const {
    return options_.Save(prefs, failure);
}

bool ConfigurationDialogModel::ColdAndDark(const PreferencesFile& prefs, fs::SaveFailure* failure) {
    return prefs.WriteColdAndDark(failure);
}

}  // namespace quorvane::config
