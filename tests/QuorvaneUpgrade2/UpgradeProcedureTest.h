// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The upgrade procedure over real files with a fake patching program: the
// fixture shared by the tests of its steps, jumps and boxes, the backups, the
// restore and the aircraft file.
#include "QuorvaneUpgrade2/UpgradeProcedure.h"
#include "common/Ini.h"
#include "tests/QuorvaneUpgrade2/UpgradeTestSupport.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::upgrade {

using test::TempDir;
using test::upgrade::ReadBytes;
using test::upgrade::SplitLines;
using test::upgrade::WriteBytes;
namespace stdfs = std::filesystem;

// Expected text for whole-line comparison. The equals rule ends a target's block after a skip or a
// successful upgrade, the dashes rule ends one after a fatal error.
inline const std::string kEquals(32, '=');
inline const std::string kDashes(32, '-');
inline const std::string kErrorsLine = "Errors occured, please see the log file: QuorvaneUpgrade/Install_v2_Vol1.log";
inline const std::string kSuccessLine = "Installation of Upgrade v2 successfully completed !!";

// The gauge name is part of the content, so different gauges get different digests while two
// targets naming the same gauge get identical files. V1("Alpha_Gauge") starts with "GAUGE
// Alpha_Gauge Upgrade v1" and a newline, followed by 20000 '1' characters.
inline std::string V1(const std::string& gauge) { return "GAUGE " + gauge + " Upgrade v1\n" + std::string(20000, '1'); }
inline std::string V2(const std::string& gauge) { return "GAUGE " + gauge + " Upgrade v2\n" + std::string(20000, '2'); }

// Two aircraft sharing one gauge and one patch (as the A319 IAE and CJ do),
// another aircraft, and a stand-alone gauge.
inline std::vector<UpgradeTarget> TestTargets() {
    // Both digests are computed from the same V1 and V2 texts that the fixture writes to disk, so
    // the table and the files agree even if those texts are changed.
    auto row = [](const char* name, const char* folder, const char* gauge, const char* patch, bool standalone) {
        return UpgradeTarget{name, folder, gauge, DigestText(V1(gauge)), DigestText(V2(gauge)), patch, standalone};
    };
    return {
        row("Alpha", "Aircraft\\Halvorn Alpha", "Alpha_Gauge", "QuorvaneUpgrade\\Alpha.pak2", false),
        row("Bravo", "Aircraft\\Halvorn Bravo", "Shared_Gauge", "QuorvaneUpgrade\\Shared.pak2", false),
        row("Bravo CJ", "Aircraft\\Halvorn BravoCJ", "Shared_Gauge", "QuorvaneUpgrade\\Shared.pak2", false),
        row("Night Panel", "Gauges", "Night_Gauge", "QuorvaneUpgrade\\Night.pak2", true),
    };
}

// The lines mix spacing styles, trailing comments and CR LF endings, so a rewrite that touches
// more than the intended keys shows up in a byte comparison.
inline const char* const kAircraftCfg =
    "// test aircraft\r\n"
    "[General]\r\n"
    "atc_model=TEST\r\n"
    "\r\n"
    "[Electrical]\r\n"
    "max_battery_voltage = 24.0\r\n"
    "electric_always_available = 1 ; ground power\r\n"
    "flap_motor = 0, 5, 17.0\r\n"
    "\r\n"
    "[Radios]\r\n"
    "Adf.1 = 1\r\n"
    "Adf.2   =  0   // spare\r\n"
    "Marker.1 = 1\r\n"
    "\r\n"
    "[views]\r\n"
    "eyepoint = 1, 2, 3\r\n";

