// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneUpgrade2/UpgradeRestore.h"

#include "QuorvaneUpgrade2/Digest.h"
#include "common/FileSystem.h"

#include <cerrno>
#include <utility>

namespace quorvane::upgrade {
namespace {

// Puts the Upgrade v1 gauges back target by target and reports the outcome through the host and
// the run log. Run hands each target to RestoreTarget, which proves the backup's digest before
// PutGaugeBack moves anything, and only then lets RestoreAircraftFile overwrite the configuration.
// The order of steps lets a later run pick up what an earlier one left undone. A failure ends its
// own target only: Fail records it in m_success and the loop goes on with the next.
const std::string kTargetEnd(32, '=');
const std::string kTargetFailed(32, '-');
const std::string kMakeWritable = "\nMake it and its folder writable, then run the restore again.";

}  // namespace

UpgradeRestore::UpgradeRestore(std::string root, UpgradeHost& host, std::vector<UpgradeTarget> targets)
    : UpgradeRun(std::move(root), host, std::move(targets)) {}

void UpgradeRestore::Fail(const UpgradeTarget& target) {
    m_success = false;
    AddLine("Fatal error for " + target.gaugeName);
    AddLine(kTargetFailed);
}

bool UpgradeRestore::Run() {
    AddLine("Restore");
    AddLine(std::string(103, '-'));
    for (const UpgradeTarget& target : m_targets) RestoreTarget(target);
    // The closing lines follow this call and still go to the list and the log, so the log is
    // closed only after the last of them.
    m_host.RunEnded();
    AddLine(" ");
    AddLine(m_success ? "Restore of Upgrade v1 successfully completed !!" : ErrorsLine());
    if (!m_log.Complete()) AddLine(kLogIncompleteLine);
    m_log.Close();
    return m_success;
}

void UpgradeRestore::RestoreTarget(const UpgradeTarget& target) {
    const TargetPaths p = PathsOf(m_root, target);
    if (!fs::FileExists(p.backup)) {
        if (fs::FileExists(p.gauge))
            AddLine("No Upgrade v1 backup of the " + target.gaugeName + " gauge, skipping");
        else
            AddLine(target.gaugeName + " gauge not installed, skipping");
        AddLine(kTargetEnd);
        return;
    }
    AddLine("- Starting Restore of the " + target.displayName + " gauge -");
    AddLine("Checking the signature of the backup gauge...");
    AddLine(p.backup);
    // Any result but kMatch refuses the target while its gauge, backup and aircraft file are all
    // still untouched.
    if (CheckFileDigest(p.backup, target.baseDigest) != DigestResult::kMatch) {
        ReportError("The backup gauge " + p.backup + " is not the Upgrade v1 gauge.\nIt is left alone.", "Failure");
        Fail(target);
        return;
    }
    AddLine("Valid.");
    if (!PutGaugeBack(target, p)) {
        Fail(target);
        return;
    }
    // Standalone gauges have empty aircraft paths, hence the test. A failure here leaves the gauge
    // already restored; the next run finds it in place and goes straight on to the aircraft file.
    if (!target.standaloneGauge && !RestoreAircraftFile(p)) {
        Fail(target);
        return;
    }
    AddLine(target.displayName + " restored to Upgrade v1.");
    AddLine(kTargetEnd);
}

bool UpgradeRestore::PutGaugeBack(const UpgradeTarget& target, const TargetPaths& p) {
    // A restore that stopped after the copy but before the delete comes in here: the gauge already
    // matches, so only the leftover .upg2 below remains to be removed.
    if (fs::FileExists(p.gauge) && CheckFileDigest(p.gauge, target.baseDigest) == DigestResult::kMatch) {
        AddLine("Upgrade v1 gauge already in place.");
    } else {
        // Not FileExists: a dangling link or a folder at this path would make the copy below fail
        // too. With nothing here, as after a stop between move and copy, the backup is copied
        // straight away.
        if (SomethingAt(p.gauge)) {
            // The kept gauge is deleted at the end, and a read-only file is never
            // deleted: refuse before anything moves rather than leave it behind.
            fs::SaveFailure failure;
            if (!fs::CanReplaceFile(p.gauge, &failure)) {
                ReportError("The installed gauge " + fs::FailedPathText(p.gauge, failure) + " cannot be replaced." +
                                kMakeWritable,
                            "Error");
                return false;
            }
            // Kept until the Upgrade v1 gauge is in place: a stop in between loses nothing.
            AddLine("Keeping the installed gauge...");
            AddLine("Moving " + p.gauge + " to " + p.keptGauge);
            // Move fails when the target name is taken, so a .upg2 from an earlier run is never
            // overwritten.
            if (!m_files->Move(p.gauge, p.keptGauge)) {
                ReportError("The installed gauge could not be kept as " + p.keptGauge, "Error");
                return false;
            }
        }
        AddLine("Putting the Upgrade v1 gauge back...");
        AddLine("Copying " + p.backup + " to " + p.gauge);
        if (!m_files->Copy(p.backup, p.gauge)) {
            ReportError("The Upgrade v1 gauge could not be put back", "Error");
            return false;
        }
    }
    // Reached from both branches, so it deletes a kept gauge of this run or of an earlier one.
    if (SomethingAt(p.keptGauge)) {
        if (!m_files->Remove(p.keptGauge)) {
            // A general I/O error is set beforehand, so the box has a cause to name even if
            // CanReplaceFile finds none.
            fs::SaveFailure failure{fs::SaveCause::kSystemError, EIO};
            fs::CanReplaceFile(p.keptGauge, &failure);
            ReportError(
                "The kept gauge " + fs::FailedPathText(p.keptGauge, failure) + " could not be deleted." + kMakeWritable,
                "Error");
            return false;
        }
        AddLine("Kept gauge " + p.keptGauge + " deleted.");
    }
    return true;
}

bool UpgradeRestore::RestoreAircraftFile(const TargetPaths& p) {
    AddLine("Restoring aircraft.cfg...");
    AddLine(p.aircraftFile);
    if (!fs::FileExists(p.aircraftBackup)) {
        AddLine("No aircraft.upg1 backup, aircraft.cfg left as it is.");
        return true;
    }
    const auto bytes = fs::ReadFile(p.aircraftBackup);
    // Testing bytes first matters: two failed reads could compare equal and pass for a file
    // already restored.
    if (bytes && fs::ReadFile(p.aircraftFile) == bytes) {
        AddLine("aircraft.cfg already as in aircraft.upg1.");
        return true;
    }
    if (!bytes || !fs::ReplaceFile(p.aircraftFile, *bytes)) {
        ReportError("The aircraft file could not be restored", "Failure");
        return false;
    }
    AddLine("Aircraft file restored from aircraft.upg1.");
    return true;
}

}  // namespace quorvane::upgrade
