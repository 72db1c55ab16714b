// QuorvaneUpgrade2: upgrades the FS2004 aircraft and night-panel gauges from
// Upgrade v1 to Upgrade v2. The command line is the simulator folder.
#include "QuorvaneUpgrade2/CommandLine.h"
#include "QuorvaneUpgrade2/ui/Upgrade2Dlg.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Usage: QuorvaneUpgrade2 SIMULATOR_FOLDER\n"
    "Upgrades the Quorvane aircraft of the FS2004 folder SIMULATOR_FOLDER from\n"
    "Upgrade v1 to Upgrade v2. The words of the command line are joined by single\n"
    "blanks, so a folder with blanks needs no quotes.\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    // Only a lone option is one; anything else is (part of) the folder.
    if (arguments.size() == 1 && arguments[0] == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        std::puts("QuorvaneUpgrade2 " QUORVANE_VERSION);
        return 0;
    }
    const std::string root = quorvane::upgrade::RootFromArguments(arguments);

    // Qt sees no arguments of ours: a folder word must never be taken for a Qt option.
    static char programName[] = "QuorvaneUpgrade2";
    int qtArgc = 1;
    char* qtArgv[] = {programName, nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("QuorvaneUpgrade2"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/QuorvaneUpgrade2/icon.svg")));
    QApplication::setDesktopFileName(QStringLiteral("org.quorvane.upgrade2"));

    return quorvane::upgrade::RunInstaller(root);
}
