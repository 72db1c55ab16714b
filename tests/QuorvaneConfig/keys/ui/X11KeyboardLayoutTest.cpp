// The X server's keyboard layout, asked by the windows only.
#include "QuorvaneConfig/keys/ui/X11KeyboardLayout.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QtGlobal>

namespace quorvane::config {
namespace {

TEST(X11KeyLayout, AwayFromX11NoServerIsAsked) {
    // The tests run on the offscreen platform: even a display that cannot be
    // opened is no failure, the query just has nothing to say.
    const bool hadDisplay = qEnvironmentVariableIsSet("DISPLAY");
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":9999");
    EXPECT_EQ(X11KeyLayout(), std::nullopt);
    EXPECT_EQ(CurrentKeyLayout(X11KeyLayout), KeyLayout::English);  // the test environment says en
    if (hadDisplay)
        qputenv("DISPLAY", display);
    else
        qunsetenv("DISPLAY");
}

}  // namespace
}  // namespace quorvane::config
