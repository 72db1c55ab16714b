// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SimulatorRoot.h"

#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "QuorvaneUpgrade2/CommandLine.h"
#include "common/Paths.h"
#include "common/discovery/FolderChoice.h"

#include <ostream>

namespace quorvane::cli {
namespace {

// Turns what the FSX and FS2004 searches find into one common row type, so that listing, failure
// reports and the choice of a folder share the same formatting. Commands call DecideSimulatorRoot
// or PrefsFileOf, which both end in FoundSimulatorRoot; that asks the planner of the edition for a
// folder and, if several qualify, reports them through FailWithRows. The failed flag travels back
// up with the result, so that a reason is reported once. ListSimulatorRows goes its own way and
// lists candidates without choosing.
SimulatorRow FsxRow(const config::RootCandidate& c) {
    return {c, config::InstalledTypeLabels(c.folder), config::InstalledTypesText(c.installedTypes)};
}

SimulatorRow Fs2004Row(const upgrade::InstallerCandidate& c) {
    return {c.candidate, upgrade::InstalledTargetNames(c.candidate.folder),
            upgrade::InstalledGaugesText(c.installedGauges)};
}

// Puts the separator before each item once there is text, so two items give "a, b", one gives "a"
// and an empty list gives empty text.
std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// The message and the rows go to stderr in both modes; with --json an object with the same content
// goes to stdout as well, so a script can offer the choice.
int FailWithRows(const Context& ctx, const std::string& message, const std::vector<SimulatorRow>& rows) {
    Json list = Json::MakeArray();
    std::string lines = message + "\n";
    for (const SimulatorRow& row : rows) {
        list.Push(SimulatorRowJson(row));
        lines += SimulatorRowLines(row);
    }
    *ctx.err << lines;
    if (ctx.json)
        *ctx.out << Json::MakeObject().Set("error", message).Set("candidates", std::move(list)).Dump() << "\n";
    return kFailed;
}

}  // namespace

std::vector<SimulatorRow> ListSimulatorRows(const Context& given, discovery::Edition edition) {
    // The folder of --root is listed with the edition it holds.
    Context ctx = given;
    // Works on a copy of the context, so dropping the root leaves the caller's intact. With --root
    // on an FS2004 folder, the FSX listing drops it and the FS2004 listing keeps it; a folder that
    // holds neither counts as FSX. Without this, root --list would pass the same folder to both
    // searches.
    if (ctx.root && discovery::EditionHeldBy(*ctx.root).value_or(discovery::Edition::kFsx) != edition) ctx.root.reset();
    std::vector<SimulatorRow> rows;
    if (edition == discovery::Edition::kFsx) {
        for (const config::RootCandidate& c :
             config::ListRootCandidates(config::RootEnvironment::FromProcess(ctx.root)))
            rows.push_back(FsxRow(c));
    } else {
        for (const upgrade::InstallerCandidate& c :
             upgrade::ListInstallerCandidates(discovery::SearchEnvironment::FromProcess(), ctx.root))
            rows.push_back(Fs2004Row(c));
    }
    return rows;
}

Json SimulatorRowJson(const SimulatorRow& row) {
    const discovery::Candidate& c = row.candidate;
    Json installed = Json::MakeArray();
    for (const std::string& name : row.installed) installed.Push(name);
    Json also = Json::MakeArray();
    for (discovery::Source source : c.alsoFoundBy) also.Push(std::string(discovery::SourceId(source)));
    // The count's key depends on the edition, installedTypes for FSX and installedTargets for
    // FS2004, while the names are under installed for both.
    return Json::MakeObject()
        .Set("path", c.folder)
        .Set("source", std::string(discovery::SourceId(c.source)))
        .Set("where", c.where)
        .Set("simulator", std::string(discovery::SimulatorId(c.simulator)))
        .Set(discovery::EditionOf(c.simulator) == discovery::Edition::kFsx ? "installedTypes" : "installedTargets",
             static_cast<int>(row.installed.size()))
        .Set("installed", std::move(installed))
        .Set("alsoFoundBy", std::move(also));
}

std::string SimulatorRowLines(const SimulatorRow& row) {
    const discovery::Candidate& c = row.candidate;
    // The colon and the names appear only if something is installed; otherwise the line ends with
    // installedText.
    std::string lines = c.folder + "\n    " + std::string(discovery::SimulatorName(c.simulator)) + ", " + c.where +
                        ", " + row.installedText + (row.installed.empty() ? "" : ": " + Joined(row.installed)) + "\n";
    if (!c.alsoFoundBy.empty()) {
        std::vector<std::string> ids;
        for (discovery::Source source : c.alsoFoundBy) ids.emplace_back(discovery::SourceId(source));
        lines += "    also found by " + Joined(ids) + "\n";
    }
    return lines;
}

std::optional<DecidedRoot> DecideSimulatorRoot(const Context& ctx, discovery::Edition edition) {
    bool failed = false;
    auto root = FoundSimulatorRoot(ctx, edition, failed);
    // An empty result has two causes. If failed is set, FoundSimulatorRoot has printed the
    // candidates already; only the silent case, no folder at all, still needs its message.
    if (!root && !failed) ctx.Fail(discovery::kNoFolderText);
    return root;
}

std::optional<DecidedRoot> FoundSimulatorRoot(const Context& ctx, discovery::Edition edition, bool& failed) {
    // Reset first, so the caller's old value cannot pass for a failure.
    failed = false;
    std::vector<SimulatorRow> several;
    if (edition == discovery::Edition::kFsx) {
        const config::RootPlan plan = config::PlanSimulatorRoot(config::RootEnvironment::FromProcess(ctx.root));
        // A folder the plan settles on is returned at once; the installed candidates matter only
        // when it leaves the choice open.
        if (plan.action == config::RootAction::kUse) return DecidedRoot{plan.root.simulatorRoot, plan.root.source};
        for (const config::RootCandidate& c : plan.installed) several.push_back(FsxRow(c));
    } else {
        const upgrade::InstallerRootPlan plan =
            upgrade::PlanInstallerRoot(discovery::SearchEnvironment::FromProcess(), ctx.root);
        if (plan.root) return DecidedRoot{*plan.root, plan.source};
        for (const upgrade::InstallerCandidate& c : plan.installed) several.push_back(Fs2004Row(c));
    }
    // With no candidates to show, the result is empty and failed stays false, which lets the
    // caller decide whether that is an error.
    if (!several.empty()) {
        FailWithRows(ctx, discovery::kSeveralFoldersText, several);
        failed = true;
    }
    return std::nullopt;
}

std::optional<std::string> PrefsFileOf(const Context& ctx) {
    // A file named by --prefs is returned before any folder search, so such a command works
    // without a simulator folder.
    if (ctx.prefs) return ctx.prefs;
    const auto root = DecideSimulatorRoot(ctx, discovery::Edition::kFsx);
    if (!root) return std::nullopt;
    return paths::Resolve(config::PrefsFilePath(root->folder));
}

}  // namespace quorvane::cli
