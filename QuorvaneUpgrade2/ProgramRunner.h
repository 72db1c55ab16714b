// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting the patching program: an argument vector, never a shell.
#include <functional>
#include <string>
#include <vector>

namespace quorvane::upgrade {

// Starts argv[0] (a path, not searched for) with argv as its arguments, with
// the caller's environment and working folder, standard input from and
// standard output and error to /dev/null, and waits until it has ended.
// While waiting, `idle` (when given) is called every few milliseconds, e.g.
// to keep a window painted. Returns false when the program could not be
// started (missing, not executable, bad interpreter); its exit code and how
// it ended are not reported: the caller judges its work by the files.
bool RunProgramAndWait(const std::vector<std::string>& argv, const std::function<void()>& idle = {});

}  // namespace quorvane::upgrade