// Same bytes as kAircraftCfg except for two lines: electric_always_available goes from 1 to 0 and
// Adf.2 from 0 to 1. Both lose their spaces around '=' and their trailing comment; the line
// endings and the other keys stay as they were.
inline const char* const kAircraftCfgUpdated =
    "// test aircraft\r\n"
    "[General]\r\n"
    "atc_model=TEST\r\n"
    "\r\n"
    "[Electrical]\r\n"
    "max_battery_voltage = 24.0\r\n"
    "electric_always_available=0\r\n"
    "flap_motor = 0, 5, 17.0\r\n"
    "\r\n"
    "[Radios]\r\n"
    "Adf.1 = 1\r\n"
    "Adf.2=1\r\n"
    "Marker.1 = 1\r\n"
    "\r\n"
    "[views]\r\n"
    "eyepoint = 1, 2, 3\r\n";

// Joins ranges of strings in argument order through a fold over insert. A bare braced list cannot
// be deduced as a template argument, which is why callers write Lines{...}.
template <typename... Parts>
std::vector<std::string> Concat(const Parts&... parts) {
    std::vector<std::string> lines;
    (lines.insert(lines.end(), std::begin(parts), std::end(parts)), ...);
    return lines;
}
using Lines = std::vector<std::string>;

// Records what the procedure asks of its host instead of showing it. Lines, boxes, sounds, program
// runs and the end of a run also go into the shared events list, so a test can check their order
// relative to each other; progress reports stay out of it.
class FakeHost : public UpgradeHost {
public:
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::string>> boxes;  // caption, text
    std::vector<std::vector<std::string>> runs;
    std::vector<std::string> events;
    // Stands in for the external program; its result becomes the result of RunProgram. When empty,
    // a run is still recorded but reports failure.
    std::function<bool(const std::vector<std::string>&)> program;
    std::function<void()> whileBoxOpen;
    std::function<void()> whileProgramRuns;
    // Each progress report, with the number of lines shown before it.
    std::vector<std::pair<UpgradeProgress, std::size_t>> progress;

    void ShowLine(const std::string& text) override {
        lines.push_back(text);
        events.push_back("line " + text);
    }
    void ShowError(const std::string& text, const std::string& caption) override {
        boxes.emplace_back(caption, text);
        events.push_back("box " + caption);
        // The box is recorded before the hook runs, so the hook can already see it. The test for
        // emptiness is needed because calling an empty std::function throws.
        if (whileBoxOpen) whileBoxOpen();
    }
    void PlayInformationSound() override { events.push_back("sound"); }
    bool RunProgram(const std::vector<std::string>& argv) override {
        runs.push_back(argv);
        events.push_back("run");
        // Runs before the fake program, so a test can alter files that the program is about to
        // read.
        if (whileProgramRuns) whileProgramRuns();
        return program ? program(argv) : false;
    }
    void RunEnded() override { events.push_back("ended"); }
    void ShowProgress(const UpgradeProgress& p) override { progress.emplace_back(p, lines.size()); }
};

// The fake patching program: a patch file holds the digest of the gauge it
// applies to and the new gauge; a wrong source gives a broken gauge.
inline bool FakePatcher(const std::vector<std::string>& argv) {
    // Argument 4 is the source gauge, 5 the patch file and 6 the output file.
    if (argv.size() != 7) return false;
    const std::string patch = ReadBytes(argv[5]);
    // Only the first newline separates digest from gauge; the newline inside the V2 text belongs
    // to the gauge and is kept.
    const std::size_t split = patch.find('\n');
    const std::string source = stdfs::exists(argv[4]) ? ReadBytes(argv[4]) : "";
    // A source with the wrong digest still produces a file and a true result, so the caller can
    // notice the bad gauge only by checking the output.
    WriteBytes(argv[6], DigestText(source) == patch.substr(0, split) ? patch.substr(split + 1) : "broken output");
    return true;
}

// Fixture that lays out an installer folder in a temporary directory, drives the procedure over it
// and builds the lines it is expected to show. A test installs gauges, calls Run and compares the
// result with a Concat of the expected-line helpers, indexed by position in m_targets.
class UpgradeProcedureTest : public ::testing::Test {
public:
    UpgradeProcedureTest() : m_targets(TestTargets()) { SetUpFiles(); }

