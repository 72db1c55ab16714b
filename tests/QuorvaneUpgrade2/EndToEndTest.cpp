// SPDX-License-Identifier: GPL-3.0-or-later
// The installer from end to end: quorvane-cli upgrade on the demo package,
// with the real xdelta3 behind patch.bin.
#include "QuorvaneUpgrade2/CommandLine.h"
#include "QuorvaneUpgrade2/Digest.h"
#include "QuorvaneUpgrade2/UpgradeRestore.h"
#include "QuorvaneUpgrade2/UpgradeTargets.h"
#include "common/Ini.h"
#include "tests/QuorvaneUpgrade2/Interruption.h"
#include "tests/QuorvaneUpgrade2/UpgradeTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quorvane::upgrade {
namespace {

using test::ProcessResult;
using test::RunCli;
using test::RunProcess;
using test::TempDir;
using test::upgrade::ReadBytes;
using test::upgrade::SplitLines;
using test::upgrade::WriteBytes;
namespace stdfs = std::filesystem;
using Lines = std::vector<std::string>;

// Runs the command line tool as a separate process on a copy of a demo simulator folder and
// compares output, log, exit code and files with what is expected. The package is built once per
// suite; SetUp copies it to m_root, and the path helpers build on m_root, so a test may rename the
// folder and reassign the member. Template() reads the untouched package, which serves as the
// reference for results. Expected output is put together from Intro(), one Upgraded() block per
// target and Closing(). The later tests add the restore, the check without changes, and a run with
// stderr on a terminal.
const std::string kEquals(32, '=');
// Dashes close the block of a failed target; the row of equals signs closes one that was upgraded
// or skipped.
const std::string kDashes(32, '-');

std::string Slashes(std::string text) {
    for (char& c : text)
        if (c == '\\') c = '/';
    return text;
}

// One demo package for the whole suite; each test works on a copy.
class EndToEndTest : public ::testing::Test {
protected:
    // Building the package is shared by the suite, so tests must change only their copy under
    // m_root: fs9 holds the simulator folder, v2 the gauges expected after the upgrade.
    static void SetUpTestSuite() {
        m_package = std::make_unique<TempDir>();
        test::upgrade::MakeDemoPackage(m_package->Path() + "/fs9", m_package->Path() + "/v2");
    }
    static void TearDownTestSuite() { m_package.reset(); }

    void SetUp() override {
        // The digest table is compiled in, so the package is usable only if the first base gauge
        // matches it. The skip leaves SetUp before the copy is made, and the test body is not run.
        const auto& row0 = UpgradeTargets()[0];
        if (CheckFileDigest(Template(row0, "gau"), row0.baseDigest) != DigestResult::kMatch)
            GTEST_SKIP() << "built with a digest table other than the demo package's";
        Copy("FS9");
    }

    // Points m_root at the new copy as well. The target folder must not hold an earlier copy, so a
    // test that wants a fresh one under the same name removes the old one first.
    void Copy(const std::string& name) {
        m_root = m_dir / name;
        stdfs::copy(m_package->Path() + "/fs9", m_root, stdfs::copy_options::recursive);
    }

    // A standalone gauge lies directly in the target's folder, the others in its panel subfolder.
    static std::string GaugeFolder(const std::string& root, const UpgradeTarget& t) {
        return root + "/" + Slashes(t.folder) + (t.standaloneGauge ? "" : "/panel");
    }
    // Any extension other than "v2" and "cfg" gives the Upgrade v1 gauge, including the "gau" that
    // callers pass.
    static std::string Template(const UpgradeTarget& t, const std::string& extension) {
        if (extension == "v2") return m_package->Path() + "/v2/" + t.gaugeName + ".gau";
        if (extension == "cfg") return m_package->Path() + "/fs9/" + Slashes(t.folder) + "/aircraft.cfg";
        return GaugeFolder(m_package->Path() + "/fs9", t) + "/" + t.gaugeName + ".gau";
    }
    std::string Gauge(const UpgradeTarget& t) const { return GaugeFolder(m_root, t) + "/" + t.gaugeName + ".gau"; }
    std::string Backup(const UpgradeTarget& t) const { return GaugeFolder(m_root, t) + "/" + t.gaugeName + ".upg1"; }
    std::string Cfg(const UpgradeTarget& t) const { return m_root + "/" + Slashes(t.folder) + "/aircraft.cfg"; }
    std::string CfgBackup(const UpgradeTarget& t) const { return m_root + "/" + Slashes(t.folder) + "/aircraft.upg1"; }
    static const UpgradeTarget& Row(std::size_t i) { return UpgradeTargets()[i]; }

