// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every quorvane-cli command runs with: the global options, where its
// output goes, and the exit codes (0 done, 1 failed, 2 usage).
#include "cli/Json.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace quorvane::cli {

enum ExitCode { kDone = 0, kFailed = 1, kUsage = 2 };

struct Context {
    std::optional<std::string> root;    // --root DIR
    std::optional<std::string> prefs;   // --prefs FILE
    std::optional<std::string> layout;  // --layout en|fr
    bool json = false;                  // --json
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;

    // Prints a usage error on stderr and returns kUsage.
    int Usage(const std::string& message) const;
    // Prints the failure on stderr (and {"error": ...} on stdout with --json); returns kFailed.
    int Fail(const std::string& message) const;
    // A message of the system's own that does not end the command (stderr).
    void Warn(const std::string& message) const;
    // Prints the result: the JSON object with --json, else aligned "name  value" lines.
    void Emit(const Json& result) const;
    // Prints lines as they are with no --json, nothing with it.
    void Text(const std::string& lines) const;
};

}  // namespace quorvane::cli
