// SPDX-License-Identifier: GPL-3.0-or-later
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

// The folder of the target's gauge under the simulator root, written with
// backslashes: the aircraft's "panel" folder, or the shared "Gauges" folder.
std::string GaugeFolderOf(const UpgradeTarget& target);

// The files of one target under the simulator root, as they are on disk
// (any letter case); the parts that do not exist keep the table's spelling.
struct TargetPaths {
    std::string gaugeFolder;     // the aircraft's "panel" folder, or the shared "Gauges" folder
    std::string gauge;           // gaugeName + ".gau"
    std::string backup;          // the Upgrade v1 gauge kept by the upgrade: gaugeName + ".upg1"
    std::string keptGauge;       // the Upgrade v2 gauge while a restore puts the backup back: gaugeName + ".upg2"
    std::string aircraftFile;    // aircraft.cfg (aircraft targets only)
    std::string aircraftBackup;  // aircraft.upg1 (aircraft targets only)
    std::string patchProgram;    // patch.bin in the installer folder
    std::string patch;           // the target's patch file
};
TargetPaths PathsOf(const std::string& root, const UpgradeTarget& target);

// True when anything is at path, readable or not (a file, a folder, a dangling link).
bool SomethingAt(const std::string& path);

// True when the aircraft file holds both values of the upgrade
// (electric_always_available=0, Adf.2=1).
bool AircraftFileUpgraded(const std::string& aircraftFile);

}  // namespace quorvane::upgrade
