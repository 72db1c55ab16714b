// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers the modal dialogs of the code under test, in the order they are
// expected. Each step runs while its dialog is open and must close it. A
// dialog that nobody expects, or that a step leaves open, is closed and counts
// as a failure, and so does an expected dialog that never came: a window test
// never hangs on a dialog.
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <string>
#include <utility>

namespace quorvane::test {

class ModalDialogDriver {
public:
    using Step = std::function<void(QWidget* dialog)>;

    ModalDialogDriver();
    // Expected dialogs that never came count as failures here.
    ~ModalDialogDriver();
    ModalDialogDriver(const ModalDialogDriver&) = delete;
    ModalDialogDriver& operator=(const ModalDialogDriver&) = delete;

    // The next modal dialog must inherit className (a QObject class name).
    void Expect(const char* className, Step step);
    // The next modal dialog must be a D.
    template <class D>
    void Expect(std::function<void(D&)> step) {
        Expect(D::staticMetaObject.className(),
               [step = std::move(step)](QWidget* dialog) { step(*static_cast<D*>(dialog)); });
    }
    bool Done() const { return m_steps.empty(); }
    int Handled() const { return m_handled; }

private:
    void Poll();
    static void Close(QWidget* dialog);

    struct Expected {
        std::string className;
        Step step;
    };
    std::deque<Expected> m_steps;
    QTimer m_timer;
    int m_handled = 0;
};

}  // namespace quorvane::test
