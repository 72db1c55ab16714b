// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ConfigWindowTest.h"

#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "tests/support/PrefsRun.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace quorvane::test {

// Gives each test a simulator root inside its own temporary folder, with helpers that write an
// aircraft file there and read it back. The preferences path is fixed once from that root, while
// AircraftFile() works from state.simulatorRoot at each call. ValueOf() reads the file anew each
// time, so it sees what the code under test last saved.
ConfigWindowTest::ConfigWindowTest() {
    state.simulatorRoot = dir.Path() + "/FSX";
    state.prefsFilePath = config::PrefsFilePath(state.simulatorRoot);
}

std::string ConfigWindowTest::AircraftFile(config::AircraftType type, int variant) const {
    const auto paths = config::AircraftFilePaths(state.simulatorRoot, type);
    // variant must not be negative; one past the paths of the type gives an empty string.
    return variant < static_cast<int>(paths.size()) ? paths[static_cast<std::size_t>(variant)] : std::string();
}

std::string ConfigWindowTest::WriteAircraft(config::AircraftType type, int variant,
                                            const std::string& weightAndBalance) {
    const std::string path = AircraftFile(type, variant);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << "[GENERAL]\natc_type=TEST\n\n[WEIGHT_AND_BALANCE]\n"
                                          << weightAndBalance << "\n[FLAPS]\nflaps=1\n";
    return path;
}

std::string ConfigWindowTest::ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ConfigWindowTest::ValueOf(const std::string& path, const std::string& key) const {
    // The name must match up to the "=" and the first match wins: for key "a", "ab=1" is passed
    // over and "a=1=2" gives "1=2".
    for (const std::string& entry : SectionEntries(ReadFile(path), "WEIGHT_AND_BALANCE"))
        if (entry.rfind(key + "=", 0) == 0) return entry.substr(key.size() + 1);
    return "<missing>";
}

}  // namespace quorvane::test
