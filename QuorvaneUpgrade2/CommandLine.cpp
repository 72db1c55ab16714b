#include "QuorvaneUpgrade2/CommandLine.h"

#include "common/Paths.h"

#include <filesystem>
#include <system_error>

namespace quorvane::upgrade {

std::string RootFromArguments(const std::vector<std::string>& arguments) {
    std::string root;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (i > 0) root += ' ';
        root += argument.starts_with('-') ? argument.substr(1) : argument;
    }
    return root;
}

std::optional<std::string> CheckSimulatorRoot(const std::string& root) {
    if (root.empty()) return std::string("No simulator folder was given on the command line.");
    std::error_code ec;
    if (!std::filesystem::is_directory(paths::Resolve(root), ec)) return "The simulator folder was not found:\n" + root;
    return std::nullopt;
}

}  // namespace quorvane::upgrade
