// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stopping a run of the installer at any of its steps, in a child process:
// killed there (the process ends on the spot, as under SIGKILL, leaving what
// it had written so far) or failing there (that one file operation or the
// patching program fails and the run goes on). The tests then rerun in the
// test process and compare the folder with that of an uninterrupted run.
#include "QuorvaneUpgrade2/Digest.h"
#include "QuorvaneUpgrade2/UpgradeProcedure.h"
#include "tests/support/FaultInjection.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quorvane::test::upgrade {

using quorvane::upgrade::ComputeFileDigest;
using quorvane::upgrade::FileOperations;

enum class Interruption { kKill, kFail };

inline const char* Name(Interruption how) { return how == Interruption::kKill ? "killed" : "failed"; }

// Counts the points where a run can be stopped and stops it at one of them.
class InterruptionPoints : public InstalledFaultInjector, public FileOperations {
public:
    static constexpr int kKilledExit = 17;
    static constexpr int kFinishedExit = 18;

    InterruptionPoints(int stopAt, Interruption how) : m_stopAt(stopAt), m_how(how) {}

    // True when this point fails; never returns when it kills.
    bool Reached() {
        if (++m_count != m_stopAt) return false;
        if (m_how == Interruption::kKill) ::_exit(kKilledExit);
        m_failed = true;
        return true;
    }
    // The run got as far as the point (the stop came, or comes now).
    bool Stopped() { return Reached() || m_failed; }
    // A point where only a kill stops anything (between two steps).
    void Between() {
        if (m_how == Interruption::kKill) Reached();
    }

    bool Copy(const std::string& from, const std::string& to) override {
        return !Reached() && FileOperations::Copy(from, to);
    }
    bool Move(const std::string& from, const std::string& to) override {
        return !Reached() && FileOperations::Move(from, to);
    }
    bool Remove(const std::string& path) override { return !Reached() && FileOperations::Remove(path); }
    // Every copy and save has written its temporary file whole when it syncs it.
    bool FailSync() override { return Reached(); }

    // The patching program killed half-way through its output, or not started.
    bool RunProgram(const std::function<bool()>& program, const std::function<void()>& halfWritten) {
        if (Reached()) return false;
        if (m_how == Interruption::kKill) {
            halfWritten();
            Between();
        }
        return program();
    }

private:
    int m_count = 0;
    bool m_failed = false;
    int m_stopAt;
    Interruption m_how;
};

// Shows nothing: for runs whose lines are not looked at.
class SilentHost : public quorvane::upgrade::UpgradeHost {
public:
    void ShowLine(const std::string&) override {}
    void ShowError(const std::string&, const std::string&) override {}
    void PlayInformationSound() override {}
    bool RunProgram(const std::vector<std::string>&) override { return false; }
    void RunEnded() override {}
};

// Runs `run` in a child process that is stopped at point `stopAt`. True when
// the child got that far, false when the whole run had fewer points.
inline bool RunInterrupted(int stopAt, Interruption how, const std::function<void(InterruptionPoints&)>& run) {
    const pid_t child = ::fork();
    if (child == 0) {
        InterruptionPoints points(stopAt, how);
        run(points);
        ::_exit(points.Stopped() ? InterruptionPoints::kKilledExit : InterruptionPoints::kFinishedExit);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == InterruptionPoints::kKilledExit;
}

// Every file under root (but the run log) with its digest.
inline std::map<std::string, std::string> FolderState(const std::string& root, const std::string& logName) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().filename() == logName) continue;
        files[std::filesystem::relative(entry.path(), root).string()] = ComputeFileDigest(entry.path().string()).text;
    }
    return files;
}

}  // namespace quorvane::test::upgrade
