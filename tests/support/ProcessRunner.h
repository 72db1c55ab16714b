#pragma once
// Runs quorvane-cli as a user would and collects what it printed.
#include <string>
#include <vector>

namespace quorvane::test {

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

CliResult RunCli(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {});

}  // namespace quorvane::test
