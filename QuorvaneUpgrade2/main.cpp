// SPDX-License-Identifier: GPL-3.0-or-later
// QuorvaneUpgrade2: upgrades the FS2004 aircraft and night-panel gauges from
// Upgrade v1 to Upgrade v2. The command line is the simulator folder; without
// one the installer finds it, or asks.
#include "QuorvaneUpgrade2/CommandLine.h"
#include "QuorvaneUpgrade2/ui/InstallerRootChoice.h"
#include "QuorvaneUpgrade2/ui/Upgrade2Dlg.h"
#include "common/Environment.h"
#include "common/ui/PlatformStart.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    using quorvane::upgrade::InstallerRequest;
    switch (quorvane::upgrade::RequestOf(arguments)) {
        case InstallerRequest::kHelp:
            std::cout << quorvane::upgrade::InstallerUsageText();
            return 0;
        case InstallerRequest::kVersion:
            std::cout << "QuorvaneUpgrade2 " QUORVANE_VERSION "\n";
            return 0;
        case InstallerRequest::kRun:
            break;
    }
    if (!quorvane::DisplayConfigured(quorvane::EnvironmentValue)) {
        std::cerr << quorvane::upgrade::kInstallerNoDisplayMessage << '\n';
        return 1;
    }

    // Qt sees no arguments of ours: a folder word must never be taken for a Qt option.
    static char programName[] = "QuorvaneUpgrade2";
    int qtArgc = 1;
    char* qtArgv[] = {programName, nullptr};
    quorvane::ui::PlatformStart platform(quorvane::upgrade::kInstallerNoDisplayMessage);
    QApplication app(qtArgc, qtArgv);
    platform.Started();
    QApplication::setApplicationName(QStringLiteral("QuorvaneUpgrade2"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/QuorvaneUpgrade2/icon.svg")));
    QApplication::setDesktopFileName(QStringLiteral("org.quorvane.upgrade2"));

    std::string root = quorvane::upgrade::RootFromArguments(arguments);
    if (arguments.empty()) {
        auto found = quorvane::upgrade::FindOrAskInstallerRoot();
        if (!found) return 1;
        root = *found;
    }
    return quorvane::upgrade::RunInstaller(root);
}
