#include "QuorvaneConfig/shell/AircraftCatalogue.h"
#include "QuorvaneConfig/shell/AppState.h"
#include "QuorvaneConfig/shell/RootDiscovery.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quorvane::config {
namespace {

using test::TempDir;

constexpr char kRegHeader[] = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";

std::string RegKey(const std::string& name, const std::string& values) {
    return "[" + name + "] 1700000000\n#time=1da0c0ffee12345\n" + values + "\n";
}

constexpr char kFsxKey[] = "Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0";
constexpr char kFsxKeyWow[] = "Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0";

TEST(SystemReg, FindsSetupPath) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"plain key", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\FSX\\\\\""), "C:\\FSX\\"},
        {"64-bit prefix", RegKey(kFsxKeyWow, "\"SetupPath\"=\"D:\\\\Games\\\\FSX\""), "D:\\Games\\FSX"},
        {"the 32-bit view wins",
         RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\A\"") + RegKey(kFsxKeyWow, "\"SetupPath\"=\"C:\\\\B\""), "C:\\B"},
        {"falls back to the plain key",
         RegKey(kFsxKeyWow, "\"Other\"=\"x\"") + RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\A\""), "C:\\A"},
        {"names in any case",
         RegKey("software\\\\microsoft\\\\MICROSOFT GAMES\\\\flight simulator\\\\10.0", "\"setuppath\"=\"C:\\\\x\""),
         "C:\\x"},
        {"other values first", RegKey(kFsxKey, "\"Lang\"=dword:00000409\n\"SetupPath\"=\"C:\\\\x\"\n\"Zz\"=\"y\""),
         "C:\\x"},
        {"escaped quote and non-ASCII", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\Jeux \\\"FS\\\" \\xe9t\\xe9\""),
         "C:\\Jeux \"FS\" \xC3\xA9t\xC3\xA9"},
        {"expandable string", RegKey(kFsxKey, "\"SetupPath\"=str(2):\"C:\\\\x\""), "C:\\x"},
        {"not a string", RegKey(kFsxKey, "\"SetupPath\"=dword:00000001"), std::nullopt},
        {"value missing", RegKey(kFsxKey, "\"InstallPath\"=\"C:\\\\x\""), std::nullopt},
        {"another version",
         RegKey("Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\9.0", "\"SetupPath\"=\"C:\\\\x\""),
         std::nullopt},
        {"value under a sub-key", RegKey(std::string(kFsxKey) + "\\\\Sub", "\"SetupPath\"=\"C:\\\\x\""), std::nullopt},
        {"unterminated value", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\x"), std::nullopt},
        {"empty file", "", std::nullopt},
        {"CRLF lines",
         "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0]\r\n"
         "\"SetupPath\"=\"C:\\\\x\"\r\n",
         "C:\\x"},
        {"ends at a NUL", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\x\\0junk\""), "C:\\x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindSetupPathInSystemReg(std::string(kRegHeader) + c.text), c.expected) << c.what;
}

TEST(SystemReg, MapsDrivePathsThroughDosdevices) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"C:\\Program Files\\FSX\\", "/p/dosdevices/c:/Program Files/FSX/"},
        {"C:\\Program Files\\FSX", "/p/dosdevices/c:/Program Files/FSX"},
        {"d:\\Games", "/p/dosdevices/d:/Games"},
        {"Z:\\home\\u\\fsx", "/p/dosdevices/z:/home/u/fsx"},
        {"C:\\", "/p/dosdevices/c:/"},
        {"C:", "/p/dosdevices/c:"},
        {"C:relative", std::nullopt},
        {"\\\\server\\share\\fsx", std::nullopt},
        {"\\FSX", std::nullopt},
        {"", std::nullopt},
        {"1:\\x", std::nullopt},
    };
    for (const auto& [windows, expected] : cases) EXPECT_EQ(MapWindowsPathToPrefix("/p", windows), expected) << windows;
    EXPECT_EQ(MapWindowsPathToPrefix("/p/", "C:\\x"), "/p/dosdevices/c:/x");
}

// A Wine prefix with its registry file and drive link, as wineboot leaves it.
class WinePrefixTest : public ::testing::Test {
protected:
    std::string MakePrefix(const std::string& name, const std::string& reg) {
        const std::string prefix = dir / name;
        dir.Write(name + "/system.reg", std::string(kRegHeader) + reg);
        dir.MakeDir(name + "/drive_c");
        dir.MakeDir(name + "/dosdevices");
        std::filesystem::create_symlink("../drive_c", prefix + "/dosdevices/c:");
        return prefix;
    }
    RootEnvironment Env() {
        RootEnvironment env;
        env.workingFolder = "/work/sim/bin";
        return env;
    }
    TempDir dir;
};

TEST_F(WinePrefixTest, ExplicitRootComesFirst) {
    RootEnvironment env = Env();
    env.explicitRoot = "/my/fsx/";
    env.winePrefix = MakePrefix("prefix", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\FSX\""));
    const RootResult r = DiscoverSimulatorRoot(env);
    EXPECT_EQ(r.simulatorRoot, "/my/fsx/");
    EXPECT_EQ(r.source, RootSource::Option);
    EXPECT_EQ(PrefsFilePath(r.simulatorRoot), "/my/fsx//Halvorn/Quorvane/Prefs.cfg");
}

