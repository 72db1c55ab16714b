// upgrade --root DIR: the upgrade installer without its window. The same
// procedure runs its steps back to back; the lines the window would list go
// to stdout, the boxes to stderr, and the log file is written as by the window.
#include "QuorvaneUpgrade2/CommandLine.h"
#include "QuorvaneUpgrade2/ProgramRunner.h"
#include "QuorvaneUpgrade2/UpgradeProcedure.h"
#include "cli/ArgumentParser.h"
#include "cli/CommandRegistry.h"
#include "cli/Json.h"
#include "common/Paths.h"

#include <ostream>
#include <string>
#include <vector>

namespace quorvane::cli {
namespace {

class ConsoleHost : public upgrade::UpgradeHost {
public:
    explicit ConsoleHost(const Context& ctx) : m_context(ctx) {}

    // With --json, what the window would have listed and shown in boxes.
    const Json& Lines() const { return m_lines; }
    const Json& Boxes() const { return m_boxes; }

    void ShowLine(const std::string& text) override {
        if (m_context.json) {
            m_lines.Push(text);
            return;
        }
        *m_context.out << text << "\n";
        m_context.out->flush();
    }
    void ShowError(const std::string& text, const std::string& caption) override {
        if (m_context.json) m_boxes.Push(Json::MakeObject().Set("caption", caption).Set("text", text));
        m_context.out->flush();
        *m_context.err << caption << ": " << text << "\n";
        m_context.err->flush();
    }
    void PlayInformationSound() override {}
    bool RunProgram(const std::vector<std::string>& argv) override { return upgrade::RunProgramAndWait(argv); }
    void RunEnded() override {}

private:
    const Context& m_context;
    Json m_lines = Json::MakeArray();
    Json m_boxes = Json::MakeArray();
};

int RunUpgrade(Context& ctx, const std::vector<std::string>& args) {
    ParsedArgs parsed;
    if (auto error = ParseArgs(args, {}, parsed)) return ctx.Usage(*error);
    if (!parsed.positional.empty()) return ctx.Usage("usage: upgrade (the simulator folder comes from --root DIR)");

    const std::string root = ctx.root.value_or("");
    // Checked as resolved (which the check does anyway) so that the message names the folder as on disk.
    if (auto error = upgrade::CheckSimulatorRoot(paths::Resolve(root)))
        return ctx.Fail(std::string(upgrade::kRootErrorCaption) + ": " + *error);

    ConsoleHost host(ctx);
    upgrade::UpgradeProcedure procedure(root, host);
    procedure.Open();
    procedure.Start();
    while (procedure.CurrentState() == upgrade::UpgradeProcedure::State::Running) procedure.Tick();
    procedure.Finish();

    if (ctx.json) {
        ctx.Emit(Json::MakeObject()
                     .Set("success", procedure.Succeeded())
                     .Set("lines", host.Lines())
                     .Set("boxes", host.Boxes())
                     .Set("log", procedure.LogPath()));
    }
    return procedure.Succeeded() ? kDone : kFailed;
}

const Registration registration{"upgrade", "upgrade --root DIR", &RunUpgrade};

}  // namespace
}  // namespace quorvane::cli
