#pragma once
// "Key Assignment": captures one key combination for the command of slot
// AppState::selectedCommand and stores it in the command table (in memory).
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvane::config {

struct AppState;
class KeyCaptureEdit;

namespace key_assigner_control {
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kCommandName = 1010;
inline constexpr int kHint = 1012;
inline constexpr int kCapture = 1013;
}  // namespace key_assigner_control

class CKeyAssigner : public QDialog {
    Q_OBJECT
public:
    explicit CKeyAssigner(AppState& state, QWidget* parent = nullptr);

    KeyCaptureEdit* captureControl() const { return m_capture; }

    static const QString& HintText();

private slots:
    void OnOk();

private:
    AppState& m_state;
    QLineEdit* m_commandName = nullptr;
    KeyCaptureEdit* m_capture = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace quorvane::config
