// SPDX-License-Identifier: GPL-3.0-or-later
// Back to Upgrade v1: the backups put back crash-safe, never deleted, a wrong
// backup left alone, and a restore stopped half-way finished by the next one.
#include "QuorvaneUpgrade2/UpgradeRestore.h"
#include "tests/QuorvaneUpgrade2/UpgradeProcedureTest.h"
#include "tests/support/FaultInjection.h"

namespace quorvane::upgrade {
namespace {

// Each test starts with every target upgraded, runs UpgradeRestore over them and compares the
// lines shown, the boxes and the files left on disk. Checked, Keep, PutBack, Deleted,
// AircraftRestored and Restored build the expected lines of one target stage by stage, and Done
// joins them in order. Interrupted restores are staged with ScopedFaults or by moving files by
// hand, after which a plain Restore must finish the work. Restore replaces m_host, so its lines
// and boxes belong to the latest restore alone.
class RestoreTest : public UpgradeProcedureTest {
protected:
    // Every target upgraded by a run.
    RestoreTest() {
        InstallAll();
        Run();
        // A constructor cannot hold a fatal ASSERT, so a failed upgrade is reported here while the
        // test body still runs.
        EXPECT_TRUE(Procedure().Succeeded());
    }

    // The name the installed gauge bears while the Upgrade v1 gauge is copied in. A finished
    // restore leaves no such file, so finding one means an earlier restore was cut short.
    std::string Kept(std::size_t i) const { return GaugeFolder(i) + "/" + m_targets[i].gaugeName + ".upg2"; }

    // Runs a restore with a new host; returns its lines.
    Lines Restore(bool expectSuccess = true) {
        // A new host drops the lines, boxes and events of the upgrade, and its patching program
        // too, so a later upgrade has to set the program again.
        m_host = FakeHost{};
        UpgradeRestore restore(Root(), m_host, m_targets);
        EXPECT_EQ(restore.Run(), expectSuccess);
        // The end is announced exactly once, whether the restore succeeded or not.
        EXPECT_EQ(std::count(m_host.events.begin(), m_host.events.end(), "ended"), 1);
        return m_host.lines;
    }
    // The lines of the first target, after the heading.
    static Lines FirstTarget(const Lines& lines, std::size_t count) {
        // Skips the two heading lines. The count is capped at what is left: with 20 lines and a
        // count of 30 it returns the 18 lines after the heading, so a transcript that is too short
        // fails the comparison instead of being read past its end.
        return Lines(lines.begin() + 2, lines.begin() + 2 + static_cast<long>(std::min(count, lines.size() - 2)));
    }

