// The upgrade procedure over real files with a fake patching program: every
// step, jump and box, the backups, the restore and the aircraft file.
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
namespace {

using test::TempDir;
using test::upgrade::ReadBytes;
using test::upgrade::SplitLines;
using test::upgrade::WriteBytes;
namespace stdfs = std::filesystem;

// Runs the upgrade procedure over a temporary folder and checks the lines, boxes, program calls,
// log and files it leaves. The fixture writes the patch files and builds the procedure at the
// first call of Procedure, so a test changes targets and files before that. Run then opens, starts
// and ticks to the end, while FakeHost records what the procedure tells it and passes program
// starts to FakePatcher. The expected lines come from small helpers joined by Concat, and a table
// of failures shares one test that also checks that the remaining targets are still upgraded.
const std::string kEquals(32, '=');
// Ends the lines of a target that failed; kEquals ends those of a finished or an absent one.
const std::string kDashes(32, '-');
// Compared character by character with the shown line, so the spelling here has to match the
// procedure's.
const std::string kErrorsLine = "Errors occured, please see the log file: QuorvaneUpgrade/Install_v2_Vol1.log";
const std::string kSuccessLine = "Installation of Upgrade v2 successfully completed !!";

// The gauge name is part of the bytes, so each gauge has a digest of its own, and v1 and v2 of one
// gauge differ as well.
std::string V1(const std::string& gauge) { return "GAUGE " + gauge + " Upgrade v1\n" + std::string(20000, '1'); }
std::string V2(const std::string& gauge) { return "GAUGE " + gauge + " Upgrade v2\n" + std::string(20000, '2'); }

// Two aircraft sharing one gauge and one patch (as the A319 IAE and CJ do),
// another aircraft, and a stand-alone gauge.
std::vector<UpgradeTarget> TestTargets() {
    auto row = [](const char* name, const char* folder, const char* gauge, const char* patch, bool standalone) {
        // Both digests are computed from the test gauges, so the table fits the files that Install
        // writes and the patches that the fixture builds.
        return UpgradeTarget{name, folder, gauge, DigestText(V1(gauge)), DigestText(V2(gauge)), patch, standalone};
    };
    return {
        row("Alpha", "Aircraft\\Halvorn Alpha", "Alpha_Gauge", "QuorvaneUpgrade\\Alpha.pak2", false),
        row("Bravo", "Aircraft\\Halvorn Bravo", "Shared_Gauge", "QuorvaneUpgrade\\Shared.pak2", false),
        row("Bravo CJ", "Aircraft\\Halvorn BravoCJ", "Shared_Gauge", "QuorvaneUpgrade\\Shared.pak2", false),
        row("Night Panel", "Gauges", "Night_Gauge", "QuorvaneUpgrade\\Night.pak2", true),
    };
}

// Two lines are to change, one with blanks and a remark after ";", the other with blanks and a
// remark after "//". The similar Adf.1 line and the other sections are there to show that nothing
// else is touched.
const char* const kAircraftCfg =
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

// The two changed lines are replaced whole, without blanks around "=" and without their remarks.
// The rest, CR LF ends and empty lines included, must match kAircraftCfg byte for byte.
const char* const kAircraftCfgUpdated =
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

template <typename... Parts>
std::vector<std::string> Concat(const Parts&... parts) {
    // The fold over the comma operator appends the parts from left to right, so the lines stand in
    // the order of the arguments.
    std::vector<std::string> lines;
    (lines.insert(lines.end(), std::begin(parts), std::end(parts)), ...);
    return lines;
}
using Lines = std::vector<std::string>;

// Stands in for the window: it records the calls and lets a test act in the middle of them through
// the two callbacks. Since the procedure works on the fixture's own host_ object, a test can read
// these lists while the run is still going.
class FakeHost : public UpgradeHost {
public:
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::string>> boxes;  // caption, text
    std::vector<std::vector<std::string>> runs;
    // Calls of all kinds in one sequence, for checks of order that the separate lists cannot give.
    std::vector<std::string> events;
    // While this is empty, RunProgram returns false, which the procedure takes as a program that
    // could not be started. A test that replaces the host and still needs patching must set it
    // again.
    std::function<bool(const std::vector<std::string>&)> program;
    std::function<void()> whileBoxOpen;
    std::function<void()> whileProgramRuns;

