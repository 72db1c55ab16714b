#pragma once
// The commands of quorvane-cli, each registered from its own *Command.cpp.
#include "cli/Context.h"

#include <functional>
#include <string>
#include <vector>

namespace quorvane::cli {

using CommandFn = std::function<int(Context&, const std::vector<std::string>& args)>;

// Commands register themselves from their own file:
//   static const quorvane::cli::Registration reg{"fuel", "fuel trip|plan ...", &RunFuel};
struct Registration {
    Registration(std::string name, std::string usage, CommandFn fn);
};

struct CommandInfo {
    std::string name;
    std::string usage;
    CommandFn fn;
};
const std::vector<CommandInfo>& Commands();

}  // namespace quorvane::cli
