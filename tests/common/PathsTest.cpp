// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Paths.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace quorvane::paths {
namespace {

// Checks how Windows-style paths are joined to a root and then matched to the names on a
// case-sensitive disk. Append is expected to work on text alone, while Resolve looks up one
// component after another and takes the spelling found there. The Resolve tests share a fixture
// that builds a small tree in a temporary folder, including three folders whose names differ only
// in case.
TEST(Append, BackslashesBecomeTheSeparator) {
    EXPECT_EQ(Append("/sim", "\\SimObjects\\Airplanes\\Halvorn ZKT A320\\Aircraft.cfg"),
              "/sim/SimObjects/Airplanes/Halvorn ZKT A320/Aircraft.cfg");
    EXPECT_EQ(Append("/sim", "\\Halvorn\\Quorvane\\Prefs.cfg"), "/sim/Halvorn/Quorvane/Prefs.cfg");
    EXPECT_EQ(Append("C:\\FS9", "\\Gauges"), "C:\\FS9/Gauges");  // the root is taken as it is
    EXPECT_EQ(Append("", "\\a"), "/a");
    EXPECT_EQ(Append("/sim", ""), "/sim");
    // Nothing is folded: "/sim/" and "\..\..\x" keep both the doubled slash and the "..".
    EXPECT_EQ(Append("/sim/", "\\..\\..\\x"), "/sim//../../x");
}

class ResolveTest : public ::testing::Test {
protected:
    // Runs before each ResolveTest on a new fixture object, so no test sees changes made by
    // another.
    void SetUp() override {
        dir.Write("SimObjects/Airplanes/Halvorn A320 CFM/aircraft.cfg", "x");
        dir.Write("SimObjects/Airplanes/Halvorn A320 CFM/Panel/a.gau", "x");
        // The three spellings must exist side by side, so the temporary folder has to be on a
        // case-sensitive file system; otherwise they would be one folder and the order test would
        // fail.
        dir.Write("Both/Panel/x", "1");
        dir.Write("Both/panel/x", "2");
        dir.Write("Both/PANEL/x", "3");
    }
    test::TempDir dir;
};

TEST_F(ResolveTest, ExactPathsStay) {
    const std::string p = dir / "SimObjects/Airplanes/Halvorn A320 CFM/aircraft.cfg";
    EXPECT_EQ(Resolve(p), p);
    EXPECT_EQ(Resolve(dir.Path()), dir.Path());
    EXPECT_EQ(Resolve("/"), "/");
    EXPECT_EQ(Resolve(""), "");
}

TEST_F(ResolveTest, EachComponentFoundWithoutRegardToCase) {
    EXPECT_EQ(Resolve(dir / "simobjects/AIRPLANES/halvorn a320 cfm/Aircraft.CFG"),
              dir / "SimObjects/Airplanes/Halvorn A320 CFM/aircraft.cfg");
    EXPECT_EQ(Resolve(dir / "SIMOBJECTS/Airplanes/Halvorn A320 CFM/panel/A.GAU"),
              dir / "SimObjects/Airplanes/Halvorn A320 CFM/Panel/a.gau");
    // Only the last name differs, or only the first ones.
    EXPECT_EQ(Resolve(dir / "SimObjects/Airplanes/Halvorn A320 CFM/Aircraft.cfg"),
              dir / "SimObjects/Airplanes/Halvorn A320 CFM/aircraft.cfg");
    EXPECT_EQ(Resolve(dir / "SIMOBJECTS/airplanes/Halvorn A320 CFM/aircraft.cfg"),
              dir / "SimObjects/Airplanes/Halvorn A320 CFM/aircraft.cfg");
    // A name under a file is no path.
    EXPECT_EQ(Resolve(dir / "SimObjects/Airplanes/Halvorn A320 CFM/aircraft.cfg/x"),
              dir / "SimObjects/Airplanes/Halvorn A320 CFM/aircraft.cfg/x");
}

TEST_F(ResolveTest, ExactMatchFirstThenFirstInSortedOrder) {
    EXPECT_EQ(Resolve(dir / "Both/panel/x"), dir / "Both/panel/x");
    EXPECT_EQ(Resolve(dir / "Both/PANEL/x"), dir / "Both/PANEL/x");
    EXPECT_EQ(Resolve(dir / "Both/Panel/x"), dir / "Both/Panel/x");
    // No spelling matches exactly, so byte order decides: 'A' (0x41) comes before 'a' (0x61). A
    // directory listing has no fixed order of its own, so without sorting the answer could differ
    // between machines.
    EXPECT_EQ(Resolve(dir / "Both/pAnEl/x"), dir / "Both/PANEL/x");  // "PANEL" < "Panel" < "panel"
    EXPECT_EQ(Resolve(dir / "BOTH/pAnEl/X"), dir / "Both/PANEL/x");
}

TEST_F(ResolveTest, MissingComponentsKeepTheirSpelling) {
    // The part that exists is still corrected, so a new file lands in the existing SimObjects
    // folder and not in a second one named simobjects.
    EXPECT_EQ(Resolve(dir / "simobjects/Airplanes/New Folder/New.cfg"),
              dir / "SimObjects/Airplanes/New Folder/New.cfg");
    EXPECT_EQ(Resolve(dir / "SimObjects/Airplanes/Halvorn A320 CFM/aircraft.upg1"),
              dir / "SimObjects/Airplanes/Halvorn A320 CFM/aircraft.upg1");
    EXPECT_EQ(Resolve("/no/such/Path"), "/no/such/Path");
}

TEST_F(ResolveTest, DotsAndEmptyComponentsKept) {
    // The lookup goes on after "..": AIRPLANES is searched for in SimObjects again and becomes
    // Airplanes.
    EXPECT_EQ(Resolve(dir / "simobjects/./airplanes/../AIRPLANES//halvorn a320 cfm/"),
              dir / "SimObjects/./Airplanes/../Airplanes//Halvorn A320 CFM/");
    EXPECT_EQ(Resolve(dir / "simobjects/Airplanes/Halvorn A320 CFM/../../../Both/panel/x"),
              dir / "SimObjects/Airplanes/Halvorn A320 CFM/../../../Both/panel/x");
}

TEST_F(ResolveTest, RelativePaths) {
    char old[4096];
    // The working folder belongs to the whole process, so it is saved before the change; an ASSERT
    // here stops the test while there is still nothing to restore.
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
    EXPECT_EQ(Resolve("simobjects/airplanes"), "SimObjects/Airplanes");
    EXPECT_EQ(Resolve("./both/PANEL"), "./Both/PANEL");
    EXPECT_EQ(Resolve("missing/x"), "missing/x");
    // The checks above are EXPECTs, so a mismatch does not skip this step and leave later tests in
    // the wrong folder.
    ASSERT_EQ(::chdir(old), 0);
}

}  // namespace
}  // namespace quorvane::paths
