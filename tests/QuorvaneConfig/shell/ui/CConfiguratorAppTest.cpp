// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start: command line, display check, and the program itself.
#include "QuorvaneConfig/shell/ConfiguratorCommandLine.h"
#include "tests/support/ConfigWindowTest.h"
#include "tests/support/ProcessRunner.h"

#include <map>

namespace quorvane::test {
namespace {

using config::CommandLine;
using config::ParseCommandLine;

// The start of the program is tested at two levels. ParseCommandLine and DisplayConfigured are
// called directly with tables of input, then RunProgram starts the built executable with a
// controlled environment and its exit code and output are checked. The exit code is 0 for help and
// version, 1 when no display can be opened and 2 for a bad command line. The command line is
// handled before the display is needed, so help and usage errors work without one.
TEST(StartupCommandLine, ParsesTheOptions) {
    struct Case {
        std::vector<std::string> args;
        bool help, version;
        std::optional<std::string> root;
        bool error;
    };
    // The folder may follow --root as its own argument or after an equals sign. An empty folder is
    // an error in both forms, the same as leaving it out, and so is a bare path without the
    // option.
    const Case cases[] = {
        {{}, false, false, std::nullopt, false},
        {{"--help"}, true, false, std::nullopt, false},
        {{"-h"}, true, false, std::nullopt, false},
        {{"--version"}, false, true, std::nullopt, false},
        {{"--root", "/sim"}, false, false, "/sim", false},
        {{"--root=/sim dir"}, false, false, "/sim dir", false},
        {{"--root"}, false, false, std::nullopt, true},
        {{"--root="}, false, false, std::nullopt, true},
        {{"--root", ""}, false, false, std::nullopt, true},
        {{"--frobnicate"}, false, false, std::nullopt, true},
        {{"/sim"}, false, false, std::nullopt, true},
    };
    for (const Case& c : cases) {
        std::string joined;
        // The brackets make an empty argument visible in a failure: [--root][] is a different case
        // from [--root].
        for (const auto& arg : c.args) joined += "[" + arg + "]";
        SCOPED_TRACE(joined);
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(!line.error.empty(), c.error) << line.error;
        // After an error the other fields carry no promise, so they are not compared.
        if (c.error) continue;
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.version, c.version);
        EXPECT_EQ(line.root, c.root);
    }
}

TEST(StartupCommandLine, ADisplayIsNeededUnlessAPlatformIsNamed) {
    using Env = std::map<std::string, std::string>;
    // A variable that is set but empty counts as not set, which the second case checks for both
    // display variables.
    const std::pair<Env, bool> cases[] = {
        {{}, false},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, true},
    };
    for (const auto& [env, configured] : cases) {
        // Stands in for the real environment. It keeps a missing name (no value) apart from an
        // empty one (an empty string), so both reach the function under test.
        const auto lookup = [&env](const char* name) -> std::optional<std::string> {
            const auto it = env.find(name);
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        EXPECT_EQ(config::DisplayConfigured(lookup), configured);
    }
}

// The program as a user starts it, with these variables set and those unset.
ProcessResult RunProgram(const std::vector<std::string>& args, std::vector<std::string> set,
                         std::vector<std::string> unset) {
    // QUORVANE_BIN_DIR must be a string literal, since it is joined to the file name by the
    // compiler.
    std::vector<std::string> argv{QUORVANE_BIN_DIR "/QuorvaneConfig"};
    argv.insert(argv.end(), args.begin(), args.end());
    ProcessOptions options;
    options.extraEnv = std::move(set);
    options.unsetEnv = std::move(unset);
    // A program that wrongly opens its window would wait for a user, so the time limit ends such a
    // run.
    options.timeout = std::chrono::seconds(30);
    return RunProcess(argv, options);
}

// QT_QPA_PLATFORM is included because the tests may themselves run offscreen. If the program
// inherited it, it would start without a display.
const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
const std::string kNoDisplayLine =
    "QuorvaneConfig: cannot open a display (set DISPLAY or use QT_QPA_PLATFORM=offscreen).\n";

TEST(StartupProgram, HelpAndVersionNeedNoDisplay) {
    const ProcessResult help = RunProgram({"--help"}, {}, kNoDisplay);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: QuorvaneConfig [--root DIR]"));
    const ProcessResult version = RunProgram({"--version"}, {}, kNoDisplay);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.starts_with("QuorvaneConfig "));
    const ProcessResult wrong = RunProgram({"--bogus"}, {}, kNoDisplay);
    // Code 2 sets a usage error apart from a missing display, which gives 1 in this same
    // environment.
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_NE(wrong.err.find("--bogus"), std::string::npos) << wrong.err;
}

TEST(StartupProgram, WithoutADisplayItSaysSoInOneLine) {
    const ProcessResult none = RunProgram({}, {}, kNoDisplay);
    EXPECT_EQ(none.exitCode, 1);
    // The whole error output is compared, so an extra line from Qt would fail the test too.
    EXPECT_EQ(none.err, kNoDisplayLine);
    // A display that is named but cannot be opened.
    const ProcessResult dead =
        RunProgram({}, {"DISPLAY=:4711", "XAUTHORITY=/nonexistent"}, {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    // DISPLAY has a value here, so the check of the variables is satisfied and the failure comes
    // from opening the display. The user must see the same line and code.
    EXPECT_EQ(dead.exitCode, 1);
    EXPECT_EQ(dead.err, kNoDisplayLine);
}

}  // namespace
}  // namespace quorvane::test
