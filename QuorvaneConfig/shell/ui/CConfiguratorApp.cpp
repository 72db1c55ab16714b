// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/shell/ui/CConfiguratorApp.h"

#include "QuorvaneConfig/res/ConfigImages.h"
#include "QuorvaneConfig/res/StoredRenderings.h"
#include "QuorvaneConfig/shell/AppState.h"
#include "QuorvaneConfig/shell/ConfiguratorCommandLine.h"
#include "QuorvaneConfig/shell/ui/CConfiguratorDlg.h"
#include "QuorvaneConfig/shell/ui/RootChoice.h"
#include "common/Environment.h"
#include "common/ui/DialogControls.h"
#include "common/ui/PlatformStart.h"

#include <QApplication>
#include <iostream>

namespace quorvane::config {

// Starts the program. The command line is parsed first, so a bad argument, --help or --version
// ends the run before any Qt object exists. Run then checks for a display, makes the QApplication,
// applies the names and icon set here, settles the simulator root into a local AppState and shows
// the main menu over that state.
void CConfiguratorApp::SetUpApplication() {
    QApplication::setApplicationName(QStringLiteral("QuorvaneConfig"));
    QApplication::setApplicationVersion(ui::FromView(ConfiguratorVersion()));
    images::UseStoredRenderings();
    QApplication::setWindowIcon(images::ApplicationIcon());
    QApplication::setDesktopFileName(QStringLiteral("org.quorvane.config"));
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
    if (!DisplayConfigured(EnvironmentValue)) {
        std::cerr << kNoDisplayMessage << '\n';
        return 1;
    }

    // Qt sees only the program name: every argument is ours.
    int qtArgc = 1;
    // QApplication keeps referring to qtArgc and qtArgv, so both must outlive it; declared before
    // app, they do. The closing null matches the form of argv.
    char* qtArgv[] = {argv[0], nullptr};
    ui::KeepMemoryForWindows();
    ui::PlatformStart platform(kNoDisplayMessage);
    QApplication app(qtArgc, qtArgv);
    platform.Started();
    SetUpApplication();

    AppState state;
    // Needs the QApplication, since it may open a chooser. Giving up here ends with status 1, a
    // bad command line with 2.
    if (!SettleSimulatorRoot(state, RootEnvironment::FromProcess(line.root))) return 1;

    CConfiguratorDlg menu(state);
    menu.exec();
    return 0;
}

}  // namespace quorvane::config
