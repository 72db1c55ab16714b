// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/options/ConfigurationRules.h"
#include "QuorvaneConfig/options/PreferencesFile.h"

#include "tests/support/FaultInjection.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane::config {
namespace {

using test::TempDir;
using cc = ConfigurationDialogModel;

// Checks the rules of the configuration dialog, first the plain functions that turn values into
// radios, labels and presets, then the dialog model over a temporary preferences file. Open loads
// the file into the shared options, clicks and slider moves change those options at once, and Ok
// writes them back. Changes stay in memory until Ok, while ColdAndDark writes its own request
// straight to the file. Most dialog tests therefore open first, act, then look at the options, the
// model's display state and the stored file.
TEST(ConfigurationRadios, ValueToRadio) {
    struct Case {
        std::int32_t value;
        std::optional<int> unit, realism, modifier, locker;
    };
    // An empty optional means that no radio of the group is checked. For the modifier, both 0 and
    // 3 show Control+Shift, so the radio alone does not tell which of the two is stored.
    const Case cases[] = {
        {0, cc::kMetric, cc::kBeginner, cc::kControlShift, cc::kNoLock},
        {1, cc::kImperial, cc::kIntermediate, cc::kShift, cc::kScrollLock},
        {2, std::nullopt, cc::kExpert, cc::kControl, cc::kCapsLock},
        {3, std::nullopt, std::nullopt, cc::kControlShift, cc::kNumLock},
        {4, std::nullopt, std::nullopt, cc::kWindows, std::nullopt},
        {5, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {-1, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {7, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnitSystemRadio(c.value), c.unit) << c.value;
        EXPECT_EQ(UserExperienceRadio(c.value), c.realism) << c.value;
        EXPECT_EQ(ModifierRadio(c.value), c.modifier) << c.value;
        EXPECT_EQ(LockerRadio(c.value), c.locker) << c.value;
    }
    EXPECT_TRUE(CheckBoxTicked(1));
    // Ticked means non-zero, not just 1, so negative values tick the box too.
    EXPECT_TRUE(CheckBoxTicked(-5));
    EXPECT_FALSE(CheckBoxTicked(0));
}

TEST(ConfigurationLabels, Volume) {
    // The rows sit on the edges of the bands: 0 alone is silent, 1 to 32 is low, 33 to 66 medium,
    // 67 to 99 high, and 100 or more maximum. Negative values read "Low", not "No Sound". The
    // smallest 32-bit value is written as a subtraction because 2147483648 does not fit in an int.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "No Sound"},
        {1, "Low"},
        {32, "Low"},
        {33, "Medium"},
        {66, "Medium"},
        {67, "High"},
        {99, "High"},
        {100, "Maximum"},
        {250, "Maximum"},
        {-1, "Low"},
        {-2147483647 - 1, "Low"},
        {2147483647, "Maximum"},
    };
    for (const auto& [volume, label] : cases) EXPECT_EQ(VolumeLabel(volume), label) << volume;
}

TEST(ConfigurationLabels, IrsTime) {
    // Values up to 60, negatives included, are shown as plain seconds. From 61 on they split into
    // minutes and two-digit seconds: 125 is 2 * 60 + 5 and gives "2m05s", and 2147483647 is
    // 35791394 * 60 + 7.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0s"},
        {10, "10s"},
        {45, "45s"},
        {60, "60s"},
        {61, "1m01s"},
        {125, "2m05s"},
        {600, "10m00s"},
        {900, "15m00s"},
        {-5, "-5s"},
        {3599, "59m59s"},
        {2147483647, "35791394m07s"},
        {-2147483647 - 1, "-2147483648s"},
    };
    for (const auto& [seconds, label] : cases) EXPECT_EQ(IrsTimeLabel(seconds), label) << seconds;
}

TEST(ConfigurationPresets, RealismSetsIrsTime) {
    EXPECT_EQ(IrsPresetSeconds(0), 10);
    EXPECT_EQ(IrsPresetSeconds(1), 60);
    EXPECT_EQ(IrsPresetSeconds(2), 600);
    // A level without a preset gives an empty result rather than some default time.
    EXPECT_EQ(IrsPresetSeconds(3), std::nullopt);
}

// The dialog over a temporary preferences file, with the process-wide remembered values.
class ConfigurationDialog : public ::testing::Test {
protected:
    // The model works on the fixture's own options and remembered values, so a test sees the
    // effect of a click directly in those members.
    ConfigurationDialog() : prefs(dir / "Prefs.cfg"), dialog(options, rememberedIrs, rememberedVolume) {}

