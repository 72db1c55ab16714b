// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader and a keyboard user do with a window: actions and texts
// through Qt's accessibility interface, and the walk of the Tab key.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

namespace quorvane::test {

// Runs an action (QAccessibleActionInterface::pressAction(), toggleAction())
// as a screen reader does; false when the control does not offer it.
inline bool DoAccessibleAction(QWidget* control, const QString& action) {
    QAccessible::setActive(true);
    QAccessibleInterface* accessible = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    QAccessibleActionInterface* actions = accessible ? accessible->actionInterface() : nullptr;
    if (actions == nullptr || !actions->actionNames().contains(action)) return false;
    actions->doAction(action);
    return true;
}

// A text of a control (name, value) as a screen reader reads it.
inline QString AccessibleText(QWidget* control, QAccessible::Text which) {
    QAccessibleInterface* accessible = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    return accessible ? accessible->text(which) : QStringLiteral("<no interface>");
}

// The object names of the focused widget after each of count Tab presses.
inline std::vector<std::string> TabWalk(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) break;
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
        names.push_back(focus ? focus->objectName().toStdString() : std::string("<none>"));
    }
    return names;
}

}  // namespace quorvane::test