TEST_F(WinePrefixTest, RegistryOfWinePrefixWithTrailingBackslash) {
    RootEnvironment env = Env();
    env.winePrefix = MakePrefix(
        "prefix",
        RegKey(kFsxKeyWow,
               "\"SetupPath\"=\"C:\\\\Program Files (x86)\\\\Microsoft Games\\\\Microsoft Flight Simulator X\\\\\""));
    dir.Write(
        "prefix/drive_c/Program Files (x86)/Microsoft Games/Microsoft Flight Simulator X/SimObjects/Airplanes/"
        "Halvorn ZKT A318/aircraft.cfg",
        "");
    const RootResult r = DiscoverSimulatorRoot(env);
    EXPECT_EQ(r.source, RootSource::WinePrefix);
    EXPECT_EQ(r.simulatorRoot,
              *env.winePrefix + "/dosdevices/c:/Program Files (x86)/Microsoft Games/Microsoft Flight Simulator X/");
    // The stored trailing separator stays, so the suffix doubles it.
    EXPECT_EQ(PrefsFilePath(r.simulatorRoot),
              *env.winePrefix +
                  "/dosdevices/c:/Program Files (x86)/Microsoft Games/Microsoft Flight Simulator X//Halvorn/Quorvane/"
                  "Prefs.cfg");
    // The mapped root reaches the files through the drive link.
    EXPECT_TRUE(IsInstalled(AircraftFilePaths(r.simulatorRoot, AircraftType::A318)));
    EXPECT_FALSE(IsInstalled(AircraftFilePaths(r.simulatorRoot, AircraftType::A320)));
}

TEST_F(WinePrefixTest, HomeWineIsUsedWithoutWinePrefix) {
    MakePrefix("home/.wine", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\FSX\""));
    RootEnvironment env = Env();
    env.home = dir / "home";
    const RootResult r = DiscoverSimulatorRoot(env);
    EXPECT_EQ(r.source, RootSource::WinePrefix);
    EXPECT_EQ(r.simulatorRoot, dir / "home/.wine/dosdevices/c:/FSX");
}

TEST_F(WinePrefixTest, WinePrefixWinsOverHome) {
    MakePrefix("home/.wine", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\FromHome\""));
    RootEnvironment env = Env();
    env.home = dir / "home";
    env.winePrefix = MakePrefix("other", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\FromPrefix\""));
    EXPECT_EQ(DiscoverSimulatorRoot(env).simulatorRoot, dir / "other/dosdevices/c:/FromPrefix");
}

TEST_F(WinePrefixTest, WorkingFolderWhenTheRegistryHasNoUsableValue) {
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
        TempDir own;
        RootEnvironment env = Env();
        env.winePrefix = own.Path();
        own.Write("system.reg", std::string(kRegHeader) + c.reg);
        const RootResult r = DiscoverSimulatorRoot(env);
        EXPECT_EQ(r.source, RootSource::WorkingFolder) << c.what;
        EXPECT_EQ(r.simulatorRoot, "/work/sim/bin/../..") << c.what;
    }
}

TEST_F(WinePrefixTest, LongestValueThatFits) {
    RootEnvironment env = Env();
    env.winePrefix = dir.Path();
    dir.Write("system.reg",
              std::string(kRegHeader) + RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\" + std::string(496, 'a') + "\""));
    EXPECT_EQ(DiscoverSimulatorRoot(env).source, RootSource::WinePrefix);
}

TEST_F(WinePrefixTest, WorkingFolderWithoutAnyPrefix) {
    RootEnvironment env = Env();
    env.winePrefix = dir / "no-such-prefix";
    env.home = dir / "no-such-home";
    const RootResult r = DiscoverSimulatorRoot(env);
    EXPECT_EQ(r.source, RootSource::WorkingFolder);
    // Two levels up, written out, not normalised.
    EXPECT_EQ(r.simulatorRoot, "/work/sim/bin/../..");
    EXPECT_EQ(PrefsFilePath(r.simulatorRoot), "/work/sim/bin/../../Halvorn/Quorvane/Prefs.cfg");

    RootEnvironment bare = Env();
    EXPECT_EQ(DiscoverSimulatorRoot(bare).source, RootSource::WorkingFolder);
}

TEST_F(WinePrefixTest, LocateFillsTheState) {
    RootEnvironment env = Env();
    env.winePrefix = MakePrefix("prefix", RegKey(kFsxKey, "\"SetupPath\"=\"C:\\\\FSX\\\\\""));
    AppState state;
    EXPECT_EQ(LocateSimulatorRoot(state, env), RootSource::WinePrefix);
    EXPECT_EQ(state.simulatorRoot, *env.winePrefix + "/dosdevices/c:/FSX/");
    EXPECT_EQ(state.prefsFilePath, *env.winePrefix + "/dosdevices/c:/FSX//Halvorn/Quorvane/Prefs.cfg");
}

TEST(RootSourceName, Texts) {
    EXPECT_EQ(RootSourceName(RootSource::Option), "option");
    EXPECT_EQ(RootSourceName(RootSource::Registry), "registry");
    EXPECT_EQ(RootSourceName(RootSource::WinePrefix), "wine-prefix");
    EXPECT_EQ(RootSourceName(RootSource::WorkingFolder), "working-folder");
}

}  // namespace
}  // namespace quorvane::config
