#include "QuorvaneConfig/shell/AircraftCatalogue.h"

#include "common/FileSystem.h"
#include "common/Paths.h"

namespace quorvane::config {

const std::vector<AircraftCatalogueEntry>& AircraftCatalogue() {
    static const std::vector<AircraftCatalogueEntry> entries = {
        {AircraftType::A318, "A318", 131, "CA318LoadManager", 1008, 151,
         "\\SimObjects\\Airplanes\\Halvorn ZKT A318\\Aircraft.cfg", ""},
        {AircraftType::A319, "A319", 132, "CA319LoadManager", 1009, 152,
         "\\SimObjects\\Airplanes\\Halvorn ZKT A319\\Aircraft.cfg",
         "\\SimObjects\\Airplanes\\Halvorn ZKT A319IAE\\Aircraft.cfg"},
        {AircraftType::A320, "A320", 133, "CA320LoadManager", 1010, 153,
         "\\SimObjects\\Airplanes\\Halvorn ZKT A320\\Aircraft.cfg",
         "\\SimObjects\\Airplanes\\Halvorn ZKT A320IAE\\Aircraft.cfg"},
        {AircraftType::A321, "A321", 134, "CA321LoadManager", 1011, 154,
         "\\SimObjects\\Airplanes\\Halvorn ZKT A321\\Aircraft.cfg",
         "\\SimObjects\\Airplanes\\Halvorn ZKT A321IAE\\Aircraft.cfg"},
        {AircraftType::ACJ, "ACJ", 143, "CACJLoadManager", 1012, 155,
         "\\SimObjects\\Airplanes\\Halvorn ZKT A319CJ\\Aircraft.cfg", ""},
    };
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
    if (!entry->secondFileSuffix.empty()) result.push_back(paths::Append(simulatorRoot, entry->secondFileSuffix));
    return result;
}

bool IsInstalled(const std::vector<std::string>& aircraftFilePaths) {
    // The second file is only looked at when the first is absent.
    for (const auto& path : aircraftFilePaths) {
        if (fs::FileExists(path)) return true;
    }
    return false;
}

}  // namespace quorvane::config
