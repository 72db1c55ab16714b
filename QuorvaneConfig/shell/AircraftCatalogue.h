#pragma once
// Where each aircraft type's simulator files lie and how the configurator
// decides that a type is installed.
#include "QuorvaneConfig/shell/AircraftType.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::config {

struct AircraftCatalogueEntry {
    AircraftType type;
    std::string_view label;             // "A318" ...
    int loadManagerTemplateId;          // dialog template of the type's load manager
    std::string_view loadManagerClass;  // "CA318LoadManager" ...
    int selectorButtonId;               // 1008 .. 1012
    int selectorBitmapId;               // 151 .. 155
    // Suffixes appended to the simulator root, backslash-separated as on Windows.
    // The first is the CFM variant; the second (empty when none) the IAE variant.
    std::string_view firstFileSuffix;
    std::string_view secondFileSuffix;
};

// The entry of a type, or nullptr for AircraftType::None and out-of-range values.
const AircraftCatalogueEntry* FindCatalogueEntry(AircraftType type);

// The five entries, A318 first.
const std::vector<AircraftCatalogueEntry>& AircraftCatalogue();

// Root followed by each of the type's suffixes (paths::Append): 1 or 2 paths,
// none for AircraftType::None.
std::vector<std::string> AircraftFilePaths(std::string_view simulatorRoot, AircraftType type);

// The first file present, else the second (only tried when the first is absent).
bool IsInstalled(const std::vector<std::string>& aircraftFilePaths);

}  // namespace quorvane::config