    void ShowLine(const std::string& text) override {
        lines.push_back(text);
        events.push_back("line " + text);
    }
    void ShowError(const std::string& text, const std::string& caption) override {
        // Stored with the caption first, the other way round from the parameters.
        boxes.emplace_back(caption, text);
        events.push_back("box " + caption);
        // Called before ShowError returns, as messages would arrive while a modal box is open.
        if (whileBoxOpen) whileBoxOpen();
    }
    void PlayInformationSound() override { events.push_back("sound"); }
    bool RunProgram(const std::vector<std::string>& argv) override {
        // Recorded before the callback and the program, so a start that fails is in the list too.
        runs.push_back(argv);
        events.push_back("run");
        if (whileProgramRuns) whileProgramRuns();
        return program ? program(argv) : false;
    }
    void RunEnded() override { events.push_back("ended"); }
};

// The fake patching program: a patch file holds the digest of the gauge it
// applies to and the new gauge; a wrong source gives a broken gauge.
bool FakePatcher(const std::vector<std::string>& argv) {
    // The seven are the program, -d, -f, -s, the source gauge, the patch file and the gauge to
    // write.
    if (argv.size() != 7) return false;
    const std::string patch = ReadBytes(argv[5]);
    const std::size_t split = patch.find('\n');
    const std::string source = stdfs::exists(argv[4]) ? ReadBytes(argv[4]) : "";
    // For the first target the patch starts with the digest of V1("Alpha_Gauge"). With that gauge
    // as source the rest of the patch, V2("Alpha_Gauge"), is written; with another source, or
    // none, the output is broken.
    WriteBytes(argv[6], DigestText(source) == patch.substr(0, split) ? patch.substr(split + 1) : "broken output");
    // True means only that the program started. A broken gauge is for the procedure's signature
    // check to find.
    return true;
}

// Holds the files, the table, the host and the procedure of one test. Its members are public
// because the failure table and RunToStep reach them from outside the class.
class UpgradeProcedureTest : public ::testing::Test {
public:
    UpgradeProcedureTest() : targets_(TestTargets()) {
        host_.program = FakePatcher;
        dir_.MakeDir("QuorvaneUpgrade");
        dir_.Write("QuorvaneUpgrade/patch.bin", "fake");
        for (const auto& t : targets_) {
            const std::string patch = t.patchFile.substr(t.patchFile.find('\\') + 1);
            // Bravo and Bravo CJ name the same patch file, so it is written twice with the same
            // content.
            dir_.Write("QuorvaneUpgrade/" + patch, DigestText(V1(t.gaugeName)) + "\n" + V2(t.gaugeName));
        }
    }

    std::string Root() const { return dir_.path(); }
    // Turns the table's backslashes into slashes: "Aircraft\Halvorn Alpha" becomes
    // "Aircraft/Halvorn Alpha".
    std::string Folder(std::size_t i) const {
        std::string folder = targets_[i].folder;
        for (char& c : folder)
            if (c == '\\') c = '/';
        return folder;
    }
    // An aircraft keeps its gauge in the panel folder below its own, while a stand-alone gauge
    // lies directly in the folder of its row.
    std::string GaugeFolder(std::size_t i) const {
        return targets_[i].standaloneGauge ? dir_ / Folder(i) : dir_ / (Folder(i) + "/panel");
    }
    std::string Gauge(std::size_t i) const { return GaugeFolder(i) + "/" + targets_[i].gaugeName + ".gau"; }
    std::string Backup(std::size_t i) const { return GaugeFolder(i) + "/" + targets_[i].gaugeName + ".upg1"; }
    std::string Cfg(std::size_t i) const { return dir_ / (Folder(i) + "/aircraft.cfg"); }
    std::string CfgBackup(std::size_t i) const { return dir_ / (Folder(i) + "/aircraft.upg1"); }
    std::string Patch(std::size_t i) const {
        return dir_ / ("QuorvaneUpgrade/" + targets_[i].patchFile.substr(targets_[i].patchFile.find('\\') + 1));
    }

    // Writes no backups, so a target installed this way in a new folder looks as if no upgrade had
    // ever touched it. A stand-alone gauge gets no aircraft file.
    void Install(std::size_t i, const std::string& gauge) {
        WriteBytes(Gauge(i), gauge);
        if (!targets_[i].standaloneGauge) WriteBytes(Cfg(i), kAircraftCfg);
    }
    void InstallAll() {
        for (std::size_t i = 0; i < targets_.size(); ++i) Install(i, V1(targets_[i].gaugeName));
    }

