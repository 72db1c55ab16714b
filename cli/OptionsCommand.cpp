// SPDX-License-Identifier: GPL-3.0-or-later
// options show|set|cold-and-dark: the aircraft options in the preferences
// file, changed the way the configuration dialog's controls change them.
#include "QuorvaneConfig/options/AircraftOptions.h"
#include "QuorvaneConfig/options/ConfigurationRules.h"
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

using config::AircraftOptions;
using config::OptionEntry;

// Walks the table of option entries and reads each field through its member pointer, so the output
// follows the table's order and an entry added there appears without a change here.
Json OptionsJson(const AircraftOptions& options) {
    Json result = Json::MakeObject();
    for (const auto& [key, field] : config::kOptionEntries) result.Set(std::string(key), options.*field);
    return result;
}

// One NAME=VALUE argument after parsing. The option pointer is the one FindOptionEntry returned
// and is not owned.
struct Assignment {
    const OptionEntry* option;
    std::int32_t value;
};

// Acts as the control that sets `a` would. Empty when done, else why no control can do it.
std::string Apply(config::ConfigurationDialogModel& dialog, const Assignment& a) {
    const std::string what = std::string(a.option->key) + "=" + std::to_string(a.value);
    const std::string noControl = "No control of the configuration dialog sets " + what + ".";
    // The control is chosen by comparing member pointers, so the branches below depend on the
    // field and not on the spelling of the option's name.
    const auto field = a.option->field;
    if (field == &AircraftOptions::unitSystem) return dialog.ClickUnitSystem(a.value) ? "" : noControl;
    if (field == &AircraftOptions::userExperience) return dialog.ClickRealism(a.value) ? "" : noControl;
    if (field == &AircraftOptions::panelVolumePercent) {
        // SlidersMoved takes the positions of both sliders at once, so the other slider's current
        // position is passed back to leave it where it is. The same holds for the alignment time
        // below.
        dialog.SlidersMoved(a.value, dialog.IrsSliderPositionSeconds());
        return "";
    }
    if (field == &AircraftOptions::irsAlignmentTimeSeconds) {
        dialog.SlidersMoved(dialog.VolumeSliderPositionPercent(), a.value);
        return "";
    }
    if (field == &AircraftOptions::modifier) {
        // Values 1 to 4 get their own message when the radios are disabled; other values go on to
        // ClickModifier, which accepts or refuses them. The dialog is in the state the earlier
        // assignments left, so the order of Locker and modifier on the command line can matter.
        if (a.value >= 1 && a.value <= 4 && !dialog.ModifierRadiosEnabled())
            return "The modifier radios are disabled while a lock key is chosen (Locker=" +
                   std::to_string(dialog.Options().locker) + "); " + what + " is refused.";
        return dialog.ClickModifier(a.value) ? "" : noControl;
    }
    if (field == &AircraftOptions::locker) return dialog.ClickLocker(a.value) ? "" : noControl;
    if (field == &AircraftOptions::autoPause || field == &AircraftOptions::fsuipcUsage) {
        // Checked here because the setters below get a bool: without this, a 2 would turn into
        // false through the comparison with 1.
        if (a.value != 0 && a.value != 1) return noControl + " A check box is either 0 or 1.";
        if (field == &AircraftOptions::autoPause)
            dialog.SetAutoPause(a.value == 1);
        else
            dialog.SetFsuipc(a.value == 1);
        return "";
    }
    return noControl;  // PushbackType and FMGCSaveMode have no enabled control
}

// Loads the options straight from the file without a dialog and saves nothing.
int RunShow(Context& ctx, const ParsedArgs& parsed) {
    if (!parsed.positional.empty()) return ctx.Usage("usage: options show");
    const auto prefsPath = PrefsFileOf(ctx);
    if (!prefsPath) return kFailed;
    const config::PreferencesFile prefs(*prefsPath);
    AircraftOptions options;
    options.Load(prefs);
    ctx.Emit(OptionsJson(options));
    return kDone;
}