    // The command word goes last, behind the options. Tests that need another root, or none, call
    // this overload directly.
    static ProcessResult Upgrade(std::vector<std::string> options) {
        options.push_back("upgrade");
        return RunCli(options);
    }
    ProcessResult Upgrade() { return Upgrade({"--root", m_root}); }

    static Lines Intro() {
        return {"This application will upgrade your Quorvane aircrafts from Upgrade Version 1 to Version 2.",
                "This is for Upgrade V1 users ONLY, you MUST have the Upgrade Version 1 installed.",
                "Don't be surprised if you see DOS windows appear and disappear.",
                " ",
                std::string(103, '-'),
                "Press 'START' to begin..."};
    }
    // Builds the output of one successful target in the order in which the steps run. With a
    // backup found, the signature check names the backup instead of the gauge, and the two lines
    // about making a backup are absent. Callers shorten or replace this block for targets that
    // fail or are skipped.
    Lines Upgraded(const UpgradeTarget& t, bool backupFound = false) const {
        Lines lines{"- Starting Update of the " + t.displayName + " gauge -",
                    "Checking the existence of the gauge backup..."};
        if (backupFound) {
            lines.insert(lines.end(), {"Upgrade v1 gauge file " + Backup(t) + " already backup",
                                       "Checking the signature of the base gauge...", Backup(t), "Valid."});
        } else {
            lines.insert(lines.end(),
                         {"Upgrade v1 backup gauge file not found", "Checking the signature of the base gauge...",
                          Gauge(t), "Valid.", "Creating backup gauge...", "Copying " + Gauge(t) + " to " + Backup(t)});
        }
        lines.insert(lines.end(),
                     {"Creating the new gauge...", "Done.", "Checking the signature of the generated gauge...",
                      Gauge(t), "Successful.", "No panel update needed."});
        // Standalone gauges belong to no aircraft, so their block has no aircraft.cfg step.
        if (!t.standaloneGauge)
            lines.insert(lines.end(), {"Updating aircraft.cfg...", Cfg(t),
                                       "Creating a backup copy of the aircraft.cfg file named aircraft.upg1...",
                                       "Aircraft updated (ADF2 added)."});
        lines.insert(lines.end(), {t.displayName + " successfully upgraded in v2.", kEquals});
        return lines;
    }
    static Lines Closing(bool success) {
        return {" ",
                success ? "Installation of Upgrade v2 successfully completed !!"
                        : "Errors occured, please see the log file: QuorvaneUpgrade/Install_v2_Vol1.log",
                "Press 'End' to exit."};
    }
    static void Append(Lines& lines, const Lines& more) { lines.insert(lines.end(), more.begin(), more.end()); }
    std::string Log() const { return ReadBytes(m_root + "/QuorvaneUpgrade/Install_v2_Vol1.log"); }

    static std::unique_ptr<TempDir> m_package;
    TempDir m_dir;
    std::string m_root;
};

std::unique_ptr<TempDir> EndToEndTest::m_package;

TEST_F(EndToEndTest, FirstRunUpgradesAllTenAndASecondRunFindsThemDone) {
    const ProcessResult first = Upgrade();
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "");
    Lines expected = Intro();
    for (const auto& t : UpgradeTargets()) Append(expected, Upgraded(t));
    Append(expected, Closing(true));
    EXPECT_EQ(SplitLines(first.out), expected);
    // The log has the same lines as the console, but with CRLF line ends.
    EXPECT_EQ(SplitLines(Log(), "\r\n"), expected);

