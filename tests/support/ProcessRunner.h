// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a program as a user would (no shell, input from /dev/null) and collects
// what it printed. Every test that starts a program goes through here.
#include <chrono>
#include <string>
#include <vector>

namespace quorvane::test {

struct ProcessOptions {
    std::string workingDir;             // empty: this process's own
    std::vector<std::string> extraEnv;  // "NAME=value", replacing an inherited NAME
    std::vector<std::string> unsetEnv;  // names left out of the inherited environment
    std::chrono::seconds timeout{120};  // then the program is killed and the run fails
};

struct ProcessResult {
    int exitCode = -1;  // -1: ended by a signal, killed at the timeout, or never started
    std::string out;
    std::string err;
};

// argv[0] is the program's path. A program that cannot start gives 127 and a line on err.
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// The built quorvane-cli with these arguments.
ProcessResult RunCli(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {});

}  // namespace quorvane::test