// Works in three steps: parse every argument, apply them in order to a dialog model, then save
// once through Ok. An error in any argument ends the command before the save, so a list is never
// saved in part because of a refused value.
int RunSet(Context& ctx, const ParsedArgs& parsed) {
    // Nothing to set is a mistake, not a request to write the whole section.
    if (parsed.positional.empty()) return ctx.Usage("usage: options set NAME=VALUE...");
    std::vector<Assignment> assignments;
    for (const auto& text : parsed.positional) {
        // The first '=' separates name and value; with "A=1=2" the name is "A" and "1=2" goes to
        // ParseNumber.
        const auto eq = text.find('=');
        if (eq == std::string::npos) return ctx.Usage("options set takes NAME=VALUE, not '" + text + "'");
        const std::string name = text.substr(0, eq);
        const OptionEntry* option = config::FindOptionEntry(name);
        if (option == nullptr) return ctx.Usage("unknown option name '" + name + "'");
        const auto value = ParseNumber(text.substr(eq + 1));
        if (!value) return ctx.Usage(name + " takes a whole number");
        // Repeated names are kept and applied in the order given, so the later value is applied
        // last.
        assignments.push_back({option, *value});
    }

    const auto prefsPath = PrefsFileOf(ctx);
    if (!prefsPath) return kFailed;
    const config::PreferencesFile prefs(*prefsPath);
    AircraftOptions options;
    // Both remembered values start afresh on each run, so nothing carries over from an earlier
    // command.
    std::int32_t rememberedIrsTimeSeconds = config::kNoRememberedLabelValue;
    std::int32_t rememberedVolumePercent = config::kNoRememberedLabelValue;
    config::ConfigurationDialogModel dialog(options, rememberedIrsTimeSeconds, rememberedVolumePercent);
    // Has to come before the assignments, so that they change the options of the file and not a
    // freshly built set.
    dialog.Open(prefs);
    for (const auto& a : assignments) {
        // Refused before anything is written: the dialog would simply stay as it was.
        if (auto refusal = Apply(dialog, a); !refusal.empty()) return ctx.Fail(refusal);
    }
    fs::SaveFailure why;
    if (!dialog.Ok(prefs, &why))
        return ctx.Fail(config::kConfigurationNotSavedMessage + fs::FailedPathText(prefs.Path(), why));
    // Prints all options after the save, not only those named on the command line.
    ctx.Emit(OptionsJson(options));
    return kDone;
}

// Needs neither a dialog object nor loaded options: the static ColdAndDark works on the
// preferences file itself. Scripts get a fixed member, readers the dialog's message.
int RunColdAndDark(Context& ctx, const ParsedArgs& parsed) {
    if (!parsed.positional.empty()) return ctx.Usage("usage: options cold-and-dark");
    const auto prefsPath = PrefsFileOf(ctx);
    if (!prefsPath) return kFailed;
    const config::PreferencesFile prefs(*prefsPath);
    fs::SaveFailure why;
    if (!config::ConfigurationDialogModel::ColdAndDark(prefs, &why))
        return ctx.Fail(config::kColdAndDarkNotSavedMessage + fs::FailedPathText(prefs.Path(), why));
    if (ctx.json)
        ctx.Emit(Json::MakeObject().Set("coldAndDark", 1));
    else
        ctx.Text(std::string(config::kColdAndDarkMessage) + "\n");
    return kDone;
}

// No verb has options, so ParseArgs gets an empty list and runs before the verb is looked at. A
// bad argument is therefore reported ahead of an unknown verb.
int RunOptions(Context& ctx, const std::vector<std::string>& args) {
    if (args.empty()) return ctx.Usage("options needs show, set or cold-and-dark");
    const std::string verb = args[0];
    ParsedArgs parsed;
    if (auto error = ParseArgs({args.begin() + 1, args.end()}, {}, parsed)) return ctx.Usage(*error);
    if (verb == "show") return RunShow(ctx, parsed);
    if (verb == "set") return RunSet(ctx, parsed);
    if (verb == "cold-and-dark") return RunColdAndDark(ctx, parsed);
    return ctx.Usage("unknown options command '" + verb + "'");
}

// The empty option lists match the empty list in RunOptions. An option added here would also have
// to be handed to ParseArgs there, as RunKeys does with its form.
const Registration registration{
    {"options",
     "the aircraft options of the preferences file",
     {{"show", "", "The aircraft options of the preferences file.", {}},
      {"set", "NAME=VALUE...", "Changes options as the dialog's controls do and saves them.", {}},
      {"cold-and-dark", "", "Requests a cold and dark start at the next aircraft load.", {}}},
     &RunOptions}};

}  // namespace
}  // namespace quorvane::cli
