#pragma once
// The installer's only input: the simulator folder on its command line.
#include <optional>
#include <string>
#include <vector>

namespace quorvane::upgrade {

// The arguments after the program name joined by single blanks, so a folder
// with blanks arrives whole whether or not it was quoted. One leading "-" is
// removed from an argument that has one; a leading "/" starts an absolute
// path and stays.
std::string RootFromArguments(const std::vector<std::string>& arguments);

inline constexpr const char* kRootErrorCaption = "ERROR";

// The box text when the installer cannot work on `root` (empty, or not an
// existing folder); nothing when it can.
std::optional<std::string> CheckSimulatorRoot(const std::string& root);

}  // namespace quorvane::upgrade