    UpgradeProcedure& Procedure() {
        // Built late, so that a test can shorten targets_ or rename folders first. After
        // procedure_.reset() the next call builds a new one for a further run.
        if (!procedure_) procedure_ = std::make_unique<UpgradeProcedure>(Root(), host_, targets_);
        return *procedure_;
    }
    // Opens, starts and ticks until the run has ended; returns the lines after the opening ones.
    // A test may have opened, started and ticked already; the run goes on from there.
    std::vector<std::string> Run() {
        UpgradeProcedure& p = Procedure();
        // An empty line list means that Open has not run yet. A second run in one test therefore
        // needs a new FakeHost as well as a new procedure.
        if (host_.lines.empty()) p.Open();
        p.Start();
        // The bound ends a run that never finishes, and the state check after the loop then
        // reports it.
        for (int ticks = 0; p.CurrentState() == UpgradeProcedure::State::Running && ticks < 1000; ++ticks) p.Tick();
        EXPECT_EQ(p.CurrentState(), UpgradeProcedure::State::Finished);
        p.Finish();
        // Drops the six intro lines, so the expected lists start with the first target.
        return std::vector<std::string>(host_.lines.begin() + 6, host_.lines.end());
    }
    std::string Log() const { return ReadBytes(dir_ / "QuorvaneUpgrade/Install_v2_Vol1.log"); }

    // Expected lines.
    std::vector<std::string> Absent(std::size_t i) const {
        return {targets_[i].gaugeName + " gauge not installed, skipping", kEquals};
    }
    std::vector<std::string> Start(std::size_t i, bool backupFound) const {
        return {"- Starting Update of the " + targets_[i].displayName + " gauge -",
                "Checking the existence of the gauge backup...",
                backupFound ? "Upgrade v1 gauge file " + Backup(i) + " already backup"
                            : "Upgrade v1 backup gauge file not found"};
    }
    // With a backup present the signature is checked on the backup and not on the installed gauge,
    // since the backup is then the source of the patch.
    std::vector<std::string> BaseCheck(std::size_t i, bool backupFound) const {
        return {"Checking the signature of the base gauge...", backupFound ? Backup(i) : Gauge(i)};
    }
    std::vector<std::string> MakeBackup(std::size_t i) const {
        return {"Creating backup gauge...", "Copying " + Gauge(i) + " to " + Backup(i)};
    }
    std::vector<std::string> NewCheck(std::size_t i) const {
        return {"Checking the signature of the generated gauge...", Gauge(i)};
    }
    // Pass false where aircraft.upg1 is there already: it is kept, and the line about making it is
    // not shown.
    std::vector<std::string> Aircraft(std::size_t i, bool backupMade) const {
        std::vector<std::string> lines{"Updating aircraft.cfg...", Cfg(i)};
        if (backupMade) lines.push_back("Creating a backup copy of the aircraft.cfg file named aircraft.upg1...");
        return lines;
    }
    std::vector<std::string> Finished(std::size_t i) const {
        return {targets_[i].displayName + " successfully upgraded in v2.", kEquals};
    }
    std::vector<std::string> Fatal(std::size_t i) const {
        return {"Fatal error for " + targets_[i].gaugeName, kDashes};
    }
    // The first target's lines up to its base check, and the backup lines when it got that far.
    Lines Through(bool copied) const {
        Lines lines = Concat(Start(0, false), BaseCheck(0, false), Lines{"Valid."});
        if (copied) lines = Concat(lines, MakeBackup(0));
        return lines;
    }
    Lines Generated() const { return Concat(Through(true), Lines{"Creating the new gauge...", "Done."}, NewCheck(0)); }
    // Lines of a target that starts with a v1 gauge and no backups. With an aircraft file these
    // are 20 lines; a stand-alone gauge lacks the four aircraft lines and has 16.
    Lines Upgraded(std::size_t i) const {
        Lines lines = Concat(Start(i, false), BaseCheck(i, false), Lines{"Valid."}, MakeBackup(i),
                             Lines{"Creating the new gauge...", "Done."}, NewCheck(i),
                             Lines{"Successful.", "No panel update needed."});
        if (!targets_[i].standaloneGauge)
            lines = Concat(lines, Aircraft(i, true), Lines{"Aircraft updated (ADF2 added)."});
        return Concat(lines, Finished(i));
    }
    static std::vector<std::string> Closing(bool success) {
        // The first closing line is a single blank, not an empty string.
        return {" ", success ? kSuccessLine : kErrorsLine, "Press 'End' to exit."};
    }

