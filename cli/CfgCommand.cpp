// SPDX-License-Identifier: GPL-3.0-or-later
// cfg get|getint|set: the INI layer itself, for scripts and for checking files by hand.
#include "cli/ArgumentParser.h"
#include "cli/CommandRegistry.h"
#include "cli/Json.h"
#include "common/Encoding.h"
#include "common/Ini.h"

#include <string>
#include <vector>

namespace quorvane::cli {
namespace {

// Section, key and value arguments arrive as UTF-8 and are stored as Windows-1252.
std::optional<std::string> ToFileText(const Context& ctx, const std::string& what, const std::string& text, int& rc) {
    // The commands work on file bytes in Windows-1252, while the command line and the output are
    // UTF-8, so text is converted on the way in here and on the way out when it is printed. RunCfg
    // picks the form of the verb, parses and converts the arguments, and then calls the one INI
    // function for that verb. When a conversion fails, rc receives the usage exit code, which the
    // caller returns; on success rc is left alone.
    auto bytes = Utf8ToCp1252(text);
    if (!bytes) rc = ctx.Usage(what + " has a character that Windows-1252 cannot hold: " + text);
    return bytes;
}

int RunCfg(Context& ctx, const std::vector<std::string>& args) {
    if (args.empty()) return ctx.Usage("cfg needs get, getint or set");
    const std::string verb = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    ParsedArgs parsed;
    // FindCommand cannot return null here, since RunCfg is reached through the registration of
    // "cfg" below. Taking the options from the form keeps the parser and the help in agreement.
    const CommandForm* form = FindCommand("cfg")->Form(verb);
    if (!form) return ctx.Usage("unknown cfg command '" + verb + "'");
    if (auto error = ParseArgs(rest, form->options, parsed)) return ctx.Usage(*error);

    // FILE, SECTION and KEY, plus VALUE for set. The indexing of positional below relies on this
    // check.
    const std::size_t expected = verb == "set" ? 4 : 3;
    if (parsed.positional.size() != expected)
        return ctx.Usage(verb == "set" ? "usage: cfg set FILE SECTION KEY VALUE"
                                       : "usage: cfg " + verb + " FILE SECTION KEY");
    const std::string& file = parsed.positional[0];
    int rc = kDone;
    auto section = ToFileText(ctx, "SECTION", parsed.positional[1], rc);
    if (!section) return rc;
    auto key = ToFileText(ctx, "KEY", parsed.positional[2], rc);
    if (!key) return rc;

    if (verb == "get") {
        std::string defaultText;
        if (auto d = parsed.Get("default")) {
            // Converted like the section and key, because the value read is turned from
            // Windows-1252 to UTF-8 before printing, whether it came from the file or is this
            // default.
            auto bytes = ToFileText(ctx, "--default", *d, rc);
            if (!bytes) return rc;
            defaultText = *bytes;
        }
        // The same 99 is quoted in the help text below; change both together.
        std::int32_t size = 99;
        if (auto s = parsed.Get("size")) {
            auto n = ParseNumber(*s);
            // A negative number must be refused before the cast to size_t, which would turn it
            // into a huge size.
            if (!n || *n < 0) return ctx.Usage("--size takes a whole number of bytes, 0 or more");
            size = *n;
        }
        std::string value = ini::ReadString(file, *section, *key, defaultText, static_cast<std::size_t>(size));
        if (ctx.json)
            ctx.Emit(Json::MakeObject().Set("value", Cp1252ToUtf8(value)));
        else
            *ctx.out << Cp1252ToUtf8(value) << "\n";
        return kDone;
    }
    if (verb == "getint") {
        std::int32_t defaultValue = 0;
        if (auto d = parsed.Get("default")) {
            auto n = ParseNumber(*d);
            if (!n) return ctx.Usage("--default takes a whole number");
            defaultValue = *n;
        }
        std::int32_t value = ini::ReadInt(file, *section, *key, defaultValue);
        if (ctx.json)
            ctx.Emit(Json::MakeObject().Set("value", value));
        else
            *ctx.out << value << "\n";
        return kDone;
    }
    // What is left is set. A new verb needs its own branch above, or it would arrive here and
    // write, with positional[3] missing if it takes three arguments.
    auto value = ToFileText(ctx, "VALUE", parsed.positional[3], rc);
    if (!value) return rc;
    fs::SaveFailure why;
    // On failure, why carries the details from which FailedPathText makes the path shown in the
    // message.
    if (!ini::WriteString(file, *section, *key, *value, &why))
        return ctx.Fail("The value could not be written into " + fs::FailedPathText(file, why) + ".");
    // Without --json a successful write prints nothing.
    if (ctx.json) ctx.Emit(Json::MakeObject().Set("written", true));
    return kDone;
}

// The verbs must match the strings RunCfg compares with, and each option name must match its
// parsed.Get call.
const Registration registration{
    {"cfg",
     "read and write one entry of an INI file as the programs do",
     {{"get",
       "FILE SECTION KEY",
       "Reads one entry with the private-profile rules.",
       {{"default", "TEXT", "the text when there is no such entry"},
        {"size", "N", "the reader's buffer size in bytes (99)"}}},
      {"getint",
       "FILE SECTION KEY",
       "Reads one entry as a whole number (its leading number).",
       {{"default", "N", "the number when there is no such entry (0)"}}},
      {"set", "FILE SECTION KEY VALUE", "Writes one entry, in place or added to its section.", {}}},
     &RunCfg}};

}  // namespace
}  // namespace quorvane::cli
