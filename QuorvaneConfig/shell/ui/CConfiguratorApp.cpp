#include "QuorvaneConfig/shell/ui/CConfiguratorApp.h"

#include "QuorvaneConfig/res/ConfigImages.h"
#include "QuorvaneConfig/shell/AppState.h"
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "QuorvaneConfig/shell/ui/CConfiguratorDlg.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#ifndef QUORVANE_VERSION
#define QUORVANE_VERSION "0"
#endif

namespace quorvane::config {
namespace {

// While the platform plugin starts, its complaints are held back: if it cannot
// start at all, one clear line says why instead of the plugin's own report.
bool g_startingUp = false;
QStringList g_heldBack;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && g_startingUp) {
        std::fputs(kNoDisplayMessage, stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (g_startingUp) {
        g_heldBack.append(qFormatLogMessage(type, context, message));
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--root") {
            if (i + 1 >= arguments.size()) {
                line.error = "--root needs a folder";
                return line;
            }
            line.root = arguments[++i];
        } else if (arg.rfind("--root=", 0) == 0) {
            line.root = arg.substr(7);
        } else {
            line.error = "unknown argument '" + arg + "'";
            return line;
        }
        if (line.root && line.root->empty()) {
            line.error = "--root needs a folder";
            return line;
        }
    }
    return line;
}

std::string UsageText() {
    return "Usage: QuorvaneConfig [--root DIR]\n"
           "\n"
           "Configurator of the aircraft family: payload, fuel plan, aircraft options\n"
           "and key assignments.\n"
           "\n"
           "  --root DIR   the simulator's root folder (default: found from the Wine\n"
           "               registry, else two folders above the working folder)\n"
           "  --help       show this text and exit\n"
           "  --version    show the version and exit\n";
}

std::string VersionText() { return std::string("QuorvaneConfig ") + QUORVANE_VERSION + "\n"; }

bool DisplayConfigured(const EnvironmentLookup& environment) {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const auto value = environment(name);
        if (value && !value->empty()) return true;
    }
    return false;
}

int CConfiguratorApp::Run(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    const CommandLine line = ParseCommandLine(arguments);
    if (!line.error.empty()) {
        std::cerr << "QuorvaneConfig: " << line.error << " (try --help)\n";
        return 2;
    }
    if (line.help) {
        std::cout << UsageText();
        return 0;
    }
    if (line.version) {
        std::cout << VersionText();
        return 0;
    }
    const auto environment = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    if (!DisplayConfigured(environment)) {
        std::cerr << kNoDisplayMessage << '\n';
        return 1;
    }

    // Qt sees only the program name: every argument is ours.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    g_startingUp = true;
    qInstallMessageHandler(StartupMessageHandler);
    QApplication app(qtArgc, qtArgv);
    g_startingUp = false;
    qInstallMessageHandler(nullptr);
    for (const QString& held : std::as_const(g_heldBack)) std::fprintf(stderr, "%s\n", qPrintable(held));
    g_heldBack.clear();

    QApplication::setApplicationName(QStringLiteral("QuorvaneConfig"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVANE_VERSION));
    QApplication::setWindowIcon(images::ApplicationIcon());

    AppState state;
    LocateSimulatorRoot(state, RootEnvironment::FromProcess(line.root));

    CConfiguratorDlg menu(state);
    menu.exec();
    return 0;
}

}  // namespace quorvane::config
