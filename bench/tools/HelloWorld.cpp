// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the command line: a hello-world linked like quorvane-cli.
#include <iostream>

int main() {
    std::cout << "hello, world\n";
    return 0;
}
