// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/discovery/FolderChoice.h"

#include "common/Paths.h"

#include <filesystem>
#include <system_error>

namespace quorvane::discovery {

// Holds the wording of the folder dialogs for the two editions and decides whether a folder can be
// an edition's simulator folder. The requiredFolder text serves twice: it is shown in messages and
// is also the name looked for on disk, so a new wording there changes the check.
// PickedFolderWarning and EditionHeldBy take it from ChoiceTexts and look it up through
// paths::Resolve, which lets a folder spelled "simobjects" pass. The texts are built on the first
// call and live until the program ends, so the returned reference can be kept.
const FolderChoiceTexts& ChoiceTexts(Edition edition) {
    static const FolderChoiceTexts kFsx{
        "Choose your FSX folder",
        "Choose your FSX folder \u2014 the one that holds SimObjects",
        "SimObjects",
        "Choose your simulator",
        "The aircraft are installed in more than one simulator folder. Choose the one to work on; the choice is "
        "remembered.",
        "No FSX folder was chosen, so QuorvaneConfig ends.\nStart it again to choose one, or name it with --root DIR.",
        "No FSX folder was found in the usual places (Wine prefixes, Steam, Lutris, Bottles).",
    };
    static const FolderChoiceTexts kFs2004{
        "Choose your FS2004 folder",
        "Choose your FS2004 folder \u2014 the one that holds Aircraft",
        "Aircraft",
        "Choose your simulator",
        "The aircraft are installed in more than one FS2004 folder. Choose the one to upgrade; the choice is "
        "remembered.",
        "No FS2004 folder was chosen, so the installer ends.\nStart it again to choose one, or name the folder on its "
        "command line.",
        "No FS2004 folder was found in the usual places (Wine prefixes, Steam, Lutris, Bottles).",
    };
    return edition == Edition::kFs2004 ? kFs2004 : kFsx;
}

std::optional<std::string> PickedFolderWarning(Edition edition, const std::string& folder) {
    std::error_code ec;
    const std::string resolved = paths::Resolve(folder);
    if (folder.empty() || !std::filesystem::is_directory(resolved, ec))
        return "This folder was not found:\n" + folder + "\n\nChoose another one.";
    const FolderChoiceTexts& texts = ChoiceTexts(edition);
    // Resolved again after joining, because the first Resolve only settled the spelling of the
    // picked folder itself. When nothing matches, the given spelling comes back and the folder
    // test below fails.
    const std::string required = paths::Resolve(resolved + "/" + texts.requiredFolder);
    if (!std::filesystem::is_directory(required, ec))
        return "This folder holds no " + texts.requiredFolder + " folder, so it is not your " +
               std::string(edition == Edition::kFs2004 ? "FS2004" : "FSX") + " folder:\n" + folder +
               "\n\nChoose the folder that holds " + texts.requiredFolder + ".";
    return std::nullopt;
}

std::optional<Edition> EditionHeldBy(const std::string& folder) {
    // The order decides for a folder that holds both SimObjects and Aircraft: it counts as FSX.
    for (Edition edition : {Edition::kFsx, Edition::kFs2004}) {
        std::error_code ec;
        if (std::filesystem::is_directory(paths::Resolve(folder + "/" + ChoiceTexts(edition).requiredFolder), ec))
            return edition;
    }
    return std::nullopt;
}

std::string ChooserRowText(const Candidate& candidate, const std::string& installedText, const std::string& home) {
    // Resolve runs before TildePath, so the row shows the spelling found on disk.
    return std::string(SimulatorName(candidate.simulator)) + " \u2014 " + candidate.where + " \u2014 " + installedText +
           "\n" + TildePath(paths::Resolve(candidate.folder), home);
}

}  // namespace quorvane::discovery