    static Lines Heading() { return {"Restore", std::string(103, '-')}; }
    Lines Checked(std::size_t i) const {
        return {"- Starting Restore of the " + m_targets[i].displayName + " gauge -",
                "Checking the signature of the backup gauge...", Backup(i), "Valid."};
    }
    Lines Keep(std::size_t i) const {
        return {"Keeping the installed gauge...", "Moving " + Gauge(i) + " to " + Kept(i)};
    }
    Lines PutBack(std::size_t i) const {
        return {"Putting the Upgrade v1 gauge back...", "Copying " + Backup(i) + " to " + Gauge(i)};
    }
    Lines Deleted(std::size_t i) const { return {"Kept gauge " + Kept(i) + " deleted."}; }
    Lines AircraftRestored(std::size_t i) const {
        // A standalone gauge has no aircraft.cfg; the empty result lets Done serve both kinds of
        // target.
        if (m_targets[i].standaloneGauge) return {};
        return {"Restoring aircraft.cfg...", Cfg(i), "Aircraft file restored from aircraft.upg1."};
    }
    Lines Restored(std::size_t i) const { return {m_targets[i].displayName + " restored to Upgrade v1.", kEquals}; }
    Lines Done(std::size_t i) const {
        // The order matters: the kept gauge goes only once the Upgrade v1 gauge is in place, and
        // aircraft.cfg comes after both.
        return Concat(Checked(i), Keep(i), PutBack(i), Deleted(i), AircraftRestored(i), Restored(i));
    }
    static Lines Closing(bool success) {
        return {" ", success ? "Restore of Upgrade v1 successfully completed !!" : kErrorsLine};
    }
    void ExpectUpgradeV1(std::size_t i) const {
        SCOPED_TRACE(i);
        EXPECT_EQ(ReadBytes(Gauge(i)), V1(m_targets[i].gaugeName));
        // The backup still holds its bytes because the gauge is put back by copying, not by
        // moving.
        EXPECT_EQ(ReadBytes(Backup(i)), V1(m_targets[i].gaugeName));
        EXPECT_FALSE(stdfs::exists(Kept(i)));
        if (m_targets[i].standaloneGauge) return;
        EXPECT_EQ(ReadBytes(Cfg(i)), kAircraftCfg);
        EXPECT_EQ(ReadBytes(CfgBackup(i)), kAircraftCfg);
    }
};

TEST_F(RestoreTest, PutsEveryBackupBackKeepsItAndLogsUnderARestoreHeading) {
    const Lines lines = Restore();
    EXPECT_EQ(lines, Concat(Heading(), Done(0), Done(1), Done(2), Done(3), Closing(true)));
    EXPECT_TRUE(m_host.boxes.empty());
    for (std::size_t i = 0; i < m_targets.size(); ++i) ExpectUpgradeV1(i);
    // The log holds the same lines as the window, heading included, each ended by CR LF.
    EXPECT_EQ(SplitLines(Log(), "\r\n"), lines);

    // A second restore finds the Upgrade v1 gauges in place and changes nothing.
    const Lines again = Restore();
    // The backup is still checked first, but the keep, copy and delete lines are absent since
    // nothing has to move.
    const Lines firstAgain = Concat(Checked(0),
                                    Lines{"Upgrade v1 gauge already in place.", "Restoring aircraft.cfg...", Cfg(0),
                                          "aircraft.cfg already as in aircraft.upg1."},
                                    Restored(0));
    EXPECT_EQ(FirstTarget(again, firstAgain.size()), firstAgain);
    for (std::size_t i = 0; i < m_targets.size(); ++i) ExpectUpgradeV1(i);

    // And the upgrade runs again from the backups.
    m_host = FakeHost{};
    // Restore left a host without a program, and the upgrade needs one to create the new gauges.
    m_host.program = FakePatcher;
    m_procedure.reset();
    Run();
    EXPECT_TRUE(Procedure().Succeeded());
    for (std::size_t i = 0; i < m_targets.size(); ++i) EXPECT_EQ(ReadBytes(Gauge(i)), V2(m_targets[i].gaugeName));
    EXPECT_EQ(ReadBytes(Cfg(0)), kAircraftCfgUpdated);
}

TEST_F(RestoreTest, BackupWithAWrongDigestIsReportedAndLeftAlone) {
    // Only the first backup is spoilt, so the complete lines of the other three targets show that
    // one failure does not stop the rest.
    WriteBytes(Backup(0), "not the Upgrade v1 gauge");
    const Lines lines = Restore(false);
    // The "Valid." line is absent and the fatal lines follow the backup's path directly.
    EXPECT_EQ(lines, Concat(Heading(),
                            Lines{"- Starting Restore of the Alpha gauge -",
                                  "Checking the signature of the backup gauge...", Backup(0)},
                            Fatal(0), Done(1), Done(2), Done(3), Closing(false)));
    EXPECT_EQ(m_host.boxes,
              (std::vector<std::pair<std::string, std::string>>{
                  {"Failure", "The backup gauge " + Backup(0) + " is not the Upgrade v1 gauge.\nIt is left alone."}}));
    EXPECT_EQ(ReadBytes(Backup(0)), "not the Upgrade v1 gauge");
    // The installed gauge and aircraft.cfg are still those of Upgrade v2, as the backup is checked
    // before anything is moved.
    EXPECT_EQ(ReadBytes(Gauge(0)), V2("Alpha_Gauge"));
    EXPECT_EQ(ReadBytes(Cfg(0)), kAircraftCfgUpdated);
    EXPECT_NE(Log().find("\r\nERROR: The backup gauge "), std::string::npos);
}

TEST_F(RestoreTest, StopBetweenTheTwoRenamesLosesNothingAndTheNextRestoreFinishes) {
    {
        // The copy of the Upgrade v1 gauge into place cannot be written, as if
        // the restore had been stopped right after keeping the installed gauge.
        test::ScopedFaults faults;
        // The rename that keeps the installed gauge still works; only the copy after it fails. The
        // enclosing block ends the fault before the second restore.
        faults.failCreateTemp = true;
        const Lines lines = Restore(false);
        // The copy is announced before it is tried, so its two lines appear although it fails.
        const Lines first = Concat(Checked(0), Keep(0), PutBack(0), Fatal(0));
        EXPECT_EQ(FirstTarget(lines, first.size()), first);
        EXPECT_EQ(m_host.boxes.front(),
                  (std::pair<std::string, std::string>{"Error", "The Upgrade v1 gauge could not be put back"}));
    }
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        SCOPED_TRACE(i);
        // The fault hit every target, so each has no gauge under its own name, but both versions
        // survive: v2 as the kept gauge, v1 as the backup.
        EXPECT_FALSE(stdfs::exists(Gauge(i)));
        EXPECT_EQ(ReadBytes(Kept(i)), V2(m_targets[i].gaugeName));
        EXPECT_EQ(ReadBytes(Backup(i)), V1(m_targets[i].gaugeName));
    }
    EXPECT_EQ(ReadBytes(Cfg(0)), kAircraftCfgUpdated);

