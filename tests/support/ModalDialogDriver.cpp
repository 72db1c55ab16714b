// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ModalDialogDriver.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>

namespace quorvane::test {
namespace {

constexpr int kPollMs = 5;

std::string Describe(const QWidget* dialog) {
    return std::string(dialog->metaObject()->className()) + " (" + dialog->windowTitle().toStdString() + ")";
}

// The dialog running modal, if any. A dialog already shown when its exec()
// began runs modal without being the active modal widget.
QWidget* ModalDialog() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->testAttribute(Qt::WA_ShowModal)) return widget;
    return nullptr;
}

}  // namespace

ModalDialogDriver::ModalDialogDriver() {
    m_timer.setInterval(kPollMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start();
}

ModalDialogDriver::~ModalDialogDriver() {
    m_timer.stop();
    for (const Expected& left : m_steps) ADD_FAILURE() << "expected dialog never came: " << left.className;
}

void ModalDialogDriver::Expect(const char* className, Step step) { m_steps.push_back({className, std::move(step)}); }

void ModalDialogDriver::Poll() {
    QWidget* modal = ModalDialog();
    if (!modal || !modal->isVisible()) return;
    if (m_steps.empty() || !modal->inherits(m_steps.front().className.c_str())) {
        ADD_FAILURE() << "unexpected dialog " << Describe(modal);
        Close(modal);
        return;
    }
    Step step = std::move(m_steps.front().step);
    m_steps.pop_front();
    ++m_handled;
    const QPointer<QWidget> dialog = modal;
    step(modal);
    if (dialog && dialog->isVisible()) {
        ADD_FAILURE() << "dialog left open: " << Describe(dialog);
        Close(dialog);
    }
}

// Hidden, a modal dialog leaves its event loop even when it refuses to be closed.
void ModalDialogDriver::Close(QWidget* dialog) {
    if (auto* asDialog = qobject_cast<QDialog*>(dialog))
        asDialog->reject();
    else
        dialog->close();
    if (dialog->isVisible()) dialog->hide();
}

}  // namespace quorvane::test
