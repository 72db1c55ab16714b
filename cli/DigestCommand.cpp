// SPDX-License-Identifier: GPL-3.0-or-later
// digest FILE...: the installer's digest text of files, as it compares them.
#include "QuorvaneUpgrade2/Digest.h"
#include "cli/ArgumentParser.h"
#include "cli/CommandRegistry.h"
#include "cli/Json.h"
#include "common/FileSystem.h"

#include <ostream>
#include <string>
#include <vector>

namespace quorvane::cli {
namespace {

// Prints the digest of each named file and goes on past those it can't read, so one bad path
// doesn't hide the other results. Without --json the lines are written as the loop runs; with it
// they collect in an array that is emitted once every file has been read. Failures are gathered,
// reported together at the end and make the command return kFailed.
int RunDigest(Context& ctx, const std::vector<std::string>& args) {
    ParsedArgs parsed;
    if (auto error = ParseArgs(args, {}, parsed)) return ctx.Usage(*error);
    if (parsed.positional.empty()) return ctx.Usage("usage: digest FILE...");

    Json files = Json::MakeArray();
    std::vector<std::string> unreadable;
    for (const std::string& path : parsed.positional) {
        const upgrade::FileDigest digest = upgrade::ComputeFileDigest(path);
        if (digest.status != upgrade::FileDigest::Status::kOk) {
            unreadable.push_back(path);
            continue;
        }
        if (ctx.json)
            files.Push(Json::MakeObject().Set("path", path).Set("digest", digest.text));
        else
            *ctx.out << digest.text << "  " << path << "\n";
    }
    if (!unreadable.empty()) {
        std::string message;
        for (const std::string& path : unreadable) {
            if (!message.empty()) message += "\n";
            message += "The file could not be read: " + fs::FailedPathText(path, fs::ReadFailure(path));
        }
        // The digest lines already written leave the buffer before the failure goes to err, so the
        // two keep their order on a shared terminal.
        ctx.out->flush();
        // With --json the collected array is dropped here, so standard output holds the error
        // object alone and stays a single JSON object.
        return ctx.Fail(message);
    }
    if (ctx.json) ctx.Emit(Json::MakeObject().Set("files", files));
    return kDone;
}

const Registration registration{{"digest",
                                 "the MD5 digest of files, as the upgrade installer compares them",
                                 {{"", "FILE...", "Prints the MD5 digest of each file in upper-case hexadecimal.", {}}},
                                 &RunDigest}};

}  // namespace
}  // namespace quorvane::cli
