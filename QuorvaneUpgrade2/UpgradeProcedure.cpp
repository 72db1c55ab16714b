#include "QuorvaneUpgrade2/UpgradeProcedure.h"

#include "common/FileSystem.h"
#include "common/Ini.h"
#include "common/Paths.h"

#include <utility>

namespace quorvane::upgrade {
namespace {

const std::string kTargetEnd(32, '=');
const std::string kTargetFailed(32, '-');

}  // namespace

bool FileOperations::Copy(const std::string& from, const std::string& to) { return fs::CopyFileNoOverwrite(from, to); }
bool FileOperations::Move(const std::string& from, const std::string& to) { return fs::MoveFileNoOverwrite(from, to); }
bool FileOperations::Remove(const std::string& path) { return fs::RemoveFile(path); }

UpgradeProcedure::UpgradeProcedure(std::string root, UpgradeHost& host, std::vector<UpgradeTarget> targets)
    : root_(std::move(root)),
      host_(host),
      targets_(std::move(targets)),
      log_(paths::Append(root_, "\\QuorvaneUpgrade\\Install_v2_Vol1.log")) {}

void UpgradeProcedure::SetFileOperations(FileOperations* operations) {
    files_ = operations ? operations : &defaultOperations_;
}

std::string UpgradeProcedure::PathUnder(const std::string& base, const std::string& windowsSuffix) const {
    return paths::Resolve(paths::Append(base, windowsSuffix));
}

void UpgradeProcedure::AddLine(const std::string& text) {
    host_.ShowLine(text);
    LogLine(text);
}

void UpgradeProcedure::LogLine(const std::string& text) { log_.Write(text); }

void UpgradeProcedure::ReportError(const std::string& text, const std::string& caption) {
    LogLine("ERROR: " + text);
    host_.ShowError(text, caption);
}

void UpgradeProcedure::Open() {
    AddLine("This application will upgrade your Quorvane aircrafts from Upgrade Version 1 to Version 2.");
    AddLine("This is for Upgrade V1 users ONLY, you MUST have the Upgrade Version 1 installed.");
    AddLine("Don't be surprised if you see DOS windows appear and disappear.");
    AddLine(" ");
    AddLine(std::string(103, '-'));
    AddLine("Press 'START' to begin...");
}

void UpgradeProcedure::Start() {
    if (state_ != State::Ready) return;
    state_ = State::Running;
    target_ = 0;
    step_ = 0;
    if (targets_.empty()) {
        state_ = State::Finished;
        host_.RunEnded();
        CloseRun();
    }
}

void UpgradeProcedure::Tick() {
    if (state_ != State::Running || inStep_) return;
    const int step = step_;
    if (step < 0 || step > kLastStep) return;
    step_ = step + 1;
    inStep_ = true;
    RunStep(step);
    inStep_ = false;
}

void UpgradeProcedure::Finish() { log_.Close(); }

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

void UpgradeProcedure::Stop(const std::string& text, const std::string& caption) {
    // Set before the box: ticks that arrive while it is open must run nothing.
    step_ = kStepStopped;
    ReportError(text, caption);
    FatalError();
}

void UpgradeProcedure::FatalError() {
    success_ = false;
    AddLine("Fatal error for " + Current().gaugeName);
    AddLine(kTargetFailed);
    // A failure on the last target still closes the run with its summary.
    if (NextTarget()) CloseRun();
}

bool UpgradeProcedure::NextTarget() {
    ++target_;
    if (target_ >= static_cast<int>(targets_.size())) {
        state_ = State::Finished;
        host_.RunEnded();
        return true;
    }
    step_ = 0;
    return false;
}

void UpgradeProcedure::CloseRun() {
    host_.PlayInformationSound();
    AddLine(" ");
    if (success_)
        AddLine("Installation of Upgrade v2 successfully completed !!");
    else
        AddLine("Errors occured, please see the log file: " +
                paths::Append("QuorvaneUpgrade", "\\Install_v2_Vol1.log"));
    AddLine("Press 'End' to exit.");
}

// Step 0.
void UpgradeProcedure::FindGauge() {
    const UpgradeTarget& target = Current();
    gaugeFolder_ = target.standaloneGauge ? PathUnder(root_, "\\" + target.folder)
                                          : PathUnder(root_, "\\" + target.folder + "\\panel");
    gaugePath_ = PathUnder(gaugeFolder_, "\\" + target.gaugeName + ".gau");
    gaugeInstalled_ = FileExists(gaugePath_);
    alreadyUpgraded_ = false;
    backupPath_.clear();
    backupExists_ = false;
    basePath_.clear();
    if (gaugeInstalled_) return;
    AddLine(target.gaugeName + " gauge not installed, skipping");
    AddLine(kTargetEnd);
    step_ = kLastStep;
}

// Step 1.
void UpgradeProcedure::CheckAlreadyUpgraded() {
    if (!gaugeInstalled_) return;
    if (CheckFileDigest(gaugePath_, Current().newDigest) == DigestResult::Match) {
        alreadyUpgraded_ = true;
        step_ = kLastStep;
    }
}

// Step 2.
void UpgradeProcedure::LookForBackup() {
    if (!gaugeInstalled_) return;
    const UpgradeTarget& target = Current();
    AddLine("- Starting Update of the " + target.displayName + " gauge -");
    AddLine("Checking the existence of the gauge backup...");
    backupPath_ = PathUnder(gaugeFolder_, "\\" + target.gaugeName + ".upg1");
    if (FileExists(backupPath_)) {
        AddLine("Upgrade v1 gauge file " + backupPath_ + " already backup");
        basePath_ = backupPath_;
        backupExists_ = true;
    } else {
        AddLine("Upgrade v1 backup gauge file not found");
        basePath_ = gaugePath_;
        backupExists_ = false;
    }
}

// Step 3.
void UpgradeProcedure::CheckBaseGauge() {
    if (!gaugeInstalled_) return;
    const UpgradeTarget& target = Current();
    AddLine("Checking the signature of the base gauge...");
    AddLine(basePath_);
    switch (CheckFileDigest(basePath_, target.baseDigest)) {
        case DigestResult::Match:
            AddLine("Valid.");
            break;
        case DigestResult::Mismatch:
            Stop("The " + target.gaugeName + " gauge is not the right one.\nPlease install Upgrade v1 first.",
                 "Failure");
            break;
        case DigestResult::NoFile:
            Stop("The " + target.gaugeName + " gauge was not found...", "Failure");
            break;
    }
}

// Step 4.
void UpgradeProcedure::MakeBackup() {
    if (!gaugeInstalled_ || backupExists_) return;
    AddLine("Creating backup gauge...");
    AddLine("Copying " + gaugePath_ + " to " + backupPath_);
    if (files_->Copy(gaugePath_, backupPath_))
        backupExists_ = true;
    else
        Stop("Error in copying the backup gauge file", "Failure");
}

// Step 5.
void UpgradeProcedure::GenerateGauge() {
    if (!gaugeInstalled_) return;
    const UpgradeTarget& target = Current();
    AddLine("Creating the new gauge...");
    const std::vector<std::string> argv{
        PathUnder(root_, "\\QuorvaneUpgrade\\patch.bin"), "-d",       "-f", "-s", backupPath_,
        PathUnder(root_, "\\" + target.patchFile),        gaugePath_,
    };
    // Only the digest of the result judges the program's work; its exit code does not.
    if (!host_.RunProgram(argv)) {
        Stop("Error in launching the patching program...", "Failure");
        return;
    }
    AddLine("Done.");
}

// Step 6.
void UpgradeProcedure::CheckNewGauge() {
    if (!gaugeInstalled_) return;
    AddLine("Checking the signature of the generated gauge...");
    AddLine(gaugePath_);
    const DigestResult result = CheckFileDigest(gaugePath_, Current().newDigest);
    if (result == DigestResult::Match) {
        AddLine("Successful.");
        return;
    }
    step_ = kStepStopped;
    if (result == DigestResult::Mismatch) {
        ReportError("The new gauge generation was not successful.\nCheck failed...", "Failure");
        if (files_->Remove(gaugePath_))
            AddLine("Faulty generated gauge deleted.");
        else
            ReportError("The faulty generated gauge could not be deleted", "Error");
    } else {
        ReportError("The new gauge file could not be found.\nGeneration failed...", "File not found");
    }
    AddLine("Restoring the backup gauge...");
    if (files_->Move(backupPath_, gaugePath_))
        AddLine("Gauge restore completed.");
    else
        ReportError("The backup gauge could not be restored", "Error");
    FatalError();
}

// Step 7.
void UpgradeProcedure::PanelStep() {
    if (!gaugeInstalled_) return;
    AddLine("No panel update needed.");
}

// Step 8.
void UpgradeProcedure::UpgradeAircraftFile() {
    const UpgradeTarget& target = Current();
    if (!gaugeInstalled_ || target.standaloneGauge) return;
    AddLine("Updating aircraft.cfg...");
    const std::string aircraftBackup = PathUnder(root_, "\\" + target.folder + "\\aircraft.upg1");
    const std::string aircraftFile = PathUnder(root_, "\\" + target.folder + "\\aircraft.cfg");
    AddLine(aircraftFile);
    if (!FileExists(aircraftBackup)) {
        AddLine("Creating a backup copy of the aircraft.cfg file named aircraft.upg1...");
        // No change to the aircraft file without a backup of it.
        if (!files_->Copy(aircraftFile, aircraftBackup)) {
            Stop("Error in copying the backup aircraft file", "Failure");
            return;
        }
    }
    if (!UpdateAircraftFile(aircraftFile)) Stop("The aircraft file could not be updated", "Failure");
}

bool UpgradeProcedure::UpdateAircraftFile(const std::string& path) {
    // Both keys in one save: the file has both or neither.
    ini::Batch batch(path);
    batch.Write("Electrical", "electric_always_available", "0");
    batch.Write("Radios", "Adf.2", "1");
    if (!batch.Commit()) return false;
    AddLine("Aircraft updated (ADF2 added).");
    return true;
}

// Step 9.
void UpgradeProcedure::FinishTarget() {
    const UpgradeTarget& target = Current();
    if (alreadyUpgraded_) AddLine("Upgrade v2 already installed.");
    if (gaugeInstalled_) {
        AddLine(target.displayName + " successfully upgraded in v2.");
        AddLine(kTargetEnd);
    }
    if (NextTarget()) CloseRun();
}

}  // namespace quorvane::upgrade