    const Lines lines = Restore();
    // No keep lines this time: there is no installed gauge to move, and the one kept by the first
    // restore is deleted at the end.
    const Lines first = Concat(Checked(0), PutBack(0), Deleted(0), AircraftRestored(0), Restored(0));
    EXPECT_EQ(FirstTarget(lines, first.size()), first);
    for (std::size_t i = 0; i < m_targets.size(); ++i) ExpectUpgradeV1(i);
}

TEST_F(RestoreTest, StopAfterTheUpgradeV1GaugeIsInPlaceIsFinishedToo) {
    // Builds by hand the state after the copy and before the deletion: the v2 gauge under its kept
    // name, the v1 gauge installed.
    stdfs::rename(Gauge(0), Kept(0));
    stdfs::copy_file(Backup(0), Gauge(0));
    const Lines lines = Restore();
    const Lines first =
        Concat(Checked(0), Lines{"Upgrade v1 gauge already in place."}, Deleted(0), AircraftRestored(0), Restored(0));
    EXPECT_EQ(FirstTarget(lines, first.size()), first);
    ExpectUpgradeV1(0);
}

// A read-only file is never deleted, so a read-only gauge is not moved aside
// to be deleted later; the box says what to do, and the next restore does the rest.
TEST_F(RestoreTest, ReadOnlyGaugeIsRefusedBeforeAnythingMovesAndTheBoxSaysWhatToDo) {
    const std::string makeWritable = "\nMake it and its folder writable, then run the restore again.";
    const struct {
        const char* name;
        // Called inside the loop, not while the table is built, because the second case moves
        // files that the first case still needs in place.
        std::function<std::string()> setup;  // the file made read-only
        std::string box;
    } cases[] = {
        {"installed gauge", [this] { return Gauge(0); },
         "The installed gauge " + Gauge(0) + " (the file is read-only) cannot be replaced." + makeWritable},
        {"gauge kept by an earlier restore",
         [this] {
             stdfs::rename(Gauge(0), Kept(0));
             stdfs::copy_file(Backup(0), Gauge(0));
             return Kept(0);
         },
         "The kept gauge " + Kept(0) + " (the file is read-only) could not be deleted." + makeWritable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string readOnly = c.setup();
        const std::string before = ReadBytes(readOnly);
        ::chmod(readOnly.c_str(), 0444);
        Restore(false);
        ASSERT_FALSE(m_host.boxes.empty());
        // The first box belongs to the first target, the only one with a read-only file.
        EXPECT_EQ(m_host.boxes.front(), (std::pair<std::string, std::string>{"Error", c.box}));
        EXPECT_EQ(ReadBytes(readOnly), before);
        EXPECT_EQ(ReadBytes(Cfg(0)), kAircraftCfgUpdated);

        ::chmod(readOnly.c_str(), 0644);
        Restore();
        ExpectUpgradeV1(0);
        // Upgraded again for the next case.
        m_host = FakeHost{};
        // The next case starts from an installed v2 gauge, which its setup moves aside.
        m_host.program = FakePatcher;
        m_procedure.reset();
        Run();
    }
}

TEST_F(RestoreTest, AircraftFileThatCannotBeSavedStaysAsItWas) {
    test::ScopedFaults faults;
    // The gauge steps still succeed under this fault, as the lines expected below show; only the
    // saving of aircraft.cfg fails.
    faults.failRename = true;
    const Lines lines = Restore(false);
    const Lines first =
        Concat(Checked(0), Keep(0), PutBack(0), Deleted(0), Lines{"Restoring aircraft.cfg...", Cfg(0)}, Fatal(0));
    EXPECT_EQ(FirstTarget(lines, first.size()), first);
    EXPECT_EQ(m_host.boxes.front(),
              (std::pair<std::string, std::string>{"Failure", "The aircraft file could not be restored"}));
    EXPECT_EQ(ReadBytes(Cfg(0)), kAircraftCfgUpdated);
    EXPECT_EQ(ReadBytes(Gauge(0)), V1("Alpha_Gauge"));
    EXPECT_EQ(ReadBytes(CfgBackup(0)), kAircraftCfg);
}

TEST_F(RestoreTest, TargetsWithoutBackupsAreSkipped) {
    // One situation per target: the first lacks the gauge backup, the second the aircraft backup,
    // the third is complete, and the fourth has neither gauge nor backup.
    stdfs::remove(Backup(0));
    stdfs::remove(CfgBackup(1));
    for (const std::string& file : {Gauge(3), Backup(3)}) stdfs::remove(file);
    const Lines lines = Restore();
    // A skipped target is no error: the closing line reports success and Restore expects true.
    EXPECT_EQ(lines,
              Concat(Heading(), Lines{"No Upgrade v1 backup of the Alpha_Gauge gauge, skipping", kEquals}, Checked(1),
                     Keep(1), PutBack(1), Deleted(1),
                     Lines{"Restoring aircraft.cfg...", Cfg(1), "No aircraft.upg1 backup, aircraft.cfg left as it is."},
                     Restored(1), Done(2), Lines{"Night_Gauge gauge not installed, skipping", kEquals}, Closing(true)));
    EXPECT_EQ(ReadBytes(Gauge(0)), V2("Alpha_Gauge"));
    EXPECT_EQ(ReadBytes(Cfg(1)), kAircraftCfgUpdated);
}

}  // namespace
}  // namespace quorvane::upgrade
