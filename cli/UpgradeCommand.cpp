// SPDX-License-Identifier: GPL-3.0-or-later
// upgrade --root DIR: the upgrade installer without its window. The same
// procedure runs its steps back to back; the lines the window would list go
// to stdout, the boxes to stderr, and the log file is written as by the window.
// --check tells what a run would do and changes nothing; --restore puts the
// Upgrade v1 backups back.
#include "QuorvaneUpgrade2/CommandLine.h"
#include "QuorvaneUpgrade2/ProgramRunner.h"
#include "QuorvaneUpgrade2/UpgradeCheck.h"
#include "QuorvaneUpgrade2/UpgradeProcedure.h"
#include "QuorvaneUpgrade2/UpgradeRestore.h"
#include "QuorvaneUpgrade2/UpgradeTargets.h"
#include "cli/ArgumentParser.h"
#include "cli/CommandRegistry.h"
#include "cli/Json.h"
#include "cli/SimulatorRoot.h"
#include "common/Paths.h"

#include <unistd.h>
#include <ostream>
#include <string>
#include <vector>

namespace quorvane::cli {
namespace {

// Stands in for the installer's window: the upgrade and restore code report through this host,
// which prints to the terminal or, with --json, collects the reports for one object at the end.
// RunUpgrade checks the options, settles the folder and then branches to RunCheck, a restore or
// the full procedure; RunTargets needs no folder and leaves earlier. The host keeps a reference to
// the context and writes through its streams, so the context must outlive it. A progress line may
// be standing on the terminal at any moment, so the methods that print other text erase it first.
class ConsoleHost : public upgrade::UpgradeHost {
public:
    // The progress line goes to stderr only when that is a terminal: stdout
    // stays as it is, and logs of stderr get no carriage returns.
    ConsoleHost(const Context& ctx, bool showProgress) : m_context(ctx), m_showProgress(showProgress) {}
    // Leaves no half-erased progress line for the shell prompt, however the run ended.
    ~ConsoleHost() override { ClearProgress(); }
    ConsoleHost(const ConsoleHost&) = delete;
    ConsoleHost& operator=(const ConsoleHost&) = delete;

    // With --json, what the window would have listed and shown in boxes.
    const Json& Lines() const { return m_lines; }
    const Json& Boxes() const { return m_boxes; }

    void ShowLine(const std::string& text) override {
        // With --json nothing may reach stdout before the final object, so the line is only
        // stored.
        if (m_context.json) {
            m_lines.Push(text);
            return;
        }
        ClearProgress();
        *m_context.out << text << "\n";
        m_context.out->flush();
    }
    void ShowError(const std::string& text, const std::string& caption) override {
        // Stored for the JSON object and still printed below, since stderr does not disturb the
        // JSON on stdout.
        if (m_context.json) m_boxes.Push(Json::MakeObject().Set("caption", caption).Set("text", text));
        ClearProgress();
        // Empties stdout before writing to stderr, so that the two keep their order when they
        // share a terminal.
        m_context.out->flush();
        *m_context.err << caption << ": " << text << "\n";
        m_context.err->flush();
    }
    void PlayInformationSound() override {}
    bool RunProgram(const std::vector<std::string>& argv) override { return upgrade::RunProgramAndWait(argv); }
    void RunEnded() override {}
    void ShowProgress(const upgrade::UpgradeProgress& progress) override {
        // The test for a total of zero or less also guards the division below.
        if (!m_showProgress || progress.totalSteps <= 0) return;
        m_context.out->flush();
        *m_context.err << "\r" << upgrade::ProgressText(progress) << " ("
                       << progress.stepsDone * 100 / progress.totalSteps << " %)\x1b[K";
        m_context.err->flush();
        m_progressShown = true;
    }

private:
    void ClearProgress() {
        // Does nothing unless a progress line is showing, so with progress turned off no control
        // characters are written.
        if (!m_progressShown) return;
        *m_context.err << "\r\x1b[K";
        m_context.err->flush();
        m_progressShown = false;
    }

