// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Back to Upgrade v1: for every target whose gauge backup (.upg1) is the
// Upgrade v1 gauge, that backup is put back in place of the gauge and
// aircraft.upg1 over aircraft.cfg. Backups are never deleted. Logged in the
// run log under a "Restore" heading, in the upgrade's style.
#include "QuorvaneUpgrade2/UpgradeLog.h"
#include "QuorvaneUpgrade2/UpgradeProcedure.h"
#include "QuorvaneUpgrade2/UpgradeTargets.h"

#include <string>
#include <vector>

namespace quorvane::upgrade {

class UpgradeRestore : public UpgradeRun {
public:
    // `root` must be an existing folder (see CheckSimulatorRoot).
    UpgradeRestore(std::string root, UpgradeHost& host, std::vector<UpgradeTarget> targets = UpgradeTargets());

    // Restores every target in table order; false when any target failed.
    // The gauge is put back crash-safe: the installed gauge is first renamed
    // to .upg2 and only deleted once the Upgrade v1 gauge is in place, and a
    // restore that stopped in between is finished by the next one.
    bool Run();

private:
    void Fail(const UpgradeTarget& target);
    void RestoreTarget(const UpgradeTarget& target);
    bool PutGaugeBack(const UpgradeTarget& target, const TargetPaths& paths);
    bool RestoreAircraftFile(const TargetPaths& paths);

    bool m_success = true;
};

}  // namespace quorvane::upgrade
