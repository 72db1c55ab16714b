// SPDX-License-Identifier: GPL-3.0-or-later
// The X server's keyboard layout, asked by the windows only.
#include "QuorvaneConfig/keys/ui/X11KeyboardLayout.h"
#include "tests/support/EnvironmentScope.h"

#include <gtest/gtest.h>

namespace quorvane::config {
namespace {

TEST(X11KeyLayout, AwayFromX11NoServerIsAsked) {
    // The tests run on the offscreen platform: even a display that cannot be
    // opened is no failure, the query just has nothing to say.
    test::EnvironmentScope display("DISPLAY", ":9999");
    EXPECT_EQ(X11KeyLayout(), std::nullopt);
    EXPECT_EQ(CurrentKeyLayout(X11KeyLayout), KeyLayout::kEnglish);  // the test environment says en
}

}  // namespace
}  // namespace quorvane::config
