#pragma once
// The upgrade procedure: ten steps per target, one step per tick, over the
// fixed target table. It knows nothing of windows: whoever drives it (the
// installer window with its timer, or the command line in a loop) supplies
// an UpgradeHost that shows lines and boxes and runs the patching program.
#include "QuorvaneUpgrade2/Digest.h"
#include "QuorvaneUpgrade2/UpgradeLog.h"
#include "QuorvaneUpgrade2/UpgradeTargets.h"

#include <string>
#include <vector>

namespace quorvane::upgrade {

class UpgradeHost {
public:
    virtual ~UpgradeHost() = default;
    // A progress line for the user (the model logs it itself).
    virtual void ShowLine(const std::string& text) = 0;
    // A modal error box; returns when it has been dismissed (the model logs it).
    virtual void ShowError(const std::string& text, const std::string& caption) = 0;
    virtual void PlayInformationSound() = 0;
    // Runs the program and waits for its end; false when it could not be started.
    virtual bool RunProgram(const std::vector<std::string>& argv) = 0;
    // The last target is done: stop the ticks and offer "End".
    virtual void RunEnded() = 0;
};

// The file changes of the procedure; tests replace single operations.
class FileOperations {
public:
    virtual ~FileOperations() = default;
    // Fails when `to` exists.
    virtual bool Copy(const std::string& from, const std::string& to);
    // Fails when `to` exists.
    virtual bool Move(const std::string& from, const std::string& to);
    virtual bool Remove(const std::string& path);
};

class UpgradeProcedure {
public:
    enum class State { Ready, Running, Finished };
    static constexpr int kStepStopped = 999;
    static constexpr int kLastStep = 9;

    // `root` must be an existing folder (see CheckSimulatorRoot).
    UpgradeProcedure(std::string root, UpgradeHost& host, std::vector<UpgradeTarget> targets = UpgradeTargets());

    // The six opening lines; they also start the log.
    void Open();
    // START: the next ticks run the steps.
    void Start();
    // Runs one step of the current target. Does nothing unless running, and
    // nothing while a step is still at work (a tick delivered from inside a
    // box or the wait for the patching program), so steps never overlap.
    void Tick();
    // End: closes the log.
    void Finish();

    State state() const { return state_; }
    int target() const { return target_; }
    int step() const { return step_; }
    bool success() const { return success_; }
    const std::string& root() const { return root_; }
    const std::string& logPath() const { return log_.path(); }

    // Test seam; nullptr restores the real file operations.
    void SetFileOperations(FileOperations* operations);

private:
    void AddLine(const std::string& text);
    void LogLine(const std::string& text);
    void ReportError(const std::string& text, const std::string& caption);
    // Ends the current target as failed: the stopped step, the box, FatalError.
    void Stop(const std::string& text, const std::string& caption);
    void FatalError();
    bool NextTarget();
    void CloseRun();
    std::string PathUnder(const std::string& base, const std::string& windowsSuffix) const;

    void RunStep(int step);
    void FindGauge();
    void CheckAlreadyUpgraded();
    void LookForBackup();
    void CheckBaseGauge();
    void MakeBackup();
    void GenerateGauge();
    void CheckNewGauge();
    void PanelStep();
    void UpgradeAircraftFile();
    void FinishTarget();
    bool UpdateAircraftFile(const std::string& path);

    const UpgradeTarget& Current() const { return targets_[static_cast<std::size_t>(target_)]; }

    std::string root_;
    UpgradeHost& host_;
    std::vector<UpgradeTarget> targets_;
    UpgradeLog log_;
    FileOperations defaultOperations_;
    FileOperations* files_ = &defaultOperations_;

    State state_ = State::Ready;
    int target_ = 0;
    int step_ = 0;
    bool success_ = true;
    bool inStep_ = false;

    // Working values of the current target.
    std::string gaugeFolder_;
    std::string gaugePath_;
    bool gaugeInstalled_ = false;
    bool alreadyUpgraded_ = false;
    std::string backupPath_;
    bool backupExists_ = false;
    std::string basePath_;
};

}  // namespace quorvane::upgrade
