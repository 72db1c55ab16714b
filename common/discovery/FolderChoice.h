// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the chooser and the folder picker say for each edition, and the check
// of a picked folder. Both programs ask with these texts.
#include "common/discovery/SimulatorSearch.h"

#include <optional>
#include <string>

namespace quorvane::discovery {

struct FolderChoiceTexts {
    std::string pickerTitle;     // "Choose your FSX folder"
    std::string pickerText;      // the one-line explanation above the folder field
    std::string requiredFolder;  // what a simulator folder holds: "SimObjects"
    std::string chooserTitle;    // "Choose your simulator"
    std::string chooserText;     // above the list of folders
    std::string cancelledText;   // when the user chose nothing: the program ends
    std::string notFoundText;    // above the picker when the search found nothing
};

const FolderChoiceTexts& ChoiceTexts(Edition edition);

// Before the folder a window works on.
inline constexpr const char* kFolderLineCaption = "Simulator folder:";

// Why the command line, which never asks, has no folder to work on.
inline constexpr const char* kSeveralFoldersText =
    "Several simulator folders hold the aircraft; choose one with --root DIR or root --remember DIR:";
inline constexpr const char* kNoFolderText = "No simulator folder was found.";

// The warning for a picked folder that cannot be the simulator's (missing,
// not a folder, or without the required folder); nothing when it can.
std::optional<std::string> PickedFolderWarning(Edition edition, const std::string& folder);

// The edition whose required folder the folder holds (SimObjects before
// Aircraft); nothing when it holds neither.
std::optional<Edition> EditionHeldBy(const std::string& folder);

// One row of the chooser: "FSX Steam Edition — Steam (Proton) — 3 of 5
// aircraft types installed" over the folder, the home written as "~".
std::string ChooserRowText(const Candidate& candidate, const std::string& installedText, const std::string& home);

}  // namespace quorvane::discovery
