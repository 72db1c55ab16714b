// SPDX-License-Identifier: GPL-3.0-or-later
// aircraft: the five types, their aircraft files and whether each is installed.
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "cli/ArgumentParser.h"
#include "cli/CommandRegistry.h"
#include "cli/Json.h"
#include "cli/SimulatorRoot.h"
#include "common/FileSystem.h"
#include "common/Paths.h"

#include <string>
#include <vector>

namespace quorvane::cli {
namespace {

// One pass over the types builds both the JSON list and the text lines, and only the one that was
// asked for is printed at the end. The files of each type are looked up under the simulator root
// that was decided first; with no root the command ends with kFailed before any file is checked.
// An absent file is part of the result and not an error, so the exit code is still kDone.
int RunAircraft(Context& ctx, const std::vector<std::string>& args) {
    ParsedArgs parsed;
    if (auto error = ParseArgs(args, {}, parsed)) return ctx.Usage(*error);
    if (!parsed.positional.empty()) return ctx.Usage("usage: aircraft");

    const auto found = DecideSimulatorRoot(ctx, discovery::Edition::kFsx);
    if (!found) return kFailed;
    Json list = Json::MakeArray();
    std::string lines;
    for (config::AircraftType type : config::kAllAircraftTypes) {
        const auto paths = config::AircraftFilePaths(found->folder, type);
        const bool installed = config::IsInstalled(paths);
        const std::string label(config::AircraftTypeLabel(type));
        // Pads the label to the 6 columns by which the file lines below are indented. The
        // subtraction is unsigned, so a label must not be longer than 6 characters.
        lines += label + std::string(6 - label.size(), ' ') + (installed ? "installed" : "not installed") + "\n";
        Json files = Json::MakeArray();
        for (const auto& path : paths) {
            const bool present = fs::FileExists(path);
            // As on disk: the catalogue's spelling of a file may differ in letter case.
            const std::string onDisk = paths::Resolve(path);
            files.Push(Json::MakeObject().Set("path", onDisk).Set("present", present));
            lines += std::string("      ") + (present ? "present  " : "absent   ") + onDisk + "\n";
        }
        list.Push(Json::MakeObject().Set("type", label).Set("installed", installed).Set("files", std::move(files)));
    }
    if (ctx.json)
        ctx.Emit(Json::MakeObject().Set("aircraft", std::move(list)));
    else
        ctx.Text(lines);
    return kDone;
}

// The empty verb marks a command with a single form, and the empty option list matches the one
// RunAircraft hands to ParseArgs.
const Registration registration{
    {"aircraft",
     "the five types, whether each is installed, and their files",
     {{"", "", "Lists each type, whether it is installed and each of its aircraft files.", {}}},
     &RunAircraft}};

}  // namespace
}  // namespace quorvane::cli