    // A fresh start for the next case of a table: the installer folder only,
    // a new host and no procedure.
    void Reset() {
        // Only the contents are removed, so the directory and the path from Root stay the same for
        // the next case. Changes a test made to m_targets also survive.
        for (const auto& entry : stdfs::directory_iterator(m_dir.Path())) stdfs::remove_all(entry.path());
        m_host = FakeHost{};
        m_procedure.reset();
        SetUpFiles();
    }
    void SetUpFiles() {
        // Needed on each setup, because Reset replaces the host and thereby clears its program.
        m_host.program = FakePatcher;
        m_dir.MakeDir("QuorvaneUpgrade");
        m_dir.Write("QuorvaneUpgrade/patch.bin", "fake");
        for (const auto& t : m_targets) {
            // Keeps the part after the backslash: "QuorvaneUpgrade\Shared.pak2" gives
            // "Shared.pak2". The two targets that share this patch write the same content twice.
            const std::string patch = t.patchFile.substr(t.patchFile.find('\\') + 1);
            m_dir.Write("QuorvaneUpgrade/" + patch, DigestText(V1(t.gaugeName)) + "\n" + V2(t.gaugeName));
        }
    }

    std::string Root() const { return m_dir.Path(); }
    // Table paths use backslashes, which are ordinary name characters on POSIX systems, so they
    // are turned into slashes before touching the disk.
    std::string Folder(std::size_t i) const {
        std::string folder = m_targets[i].folder;
        for (char& c : folder)
            if (c == '\\') c = '/';
        return folder;
    }
    // An aircraft's gauge lives in its panel subfolder, a stand-alone one directly in its folder:
    // target 0 gives "Aircraft/Halvorn Alpha/panel", target 3 gives "Gauges".
    std::string GaugeFolder(std::size_t i) const {
        return m_targets[i].standaloneGauge ? m_dir / Folder(i) : m_dir / (Folder(i) + "/panel");
    }
    std::string Gauge(std::size_t i) const { return GaugeFolder(i) + "/" + m_targets[i].gaugeName + ".gau"; }
    std::string Backup(std::size_t i) const { return GaugeFolder(i) + "/" + m_targets[i].gaugeName + ".upg1"; }
    std::string Cfg(std::size_t i) const { return m_dir / (Folder(i) + "/aircraft.cfg"); }
    std::string CfgBackup(std::size_t i) const { return m_dir / (Folder(i) + "/aircraft.upg1"); }
    std::string Patch(std::size_t i) const {
        return m_dir / ("QuorvaneUpgrade/" + m_targets[i].patchFile.substr(m_targets[i].patchFile.find('\\') + 1));
    }

    // The second argument is the file's content, not its name, so a test can install an old, new
    // or unknown gauge. A stand-alone gauge gets no aircraft.cfg.
    void Install(std::size_t i, const std::string& gauge) {
        WriteBytes(Gauge(i), gauge);
        if (!m_targets[i].standaloneGauge) WriteBytes(Cfg(i), kAircraftCfg);
    }
    void InstallAll() {
        for (std::size_t i = 0; i < m_targets.size(); ++i) Install(i, V1(m_targets[i].gaugeName));
    }

    // Built on first use, so a test can adjust the targets, host and files beforehand. After Reset
    // the next call builds a new one.
    UpgradeProcedure& Procedure() {
        if (!m_procedure) m_procedure = std::make_unique<UpgradeProcedure>(Root(), m_host, m_targets);
        return *m_procedure;
    }
    // Opens, starts and ticks until the run has ended; returns the lines after the opening ones.
    // A test may have opened, started and ticked already; the run goes on from there.
    std::vector<std::string> Run() {
        UpgradeProcedure& p = Procedure();
        // Lines already shown mean the test has opened the procedure itself. Start is called
        // either way.
        if (m_host.lines.empty()) p.Open();
        p.Start();
        // The limit of 1000 ticks turns a run that never ends into a failed expectation instead of
        // a hang.
        for (int ticks = 0; p.CurrentState() == UpgradeProcedure::State::kRunning && ticks < 1000; ++ticks) p.Tick();
        EXPECT_EQ(p.CurrentState(), UpgradeProcedure::State::kFinished);
        p.Finish();
        // Drops the six opening lines, so at least six must have been shown. Lines from before
        // this call are included if the test had already ticked.
        return std::vector<std::string>(m_host.lines.begin() + 6, m_host.lines.end());
    }
    std::string Log() const { return ReadBytes(m_dir / "QuorvaneUpgrade/Install_v2_Vol1.log"); }