    for (const auto& t : UpgradeTargets()) {
        SCOPED_TRACE(t.displayName);
        // The gauge made by the patch has to equal the v2 file byte for byte, and the backup the
        // v1 file.
        EXPECT_EQ(ReadBytes(Gauge(t)), ReadBytes(Template(t, "v2")));
        EXPECT_EQ(ReadBytes(Backup(t)), ReadBytes(Template(t, "gau")));
        if (t.standaloneGauge) continue;
        EXPECT_EQ(ReadBytes(CfgBackup(t)), ReadBytes(Template(t, "cfg")));
        EXPECT_EQ(ini::ReadString(Cfg(t), "Electrical", "electric_always_available", "", 99), "0");
        EXPECT_EQ(ini::ReadString(Cfg(t), "Radios", "Adf.2", "", 99), "1");
        // The rest of the file is as it was.
        EXPECT_EQ(ini::ReadString(Cfg(t), "Radios", "Adf.1", "", 99), "1");
        EXPECT_EQ(ini::ReadString(Cfg(t), "views", "eyepoint", "", 99), "49.6, -1.5, 7.2");
        // The section header still stands between CRLF line ends, so the update did not rewrite
        // the file with bare line feeds.
        EXPECT_NE(ReadBytes(Cfg(t)).find("\r\n[Radios]\r\n"), std::string::npos);
    }

    // The aircraft files after the first run, without entries for standalone gauges. The loop at
    // the end skips the same targets, which keeps n in step with this list.
    std::vector<std::string> cfgs;
    for (const auto& t : UpgradeTargets())
        if (!t.standaloneGauge) cfgs.push_back(ReadBytes(Cfg(t)));

    const ProcessResult second = Upgrade();
    EXPECT_EQ(second.exitCode, 0) << second.err;
    expected = Intro();
    for (const auto& t : UpgradeTargets())
        Append(expected, {"Upgrade v2 already installed.", t.displayName + " successfully upgraded in v2.", kEquals});
    Append(expected, Closing(true));
    EXPECT_EQ(SplitLines(second.out), expected);
    // Only the second run's lines are in the log: a new run replaces the old log rather than
    // adding to it.
    EXPECT_EQ(SplitLines(Log(), "\r\n"), expected);
    std::size_t n = 0;
    for (const auto& t : UpgradeTargets()) {
        if (t.standaloneGauge) continue;
        // A target that is already upgraded must not have its aircraft file touched again.
        EXPECT_EQ(ReadBytes(Cfg(t)), cfgs[n]);
        ++n;
    }
}

