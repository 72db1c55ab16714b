// options show|set|cold-and-dark: the aircraft options in the preferences
// file, changed the way the configuration dialog's controls change them.
#include "QuorvaneConfig/options/AircraftOptions.h"
#include "QuorvaneConfig/options/ConfigurationRules.h"
#include "QuorvaneConfig/options/PreferencesFile.h"
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "cli/ArgumentParser.h"
#include "cli/CommandRegistry.h"
#include "cli/Json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane::cli {
namespace {

using config::AircraftOptions;

struct OptionField {
    const char* name;
    std::int32_t AircraftOptions::*field;
};

// In the order they are saved.
constexpr OptionField kFields[] = {
    {"UnitSystem", &AircraftOptions::UnitSystem},
    {"PushbackType", &AircraftOptions::PushbackType},
    {"UserExperience", &AircraftOptions::UserExperience},
    {"PanelVolume", &AircraftOptions::PanelVolume},
    {"IRSAlignmentTime", &AircraftOptions::IRSAlignmentTime},
    {"Modifier", &AircraftOptions::Modifier},
    {"Locker", &AircraftOptions::Locker},
    {"AutoPause", &AircraftOptions::AutoPause},
    {"FsuipcUsage", &AircraftOptions::FsuipcUsage},
    {"FMGCSaveMode", &AircraftOptions::FMGCSaveMode},
};

std::string PrefsPath(const Context& ctx) {
    if (ctx.prefs) return *ctx.prefs;
    const auto found = config::DiscoverSimulatorRoot(config::RootEnvironment::FromProcess(ctx.root));
    return config::PrefsFilePath(found.simulatorRoot);
}

Json OptionsJson(const AircraftOptions& options) {
    Json result = Json::MakeObject();
    for (const auto& f : kFields) result.Set(f.name, options.*(f.field));
    return result;
}

struct Assignment {
    std::string name;
    std::int32_t value;
};

// Acts as the control that sets `a` would. Empty when done, else why no control can do it.
std::string Apply(config::ConfigurationDialogModel& dialog, const Assignment& a) {
    const std::string what = a.name + "=" + std::to_string(a.value);
    const std::string noControl = "No control of the configuration dialog sets " + what + ".";
    const auto& current = dialog.options();
    if (a.name == "UnitSystem") return dialog.ClickUnitSystem(a.value) ? "" : noControl;
    if (a.name == "UserExperience") return dialog.ClickRealism(a.value) ? "" : noControl;
    if (a.name == "PanelVolume") {
        dialog.SlidersMoved(a.value, dialog.IrsSliderPosition());
        return "";
    }
    if (a.name == "IRSAlignmentTime") {
        dialog.SlidersMoved(dialog.VolumeSliderPosition(), a.value);
        return "";
    }
    if (a.name == "Modifier") {
        if (a.value >= 1 && a.value <= 4 && !dialog.ModifierRadiosEnabled())
            return "The modifier radios are disabled while a lock key is chosen (Locker=" +
                   std::to_string(current.Locker) + "); " + what + " is refused.";
        return dialog.ClickModifier(a.value) ? "" : noControl;
    }
    if (a.name == "Locker") return dialog.ClickLocker(a.value) ? "" : noControl;
    if (a.name == "AutoPause" || a.name == "FsuipcUsage") {
        if (a.value != 0 && a.value != 1) return noControl + " A check box is either 0 or 1.";
        if (a.name == "AutoPause")
            dialog.SetAutoPause(a.value == 1);
        else
            dialog.SetFsuipc(a.value == 1);
        return "";
    }
    return noControl;  // PushbackType and FMGCSaveMode have no enabled control
}

int RunShow(Context& ctx, const ParsedArgs& parsed) {
    if (!parsed.positional.empty()) return ctx.Usage("usage: options show");
    const config::PreferencesFile prefs(PrefsPath(ctx));
    AircraftOptions options;
    options.Load(prefs);
    ctx.Emit(OptionsJson(options));
    return kDone;
}

int RunSet(Context& ctx, const ParsedArgs& parsed) {
    std::vector<Assignment> assignments;
    for (const auto& text : parsed.positional) {
        const auto eq = text.find('=');
        if (eq == std::string::npos) return ctx.Usage("options set takes NAME=VALUE, not '" + text + "'");
        const std::string name = text.substr(0, eq);
        bool known = false;
        for (const auto& f : kFields) known = known || name == f.name;
        if (!known) return ctx.Usage("unknown option name '" + name + "'");
        const auto value = ParseNumber(text.substr(eq + 1));
        if (!value) return ctx.Usage(name + " takes a whole number");
        assignments.push_back({name, *value});
    }

    const config::PreferencesFile prefs(PrefsPath(ctx));
    AircraftOptions options;
    std::int32_t rememberedIrsTimeSeconds = config::kNoRememberedLabelValue;
    std::int32_t rememberedVolume = config::kNoRememberedLabelValue;
    config::ConfigurationDialogModel dialog(options, rememberedIrsTimeSeconds, rememberedVolume);
    dialog.Open(prefs);
    for (const auto& a : assignments) {
        // Refused before anything is written: the dialog would simply stay as it was.
        if (auto refusal = Apply(dialog, a); !refusal.empty()) return ctx.Fail(refusal);
    }
    fs::SaveFailure why;
    if (!dialog.Ok(prefs, &why))
        return ctx.Fail("The configuration could not be saved in the preferences file:\n" +
                        fs::FailedPathText(prefs.path(), why));
    ctx.Emit(OptionsJson(options));
    return kDone;
}

int RunColdAndDark(Context& ctx, const ParsedArgs& parsed) {
    if (!parsed.positional.empty()) return ctx.Usage("usage: options cold-and-dark");
    const config::PreferencesFile prefs(PrefsPath(ctx));
    fs::SaveFailure why;
    if (!config::ConfigurationDialogModel::ColdAndDark(prefs, &why))
        return ctx.Fail("The Cold & Dark request could not be saved in the preferences file:\n" +
                        fs::FailedPathText(prefs.path(), why));
    if (ctx.json)
        ctx.Emit(Json::MakeObject().Set("coldAndDark", 1));
    else
        ctx.Text(std::string(config::kColdAndDarkMessage) + "\n");
    return kDone;
}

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

const Registration registration{"options", "options show | options set NAME=VALUE... | options cold-and-dark",
                                &RunOptions};

}  // namespace
}  // namespace quorvane::cli
