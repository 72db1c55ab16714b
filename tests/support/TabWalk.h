// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Walks a window's keyboard focus with real Tab key presses, as a user does.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

namespace quorvane::test {

// Shows and activates the window, puts the focus on start, then presses Tab
// (Shift+Tab when backwards) steps times on whatever holds the focus. Returns
// the object names of the widgets the focus went to, in order.
inline std::vector<std::string> TabWalk(QWidget& window, QWidget* start, int steps, bool backwards = false) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
    start->setFocus(Qt::OtherFocusReason);
    std::vector<std::string> visited;
    for (int step = 0; step < steps; ++step) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) break;
        QTest::keyClick(focus, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        focus = QApplication::focusWidget();
        visited.push_back(focus ? focus->objectName().toStdString() : std::string("(none)"));
    }
    return visited;
}

}  // namespace quorvane::test
