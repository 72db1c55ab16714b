// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/options/AircraftOptions.h"

#include "QuorvaneConfig/options/PreferencesFile.h"
#include "common/Ini.h"

#include <string>

namespace quorvane::config {

void AircraftOptions::Load(const PreferencesFile& prefs) {
    const AircraftOptions fallback;
    const ini::Document doc = prefs.Read();
    for (const auto& [key, field] : kOptionEntries) {
        // The gauges own the pushback type; the configurator always resets it.
        this->*field =
            field == &AircraftOptions::pushbackType ? 0 : PreferencesFile::CommonValue(doc, key, fallback.*field);
    }
}

bool AircraftOptions::Save(const PreferencesFile& prefs, fs::SaveFailure* failure) const {
    // The same ten writes in the same order as one by one, but saved once, so
    // a failure leaves the file as it was instead of half written.
    ini::Batch batch(prefs.Path());
    for (const auto& [key, field] : kOptionEntries) batch.Write(kCommonSection, key, std::to_string(this->*field));
    return batch.Commit(failure);
}

const OptionEntry* FindOptionEntry(std::string_view key) {
    for (const OptionEntry& entry : kOptionEntries)
        if (entry.key == key) return &entry;
    return nullptr;
}

}  // namespace quorvane::config
