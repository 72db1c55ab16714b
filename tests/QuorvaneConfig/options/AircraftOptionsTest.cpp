// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/options/AircraftOptions.h"
#include "QuorvaneConfig/options/PreferencesFile.h"

#include "tests/support/FaultInjection.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane::config {
namespace {

using test::TempDir;

// Checks how the aircraft options move between memory and the [Common] section of a preferences
// file. Tests that touch a file use a temporary folder of their own, load or save through a
// PreferencesFile, then compare fields or the exact bytes on disk. The text here is what saving
// untouched options must produce, so it fixes the key order, the fallback values and the CRLF
// endings for the tests that share it.
constexpr char kDefaultsSaved[] =
    "[Common]\r\nUnitSystem=0\r\nPushbackType=0\r\nUserExperience=1\r\nPanelVolume=100\r\nIRSAlignmentTime=60\r\n"
    "Modifier=0\r\nLocker=1\r\nAutoPause=0\r\nFsuipcUsage=0\r\nFMGCSaveMode=0\r\n";

TEST(AircraftOptions, InitialValuesAreTheFallbacks) {
    const AircraftOptions o;
    EXPECT_EQ(o.unitSystem, 0);
    EXPECT_EQ(o.pushbackType, 0);
    EXPECT_EQ(o.userExperience, 1);
    EXPECT_EQ(o.panelVolumePercent, 100);
    EXPECT_EQ(o.irsAlignmentTimeSeconds, 60);
    EXPECT_EQ(o.modifier, 0);
    EXPECT_EQ(o.locker, 1);
    EXPECT_EQ(o.autoPause, 0);
    EXPECT_EQ(o.fsuipcUsage, 0);
    EXPECT_EQ(o.fmgcSaveMode, 0);
}

TEST(AircraftOptions, NoFileLoadsTheFallbacks) {
    TempDir dir;
    AircraftOptions o;
    // Starting away from the fallbacks shows that Load overwrites old values even when there is no
    // file to read.
    o.unitSystem = 5;
    o.locker = 9;
    o.Load(PreferencesFile(dir / "Prefs.cfg"));
    EXPECT_EQ(o, AircraftOptions{});
}

TEST(AircraftOptions, LoadsEveryKeyAndNeverPushbackType) {
    TempDir dir;
    // Names match in any case, and a number is read up to its first non-digit, so " 42abc" gives
    // 42. A stored -9999 counts as missing and gives the fallback 60. PushbackType=1 is ignored
    // and the field stays 0.
    dir.Write("Prefs.cfg",
              "[COMMON]\r\nunitsystem=1\r\nPushbackType=1\r\nUserExperience=2\r\nPanelVolume= 42abc\r\n"
              "IRSAlignmentTime=-9999\r\nModifier=4\r\nLocker=0\r\nautopause=1\r\nFsuipcUsage=7\r\n"
              "FMGCSaveMode=2\r\n");
    AircraftOptions o;
    o.Load(PreferencesFile(dir / "Prefs.cfg"));
    EXPECT_EQ(o.unitSystem, 1);
    EXPECT_EQ(o.pushbackType, 0);
    EXPECT_EQ(o.userExperience, 2);
    EXPECT_EQ(o.panelVolumePercent, 42);
    EXPECT_EQ(o.irsAlignmentTimeSeconds, 60);
    EXPECT_EQ(o.modifier, 4);
    EXPECT_EQ(o.locker, 0);
    EXPECT_EQ(o.autoPause, 1);
    EXPECT_EQ(o.fsuipcUsage, 7);
    EXPECT_EQ(o.fmgcSaveMode, 2);
}

TEST(AircraftOptions, UndefinedTextReadsAsTheFallback) {
    TempDir dir;
    // Text without a leading number and an empty value are treated like a missing key.
    dir.Write("Prefs.cfg", "[Common]\r\nUnitSystem=<UNDEFINED>\r\nPanelVolume=abc\r\nUserExperience=\r\n");
    AircraftOptions o;
    o.Load(PreferencesFile(dir / "Prefs.cfg"));
    EXPECT_EQ(o.unitSystem, 0);
    EXPECT_EQ(o.panelVolumePercent, 100);
    EXPECT_EQ(o.userExperience, 1);
}

TEST(AircraftOptions, SaveIntoANewFileWritesTheTenInOrder) {
    TempDir dir;
    const PreferencesFile prefs(dir / "Prefs.cfg");
    ASSERT_TRUE(AircraftOptions{}.Save(prefs));
    EXPECT_EQ(dir.Read("Prefs.cfg"), kDefaultsSaved);

    // Keys then follow in a section of their own after Common.
    ASSERT_TRUE(prefs.WriteKeys(DefaultCommandTable()));
    const std::string text = dir.Read("Prefs.cfg");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // file begins with this text.
    EXPECT_EQ(text.rfind(std::string(kDefaultsSaved) + "[Keys]\r\nCommand.00-Modifier=3\r\nCommand.00-Key=20\r\n"
                                                       "Command.01-Modifier=3\r\n",
                         0),
              0u);
    EXPECT_TRUE(text.ends_with("Command.90-Modifier=0\r\nCommand.90-Key=0\r\n"));
}

TEST(AircraftOptions, SaveKeepsOtherSectionsAndLines) {
    TempDir dir;
    dir.Write("Prefs.cfg",
              "; kept\r\n[Keys]\r\nCommand.00-Key=5\r\n\r\n[Common]\r\nPanelVolume=42abc\r\nPushbackType=1\r\n"
              "Extra=x\r\n\r\n[Gauges]\r\nA=1\r\n");
    const PreferencesFile prefs(dir / "Prefs.cfg");
    AircraftOptions o;
    o.Load(prefs);
    // A negative value is written as it stands. The other differences come from loading first:
    // 42abc was read as 42, and PushbackType, which is not loaded, goes back as 0. Existing keys
    // keep their lines, while missing ones are added after Extra=x, ahead of the blank line before
    // [Gauges].
    o.fmgcSaveMode = -3;
    ASSERT_TRUE(o.Save(prefs));
    EXPECT_EQ(dir.Read("Prefs.cfg"),
              "; kept\r\n[Keys]\r\nCommand.00-Key=5\r\n\r\n[Common]\r\nPanelVolume=42\r\nPushbackType=0\r\n"
              "Extra=x\r\nUnitSystem=0\r\nUserExperience=1\r\nIRSAlignmentTime=60\r\nModifier=0\r\nLocker=1\r\n"
              "AutoPause=0\r\nFsuipcUsage=0\r\nFMGCSaveMode=-3\r\n\r\n[Gauges]\r\nA=1\r\n");
}

TEST(AircraftOptions, ValuesOutsideTheirSetsAreCarried) {
    TempDir dir;
    // Load and Save must not clamp these, or saving would alter settings the user had not touched.
    dir.Write("Prefs.cfg", "[Common]\r\nUnitSystem=7\r\nLocker=9\r\nModifier=-4\r\nFMGCSaveMode=2\r\n");
    const PreferencesFile prefs(dir / "Prefs.cfg");
    AircraftOptions o;
    o.Load(prefs);
    ASSERT_TRUE(o.Save(prefs));
    AircraftOptions again;
    again.Load(prefs);
    EXPECT_EQ(again.unitSystem, 7);
    EXPECT_EQ(again.locker, 9);
    EXPECT_EQ(again.modifier, -4);
    EXPECT_EQ(again.fmgcSaveMode, 2);
}

TEST(AircraftOptions, FailedSaveIsReportedAndLeavesTheFile) {
    TempDir dir;
    const std::string original = "[Common]\r\nUnitSystem=1\r\n";
    dir.Write("Prefs.cfg", original);
    const PreferencesFile prefs(dir / "Prefs.cfg");
    {
        test::ScopedFaults faults;
        faults.failCreateTemp = true;
        EXPECT_FALSE(AircraftOptions{}.Save(prefs));
    }
    EXPECT_EQ(dir.Read("Prefs.cfg"), original);
    {
        test::ScopedFaults faults;
        // Ten bytes are fewer than the file needs, so the save stops part-way and the old content
        // must survive.
        faults.writeLimit = 10;
        EXPECT_FALSE(AircraftOptions{}.Save(prefs));
    }
    EXPECT_EQ(dir.Read("Prefs.cfg"), original);
    // Saving does not create missing folders.
    EXPECT_FALSE(AircraftOptions{}.Save(PreferencesFile(dir / "no/such/Prefs.cfg")));
}

TEST(AircraftOptions, SavingWhatIsStoredSucceedsWithoutChange) {
    TempDir dir;
    const PreferencesFile prefs(dir / "Prefs.cfg");
    ASSERT_TRUE(AircraftOptions{}.Save(prefs));
    // Storing the same values again must still report success and must not add second copies of
    // the lines.
    ASSERT_TRUE(AircraftOptions{}.Save(prefs));
    EXPECT_EQ(dir.Read("Prefs.cfg"), kDefaultsSaved);
}

}  // namespace
}  // namespace quorvane::config
