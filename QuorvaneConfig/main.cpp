#include "QuorvaneConfig/shell/CConfiguratorApp.h"

int main(int argc, char** argv) { return quorvane::config::CConfiguratorApp().Run(argc, argv); }