    TempDir dir_;
    std::vector<UpgradeTarget> targets_;
    FakeHost host_;
    // Declared last and so destroyed first, while the host it was given still exists.
    std::unique_ptr<UpgradeProcedure> procedure_;
};

TEST_F(UpgradeProcedureTest, OpeningShowsAndLogsTheSixIntroLines) {
    Procedure().Open();
    EXPECT_EQ(host_.lines, test::upgrade::kIntroLines);
    // Splitting at CR LF gives the same six lines, so the log is already readable after Open,
    // before the run starts.
    EXPECT_EQ(SplitLines(Log(), "\r\n"), test::upgrade::kIntroLines);
    EXPECT_EQ(Procedure().CurrentState(), UpgradeProcedure::State::Ready);
    // Ticks before START do nothing.
    Procedure().Tick();
    EXPECT_EQ(host_.lines.size(), 6u);
}

TEST_F(UpgradeProcedureTest, FullRunUpgradesEveryTarget) {
    InstallAll();
    const Lines lines = Run();
    EXPECT_EQ(lines, Concat(Upgraded(0), Upgraded(1), Upgraded(2), Upgraded(3), Closing(true)));
    EXPECT_TRUE(Procedure().Succeeded());
    EXPECT_TRUE(host_.boxes.empty());

    for (std::size_t i = 0; i < targets_.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ReadBytes(Gauge(i)), V2(targets_[i].gaugeName));
        EXPECT_EQ(ReadBytes(Backup(i)), V1(targets_[i].gaugeName));
        // The source is the backup and the output is the installed gauge, so the file being
        // replaced is never the one being read.
        const Lines argv{dir_ / "QuorvaneUpgrade/patch.bin", "-d", "-f", "-s", Backup(i), Patch(i), Gauge(i)};
        // The index fits because each target starts the program exactly once, in table order.
        EXPECT_EQ(host_.runs[i], argv);
        if (targets_[i].standaloneGauge) continue;
        EXPECT_EQ(ReadBytes(CfgBackup(i)), kAircraftCfg);
        EXPECT_EQ(ReadBytes(Cfg(i)), kAircraftCfgUpdated);
    }
    // The sound comes after the run has ended and before the closing lines.
    const auto ended = std::find(host_.events.begin(), host_.events.end(), "ended");
    // Stops the test when the event is missing, since the next checks read the elements after it.
    ASSERT_NE(ended, host_.events.end());
    EXPECT_EQ(*(ended + 1), "sound");
    EXPECT_EQ(*(ended + 2), "line  ");
    EXPECT_EQ(std::count(host_.events.begin(), host_.events.end(), "sound"), 1);
    // The log holds every line, CR LF ended.
    EXPECT_EQ(SplitLines(Log(), "\r\n"), host_.lines);
    EXPECT_TRUE(Log().ends_with("Press 'End' to exit.\r\n"));
}

TEST_F(UpgradeProcedureTest, EachStepRunsOnATickOfItsOwn) {
    targets_.resize(1);
    Install(0, V1(targets_[0].gaugeName));
    UpgradeProcedure& p = Procedure();
    p.Open();
    p.Start();
    // Lines added by the ticks of steps 0 to 9 (step 9 also closes the run).
    const std::size_t perStep[] = {0, 0, 3, 3, 2, 2, 3, 1, 4, 2 + 3};
    for (int step = 0; step <= 9; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(p.Step(), step);
        const std::size_t before = host_.lines.size();
        p.Tick();
        EXPECT_EQ(host_.lines.size() - before, perStep[step]);
    }
    EXPECT_EQ(p.CurrentState(), UpgradeProcedure::State::Finished);
    EXPECT_EQ(host_.runs.size(), 1u);
    // Nothing happens after the end.
    p.Tick();
    // Start on a finished run must not begin it again.
    p.Start();
    p.Tick();
    EXPECT_EQ(host_.lines.size(), 6 + 23u);
}

TEST_F(UpgradeProcedureTest, AbsentTargetsAddTwoLinesInTwoTicks) {
    Install(1, V1("Shared_Gauge"));
    UpgradeProcedure& p = Procedure();
    p.Open();
    p.Start();
    p.Tick();
    EXPECT_EQ(p.Step(), 9);
    p.Tick();
    EXPECT_EQ(p.TargetIndex(), 1);
    EXPECT_EQ(p.Step(), 0);
    EXPECT_EQ(Lines(host_.lines.begin() + 6, host_.lines.end()), Absent(0));
    for (int i = 0; p.CurrentState() == UpgradeProcedure::State::Running && i < 100; ++i) p.Tick();
    EXPECT_EQ(Lines(host_.lines.begin() + 6, host_.lines.end()),
              Concat(Absent(0), Upgraded(1), Absent(2), Absent(3), Closing(true)));
    // Looking for a gauge must not create its folder.
    EXPECT_FALSE(stdfs::exists(dir_ / "Aircraft/Halvorn Alpha"));
}

