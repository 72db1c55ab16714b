#include "QuorvaneConfig/shell/ui/CConfiguratorApp.h"

#include "QuorvaneConfig/res/ConfigImages.h"
#include "QuorvaneConfig/res/StoredRenderings.h"
#include "QuorvaneConfig/shell/AppState.h"
#include "QuorvaneConfig/shell/ConfiguratorCommandLine.h"
#include "QuorvaneConfig/shell/ui/CConfiguratorDlg.h"
#include "QuorvaneConfig/shell/ui/RootChoice.h"
#include "common/Environment.h"
#include "common/ui/DialogControls.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <iostream>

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
    if (!DisplayConfigured(EnvironmentValue)) {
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
    QApplication::setApplicationVersion(ui::FromView(ConfiguratorVersion()));
    images::UseStoredRenderings();
    QApplication::setWindowIcon(images::ApplicationIcon());
    QApplication::setDesktopFileName(QStringLiteral("org.quorvane.config"));

    AppState state;
    if (!SettleSimulatorRoot(state, RootEnvironment::FromProcess(line.root))) return 1;

    CConfiguratorDlg menu(state);
    menu.exec();
    return 0;
}

}  // namespace quorvane::config
