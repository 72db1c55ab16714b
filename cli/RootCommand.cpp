// SPDX-License-Identifier: GPL-3.0-or-later
// root: the simulator folder (and, for FSX, the preferences file) a command
// would use; every folder it could use (--list); the folder remembered per
// edition for the next start (--remember DIR, --forget).
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "cli/ArgumentParser.h"
#include "cli/CommandRegistry.h"
#include "cli/Json.h"
#include "cli/SimulatorRoot.h"
#include "common/FileSystem.h"
#include "common/Paths.h"
#include "common/discovery/FolderChoice.h"
#include "common/discovery/RememberedChoice.h"

#include <string>
#include <vector>

namespace quorvane::cli {
namespace {

using discovery::Edition;

// Answers the root command with one of four actions: report the folder in use, list the
// candidates, remember a folder or forget it. RunRoot parses the arguments, turns --edition into
// an optional Edition and hands it to RunList, RunRemember or RunForget; with none of those
// options it reports the folder itself. A missing edition is passed on as missing, because the
// actions fill the gap differently: both editions, the edition the folder holds, or FSX. The
// registration at the end supplies the option table that RunRoot parses with.
constexpr const char* kRootUsage = "usage: root [--edition fsx|fs2004] [--list | --remember DIR | --forget]";

// The editions an option names: the one given, else both.
std::vector<Edition> Editions(const std::optional<Edition>& given) {
    if (given) return {*given};
    // This order is also the order in which --list gathers its rows and --forget drops its
    // folders.
    return {Edition::kFsx, Edition::kFs2004};
}

// Builds the JSON array and the text in one pass, so both forms hold the same rows in the same
// order.
int RunList(Context& ctx, const std::optional<Edition>& edition) {
    Json list = Json::MakeArray();
    std::string lines;
    for (Edition e : Editions(edition))
        for (const SimulatorRow& row : ListSimulatorRows(ctx, e)) {
            list.Push(SimulatorRowJson(row));
            lines += SimulatorRowLines(row);
        }
    // Each row adds at least its line ends, so empty text means that no row was found for the
    // editions asked for. With --json the same case is an empty candidates array, and the status
    // is kDone either way.
    if (lines.empty()) lines = std::string(discovery::kNoFolderText) + "\n";
    if (ctx.json)
        ctx.Emit(Json::MakeObject().Set("candidates", std::move(list)));
    else
        ctx.Text(lines);
    return kDone;
}

int RunRemember(Context& ctx, const std::optional<Edition>& given, const std::string& folder) {
    const auto search = discovery::SearchEnvironment::FromProcess();
    const auto canonical = discovery::CanonicalFolder(folder);
    if (!canonical) return ctx.Fail("The folder was not found: " + folder);
    // Without --edition, the folder says which simulator it belongs to.
    const auto held = discovery::EditionHeldBy(*canonical);
    // An explicit --edition wins over what the folder holds. Without it, an FS2004 folder is
    // remembered for FS2004, and a folder that holds neither edition falls to FSX.
    const Edition edition = given ? *given : held.value_or(Edition::kFsx);
    // Remembered all the same: the user named it on purpose.
    if (discovery::PickedFolderWarning(edition, *canonical))
        ctx.Warn("Note: this folder holds no " + discovery::ChoiceTexts(edition).requiredFolder + " folder.");
    fs::SaveFailure failure;
    if (!discovery::RememberFolder(search, edition, *canonical, &failure)) {
        // Without a path for the choice file there is no file to name, so the message gives the
        // missing HOME instead.
        const auto file = discovery::RememberedChoiceFile(search);
        return ctx.Fail("The choice could not be remembered: " +
                        (file ? fs::FailedPathText(*file, failure) : std::string("no home folder (HOME is not set)")));
    }
    // The remembered folder is looked up again, so the output shows what a later lookup returns;
    // the canonical folder is used if the lookup gives nothing.
    ctx.Emit(Json::MakeObject()
                 .Set("remembered", discovery::RememberedFolder(search, edition).value_or(*canonical))
                 .Set("edition", std::string(discovery::EditionId(edition))));
    return kDone;
}

int RunForget(Context& ctx, const std::optional<Edition>& edition) {
    const auto search = discovery::SearchEnvironment::FromProcess();
    Json forgotten = Json::MakeObject();
    bool any = false;
    for (Edition e : Editions(edition)) {
        // Must be read before ForgetFolder runs, since the old folder is what gets reported.
        const auto before = discovery::RememberedFolder(search, e);
        fs::SaveFailure failure;
        if (!discovery::ForgetFolder(search, e, &failure))
            return ctx.Fail("The choice could not be forgotten: " +
                            fs::FailedPathText(discovery::RememberedChoiceFile(search).value_or(""), failure));
        any = any || before;
        forgotten.Set(std::string(discovery::EditionId(e)), before ? Json(*before) : Json(nullptr));
    }
    // With --json the object is emitted even when nothing was remembered, with null for each
    // edition handled, so a script need not parse the sentence below.
    if (any || ctx.json)
        ctx.Emit(Json::MakeObject().Set("forgotten", std::move(forgotten)));
    else
        ctx.Text("Nothing was remembered.\n");
    return kDone;
}

int RunRoot(Context& ctx, const std::vector<std::string>& args) {
    ParsedArgs parsed;
    if (auto error = ParseArgs(args, FindCommand("root")->forms.front().options, parsed)) return ctx.Usage(*error);
    // Leaves the number of actions, since --edition only modifies them: --edition fsx --list gives
    // 2 - 1 = 1 and passes, --list --forget gives 2 and is refused.
    const std::size_t actions = parsed.values.size() - (parsed.Has("edition") ? 1 : 0);
    if (!parsed.positional.empty() || actions > 1) return ctx.Usage(kRootUsage);
    std::optional<Edition> edition;
    if (auto id = parsed.Get("edition")) {
        edition = discovery::EditionFromId(*id);
        if (!edition) return ctx.Usage("root: --edition takes fsx or fs2004, not '" + *id + "'");
    }

    if (parsed.Has("list")) return RunList(ctx, edition);
    if (auto folder = parsed.Get("remember")) return RunRemember(ctx, edition, *folder);
    if (parsed.Has("forget")) return RunForget(ctx, edition);

    // Unlike --list and --forget, the plain report covers a single edition, FSX unless told
    // otherwise.
    const Edition e = edition.value_or(Edition::kFsx);
    const auto found = DecideSimulatorRoot(ctx, e);
    // DecideSimulatorRoot has already reported the reason, so a second message here would repeat
    // it.
    if (!found) return kFailed;
    Json result = Json::MakeObject().Set("simulatorRoot", found->folder);
    if (e == Edition::kFsx)
        result.Set("prefsFile", paths::Resolve(ctx.prefs ? *ctx.prefs : config::PrefsFilePath(found->folder)));
    ctx.Emit(result.Set("source", std::string(discovery::SourceId(found->source))));
    return kDone;
}

// RunRoot looks this entry up by its name and parses with the options of its first form, so a new
// option must be added here as well as handled there.
const Registration registration{{"root",
                                 "the simulator folder in use, every one found, the one remembered",
                                 {{"",
                                   "",
                                   "The simulator folder in use (and FSX's preferences file), and how it was found.",
                                   {{"edition", "fsx|fs2004", "the edition (fsx; --remember: the folder's)"},
                                    {"list", "", "every folder found, both editions, with what it holds"},
                                    {"remember", "DIR", "keep DIR as the folder chosen for the next start"},
                                    {"forget", "", "drop the remembered folder (both without --edition)"}}}},
                                 &RunRoot}};

}  // namespace
}  // namespace quorvane::cli
