// SPDX-License-Identifier: GPL-3.0-or-later
// A target that fails at any step: its box, its lines, the restored gauge,
// and the run that goes on with the next target.
#include "tests/QuorvaneUpgrade2/UpgradeProcedureTest.h"

namespace quorvane::upgrade {
namespace {

// One failing first target; the others are upgraded after it.
struct FailureCase {
    // Ends up as the last part of the test's name, so it may hold just letters, digits and
    // underscores, and no two cases may share it.
    const char* name;
    // Runs after InstallAll() and before Run(). It may damage files, swap the fake patching
    // program or the file operations, or tick the procedure part of the way itself.
    std::function<void(UpgradeProcedureTest&)> setup;
    std::vector<std::pair<std::string, std::string>> boxes;  // caption, text
    // Lines of the failing target, given the test for its paths.
    std::function<Lines(UpgradeProcedureTest&)> lines;
    // Looks at the files once the whole run is over, so it also shows that the later targets left
    // the first one's files as they were.
    std::function<void(UpgradeProcedureTest&)> check;
};

// The fixture with a table row as its parameter. gtest builds a new fixture for each row, so the
// damage done by one case does not reach the next.
class UpgradeFailureTest : public UpgradeProcedureTest, public ::testing::WithParamInterface<FailureCase> {};

// Ticks the first target up to (not including) a step, then lets the test act.
void RunToStep(UpgradeProcedureTest& t, int step) {
    // Run() later carries on with this same procedure, so the lines shown here are still part of
    // the expected list.
    UpgradeProcedure& p = t.Procedure();
    p.Open();
    // The loop also watches the target index: if the first target ended before the wanted step,
    // the step number would start low again and the ticks would run on into the next target.
    p.Start();
    while (p.TargetIndex() == 0 && p.Step() < step) p.Tick();
}

// File operations whose deletions fail while copies and moves still work on the real files.
class NoRemove : public FileOperations {
public:
    bool Remove(const std::string&) override { return false; }
};

const FailureCase kFailures[] = {
    {"BaseGaugeIsAnotherOne",
     [](UpgradeProcedureTest& t) { WriteBytes(t.Gauge(0), "Upgrade v0 gauge"); },
     {{"Failure", "The Alpha_Gauge gauge is not the right one.\nPlease install Upgrade v1 first."}},
     [](UpgradeProcedureTest& f) { return Concat(f.Start(0, false), f.BaseCheck(0, false), f.Fatal(0)); },
     [](UpgradeProcedureTest& f) {
         // The digest check comes before the first change, so the gauge, its backup and the
         // aircraft file are all as they were.
         EXPECT_EQ(ReadBytes(f.Gauge(0)), "Upgrade v0 gauge");
         EXPECT_FALSE(stdfs::exists(f.Backup(0)));
         EXPECT_EQ(ReadBytes(f.Cfg(0)), kAircraftCfg);
     }},
    {"LeftoverBackupIsAnotherOne",
     [](UpgradeProcedureTest& t) {
         // With a backup present, the check reads the backup and not the gauge. A wrong backup is
         // fatal and is not replaced by a fresh copy.
         WriteBytes(t.Gauge(0), "Upgrade v0 gauge");
         WriteBytes(t.Backup(0), "not v1");
     },
     {{"Failure", "The Alpha_Gauge gauge is not the right one.\nPlease install Upgrade v1 first."}},
     [](UpgradeProcedureTest& f) { return Concat(f.Start(0, true), f.BaseCheck(0, true), f.Fatal(0)); },
     [](UpgradeProcedureTest& f) {
         EXPECT_EQ(ReadBytes(f.Backup(0)), "not v1");
         EXPECT_EQ(ReadBytes(f.Gauge(0)), "Upgrade v0 gauge");
     }},
    {"BaseGaugeVanishes",
     [](UpgradeProcedureTest& f) {
         // The gauge must still be there when the target is looked up. Removed before the run, it
         // would give the lines of an absent target, which is no failure.
         RunToStep(f, 3);
         stdfs::remove(f.Gauge(0));
     },
     {{"Failure", "The Alpha_Gauge gauge was not found..."}},
     [](UpgradeProcedureTest& f) { return Concat(f.Start(0, false), f.BaseCheck(0, false), f.Fatal(0)); },
     [](UpgradeProcedureTest& t) { EXPECT_FALSE(stdfs::exists(t.Backup(0))); }},
    {"GaugeBackupCannotBeCopied",
     [](UpgradeProcedureTest& t) { stdfs::create_directories(t.Backup(0)); },
     {{"Failure", "Error in copying the backup gauge file"}},
     [](UpgradeProcedureTest& f) { return Concat(f.Through(true), f.Fatal(0)); },
     [](UpgradeProcedureTest& f) {
         EXPECT_EQ(ReadBytes(f.Gauge(0)), V1("Alpha_Gauge"));
         // Four targets less the failing one: without a backup the patching program is not started
         // for the first target.
         EXPECT_TRUE(f.m_host.runs.size() == 3u);
     }},
    {"PatchingProgramCannotStart",
     [](UpgradeProcedureTest& f) {
         // argv[6], the last argument, is the gauge to be written. For the first target the &&
         // stops before FakePatcher, so false is returned and nothing is written.
         f.m_host.program = [](const std::vector<std::string>& argv) {
             return argv[6].find("Alpha") == std::string::npos && FakePatcher(argv);
         };
     },
     {{"Failure", "Error in launching the patching program..."}},
     [](UpgradeProcedureTest& f) { return Concat(f.Through(true), Lines{"Creating the new gauge..."}, f.Fatal(0)); },
     [](UpgradeProcedureTest& f) {
         // The backup made stays; the gauge is untouched.
         EXPECT_EQ(ReadBytes(f.Backup(0)), V1("Alpha_Gauge"));
         EXPECT_EQ(ReadBytes(f.Gauge(0)), V1("Alpha_Gauge"));
     }},
    {"NewGaugeIsAnotherOne",
     [](UpgradeProcedureTest& t) { WriteBytes(t.Patch(0), "garbage\npatch"); },
     {{"Failure", "The new gauge generation was not successful.\nCheck failed..."}},
     [](UpgradeProcedureTest& f) {
         return Concat(
             f.Generated(),
             Lines{"Faulty generated gauge deleted.", "Restoring the backup gauge...", "Gauge restore completed."},
             f.Fatal(0));
     },
     [](UpgradeProcedureTest& f) {
         // The restore moves the backup instead of copying it, so the gauge is Upgrade v1 again
         // and no backup is left. The aircraft step is not reached.
         EXPECT_EQ(ReadBytes(f.Gauge(0)), V1("Alpha_Gauge"));
         EXPECT_FALSE(stdfs::exists(f.Backup(0)));
         EXPECT_FALSE(stdfs::exists(f.CfgBackup(0)));
         EXPECT_EQ(ReadBytes(f.Cfg(0)), kAircraftCfg);
     }},
    {"NewGaugeIsMissing",
     [](UpgradeProcedureTest& t) {
         t.m_host.program = [](const std::vector<std::string>& argv) {
             // The patcher's own result is passed on, so the failure has to be noticed by looking
             // for the file. With nothing to delete, the line about the deleted faulty gauge does
             // not appear.
             const bool ok = FakePatcher(argv);
             if (argv[6].find("Alpha") != std::string::npos) stdfs::remove(argv[6]);
             return ok;
         };
     },
     {{"File not found", "The new gauge file could not be found.\nGeneration failed..."}},
     [](UpgradeProcedureTest& f) {
         return Concat(f.Generated(), Lines{"Restoring the backup gauge...", "Gauge restore completed."}, f.Fatal(0));
     },
     [](UpgradeProcedureTest& f) {
         EXPECT_EQ(ReadBytes(f.Gauge(0)), V1("Alpha_Gauge"));
         EXPECT_FALSE(stdfs::exists(f.Backup(0)));
     }},
    {"FaultyGaugeCannotBeDeleted",
     [](UpgradeProcedureTest& f) {
         WriteBytes(f.Patch(0), "garbage\npatch");
         // Static because the procedure keeps the pointer and uses it long after this setup has
         // returned. The later targets run with it too, so a successful upgrade must not need a
         // deletion.
         static NoRemove noRemove;
         f.Procedure().SetFileOperations(&noRemove);
     },
     {{"Failure", "The new gauge generation was not successful.\nCheck failed..."},
      {"Error", "The faulty generated gauge could not be deleted"},
      {"Error", "The backup gauge could not be restored"}},
     [](UpgradeProcedureTest& f) { return Concat(f.Generated(), Lines{"Restoring the backup gauge..."}, f.Fatal(0)); },
     [](UpgradeProcedureTest& f) {
         // Both files stay: nothing is lost.
         EXPECT_EQ(ReadBytes(f.Gauge(0)), "broken output");
         EXPECT_EQ(ReadBytes(f.Backup(0)), V1("Alpha_Gauge"));
     }},
    {"NewGaugeIsAFolderAndCannotBeRestored",
     [](UpgradeProcedureTest& t) {
         // The gauge's path becomes a folder, which does not count as the gauge file. Having
         // something inside, it cannot be replaced by a rename, so the restore fails as well.
         t.m_host.program = [](const std::vector<std::string>& argv) {
             if (argv[6].find("Alpha") == std::string::npos) return FakePatcher(argv);
             stdfs::remove(argv[6]);
             stdfs::create_directories(argv[6] + "/inside");
             return true;
         };
     },
     {{"File not found", "The new gauge file could not be found.\nGeneration failed..."},
      {"Error", "The backup gauge could not be restored"}},
     [](UpgradeProcedureTest& f) { return Concat(f.Generated(), Lines{"Restoring the backup gauge..."}, f.Fatal(0)); },
     [](UpgradeProcedureTest& f) {
         EXPECT_TRUE(stdfs::is_directory(f.Gauge(0)));
         EXPECT_EQ(ReadBytes(f.Backup(0)), V1("Alpha_Gauge"));
     }},
    {"AircraftFileIsMissing",
     [](UpgradeProcedureTest& t) { stdfs::remove(t.Cfg(0)); },
     {{"Failure", "Error in copying the backup aircraft file"}},
     [](UpgradeProcedureTest& f) {
         return Concat(f.Generated(), Lines{"Successful.", "No panel update needed."}, f.Aircraft(0, true), f.Fatal(0));
     },
     [](UpgradeProcedureTest& f) {
         // No change without a backup: the aircraft file is not created either.
         EXPECT_FALSE(stdfs::exists(f.Cfg(0)));
         EXPECT_FALSE(stdfs::exists(f.CfgBackup(0)));
         // The gauge step is complete by now and is not rolled back when the aircraft step fails.
         EXPECT_EQ(ReadBytes(f.Gauge(0)), V2("Alpha_Gauge"));
     }},
    {"AircraftBackupCannotBeCopied",
     [](UpgradeProcedureTest& t) { stdfs::create_directories(t.CfgBackup(0)); },
     {{"Failure", "Error in copying the backup aircraft file"}},
     [](UpgradeProcedureTest& f) {
         return Concat(f.Generated(), Lines{"Successful.", "No panel update needed."}, f.Aircraft(0, true), f.Fatal(0));
     },
     [](UpgradeProcedureTest& f) { EXPECT_EQ(ReadBytes(f.Cfg(0)), kAircraftCfg); }},
    {"AircraftFileIsReadOnly",
     [](UpgradeProcedureTest& t) { ::chmod(t.Cfg(0).c_str(), 0444); },
     {{"Failure", "The aircraft file could not be updated"}},
     [](UpgradeProcedureTest& f) {
         return Concat(f.Generated(), Lines{"Successful.", "No panel update needed."}, f.Aircraft(0, true), f.Fatal(0));
     },
     [](UpgradeProcedureTest& f) {
         EXPECT_EQ(ReadBytes(f.Cfg(0)), kAircraftCfg);
         // The backup is made before the write is tried, so it exists although the aircraft file
         // did not change.
         EXPECT_EQ(ReadBytes(f.CfgBackup(0)), kAircraftCfg);
     }},
};

// Runs one row of the table: the first target must fail with exactly these boxes and lines, and
// the other three must still be upgraded.
TEST_P(UpgradeFailureTest, StopsTheTargetAndGoesOn) {
    const FailureCase& c = GetParam();
    InstallAll();
    c.setup(*this);
    const Lines lines = Run();

    // Compares the whole list in order, so an extra box from a later target fails the test too.
    EXPECT_EQ(m_host.boxes, c.boxes);
    EXPECT_EQ(lines, Concat(c.lines(*this), Upgraded(1), Upgraded(2), Upgraded(3), Closing(false)));
    EXPECT_FALSE(Procedure().Succeeded());
    // Every box text is logged, its line breaks as CR LF, and is no line of the list.
    const std::string log = Log();
    for (const auto& box : c.boxes) {
        std::string logged = "ERROR: " + box.second;
        // The search resumes at + 2, behind the inserted pair. With the '\n' at 10, the "\r\n"
        // fills 10 and 11, and resuming at 11 would find the same '\n' for ever.
        for (std::size_t at = logged.find('\n'); at != std::string::npos; at = logged.find('\n', at + 2))
            logged.replace(at, 1, "\r\n");
        // The line ends on both sides make sure the text stands in the log on its own and not
        // inside a longer line.
        EXPECT_NE(log.find("\r\n" + logged + "\r\n"), std::string::npos) << logged;
        EXPECT_EQ(std::count(m_host.lines.begin(), m_host.lines.end(), "ERROR: " + box.second), 0);
    }
    c.check(*this);
}

// The row's name replaces gtest's running number, as in
// Causes/UpgradeFailureTest.StopsTheTargetAndGoesOn/NewGaugeIsMissing.
INSTANTIATE_TEST_SUITE_P(Causes, UpgradeFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// With no target left to go on to, the run must still end in the usual way, with the errors line
// as its verdict.
TEST_F(UpgradeProcedureTest, FatalErrorOnTheLastTargetStillClosesTheRun) {
    InstallAll();
    WriteBytes(Gauge(3), "not the night gauge");
    const Lines lines = Run();
    EXPECT_EQ(lines, Concat(Upgraded(0), Upgraded(1), Upgraded(2), Start(3, false), BaseCheck(3, false), Fatal(3),
                            Closing(false)));
    // Six events: the dashes that end the failed target, the end of the run, the sound and the
    // three closing lines. The first closing line is a single space, hence the two spaces after
    // "line".
    const Lines tail(m_host.events.end() - 6, m_host.events.end());
    EXPECT_EQ(tail, (Lines{"line " + kDashes, "ended", "sound", "line  ", "line " + kErrorsLine,
                           "line Press 'End' to exit."}));
}

}  // namespace
}  // namespace quorvane::upgrade
