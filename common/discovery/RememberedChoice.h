// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulator folder the user chose last time, one per edition of the
// add-on, kept in $XDG_CONFIG_HOME/quorvane/QuorvaneConfig.conf (default
// ~/.config): lines "fsx=FOLDER" and "fs2004=FOLDER". Never in the
// simulator's own files.
#include "common/FileSystem.h"
#include "common/discovery/SimulatorSearch.h"

#include <optional>
#include <string>

namespace quorvane::discovery {

// The file's path; nothing without a home folder or an absolute XDG_CONFIG_HOME.
std::optional<std::string> RememberedChoiceFile(const SearchEnvironment& env);

// The folder remembered for the edition, as written; nothing when none is.
std::optional<std::string> RememberedFolder(const SearchEnvironment& env, Edition edition);

// Remembers the folder (canonical when it exists, else made absolute) for the edition, keeping the other
// edition's; the folder holding the file is made when missing. False, with
// failure set, when it cannot be saved.
bool RememberFolder(const SearchEnvironment& env, Edition edition, const std::string& folder,
                    fs::SaveFailure* failure = nullptr);

// Forgets the edition's folder; the file goes when nothing is left in it.
bool ForgetFolder(const SearchEnvironment& env, Edition edition, fs::SaveFailure* failure = nullptr);

}  // namespace quorvane::discovery
