// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/shell/AppState.h"
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "common/discovery/RememberedChoice.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quorvane::config {
namespace {

using test::TempDir;

// The tests build small Wine prefixes and simulator folders in a temporary directory, describe
// them in a RootEnvironment and check which simulator folder PlanSimulatorRoot settles on. RegKey
// makes registry text, MakePrefix turns it into a prefix, and the test points winePrefix or home
// at the result. The plan ends in one of three ways: use a folder, let the user choose among
// several, or have the user pick one when none is found. An explicit root comes first, then a
// remembered folder that still exists, then the folders found by searching. An aircraft.cfg in a
// type's folder is what makes a searched folder count as installed.
constexpr char kRegHeader[] = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";

// Makes one section of the registry file: the bracketed key with its timestamp, a time line, the
// values and the newline that ends them. Pass the values without a final newline.
std::string RegKey(const std::string& name, const std::string& values) {
    return "[" + name + "] 1700000000\n#time=1da0c0ffee12345\n" + values + "\n";
}

// The registry file writes one backslash as two, and C++ doubles each again, so four in the source
// stand for a single separator in the key.
constexpr char kFsxKey[] = "Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0";
// The place where 64-bit Windows keeps the keys of 32-bit programs. The search has to look here as
// well as under the plain key.
constexpr char kFsxKeyWow[] = "Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0";

// A Wine prefix with its registry file and drive link, as wineboot leaves it.
class WinePrefixTest : public ::testing::Test {
protected:
    // Lays out a prefix below the test directory and returns its full path. The link target is
    // relative to dosdevices, so ../drive_c is the prefix's own drive folder. The dosdevices
    // folder must exist before the link is made, and create_symlink throws if the link is already
    // there, so use each name once per test.
    std::string MakePrefix(const std::string& name, const std::string& reg) {
        const std::string prefix = dir / name;
        dir.Write(name + "/system.reg", std::string(kRegHeader) + reg);
        dir.MakeDir(name + "/drive_c");
        dir.MakeDir(name + "/dosdevices");
        std::filesystem::create_symlink("../drive_c", prefix + "/dosdevices/c:");
        return prefix;
    }
    // The A318 under a folder, so that it counts as installed.
    void InstallA318(const std::string& relativeRoot) {
        // The file can be empty, since only its presence is needed. The path is relative to the
        // test directory and no registry entry is made, so this serves Steam folders as well as
        // prefixes.
        dir.Write(relativeRoot + "/SimObjects/Airplanes/Halvorn ZKT A318/aircraft.cfg", "");
    }
    // The folder the plan uses; fails the test when it would ask.
    static RootResult Used(const RootEnvironment& env) {
        // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT.
        // After a failure the caller still gets the plan's root, whatever it holds.
        const RootPlan plan = PlanSimulatorRoot(env);
        EXPECT_EQ(plan.action, RootAction::kUse);
        return plan.root;
    }
    // A starting point with a working folder that holds no simulator. The other fields keep their
    // defaults, and each test fills in just the sources it is about.
    RootEnvironment Env() {
        RootEnvironment env;
        env.workingFolder = "/work/sim/bin";
        return env;
    }
    TempDir dir;
};

TEST_F(WinePrefixTest, ExplicitRootComesFirst) {
    RootEnvironment env = Env();
    // Given with a trailing slash and not present on disk. An explicit folder is accepted even so,
    // while one named by a registry must exist.
    env.explicitRoot = "/my/fsx/";
    env.winePrefix = MakePrefix("prefix", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\FSX\""));
    const RootResult r = Used(env);
    EXPECT_EQ(r.simulatorRoot, "/my/fsx") << "missing, so as written without the trailing slash";
    EXPECT_EQ(r.source, RootSource::kOption);
    EXPECT_EQ(PrefsFilePath(r.simulatorRoot), "/my/fsx/Halvorn/Quorvane/Prefs.cfg");
}

