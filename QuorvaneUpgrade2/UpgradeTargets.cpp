// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneUpgrade2/UpgradeTargets.h"

#include "QuorvaneUpgrade2/UpgradeDigests.h"  // generated from digests.txt
#include "common/Ini.h"
#include "common/Paths.h"

#include <sys/stat.h>
#include <cstddef>

namespace quorvane::upgrade {
namespace {

// Builds the table of upgrade targets and turns each entry into the paths that a run works on. The
// constant rows are joined by position with the generated digest pairs, once, into the list that
// UpgradeTargets hands out. PathsOf then resolves a target's files under a given simulator root,
// and the last two functions tell what state those files are in. The standalone flag decides both
// the gauge folder and whether there are aircraft paths at all.
struct Row {
    const char* displayName;
    const char* folder;
    const char* gaugeName;
    const char* patchFile;
    bool standaloneGauge;
};

// The A319 IAE and the A319 CJ share gauge and patch, each in its own folder.
constexpr Row kRows[] = {
    {"A318 CFM", "Aircraft\\Halvorn ZKT A318", "A318CFM_Halvorn", "QuorvaneUpgrade\\A318CFM_fs9.pak2", false},
    {"A319 CFM", "Aircraft\\Halvorn ZKT A319", "A319CFM_Halvorn", "QuorvaneUpgrade\\A319CFM_fs9.pak2", false},
    {"A319 IAE", "Aircraft\\Halvorn ZKT A319IAE", "A319IAE_Halvorn", "QuorvaneUpgrade\\A319IAE_fs9.pak2", false},
    {"A319 CJ", "Aircraft\\Halvorn ZKT A319CJ", "A319IAE_Halvorn", "QuorvaneUpgrade\\A319IAE_fs9.pak2", false},
    {"A320 CFM", "Aircraft\\Halvorn ZKT A320", "A320CFM_Halvorn", "QuorvaneUpgrade\\A320CFM_fs9.pak2", false},
    {"A320 IAE", "Aircraft\\Halvorn ZKT A320IAE", "A320IAE_Halvorn", "QuorvaneUpgrade\\A320IAE_fs9.pak2", false},
    {"A321 CFM", "Aircraft\\Halvorn ZKT A321", "A321CFM_Halvorn", "QuorvaneUpgrade\\A321CFM_fs9.pak2", false},
    {"A321 IAE", "Aircraft\\Halvorn ZKT A321IAE", "A321IAE_Halvorn", "QuorvaneUpgrade\\A321IAE_fs9.pak2", false},
    {"A318 Night Panel", "Gauges", "A318_Night", "QuorvaneUpgrade\\A318Night_fs9.pak2", true},
    {"A320 Night Panel", "Gauges", "A320NightPanel_Halvorn", "QuorvaneUpgrade\\A320Night_fs9.pak2", true},
};
// Compares only the counts. The pairs are matched by index, so a row that is moved or inserted
// needs its digest pair at the same position.
static_assert(std::size(kRows) == generated::kDigestPairs.size());

}  // namespace

const std::vector<UpgradeTarget>& UpgradeTargets() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<UpgradeTarget> targets = [] {
        std::vector<UpgradeTarget> list;
        for (std::size_t i = 0; i < std::size(kRows); ++i) {
            const Row& row = kRows[i];
            list.push_back(UpgradeTarget{row.displayName, row.folder, row.gaugeName, generated::kDigestPairs[i].base,
                                         generated::kDigestPairs[i].upgraded, row.patchFile, row.standaloneGauge});
        }
        return list;
    }();
    return targets;
}

std::string GaugeFolderOf(const UpgradeTarget& target) {
    // "Aircraft\Halvorn ZKT A318" becomes "Aircraft\Halvorn ZKT A318\panel", while "Gauges" stays
    // as it is.
    return target.standaloneGauge ? target.folder : target.folder + "\\panel";
}

TargetPaths PathsOf(const std::string& root, const UpgradeTarget& target) {
    const auto under = [](const std::string& base, const std::string& windowsSuffix) {
        return paths::Resolve(paths::Append(base, windowsSuffix));
    };
    TargetPaths p;
    p.gaugeFolder = under(root, "\\" + GaugeFolderOf(target));
    // Built on the folder already resolved above. For A318CFM_Halvorn the three names are
    // A318CFM_Halvorn.gau, .upg1 and .upg2.
    p.gauge = under(p.gaugeFolder, "\\" + target.gaugeName + ".gau");
    p.backup = under(p.gaugeFolder, "\\" + target.gaugeName + ".upg1");
    p.keptGauge = under(p.gaugeFolder, "\\" + target.gaugeName + ".upg2");
    // Both paths stay empty for a standalone gauge, so callers must look at standaloneGauge before
    // using them.
    if (!target.standaloneGauge) {
        p.aircraftFile = under(root, "\\" + target.folder + "\\aircraft.cfg");
        p.aircraftBackup = under(root, "\\" + target.folder + "\\aircraft.upg1");
    }
    p.patchProgram = under(root, "\\QuorvaneUpgrade\\patch.bin");
    p.patch = under(root, "\\" + target.patchFile);
    return p;
}

bool SomethingAt(const std::string& path) {
    struct stat st;
    // lstat does not follow a link, so one whose destination is gone still counts as something.
    return ::lstat(path.c_str(), &st) == 0;
}

bool AircraftFileUpgraded(const std::string& aircraftFile) {
    const ini::Document doc = ini::Document::Load(aircraftFile);
    // Compared as text, and a missing key reads as empty, so a file with only one of the two
    // values counts as not upgraded.
    return doc.Get("Electrical", "electric_always_available", "", 64) == "0" &&
           doc.Get("Radios", "Adf.2", "", 64) == "1";
}

}  // namespace quorvane::upgrade
