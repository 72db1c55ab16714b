#pragma once
// The fuel planner dialog: flight data and fuel allowances in, trip fuel,
// fuel on board and the tank loads out, in kilograms or pounds. The texts go
// through FuelPlannerModel; the dialog only moves them between the fields.
#include "QuorvaneConfig/fuel/FuelPlannerModel.h"
#include "QuorvaneConfig/shell/AppState.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorvane::config {

class CColorField;

class FuelPlanner : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDC_DISTANCE = 1009;
    static constexpr int IDC_ALTITUDE = 1010;
    static constexpr int IDC_COST_INDEX = 1011;
    static constexpr int IDC_ZFW = 1012;
    static constexpr int IDC_TAXI = 1013;
    static constexpr int IDC_TRIP = 1014;
    static constexpr int IDC_RESERVE = 1015;
    static constexpr int IDC_FINAL = 1016;
    static constexpr int IDC_ZFW_UNIT = 1031;
    static constexpr int IDC_COST_INDEX_UNIT = 1033;
    static constexpr int IDC_TAXI_UNIT = 1034;
    static constexpr int IDC_TRIP_UNIT = 1035;
    static constexpr int IDC_FINAL_UNIT = 1036;
    static constexpr int IDC_FOB_UNIT = 1037;
    static constexpr int IDC_METRIC = 1029;
    static constexpr int IDC_IMPERIAL = 1030;
    static constexpr int IDC_VALIDATE = 1024;
    static constexpr int IDC_FOB = 1032;
    static constexpr int IDC_LEFT_OUTER = 1023;
    static constexpr int IDC_LEFT_INNER = 1026;
    static constexpr int IDC_CENTER = 1028;
    static constexpr int IDC_RIGHT_INNER = 1027;
    static constexpr int IDC_RIGHT_OUTER = 1025;
    static constexpr int IDC_CLOSE = 2;

    // Opened for the state's selected aircraft, with its SavedZeroFuelWeight.
    explicit FuelPlanner(AppState& state, QWidget* parent = nullptr);

    const FuelPlannerModel& Model() const { return model_; }

public slots:
    void OnValidate();
    void OnMetric();
    void OnImperial();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    FuelPlannerFields ReadFields() const;
    void ShowFields(const FuelPlannerFields& fields);
    void ShowUnitLabels();
    void SwitchUnit(WeightUnit unit);

    FuelPlannerModel model_;
    bool initialised_ = false;

    QLineEdit* distance_ = nullptr;
    QLineEdit* altitude_ = nullptr;
    QLineEdit* costIndex_ = nullptr;
    QLineEdit* zeroFuelWeight_ = nullptr;
    QLineEdit* taxiFuel_ = nullptr;
    QLineEdit* tripFuel_ = nullptr;
    QLineEdit* routeReserve_ = nullptr;
    QLineEdit* finalFuel_ = nullptr;
    CColorField* fob_ = nullptr;
    CColorField* leftOuter_ = nullptr;
    CColorField* leftInner_ = nullptr;
    CColorField* center_ = nullptr;
    CColorField* rightInner_ = nullptr;
    CColorField* rightOuter_ = nullptr;
    QLabel* zfwUnit_ = nullptr;
    QLabel* costIndexUnit_ = nullptr;
    QLabel* taxiUnit_ = nullptr;
    QLabel* tripUnit_ = nullptr;
    QLabel* finalUnit_ = nullptr;
    QLabel* fobUnit_ = nullptr;
    QRadioButton* metric_ = nullptr;
    QRadioButton* imperial_ = nullptr;
    QPushButton* validate_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace quorvane::config