TEST_F(UpgradeProcedureTest, NothingInstalledStillEndsWithTheSuccessLine) {
    EXPECT_EQ(Run(), Concat(Absent(0), Absent(1), Absent(2), Absent(3), Closing(true)));
    // Absent targets do not count as errors, and the patching program is not needed for them.
    EXPECT_TRUE(host_.runs.empty());
}

TEST_F(UpgradeProcedureTest, AlreadyUpgradedGaugeIsLeftAloneWithItsAircraftFile) {
    Install(0, V2("Alpha_Gauge"));
    Install(3, V2("Night_Gauge"));
    UpgradeProcedure& p = Procedure();
    p.Open();
    p.Start();
    p.Tick();
    p.Tick();
    EXPECT_EQ(p.Step(), 9);  // straight to the end of the target
    // Run goes on from the two ticks made above: the intro lines are there, so it does not open
    // again.
    const Lines lines = Run();
    const Lines already{"Upgrade v2 already installed."};
    EXPECT_EQ(lines, Concat(already, Finished(0), Absent(1), Absent(2), already, Finished(3), Closing(true)));
    EXPECT_FALSE(stdfs::exists(Backup(0)));
    EXPECT_FALSE(stdfs::exists(CfgBackup(0)));
    EXPECT_EQ(ReadBytes(Cfg(0)), kAircraftCfg);
    EXPECT_TRUE(host_.runs.empty());
}

TEST_F(UpgradeProcedureTest, LeftoverBackupIsTheSourceAndIsNeverOverwritten) {
    InstallAll();
    // An earlier run left the Upgrade v1 backup; the installed gauge holds anything.
    WriteBytes(Backup(0), V1("Alpha_Gauge"));
    // The content of the installed gauge does not matter here. The valid backup is patched, and
    // the result replaces whatever the gauge file holds.
    WriteBytes(Gauge(0), "half-written gauge");
    const Lines lines = Run();
    EXPECT_EQ(lines, Concat(Start(0, true), BaseCheck(0, true), Lines{"Valid.", "Creating the new gauge...", "Done."},
                            NewCheck(0), Lines{"Successful.", "No panel update needed."}, Aircraft(0, true),
                            Lines{"Aircraft updated (ADF2 added)."}, Finished(0), Upgraded(1), Upgraded(2), Upgraded(3),
                            Closing(true)));
    EXPECT_EQ(host_.runs[0][4], Backup(0));
    EXPECT_EQ(ReadBytes(Backup(0)), V1("Alpha_Gauge"));
    EXPECT_EQ(ReadBytes(Gauge(0)), V2("Alpha_Gauge"));
}

TEST_F(UpgradeProcedureTest, SharedGaugeIsUpgradedInEachFolderWithTheSamePatch) {
    InstallAll();
    Run();
    // Argument 5 is the patch and argument 6 the gauge written, so both aircraft use one patch but
    // each gets a file of its own.
    EXPECT_EQ(host_.runs[1][5], host_.runs[2][5]);
    EXPECT_NE(host_.runs[1][6], host_.runs[2][6]);
    EXPECT_EQ(ReadBytes(Gauge(1)), ReadBytes(Gauge(2)));
}

// One failing first target; the others are upgraded after it.
struct FailureCase {
    const char* name;
    std::function<void(UpgradeProcedureTest&)> setup;
    // The complete list in the order shown; one box more or less fails the test.
    std::vector<std::pair<std::string, std::string>> boxes;  // caption, text
    // Lines of the failing target, given the test for its paths.
    std::function<Lines(UpgradeProcedureTest&)> lines;
    // Looks at the files after the whole run, when the other targets have been upgraded as well.
    std::function<void(UpgradeProcedureTest&)> check;
};

class UpgradeFailureTest : public UpgradeProcedureTest, public ::testing::WithParamInterface<FailureCase> {};

// Ticks the first target up to (not including) a step, then lets the test act.
void RunToStep(UpgradeProcedureTest& t, int step) {
    // Later calls of Run continue from here. Called with 3, it has done steps 0 to 2, so the gauge
    // was found but its signature is still to be checked.
    UpgradeProcedure& p = t.Procedure();
    p.Open();
    p.Start();
    while (p.TargetIndex() == 0 && p.Step() < step) p.Tick();
}

class NoRemove : public FileOperations {
public:
    // Refuses deletions only; the other operations still work on the real files.
    bool Remove(const std::string&) override { return false; }
};

