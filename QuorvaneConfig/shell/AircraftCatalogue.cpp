/*
 * Holds the fixed table of the five aircraft types and answers what is asked of it: which row
 * belongs to a type, which files that type has under a simulator root, and whether one of them is
 * there. The table is built on the first call and handed out by reference, so a pointer to a row
 * stays good for the whole run. To test a type, AircraftFilePaths turns its row into paths and
 * IsInstalled then looks for them on disk.
 */
#include "QuorvaneConfig/shell/AircraftCatalogue.h"

#include "common/FileSystem.h"
#include "common/Paths.h"

namespace quorvane::config {

const std::vector<AircraftCatalogueEntry>& AircraftCatalogue() {
    // clang-format off
    static const std::vector<AircraftCatalogueEntry> entries = {
        {AircraftType::A318, "A318", 1008,
         "\\SimObjects\\Airplanes\\Halvorn ZKT A318\\Aircraft.cfg", "",
         "Business Class", 8, "Economy Class", 99, 1614, 2131, 4960, 590, 6375, 86650},
        {AircraftType::A319, "A319", 1009,
         "\\SimObjects\\Airplanes\\Halvorn ZKT A319\\Aircraft.cfg",
         "\\SimObjects\\Airplanes\\Halvorn ZKT A319IAE\\Aircraft.cfg",
         "Business Class", 8, "Economy Class", 116, 2260, 3020, 5435, 691, 6476, 89500},
        {AircraftType::A320, "A320", 1010,
         "\\SimObjects\\Airplanes\\Halvorn ZKT A320\\Aircraft.cfg",
         "\\SimObjects\\Airplanes\\Halvorn ZKT A320IAE\\Aircraft.cfg",
         "Business Class", 12, "Economy Class", 138, 3402, 4536, 5435, 691, 6476, 93500},
        {AircraftType::A321, "A321", 1011,
         "\\SimObjects\\Airplanes\\Halvorn ZKT A321\\Aircraft.cfg",
         "\\SimObjects\\Airplanes\\Halvorn ZKT A321IAE\\Aircraft.cfg",
         "Business Class", 16, "Economy Class", 169, 5670, 5670, 6084, 0, 6437, 106300},
        {AircraftType::ACJ, "ACJ", 1012,
         "\\SimObjects\\Airplanes\\Halvorn ZKT A319CJ\\Aircraft.cfg", "",
         "Crew", 6, "Guests", 36, 2260, 3020, 5435, 691, 11718, 89500},
    };
    // clang-format on
    return entries;
}

const AircraftCatalogueEntry* FindCatalogueEntry(AircraftType type) {
    for (const auto& entry : AircraftCatalogue()) {
        if (entry.type == type) return &entry;
    }
    return nullptr;
}

std::vector<std::string> AircraftFilePaths(std::string_view simulatorRoot, AircraftType type) {
    std::vector<std::string> result;
    const AircraftCatalogueEntry* entry = FindCatalogueEntry(type);
    if (entry == nullptr) return result;
    result.push_back(paths::Append(simulatorRoot, entry->firstFileSuffix));
    // The A318 and ACJ rows have an empty second suffix and give one path; the A320, with both
    // suffixes, gives two, in table order.
    if (!entry->secondFileSuffix.empty()) result.push_back(paths::Append(simulatorRoot, entry->secondFileSuffix));
    return result;
}

// An empty list, as AircraftFilePaths gives for a type without a row, counts as not installed.
bool IsInstalled(const std::vector<std::string>& aircraftFilePaths) {
    // The second file is only looked at when the first is absent.
    for (const auto& path : aircraftFilePaths) {
        if (fs::FileExists(path)) return true;
    }
    return false;
}

}  // namespace quorvane::config
