/*
 * Registers the Qt application environment with GoogleTest while static objects are initialised.
 */
#include "GuiTest.h"

#include "tests/support/QtTestApplication.h"

namespace quorvane::test {
namespace {

[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(NewQtApplicationEnvironment());

}  // namespace
}  // namespace quorvane::test
