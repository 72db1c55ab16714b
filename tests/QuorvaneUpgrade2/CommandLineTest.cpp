// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator folder from the command line, and the folder check before the window opens.
#include "QuorvaneUpgrade2/CommandLine.h"
#include "QuorvaneUpgrade2/UpgradeTargets.h"
#include "common/discovery/RememberedChoice.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::upgrade {
namespace {

// Checks how the installer reads its command line and settles on a simulator folder. A lone option
// is answered as such; other arguments are joined into one path, which is then checked on disk.
// Without a folder argument, a search through Wine prefixes decides, helped by a remembered
// choice. The search tests build their own home in a temporary folder, and the tests that start
// the real program are compiled only with QUORVANE_HAVE_GUI_PROGRAM.
TEST(CommandLine, OnlyALoneOptionIsOne) {
    const std::pair<std::vector<std::string>, InstallerRequest> cases[] = {
        {{"--help"}, InstallerRequest::kHelp},       {{"-h"}, InstallerRequest::kHelp},
        {{"--version"}, InstallerRequest::kVersion}, {{}, InstallerRequest::kRun},
        {{"--help", "me"}, InstallerRequest::kRun},  {{"FS9", "--version"}, InstallerRequest::kRun},
        {{"--verbose"}, InstallerRequest::kRun},
    };
    for (const auto& [arguments, request] : cases)
        EXPECT_EQ(RequestOf(arguments), request) << (arguments.empty() ? "(none)" : arguments[0]);
    // The usage text has to name the long options; the short form -h is not asked for here.
    for (const char* option : {"--help", "--version"})
        EXPECT_NE(InstallerUsageText().find(option), std::string::npos) << option;
}

#ifdef QUORVANE_HAVE_GUI_PROGRAM
// The program as a user starts it, with no display of any kind unless one is set.
test::ProcessResult RunInstaller(std::vector<std::string> args, std::vector<std::string> set = {}) {
    args.insert(args.begin(), std::string(QUORVANE_BIN_DIR) + "/QuorvaneUpgrade2");
    test::ProcessOptions options;
    options.extraEnv = std::move(set);
    // Clearing these keeps the result independent of the desktop session in which the tests run.
    options.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    // A program that did open a window would wait for a user, so the run is bounded.
    options.timeout = std::chrono::seconds(30);
    return test::RunProcess(args, options);
}

TEST(InstallerProgram, WithoutADisplayItSaysSoInOneLine) {
    const std::string line = std::string(kInstallerNoDisplayMessage) + "\n";
    // The argument is an existing folder, so the exit code and message cannot come from a bad
    // path.
    const auto none = RunInstaller({"/tmp"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.err, line);
    // A display that is named but cannot be opened: the same line, not Qt's abort.
    const auto dead = RunInstaller({}, {"DISPLAY=:4711", "XAUTHORITY=/nonexistent"});
    EXPECT_EQ(dead.exitCode, 1);
    EXPECT_EQ(dead.err, line);
}
#endif

struct JoinCase {
    std::vector<std::string> arguments;
    std::string root;
};

TEST(CommandLine, ArgumentsAreJoinedByOneBlankWithOneLeadingDashRemoved) {
    // The dash is taken from each argument before joining: "/games/A", "-B", "C" becomes
    // "/games/A", "B", "C" and then "/games/A B C". Only one goes, so "--games" keeps its second
    // dash.
    const JoinCase cases[] = {
        {{}, ""},
        {{"/games/FS9"}, "/games/FS9"},
        {{"/games/Microsoft Games/FS9"}, "/games/Microsoft Games/FS9"},
        // Unquoted words come back with one blank each: two blanks become one.
        {{"/games/Microsoft", "Games/FS9"}, "/games/Microsoft Games/FS9"},
        {{"-/games/FS9"}, "/games/FS9"},
        {{"--games"}, "-games"},
        {{"/games/A", "-B", "C"}, "/games/A B C"},
        {{"-"}, ""},
        {{"relative", "fs9"}, "relative fs9"},
    };
    for (const JoinCase& c : cases) {
        // Brackets show where one argument ends, which the joined path no longer tells:
        // [/games/A][-B][C].
        std::string shown;
        for (const auto& a : c.arguments) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        EXPECT_EQ(RootFromArguments(c.arguments), c.root);
    }
}

TEST(CommandLine, RootMustBeAnExistingFolder) {
    test::TempDir dir;
    dir.MakeDir("Flight Simulator 9");
    dir.Write("file.txt", "x");

    EXPECT_EQ(CheckSimulatorRoot(""), "No simulator folder was given on the command line.");
    EXPECT_EQ(CheckSimulatorRoot(dir / "missing"), "The simulator folder was not found:\n" + (dir / "missing"));
    // A plain file gets the same message as a missing path; nullopt means the folder is usable.
    EXPECT_EQ(CheckSimulatorRoot(dir / "file.txt"), "The simulator folder was not found:\n" + (dir / "file.txt"));
    EXPECT_EQ(CheckSimulatorRoot(dir / "Flight Simulator 9"), std::nullopt);
    // Wine users' folders come in any letter case.
    EXPECT_EQ(CheckSimulatorRoot(dir / "flight simulator 9"), std::nullopt);
    EXPECT_STREQ(kRootErrorCaption, "ERROR");
}

// Without a folder argument: FS2004 folders of a synthetic home, counted by the gauges they hold.
class InstallerRootTest : public ::testing::Test {
protected:
    // An FS2004 prefix in ~/.wine naming C:\<name>, and a folder under it.
    std::string Fs9Prefix(const std::string& relative, const std::string& name) {
        // Registry text doubles its backslashes and the C++ literal doubles them again, so the
        // file reads "C:\\FS9\\fs9.exe" for the name FS9.
        m_dir.Write(relative + "/system.reg",
                    "WINE REGISTRY Version 2\n\n[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight "
                    "Simulator\\\\9.0] 1\n\"EXE Path\"=\"C:\\\\" +
                        name + "\\\\fs9.exe\"\n");
        m_dir.MakeDir(relative + "/drive_c/" + name);
        m_dir.MakeDir(relative + "/dosdevices");
        // The link target is relative to dosdevices, so c: leads to the drive_c folder beside it.
        std::filesystem::create_symlink("../drive_c", m_dir / (relative + "/dosdevices/c:"));
        return m_dir / (relative + "/drive_c/" + name);
    }
    void FirstGauge(const std::string& root) {
        const UpgradeTarget& target = UpgradeTargets().front();
        std::string folder = target.folder;
        for (char& c : folder)
            if (c == '\\') c = '/';
        // Write takes a path relative to m_dir, so the folder's own path and the slash after it
        // are cut off: with m_dir at /tmp/x, 7 characters go and "home/..." remains. The root
        // passed in must therefore lie inside m_dir.
        m_dir.Write(root.substr(m_dir.Path().size() + 1) + "/" + folder + (target.standaloneGauge ? "" : "/panel") +
                        "/" + target.gaugeName + ".gau",
                    "gauge");
    }
    // The search is pointed at the synthetic home, and the other two settings stay unset.
    discovery::SearchEnvironment Env() const { return {m_dir / "home", std::nullopt, std::nullopt}; }
    test::TempDir m_dir;
};

TEST_F(InstallerRootTest, OneFolderWithAGaugeIsUsedSeveralOrNoneAreAsked) {
    const std::string first = Fs9Prefix("home/.wine", "FS9");
    EXPECT_EQ(PlanInstallerRoot(Env()).root, std::nullopt) << "a folder without gauges does not count";
    EXPECT_TRUE(PlanInstallerRoot(Env()).installed.empty());
    FirstGauge(first);
    EXPECT_EQ(InstalledGaugeCount(first), 1);
    EXPECT_EQ(InstalledGaugesText(1), "1 of 10 gauges to upgrade found");
    const InstallerRootPlan one = PlanInstallerRoot(Env());
    ASSERT_TRUE(one.root);
    // Both sides are made canonical because the same folder can be reached through drive_c or
    // through the c: link.
    EXPECT_EQ(std::filesystem::canonical(*one.root), std::filesystem::canonical(first));

    const std::string second = Fs9Prefix("home/.local/share/wineprefixes/old", "FS2004");
    FirstGauge(second);
    const InstallerRootPlan two = PlanInstallerRoot(Env());
    // Two candidates give no root, but both stay in the plan so that the user can choose between
    // them.
    EXPECT_EQ(two.root, std::nullopt);
    ASSERT_EQ(two.installed.size(), 2u);
    EXPECT_EQ(two.installed[1].candidate.where, "Wine prefix ~/.local/share/wineprefixes/old");

    // The remembered folder wins while it exists.
    ASSERT_TRUE(discovery::RememberFolder(Env(), discovery::Edition::kFs2004, second));
    EXPECT_EQ(PlanInstallerRoot(Env()).root, second);
    // With the remembered folder gone, the choice no longer counts, and the single folder left is
    // used as in the first part of this test.
    std::filesystem::remove_all(second);
    const InstallerRootPlan gone = PlanInstallerRoot(Env());
    ASSERT_TRUE(gone.root);
    EXPECT_EQ(std::filesystem::canonical(*gone.root), std::filesystem::canonical(first));
}

}  // namespace
}  // namespace quorvane::upgrade
