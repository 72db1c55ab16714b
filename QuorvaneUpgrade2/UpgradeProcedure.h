// SPDX-License-Identifier: GPL-3.0-or-later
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

// How far a run is: target `target` (from 1) of `targetCount`, and the steps
// done of all targets' steps (a skipped target counts all its steps).
struct UpgradeProgress {
    int target = 0;
    int targetCount = 0;
    int stepsDone = 0;
    int totalSteps = 0;
};

// "Target 3 of 10".
std::string ProgressText(const UpgradeProgress& progress);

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
    // After START and each step; full just before the closing lines.
    virtual void ShowProgress(const UpgradeProgress& progress) { (void)progress; }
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

// What the upgrade and the restore share: the simulator root, the targets,
// the host that shows lines and boxes, the run log and the file changes.
class UpgradeRun {
public:
    const std::string& LogPath() const { return m_log.Path(); }
    // Test seam; nullptr restores the real file operations.
    void SetFileOperations(FileOperations* operations);

protected:
    // `root` must be an existing folder (see CheckSimulatorRoot).
    UpgradeRun(std::string root, UpgradeHost& host, std::vector<UpgradeTarget> targets);
    ~UpgradeRun() = default;
    UpgradeRun(const UpgradeRun&) = delete;
    UpgradeRun& operator=(const UpgradeRun&) = delete;

    // A line shown and logged.
    void AddLine(const std::string& text);
    // The text logged after "ERROR: ", then shown in a box.
    void ReportError(const std::string& text, const std::string& caption);

    std::string m_root;
    UpgradeHost& m_host;
    std::vector<UpgradeTarget> m_targets;
    UpgradeLog m_log;
    FileOperations m_defaultOperations;
    FileOperations* m_files = &m_defaultOperations;
};

class UpgradeProcedure : public UpgradeRun {
public:
    enum class State { kReady, kRunning, kFinished };
    static constexpr int kStepStopped = 999;
    static constexpr int kLastStep = 9;
    static constexpr int kAircraftFileStep = 8;
    static constexpr int kStepsPerTarget = kLastStep + 1;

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

    State CurrentState() const { return m_state; }
    int TargetIndex() const { return m_target; }
    int Step() const { return m_step; }
    bool Succeeded() const { return m_success; }

private:
    // Ends the current target as failed: the stopped step, the box, FatalError.
    void Stop(const std::string& text, const std::string& caption);
    void FatalError();
    bool NextTarget();
    void CloseRun();
    void ReportProgress();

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

    const UpgradeTarget& Current() const { return m_targets[static_cast<std::size_t>(m_target)]; }

    State m_state = State::kReady;
    int m_target = 0;
    int m_step = 0;
    bool m_success = true;
    bool m_inStep = false;

    // Working values of the current target.
    TargetPaths m_paths;
    std::string m_gaugePath;
    bool m_gaugeInstalled = false;
    bool m_alreadyUpgraded = false;
    std::string m_backupPath;
    bool m_backupExists = false;
    std::string m_basePath;
};

}  // namespace quorvane::upgrade
