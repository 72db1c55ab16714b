/*
 * Ties one QApplication to a googletest run: SetUp creates it before the first test and TearDown
 * deletes it after the last.
 */
#include "tests/support/QtTestApplication.h"

#include <QApplication>

namespace quorvane::test {
namespace {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // QApplication keeps referring to argc and argv, so they are static to outlive SetUp.
        static int argc = 1;
        static char name[] = "quorvane-gui-test";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

}  // namespace

::testing::Environment* NewQtApplicationEnvironment() { return new QtApplicationEnvironment; }

}  // namespace quorvane::test
