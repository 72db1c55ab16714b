// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"

#include "common/FileSystem.h"
#include "common/Paths.h"

namespace quorvane::config {

// Answers questions about a type from the compile-time table: the type becomes an index, the index
// an entry, the entry's suffixes full paths, and the paths a yes or no on installation.
const AircraftCatalogueEntry* FindCatalogueEntry(AircraftType type) {
    const auto index = AircraftTypeIndex(type);
    return index ? &kAircraftCatalogue[static_cast<std::size_t>(*index)] : nullptr;
}

std::vector<std::string> AircraftFilePaths(std::string_view simulatorRoot, AircraftType type) {
    std::vector<std::string> result;
    const AircraftCatalogueEntry* entry = FindCatalogueEntry(type);
    if (entry == nullptr) return result;
    result.push_back(paths::Append(simulatorRoot, entry->firstFileSuffix));
    // An empty second suffix, as on the A318 and the ACJ, leaves a single path.
    if (!entry->secondFileSuffix.empty()) result.push_back(paths::Append(simulatorRoot, entry->secondFileSuffix));
    return result;
}

bool IsInstalled(const std::vector<std::string>& aircraftFilePaths) {
    // The second file is only looked at when the first is absent.
    for (const auto& path : aircraftFilePaths) {
        if (fs::FileExists(path)) return true;
    }
    // An empty path list, as kNone produces, also ends here.
    return false;
}

}  // namespace quorvane::config
