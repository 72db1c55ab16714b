// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneUpgrade2/UpgradeProcedure.h"

#include "common/FileSystem.h"
#include "common/Ini.h"
#include "common/Paths.h"

#include <algorithm>
#include <utility>

namespace quorvane::upgrade {
namespace {

// Runs the upgrade as a state machine driven from outside: Open shows the introduction, Start
// moves it from ready to running, and each Tick performs one step of the current target. Steps
// find the gauge, check its digest, back it up, generate and verify the new one, then update the
// aircraft file. They pass results on through members that step 0 resets for each target. A
// failure ends only its own target; after the last target CloseRun writes the summary. Lines go to
// both the host and the log.
const std::string kTargetEnd(32, '=');
const std::string kTargetFailed(32, '-');

}  // namespace

// Every change is judged read-only or not as the configurator's saves judge it
// (also as root, where the system itself would ignore the permission bits).
bool FileOperations::Copy(const std::string& from, const std::string& to) {
    return fs::CanReplaceFile(to) && fs::CopyFileNoOverwrite(from, to);
}
// The installer only renames within one folder, so the destination's folder is the one changed.
bool FileOperations::Move(const std::string& from, const std::string& to) {
    return fs::CanReplaceFile(to) && fs::MoveFileNoOverwrite(from, to);
}
// Like Windows, a read-only file is not deleted.
bool FileOperations::Remove(const std::string& path) { return fs::CanReplaceFile(path) && fs::RemoveFile(path); }

// The log is not opened here: UpgradeLog creates or empties its file at the first line written, so
// building a run leaves an earlier log as it was.
UpgradeRun::UpgradeRun(std::string root, UpgradeHost& host, std::vector<UpgradeTarget> targets)
    : m_root(std::move(root)),
      m_host(host),
      m_targets(std::move(targets)),
      m_log(paths::Append(m_root, std::string("\\") + kLogRelativePath)) {}

std::string ProgressText(const UpgradeProgress& progress) {
    return "Target " + std::to_string(progress.target) + " of " + std::to_string(progress.targetCount);
}

// Only the pointer is kept, so the object must outlive its use by the run. Null goes back to the
// built-in operations.
void UpgradeRun::SetFileOperations(FileOperations* operations) {
    m_files = operations ? operations : &m_defaultOperations;
}

void UpgradeProcedure::ReportProgress() {
    const int count = static_cast<int>(m_targets.size());
    // An empty table is done at once rather than never begun.
    const int totalSteps = std::max(count * kStepsPerTarget, 1);
    // With m_target 1 and m_step 4 the result is kStepsPerTarget + 4. The clamp keeps the count
    // within the current target when m_step holds the stopped marker instead of a step.
    const int stepsDone =
        m_state == State::kFinished ? totalSteps : m_target * kStepsPerTarget + std::clamp(m_step, 0, kLastStep);
    // After the last of 3 targets m_target is 3, and the minimum keeps the number shown at 3
    // rather than 4. An empty table gives target 0 of 0 with 1 of 1 steps done.
    m_host.ShowProgress(UpgradeProgress{std::min(m_target + 1, count), count, stepsDone, totalSteps});
}

void UpgradeRun::AddLine(const std::string& text) {
    m_host.ShowLine(text);
    m_log.Write(text);
}

// The log comes first, so the error is already on record while the host's box waits for the user.
void UpgradeRun::ReportError(const std::string& text, const std::string& caption) {
    m_log.Write("ERROR: " + text);
    m_host.ShowError(text, caption);
}

UpgradeProcedure::UpgradeProcedure(std::string root, UpgradeHost& host, std::vector<UpgradeTarget> targets)
    : UpgradeRun(std::move(root), host, std::move(targets)) {}

// Changes no state, but its lines also go into the log, so the log file is normally created here
// and not in Start.
void UpgradeProcedure::Open() {
    AddLine("This application will upgrade your Quorvane aircrafts from Upgrade Version 1 to Version 2.");
    AddLine("This is for Upgrade V1 users ONLY, you MUST have the Upgrade Version 1 installed.");
    AddLine("Don't be surprised if you see DOS windows appear and disappear.");
    AddLine(" ");
    AddLine(std::string(103, '-'));
    AddLine("Press 'START' to begin...");
}

void UpgradeProcedure::Start() {
    // A second start, during a run or after it, does nothing.
    if (m_state != State::kReady) return;
    m_state = State::kRunning;
    m_target = 0;
    m_step = 0;
    // Without targets no tick would ever reach NextTarget, so the run is ended here in the same
    // order: state, RunEnded, then the summary.
    if (m_targets.empty()) {
        m_state = State::kFinished;
        m_host.RunEnded();
        CloseRun();
        return;
    }
    ReportProgress();
}

void UpgradeProcedure::Tick() {
    // m_inStep turns away a tick that arrives while a step is still at work, for example while an
    // error box is open or the patching program runs.
    if (m_state != State::kRunning || m_inStep) return;
    const int step = m_step;
    if (step < 0 || step > kLastStep) return;
    // Advanced before the step runs, so that the step can override it. Step 1 starts with m_step
    // at 2 and may set it to the aircraft file step or the last step; NextTarget sets it to 0.
    m_step = step + 1;
    m_inStep = true;
    RunStep(step);
    m_inStep = false;
    // When the step ended the run, CloseRun has already reported the final progress.
    if (m_state == State::kRunning) ReportProgress();
}

// Belongs after the last line: UpgradeLog::Write truncates the file whenever it has to open it, so
// a line written after closing would cost the earlier ones.
void UpgradeProcedure::Finish() { m_log.Close(); }

void UpgradeProcedure::RunStep(int step) {
    switch (step) {
        case 0:
            FindGauge();
            break;
        case 1:
            CheckAlreadyUpgraded();
            break;
        case 2:
            LookForBackup();
            break;
        case 3:
            CheckBaseGauge();
            break;
        case 4:
            MakeBackup();
            break;
        case 5:
            GenerateGauge();
            break;
        case 6:
            CheckNewGauge();
            break;
        case 7:
            PanelStep();
            break;
        case 8:
            UpgradeAircraftFile();
            break;
        case 9:
            FinishTarget();
            break;
        default:
            break;
    }
}

// When this returns, FatalError has already moved on to the next target or closed the run. A step
// must therefore do no further work for its target after calling it.
void UpgradeProcedure::Stop(const std::string& text, const std::string& caption) {
    // Set before the box: ticks that arrive while it is open must run nothing.
    m_step = kStepStopped;
    ReportError(text, caption);
    FatalError();
}

void UpgradeProcedure::FatalError() {
    // Stays false for the rest of the run, so one failed target is enough for the error summary
    // even when later ones succeed.
    m_success = false;
    AddLine("Fatal error for " + Current().gaugeName);
    AddLine(kTargetFailed);
    // A failure on the last target still closes the run with its summary.
    if (NextTarget()) CloseRun();
}

// Returns true when no target is left; the caller must then call CloseRun. Otherwise the next tick
// begins the new target at step 0.
bool UpgradeProcedure::NextTarget() {
    ++m_target;
    if (m_target >= static_cast<int>(m_targets.size())) {
        m_state = State::kFinished;
        m_host.RunEnded();
        return true;
    }
    m_step = 0;
    return false;
}

void UpgradeProcedure::CloseRun() {
    // Callers set kFinished first, which makes this report show all steps as done.
    ReportProgress();
    m_host.PlayInformationSound();
    AddLine(" ");
    if (m_success)
        AddLine("Installation of Upgrade v2 successfully completed !!");
    else
        AddLine(ErrorsLine());
    // The last line goes into the log before the notice is decided, so that
    // a log cut inside that very line is told too.
    const std::string last = "Press 'End' to exit.";
    m_log.Write(last);
    if (!m_log.Complete()) AddLine(kLogIncompleteLine);
    // Shown without AddLine because the log already has it. If the log is incomplete, the window
    // shows the notice before this line, while the log would get it after.
    m_host.ShowLine(last);
}

// Step 0.
void UpgradeProcedure::FindGauge() {
    const UpgradeTarget& target = Current();
    // Everything the later steps read is set afresh here, so nothing carries over from the target
    // before.
    m_paths = PathsOf(m_root, target);
    m_gaugePath = m_paths.gauge;
    m_gaugeInstalled = fs::FileExists(m_gaugePath);
    m_alreadyUpgraded = false;
    m_backupPath.clear();
    m_backupExists = false;
    m_basePath.clear();
    if (!m_gaugeInstalled && CheckFileDigest(m_paths.backup, target.baseDigest) == DigestResult::kMatch) {
        // A run stopped between deleting a faulty generated gauge and moving
        // the backup back: finish that first, then upgrade as usual.
        AddLine("Restoring the backup gauge...");
        if (!m_files->Move(m_paths.backup, m_gaugePath)) {
            Stop("The backup gauge could not be restored", "Error");
            return;
        }
        AddLine("Gauge restore completed.");
        m_gaugeInstalled = true;
    }
    if (m_gaugeInstalled) return;
    AddLine(target.gaugeName + " gauge not installed, skipping");
    AddLine(kTargetEnd);
    // The next tick runs the last step, which prints nothing for a gauge that is not installed and
    // only moves on to the next target.
    m_step = kLastStep;
}

// Step 1.
void UpgradeProcedure::CheckAlreadyUpgraded() {
    if (!m_gaugeInstalled) return;
    if (CheckFileDigest(m_gaugePath, Current().newDigest) == DigestResult::kMatch) {
        m_alreadyUpgraded = true;
        // A run that stopped after the gauge (killed, or its aircraft step
        // failed) left the aircraft file without the upgrade: finish it now.
        const bool aircraftPending = !Current().standaloneGauge && fs::FileExists(m_paths.aircraftFile) &&
                                     !AircraftFileUpgraded(m_paths.aircraftFile);
        // Either jump passes over the base check, which an upgraded gauge without a backup would
        // fail, and over generating the gauge again.
        m_step = aircraftPending ? kAircraftFileStep : kLastStep;
    }
}

// Step 2.
void UpgradeProcedure::LookForBackup() {
    if (!m_gaugeInstalled) return;
    const UpgradeTarget& target = Current();
    AddLine("- Starting Update of the " + target.displayName + " gauge -");
    AddLine("Checking the existence of the gauge backup...");
    m_backupPath = m_paths.backup;
    if (fs::FileExists(m_backupPath)) {
        AddLine("Upgrade v1 gauge file " + m_backupPath + " already backup");
        // The backup is preferred as the base because a stopped run may have left anything in the
        // installed gauge.
        m_basePath = m_backupPath;
        m_backupExists = true;
    } else {
        AddLine("Upgrade v1 backup gauge file not found");
        m_basePath = m_gaugePath;
        m_backupExists = false;
    }
}

// Step 3.
void UpgradeProcedure::CheckBaseGauge() {
    if (!m_gaugeInstalled) return;
    const UpgradeTarget& target = Current();
    AddLine("Checking the signature of the base gauge...");
    AddLine(m_basePath);
    // This comes before step 4, so a gauge with the wrong digest is not copied as the backup.
    // Apart from a restore in step 0, no gauge file of this target has been changed yet.
    switch (CheckFileDigest(m_basePath, target.baseDigest)) {
        case DigestResult::kMatch:
            AddLine("Valid.");
            break;
        case DigestResult::kMismatch:
            Stop("The " + target.gaugeName + " gauge is not the right one.\nPlease install Upgrade v1 first.",
                 "Failure");
            break;
        case DigestResult::kNoFile:
            Stop("The " + target.gaugeName + " gauge was not found...", "Failure");
            break;
    }
}

// Step 4.
void UpgradeProcedure::MakeBackup() {
    // An existing backup was the base that step 3 has just checked, so it is kept as it is.
    if (!m_gaugeInstalled || m_backupExists) return;
    AddLine("Creating backup gauge...");
    AddLine("Copying " + m_gaugePath + " to " + m_backupPath);
    if (m_files->Copy(m_gaugePath, m_backupPath))
        m_backupExists = true;
    else
        Stop("Error in copying the backup gauge file", "Failure");
}

// Step 5.
void UpgradeProcedure::GenerateGauge() {
    if (!m_gaugeInstalled) return;
    AddLine("Creating the new gauge...");
    // Each argument is passed on its own, so folders with blanks need no quotes. The source is the
    // backup in both cases, since step 4 has made one if there was none, and the installed gauge's
    // path is where step 6 looks for the result.
    const std::vector<std::string> argv{m_paths.patchProgram, "-d",          "-f",       "-s",
                                        m_backupPath,         m_paths.patch, m_gaugePath};
    // Only the digest of the result judges the program's work; its exit code does not.
    if (!m_host.RunProgram(argv)) {
        Stop("Error in launching the patching program...", "Failure");
        return;
    }
    AddLine("Done.");
}

// Step 6.
void UpgradeProcedure::CheckNewGauge() {
    if (!m_gaugeInstalled) return;
    AddLine("Checking the signature of the generated gauge...");
    AddLine(m_gaugePath);
    const DigestResult result = CheckFileDigest(m_gaugePath, Current().newDigest);
    if (result == DigestResult::kMatch) {
        AddLine("Successful.");
        return;
    }
    // Set before the first box, as in Stop. This step does not use Stop because it may report
    // several errors but must end the target only once.
    m_step = kStepStopped;
    if (result == DigestResult::kMismatch) {
        ReportError("The new gauge generation was not successful.\nCheck failed...", "Failure");
        // The faulty file has to be out of the way before the backup is moved to the same path.
        if (m_files->Remove(m_gaugePath))
            AddLine("Faulty generated gauge deleted.");
        else
            ReportError("The faulty generated gauge could not be deleted", "Error");
    } else {
        ReportError("The new gauge file could not be found.\nGeneration failed...", "File not found");
    }
    AddLine("Restoring the backup gauge...");
    // Tried even when the deletion failed. The backup is moved, not copied, so after a restore the
    // folder again holds the base gauge without a backup, and a later run makes a new one.
    if (m_files->Move(m_backupPath, m_gaugePath))
        AddLine("Gauge restore completed.");
    else
        ReportError("The backup gauge could not be restored", "Error");
    FatalError();
}

// Step 7.
void UpgradeProcedure::PanelStep() {
    if (!m_gaugeInstalled) return;
    AddLine("No panel update needed.");
}

// Step 8.
void UpgradeProcedure::UpgradeAircraftFile() {
    const UpgradeTarget& target = Current();
    // Step 1 can jump straight here for an upgraded gauge. Step 2 has then not run and
    // m_backupPath is empty, so this step relies only on m_paths from step 0.
    if (!m_gaugeInstalled || target.standaloneGauge) return;
    AddLine("Updating aircraft.cfg...");
    const std::string& aircraftBackup = m_paths.aircraftBackup;
    const std::string& aircraftFile = m_paths.aircraftFile;
    AddLine(aircraftFile);
    // An existing backup is kept: the aircraft file may already hold the new keys, and copying it
    // again would lose the earlier content.
    if (!fs::FileExists(aircraftBackup)) {
        AddLine("Creating a backup copy of the aircraft.cfg file named aircraft.upg1...");
        // No change to the aircraft file without a backup of it.
        if (!m_files->Copy(aircraftFile, aircraftBackup)) {
            Stop("Error in copying the backup aircraft file", "Failure");
            return;
        }
    }
    // The new gauge stays in place after this failure. A later run finds its digest in step 1 and,
    // if the aircraft file is there without the upgrade, comes back to this step.
    if (!UpdateAircraftFile(aircraftFile)) Stop("The aircraft file could not be updated", "Failure");
}

bool UpgradeProcedure::UpdateAircraftFile(const std::string& path) {
    // Both keys in one save: the file has both or neither.
    ini::Batch batch(path);
    batch.Write("Electrical", "electric_always_available", "0");
    batch.Write("Radios", "Adf.2", "1");
    // The two writes only fill the batch; success is judged by the commit alone.
    if (!batch.Commit()) return false;
    AddLine("Aircraft updated (ADF2 added).");
    return true;
}

// Step 9.
void UpgradeProcedure::FinishTarget() {
    const UpgradeTarget& target = Current();
    if (m_alreadyUpgraded) AddLine("Upgrade v2 already installed.");
    // A gauge that was not installed had its lines and closing rule written in step 0.
    if (m_gaugeInstalled) {
        AddLine(target.displayName + " successfully upgraded in v2.");
        AddLine(kTargetEnd);
    }
    if (NextTarget()) CloseRun();
}

}  // namespace quorvane::upgrade
