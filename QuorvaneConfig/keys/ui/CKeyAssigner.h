// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Key Assignment": captures one key combination for the command of one
// slot and stores it in the command table (in memory).
#include "QuorvaneConfig/keys/CommandTable.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvane::config {

class KeyCaptureEdit;

class CKeyAssigner : public QDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        kOk = 1,
        kCancel = 2,
        kCommandName = 1010,
        kHint = 1012,
        kCapture = 1013,
    };

    // A slot outside the table shows no name, and Ok changes nothing.
    CKeyAssigner(CommandTable& commands, int slot, QWidget* parent = nullptr);

    int Slot() const { return m_slot; }
    KeyCaptureEdit* CaptureControl() const { return m_capture; }

    static const QString& HintText();

private slots:
    void OnOk();

private:
    CommandTable& m_commands;
    const int m_slot;
    QLineEdit* m_commandName = nullptr;
    KeyCaptureEdit* m_capture = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace quorvane::config
