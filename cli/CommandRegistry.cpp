#include "cli/CommandRegistry.h"

#include <utility>

namespace quorvane::cli {

namespace {
std::vector<CommandInfo>& Registry() {
    static std::vector<CommandInfo> commands;
    return commands;
}
}  // namespace

Registration::Registration(std::string name, std::string usage, CommandFn fn) {
    Registry().push_back(CommandInfo{std::move(name), std::move(usage), std::move(fn)});
}

const std::vector<CommandInfo>& Commands() { return Registry(); }

}  // namespace quorvane::cli