TEST_F(WinePrefixTest, RegistryOfWinePrefixWithTrailingBackslash) {
    RootEnvironment env = Env();
    // The value ends in a backslash, as the four before the closing quote show. If it were kept,
    // the joined paths further down would not match.
    env.winePrefix = MakePrefix(
        "prefix",
        RegKey(kFsxKeyWow,
               "\"SetupPath\"=\"C:\\\\Program Files (x86)\\\\Microsoft Games\\\\Microsoft Flight Simulator X\\\\\""));
    // Written through drive_c, the real folder, while the registry names it as C:. Finding it
    // proves that the drive letter was mapped.
    dir.Write(
        "prefix/drive_c/Program Files (x86)/Microsoft Games/Microsoft Flight Simulator X/SimObjects/Airplanes/"
        "Halvorn ZKT A318/aircraft.cfg",
        "");
    const RootResult r = Used(env);
    EXPECT_EQ(r.source, RootSource::kWinePrefix);
    // As on disk: the drive link and the registry's trailing backslash are gone.
    EXPECT_EQ(r.simulatorRoot,
              *env.winePrefix + "/drive_c/Program Files (x86)/Microsoft Games/Microsoft Flight Simulator X");
    EXPECT_EQ(PrefsFilePath(r.simulatorRoot),
              *env.winePrefix +
                  "/drive_c/Program Files (x86)/Microsoft Games/Microsoft Flight Simulator X/Halvorn/Quorvane/"
                  "Prefs.cfg");
    // The mapped root reaches the files through the drive link.
    EXPECT_TRUE(IsInstalled(AircraftFilePaths(r.simulatorRoot, AircraftType::kA318)));
    // Just the A318 was written, so the A320 shows that the check looks at the type asked for and
    // not merely at the root.
    EXPECT_FALSE(IsInstalled(AircraftFilePaths(r.simulatorRoot, AircraftType::kA320)));
}

// With winePrefix unset, the search falls back to .wine below the home folder.
TEST_F(WinePrefixTest, HomeWineIsUsedWithoutWinePrefix) {
    MakePrefix("home/.wine", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\FSX\""));
    InstallA318("home/.wine/drive_c/FSX");
    RootEnvironment env = Env();
    env.home = dir / "home";
    const RootResult r = Used(env);
    EXPECT_EQ(r.source, RootSource::kWinePrefix);
    EXPECT_EQ(r.simulatorRoot, dir / "home/.wine/drive_c/FSX");
}

TEST_F(WinePrefixTest, WinePrefixWinsOverHome) {
    MakePrefix("home/.wine", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\FromHome\""));
    InstallA318("home/.wine/drive_c/FromHome");
    RootEnvironment env = Env();
    env.home = dir / "home";
    env.winePrefix = MakePrefix("other", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\FromPrefix\""));
    InstallA318("other/drive_c/FromPrefix");
    const RootPlan plan = PlanSimulatorRoot(env);
    // Both prefixes hold an installed type, so the user is asked. Winning means being listed
    // first, not hiding the other one.
    EXPECT_EQ(plan.action, RootAction::kChoose);
    ASSERT_EQ(plan.installed.size(), 2u);
    EXPECT_EQ(plan.installed[0].folder, dir / "other/drive_c/FromPrefix");
}

TEST_F(WinePrefixTest, NothingToUseWhenTheRegistryHasNoUsableValue) {
    struct Case {
        const char* what;
        std::string reg;
    };
    const Case cases[] = {
        {"no key", RegKey("Software\\\\Other", "\"SetupPath\"=\"C:\\\\x\"")},
        {"no drive letter", RegKey(kFsxKey, "\"SetupPath\"=\"\\\\\\\\server\\\\fsx\"")},
        {"too long for its field", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\" + std::string(497, 'a') + "\"")},
    };
    for (const auto& c : cases) {
        // A directory for each case, so that no case can read the registry file of the one before.
        TempDir own;
        RootEnvironment env = Env();
        env.winePrefix = own.Path();
        own.Write("system.reg", std::string(kRegHeader) + c.reg);
        EXPECT_EQ(PlanSimulatorRoot(env).action, RootAction::kPick) << c.what;
    }
}

// Sources that are named but missing are passed over, with the same result as no sources at all.
TEST_F(WinePrefixTest, NothingToUseWithoutAnyPrefix) {
    RootEnvironment env = Env();
    env.winePrefix = dir / "no-such-prefix";
    env.home = dir / "no-such-home";
    EXPECT_EQ(PlanSimulatorRoot(env).action, RootAction::kPick);
    EXPECT_EQ(PlanSimulatorRoot(Env()).action, RootAction::kPick);
}

