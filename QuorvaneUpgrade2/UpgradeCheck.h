// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dry run: for every target, what a run of the upgrade would do with the
// files as they are now. It reads files and changes nothing (no log either).
#include "QuorvaneUpgrade2/UpgradeTargets.h"

#include <string>
#include <vector>

namespace quorvane::upgrade {

enum class CheckOutcome { kAbsent, kAlreadyUpgraded, kWouldUpgrade, kWouldFail };

struct TargetCheck {
    std::string displayName;
    std::string gaugePath;
    CheckOutcome outcome = CheckOutcome::kAbsent;
    bool aircraftFileUpdate = false;  // a run would write the two keys into aircraft.cfg
    std::string reason;               // why a run would fail (kWouldFail only)
};

struct CheckReport {
    std::vector<TargetCheck> targets;
    int Failures() const;
    // A run would succeed for every installed target.
    bool WouldSucceed() const { return Failures() == 0; }
};

CheckReport CheckUpgrade(const std::string& root, const std::vector<UpgradeTarget>& targets = UpgradeTargets());

// One line per target ("A318 CFM: would be upgraded to Upgrade v2") and the summary line.
std::vector<std::string> CheckLines(const CheckReport& report);

// The outcome as a word for machine-readable output ("would-upgrade").
const char* OutcomeName(CheckOutcome outcome);

}  // namespace quorvane::upgrade
