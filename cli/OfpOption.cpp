// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OfpOption.h"

#include "QuorvaneConfig/ofp/OfpImport.h"

namespace quorvane::cli {

// An empty result with failed at kDone means that --ofp was not given, so callers have to test
// failed to notice an error.
std::optional<config::OfpData> ReadOfpOption(const Context& ctx, const ParsedArgs& parsed, config::AircraftType type,
                                             int& failed) {
    failed = kDone;
    const std::optional<std::string> path = parsed.Get("ofp");
    if (!path) return std::nullopt;
    config::OfpReadResult read = config::ReadOfpFile(*path);
    // The type is compared only once a plan was read; otherwise the read error is the refusal.
    std::optional<std::string> refusal = read.ofp ? config::OfpTypeMismatch(*read.ofp, type) : read.error;
    if (refusal) {
        failed = ctx.Fail(*refusal);
        return std::nullopt;
    }
    return std::move(read.ofp);
}

}  // namespace quorvane::cli
