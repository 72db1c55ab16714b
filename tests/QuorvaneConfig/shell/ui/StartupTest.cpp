// The program's start: command line, display check, and the program itself.
#include "QuorvaneConfig/shell/ConfiguratorCommandLine.h"
#include "tests/support/ConfigWindowTest.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <map>

namespace quorvane::test {
namespace {

using config::CommandLine;
using config::ParseCommandLine;

// Checks the program's start at two levels. Tables of cases exercise option parsing and the
// display rule as plain functions, without a process or a window. RunProgram then launches the
// built executable in a controlled environment and returns its exit code and output, where 0
// stands for help or version, 1 for no usable display and 2 for a wrong option.
TEST(StartupCommandLine, ParsesTheOptions) {
    // With error set, the loop checks only that a message was given and skips the other fields, so
    // their values in those rows carry no meaning.
    struct Case {
        std::vector<std::string> args;
        bool help, version;
        std::optional<std::string> root;
        bool error;
    };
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
        // Brackets keep an empty argument visible in a failure: {"--root", ""} reads "[--root][]",
        // unlike "[--root]".
        for (const auto& arg : c.args) joined += "[" + arg + "]";
        SCOPED_TRACE(joined);
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(!line.error.empty(), c.error) << line.error;
        if (c.error) continue;
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.version, c.version);
        EXPECT_EQ(line.root, c.root);
    }
}

TEST(StartupCommandLine, ADisplayIsNeededUnlessAPlatformIsNamed) {
    using Env = std::map<std::string, std::string>;
    // A variable that is set but empty counts as no display, and a named Qt platform is enough
    // without either display variable.
    const std::pair<Env, bool> cases[] = {
        {{}, false},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, true},
    };
    for (const auto& [env, configured] : cases) {
        const auto lookup = [&env](const char* name) -> std::optional<std::string> {
            const auto it = env.find(name);
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        EXPECT_EQ(config::DisplayConfigured(lookup), configured);
    }
}

// The exit code stays -1 for a run that timed out or crashed, so it can't pass for one of the
// codes the tests expect.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramRun RunProgram(const QStringList& args, const std::map<QString, QString>& set, const QStringList& unset) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removal comes first, so a name given in both lists ends up set.
    for (const QString& name : unset) env.remove(name);
    for (const auto& [name, value] : set) env.insert(name, value);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUORVANE_CONFIG_EXE), args);
    ProgramRun run;
    if (!process.waitForFinished(30000)) {
        // The second wait lets the killed process end before the QProcess is destroyed.
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the program did not end";
        return run;
    }
    // exitCode() is valid only after a normal exit.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// QT_QPA_PLATFORM goes too, because a test run under the offscreen platform would otherwise pass
// it on and the program would find a display.
const QStringList kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
const QString kNoDisplayLine =
    "QuorvaneConfig: cannot open a display (set DISPLAY or use QT_QPA_PLATFORM=offscreen).\n";

// These runs must end before the display check; if that came first, they would exit with 1.
TEST(StartupProgram, HelpAndVersionNeedNoDisplay) {
    const ProgramRun help = RunProgram({"--help"}, {}, kNoDisplay);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: QuorvaneConfig [--root DIR]"));
    const ProgramRun version = RunProgram({"--version"}, {}, kNoDisplay);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("QuorvaneConfig "));
    const ProgramRun wrong = RunProgram({"--bogus"}, {}, kNoDisplay);
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains("--bogus"));
}

TEST(StartupProgram, WithoutADisplayItSaysSoInOneLine) {
    const ProgramRun none = RunProgram({}, {}, kNoDisplay);
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.err, kNoDisplayLine);
    // A display that is named but cannot be opened.
    const ProgramRun dead =
        RunProgram({}, {{"DISPLAY", ":4711"}, {"XAUTHORITY", "/nonexistent"}}, {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    EXPECT_EQ(dead.exitCode, 1);
    // Compared whole, so extra output on stderr, such as Qt's own message about the failed
    // connection, would break the test.
    EXPECT_EQ(dead.err, kNoDisplayLine);
}

}  // namespace
}  // namespace quorvane::test