TEST_F(EndToEndTest, CorruptedPatchRestoresTheUpgradeV1Gauge) {
    const UpgradeTarget& a320 = Row(4);
    const std::string patch = m_root + "/QuorvaneUpgrade/A320CFM_fs9.pak2";
    // Keeping 200 bytes leaves a patch file that exists but cannot produce the whole gauge.
    WriteBytes(patch, ReadBytes(patch).substr(0, 200));

    const ProcessResult result = Upgrade();
    EXPECT_EQ(result.exitCode, 1);
    // Either message is accepted, since the patch program may leave an incomplete gauge behind or
    // none at all.
    const bool mismatch = result.err == "Failure: The new gauge generation was not successful.\nCheck failed...\n";
    const bool missing = result.err == "File not found: The new gauge file could not be found.\nGeneration failed...\n";
    EXPECT_TRUE(mismatch || missing) << result.err;

    const Lines lines = SplitLines(result.out);
    const auto fatal = std::find(lines.begin(), lines.end(), "Fatal error for A320CFM_Halvorn");
    ASSERT_NE(fatal, lines.end());
    // The restore lines come before the fatal line, and the next target's block starts right after
    // the row of dashes.
    EXPECT_EQ(*(fatal - 2), "Restoring the backup gauge...");
    EXPECT_EQ(*(fatal - 1), "Gauge restore completed.");
    EXPECT_EQ(*(fatal + 1), kDashes);
    EXPECT_EQ(*(fatal + 2), "- Starting Update of the A320 IAE gauge -");
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()), Closing(false));

    EXPECT_EQ(ReadBytes(Gauge(a320)), ReadBytes(Template(a320, "gau")));
    // After a failed generation the backup is gone again, so the folder looks as it did before the
    // run.
    EXPECT_FALSE(stdfs::exists(Backup(a320)));
    EXPECT_EQ(ReadBytes(Cfg(a320)), ReadBytes(Template(a320, "cfg")));
    // The aircraft step comes after the gauge check, so this target did not reach it and has no
    // aircraft backup.
    EXPECT_FALSE(stdfs::exists(CfgBackup(a320)));
    // The others went on.
    EXPECT_EQ(ReadBytes(Gauge(Row(5))), ReadBytes(Template(Row(5), "v2")));
    // The log marks the error at the start of a line with "ERROR: ", a form that the console
    // output does not share.
    EXPECT_NE(Log().find("\r\nERROR: "), std::string::npos);
}

TEST_F(EndToEndTest, LeftoverBackupIsTheSourceAndStays) {
    const UpgradeTarget& a318 = Row(0);
    stdfs::copy_file(Gauge(a318), Backup(a318));
    // The gauge now matches neither version, so only the backup can serve as the source for the
    // patch.
    WriteBytes(Gauge(a318), "a gauge half written by an interrupted run");

    const ProcessResult result = Upgrade();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    Lines expected = Intro();
    // Passing true expects the block that checks the backup and makes no new copy.
    Append(expected, Upgraded(a318, true));
    for (std::size_t i = 1; i < UpgradeTargets().size(); ++i) Append(expected, Upgraded(Row(i)));
    Append(expected, Closing(true));
    EXPECT_EQ(SplitLines(result.out), expected);
    EXPECT_EQ(ReadBytes(Backup(a318)), ReadBytes(Template(a318, "gau")));
    EXPECT_EQ(ReadBytes(Gauge(a318)), ReadBytes(Template(a318, "v2")));
}

TEST_F(EndToEndTest, MissingGaugeIsSkipped) {
    const UpgradeTarget& a321 = Row(6);
    stdfs::remove(Gauge(a321));
    const ProcessResult result = Upgrade();
    // A gauge that is not installed is no error: the run still ends with success.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    Lines expected = Intro();
    for (const auto& t : UpgradeTargets()) {
        // Row() and the loop refer to elements of the same table, so comparing addresses
        // identifies the target.
        if (&t == &a321)
            Append(expected, {"A321CFM_Halvorn gauge not installed, skipping", kEquals});
        else
            Append(expected, Upgraded(t));
    }
    Append(expected, Closing(true));
    EXPECT_EQ(SplitLines(result.out), expected);
    // Skipping the gauge also skips its aircraft file, which gets neither the keys nor a backup.
    EXPECT_EQ(ReadBytes(Cfg(a321)), ReadBytes(Template(a321, "cfg")));
    EXPECT_FALSE(stdfs::exists(CfgBackup(a321)));
}

