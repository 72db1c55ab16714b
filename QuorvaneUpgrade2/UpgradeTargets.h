#pragma once
// The fixed table of what the installer upgrades.
#include <string>
#include <vector>

namespace quorvane::upgrade {

struct UpgradeTarget {
    std::string displayName;       // in the start and success lines
    std::string folder;            // under the simulator root, written with backslashes
    std::string gaugeName;         // gauge file name without ".gau"
    std::string baseDigest;        // digest text of the Upgrade v1 gauge
    std::string newDigest;         // digest text of the Upgrade v2 gauge the patch produces
    std::string patchFile;         // under the simulator root, written with backslashes
    bool standaloneGauge = false;  // in the shared "Gauges" folder, no aircraft file
};

// The ten targets in the order they are processed, with the digests of the
// build's digest table.
const std::vector<UpgradeTarget>& UpgradeTargets();

}  // namespace quorvane::upgrade
