// SPDX-License-Identifier: GPL-3.0-or-later
// The screenshots of the two windows after an OFP import.
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/shell/AppState.h"
#include "QuorvaneConfig/tools/OfpScreenshots.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <QImage>

namespace quorvane::config {
namespace {

// Runs the OFP screenshot tool over a temporary installation and checks that both pictures load
// and are wide enough to hold a window. The aircraft file and the selected type are compared with
// their values from before, since the tool works on the caller's state and must leave both alone.
// A318 is selected while the pictures are of the A320, so a selection left behind would show.
TEST(OfpScreenshots, RendersBothWindowsAfterTheImportWithoutWritingTheAircraftFile) {
    test::TempDir dir;
    AppState state;
    state.simulatorRoot = dir / "FSX";
    const std::string file = AircraftFilePaths(state.simulatorRoot, AircraftType::kA320).front();
    const std::string original = "[WEIGHT_AND_BALANCE]\nempty_weight=93500\n";
    // Write takes a path relative to the directory, so its prefix and the slash are cut: with
    // "/tmp/x", substr(7) leaves "FSX/...".
    dir.Write(file.substr(dir.Path().size() + 1), original);
    state.selectedAircraft = AircraftType::kA318;

    const QString shots = QString::fromStdString(dir / "shots");
    EXPECT_TRUE(SaveOfpScreenshots(shots, state));
    for (const char* name : {"load_manager_a320_ofp.png", "fuel_planner_a320_ofp.png"}) {
        const QImage image(shots + "/" + name);
        EXPECT_FALSE(image.isNull()) << name;
        EXPECT_GT(image.width(), 300) << name;
    }
    EXPECT_EQ(dir.Read(file.substr(dir.Path().size() + 1)), original);
    EXPECT_EQ(state.selectedAircraft, AircraftType::kA318);
}

}  // namespace
}  // namespace quorvane::config
