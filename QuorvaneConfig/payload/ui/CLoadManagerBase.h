#pragma once
// The load manager dialog shared by the five aircraft types: sliders for the
// two cabin stations and the two holds, coloured figures, fill bars laid over
// the aircraft views, and the display unit. The figures come from
// LoadManagerModel; the dialog only binds controls to it.
#include "QuorvaneConfig/payload/LoadManagerModel.h"
#include "QuorvaneConfig/shell/AppState.h"

#include <QDialog>
#include <QFont>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;

namespace quorvane::config {

class CColorField;

class CLoadManagerBase : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDC_FIRST_SLIDER = 1018;
    static constexpr int IDC_SECOND_SLIDER = 1010;
    static constexpr int IDC_FORWARD_SLIDER = 1013;
    static constexpr int IDC_AFT_SLIDER = 1014;
    static constexpr int IDC_FIRST_PAX = 1012;
    static constexpr int IDC_SECOND_PAX = 1015;
    static constexpr int IDC_FORWARD_PERCENT = 1016;
    static constexpr int IDC_AFT_PERCENT = 1017;
    static constexpr int IDC_FIRST_WEIGHT = 1019;
    static constexpr int IDC_SECOND_WEIGHT = 1020;
    static constexpr int IDC_FORWARD_WEIGHT = 1021;
    static constexpr int IDC_AFT_WEIGHT = 1022;
    static constexpr int IDC_PAX_WEIGHT = 1028;
    static constexpr int IDC_CARGO_WEIGHT = 1029;
    static constexpr int IDC_AIRCRAFT_WEIGHT = 1035;
    static constexpr int IDC_ZFW = 1030;
    static constexpr int IDC_FIRST_BAR = 1025;
    static constexpr int IDC_SECOND_BAR = 1026;
    static constexpr int IDC_FORWARD_BAR = 1033;
    static constexpr int IDC_AFT_BAR = 1034;
    static constexpr int IDC_METRIC = 1031;
    static constexpr int IDC_IMPERIAL = 1032;
    static constexpr int IDC_OK = 1;
    static constexpr int IDC_CANCEL = 2;
    static constexpr int IDC_TOP_VIEW = 1024;
    static constexpr int IDC_SIDE_VIEW = 1027;

    ~CLoadManagerBase() override;

    AircraftType Type() const { return model_.Type(); }
    // Settled at construction: one of the type's aircraft files is present.
    bool Installed() const { return model_.Installed(); }
    const LoadManagerModel& Model() const { return model_; }

    // After OK: the payload into each present aircraft file of the type.
    PayloadSaveResult SavePayload() const { return model_.SavePayload(); }

    // The bold face of the zero fuel weight field.
    static QFont ZeroFuelWeightFont();

protected:
    CLoadManagerBase(AircraftType type, AppState& state, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void InitDialog();
    void InitPayloadControls();
    void RefreshPayload();
    void RecomputeWeights();
    void OnSliderMoved();
    void OnMetric();
    void OnImperial();
    void PlaceBars(QLabel* view, const QString& image, QProgressBar* first, const char* firstId, QProgressBar* second,
                   const char* secondId);

    AppState& state_;
    LoadManagerModel model_;
    bool initialised_ = false;

    // Display fields, in binding order: 1012, 1030, 1015, 1019, 1020, 1016, 1017, 1021, 1022, 1028, 1029.
    CColorField* firstPax_ = nullptr;
    CColorField* zfw_ = nullptr;
    CColorField* secondPax_ = nullptr;
    CColorField* firstWeight_ = nullptr;
    CColorField* secondWeight_ = nullptr;
    CColorField* forwardPercent_ = nullptr;
    CColorField* aftPercent_ = nullptr;
    CColorField* forwardWeight_ = nullptr;
    CColorField* aftWeight_ = nullptr;
    CColorField* paxWeight_ = nullptr;
    CColorField* cargoWeight_ = nullptr;
    QLabel* aircraftWeight_ = nullptr;
    // Bars 1026, 1025, 1033, 1034.
    QProgressBar* secondBar_ = nullptr;
    QProgressBar* firstBar_ = nullptr;
    QProgressBar* forwardBar_ = nullptr;
    QProgressBar* aftBar_ = nullptr;

    QSlider* firstSlider_ = nullptr;
    QSlider* secondSlider_ = nullptr;
    QSlider* forwardSlider_ = nullptr;
    QSlider* aftSlider_ = nullptr;
    QRadioButton* metric_ = nullptr;
    QRadioButton* imperial_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace quorvane::config
