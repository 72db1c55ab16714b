// SPDX-License-Identifier: GPL-3.0-or-later
// The command line and the windows settle the simulator folder the same way:
// each case is asked of the windows' start plan and of quorvane-cli, for both
// editions.
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "QuorvaneUpgrade2/CommandLine.h"
#include "QuorvaneUpgrade2/UpgradeTargets.h"
#include "common/discovery/FolderChoice.h"
#include "common/discovery/RememberedChoice.h"

#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::test {
namespace {

namespace stdfs = std::filesystem;
using discovery::Edition;

// Builds a throwaway home with made-up Wine prefixes, asks two sides which simulator folder they
// would use, and compares the answers. Windows calls the planning functions inside the test
// process, while Cli starts the real program with the same home and working folder. The test first
// holds the result of Windows against the expected values of the case, since two sides that are
// wrong in the same way would still agree. ExpectSameAnswer then checks the program's exit code
// and text against that result. A case has to finish changing the home and m_working before either
// side is asked.
constexpr char kRegHeader[] = "WINE REGISTRY Version 2\n\n";

// A home and a working folder, asked of both.
struct DecisionHome {
    std::string Home() const { return m_dir / "home"; }

    // A Wine prefix under the home whose registry names C:\Sim for the edition; the folder holds the aircraft.
    std::string Prefix(const std::string& relative, Edition edition) {
        // Backslashes are doubled once for the registry file and once more for the C++ literal.
        // The FSX value names the folder itself, but the FS2004 value names a program in it, so
        // C:\Sim has to be derived from C:\Sim\fs9.exe.
        const std::string key = edition == Edition::kFsx
                                    ? "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0] 1\n"
                                      "\"SetupPath\"=\"C:\\\\Sim\"\n"
                                    : "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\9.0] 1\n"
                                      "\"EXE Path\"=\"C:\\\\Sim\\\\fs9.exe\"\n";
        m_dir.Write("home/" + relative + "/system.reg", std::string(kRegHeader) + key);
        m_dir.MakeDir("home/" + relative + "/dosdevices");
        // The target is relative to dosdevices, so c: leads to drive_c of the same prefix. The
        // link points nowhere until Holding creates drive_c/Sim.
        stdfs::create_symlink("../drive_c", Home() + "/" + relative + "/dosdevices/c:");
        return Holding(Home() + "/" + relative + "/drive_c/Sim", edition);
    }
    // A folder holding an aircraft (FSX) or a gauge to upgrade (FS2004).
    std::string Holding(const std::string& folder, Edition edition) {
        stdfs::create_directories(folder);
        // FSX is recognised by an aircraft file and FS2004 by the gauge of the first upgrade
        // target. An empty file is enough for either.
        const std::string file = edition == Edition::kFsx
                                     ? folder + "/SimObjects/Airplanes/Halvorn ZKT A318/aircraft.cfg"
                                     : upgrade::PathsOf(folder, upgrade::UpgradeTargets().front()).gauge;
        stdfs::create_directories(stdfs::path(file).parent_path());
        std::ofstream(file) << "";
        // The canonical form has no links left in it, which lets callers compare it with a folder
        // reached by another route.
        return stdfs::canonical(folder).string();
    }

    // What the windows would do: the folder used, else the folders they would offer.
    struct Answer {
        std::optional<std::string> use;
        std::vector<std::string> offered;
    };
    // Each edition has its own planner, and only the FSX one is given the working folder.
    Answer Windows(Edition edition, const std::optional<std::string>& root) const {
        Answer answer;
        if (edition == Edition::kFsx) {
            config::RootEnvironment env;
            env.explicitRoot = root;
            env.home = Home();
            env.workingFolder = m_working;
            const config::RootPlan plan = config::PlanSimulatorRoot(env);
            if (plan.action == config::RootAction::kUse) answer.use = plan.root.simulatorRoot;
            for (const auto& c : plan.installed) answer.offered.push_back(c.folder);
        } else {
            const auto plan = upgrade::PlanInstallerRoot({Home(), std::nullopt, std::nullopt}, root);
            answer.use = plan.root;
            for (const auto& c : plan.installed) answer.offered.push_back(c.candidate.folder);
        }
        // A plan may list installed folders even when it has settled on one. Nothing is offered
        // then, so a case with a folder in use expects a count of 0.
        if (answer.use) answer.offered.clear();
        return answer;
    }
    ProcessResult Cli(Edition edition, const std::optional<std::string>& root) const {
        std::vector<std::string> argv = {std::string(QUORVANE_BIN_DIR) + "/quorvane-cli", "--json"};
        if (root) argv.insert(argv.end(), {"--root", *root});
        argv.insert(argv.end(), {"root", "--edition", std::string(discovery::EditionId(edition))});
        ProcessOptions options;
        options.workingDir = m_working;
        options.extraEnv = {"HOME=" + Home()};
        // Left set, these variables would let the environment of whoever runs the tests lead the
        // program to a prefix or settings outside the made-up home.
        options.unsetEnv = {"WINEPREFIX", "XDG_CONFIG_HOME"};
        return RunProcess(argv, options);
    }

