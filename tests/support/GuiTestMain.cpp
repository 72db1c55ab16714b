// SPDX-License-Identifier: GPL-3.0-or-later
// The main function of every window test program.
#include "tests/support/QtApplicationEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(quorvane::test::NewQtApplicationEnvironment());
    return RUN_ALL_TESTS();
}