TEST_F(EndToEndTest, ReadOnlyAircraftFileFailsTheTargetAndStaysAsItWas) {
    const UpgradeTarget& a319 = Row(1);
    ASSERT_EQ(::chmod(Cfg(a319).c_str(), 0444), 0);
    const ProcessResult result = Upgrade();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "Failure: The aircraft file could not be updated\n");
    Lines expected = Intro();
    // The run goes as usual up to the aircraft backup line. The last three lines of the full block
    // are then cut and the two failure lines take their place.
    Lines failed = Upgraded(a319);
    failed.resize(failed.size() - 3);  // no "Aircraft updated", no success lines
    Append(failed, {"Fatal error for A319CFM_Halvorn", kDashes});
    for (const auto& t : UpgradeTargets()) Append(expected, &t == &a319 ? failed : Upgraded(t));
    Append(expected, Closing(false));
    EXPECT_EQ(SplitLines(result.out), expected);
    EXPECT_EQ(ReadBytes(Cfg(a319)), ReadBytes(Template(a319, "cfg")));
    // The gauge step was finished before the aircraft file failed, and its result is kept: the
    // target counts as failed but has the v2 gauge.
    EXPECT_EQ(ReadBytes(Gauge(a319)), ReadBytes(Template(a319, "v2")));
    EXPECT_NE(Log().find("\r\nERROR: The aircraft file could not be updated\r\nFatal error for A319CFM_Halvorn\r\n"),
              std::string::npos);
}

TEST_F(EndToEndTest, WineFolderInOtherLetterCaseAndWithShellCharacters) {
    // A folder name that a shell would take apart, and folders as Wine users have them.
    stdfs::rename(m_root, m_dir / "drive_c $(touch pwned); 'fs9' \"x\"");
    m_root = m_dir / "drive_c $(touch pwned); 'fs9' \"x\"";
    // On a file system that tells upper from lower case these folders no longer match the spelling
    // in the target table, so the installer has to look them up without regard to case.
    stdfs::rename(m_root + "/Aircraft", m_root + "/aircraft");
    stdfs::rename(m_root + "/Gauges", m_root + "/GAUGES");
    stdfs::rename(m_root + "/aircraft/Halvorn ZKT A320", m_root + "/aircraft/halvorn zkt a320");
    const ProcessResult result = Upgrade();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string gauge = m_root + "/aircraft/halvorn zkt a320/panel/A320CFM_Halvorn.gau";
    EXPECT_EQ(ReadBytes(gauge), ReadBytes(Template(Row(4), "v2")));
    EXPECT_EQ(ReadBytes(m_root + "/GAUGES/A318_Night.gau"), ReadBytes(Template(Row(8), "v2")));
    const Lines lines = SplitLines(result.out);
    // The output names the gauge with the spelling found on disk, not with that of the table.
    EXPECT_NE(std::find(lines.begin(), lines.end(), gauge), lines.end());
    // If a shell had expanded the folder name, touch would have made this file in the folder where
    // the command ran. The test's temporary folder and its current folder are both looked at.
    EXPECT_FALSE(stdfs::exists(m_dir / "pwned"));
    EXPECT_FALSE(stdfs::exists("pwned"));
}