    void ExpectSameAnswer(Edition edition, const std::optional<std::string>& root, const std::string& what) {
        SCOPED_TRACE(what + (edition == Edition::kFsx ? " (FSX)" : " (FS2004)"));
        const Answer windows = Windows(edition, root);
        const ProcessResult cli = Cli(edition, root);
        if (windows.use) {
            EXPECT_EQ(cli.exitCode, 0) << cli.err;
            // rfind with position 0 tests for a prefix, so whatever follows the folder in the
            // output is left open.
            EXPECT_EQ(cli.out.rfind("{\"simulatorRoot\":\"" + *windows.use + "\"", 0), 0u) << cli.out;
            return;
        }
        EXPECT_EQ(cli.exitCode, 1);
        if (windows.offered.empty()) {
            EXPECT_EQ(cli.err, std::string(discovery::kNoFolderText) + "\n");
            return;
        }
        EXPECT_EQ(cli.err.rfind(std::string(discovery::kSeveralFoldersText) + "\n", 0), 0u) << cli.err;
        // Each search starts at the previous match, so the folders must appear in the order of the
        // plan. After a miss, at is npos and the remaining searches fail too.
        std::size_t at = 0;
        for (const std::string& folder : windows.offered) {
            at = cli.out.find("\"path\":\"" + folder + "\"", at);
            EXPECT_NE(at, std::string::npos) << folder << " in order in " << cli.out;
        }
    }

    TempDir m_dir;
    // This reads m_dir, so it has to stay declared after it.
    std::string m_working = m_dir.Path();
};

TEST(RootDecision, TheCommandLineAnswersAsTheWindows) {
    struct Case {
        const char* what;
        std::function<void(DecisionHome&, Edition)> make;
        bool withRoot = false;
        int expectedOffered = 0;  // the folders the windows would offer (0 with one used or none found)
        bool expectedUse = false;
    };
    const Case cases[] = {
        {"nothing found", [](DecisionHome&, Edition) {}, false, 0, false},
        {"one prefix", [](DecisionHome& t, Edition e) { t.Prefix(".wine", e); }, false, 0, true},
        {"two prefixes",
         [](DecisionHome& t, Edition e) {
             t.Prefix(".wine", e);
             t.Prefix("Games/Sim", e);
         },
         false, 2, false},
        {"two prefixes and --root",
         [](DecisionHome& t, Edition e) {
             t.Prefix(".wine", e);
             t.Prefix("Games/Sim", e);
         },
         true, 0, true},
        {"two prefixes and one remembered",
         [](DecisionHome& t, Edition e) {
             t.Prefix(".wine", e);
             const std::string second = t.Prefix("Games/Sim", e);
             // The folder is remembered with a slash at its end and must still settle the choice
             // between the two prefixes.
             ASSERT_TRUE(discovery::RememberFolder({t.Home(), std::nullopt, std::nullopt}, e, second + "/"));
         },
         false, 0, true},
        {"a remembered folder that is gone, one prefix",
         [](DecisionHome& t, Edition e) {
             t.Prefix(".wine", e);
             // A remembered folder that no longer exists must not block the search: the one prefix
             // is used.
             ASSERT_TRUE(discovery::RememberFolder({t.Home(), std::nullopt, std::nullopt}, e, t.m_dir / "gone"));
         },
         false, 0, true},
        {"the working folder holds it",
         [](DecisionHome& t, Edition e) {
             t.Holding(t.m_dir / "sim", e);
             // The program runs two levels below the simulator folder, so the search has to climb
             // from the working folder to find it.
             t.m_working = t.m_dir / "sim/Halvorn/Quorvane";
             stdfs::create_directories(t.m_working);
         },
         false, 0, true},
    };
    for (Edition edition : {Edition::kFsx, Edition::kFs2004}) {
        for (const Case& c : cases) {
            // A new home for each case keeps prefixes and remembered choices from reaching the
            // next one.
            DecisionHome fresh;
            c.make(fresh, edition);
            const std::optional<std::string> root =
                c.withRoot ? std::optional<std::string>(fresh.Home() + "/.wine/dosdevices/c:/Sim/") : std::nullopt;
            const DecisionHome::Answer windows = fresh.Windows(edition, root);
            // Only the configurator looks in its working folder.
            const bool workingFolderCase = std::string(c.what) == "the working folder holds it";
            // For FS2004 the expected values of the working folder case do not apply, but the two
            // sides are still compared below.
            if (edition == Edition::kFsx || !workingFolderCase) {
                EXPECT_EQ(windows.use.has_value(), c.expectedUse) << c.what;
                EXPECT_EQ(windows.offered.size(), static_cast<std::size_t>(c.expectedOffered)) << c.what;
            }
            if (root && windows.use) {
                EXPECT_EQ(*windows.use, fresh.Home() + "/.wine/drive_c/Sim") << "as on disk";
            }
            fresh.ExpectSameAnswer(edition, root, c.what);
        }
    }
}

}  // namespace
}  // namespace quorvane::test
