#pragma once
#include <gtest/gtest.h>

namespace quorvane::test {

// One QApplication for a whole GUI test program, deleted at the end so that
// Qt releases what it holds (fonts included) before the leak check runs.
// Register it once per program:
//   auto* const env = ::testing::AddGlobalTestEnvironment(NewQtApplicationEnvironment());
::testing::Environment* NewQtApplicationEnvironment();

}  // namespace quorvane::test
