// SPDX-License-Identifier: GPL-3.0-or-later
// root, aircraft, options and keys of quorvane-cli on a small simulator tree.
#include "tests/support/EnvironmentScope.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::test {
namespace {

// Every test gets its own empty simulator tree, as the framework builds a new fixture for each.
// Tests put files below root, run the program on them through Run and compare both its JSON answer
// and the exact bytes of Prefs.cfg. Runs within one test share the tree, so a later run starts
// from what an earlier one saved.
class ConfigCli : public ::testing::Test {
protected:
    // The folder must exist before a command can save, because the program does not create it; the
    // tests of failed saves rely on a missing one.
    ConfigCli() { root.MakeDir("Halvorn/Quorvane"); }

    // The global options go in front, so the caller's list may begin with further ones such as
    // --layout or --prefs. The list is taken by value, and the caller's own copy stays as it was
    // for failure messages.
    ProcessResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--json", "--root", root.Path()});
        return RunCli(args);
    }
    std::string Prefs() { return root.Read("Halvorn/Quorvane/Prefs.cfg"); }
    void SetPrefs(const std::string& text) { root.Write("Halvorn/Quorvane/Prefs.cfg", text); }

    TempDir root;
};

TEST_F(ConfigCli, Root) {
    auto r = Run({"root"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "{\"simulatorRoot\":\"" + root.Path() + "\",\"prefsFile\":\"" + root.Path() +
                         "/Halvorn/Quorvane/Prefs.cfg\",\"source\":\"option\"}\n");

    // An explicit --prefs wins over the path derived from the root, and the file need not exist
    // for it to be reported.
    r = Run({"--prefs", "/elsewhere/P.cfg", "root"});
    EXPECT_NE(r.out.find("\"prefsFile\":\"/elsewhere/P.cfg\""), std::string::npos);
    EXPECT_EQ(Run({"root", "extra"}).exitCode, 2);
}

TEST_F(ConfigCli, Aircraft) {
    // One type gets a file and another only its folder. The A318 must still count as not
    // installed, so the file decides, and an empty one is enough.
    root.Write("SimObjects/Airplanes/Halvorn ZKT A319IAE/aircraft.cfg", "");
    root.MakeDir("SimObjects/Airplanes/Halvorn ZKT A318");
    auto r = Run({"aircraft"});
    ASSERT_EQ(r.exitCode, 0);
    const std::string base = root.Path() + "/SimObjects/Airplanes/Halvorn ZKT ";
    auto file = [&](const std::string& folder, bool present) {
        // A present file as spelt on disk, an absent one as the catalogue spells it.
        return "{\"path\":\"" + base + folder + (present ? "/aircraft.cfg" : "/Aircraft.cfg") +
               "\",\"present\":" + (present ? "true" : "false") + "}";
    };
    // Types and files come in a fixed order, absent ones included. One present file makes the type
    // installed: the A319 is, through A319IAE alone, though its first file is missing.
    EXPECT_EQ(r.out,
              "{\"aircraft\":["
              "{\"type\":\"A318\",\"installed\":false,\"files\":[" +
                  file("A318", false) +
                  "]},"
                  "{\"type\":\"A319\",\"installed\":true,\"files\":[" +
                  file("A319", false) + "," + file("A319IAE", true) +
                  "]},"
                  "{\"type\":\"A320\",\"installed\":false,\"files\":[" +
                  file("A320", false) + "," + file("A320IAE", false) +
                  "]},"
                  "{\"type\":\"A321\",\"installed\":false,\"files\":[" +
                  file("A321", false) + "," + file("A321IAE", false) +
                  "]},"
                  "{\"type\":\"ACJ\",\"installed\":false,\"files\":[" +
                  file("A319CJ", false) + "]}]}\n");
}

// The record for a folder without Prefs.cfg, and also the answer after saving it unchanged. The
// closing newline is part of it, since tests compare the whole output.
constexpr char kDefaultsJson[] =
    "{\"UnitSystem\":0,\"PushbackType\":0,\"UserExperience\":1,\"PanelVolume\":100,\"IRSAlignmentTime\":60,"
    "\"Modifier\":0,\"Locker\":1,\"AutoPause\":0,\"FsuipcUsage\":0,\"FMGCSaveMode\":0}\n";

TEST_F(ConfigCli, OptionsShowIsTheLoadedRecord) {
    auto r = Run({"options", "show"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, kDefaultsJson);

    // Before the dialog's opening rules: Locker 0 with Modifier 0 shows as stored.
    SetPrefs("[Common]\r\nLocker=0\r\nModifier=0\r\nPushbackType=1\r\nPanelVolume=42abc\r\n");
    // Showing is not a plain echo of the file: a stored PushbackType of 1 loads as 0, and "42abc"
    // is read up to its first non-digit, giving 42.
    r = Run({"options", "show"});
    EXPECT_NE(r.out.find("\"Modifier\":0"), std::string::npos);
    EXPECT_NE(r.out.find("\"PushbackType\":0"), std::string::npos);
    EXPECT_NE(r.out.find("\"PanelVolume\":42"), std::string::npos);
}

TEST_F(ConfigCli, OptionsSetWithNothingToSetIsAUsageErrorAndWritesNothing) {
    struct Case {
        const char* what;
        std::optional<std::string> prefs;  // none: a fresh folder
    };
    const Case cases[] = {{"fresh folder", std::nullopt}, {"keys only", "[Keys]\r\nKey0=3,20\r\n"}};
    for (const Case& c : cases) {
        // A tree of its own for each case keeps the file of one from reaching the next, which the
        // check for an absent file depends on.
        TempDir fresh;
        fresh.MakeDir("Halvorn/Quorvane");
        if (c.prefs) fresh.Write("Halvorn/Quorvane/Prefs.cfg", *c.prefs);
        // --json makes no difference to a usage error: the same plain text goes to the error
        // stream and standard output stays empty, unlike a refused value, which gives a JSON
        // error.
        for (bool json : {false, true}) {
            std::vector<std::string> args{"--root", fresh.Path(), "options", "set"};
            if (json) args.insert(args.begin(), "--json");
            const auto r = RunCli(args);
            EXPECT_EQ(r.exitCode, 2) << c.what;
            EXPECT_EQ(r.out, "") << c.what;
            EXPECT_EQ(r.err,
                      "quorvane-cli: usage: options set NAME=VALUE...\n"
                      "Try 'quorvane-cli --help' for more information.\n")
                << c.what;
            // With a file its bytes must be unchanged; without one, none may have been created, so
            // an empty set does not write the fallbacks either.
            if (c.prefs)
                EXPECT_EQ(fresh.Read("Halvorn/Quorvane/Prefs.cfg"), *c.prefs) << c.what;
            else
                EXPECT_FALSE(std::ifstream(fresh / "Halvorn/Quorvane/Prefs.cfg").good()) << c.what;
        }
    }
}

TEST_F(ConfigCli, OptionsSetActsAsTheDialog) {
    // No file: Ok writes the fallbacks in their order.
    auto r = Run({"options", "set", "UnitSystem=0"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, kDefaultsJson);
    EXPECT_EQ(Prefs(),
              "[Common]\r\nUnitSystem=0\r\nPushbackType=0\r\nUserExperience=1\r\nPanelVolume=100\r\n"
              "IRSAlignmentTime=60\r\nModifier=0\r\nLocker=1\r\nAutoPause=0\r\nFsuipcUsage=0\r\nFMGCSaveMode=0\r\n");

    // Assignments apply from left to right, so Locker=0 must come before Modifier=4, which is
    // refused while a lock key is chosen. UserExperience=2 brings the alignment time to 600, and a
    // volume of 150 is cut to 100. The answer keeps the record's order, not that of the arguments.
    r = Run({"options", "set", "Locker=0", "Modifier=4", "UserExperience=2", "PanelVolume=150", "AutoPause=1",
             "UnitSystem=1", "FsuipcUsage=1"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "{\"UnitSystem\":1,\"PushbackType\":0,\"UserExperience\":2,\"PanelVolume\":100,"
              "\"IRSAlignmentTime\":600,\"Modifier\":4,\"Locker\":0,\"AutoPause\":1,\"FsuipcUsage\":1,"
              "\"FMGCSaveMode\":0}\n");

    // In order: the slider after the realism radio wins; a lock key clears the modifier.
    r = Run({"options", "set", "UserExperience=0", "IRSAlignmentTime=-30", "Locker=3"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("\"IRSAlignmentTime\":0,\"Modifier\":0,\"Locker\":3"), std::string::npos) << r.out;
    // The same two options the other way round: the 125 is set first and then replaced by the 60
    // that UserExperience=1 brings.
    r = Run({"options", "set", "IRSAlignmentTime=125", "UserExperience=1"});
    EXPECT_NE(r.out.find("\"IRSAlignmentTime\":60"), std::string::npos) << r.out;
}

TEST_F(ConfigCli, OptionsSetStoredOutOfRangeValues) {
    SetPrefs("[Common]\r\nIRSAlignmentTime=900\r\nFMGCSaveMode=2\r\nLocker=0\r\nModifier=0\r\n");
    // Setting an unrelated option leaves the stored 900 and the save mode 2 alone, out of range or
    // not. Locker 0 with Modifier 0 is the exception: it is saved with Modifier 3, whereas
    // "options show" reports the 0.
    auto r = Run({"options", "set", "AutoPause=0"});
    EXPECT_NE(r.out.find("\"IRSAlignmentTime\":900,\"Modifier\":3"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"FMGCSaveMode\":2"), std::string::npos);
    // Moving the volume slider reads the IRS slider too.
    r = Run({"options", "set", "PanelVolume=50"});
    EXPECT_NE(r.out.find("\"PanelVolume\":50,\"IRSAlignmentTime\":600"), std::string::npos) << r.out;
}

TEST_F(ConfigCli, OptionsSetRefusalsWriteNothing) {
    const std::string original = "[Common]\r\nLocker=2\r\nUnitSystem=1\r\n";
    SetPrefs(original);
    // Most rows turn on the stored Locker=2 or on a value out of range. PushbackType and
    // FMGCSaveMode are refused even at 0. In the row with UnitSystem=0 the first assignment is
    // valid, so it proves that one refusal discards the whole list. In the last row Locker=1 takes
    // back the freedom Locker=0 gave, and the second Modifier=1 fails.
    const std::vector<std::string> refused[] = {
        {"Modifier=0"},
        {"Modifier=2"},  // a lock key is chosen
        {"Locker=0", "Modifier=5"},
        {"UnitSystem=2"},
        {"UnitSystem=0", "PushbackType=0"},
        {"FMGCSaveMode=0"},
        {"AutoPause=2"},
        {"FsuipcUsage=-1"},
        {"UserExperience=3"},
        {"Locker=4"},
        {"Locker=0", "Modifier=1", "Locker=1", "Modifier=1"},
    };
    for (const auto& assignments : refused) {
        std::vector<std::string> args{"options", "set"};
        args.insert(args.end(), assignments.begin(), assignments.end());
        auto r = Run(args);
        // Exit code 1 means a well-formed assignment the dialog's rules do not allow; the
        // malformed ones below give 2.
        EXPECT_EQ(r.exitCode, 1) << assignments.back();
        EXPECT_NE(r.out.find("\"error\""), std::string::npos) << assignments.back();
        EXPECT_EQ(Prefs(), original) << assignments.back();
    }
    // These fail before any option rule is looked at: an unknown name, no equals sign, a value
    // that is not a whole number, and an empty name.
    const std::vector<std::string> usage[] = {{"Bogus=1"}, {"Locker"}, {"Locker=x"}, {"Locker=1.5"}, {"=1"}};
    for (const auto& assignments : usage) {
        std::vector<std::string> args{"options", "set"};
        args.insert(args.end(), assignments.begin(), assignments.end());
        EXPECT_EQ(Run(args).exitCode, 2) << assignments.back();
        EXPECT_EQ(Prefs(), original);
    }
    EXPECT_EQ(Run({"options"}).exitCode, 2);
    EXPECT_EQ(Run({"options", "wipe"}).exitCode, 2);
}

TEST_F(ConfigCli, OptionsFailedSaveIsAFailure) {
    // RunCli is called directly because Run would add --json and --root. The message must name the
    // file on a line of its own, so that the user sees which path failed.
    auto r = RunCli({"--prefs", root / "missing/Prefs.cfg", "options", "set", "UnitSystem=1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(
        r.err.find("The configuration could not be saved in the preferences file:\n" + root / "missing/Prefs.cfg"),
        std::string::npos);
    r = RunCli({"--prefs", root / "missing/Prefs.cfg", "options", "cold-and-dark"});
    EXPECT_EQ(r.exitCode, 1);
}

TEST_F(ConfigCli, ColdAndDark) {
    SetPrefs("[Common]\r\nUnitSystem=1\r\n");
    auto r = Run({"options", "cold-and-dark"});
    EXPECT_EQ(r.exitCode, 0);
    // Only the one key is added. Unlike "options set", this command does not fill in the missing
    // options, so the file keeps its single UnitSystem line.
    EXPECT_EQ(r.out, "{\"coldAndDark\":1}\n");
    EXPECT_EQ(Prefs(), "[Common]\r\nUnitSystem=1\r\nColdAndDark=1\r\n");
}

TEST_F(ConfigCli, KeysListAndSet) {
    // Slot 7 is stored in full, slot 8 with a key but no modifier, and the others not at all. This
    // sets up the three ways a slot can load: as stored, as half a pair, and from the fallback.
    SetPrefs("[Keys]\r\nCommand.07-Modifier=1\r\nCommand.07-Key=70\r\nCommand.08-Key=5\r\n");
    auto r = Run({"--layout", "fr", "keys", "list"});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind("{\"layout\":\"fr\",\"commands\":[{\"slot\":0,\"name\":\"T.O CONFIG\",\"modifier\":3,"
                          "\"key\":20,\"text\":\"SHIFT + CTRL + T\"}",
                          0),
              0u);
    // The literal is split before "fil" because f is a hexadecimal digit and would otherwise be
    // read as part of the escape \xA9.
    EXPECT_NE(r.out.find("{\"slot\":7,\"name\":\"[MCDU] DATA Key\",\"modifier\":1,\"key\":70,"
                         "\"text\":\"SHIFT + Arr\xC3\xAAt D\xC3\xA9"
                         "fil\"}"),
              std::string::npos);
    // Half a pair is not used: the stored key 5 gives way to the fallback pair, modifier 2 with
    // key 49.
    EXPECT_NE(r.out.find("{\"slot\":8,\"name\":\"[MCDU] FPLN Key\",\"modifier\":2,\"key\":49"), std::string::npos);
    EXPECT_NE(r.out.find("{\"slot\":90,\"name\":\"\",\"modifier\":0,\"key\":0,\"text\":\"No key defined\"}]}"),
              std::string::npos);

    // --vk takes a virtual key code and turns it into the key code that is stored, here 101 into
    // 76. --ctrl stands for modifier 2; SHIFT is 1, so both together make the 3 of slot 0.
    r = Run({"--layout", "en", "keys", "set", "16", "--vk", "101", "--ctrl"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "{\"slot\":16,\"modifier\":2,\"key\":76,\"text\":\"CTRL + 5 (NUMPAD)\"}\n");
    const std::string prefs = Prefs();
    // Setting one slot saves them all. Lines already there keep their place, with slot 8's key
    // corrected from 5 to 49, and the missing ones follow from slot 0 up to slot 90.
    EXPECT_NE(prefs.find("Command.07-Modifier=1\r\nCommand.07-Key=70\r\nCommand.08-Key=49\r\n"
                         "Command.00-Modifier=3\r\n"),
              std::string::npos)
        << prefs;
    EXPECT_NE(prefs.find("Command.16-Modifier=2\r\nCommand.16-Key=76\r\n"), std::string::npos);
    EXPECT_TRUE(prefs.ends_with("Command.90-Modifier=0\r\nCommand.90-Key=0\r\n"));

    // Given as raw numbers, modifier and key are taken without a range check, negative ones
    // included; a pair with no name is shown as "?".
    r = Run({"keys", "set", "3", "--modifier", "-1", "--key", "-7"});
    EXPECT_EQ(r.out, "{\"slot\":3,\"modifier\":-1,\"key\":-7,\"text\":\"?\"}\n");
}

TEST_F(ConfigCli, KeysSetRefusalsAndUsage) {
    const std::string original = "[Keys]\r\nCommand.00-Modifier=0\r\nCommand.00-Key=0\r\n";
    SetPrefs(original);
    // ALT is refused even together with CTRL, which alone would be accepted. The arguments are
    // well formed, so the exit code is 1.
    auto r = Run({"keys", "set", "0", "--vk", "84", "--alt", "--ctrl"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("ALT modifier is not authorized, please use another."), std::string::npos);
    EXPECT_EQ(Prefs(), original);
    // Slots run from 0 to 90 and virtual keys end at 255. A key is given either as --modifier with
    // --key or as --vk, neither mixed nor in part.
    const std::vector<std::string> usage[] = {
        {"keys", "set", "91", "--modifier", "1", "--key", "2"},
        {"keys", "set", "-1", "--modifier", "1", "--key", "2"},
        {"keys", "set", "1", "--modifier", "1"},
        {"keys", "set", "1", "--key", "1", "--vk", "65"},
        {"keys", "set", "1", "--vk", "256"},
        {"keys", "set", "1"},
        {"keys", "name"},
        {"keys", "code", "x"},
        {"keys", "bind"},
    };
    for (const auto& args : usage) EXPECT_EQ(Run(args).exitCode, 2) << args[2];
    EXPECT_EQ(Prefs(), original);

    // Virtual key 0 is a valid argument: the exit code is the 1 of a failed save, not the 2 of
    // wrong usage.
    r = RunCli({"--prefs", root / "missing/Prefs.cfg", "keys", "set", "0", "--vk", "0"});
    EXPECT_EQ(r.exitCode, 1);
}

TEST_F(ConfigCli, KeysNameAndCode) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // Key 0 reads "No key defined" whatever the modifier, and an unknown code reads "?". In the
    // other direction a virtual key the layout lacks gives 0: 189 is key 12 in en but has none in
    // fr. A number out of range, such as -1, also gives 0 and is no usage error, while the "x" of
    // the test above is.
    const Case cases[] = {
        {{"--layout", "en", "keys", "name", "20", "--modifier", "3"}, "{\"text\":\"SHIFT + CTRL + T\"}\n"},
        {{"--layout", "fr", "keys", "name", "41"}, "{\"text\":\"\xC2\xB2\"}\n"},
        {{"--layout", "fr", "keys", "name", "79", "--modifier", "2"}, "{\"text\":\"CTRL + 1 (PAVE NUM.)\"}\n"},
        {{"keys", "name", "0", "--modifier", "7"}, "{\"text\":\"No key defined\"}\n"},
        {{"keys", "name", "-5"}, "{\"text\":\"?\"}\n"},
        {{"--layout", "en", "keys", "code", "189"}, "{\"key\":12}\n"},
        {{"--layout", "fr", "keys", "code", "189"}, "{\"key\":0}\n"},
        {{"--layout", "fr", "keys", "code", "65"}, "{\"key\":16}\n"},
        {{"keys", "code", "-1"}, "{\"key\":0}\n"},
    };
    for (const auto& c : cases) {
        auto r = Run(c.args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, c.out);
    }
    // Without --layout the environment decides.
    auto r = RunCli({"--json", "keys", "name", "30"}, {});
    EXPECT_EQ(r.out, "{\"text\":\"A\"}\n");  // the test environment says en
}

TEST_F(ConfigCli, KeysWithoutLayoutOrOverrideFollowTheDefaultLayoutVariable) {
    EnvironmentScope env;
    // The program's own variable is removed first, so that the answer can only come from
    // XKB_DEFAULT_LAYOUT. Both changes must be made before Run starts the program.
    env.Unset("QUORVANE_KEYBOARD_LAYOUT");
    env.Set("XKB_DEFAULT_LAYOUT", "fr");
    const auto r = Run({"keys", "name", "30"});
    EXPECT_EQ(r.out, "{\"text\":\"Q\"}\n");  // code 30 is the key a French keyboard names Q
}

}  // namespace
}  // namespace quorvane::test
