// root: the simulator folder and preferences file the configurator would use.
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "cli/ArgumentParser.h"
#include "cli/CommandRegistry.h"
#include "cli/Json.h"
#include "common/Paths.h"

#include <string>
#include <vector>

namespace quorvane::cli {
namespace {

int RunRoot(Context& ctx, const std::vector<std::string>& args) {
    ParsedArgs parsed;
    if (auto error = ParseArgs(args, {}, parsed)) return ctx.Usage(*error);
    if (!parsed.positional.empty()) return ctx.Usage("usage: root");

    const auto found = config::DiscoverSimulatorRoot(config::RootEnvironment::FromProcess(ctx.root));
    const std::string prefs = ctx.prefs ? *ctx.prefs : config::PrefsFilePath(found.simulatorRoot);
    ctx.Emit(Json::MakeObject()
                 .Set("simulatorRoot", paths::Resolve(found.simulatorRoot))
                 .Set("prefsFile", paths::Resolve(prefs))
                 .Set("source", std::string(config::RootSourceName(found.source))));
    return kDone;
}

const Registration registration{"root", "root", &RunRoot};

}  // namespace
}  // namespace quorvane::cli