// Each row breaks the first target in one way. Together they fix which files a failure leaves:
// before patching the old gauge stays, a bad new gauge is replaced by its backup, and a failure at
// the aircraft file keeps the new gauge.
const FailureCase kFailures[] = {
    {"BaseGaugeIsAnotherOne",
     [](UpgradeProcedureTest& t) { WriteBytes(t.Gauge(0), "Upgrade v0 gauge"); },
     {{"Failure", "The Alpha_Gauge gauge is not the right one.\nPlease install Upgrade v1 first."}},
     [](UpgradeProcedureTest& f) { return Concat(f.Start(0, false), f.BaseCheck(0, false), f.Fatal(0)); },
     [](UpgradeProcedureTest& f) {
         EXPECT_EQ(ReadBytes(f.Gauge(0)), "Upgrade v0 gauge");
         EXPECT_FALSE(stdfs::exists(f.Backup(0)));
         EXPECT_EQ(ReadBytes(f.Cfg(0)), kAircraftCfg);
     }},
    {"LeftoverBackupIsAnotherOne",
     [](UpgradeProcedureTest& t) {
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
         // The gauge has to be there for the first steps, or the target would be skipped as
         // absent. Deleting it just before the base check brings up the box.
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
         // Only the three other targets reached the patching program: without a backup the first
         // is never patched.
         EXPECT_TRUE(f.host_.runs.size() == 3u);
     }},
    {"PatchingProgramCannotStart",
     [](UpgradeProcedureTest& f) {
         f.host_.program = [](const std::vector<std::string>& argv) {
             // The path test comes first, so for the first target nothing is written before false
             // is returned.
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
         EXPECT_EQ(ReadBytes(f.Gauge(0)), V1("Alpha_Gauge"));
         // Restoring moves the backup back, so it is gone from its own name afterwards.
         EXPECT_FALSE(stdfs::exists(f.Backup(0)));
         EXPECT_FALSE(stdfs::exists(f.CfgBackup(0)));
         EXPECT_EQ(ReadBytes(f.Cfg(0)), kAircraftCfg);
     }},
    {"NewGaugeIsMissing",
     [](UpgradeProcedureTest& t) {
         t.host_.program = [](const std::vector<std::string>& argv) {
             const bool ok = FakePatcher(argv);
             // The output file is deleted after the patcher wrote it, so the program ran but left
             // no gauge. There is nothing faulty to delete, hence no line about a deletion.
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
         // Static because the procedure gets a pointer to it and uses it long after this setup has
         // returned.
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
         t.host_.program = [](const std::vector<std::string>& argv) {
             if (argv[6].find("Alpha") == std::string::npos) return FakePatcher(argv);
             stdfs::remove(argv[6]);
             // A folder with something in it stands where the gauge should be. It does not count
             // as a gauge file, and the backup cannot be moved over it.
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
         // The gauge is not taken back when only the aircraft step fails, so a later run finds it
         // already upgraded.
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
         // The backup is made before the write is tried, so both files hold the same old content.
         EXPECT_EQ(ReadBytes(f.CfgBackup(0)), kAircraftCfg);
     }},
};

TEST_P(UpgradeFailureTest, StopsTheTargetAndGoesOn) {
    const FailureCase& c = GetParam();
    InstallAll();
    // The setup follows InstallAll because it damages what was installed; the other way round the
    // files would be overwritten.
    c.setup(*this);
    const Lines lines = Run();

    EXPECT_EQ(host_.boxes, c.boxes);
    EXPECT_EQ(lines, Concat(c.lines(*this), Upgraded(1), Upgraded(2), Upgraded(3), Closing(false)));
    EXPECT_FALSE(Procedure().Succeeded());
    // Every box text is logged, its line breaks as CR LF, and is no line of the list.
    const std::string log = Log();
    for (const auto& box : c.boxes) {
        std::string logged = "ERROR: " + box.second;
        // The search resumes 2 characters on, behind the CR LF just put in; otherwise it would
        // find the same line feed again and never end.
        for (std::size_t at = logged.find('\n'); at != std::string::npos; at = logged.find('\n', at + 2))
            logged.replace(at, 1, "\r\n");
        EXPECT_NE(log.find("\r\n" + logged + "\r\n"), std::string::npos) << logged;
        EXPECT_EQ(std::count(host_.lines.begin(), host_.lines.end(), "ERROR: " + box.second), 0);
    }
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Causes, UpgradeFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeProcedureTest, FatalErrorOnTheLastTargetStillClosesTheRun) {
    InstallAll();
    WriteBytes(Gauge(3), "not the night gauge");
    const Lines lines = Run();
    EXPECT_EQ(lines, Concat(Upgraded(0), Upgraded(1), Upgraded(2), Start(3, false), BaseCheck(3, false), Fatal(3),
                            Closing(false)));
    // The last six events: the dashes of the failed target, the end, the sound and the three
    // closing lines. A failed last target thus closes the run in the same order as a good one.
    const Lines tail(host_.events.end() - 6, host_.events.end());
    EXPECT_EQ(tail, (Lines{"line " + kDashes, "ended", "sound", "line  ", "line " + kErrorsLine,
                           "line Press 'End' to exit."}));
}

TEST_F(UpgradeProcedureTest, TicksFromInsideABoxOrTheProgramRunNothing) {
    InstallAll();
    WriteBytes(Patch(0), "garbage\npatch");  // a box in step 6
    // Changed only inside the box callback, so a value above 0 afterwards shows that the
    // callback's checks did run.
    std::size_t linesAtBox = 0;
    host_.whileBoxOpen = [&] {
        linesAtBox = host_.lines.size();
        const int step = Procedure().Step();
        for (int i = 0; i < 5; ++i) Procedure().Tick();
        EXPECT_EQ(host_.lines.size(), linesAtBox);
        EXPECT_EQ(Procedure().Step(), step);
        // The target is marked as stopped before the box opens, so a tick arriving meanwhile finds
        // no step to run.
        EXPECT_EQ(step, UpgradeProcedure::kStepStopped);
    };
    host_.whileProgramRuns = [&] {
        const std::size_t before = host_.lines.size();
        for (int i = 0; i < 5; ++i) Procedure().Tick();
        EXPECT_EQ(host_.lines.size(), before);
        EXPECT_EQ(host_.lines.back(), "Creating the new gauge...");
        // The tick of step 5 runs the program, and the step number moves on before that.
        EXPECT_EQ(Procedure().Step(), 6);
    };
    const Lines lines = Run();
    EXPECT_GT(linesAtBox, 0u);
    EXPECT_EQ(lines, Concat(Generated(),
                            Lines{"Faulty generated gauge deleted.", "Restoring the backup gauge...",
                                  "Gauge restore completed."},
                            Fatal(0), Upgraded(1), Upgraded(2), Upgraded(3), Closing(false)));
}

TEST_F(UpgradeProcedureTest, AircraftFileBackupIsMadeOnceAndKept) {
    InstallAll();
    WriteBytes(CfgBackup(0), "the aircraft file before the first upgrade");
    const Lines lines = Run();
    // One line shorter than Upgraded(0), 19 instead of 20, because no backup of the aircraft file
    // is announced.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(Upgraded(0).size()) - 1),
              Concat(Start(0, false), BaseCheck(0, false), Lines{"Valid."}, MakeBackup(0),
                     Lines{"Creating the new gauge...", "Done."}, NewCheck(0),
                     Lines{"Successful.", "No panel update needed."}, Aircraft(0, false),
                     Lines{"Aircraft updated (ADF2 added)."}, Finished(0)));
    EXPECT_EQ(ReadBytes(CfgBackup(0)), "the aircraft file before the first upgrade");
    EXPECT_EQ(ReadBytes(Cfg(0)), kAircraftCfgUpdated);
}

TEST_F(UpgradeProcedureTest, AircraftFileWithoutTheSectionsGainsThem) {
    InstallAll();
    const std::string bare = "[General]\r\natc_model=TEST\r\n";
    WriteBytes(Cfg(0), bare);
    Run();
    EXPECT_EQ(ReadBytes(CfgBackup(0)), bare);
    const std::string updated = ReadBytes(Cfg(0));
    // The old content stays in front as it was, and the missing sections are added behind it.
    EXPECT_TRUE(updated.starts_with(bare)) << updated;
    // Read back with other letter case than written, since section and key names are matched
    // without regard to case.
    EXPECT_EQ(ini::ReadString(Cfg(0), "electrical", "ELECTRIC_ALWAYS_AVAILABLE", "", 99), "0");
    EXPECT_EQ(ini::ReadString(Cfg(0), "Radios", "adf.2", "", 99), "1");
    EXPECT_LT(updated.find("[Electrical]"), updated.find("[Radios]"));
}

TEST_F(UpgradeProcedureTest, MissingAircraftFileWithABackupIsCreatedWithTheTwoKeys) {
    InstallAll();
    WriteBytes(CfgBackup(0), kAircraftCfg);
    stdfs::remove(Cfg(0));
    Run();
    // With no aircraft file and no backup the target fails; the backup alone is enough to go on.
    EXPECT_TRUE(Procedure().Succeeded());
    const std::string created = ReadBytes(Cfg(0));
    // Two brackets mean two sections, so the new file holds nothing copied from the backup.
    EXPECT_EQ(std::count(created.begin(), created.end(), '['), 2) << created;
    EXPECT_EQ(ini::ReadString(Cfg(0), "Electrical", "electric_always_available", "", 99), "0");
    EXPECT_EQ(ini::ReadString(Cfg(0), "Radios", "Adf.2", "", 99), "1");
    EXPECT_EQ(ReadBytes(CfgBackup(0)), kAircraftCfg);
}

TEST_F(UpgradeProcedureTest, ALaterRunAfterARestoreWritesTheSameKeysAgain) {
    InstallAll();
    Run();
    const std::string afterFirst = ReadBytes(Cfg(0));
    // The user restored the Upgrade v1 gauge by hand (the backup stays).
    WriteBytes(Gauge(0), V1("Alpha_Gauge"));
    // Run opens the new procedure only if the line list is empty, so the host is replaced together
    // with the procedure.
    host_ = FakeHost{};
    host_.program = FakePatcher;
    procedure_.reset();
    Run();
    // The values are already there, so writing them again must not add second keys or change other
    // bytes.
    EXPECT_EQ(ReadBytes(Cfg(0)), afterFirst);
    EXPECT_EQ(ReadBytes(CfgBackup(0)), kAircraftCfg);
    EXPECT_TRUE(Procedure().Succeeded());
}

TEST_F(UpgradeProcedureTest, FoldersAndFilesAreFoundInAnyLetterCase) {
    targets_.resize(1);
    WriteBytes(dir_ / "AIRCRAFT/halvorn alpha/Panel/alpha_gauge.GAU", V1("Alpha_Gauge"));
    WriteBytes(dir_ / "AIRCRAFT/halvorn alpha/Aircraft.CFG", kAircraftCfg);
    // The constructor made this folder under the table's spelling, so it is renamed before the
    // procedure is built.
    stdfs::rename(dir_ / "QuorvaneUpgrade", dir_ / "quorvaneupgrade");
    const Lines lines = Run();
    const std::string folder = dir_ / "AIRCRAFT/halvorn alpha";
    // Three start lines and the signature line come first, so index 4 is the path that was
    // checked, in the spelling found on disk.
    EXPECT_EQ(lines[4], folder + "/Panel/alpha_gauge.GAU");
    // Existing names keep their spelling on disk, while the new backup takes its name from the
    // table.
    EXPECT_EQ(lines[7], "Copying " + folder + "/Panel/alpha_gauge.GAU to " + folder + "/Panel/Alpha_Gauge.upg1");
    EXPECT_EQ(host_.runs[0][0], dir_ / "quorvaneupgrade/patch.bin");
    EXPECT_EQ(ReadBytes(folder + "/Panel/alpha_gauge.GAU"), V2("Alpha_Gauge"));
    EXPECT_EQ(ReadBytes(folder + "/Aircraft.CFG"), kAircraftCfgUpdated);
    EXPECT_TRUE(Procedure().Succeeded());
    // The log went into the existing installer folder.
    EXPECT_TRUE(stdfs::exists(dir_ / "quorvaneupgrade/Install_v2_Vol1.log"));
}

TEST_F(UpgradeProcedureTest, WithoutTheInstallerFolderLinesStillShowAndTheLogIsTriedAgain) {
    stdfs::remove_all(dir_ / "QuorvaneUpgrade");
    UpgradeProcedure& p = Procedure();
    p.Open();
    EXPECT_EQ(host_.lines.size(), 6u);
    // A log that cannot be written opens no box, and the lines are shown all the same.
    EXPECT_TRUE(host_.boxes.empty());
    dir_.MakeDir("QuorvaneUpgrade");
    p.Start();
    p.Tick();
    // The intro lines were dropped; the next lines reach the log.
    EXPECT_EQ(SplitLines(Log(), "\r\n"), Absent(0));
}

TEST_F(UpgradeProcedureTest, EachRunRewritesTheLog) {
    // Far longer than the log of this run, so any old bytes left behind would show up after the
    // last line.
    dir_.Write("QuorvaneUpgrade/Install_v2_Vol1.log", std::string(100000, 'x'));
    Run();
    EXPECT_EQ(SplitLines(Log(), "\r\n"), host_.lines);
}

TEST_F(UpgradeProcedureTest, EmptyTableEndsAtOnce) {
    targets_.clear();
    // With no targets there is nothing to fail, so the closing lines report success.
    EXPECT_EQ(Run(), Closing(true));
}

}  // namespace
}  // namespace quorvane::upgrade
