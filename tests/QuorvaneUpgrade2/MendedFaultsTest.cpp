// SPDX-License-Identifier: GPL-3.0-or-later
// Faults of the procedure that are mended: an interrupted upgrade finishes its
// aircraft file on a later run, a log that lost lines says so, and every
// write is judged read-only as the configurator's saves judge it.
#include "tests/QuorvaneUpgrade2/UpgradeProcedureTest.h"
#include "tests/support/FaultInjection.h"

#include <sys/resource.h>
#include <csignal>

namespace quorvane::upgrade {
namespace {

// Runs upgrades over real files left in awkward states and compares the shown lines, the log and
// the bytes on disk with what is expected. A test lays out gauges and aircraft files, calls Run
// and then checks; to run again it replaces m_host and resets m_procedure, so a new procedure
// starts with an empty line list over the same folder. Writes are made to fail by mode bits or by
// LogSizeLimit, which caps file sizes while it is in scope.
const Lines kAlready{"Upgrade v2 already installed."};

// An earlier run patched the gauge and then stopped before its aircraft file
// (killed, or its aircraft step failed): the next run finishes that file.
TEST_F(UpgradeProcedureTest, InterruptedUpgradeFinishesTheAircraftFileOnTheNextRun) {
    struct Case {
        const char* name;
        std::string cfg;  // the aircraft file the earlier run left
        bool backupLeft;  // the earlier run had made aircraft.upg1
    };
    const std::string halfDone = [] {
        std::string cfg = kAircraftCfg;
        // The searched text is 23 characters long, so the CR LF after it stays. The electrical
        // value is still 1, which leaves one of the two values to write.
        cfg.replace(cfg.find("Adf.2   =  0   // spare"), 23, "Adf.2=1");
        return cfg;
    }();
    const Case cases[] = {
        {"killed before the backup", kAircraftCfg, false},
        {"killed after the backup", kAircraftCfg, true},
        {"only one of the two values", halfDone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        m_targets.resize(1);
        Install(0, V2("Alpha_Gauge"));
        // A v2 gauge beside its v1 backup is what a run leaves once it has patched, because the
        // backup is copied first.
        WriteBytes(Backup(0), V1("Alpha_Gauge"));
        WriteBytes(Cfg(0), c.cfg);
        if (c.backupLeft) WriteBytes(CfgBackup(0), kAircraftCfg);

        EXPECT_EQ(Run(), Concat(Aircraft(0, !c.backupLeft), Lines{"Aircraft updated (ADF2 added)."}, kAlready,
                                Finished(0), Closing(true)));
        EXPECT_EQ(ReadBytes(Cfg(0)), kAircraftCfgUpdated);
        // A backup already there holds the untouched file and must survive: copying the half-done
        // file over it would lose the original Adf.2 line.
        EXPECT_EQ(ReadBytes(CfgBackup(0)), c.backupLeft ? kAircraftCfg : c.cfg);
        EXPECT_TRUE(m_host.runs.empty());
    }
}

TEST_F(UpgradeProcedureTest, AircraftStepThatFailedIsDoneByTheNextRun) {
    InstallAll();
    ::chmod(Cfg(0).c_str(), 0444);
    // The backup is copied before the aircraft file is written, so this run leaves aircraft.upg1
    // behind although its update fails. That is why the next run expects Aircraft(0, false).
    Run();
    EXPECT_FALSE(Procedure().Succeeded());
    EXPECT_EQ(ReadBytes(Cfg(0)), kAircraftCfg);

    ::chmod(Cfg(0).c_str(), 0644);
    m_host = FakeHost{};
    m_host.program = FakePatcher;
    m_procedure.reset();
    const Lines lines = Run();
    EXPECT_TRUE(Procedure().Succeeded());
    // Two aircraft lines, the update line, the already-installed line and two finishing lines make
    // six.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 6),
              Concat(Aircraft(0, false), Lines{"Aircraft updated (ADF2 added)."}, kAlready, Finished(0)));
    EXPECT_EQ(ReadBytes(Cfg(0)), kAircraftCfgUpdated);
    EXPECT_EQ(ReadBytes(CfgBackup(0)), kAircraftCfg);
}

TEST_F(UpgradeProcedureTest, AlreadyUpgradedTargetsWithoutAnAircraftFileToFinishKeepTheirLines) {
    m_targets.resize(1);
    Install(0, V2("Alpha_Gauge"));
    struct Case {
        const char* name;
        std::function<void()> setup;
    };
    // What counts is the value, not the spelling: [RADIOS] with "adf.2 = 1" is as good as
    // "Adf.2=1", so the file is not rewritten and gets no backup.
    const Case cases[] = {
        {"both values there, written with blanks",
         [&] { WriteBytes(Cfg(0), "[Electrical]\r\nelectric_always_available = 0\r\n[RADIOS]\r\nadf.2 = 1\r\n"); }},
        {"no aircraft file", [&] { stdfs::remove(Cfg(0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        const std::string before = stdfs::exists(Cfg(0)) ? ReadBytes(Cfg(0)) : "";
        m_host = FakeHost{};
        m_procedure.reset();
        EXPECT_EQ(Run(), Concat(kAlready, Finished(0), Closing(true)));
        EXPECT_EQ(stdfs::exists(Cfg(0)) ? ReadBytes(Cfg(0)) : "", before);
        EXPECT_FALSE(stdfs::exists(CfgBackup(0)));
    }
}

// Writes of the log beyond this many bytes fail as on a full disk.
class LogSizeLimit {
public:
    // SIGXFSZ is ignored before the limit drops because its default action ends the process; once
    // ignored, an oversized write fails with an error instead. Only the soft limit is lowered, so
    // the destructor can raise it again without privileges. The limit applies to each file the
    // process writes, not just the log.
    explicit LogSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse, so the old signal handling returns only after the low
    // limit is gone.
    ~LogSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    LogSizeLimit(const LogSizeLimit&) = delete;
    LogSizeLimit& operator=(const LogSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// The blocks share one folder and depend on their order: the second removes the installer folder
// and plants a wrong gauge, the third puts the folder back and still needs that gauge for its
// error line.
TEST_F(UpgradeProcedureTest, ClosingLinesSayWhenTheLogLostLines) {
    const std::string incomplete = "The log file could not be written completely.";
    const Lines nothingInstalled = Concat(Absent(0), Absent(1), Absent(2), Absent(3));
    {
        SCOPED_TRACE("disk full after the intro");
        UpgradeProcedure& p = Procedure();
        p.Open();
        const std::string intro = Log();
        // The first line after the intro needs 41 characters plus CR LF, so 10 spare bytes cut it
        // short.
        LogSizeLimit limit(intro.size() + 10);
        EXPECT_EQ(Run(), Concat(nothingInstalled, Lines{" ", kSuccessLine, incomplete, "Press 'End' to exit."}));
        EXPECT_EQ(Log().substr(0, intro.size()), intro);
        EXPECT_LE(Log().size(), intro.size() + 10);
    }
    {
        SCOPED_TRACE("with errors, no installer folder");
        stdfs::remove_all(m_dir / "QuorvaneUpgrade");
        m_host = FakeHost{};
        m_procedure.reset();
        Install(0, "not the Upgrade v1 gauge");
        const Lines lines = Run();
        EXPECT_EQ(Lines(lines.end() - 4, lines.end()), (Lines{" ", kErrorsLine, incomplete, "Press 'End' to exit."}));
        EXPECT_FALSE(stdfs::exists(m_dir / "QuorvaneUpgrade"));
    }
    {
        SCOPED_TRACE("cut inside the very last line");
        m_dir.MakeDir("QuorvaneUpgrade");
        m_host = FakeHost{};
        m_procedure.reset();
        Run();
        const std::size_t whole = Log().size();
        m_host = FakeHost{};
        m_procedure.reset();
        // The last line with its CR LF has 22 bytes, so 5 bytes less cuts inside it. The notice is
        // still expected ahead of that line, so the procedure must have tried this write before it
        // shows the line.
        LogSizeLimit limit(whole - 5);
        const Lines lines = Run();
        EXPECT_EQ(Lines(lines.end() - 3, lines.end()), (Lines{kErrorsLine, incomplete, "Press 'End' to exit."}));
    }
    {
        SCOPED_TRACE("every line written");
        m_host = FakeHost{};
        m_procedure.reset();
        const Lines lines = Run();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), incomplete), 0);
    }
}

// A folder or file without write bits is read-only for every write of the
// installer, as for the configurator's saves, also when running as root.
TEST_F(UpgradeProcedureTest, EveryWriteFollowsTheReadOnlyRuleOfTheSaves) {
    FileOperations files;
    const std::string folder = m_dir / "locked";
    m_dir.MakeDir("locked");
    const std::string inside = m_dir.Write("locked/inside.gau", "gauge");
    const std::string outside = m_dir.Write("free.gau", "gauge");
    ::chmod(folder.c_str(), 0555);
    // Mode 0555 has no write bits. The kernel would let root write here all the same, so the
    // refusals cannot rest on failing system calls alone.
    EXPECT_FALSE(fs::CanReplaceFile(folder + "/new.upg1"));
    EXPECT_FALSE(files.Copy(outside, folder + "/new.upg1"));
    EXPECT_FALSE(files.Move(outside, folder + "/moved.gau"));
    EXPECT_FALSE(files.Remove(inside));
    ::chmod(folder.c_str(), 0755);
    ::chmod(inside.c_str(), 0444);
    EXPECT_FALSE(files.Remove(inside));  // as Windows does not delete a read-only file
    EXPECT_TRUE(stdfs::exists(inside));
    EXPECT_FALSE(stdfs::exists(folder + "/new.upg1"));
    EXPECT_TRUE(stdfs::exists(outside));
    // With the write bits back the same kinds of call succeed, which pins the refusals on the
    // mode.
    EXPECT_TRUE(files.Copy(outside, folder + "/new.upg1"));
    EXPECT_TRUE(files.Move(folder + "/new.upg1", folder + "/moved.upg1"));
    EXPECT_TRUE(files.Remove(folder + "/moved.upg1"));
}

TEST_F(UpgradeProcedureTest, ReadOnlyFoldersStopTheTargetBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        std::string folder;
        std::pair<std::string, std::string> box;
        // The panel folder has mode bits of its own, so a locked aircraft folder still lets the
        // gauge be patched; the target then stops at the backup of aircraft.cfg.
        bool gaugePatched;
    };
    const Case cases[] = {
        {"panel folder", GaugeFolder(0), {"Failure", "Error in copying the backup gauge file"}, false},
        {"aircraft folder", m_dir / Folder(0), {"Failure", "Error in copying the backup aircraft file"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        InstallAll();
        ::chmod(c.folder.c_str(), 0555);
        Run();
        ::chmod(c.folder.c_str(), 0755);
        ASSERT_FALSE(m_host.boxes.empty());
        EXPECT_EQ(m_host.boxes[0], c.box);
        EXPECT_FALSE(stdfs::exists(Backup(0)) && !c.gaugePatched);
        EXPECT_FALSE(stdfs::exists(CfgBackup(0)));
        EXPECT_EQ(ReadBytes(Cfg(0)), kAircraftCfg);
        EXPECT_EQ(ReadBytes(Gauge(0)), c.gaugePatched ? V2("Alpha_Gauge") : V1("Alpha_Gauge"));
    }
    // The log too: an installer folder without write bits gets none.
    Reset();
    ::chmod((m_dir / "QuorvaneUpgrade").c_str(), 0555);
    Run();
    ::chmod((m_dir / "QuorvaneUpgrade").c_str(), 0755);
    EXPECT_FALSE(stdfs::exists(m_dir / "QuorvaneUpgrade/Install_v2_Vol1.log"));
}

}  // namespace
}  // namespace quorvane::upgrade
