// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths are built as a root followed by suffixes written with backslashes
// ("\SimObjects\Airplanes\..."), the way the simulator's files are named on
// Windows. This is the one place where those texts meet the file system.
#include <string>
#include <string_view>

namespace quorvane::paths {

// root + suffix, with the suffix's backslashes turned into the platform's separator.
std::string Append(std::string_view root, std::string_view windowsSuffix);

// Each existing component matched exactly, else without regard to ASCII
// letter case (as Windows and Wine users' folders need); components that do
// not exist keep the spelling given.
std::string Resolve(std::string_view path);

}  // namespace quorvane::paths
