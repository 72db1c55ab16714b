// SPDX-License-Identifier: GPL-3.0-or-later
// keys list|set|name|code: the key assignments in the preferences file and
// the key codes and names of the two keyboard layouts.
#include "QuorvaneConfig/keys/CommandTable.h"
#include "QuorvaneConfig/keys/KeyNames.h"
#include "QuorvaneConfig/keys/KeyboardLayout.h"
#include "QuorvaneConfig/options/PreferencesFile.h"
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "cli/ArgumentParser.h"
#include "cli/CommandRegistry.h"
#include "cli/Json.h"
#include "cli/SimulatorRoot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane::cli {
namespace {

using config::KeyLayout;

// --layout, else the configurator's detection; there is no display to ask.
KeyLayout Layout(const Context& ctx) {
    // Only the exact text "fr" selects French here; any other value present in ctx.layout gives
    // English.
    if (ctx.layout) return *ctx.layout == "fr" ? KeyLayout::kFrench : KeyLayout::kEnglish;
    return config::CurrentKeyLayout(nullptr);
}

// Fills text up with spaces to width bytes. Text that is already as long or longer comes back
// uncut, so a long entry pushes its row to the right instead of losing characters: "7" at width 4
// becomes "7" and three spaces.
std::string PadRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Fills a JSON array and the text rows in the same pass over the slots and picks one of them at
// the end, so both outputs show the same table. Nothing is written to the preferences file.
int RunList(Context& ctx, const ParsedArgs& parsed) {
    if (!parsed.positional.empty()) return ctx.Usage("usage: keys list");
    const KeyLayout layout = Layout(ctx);
    const auto prefsPath = PrefsFileOf(ctx);
    if (!prefsPath) return kFailed;
    const config::PreferencesFile prefs(*prefsPath);
    // ReadKeys gets a table that already holds the defaults, so these two steps can't be swapped:
    // the defaults would then replace what was read from the file.
    config::CommandTable table = config::DefaultCommandTable();
    prefs.ReadKeys(table);

    Json commands = Json::MakeArray();
    std::string lines;
    for (int slot = 0; slot < config::kCommandSlotCount; ++slot) {
        const auto& entry = table[static_cast<std::size_t>(slot)];
        const std::string text = config::AssignmentTextUtf8(entry.modifier, entry.key, layout);
        // Json keeps the order in which members are added, so the order of these calls is the
        // order in the output.
        commands.Push(Json::MakeObject()
                          .Set("slot", slot)
                          .Set("name", entry.name)
                          .Set("modifier", entry.modifier)
                          .Set("key", entry.key)
                          .Set("text", text));
        // The text is UTF-8 and at most 29 characters; pad by bytes, which is close enough.
        lines += PadRight(std::to_string(slot), 4) + PadRight(text, 32) + entry.name + "\n";
    }
    // Both forms name the layout because the text of each assignment was made for it; the same
    // modifier and key are looked up again when the layout changes.
    if (ctx.json)
        ctx.Emit(Json::MakeObject()
                     .Set("layout", std::string(config::KeyLayoutName(layout)))
                     .Set("commands", std::move(commands)));
    else
        ctx.Text("layout " + std::string(config::KeyLayoutName(layout)) + "\n" + lines);
    return kDone;
}

// Empty has two meanings here: the option was not given, or its value is not a number. A caller
// that has to tell them apart asks parsed.Has first, as RunName does for --modifier.
std::optional<std::int32_t> NumberOption(const ParsedArgs& parsed, const std::string& name) {
    auto text = parsed.Get(name);
    if (!text) return std::nullopt;
    return ParseNumber(*text);
}

// Checks all arguments before it looks for the preferences file, so a mistyped command leaves the
// file alone. Then it reads the whole table, changes one entry and writes the whole table back.
int RunSet(Context& ctx, const ParsedArgs& parsed) {
    if (parsed.positional.size() != 1)
        return ctx.Usage("usage: keys set SLOT (--modifier M --key CODE | --vk VK [--shift] [--ctrl] [--alt])");
    const auto slot = ParseNumber(parsed.positional[0]);
    // This check also guards the table access further down: a negative slot cast to std::size_t
    // would become a huge index.
    if (!slot || *slot < 0 || *slot >= config::kCommandSlotCount) return ctx.Usage("SLOT is a number from 0 to 90");
    const KeyLayout layout = Layout(ctx);

    // There are two ways to name a key, and any one option of a group selects that group. With
    // --shift alone, captured is true and the command goes on to the --vk check, which refuses it.
    // Options from both groups, or from neither, make the two flags equal and end in the usage
    // message.
    const bool direct = parsed.Has("modifier") || parsed.Has("key");
    const bool captured = parsed.Has("vk") || parsed.Has("shift") || parsed.Has("ctrl") || parsed.Has("alt");
    if (direct == captured)
        return ctx.Usage("give either --modifier M --key CODE or --vk VK [--shift] [--ctrl] [--alt]");

    std::int32_t modifier = 0;
    std::int32_t key = 0;
    if (direct) {
        if (!parsed.Has("modifier") || !parsed.Has("key")) return ctx.Usage("--modifier M and --key CODE go together");
        const auto m = NumberOption(parsed, "modifier");
        const auto k = NumberOption(parsed, "key");
        if (!m || !k) return ctx.Usage("--modifier and --key each take a whole number");
        // Values given directly go into the table as typed, without ApplyCapture; the layout then
        // matters only for the text that is printed.
        modifier = *m;
        key = *k;
    } else {
        const auto vk = NumberOption(parsed, "vk");
        // An empty vk covers both a missing --vk, as with --ctrl alone, and a value that is not a
        // number, so one message serves both.
        if (!vk || *vk < 0 || *vk > 255) return ctx.Usage("--vk takes a virtual-key code from 0 to 255");
        const auto capture =
            config::ApplyCapture(*vk, parsed.Has("shift"), parsed.Has("ctrl"), parsed.Has("alt"), layout);
        // The command was well formed but the capture was turned down, so this is a failure with
        // the capture's own message and not a usage error. It returns before the file is read.
        if (!capture.accepted) return ctx.Fail(std::string(capture.message));
        modifier = capture.modifier;
        key = capture.key;
    }

    const auto prefsPath = PrefsFileOf(ctx);
    if (!prefsPath) return kFailed;
    const config::PreferencesFile prefs(*prefsPath);
    // WriteKeys takes the whole table, so the other slots have to be filled from the defaults and
    // the file before the one entry is changed. Without ReadKeys the save would put default keys
    // in their place.
    config::CommandTable table = config::DefaultCommandTable();
    prefs.ReadKeys(table);
    auto& entry = table[static_cast<std::size_t>(*slot)];
    entry.modifier = modifier;
    entry.key = key;
    fs::SaveFailure why;
    if (!prefs.WriteKeys(table, &why))
        return ctx.Fail(config::kKeyAssignmentsNotSavedMessage + fs::FailedPathText(prefs.Path(), why));
    // Shows the values just handed to WriteKeys; the file is not read again.
    ctx.Emit(Json::MakeObject()
                 .Set("slot", *slot)
                 .Set("modifier", modifier)
                 .Set("key", key)
                 .Set("text", config::AssignmentTextUtf8(modifier, key, layout)));
    return kDone;
}

// Works from the code, the modifier and the layout alone and needs no preferences file. Without
// --modifier the modifier is 0.
int RunName(Context& ctx, const ParsedArgs& parsed) {
    if (parsed.positional.size() != 1) return ctx.Usage("usage: keys name CODE [--modifier M]");
    const auto code = ParseNumber(parsed.positional[0]);
    if (!code) return ctx.Usage("CODE takes a whole number");
    std::int32_t modifier = 0;
    // Has is asked first so that a missing option keeps the 0 while a value that is not a number
    // is an error.
    if (parsed.Has("modifier")) {
        const auto m = NumberOption(parsed, "modifier");
        if (!m) return ctx.Usage("--modifier takes a whole number");
        modifier = *m;
    }
    ctx.Emit(Json::MakeObject().Set("text", config::AssignmentTextUtf8(modifier, *code, Layout(ctx))));
    return kDone;
}

int RunCode(Context& ctx, const ParsedArgs& parsed) {
    if (parsed.positional.size() != 1) return ctx.Usage("usage: keys code VK");
    const auto vk = ParseNumber(parsed.positional[0]);
    if (!vk) return ctx.Usage("VK takes a whole number");
    ctx.Emit(Json::MakeObject().Set("key", config::KeyCodeFromVirtualKey(*vk, Layout(ctx))));
    return kDone;
}

// Finds the form of the verb first, because its option list is what ParseArgs works with; each
// verb is thus parsed by its own options.
int RunKeys(Context& ctx, const std::vector<std::string>& args) {
    if (args.empty()) return ctx.Usage("keys needs list, set, name or code");
    const std::string verb = args[0];
    // The result of FindCommand is used without a null check, so this name has to stay the same as
    // the one in the registration below.
    const CommandForm* form = FindCommand("keys")->Form(verb);
    if (!form) return ctx.Usage("unknown keys command '" + verb + "'");
    ParsedArgs parsed;
    if (auto error = ParseArgs({args.begin() + 1, args.end()}, form->options, parsed)) return ctx.Usage(*error);
    if (verb == "list") return RunList(ctx, parsed);
    if (verb == "set") return RunSet(ctx, parsed);
    if (verb == "name") return RunName(ctx, parsed);
    // Form has already turned away unregistered verbs, so only "code" is left here. A verb added
    // to the registration without its own branch above would end up in RunCode.
    return RunCode(ctx, parsed);
}

// RunKeys takes its verbs and option lists from this entry, so an option has to be listed here to
// reach ParseArgs. The names must match the strings that the Run functions pass to Has and
// NumberOption.
const Registration registration{
    {"keys",
     "the key assignments and the key codes and names of both layouts",
     {{"list", "", "Lists the command slots (0 to 90) with their keys.", {}},
      {"set",
       "SLOT",
       "Assigns a key to a slot: --modifier and --key, or --vk and modifier keys.",
       {{"modifier", "M", "the stored modifier value (with --key)"},
        {"key", "CODE", "the stored key code (with --modifier)"},
        {"vk", "VK", "a virtual-key code from 0 to 255, as a capture gives"},
        {"shift", "", "with --vk: Shift is held"},
        {"ctrl", "", "with --vk: Ctrl is held"},
        {"alt", "", "with --vk: Alt is held"}}},
      {"name", "CODE", "The name of a key code in the layout.", {{"modifier", "M", "the modifier value"}}},
      {"code", "VK", "The key code of a virtual-key code.", {}}},
     &RunKeys}};

}  // namespace
}  // namespace quorvane::cli
