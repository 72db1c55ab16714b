// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program start: the command line, the display check, the simulator root and
// the main menu, shown modally until the user leaves it.

namespace quorvane::config {

class CConfiguratorApp {
public:
    // The whole program; returns its exit status.
    int Run(int argc, char** argv);

    // What the program sets on its QApplication once made: names, the window
    // icon every window carries, the images drawn at build time.
    static void SetUpApplication();
};

}  // namespace quorvane::config
