// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line frame and the cfg commands, run as a user runs them.
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace quorvane::test {
namespace {

// Help and version answer on standard output with exit code 0. A command line that breaks the
// rules gives exit code 2, an empty standard output and a message on the error stream, so a script
// never takes an error for a result.
TEST(CliFrame, HelpVersionAndUsageErrors) {
    auto help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: quorvane-cli"), std::string::npos);
    EXPECT_NE(help.out.find("\n  cfg "), std::string::npos);

    auto version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("quorvane-cli ", 0), 0u);
    // The prefix is 13 characters and the closing newline one more, so size minus 14 leaves the
    // bare number. The JSON form must then carry the same number, whichever side of --version the
    // --json stands on.
    const std::string number = version.out.substr(13, version.out.size() - 14);
    for (const auto& args : {std::vector<std::string>{"--json", "--version"}, {"--version", "--json"}}) {
        auto json = RunCli(args);
        EXPECT_EQ(json.exitCode, 0);
        EXPECT_EQ(json.out, "{\"version\":\"" + number + "\"}\n");
    }

    struct Case {
        std::vector<std::string> args;
    };
    // The file f need not exist, since the arguments are turned down first. "12a" is here because
    // a number must parse to its end, not merely start with digits.
    const Case usage[] = {
        {{}},                        // no command
        {{"--bogus"}},               // unknown global option
        {{"nonsense"}},              // unknown command
        {{"cfg"}},                   // missing verb
        {{"cfg", "get", "f", "s"}},  // missing key
        {{"cfg", "get", "f", "s", "k", "--size", "x"}},
        {{"cfg", "getint", "f", "s", "k", "--default", "12a"}},
        {{"cfg", "get", "f", "s", "k", "--colour", "red"}},
        {{"--layout", "de", "cfg", "get", "f", "s", "k"}},
        {{"--root"}},
        {{"help", "nonsense"}},  // help of no command
        {{"help", "cfg", "get"}},
    };
    for (const auto& c : usage) {
        auto r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << (c.args.empty() ? "(none)" : c.args[0]);
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(r.err.empty());
    }
}

// Only text closed by a newline counts: "a\n\nb" gives "a" and "", and the b is dropped. Empty
// lines are kept because ListedCommands stops at the first one after its heading.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The commands the global help lists: "  name   one line" below "Commands:".
std::vector<std::string> ListedCommands(const std::string& help) {
    std::vector<std::string> names;
    bool listed = false;
    for (const std::string& line : Lines(help)) {
        if (line == "Commands:")
            listed = true;
        else if (listed && line.empty())
            break;
        else if (listed) {
            // The name starts at column 2 and runs to the next space: in "  cfg   text" end is 5,
            // and substr(2, 3) gives "cfg". With no space after the name, end is npos and the
            // check below fails.
            const auto end = line.find(' ', 2);
            EXPECT_NE(line.find_first_not_of(' ', end), std::string::npos) << "no description: " << line;
            names.push_back(line.substr(2, end - 2));
        }
    }
    return names;
}

TEST(CliHelp, EachCommandHasItsOwnHelpWithinEightyColumns) {
    const auto global = RunCli({"--help"});
    const auto commands = ListedCommands(global.out);
    // Without a floor on the count, a changed help layout could yield an empty list, and the loop
    // below would pass having checked nothing.
    ASSERT_GE(commands.size(), 10u);
    EXPECT_EQ(RunCli({"help"}).out, global.out);
    for (const std::string& line : Lines(global.out)) EXPECT_LE(line.size(), 80u) << line;

    for (const std::string& name : commands) {
        const auto help = RunCli({"help", name});
        EXPECT_EQ(help.exitCode, 0) << name;
        EXPECT_EQ(help.out.rfind(name + ": ", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("Usage: quorvane-cli " + name), std::string::npos) << help.out;
        for (const std::string& line : Lines(help.out)) {
            EXPECT_LE(line.size(), 80u) << line;
            // One option to a line, with what it does.
            if (line.rfind("  --", 0) == 0) {
                // The search starts at 3 to step over the line's own " --" at column 1. A second
                // one within the first 24 characters would be another option; further right it may
                // be part of the description.
                EXPECT_EQ(line.substr(0, 24).find(" --", 3), std::string::npos) << line;
                EXPECT_GT(line.size(), 26u) << line;
            }
        }
        // Asked for after the command, anywhere an option may stand, the same text.
        for (const auto& args :
             {std::vector<std::string>{name, "--help"}, {name, "-h"}, {"--json", name, "x", "--help"}}) {
            // Neither the stray x nor the leading --json matters once --help is seen: the text
            // stays plain and identical to that of "help NAME".
            const auto again = RunCli(args);
            EXPECT_EQ(again.exitCode, 0) << args[1];
            EXPECT_EQ(again.out, help.out) << name;
        }
    }
}

TEST(CliHelp, HelpAsAValueOrAfterTheEndOfOptionsIsNoHelp) {
    TempDir dir;
    const std::string file = dir / "Prefs.cfg";
    // --default takes the next argument whatever it looks like, so --help is printed here as the
    // fallback for a key that is not there.
    auto value = RunCli({"cfg", "get", file, "Common", "Missing", "--default", "--help"});
    EXPECT_EQ(value.exitCode, 0);
    EXPECT_EQ(value.out, "--help\n");
    // After -- the word is an ordinary operand, so the command runs and fails with 1, where real
    // help would give 0 and a usage error 2.
    auto ended = RunCli({"digest", "--", "--help"});
    EXPECT_EQ(ended.exitCode, 1);
    EXPECT_EQ(ended.out.find("Usage:"), std::string::npos);
}

TEST(CliCfg, SetThenGetRoundTripsWithNegativeValuesAndJson) {
    TempDir dir;
    const std::string file = dir / "Prefs.cfg";
    auto set = RunCli({"--json", "cfg", "set", file, "Common", "PanelVolume", "-5"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(set.out, "{\"written\":true}\n");
    EXPECT_EQ(dir.Read("Prefs.cfg"), "[Common]\r\nPanelVolume=-5\r\n");

    // The lower-case names find the entry written as Common and PanelVolume, so lookup ignores
    // case. The default differs from -5 to prove that the number came from the file.
    auto getint = RunCli({"cfg", "getint", file, "common", "panelvolume", "--default", "-9999", "--json"});
    EXPECT_EQ(getint.exitCode, 0);
    EXPECT_EQ(getint.out, "{\"value\":-5}\n");

    auto missing = RunCli({"cfg", "getint", file, "Common", "Nothing", "--default", "-9999"});
    EXPECT_EQ(missing.out, "-9999\n");

    // The size limits the default text as well as a stored one. As with a C buffer that holds a
    // terminator, 5 leaves room for four characters.
    auto get = RunCli({"cfg", "get", file, "Common", "Nothing", "--default", "<UNDEFINED>", "--size", "5"});
    EXPECT_EQ(get.out, "<UND\n");
}

TEST(CliCfg, TextsAreWindows1252InFilesAndUtf8OnScreen) {
    TempDir dir;
    const std::string file = dir / "a.cfg";
    // The ê goes in as the two UTF-8 bytes C3 AA and is stored as the single byte EA; reading
    // turns it back. The quotes are stored as they are and escaped only in the JSON.
    ASSERT_EQ(RunCli({"cfg", "set", file, "S", "K", "Arr\xC3\xAAt \"q\""}).exitCode, 0);
    EXPECT_EQ(dir.Read("a.cfg"), "[S]\r\nK=Arr\xEAt \"q\"\r\n");
    auto json = RunCli({"--json", "cfg", "get", file, "S", "K"});
    EXPECT_EQ(json.out, "{\"value\":\"Arr\xC3\xAAt \\\"q\\\"\"}\n");

    // A character Windows-1252 cannot hold is refused before anything is written.
    auto refused = RunCli({"cfg", "set", file, "S", "K", "\xE2\x86\x92"});
    // An unencodable text counts as a bad argument, hence 2 and not the 1 of a failed write.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(dir.Read("a.cfg"), "[S]\r\nK=Arr\xEAt \"q\"\r\n");
}

TEST(CliCfg, FailedWriteIsReportedWithExitOne) {
    TempDir dir;
    // The folder is not created on the way. With --json the failure is told twice, as text on the
    // error stream and as an object on standard output.
    auto r = RunCli({"--json", "cfg", "set", dir / "missing-folder/Prefs.cfg", "S", "K", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("could not be written"), std::string::npos);
    EXPECT_EQ(r.out.rfind("{\"error\":", 0), 0u);
}

TEST(CliCfg, DoubleDashEndsOptions) {
    TempDir dir;
    const std::string file = dir / "a.cfg";
    // Here --json is the key's name. The second run prints a plain x, which shows that the word
    // did not switch on JSON output either.
    ASSERT_EQ(RunCli({"cfg", "set", "--", file, "S", "--json", "x"}).exitCode, 0);
    EXPECT_EQ(RunCli({"cfg", "get", "--", file, "S", "--json"}).out, "x\n");
}

}  // namespace
}  // namespace quorvane::test
