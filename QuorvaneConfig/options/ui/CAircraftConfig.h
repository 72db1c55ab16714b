// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Configuration": the aircraft options of the preferences file, bound to
// ConfigurationDialogModel. exec() returns Accepted once Ok has saved them.
#include "QuorvaneConfig/options/ConfigurationRules.h"
#include "QuorvaneConfig/options/PreferencesFile.h"

#include <QDialog>
#include <map>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QSlider;

namespace quorvane::config {

struct AppState;

class CAircraftConfig : public QDialog {
    Q_OBJECT
public:
    // The model's rules answer in the dialog's control ids: one list for both.
    using ControlId = ConfigurationDialogModel::ControlId;
    using enum ConfigurationDialogModel::ControlId;

    explicit CAircraftConfig(AppState& state, QWidget* parent = nullptr);

private slots:
    void OnRadioChosen(int controlId);
    void OnSliderMoved();
    void OnAutoPauseToggled(bool ticked);
    void OnFsuipcToggled(bool ticked);
    void OnColdAndDark();
    void OnOk();

private:
    QRadioButton* AddRadio(QButtonGroup* group, int controlId, const QString& text, const char* objectName);
    QWidget* BuildHeader();
    QVBoxLayout* BuildLeftColumn();
    QVBoxLayout* BuildRightColumn();
    void ConnectControls();
    // Shows what the model holds.
    void ShowModel();

    PreferencesFile m_prefs;
    ConfigurationDialogModel m_model;

    std::map<int, QRadioButton*> m_radios;  // by control id
    QButtonGroup* m_unitGroup = nullptr;
    QButtonGroup* m_realismGroup = nullptr;
    QButtonGroup* m_modifierGroup = nullptr;
    QButtonGroup* m_lockGroup = nullptr;
    QButtonGroup* m_pushbackGroup = nullptr;
    QSlider* m_irsSlider = nullptr;
    QLabel* m_irsLabel = nullptr;
    QSlider* m_volumeSlider = nullptr;
    QLabel* m_volumeLabel = nullptr;
    QCheckBox* m_fsuipc = nullptr;
    QCheckBox* m_autoPause = nullptr;
    QPushButton* m_coldAndDark = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_pressedRadioWasChecked = false;  // of the radio last pressed
};

}  // namespace quorvane::config
