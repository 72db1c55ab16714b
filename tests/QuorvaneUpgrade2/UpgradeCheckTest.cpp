// SPDX-License-Identifier: GPL-3.0-or-later
// The dry run: what a run would do with each target, told without writing
// anything, and the same verdict as the run itself gives.
#include "QuorvaneUpgrade2/UpgradeCheck.h"
#include "tests/QuorvaneUpgrade2/UpgradeProcedureTest.h"

#include <map>

namespace quorvane::upgrade {
namespace {

// Compares the dry run with the real one. Each CheckCase changes the first target of a fully
// installed set, CheckUpgrade reports on it, and the test checks outcome, aircraft flag and reason
// before it lets a real run confirm them. The report must come first, because the run changes the
// files it describes. A further test takes snapshots of the folder to show that a check leaves it
// as it was, and compares the printed lines for mixed sets of targets.
struct CheckCase {
    const char* name;
    std::function<void(UpgradeProcedureTest&)> setup;
    CheckOutcome outcome;
    // Tells whether the aircraft file still lacks its values, whatever the outcome: it is true
    // even where a wrong gauge would stop the run before that step.
    bool aircraftFileUpdate;
    // Why a run would fail, given the test for its paths.
    std::function<std::string(UpgradeProcedureTest&)> reason;
    bool runToo = true;  // the fake patching program cannot run without its patch file
};

std::string NoReason(UpgradeProcedureTest&) { return ""; }

// The names become test names, so they must be unique and hold only letters, digits and
// underscores. An empty setup leaves the first target as the fixture installs it: the v1 gauge,
// its aircraft file and no backups.
const CheckCase kChecks[] = {
    {"UpgradeV1", [](UpgradeProcedureTest&) {}, CheckOutcome::kWouldUpgrade, true, NoReason},
    {"Absent", [](UpgradeProcedureTest& t) { stdfs::remove(t.Gauge(0)); }, CheckOutcome::kAbsent, false, NoReason},
    // A run stopped between deleting a faulty generated gauge and moving its backup back.
    {"AbsentWithItsUpgradeV1Backup", [](UpgradeProcedureTest& t) { stdfs::rename(t.Gauge(0), t.Backup(0)); },
     CheckOutcome::kWouldUpgrade, true, NoReason},
    {"AbsentWithItsBackupInAReadOnlyFolder",
     [](UpgradeProcedureTest& t) {
         // The rename must come before the chmod, because a folder without write bits takes no
         // renames.
         stdfs::rename(t.Gauge(0), t.Backup(0));
         ::chmod(t.GaugeFolder(0).c_str(), 0555);
     },
     CheckOutcome::kWouldFail, true,
     [](UpgradeProcedureTest& t) {
         return "the backup gauge cannot be restored: " + t.Gauge(0) + " (permission denied)";
     }},
    {"AlreadyUpgraded",
     [](UpgradeProcedureTest& t) {
         WriteBytes(t.Gauge(0), V2("Alpha_Gauge"));
         WriteBytes(t.Cfg(0), kAircraftCfgUpdated);
     },
     CheckOutcome::kAlreadyUpgraded, false, NoReason},
    {"AlreadyUpgradedAircraftFileUnfinished",
     [](UpgradeProcedureTest& t) { WriteBytes(t.Gauge(0), V2("Alpha_Gauge")); }, CheckOutcome::kAlreadyUpgraded, true,
     NoReason},
    {"WrongDigest", [](UpgradeProcedureTest& t) { WriteBytes(t.Gauge(0), "Upgrade v0 gauge"); },
     CheckOutcome::kWouldFail, true,
     [](UpgradeProcedureTest&) { return std::string("the gauge is not the Upgrade v1 gauge (wrong digest)"); }},
    {"BackupWrongDigest", [](UpgradeProcedureTest& t) { WriteBytes(t.Backup(0), "not v1"); }, CheckOutcome::kWouldFail,
     true,
     [](UpgradeProcedureTest& t) {
         return "the backup gauge is not the Upgrade v1 gauge (wrong digest): " + t.Backup(0);
     }},
    {"BackupUnreadable", [](UpgradeProcedureTest& t) { stdfs::create_directories(t.Backup(0)); },
     CheckOutcome::kWouldFail, true,
     [](UpgradeProcedureTest& t) { return "the backup gauge cannot be read: " + t.Backup(0); }},
    {"GaugeFolderReadOnly", [](UpgradeProcedureTest& t) { ::chmod(t.GaugeFolder(0).c_str(), 0555); },
     CheckOutcome::kWouldFail, true,
     [](UpgradeProcedureTest& t) {
         return "the backup gauge cannot be created: " + t.Backup(0) + " (permission denied)";
     }},
    {"AircraftFileMissing", [](UpgradeProcedureTest& t) { stdfs::remove(t.Cfg(0)); }, CheckOutcome::kWouldFail, true,
     [](UpgradeProcedureTest& t) { return "the aircraft file is missing: " + t.Cfg(0); }},
    {"AircraftFileMissingWithItsBackup",
     [](UpgradeProcedureTest& t) {
         // With a backup present the missing aircraft file is no obstacle: a run creates it with
         // the two keys. Without one, as in the case above, the run stops.
         WriteBytes(t.CfgBackup(0), kAircraftCfg);
         stdfs::remove(t.Cfg(0));
     },
     CheckOutcome::kWouldUpgrade, true, NoReason},
    {"AircraftFileReadOnly", [](UpgradeProcedureTest& t) { ::chmod(t.Cfg(0).c_str(), 0444); }, CheckOutcome::kWouldFail,
     true,
     [](UpgradeProcedureTest& t) {
         return "the aircraft file cannot be written: " + t.Cfg(0) + " (the file is read-only)";
     }},
    {"PatchingProgramMissing", [](UpgradeProcedureTest& t) { stdfs::remove(t.m_dir / "QuorvaneUpgrade/patch.bin"); },
     CheckOutcome::kWouldFail, true,
     [](UpgradeProcedureTest& t) {
         // No run follows this case: the fake patcher does not look at the program's path, so a
         // run would succeed where the check reports a failure.
         return "the patching program cannot be started: " + (t.m_dir / "QuorvaneUpgrade/patch.bin");
     },
     false},
    {"PatchFileMissing", [](UpgradeProcedureTest& t) { stdfs::remove(t.Patch(0)); }, CheckOutcome::kWouldFail, true,
     [](UpgradeProcedureTest& t) { return "the patch file cannot be read: " + t.Patch(0); }, false},
};

class UpgradeCheckTest : public UpgradeProcedureTest, public ::testing::WithParamInterface<CheckCase> {
protected:
    // Installs the v1 state for all targets, so a case only has to describe how its first target
    // differs.
    UpgradeCheckTest() {
        InstallAll();
        // The check looks at whether the patching program can be started, so the placeholder file
        // needs its execute bit.
        stdfs::permissions(m_dir / "QuorvaneUpgrade/patch.bin", stdfs::perms::owner_all);
    }
};

TEST_P(UpgradeCheckTest, TellsWhatARunWouldDoWithTheFirstTarget) {
    const CheckCase& c = GetParam();
    c.setup(*this);
    const CheckReport report = CheckUpgrade(Root(), m_targets);
    ASSERT_EQ(report.targets.size(), m_targets.size());
    const TargetCheck& first = report.targets[0];
    EXPECT_EQ(first.displayName, "Alpha");
    EXPECT_EQ(first.gaugePath, Gauge(0));
    EXPECT_EQ(first.outcome, c.outcome);
    EXPECT_EQ(first.aircraftFileUpdate, c.aircraftFileUpdate);
    // The reason is built by a function because it holds paths of the temporary folder, which
    // differ from test to test.
    EXPECT_EQ(first.reason, c.reason(*this));
    // The other targets are ready to be upgraded, so the first one alone decides the verdict on
    // the whole set.
    EXPECT_EQ(report.WouldSucceed(), c.outcome != CheckOutcome::kWouldFail);
    EXPECT_FALSE(stdfs::exists(m_dir / "QuorvaneUpgrade/Install_v2_Vol1.log"));
    if (!c.runToo) return;

    // The run agrees.
    const Lines lines = Run();
    const bool failed = std::find(lines.begin(), lines.end(), "Fatal error for Alpha_Gauge") != lines.end();
    EXPECT_EQ(failed, c.outcome == CheckOutcome::kWouldFail);
    // The run shows the path of the aircraft file as a line of its own when it updates that file,
    // so finding the line means the step was reached.
    const bool aircraftUpdated = std::find(lines.begin(), lines.end(), Cfg(0)) != lines.end();
    // A failed run may have stopped before the aircraft step, while the check still reports the
    // pending update, so the two are compared only for runs that passed.
    if (!failed) {
        EXPECT_EQ(aircraftUpdated, c.aircraftFileUpdate);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, UpgradeCheckTest, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

// Every file under the root with its bytes and times.
std::map<std::string, std::string> Snapshot(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : stdfs::recursive_directory_iterator(root)) {
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        std::string state = std::to_string(st.st_mode) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                            std::to_string(st.st_mtim.tv_nsec);
        if (entry.is_regular_file()) state += " " + ReadBytes(entry.path());
        files[entry.path()] = state;
    }
    return files;
}

TEST_F(UpgradeProcedureTest, CheckWritesNothingAndListsEveryTarget) {
    InstallAll();
    stdfs::permissions(m_dir / "QuorvaneUpgrade/patch.bin", stdfs::perms::owner_all);
    WriteBytes(Gauge(1), V2("Shared_Gauge"));
    WriteBytes(Cfg(1), kAircraftCfgUpdated);
    WriteBytes(Gauge(2), "Upgrade v0 gauge");
    stdfs::remove(Gauge(3));
    // Taken after the setup, so a difference can come only from the check.
    const auto before = Snapshot(Root());

    const CheckReport report = CheckUpgrade(Root(), m_targets);
    EXPECT_EQ(Snapshot(Root()), before);
    EXPECT_EQ(CheckLines(report), (Lines{
                                      "Alpha: would be upgraded to Upgrade v2",
                                      "Bravo: Upgrade v2 already installed",
                                      "Bravo CJ: would fail: the gauge is not the Upgrade v1 gauge (wrong digest)",
                                      "Night Panel: not installed",
                                      "A run would fail for 1 target.",
                                  }));
    // Targets 0 and 2 now both hold a wrong gauge, which gives the plural in the last line. Target
    // 1 has lost its aircraft file, but with a v2 gauge that is no failure.
    WriteBytes(Gauge(0), "Upgrade v0 gauge");
    WriteBytes(Gauge(1), V2("Shared_Gauge"));
    stdfs::remove(Cfg(1));
    EXPECT_EQ(CheckLines(CheckUpgrade(Root(), m_targets)), (Lines{
                                                               "Alpha: would fail: the gauge is not the Upgrade v1 "
                                                               "gauge (wrong digest)",
                                                               "Bravo: Upgrade v2 already installed",
                                                               "Bravo CJ: would fail: the gauge is not the Upgrade v1 "
                                                               "gauge (wrong digest)",
                                                               "Night Panel: not installed",
                                                               "A run would fail for 2 targets.",
                                                           }));
    WriteBytes(Gauge(1), V1("Shared_Gauge"));
    WriteBytes(Cfg(1), kAircraftCfg);
    // These two now have v2 gauges beside aircraft files that still hold the old values, so they
    // count as installed with an update of aircraft.cfg pending. The absent fourth target does not
    // spoil the verdict.
    for (std::size_t i : {0, 2}) WriteBytes(Gauge(i), V2(m_targets[i].gaugeName));
    EXPECT_EQ(CheckLines(CheckUpgrade(Root(), m_targets)).back(), "A run would succeed for every installed target.");
    EXPECT_EQ(CheckLines(CheckUpgrade(Root(), m_targets))[0],
              "Alpha: Upgrade v2 already installed, aircraft.cfg would be updated");
    EXPECT_FALSE(stdfs::exists(m_dir / "QuorvaneUpgrade/Install_v2_Vol1.log"));
}

}  // namespace
}  // namespace quorvane::upgrade