TEST_F(WinePrefixTest, AFolderCountsOnlyWhenItExistsAndHoldsAType) {
    RootEnvironment env = Env();
    env.home = dir / "home";
    // Named by the registry but missing; present but empty; installed.
    env.winePrefix = MakePrefix("missing", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\FSX\""));
    MakePrefix("home/.local/share/wineprefixes/empty", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\FSX\""));
    dir.MakeDir("home/.local/share/wineprefixes/empty/drive_c/FSX");
    MakePrefix("home/Games/FSX", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\FSX\""));
    InstallA318("home/Games/FSX/drive_c/FSX");
    // A second type, present with its IAE folder alone. It counts as one type, which makes two
    // with the A318.
    dir.Write("home/Games/FSX/drive_c/FSX/SimObjects/Airplanes/Halvorn ZKT A321IAE/aircraft.cfg", "");

    const auto candidates = ListRootCandidates(env);
    // The missing folder is dropped from the list, while the empty one stays with a count of 0.
    // ASSERT guards the indexing below.
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].installedTypes, 0);
    EXPECT_EQ(candidates[1].source, RootSource::kLutris);
    EXPECT_EQ(candidates[1].where, "Lutris: FSX");
    EXPECT_EQ(candidates[1].installedTypes, 2);
    EXPECT_EQ(InstalledTypesText(candidates[1].installedTypes), "2 of 5 aircraft types installed");

    const RootPlan plan = PlanSimulatorRoot(env);
    // The empty candidate does not count as a choice. One installed folder remains, so it is used
    // without asking.
    EXPECT_EQ(plan.action, RootAction::kUse);
    EXPECT_EQ(plan.root.simulatorRoot, dir / "home/Games/FSX/drive_c/FSX");
    EXPECT_EQ(plan.root.source, RootSource::kLutris);
}

TEST_F(WinePrefixTest, SeveralAskWithTheChooserNoneWithThePicker) {
    RootEnvironment env = Env();
    env.home = dir / "home";
    // Checked before anything is written below home, so this is the case with no folder at all.
    EXPECT_EQ(PlanSimulatorRoot(env).action, RootAction::kPick);

    MakePrefix("home/.wine", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\FSX\""));
    InstallA318("home/.wine/drive_c/FSX");
    // Found by its place in the Steam library, with no registry naming it. Together with the Wine
    // folder this makes two, which is the number that brings up the chooser.
    InstallA318("home/.local/share/Steam/steamapps/common/FSX");
    const RootPlan plan = PlanSimulatorRoot(env);
    EXPECT_EQ(plan.action, RootAction::kChoose);
    ASSERT_EQ(plan.installed.size(), 2u);
    EXPECT_EQ(plan.installed[0].where, "Wine prefix ~/.wine");
    EXPECT_EQ(plan.installed[1].source, RootSource::kSteam);
    EXPECT_EQ(plan.installed[1].simulator, discovery::Simulator::kFsxSteamEdition);
}

TEST_F(WinePrefixTest, TheRememberedFolderWinsWhileItExists) {
    RootEnvironment env = Env();
    env.home = dir / "home";
    InstallA318("home/.local/share/Steam/steamapps/common/FSX");
    // Left empty on purpose: a remembered folder wins by existing, even over a Steam folder that
    // holds a type.
    dir.MakeDir("chosen");
    // The search data comes from env, so home must be set before this call, and the later calls
    // must use the same home to find what was stored.
    ASSERT_TRUE(discovery::RememberFolder(env.Search(), discovery::Edition::kFsx, dir / "chosen"));
    RootResult r = Used(env);
    EXPECT_EQ(r.source, RootSource::kRemembered);
    EXPECT_EQ(r.simulatorRoot, dir / "chosen");

    // --root comes first and leaves the remembered folder alone.
    env.explicitRoot = dir / "other";
    EXPECT_EQ(Used(env).source, RootSource::kOption);
    EXPECT_EQ(discovery::RememberedFolder(env.Search(), discovery::Edition::kFsx), dir / "chosen");
    // Without this the option would still win, and the last step would not reach the remembered
    // folder.
    env.explicitRoot.reset();

    // Removes an empty folder only and throws if it holds anything, so nothing may be written to
    // it above.
    std::filesystem::remove(dir / "chosen");
    r = Used(env);
    EXPECT_EQ(r.source, RootSource::kSteam);
}

TEST_F(WinePrefixTest, TheWorkingFolderCountsWhenItHoldsAType) {
    InstallA318("sim");
    dir.MakeDir("sim/Halvorn/Quorvane");
    RootEnvironment env = Env();
    // The program's own folder, two levels below the simulator. The root found is the folder above
    // both, the one that holds SimObjects.
    env.workingFolder = dir / "sim/Halvorn/Quorvane";
    const RootPlan plan = PlanSimulatorRoot(env);
    EXPECT_EQ(plan.action, RootAction::kUse);
    EXPECT_EQ(plan.root.source, RootSource::kWorkingFolder);
    EXPECT_EQ(plan.root.simulatorRoot, dir / "sim");
}

}  // namespace
}  // namespace quorvane::config
