// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/shell/ui/CConfiguratorApp.h"

// Runs the configurator application and returns its result as exit code.
int main(int argc, char** argv) { return quorvane::config::CConfiguratorApp().Run(argc, argv); }
