// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneUpgrade2/UpgradeCheck.h"

#include "QuorvaneUpgrade2/Digest.h"
#include "common/FileSystem.h"

#include <unistd.h>
#include <algorithm>
#include <optional>

namespace quorvane::upgrade {
namespace {

using Problem = std::optional<std::string>;

// Returns nothing when the path can be written, else `what` followed by the text for the failed
// path. An empty Problem means "go on" in the checks below, which return the first problem they
// meet.
Problem NotReplaceable(const std::string& what, const std::string& path) {
    fs::SaveFailure failure;
    if (fs::CanReplaceFile(path, &failure)) return std::nullopt;
    return what + ": " + fs::FailedPathText(path, failure);
}

// Step 8 as a run would meet it.
Problem AircraftFileProblem(const TargetPaths& p) {
    const bool readable = fs::FileExists(p.aircraftFile);
    // Something that occupies the path but does not count as a file is a problem even when a
    // backup exists; it is told apart from a missing file, which matters only without a backup.
    if (!readable && SomethingAt(p.aircraftFile)) return "the aircraft file cannot be read: " + p.aircraftFile;
    if (!fs::FileExists(p.aircraftBackup)) {
        // The run would copy this file to make the backup, so without a backup a missing source is
        // a failure. With a backup in place the copy is skipped and only the write check below
        // decides.
        if (!readable) return "the aircraft file is missing: " + p.aircraftFile;
        if (auto problem = NotReplaceable("the aircraft file backup cannot be created", p.aircraftBackup))
            return problem;
    }
    return NotReplaceable("the aircraft file cannot be written", p.aircraftFile);
}

// Steps 2 to 6 as a run would meet them.
Problem GaugeProblem(const UpgradeTarget& target, const TargetPaths& p) {
    const bool backupExists = fs::FileExists(p.backup);
    // A backup takes precedence as the base, as in the run's step 2. An installed gauge with
    // unknown content therefore passes when its backup has the base digest, because the run would
    // generate from the backup.
    switch (CheckFileDigest(backupExists ? p.backup : p.gauge, target.baseDigest)) {
        case DigestResult::kMatch:
            break;
        case DigestResult::kMismatch:
            if (backupExists) return "the backup gauge is not the Upgrade v1 gauge (wrong digest): " + p.backup;
            return "the gauge is not the Upgrade v1 gauge (wrong digest)";
        case DigestResult::kNoFile:
            return "the gauge cannot be read";
    }
    if (!backupExists) {
        // The run would take the installed gauge and fail to copy it over what is there.
        if (SomethingAt(p.backup)) return "the backup gauge cannot be read: " + p.backup;
        if (auto problem = NotReplaceable("the backup gauge cannot be created", p.backup)) return problem;
    }
    // The run starts the program by its path, so the file must exist and be executable by this
    // process.
    if (!fs::FileExists(p.patchProgram) || ::access(p.patchProgram.c_str(), X_OK) != 0)
        return "the patching program cannot be started: " + p.patchProgram;
    if (!fs::FileExists(p.patch)) return "the patch file cannot be read: " + p.patch;
    return std::nullopt;
}

TargetCheck CheckTarget(const std::string& root, const UpgradeTarget& target) {
    const TargetPaths p = PathsOf(root, target);
    TargetCheck check{target.displayName, p.gauge, CheckOutcome::kAbsent, false, {}};
    // When both this and the backup test are false, the check returns with the kAbsent it was
    // built with, which does not count as a failure.
    const bool installed = fs::FileExists(p.gauge);
    // A run puts an Upgrade v1 backup back in place of a missing gauge first.
    const bool backupToRestore = !installed && CheckFileDigest(p.backup, target.baseDigest) == DigestResult::kMatch;
    if (!installed && !backupToRestore) return check;
    Problem problem;
    // The new digest is tested before the base digest, as in the run. An upgraded gauge without a
    // backup would otherwise be reported as having the wrong digest.
    if (installed && CheckFileDigest(p.gauge, target.newDigest) == DigestResult::kMatch) {
        check.outcome = CheckOutcome::kAlreadyUpgraded;
        // Here a missing aircraft file means nothing is left to do, whereas a full upgrade in the
        // other branch reports it as a problem when there is no backup of it.
        check.aircraftFileUpdate =
            !target.standaloneGauge && fs::FileExists(p.aircraftFile) && !AircraftFileUpgraded(p.aircraftFile);
        if (check.aircraftFileUpdate) problem = AircraftFileProblem(p);
    } else {
        check.outcome = CheckOutcome::kWouldUpgrade;
        check.aircraftFileUpdate = !target.standaloneGauge;
        // Checks are made in the order of the run, and a later one is skipped once a problem is
        // found, so the reason names the first obstacle.
        if (backupToRestore) problem = NotReplaceable("the backup gauge cannot be restored", p.gauge);
        if (!problem) problem = GaugeProblem(target, p);
        if (!problem && check.aircraftFileUpdate) problem = AircraftFileProblem(p);
    }
    if (problem) {
        // Replaces the outcome chosen above; aircraftFileUpdate keeps its value, so it can be true
        // for a target that would fail.
        check.outcome = CheckOutcome::kWouldFail;
        check.reason = *problem;
    }
    return check;
}

}  // namespace

int CheckReport::Failures() const {
    return static_cast<int>(std::count_if(targets.begin(), targets.end(),
                                          [](const TargetCheck& t) { return t.outcome == CheckOutcome::kWouldFail; }));
}

CheckReport CheckUpgrade(const std::string& root, const std::vector<UpgradeTarget>& targets) {
    CheckReport report;
    for (const UpgradeTarget& target : targets) report.targets.push_back(CheckTarget(root, target));
    return report;
}

// Ten targets give eleven lines; with two of them failing the last is "A run would fail for 2
// targets." Absent targets are not failures, so a folder without a single gauge still ends with
// the success line.
std::vector<std::string> CheckLines(const CheckReport& report) {
    std::vector<std::string> lines;
    for (const TargetCheck& t : report.targets) {
        std::string text;
        switch (t.outcome) {
            case CheckOutcome::kAbsent:
                text = "not installed";
                break;
            case CheckOutcome::kAlreadyUpgraded:
                text = t.aircraftFileUpdate ? "Upgrade v2 already installed, aircraft.cfg would be updated"
                                            : "Upgrade v2 already installed";
                break;
            case CheckOutcome::kWouldUpgrade:
                text = "would be upgraded to Upgrade v2";
                break;
            case CheckOutcome::kWouldFail:
                text = "would fail: " + t.reason;
                break;
        }
        lines.push_back(t.displayName + ": " + text);
    }
    const int failures = report.Failures();
    if (failures == 0)
        lines.emplace_back("A run would succeed for every installed target.");
    else
        lines.push_back("A run would fail for " + std::to_string(failures) +
                        (failures == 1 ? " target." : " targets."));
    return lines;
}

const char* OutcomeName(CheckOutcome outcome) {
    switch (outcome) {
        case CheckOutcome::kAbsent:
            return "absent";
        case CheckOutcome::kAlreadyUpgraded:
            return "already-upgraded";
        case CheckOutcome::kWouldUpgrade:
            return "would-upgrade";
        case CheckOutcome::kWouldFail:
            return "would-fail";
    }
    // Reached only by a value outside the enumeration. Without a default label the compiler can
    // warn when a new outcome is not handled.
    return "";
}

}  // namespace quorvane::upgrade
