// SPDX-License-Identifier: GPL-3.0-or-later
// The screenshots of the three dialogs.
#include "QuorvaneConfig/tools/OptionsKeysScreenshots.h"
#include "tests/support/PrefsRun.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QImage>

namespace quorvane::config {
namespace {

// Renders the three dialogs from a prepared run and checks that each picture loads with a
// plausible width. The preferences text and the first command's key and modifier are captured
// beforehand and compared afterwards, because the dialogs are given the run's own state.
TEST(OptionsKeysScreenshots, RendersTheThreeDialogsWithoutChangingTheRun) {
    test::PrefsRun run;
    run.WritePrefs("[Common]\r\nUnitSystem=1\r\n");
    const std::string before = run.ReadPrefs();
    // A copy, not a reference; otherwise the comparison at the end would check the table against
    // itself.
    const CommandTable table = run.state.commandTable;
    const QString dir = QString::fromStdString(run.dir / "shots");
    SaveOptionsKeysScreenshots(dir, run.state);
    for (const char* name : {"configuration.png", "key_assignments.png", "key_assignment.png"}) {
        const QImage image(dir + "/" + name);
        EXPECT_FALSE(image.isNull()) << name;
        EXPECT_GT(image.width(), 100) << name;
    }
    EXPECT_GE(QImage(dir + "/configuration.png").width(), 638);  // the header image spans the dialog
    EXPECT_EQ(run.ReadPrefs(), before);
    EXPECT_EQ(run.state.commandTable[0].modifier, table[0].modifier);
    EXPECT_EQ(run.state.commandTable[0].key, table[0].key);
}

}  // namespace
}  // namespace quorvane::config
