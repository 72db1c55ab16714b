// SPDX-License-Identifier: GPL-3.0-or-later
// Failure messages name the file as it is on disk and say why the save failed.
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace quorvane::test {
namespace {

// Runs the command line against files and folders whose mode bits or absence make the operation
// fail, and compares the messages it prints. Each test builds a temporary tree, then passes paths
// whose letter case often differs from the disk. The expected text takes the on-disk spelling for
// path parts that exist and the typed spelling for the rest, with the cause in parentheses. Exit
// code 1 goes with these failures, even where part of the work succeeded. Causes that rest on mode
// bits need an ordinary user, because root is not held back by them.
TEST(FailureMessages, CfgSetSaysWhy) {
    TempDir dir;
    const std::string readOnly = dir.Write("Halvorn/read-only.cfg", "[S]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    // Mode 0200 allows writing but not reading, so the failure comes from reading the existing
    // content, not from the write.
    const std::string unreadable = dir.Write("Halvorn/unreadable.cfg", "[S]\r\nk=1\r\n");
    ASSERT_EQ(::chmod(unreadable.c_str(), 0200), 0);
    dir.MakeDir("Halvorn/folder.cfg");
    dir.MakeDir("Locked");
    // Without write permission on the folder a new Prefs.cfg cannot be created in it, which gives
    // a cause other than a read-only file.
    ASSERT_EQ(::chmod((dir / "Locked").c_str(), 0555), 0);

    const struct {
        std::string file;   // as given on the command line
        // In HALVORN/Missing/Prefs.cfg the first part exists and becomes Halvorn;
        // Missing/Prefs.cfg has no disk spelling to take and stays as typed.
        std::string named;  // as the message names it
        const char* cause;
    } cases[] = {
        {dir / "halvorn/READ-ONLY.cfg", readOnly, "the file is read-only"},
        {dir / "HALVORN/Missing/Prefs.cfg", dir / "Halvorn/Missing/Prefs.cfg", "the folder does not exist"},
        {dir / "halvorn/Unreadable.CFG", unreadable, "the file could not be read"},
        {dir / "Halvorn/Folder.cfg", dir / "Halvorn/folder.cfg", "is a directory"},
        {dir / "locked/Prefs.cfg", dir / "Locked/Prefs.cfg", "permission denied"},
    };
    for (const auto& c : cases) {
        const std::string message = "The value could not be written into " + c.named + " (" + c.cause + ").";
        auto r = RunCli({"cfg", "set", c.file, "S", "k", "2"});
        EXPECT_EQ(r.exitCode, 1) << c.cause;
        EXPECT_EQ(r.err, message + "\n") << c.cause;
        EXPECT_EQ(r.out, "");
        r = RunCli({"--json", "cfg", "set", c.file, "S", "k", "2"});
        // With --json the same sentence goes to standard output as an error object.
        EXPECT_EQ(r.out, "{\"error\":\"" + message + "\"}\n") << c.cause;
    }
    // The loop uses EXPECT checks, which do not leave the test, so a failing case still gets here
    // and the folder is writable again before dir goes out of scope.
    ASSERT_EQ(::chmod((dir / "Locked").c_str(), 0755), 0);
}

TEST(FailureMessages, PreferencesSavesSayWhy) {
    TempDir root;
    const std::string prefs = root.Write("Halvorn/Quorvane/prefs.cfg", "[Common]\r\n");
    ASSERT_EQ(::chmod(prefs.c_str(), 0444), 0);
    const struct {
        std::vector<std::string> args;
        std::string fixedText;
    } cases[] = {
        {{"options", "set", "UnitSystem=1"}, "The configuration could not be saved in the preferences file:\n"},
        {{"options", "cold-and-dark"}, "The Cold & Dark request could not be saved in the preferences file:\n"},
        {{"keys", "set", "3", "--modifier", "0", "--key", "65"},
         "The key assignments could not be saved in the preferences file:\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--root", root.Path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, 1) << c.args[0];
        // The program spells it Prefs.cfg; the user finds prefs.cfg.
        EXPECT_EQ(r.err, c.fixedText + prefs + " (the file is read-only)\n") << c.args[0];
    }
    const auto missing = RunCli({"--prefs", root / "halvorn/Missing/Prefs.cfg", "options", "cold-and-dark"});
    EXPECT_EQ(missing.err, "The Cold & Dark request could not be saved in the preferences file:\n" +
                               root / "Halvorn/Missing/Prefs.cfg (the folder does not exist)\n");
}

TEST(FailureMessages, PayloadSaveNamesTheFilesOnDisk) {
    TempDir root;
    const std::string cfm =
        root.Write("SimObjects/Airplanes/Halvorn ZKT A320/aircraft.cfg", "[WEIGHT_AND_BALANCE]\r\n");
    const std::string iae =
        root.Write("SimObjects/Airplanes/Halvorn ZKT A320IAE/aircraft.cfg", "[WEIGHT_AND_BALANCE]\r\n");
    // One of the two A320 folders is locked, so a single command has one failed and one successful
    // save; the message must list both.
    ASSERT_EQ(::chmod(cfm.c_str(), 0444), 0);
    const auto r = RunCli({"--root", root.Path(), "payload", "set", "A320", "--first", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "The new payload could not be saved in the aircraft file (aircraft.cfg):\n" + cfm +
                         " (the file is read-only)\nIt was saved in:\n" + iae + "\n");
}

TEST(FailureMessages, DigestSaysWhy) {
    TempDir dir;
    dir.Write("Gauges/gauge.gau", "x");
    dir.MakeDir("Gauges/folder.gau");
    const auto r = RunCli({"digest", dir / "gauges/Gauge.gau", dir / "gauges/missing.gau", dir / "Missing/a.gau",
                           dir / "gauges/folder.gau"});
    EXPECT_EQ(r.exitCode, 1);
    // The successful line keeps the typed spelling gauges/Gauge.gau, while the errors below use
    // the folder's disk name Gauges.
    EXPECT_NE(r.out.find("  " + dir / "gauges/Gauge.gau\n"), std::string::npos) << r.out;
    // A file absent from an existing folder and a file in an absent folder have different causes,
    // and the errors follow the order of the arguments.
    EXPECT_EQ(r.err, "The file could not be read: " + dir / "Gauges/missing.gau (no such file or directory)\n" +
                         "The file could not be read: " + dir / "Missing/a.gau (the folder does not exist)\n" +
                         "The file could not be read: " + dir / "Gauges/folder.gau (is a directory)\n");
}

}  // namespace
}  // namespace quorvane::test
