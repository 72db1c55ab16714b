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

namespace key_config_control {
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kCommandList = 1001;
inline constexpr int kAssignment = 1007;
inline constexpr int kChangeAssignment = 1008;
}  // namespace key_config_control

class CKeyConfig : public QDialog {
    Q_OBJECT
public:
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