    const Context& m_context;
    bool m_showProgress = false;
    bool m_progressShown = false;
    Json m_lines = Json::MakeArray();
    Json m_boxes = Json::MakeArray();
};

// The exit status follows the forecast: kFailed if a run would not succeed, even though the check
// itself worked.
int RunCheck(Context& ctx, const std::string& root) {
    const upgrade::CheckReport report = upgrade::CheckUpgrade(root);
    if (ctx.json) {
        Json targets = Json::MakeArray();
        for (const upgrade::TargetCheck& t : report.targets) {
            Json target = Json::MakeObject()
                              .Set("target", t.displayName)
                              .Set("gauge", t.gaugePath)
                              .Set("result", upgrade::OutcomeName(t.outcome))
                              .Set("aircraftFileUpdate", t.aircraftFileUpdate);
            // The reason member exists only for targets that would fail, so a reader must test for
            // it.
            if (t.outcome == upgrade::CheckOutcome::kWouldFail) target.Set("reason", t.reason);
            targets.Push(std::move(target));
        }
        ctx.Emit(Json::MakeObject().Set("wouldSucceed", report.WouldSucceed()).Set("targets", std::move(targets)));
    } else {
        for (const std::string& line : upgrade::CheckLines(report)) *ctx.out << line << "\n";
    }
    return report.WouldSucceed() ? kDone : kFailed;
}

// The table the installer works through, for scripts that build or inspect folders.
int RunTargets(Context& ctx) {
    const auto& table = upgrade::UpgradeTargets();
    if (ctx.json) {
        Json targets = Json::MakeArray();
        // The JSON carries folder, gauge name and digests as separate members, while the text form
        // joins folder and gauge into one path with the .gau ending and leaves out the digests.
        for (const upgrade::UpgradeTarget& t : table)
            targets.Push(Json::MakeObject()
                             .Set("target", t.displayName)
                             .Set("folder", t.folder)
                             .Set("gauge", t.gaugeName)
                             .Set("patch", t.patchFile)
                             .Set("standalone", t.standaloneGauge)
                             .Set("baseDigest", t.baseDigest)
                             .Set("upgradedDigest", t.newDigest));
        ctx.Emit(Json::MakeObject().Set("targets", std::move(targets)));
    } else {
        for (const upgrade::UpgradeTarget& t : table)
            *ctx.out << t.displayName << ": " << upgrade::GaugeFolderOf(t) << "\\" << t.gaugeName << ".gau, patch "
                     << t.patchFile << "\n";
    }
    return kDone;
}

int RunUpgrade(Context& ctx, const std::vector<std::string>& args) {
    ParsedArgs parsed;
    if (auto error = ParseArgs(args, FindCommand("upgrade")->forms.front().options, parsed)) return ctx.Usage(*error);
    if (!parsed.positional.empty())
        return ctx.Usage(
            "usage: upgrade (the FS2004 folder comes from --root DIR or is found as the installer finds it)");
    // Conflicting options are refused before a folder is looked for, so a mistyped command touches
    // nothing.
    if (parsed.Has("check") && parsed.Has("restore"))
        return ctx.Usage("upgrade: --check and --restore exclude each other");
    if (parsed.Has("targets") && (parsed.Has("check") || parsed.Has("restore")))
        return ctx.Usage("upgrade: --targets lists the table only, without --check or --restore");
    // The table does not depend on a folder, so this comes before the search and works where no
    // simulator is installed.
    if (parsed.Has("targets")) return RunTargets(ctx);

    const auto decided = DecideSimulatorRoot(ctx, discovery::Edition::kFs2004);
    if (!decided) return kFailed;
    const std::string root = decided->folder;
    // Runs for --check and --restore too, so each of them starts from a folder that passed the
    // same test.
    if (auto error = upgrade::CheckSimulatorRoot(root))
        return ctx.Fail(std::string(upgrade::kRootErrorCaption) + ": " + *error);
    if (parsed.Has("check")) return RunCheck(ctx, root);

    // Declared outside the blocks below because its lines and boxes are read after the procedure
    // is gone. A restore shows no progress, and neither does a run whose stderr is redirected.
    ConsoleHost host(ctx, !parsed.Has("restore") && ::isatty(STDERR_FILENO) == 1);
    bool succeeded = false;
    std::string logPath;
    if (parsed.Has("restore")) {
        upgrade::UpgradeRestore restore(root, host);
        succeeded = restore.Run();
        logPath = restore.LogPath();
    } else {
        // The calls follow a fixed order: Open, Start, Tick until the state leaves kRunning, then
        // Finish. The result and the log path are copied out afterwards, since the procedure ends
        // with this block.
        upgrade::UpgradeProcedure procedure(root, host);
        procedure.Open();
        procedure.Start();
        while (procedure.CurrentState() == upgrade::UpgradeProcedure::State::kRunning) procedure.Tick();
        procedure.Finish();
        succeeded = procedure.Succeeded();
        logPath = procedure.LogPath();
    }

    // In text mode the lines were printed as they came, so only --json has something left to
    // write.
    if (ctx.json) {
        ctx.Emit(Json::MakeObject()
                     .Set("success", succeeded)
                     .Set("lines", host.Lines())
                     .Set("boxes", host.Boxes())
                     .Set("log", logPath));
    }
    return succeeded ? kDone : kFailed;
}

// RunUpgrade parses with these options but leaves the rules about which of them exclude each other
// to its own checks.
const Registration registration{{"upgrade",
                                 "upgrade the FS2004 folder to Upgrade v2",
                                 {{"",
                                   "",
                                   "Upgrades the FS2004 folder (--root DIR, else found) as the installer does.",
                                   {{"check", "", "tell what a run would do, writing nothing"},
                                    {"restore", "", "put the Upgrade v1 backups back"},
                                    {"targets", "", "list the gauges the installer upgrades, in its order"}}}},
                                 &RunUpgrade}};

}  // namespace
}  // namespace quorvane::cli
