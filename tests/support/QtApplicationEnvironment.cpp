// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/QtApplicationEnvironment.h"

#include <QApplication>

namespace quorvane::test {
namespace {

// Creates the QApplication in SetUp() and deletes it in TearDown(), which GoogleTest calls once
// around the whole run of tests.
class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // QApplication keeps references to argc and argv, so they must live at least as long as it
        // does.
        static int argc = 1;
        static char name[] = "quorvane-gui-test";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
    }
    void TearDown() override {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication* m_app = nullptr;
};

}  // namespace

::testing::Environment* NewQtApplicationEnvironment() { return new QtApplicationEnvironment; }

}  // namespace quorvane::test
