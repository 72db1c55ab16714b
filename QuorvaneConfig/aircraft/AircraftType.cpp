// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/aircraft/AircraftType.h"

#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "common/Text.h"

namespace quorvane::config {

// Converts a type to and from text and to an array index. The catalogue supplies the labels and
// the entry count that bounds both the digits and the index.
std::optional<AircraftType> ParseAircraftType(std::string_view text) {
    // The size test comes first, so empty text is never indexed. A lone 'A' gives 17, beyond the
    // count, and goes on to the labels.
    if (text.size() == 1 && text[0] >= '1' && static_cast<std::size_t>(text[0] - '0') <= kAircraftTypeCount)
        return static_cast<AircraftType>(text[0] - '0');
    for (AircraftType type : kAllAircraftTypes) {
        if (EqualsIgnoringAsciiCase(text, AircraftTypeLabel(type))) return type;
    }
    return std::nullopt;
}

std::string_view AircraftTypeLabel(AircraftType type) {
    const AircraftCatalogueEntry* entry = FindCatalogueEntry(type);
    return entry != nullptr ? entry->label : "none";
}

std::optional<int> AircraftTypeIndex(AircraftType type) {
    const int value = static_cast<int>(type);
    if (value < 1 || static_cast<std::size_t>(value) > kAircraftTypeCount) return std::nullopt;
    return value - 1;
}

}  // namespace quorvane::config