    // Expected lines.
    std::vector<std::string> Absent(std::size_t i) const {
        return {m_targets[i].gaugeName + " gauge not installed, skipping", kEquals};
    }
    std::vector<std::string> Start(std::size_t i, bool backupFound) const {
        return {"- Starting Update of the " + m_targets[i].displayName + " gauge -",
                "Checking the existence of the gauge backup...",
                backupFound ? "Upgrade v1 gauge file " + Backup(i) + " already backup"
                            : "Upgrade v1 backup gauge file not found"};
    }
    // The base is the backup when there is one, otherwise the installed gauge. Pass the same flag
    // as to Start.
    std::vector<std::string> BaseCheck(std::size_t i, bool backupFound) const {
        return {"Checking the signature of the base gauge...", backupFound ? Backup(i) : Gauge(i)};
    }
    std::vector<std::string> MakeBackup(std::size_t i) const {
        return {"Creating backup gauge...", "Copying " + Gauge(i) + " to " + Backup(i)};
    }
    std::vector<std::string> NewCheck(std::size_t i) const {
        return {"Checking the signature of the generated gauge...", Gauge(i)};
    }
    std::vector<std::string> Aircraft(std::size_t i, bool backupMade) const {
        std::vector<std::string> lines{"Updating aircraft.cfg...", Cfg(i)};
        if (backupMade) lines.push_back("Creating a backup copy of the aircraft.cfg file named aircraft.upg1...");
        return lines;
    }
    std::vector<std::string> Finished(std::size_t i) const {
        return {m_targets[i].displayName + " successfully upgraded in v2.", kEquals};
    }
    std::vector<std::string> Fatal(std::size_t i) const {
        return {"Fatal error for " + m_targets[i].gaugeName, kDashes};
    }
    // The first target's lines up to its base check, and the backup lines when it got that far.
    Lines Through(bool copied) const {
        Lines lines = Concat(Start(0, false), BaseCheck(0, false), Lines{"Valid."});
        if (copied) lines = Concat(lines, MakeBackup(0));
        return lines;
    }
    // Stops just before the verdict on the generated gauge, so a test can append the outcome it
    // expects.
    Lines Generated() const { return Concat(Through(true), Lines{"Creating the new gauge...", "Done."}, NewCheck(0)); }
    // The full block for a first upgrade with no earlier backups: 20 lines for an aircraft, 16 for
    // a stand-alone gauge, which has no aircraft.cfg step.
    Lines Upgraded(std::size_t i) const {
        Lines lines = Concat(Start(i, false), BaseCheck(i, false), Lines{"Valid."}, MakeBackup(i),
                             Lines{"Creating the new gauge...", "Done."}, NewCheck(i),
                             Lines{"Successful.", "No panel update needed."});
        if (!m_targets[i].standaloneGauge)
            lines = Concat(lines, Aircraft(i, true), Lines{"Aircraft updated (ADF2 added)."});
        return Concat(lines, Finished(i));
    }
    // The first line is a single space, not an empty string.
    static std::vector<std::string> Closing(bool success) {
        return {" ", success ? kSuccessLine : kErrorsLine, "Press 'End' to exit."};
    }

    TempDir m_dir;
    std::vector<UpgradeTarget> m_targets;
    FakeHost m_host;
    // Null until Procedure is called. Declared last so that it is destroyed first, while the host
    // and the directory still exist.
    std::unique_ptr<UpgradeProcedure> m_procedure;
};

}  // namespace quorvane::upgrade
