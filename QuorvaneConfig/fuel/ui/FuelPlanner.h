#pragma once
// The fuel planner dialog: flight data and fuel allowances in, trip fuel,
// fuel on board and the tank loads out, in kilograms or pounds. The texts go
// through FuelPlannerModel; the dialog only moves them between the fields.
#include "QuorvaneConfig/fuel/FuelPlannerModel.h"
#include "QuorvaneConfig/shell/AppState.h"

#include <QDialog>
#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace quorvane::ui {
class CColorField;
class LimitLine;
}  // namespace quorvane::ui

namespace quorvane::config {

class FuelPlanner : public QDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        kDistance = 1009,
        kAltitude = 1010,
        kCostIndex = 1011,
        kZeroFuelWeight = 1012,
        kTaxiFuel = 1013,
        kTripFuel = 1014,
        kRouteReserve = 1015,
        kFinalFuel = 1016,
        kZeroFuelWeightUnit = 1031,
        kCostIndexUnit = 1033,
        kTaxiFuelUnit = 1034,
        kTripFuelUnit = 1035,
        kFinalFuelUnit = 1036,
        kFobUnit = 1037,
        kMetric = 1029,
        kImperial = 1030,
        kValidate = 1024,
        kFob = 1032,
        kLeftOuter = 1023,
        kLeftInner = 1026,
        kCenter = 1028,
        kRightInner = 1027,
        kRightOuter = 1025,
        kClose = 2,
        kImportOfp = 1050,
        kOfpComparison = 1051,

        kTakeoffLimit = 1040,
        kLandingLimit = 1041,
    };

    // Opened for the state's selected aircraft, with its SavedZeroFuelWeight.
    explicit FuelPlanner(AppState& state, QWidget* parent = nullptr);

    const FuelPlannerModel& Model() const { return m_model; }

public slots:
    void OnValidate();
    void OnMetric();
    void OnImperial();
    // "Import OFP…": a flight plan's flight into the fields, then Validate.
    void OnImportOfp();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    FuelPlannerFields ReadFields() const;
    void ShowFields(const FuelPlannerFields& fields);
    void ShowUnitLabels();
    void SwitchUnit(WeightUnit unit);
    void BuildOfpRow(QVBoxLayout* outer);
    void ShowOfpComparison();

    void ShowLimitLines();

    FuelPlannerModel m_model;
    bool m_initialised = false;

    QLineEdit* m_distance = nullptr;
    QLineEdit* m_altitude = nullptr;
    QLineEdit* m_costIndex = nullptr;
    QLineEdit* m_zeroFuelWeight = nullptr;
    QLineEdit* m_taxiFuel = nullptr;
    QLineEdit* m_tripFuel = nullptr;
    QLineEdit* m_routeReserve = nullptr;
    QLineEdit* m_finalFuel = nullptr;
    ui::CColorField* m_fob = nullptr;
    ui::CColorField* m_leftOuter = nullptr;
    ui::CColorField* m_leftInner = nullptr;
    ui::CColorField* m_center = nullptr;
    ui::CColorField* m_rightInner = nullptr;
    ui::CColorField* m_rightOuter = nullptr;
    QLabel* m_zeroFuelWeightUnit = nullptr;
    QLabel* m_costIndexUnit = nullptr;
    QLabel* m_taxiFuelUnit = nullptr;
    QLabel* m_tripFuelUnit = nullptr;
    QLabel* m_finalFuelUnit = nullptr;
    QLabel* m_fobUnit = nullptr;
    QRadioButton* m_metric = nullptr;
    QRadioButton* m_imperial = nullptr;
    QPushButton* m_validate = nullptr;
    QPushButton* m_close = nullptr;

    QPushButton* m_importOfp = nullptr;
    QLabel* m_ofpComparison = nullptr;
    std::optional<std::int32_t> m_ofpRampFuelKg;  // the last plan imported

    ui::LimitLine* m_takeoffLimit = nullptr;
    ui::LimitLine* m_landingLimit = nullptr;
};

}  // namespace quorvane::config
