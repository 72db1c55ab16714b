// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --ofp FILE of the commands that take a flight plan's figures as their defaults.
#include "QuorvaneConfig/aircraft/AircraftType.h"
#include "QuorvaneConfig/ofp/OfpFile.h"
#include "cli/ArgumentParser.h"
#include "cli/Context.h"

#include <optional>

namespace quorvane::cli {

// The plan named by --ofp, if given. When it cannot be read or is for another
// type, the message is printed, failed is set to kFailed and nothing returned.
std::optional<config::OfpData> ReadOfpOption(const Context& ctx, const ParsedArgs& parsed, config::AircraftType type,
                                             int& failed);

}  // namespace quorvane::cli
