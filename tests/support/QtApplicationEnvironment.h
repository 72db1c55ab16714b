// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One QApplication for a whole window test program, made by GuiTestMain.cpp
// before the first test and deleted after the last, so that Qt releases what
// it holds (fonts included) before the leak check runs.
#include <gtest/gtest.h>

namespace quorvane::test {

::testing::Environment* NewQtApplicationEnvironment();

}  // namespace quorvane::test
