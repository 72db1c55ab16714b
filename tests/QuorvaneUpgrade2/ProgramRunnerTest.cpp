// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the patching program: an argument vector, no shell, output discarded.
#include "QuorvaneUpgrade2/ProgramRunner.h"
#include "tests/QuorvaneUpgrade2/UpgradeTestSupport.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::upgrade {
namespace {

using test::EnvironmentScope;
using test::TempDir;
using test::upgrade::ReadBytes;
using test::upgrade::SplitLines;

// Starts small shell scripts through RunProgramAndWait and checks what they received, what they
// printed and what the call returned. Script writes an executable file into the test's temporary
// folder; the scripts report back through files, whose paths they take from an environment
// variable or from their own $0, so the argument list stays free for the test. The return value
// tells only whether the program started, not how it ended.
std::string Script(const TempDir& dir, const std::string& name, const std::string& body) {
    const std::string path = dir.Write(name, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

TEST(ProgramRunner, PassesEveryArgumentAsItIsWithoutAShell) {
    TempDir dir;
    const std::string out = dir / "args.txt";
    const std::string program = Script(dir, "Folder $(touch x) ; 'q\"/patch.bin",
                                       "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$ARGS_OUT\"\n");
    // The first element is the program itself; the other six must arrive unchanged, although a
    // shell would expand or split several of them.
    const std::vector<std::string> argv{
        program, "-d", "-f", "-s", "/fs9/My Gauges/$HOME `id`.upg1", "a;b|c&d", "\"quoted\" 'single' *.gau"};
    {
        const EnvironmentScope env("ARGS_OUT", out);
        EXPECT_TRUE(RunProgramAndWait(argv));
    }
    const std::vector<std::string> expected(argv.begin() + 1, argv.end());
    EXPECT_EQ(SplitLines(ReadBytes(out)), expected);
    EXPECT_FALSE(std::filesystem::exists(dir / "x"));
}

TEST(ProgramRunner, ScriptWithoutInterpreterLineRunsWithTheShell) {
    TempDir dir;
    const std::string program = dir.Write("patch.bin", "printf '%s|' \"$@\" > \"$0.out\"\n");
    ::chmod(program.c_str(), 0755);
    EXPECT_TRUE(RunProgramAndWait({program, "-d", "a b", "$(x)"}));
    // printf repeats its format for each argument, so three arguments give three fields ended by a
    // bar, and "a b" stays one field.
    EXPECT_EQ(ReadBytes(program + ".out"), "-d|a b|$(x)|");
}

TEST(ProgramRunner, InheritsWorkingFolderAndEnvironment) {
    TempDir dir;
    const std::string program = Script(dir, "where.sh", "pwd > \"$WHERE_OUT\"\n");
    {
        const EnvironmentScope env("WHERE_OUT", dir / "where.txt");
        EXPECT_TRUE(RunProgramAndWait({program}));
    }
    EXPECT_EQ(ReadBytes(dir / "where.txt"), std::filesystem::current_path().string() + "\n");
}

TEST(ProgramRunner, ProgramsThatCannotStartAreReported) {
    TempDir dir;
    const std::string notExecutable = dir.Write("plain.bin", "#!/bin/sh\nexit 0\n");
    ::chmod(notExecutable.c_str(), 0644);
    // This file exists and is executable, but the kernel cannot find the interpreter it names, so
    // the start itself fails. It must not be taken for a script without an interpreter line, which
    // does run.
    const std::string badInterpreter = dir.Write("bad.bin", "#!/no/such/interpreter\n");
    ::chmod(badInterpreter.c_str(), 0755);
    EXPECT_FALSE(RunProgramAndWait({dir / "missing.bin", "-d"}));
    EXPECT_FALSE(RunProgramAndWait({notExecutable}));
    EXPECT_FALSE(RunProgramAndWait({badInterpreter}));
    EXPECT_FALSE(RunProgramAndWait({dir.Path()}));
    EXPECT_FALSE(RunProgramAndWait({}));
    EXPECT_FALSE(RunProgramAndWait({""}));
}

TEST(ProgramRunner, ExitCodeAndSignalsCountAsStarted) {
    TempDir dir;
    EXPECT_TRUE(RunProgramAndWait({Script(dir, "fail.sh", "exit 3\n")}));
    // Exit code 255 is what -1 becomes in eight bits, so it must not be mistaken for an error of
    // the start.
    EXPECT_TRUE(RunProgramAndWait({Script(dir, "minus.sh", "exit 255\n")}));
    EXPECT_TRUE(RunProgramAndWait({Script(dir, "killed.sh", "kill -9 $$\n")}));
}

TEST(ProgramRunner, OutputOfTheProgramIsDiscarded) {
    TempDir dir;
    // cat copies its input until the end of it, so the call returns only if the program's standard
    // input ends.
    const std::string program = Script(dir, "noisy.sh", "echo out; echo err >&2; cat\n");
    // Catch what would reach this process's own stdout and stderr.
    std::fflush(stdout);
    // Text still buffered by this process would otherwise be flushed into the capture file later
    // and look like output of the program.
    std::fflush(stderr);
    const int savedOut = ::dup(1);
    const int savedErr = ::dup(2);
    const int capture = ::open((dir / "captured").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(capture, 0);
    ::dup2(capture, 1);
    ::dup2(capture, 2);
    const bool started = RunProgramAndWait({program});
    ::dup2(savedOut, 1);
    ::dup2(savedErr, 2);
    ::close(savedOut);
    ::close(savedErr);
    ::close(capture);
    // Checked only after both descriptors are restored, so a failure message reaches the real
    // output.
    EXPECT_TRUE(started);
    EXPECT_EQ(ReadBytes(dir / "captured"), "");
}

TEST(ProgramRunner, IdleRunsWhileTheProgramWorks) {
    TempDir dir;
    const std::string program = Script(dir, "slow.sh", "sleep 0.3\ntouch \"$0.done\"\n");
    int idleCalls = 0;
    EXPECT_TRUE(RunProgramAndWait({program}, [&] { ++idleCalls; }));
    // More than 5 calls in 0.3 seconds means one at least about every 50 milliseconds.
    EXPECT_GT(idleCalls, 5);
    // Waited for the end, not just for the start.
    EXPECT_TRUE(std::filesystem::exists(program + ".done"));
}

}  // namespace
}  // namespace quorvane::upgrade