    // Replaces the whole file, so keys left out of the text load as their fallbacks.
    void OpenWith(const std::string& common) {
        dir.Write("Prefs.cfg", "[Common]\r\n" + common);
        dialog.Open(prefs);
    }
    // Loads into a fresh object, so the result reflects the file and not the live options.
    // PushbackType cannot be checked this way because Load does not read it.
    AircraftOptions Saved() {
        AircraftOptions saved;
        saved.Load(prefs);
        return saved;
    }

    // Members are built in this order, and the constructor relies on it: prefs needs the folder,
    // and dialog needs the options and both remembered values.
    TempDir dir;
    PreferencesFile prefs;
    AircraftOptions options;
    std::int32_t rememberedIrs = kNoRememberedLabelValue;
    std::int32_t rememberedVolume = kNoRememberedLabelValue;
    ConfigurationDialogModel dialog;
};

TEST_F(ConfigurationDialog, OpeningWithoutAFile) {
    dialog.Open(prefs);
    EXPECT_EQ(dialog.CheckedUnitRadio(), cc::kMetric);
    EXPECT_EQ(dialog.CheckedPushbackRadio(), cc::kPushbackStandard);
    EXPECT_EQ(dialog.CheckedRealismRadio(), cc::kIntermediate);
    EXPECT_EQ(dialog.VolumeSliderPositionPercent(), 100);
    EXPECT_EQ(dialog.VolumeLabelText(), "Maximum");
    EXPECT_EQ(dialog.IrsSliderPositionSeconds(), 60);
    EXPECT_EQ(dialog.IrsLabelText(), "60s");
    EXPECT_EQ(dialog.CheckedModifierRadio(), cc::kControlShift);
    // The fallback Locker=1 is a lock key, and a chosen lock key turns the modifier radios off.
    EXPECT_FALSE(dialog.ModifierRadiosEnabled());
    EXPECT_EQ(dialog.CheckedLockRadio(), cc::kScrollLock);
    EXPECT_FALSE(dialog.AutoPauseTicked());
    EXPECT_FALSE(dialog.FsuipcTicked());
    // Opening already replaces the remembered values, before any slider moves.
    EXPECT_EQ(rememberedVolume, 100);
    EXPECT_EQ(rememberedIrs, 60);

    ASSERT_TRUE(dialog.Ok(prefs));
    EXPECT_EQ(dir.Read("Prefs.cfg"),
              "[Common]\r\nUnitSystem=0\r\nPushbackType=0\r\nUserExperience=1\r\nPanelVolume=100\r\n"
              "IRSAlignmentTime=60\r\nModifier=0\r\nLocker=1\r\nAutoPause=0\r\nFsuipcUsage=0\r\nFMGCSaveMode=0\r\n");
}

TEST_F(ConfigurationDialog, LockerAndModifierRulesAtOpening) {
    struct Case {
        const char* file;
        std::int32_t modifier;
        bool enabled;
        std::optional<int> checkedModifier, checkedLock;
    };
    // With Locker=0 a modifier of 0 is raised to 3, and other values stay, even 9. With a lock
    // key, 1 to 3, the modifier in the options becomes 0 while the radio still shows the stored
    // one: Locker=2 with Modifier=4 gives 0 with Windows checked. A locker outside 0 to 3 triggers
    // neither rule, so the modifier is kept, even 0, and the radios stay enabled.
    const Case cases[] = {
        {"Locker=0\r\nModifier=0\r\n", 3, true, cc::kControlShift, cc::kNoLock},
        {"Locker=0\r\nModifier=2\r\n", 2, true, cc::kControl, cc::kNoLock},
        {"Locker=0\r\nModifier=9\r\n", 9, true, std::nullopt, cc::kNoLock},
        {"Locker=2\r\nModifier=4\r\n", 0, false, cc::kWindows, cc::kCapsLock},
        {"Locker=3\r\nModifier=1\r\n", 0, false, cc::kShift, cc::kNumLock},
        {"Locker=7\r\nModifier=0\r\n", 0, true, cc::kControlShift, std::nullopt},
        {"Locker=-1\r\nModifier=4\r\n", 4, true, cc::kWindows, std::nullopt},
    };
    // The same dialog is opened again for each row, so state left by the previous row must not
    // leak into the next.
    for (const auto& c : cases) {
        OpenWith(c.file);
        EXPECT_EQ(options.modifier, c.modifier) << c.file;
        EXPECT_EQ(dialog.ModifierRadiosEnabled(), c.enabled) << c.file;
        EXPECT_EQ(dialog.CheckedModifierRadio(), c.checkedModifier) << c.file;
        EXPECT_EQ(dialog.CheckedLockRadio(), c.checkedLock) << c.file;
    }
}

TEST_F(ConfigurationDialog, NoLockWithNoModifierSavesControlShift) {
    OpenWith("Locker=0\r\nModifier=0\r\n");
    // No click is needed: opening changed the modifier from 0 to 3, and Ok stores that change.
    ASSERT_TRUE(dialog.Ok(prefs));
    EXPECT_EQ(Saved().modifier, 3);
    EXPECT_EQ(Saved().locker, 0);
}

TEST_F(ConfigurationDialog, LockKeyClickDisablesModifiersAndWritesOnlyOnOk) {
    OpenWith("Locker=0\r\nModifier=2\r\n");
    const std::string before = dir.Read("Prefs.cfg");
    ASSERT_TRUE(dialog.Click(cc::kCapsLock));
    EXPECT_EQ(options.locker, 2);
    EXPECT_EQ(options.modifier, 0);
    EXPECT_FALSE(dialog.ModifierRadiosEnabled());
    EXPECT_EQ(dialog.CheckedModifierRadio(), cc::kControl);  // stays checked, only disabled
    EXPECT_EQ(dir.Read("Prefs.cfg"), before);

    // A disabled radio cannot be clicked.
    EXPECT_FALSE(dialog.Click(cc::kShift));
    // The refused click must not put a modifier back beside the chosen lock key.
    EXPECT_EQ(options.modifier, 0);

    ASSERT_TRUE(dialog.Ok(prefs));
    EXPECT_EQ(Saved().locker, 2);
    EXPECT_EQ(Saved().modifier, 0);
}

TEST_F(ConfigurationDialog, NoneAfterALockKeyBringsControlShift) {
    OpenWith("Locker=0\r\nModifier=1\r\n");
    // This click sets the modifier to 0, so the earlier choice of 1 is lost and None falls back to
    // 3.
    dialog.Click(cc::kScrollLock);
    ASSERT_TRUE(dialog.Click(cc::kNoLock));
    EXPECT_EQ(options.locker, 0);
    EXPECT_EQ(options.modifier, 3);
    EXPECT_TRUE(dialog.ModifierRadiosEnabled());
    EXPECT_EQ(dialog.CheckedModifierRadio(), cc::kControlShift);

    // None again keeps a chosen modifier.
    ASSERT_TRUE(dialog.Click(cc::kWindows));
    EXPECT_EQ(options.modifier, 4);
    // The modifier is 4 and not 0 here, so None has nothing to fill in.
    ASSERT_TRUE(dialog.Click(cc::kNoLock));
    EXPECT_EQ(options.modifier, 4);
    EXPECT_EQ(dialog.CheckedModifierRadio(), cc::kWindows);
}

TEST_F(ConfigurationDialog, ModifierRadios) {
    OpenWith("Locker=0\r\nModifier=3\r\n");
    // No radio stands for 0. That value comes from the file or from choosing a lock key.
    const std::pair<int, std::int32_t> clicks[] = {
        {cc::kShift, 1}, {cc::kControl, 2}, {cc::kControlShift, 3}, {cc::kWindows, 4}};
    for (const auto& [id, value] : clicks) {
        ASSERT_TRUE(dialog.Click(id));
        EXPECT_EQ(options.modifier, value);
        EXPECT_EQ(dialog.CheckedModifierRadio(), id);
    }
    // Values outside 1 to 4 are refused, and the 4 set by the last click of the loop stays.
    EXPECT_FALSE(dialog.ClickModifier(0));
    EXPECT_FALSE(dialog.ClickModifier(5));
    EXPECT_EQ(options.modifier, 4);
}

TEST_F(ConfigurationDialog, RealismRadiosSetTheirIrsPreset) {
    dialog.Open(prefs);
    // SlidersMoved takes both positions, so the current volume is passed back to move only the
    // time.
    dialog.SlidersMoved(dialog.VolumeSliderPositionPercent(), 120);
    EXPECT_EQ(dialog.IrsLabelText(), "2m00s");
    ASSERT_TRUE(dialog.Click(cc::kExpert));
    EXPECT_EQ(options.userExperience, 2);
    EXPECT_EQ(options.irsAlignmentTimeSeconds, 600);
    EXPECT_EQ(dialog.IrsSliderPositionSeconds(), 600);
    EXPECT_EQ(dialog.IrsLabelText(), "10m00s");
    EXPECT_EQ(rememberedIrs, 600);
    ASSERT_TRUE(dialog.Click(cc::kBeginner));
    EXPECT_EQ(options.irsAlignmentTimeSeconds, 10);
    EXPECT_EQ(dialog.IrsLabelText(), "10s");
    // The radio already checked applies its preset again.
    dialog.SlidersMoved(dialog.VolumeSliderPositionPercent(), 300);
    // Moving the slider to 300 leaves Beginner checked, so the preset has to follow the click
    // itself and not a change of radio.
    ASSERT_TRUE(dialog.Click(cc::kBeginner));
    EXPECT_EQ(options.irsAlignmentTimeSeconds, 10);
    EXPECT_EQ(dialog.IrsSliderPositionSeconds(), 10);
    ASSERT_TRUE(dialog.Click(cc::kIntermediate));
    EXPECT_EQ(options.irsAlignmentTimeSeconds, 60);
    EXPECT_EQ(dialog.IrsLabelText(), "60s");
    EXPECT_FALSE(dialog.ClickRealism(3));
    EXPECT_EQ(options.userExperience, 1);
}

TEST_F(ConfigurationDialog, OpeningLeavesIrsTimeAlone) {
    // The preset for level 2 would be 600. The stored 45 survives because presets apply on a
    // click, not on opening.
    OpenWith("UserExperience=2\r\nIRSAlignmentTime=45\r\n");
    EXPECT_EQ(options.irsAlignmentTimeSeconds, 45);
    EXPECT_EQ(dialog.IrsLabelText(), "45s");
}

TEST_F(ConfigurationDialog, StoredValuesOutsideTheSliderRanges) {
    // Only the slider positions are clamped, to 0 to 600 seconds and 0 to 100 percent. The
    // options, labels and remembered values keep what was stored, so 900 sits at 600 but reads
    // "15m00s".
    OpenWith("IRSAlignmentTime=900\r\nPanelVolume=-20\r\n");
    EXPECT_EQ(dialog.IrsSliderPositionSeconds(), 600);
    EXPECT_EQ(dialog.IrsLabelText(), "15m00s");
    EXPECT_EQ(dialog.VolumeSliderPositionPercent(), 0);
    EXPECT_EQ(dialog.VolumeLabelText(), "Low");
    EXPECT_EQ(rememberedIrs, 900);
    EXPECT_EQ(rememberedVolume, -20);

    // Ok without touching a slider keeps them.
    ASSERT_TRUE(dialog.Ok(prefs));
    EXPECT_EQ(Saved().irsAlignmentTimeSeconds, 900);
    EXPECT_EQ(Saved().panelVolumePercent, -20);

    // Moving either slider reads both.
    dialog.Open(prefs);
    // The time slider reports its clamped position of 600, so moving just the volume also replaces
    // the stored 900.
    dialog.SlidersMoved(50, dialog.IrsSliderPositionSeconds());
    EXPECT_EQ(options.panelVolumePercent, 50);
    EXPECT_EQ(options.irsAlignmentTimeSeconds, 600);
    EXPECT_EQ(dialog.IrsLabelText(), "10m00s");
    EXPECT_EQ(dialog.VolumeLabelText(), "Medium");
    ASSERT_TRUE(dialog.Ok(prefs));
    EXPECT_EQ(Saved().irsAlignmentTimeSeconds, 600);
}

TEST_F(ConfigurationDialog, SliderPositionsAreClampedAndRemembered) {
    dialog.Open(prefs);
    // The first pair is the raw input and the second what must be stored after clamping. For
    // example, 150 and 9000 become 100 and 600. A slider at -3 becomes 0 and reads "No Sound",
    // unlike a negative volume loaded from the file, which reads "Low".
    const struct {
        std::int32_t volume, irs;
        std::int32_t volumeSet, irsSet;
        const char* volumeLabel;
        const char* irsLabel;
    } moves[] = {
        {0, 0, 0, 0, "No Sound", "0s"},
        {33, 61, 33, 61, "Medium", "1m01s"},
        {150, 9000, 100, 600, "Maximum", "10m00s"},
        {-3, -3, 0, 0, "No Sound", "0s"},
        {67, 125, 67, 125, "High", "2m05s"},
    };
    for (const auto& m : moves) {
        dialog.SlidersMoved(m.volume, m.irs);
        EXPECT_EQ(options.panelVolumePercent, m.volumeSet);
        EXPECT_EQ(options.irsAlignmentTimeSeconds, m.irsSet);
        EXPECT_EQ(dialog.VolumeSliderPositionPercent(), m.volumeSet);
        EXPECT_EQ(dialog.IrsSliderPositionSeconds(), m.irsSet);
        EXPECT_EQ(dialog.VolumeLabelText(), m.volumeLabel);
        EXPECT_EQ(dialog.IrsLabelText(), m.irsLabel);
        EXPECT_EQ(rememberedVolume, m.volumeSet);
        EXPECT_EQ(rememberedIrs, m.irsSet);
    }
}

TEST_F(ConfigurationDialog, CheckBoxesAndUnitRadios) {
    OpenWith("AutoPause=5\r\nFsuipcUsage=0\r\nUnitSystem=7\r\n");
    EXPECT_TRUE(dialog.AutoPauseTicked());
    EXPECT_EQ(dialog.CheckedUnitRadio(), std::nullopt);
    // A click toggles between ticked and not ticked, so 5 becomes 0 and the next click gives 1.
    // The old 5 does not come back.
    ASSERT_TRUE(dialog.Click(cc::kAutoPause));
    EXPECT_EQ(options.autoPause, 0);
    ASSERT_TRUE(dialog.Click(cc::kAutoPause));
    EXPECT_EQ(options.autoPause, 1);
    ASSERT_TRUE(dialog.Click(cc::kFsuipc));
    EXPECT_EQ(options.fsuipcUsage, 1);
    ASSERT_TRUE(dialog.Click(cc::kImperial));
    EXPECT_EQ(options.unitSystem, 1);
    EXPECT_EQ(dialog.CheckedUnitRadio(), cc::kImperial);
    ASSERT_TRUE(dialog.Click(cc::kMetric));
    EXPECT_EQ(options.unitSystem, 0);
    EXPECT_FALSE(dialog.ClickUnitSystem(2));
    EXPECT_EQ(options.unitSystem, 0);
    // Click reports false for the buttons and the pushback radios as well as for id 0, so a caller
    // has to handle Ok and Cancel itself.
    for (int id :
         std::initializer_list<int>{cc::kOk, cc::kCancel, cc::kColdAndDark, cc::kPushbackStandard, cc::kPushbackPpu, 0})
        EXPECT_FALSE(dialog.Click(id)) << id;
}

TEST_F(ConfigurationDialog, UntouchedValuesAreSavedBackUnchanged) {
    // Several of these values match no radio. Ok must carry them through instead of replacing them
    // with the nearest valid choice.
    OpenWith("UnitSystem=7\r\nUserExperience=9\r\nFMGCSaveMode=2\r\nPushbackType=1\r\nAutoPause=5\r\n");
    ASSERT_TRUE(dialog.Ok(prefs));
    const AircraftOptions saved = Saved();
    EXPECT_EQ(saved.unitSystem, 7);
    EXPECT_EQ(saved.userExperience, 9);
    EXPECT_EQ(saved.fmgcSaveMode, 2);
    EXPECT_EQ(saved.autoPause, 5);
    // Looks at the raw text, since Saved() would show 0 for this key whatever the file held.
    EXPECT_NE(dir.Read("Prefs.cfg").find("PushbackType=0\r\n"), std::string::npos);
}

TEST_F(ConfigurationDialog, ColdAndDarkThenCancelLeavesOnlyTheRequest) {
    OpenWith("UnitSystem=1\r\n");
    // This changes only the options in memory, so UnitSystem=1 must still be in the file after the
    // cold and dark request.
    dialog.Click(cc::kMetric);
    ASSERT_TRUE(ConfigurationDialogModel::ColdAndDark(prefs));
    // Cancel: nothing else is written.
    EXPECT_EQ(dir.Read("Prefs.cfg"), "[Common]\r\nUnitSystem=1\r\nColdAndDark=1\r\n");
}

TEST_F(ConfigurationDialog, EachOpeningReloadsTheFile) {
    dialog.Open(prefs);
    dialog.Click(cc::kImperial);
    dialog.Click(cc::kNumLock);
    // Nothing was saved and no file exists, so the fallbacks 0 and 1 replace the clicked values.
    dialog.Open(prefs);  // the earlier opening was cancelled
    EXPECT_EQ(options.unitSystem, 0);
    EXPECT_EQ(options.locker, 1);
}

TEST_F(ConfigurationDialog, FailedOkIsReported) {
    dialog.Open(prefs);
    // Declared after Open and kept to the end of the test, so the fault covers both ways of
    // writing.
    test::ScopedFaults faults;
    faults.failRename = true;
    EXPECT_FALSE(dialog.Ok(prefs));
    EXPECT_FALSE(ConfigurationDialogModel::ColdAndDark(prefs));
}

}  // namespace
}  // namespace quorvane::config
