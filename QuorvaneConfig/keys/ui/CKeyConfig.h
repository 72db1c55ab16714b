// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Key Assignments": the command list with the assignment of the chosen
// command; Change Assignment opens CKeyAssigner; OK writes every slot.
#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace quorvane::config {

struct AppState;

class CKeyConfig : public QDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        kOk = 1,
        kCancel = 2,
        kCommandList = 1001,
        kAssignment = 1007,
        kChangeAssignment = 1008,
    };

    explicit CKeyConfig(AppState& state, QWidget* parent = nullptr);

private slots:
    void OnCommandChosen(int item);
    void OnChangeAssignment();
    void OnOk();

private:
    // The slot an item of the list stands for; nothing for the placeholder.
    std::optional<int> SlotOfItem(int item) const;
    void ShowAssignment();

    AppState& m_state;
    QComboBox* m_commands = nullptr;
    QLineEdit* m_assignment = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace quorvane::config