TEST_F(EndToEndTest, RootThatIsNoFolderIsRefusedWithoutWritingAnything) {
    struct Case {
        std::vector<std::string> options;
        std::string err;
    };
    const std::string missing = m_dir / "no such folder";
    const Case cases[] = {
        {{}, "No simulator folder was found.\n"},
        {{"--root", ""}, "ERROR: No simulator folder was given on the command line.\n"},
        {{"--root", missing}, "ERROR: The simulator folder was not found:\n" + missing + "\n"},
        {{"--root", Cfg(Row(0))}, "ERROR: The simulator folder was not found:\n" + Cfg(Row(0)) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const ProcessResult result = Upgrade(c.options);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
    }
    // Refusing the root must not create the folder that was named, and the valid copy in m_root
    // must not receive a log either.
    EXPECT_FALSE(stdfs::exists(missing));
    EXPECT_FALSE(stdfs::exists(m_root + "/QuorvaneUpgrade/Install_v2_Vol1.log"));
}

TEST_F(EndToEndTest, DigestCommandPrintsTheDigestTexts) {
    const UpgradeTarget& night = Row(8);
    ProcessResult result = RunCli({"digest", Gauge(night)});
    EXPECT_EQ(result.exitCode, 0);
    // Digest, two blanks, path: one line per file.
    EXPECT_EQ(result.out, night.baseDigest + "  " + Gauge(night) + "\n");

    result = RunCli({"--json", "digest", Gauge(night)});
    EXPECT_EQ(result.out,
              "{\"files\":[{\"path\":\"" + Gauge(night) + "\",\"digest\":\"" + night.baseDigest + "\"}]}\n");

    // One readable file and two that are not: both failures are reported with their reasons, and
    // they turn the exit code to 1.
    result = RunCli({"digest", Gauge(night), m_root + "/Gauges", m_root + "/none.gau"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "The file could not be read: " + m_root +
                              "/Gauges (is a directory)\nThe file could not be read: " + m_root +
                              "/none.gau (no such file or directory)\n");
}

// A restore killed at any of its steps, then `upgrade --restore`: the same
// files and exit code as a restore that was never interrupted.
TEST_F(EndToEndTest, RestoreKilledAnywhereIsFinishedByTheCommand) {
    using test::upgrade::FolderState;
    using test::upgrade::Interruption;
    using test::upgrade::InterruptionPoints;
    ASSERT_EQ(Upgrade().exitCode, 0);
    // The upgraded state is set aside once, so that the loop can start from the same files without
    // running the upgrade again.
    const std::string upgraded = m_dir / "upgraded";
    stdfs::copy(m_root, upgraded, stdfs::copy_options::recursive);
    const auto restore = [this] { return RunCli({"--root", m_root, "upgrade", "--restore"}); };
    ASSERT_EQ(restore().exitCode, 0);
    // The reference is the state after a restore that ran through undisturbed; the loop compares
    // later results with it.
    const auto uninterrupted = FolderState(m_root, "Install_v2_Vol1.log");

    int point = 1;
    // The point at which the restore is stopped moves on by one each time. A run that gets to its
    // end without being stopped shows that the points are used up and ends the loop.
    for (;; ++point) {
        stdfs::remove_all(m_root);
        stdfs::copy(upgraded, m_root, stdfs::copy_options::recursive);
        // The restore is driven through its class here, because SetFileOperations is the place
        // where the interruption can step in; the command itself then finishes the job.
        const bool stopped = test::upgrade::RunInterrupted(point, Interruption::kKill, [this](InterruptionPoints& p) {
            test::upgrade::SilentHost host;
            UpgradeRestore run(m_root, host);
            run.SetFileOperations(&p);
            run.Run();
        });
        if (!stopped) break;
        SCOPED_TRACE("killed at point " + std::to_string(point));
        const ProcessResult result = restore();
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(FolderState(m_root, "Install_v2_Vol1.log"), uninterrupted);
        // One failing point is enough to report. Going on would mostly repeat the same failure for
        // the points that follow.
        if (HasFailure()) break;
    }
    // Guards against a loop that ends early and proves nothing: with ten targets the first point
    // not reached must be above 30, so at least 30 restores were stopped.
    EXPECT_GT(point, static_cast<int>(UpgradeTargets().size()) * 3);
}

TEST_F(EndToEndTest, UpgradeCheckRestoreAndUpgradeAgain) {
    ProcessResult result = RunCli({"--root", m_root, "upgrade", "--check"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    Lines expected;
    for (const auto& t : UpgradeTargets()) expected.push_back(t.displayName + ": would be upgraded to Upgrade v2");
    expected.push_back("A run would succeed for every installed target.");
    EXPECT_EQ(SplitLines(result.out), expected);
    // The check only predicts and must not leave a log behind.
    EXPECT_FALSE(stdfs::exists(m_root + "/QuorvaneUpgrade/Install_v2_Vol1.log"));

    result = Upgrade();
    ASSERT_EQ(result.exitCode, 0) << result.err;

    result = RunCli({"--json", "--root", m_root, "upgrade", "--check"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // After the upgrade the check still reports success, now with nothing left to do for the gauge
    // or the aircraft file.
    EXPECT_NE(result.out.find("{\"wouldSucceed\":true,\"targets\":[{\"target\":\"A318 CFM\",\"gauge\":\"" +
                              Gauge(Row(0)) + "\",\"result\":\"already-upgraded\",\"aircraftFileUpdate\":false}"),
              std::string::npos)
        << result.out;

    result = RunCli({"--root", m_root, "upgrade", "--restore"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const Lines restoreLines = SplitLines(result.out);
    // The two comparisons below take two lines from the front and two from the end, which needs
    // enough lines to be there.
    ASSERT_GE(restoreLines.size(), 4u);
    EXPECT_EQ(Lines(restoreLines.begin(), restoreLines.begin() + 2), (Lines{"Restore", std::string(103, '-')}));
    EXPECT_EQ(Lines(restoreLines.end() - 2, restoreLines.end()),
              (Lines{" ", "Restore of Upgrade v1 successfully completed !!"}));
    // The restore writes its own log in place of the one from the upgrade.
    EXPECT_EQ(SplitLines(Log(), "\r\n"), restoreLines);
    for (const auto& t : UpgradeTargets()) {
        SCOPED_TRACE(t.displayName);
        EXPECT_EQ(ReadBytes(Gauge(t)), ReadBytes(Template(t, "gau")));
        // A restore on request keeps the gauge backup, unlike the one that follows a failed
        // generation. The aircraft backup stays as well.
        EXPECT_EQ(ReadBytes(Backup(t)), ReadBytes(Template(t, "gau")));
        EXPECT_FALSE(stdfs::exists(GaugeFolder(m_root, t) + "/" + t.gaugeName + ".upg2"));
        if (t.standaloneGauge) continue;
        EXPECT_EQ(ReadBytes(Cfg(t)), ReadBytes(Template(t, "cfg")));
        EXPECT_EQ(ReadBytes(CfgBackup(t)), ReadBytes(Template(t, "cfg")));
    }

    // The check sees the Upgrade v1 gauges again; a broken one would fail.
    WriteBytes(Backup(Row(6)), "not the Upgrade v1 gauge");
    result = RunCli({"--root", m_root, "upgrade", "--check"});
    EXPECT_EQ(result.exitCode, 1);
    const Lines checkLines = SplitLines(result.out);
    // Ten target lines and the summary, so index 6 is the line of Row(6) and index 10 the summary.
    ASSERT_EQ(checkLines.size(), 11u);
    EXPECT_EQ(checkLines[6],
              "A321 CFM: would fail: the backup gauge is not the Upgrade v1 gauge (wrong digest): " + Backup(Row(6)));
    EXPECT_EQ(checkLines[10], "A run would fail for 1 target.");
    // The v1 backup is put back, because the check has just shown that a run would fail with the
    // broken one.
    stdfs::copy_file(Template(Row(6), "gau"), Backup(Row(6)), stdfs::copy_options::overwrite_existing);

    result = Upgrade();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    for (const auto& t : UpgradeTargets()) {
        SCOPED_TRACE(t.displayName);
        // The second upgrade starts with the backups of the first still in place and must reach
        // the same gauges.
        EXPECT_EQ(ReadBytes(Gauge(t)), ReadBytes(Template(t, "v2")));
        if (t.standaloneGauge) continue;
        EXPECT_EQ(ini::ReadString(Cfg(t), "Radios", "Adf.2", "", 99), "1");
    }
    // Asking for a check and a restore at once is refused with exit code 2, apart from the 1 of a
    // failed run.
    result = RunCli({"--root", m_root, "upgrade", "--check", "--restore"});
    EXPECT_EQ(result.exitCode, 2);
}

// quorvane-cli with stderr on a terminal and stdout into a pipe: what each received.
struct TerminalRun {
    // Stays false if the pipe or the terminal could not be made, which lets the caller skip
    // instead of fail.
    bool terminalOpened = false;
    // Keeps -1 if nothing was started, and also gets it when the program was ended by a signal.
    int exitCode = -1;
    std::string out;
    std::string terminal;
};

// Starts the tool in a child whose stderr is a pseudo-terminal, reads the terminal and the pipe
// until both have ended, then collects the exit code.
TerminalRun RunWithTerminalStderr(const std::vector<std::string>& args) {
    TerminalRun run;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return run;
    int master = -1;
    // forkpty puts the child's stdin, stdout and stderr on the new terminal. The child then moves
    // stdout to the pipe, which leaves stderr as the one output the terminal receives.
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        // execv wants pointers to non-const characters and a null at the end. The strings belong
        // to args and to a literal, so they live until the call.
        std::vector<char*> argv{const_cast<char*>(QUORVANE_BIN_DIR "/quorvane-cli")};
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent has given up its write end of the pipe by now. If it kept it open, reading the
    // pipe would not come to an end when the child exits.
    if (pid < 0) {
        ::close(pipeFds[0]);
        return run;
    }
    run.terminalOpened = true;
    // Both sources are watched together: reading one to its end first could block the child once
    // the other's buffer is full.
    pollfd fds[2] = {{master, POLLIN, 0}, {pipeFds[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.terminal, &run.out};
    int open = 2;
    // Ends when both sources are closed, or when neither has had anything to report for 60
    // seconds.
    while (open > 0 && ::poll(fds, 2, 60000) > 0) {
        for (int i = 0; i < 2; ++i) {
            // poll ignores entries with a negative descriptor and sets their revents to 0, so a
            // source that has ended is passed over.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                fds[i].fd = -1;  // end of output (a terminal reports EIO)
                --open;
            }
        }
    }
    ::close(master);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST_F(EndToEndTest, ProgressLineOnATerminalOnlyAndStdoutUnchanged) {
    const ProcessResult piped = Upgrade();
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    // With stderr on a pipe the progress line must be absent, or it would end up in captured error
    // output.
    EXPECT_EQ(piped.err.find("Target"), std::string::npos);

    // The new copy gets the same name, and so the same paths, which lets the output of both runs
    // be compared as whole text.
    stdfs::remove_all(m_root);
    Copy("FS9");
    const TerminalRun run = RunWithTerminalStderr({"--root", m_root, "upgrade"});
    if (!run.terminalOpened) GTEST_SKIP() << "no pseudo-terminal here";
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, piped.out);
    // One line rewritten in place, up to the full run, and cleared at the end.
    EXPECT_NE(run.terminal.find("\rTarget 1 of 10 (0 %)"), std::string::npos) << run.terminal;
    EXPECT_NE(run.terminal.find("\rTarget 10 of 10 (100 %)"), std::string::npos);
    // The progress line is redrawn with carriage returns alone, so no line feed may reach the
    // terminal.
    EXPECT_EQ(run.terminal.find('\n'), std::string::npos);
    // The carriage return goes back to the first column and the escape sequence erases to the end
    // of the line, leaving it empty for what follows.
    EXPECT_TRUE(run.terminal.ends_with("\r\x1b[K")) << run.terminal.substr(run.terminal.size() - 40);
}

#ifdef QUORVANE_HAVE_GUI_PROGRAM
TEST_F(EndToEndTest, InstallerProgramAnswersHelpAndVersionAlone) {
    const std::string program = std::string(QUORVANE_BIN_DIR) + "/QuorvaneUpgrade2";
    // No folder and no other argument is given, since these options are answered only when they
    // stand alone.
    ProcessResult result = RunProcess({program, "--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, InstallerUsageText());
    result = RunProcess({program, "--version"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "QuorvaneUpgrade2 2.0.0\n");
}
#endif

}  // namespace
}  // namespace quorvane::upgrade
