// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fuel planner dialog: flight data and fuel allowances in, trip fuel,
// fuel on board and the tank loads out, in kilograms or pounds. The texts go
// through FuelPlannerModel; the dialog only moves them between the fields.
#include "QuorvaneConfig/fuel/FuelPlannerModel.h"
#include "QuorvaneConfig/ofp/OfpFile.h"
#include "QuorvaneConfig/ofp/OfpImport.h"
#include "QuorvaneConfig/shell/AppState.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

class QFont;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QValidator;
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
        kAlternateFuel = 1017,
        kExtraFuel = 1018,
        kZeroFuelWeightUnit = 1031,
        kCostIndexUnit = 1033,
        kTaxiFuelUnit = 1034,
        kTripFuelUnit = 1035,
        kFinalFuelUnit = 1036,
        kFobUnit = 1037,
        kAlternateFuelUnit = 1038,
        kExtraFuelUnit = 1039,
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
        kOfpNotices = 1053,
        kLoadPlanBlock = 1052,
        kPlanFuelGroup = 1054,
        kPlanFuelHeader = 1055,
        kOurFigureFirst = 1060,   // 1060..1066: ours, trip to block
        kPlanFigureFirst = 1070,  // 1070..1076: the plan's
        kDifferenceFirst = 1080,  // 1080..1086: ours minus the plan's

        kTakeoffLimit = 1040,
        kLandingLimit = 1041,
    };

    // Opened for the state's selected aircraft, with its SavedZeroFuelWeight.
    explicit FuelPlanner(AppState& state, QWidget* parent = nullptr);

    // Finds the bold face of the fuel figures and draws them once, so that a
    // first opening does not (the main menu calls it while the user reads it).
    static void PrepareFirstOpening();

    const FuelPlannerModel& Model() const { return m_model; }

public slots:
    void OnValidate();
    void OnMetric();
    void OnImperial();
    // "Import OFP…": a flight plan's flight into the fields, then Validate.
    void OnImportOfp();
    // "Load the plan's block fuel": Validate with the plan's ramp fuel as FOB.
    void OnLoadPlanBlock();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    QLineEdit* MakeInput(QValidator* digits, const char* objectName, const QString& caption, int id, bool readOnly);
    QLabel* MakeUnit(const char* objectName, const QString& caption, int id);
    static ui::CColorField* MakeTank(const char* objectName, const QString& caption, int id, const QColor& background,
                                     QWidget* parent);
    QGroupBox* BuildFlightInformation();
    QLayout* BuildUnitAndValidate();
    QGroupBox* BuildFuelManagement();
    QLabel* BuildTankPanel(QGroupBox* fuel, const QFont& bold);
    FuelPlannerFields ReadFields() const;
    void ShowFields(const FuelPlannerFields& fields);
    void ShowUnitLabels();
    void SwitchUnit(WeightUnit unit);
    void BuildOfpRow(QVBoxLayout* outer);
    void ShowOfpComparison();
    // Made with the first plan imported: most openings show none.
    void BuildPlanColumn();
    void ShowPlanColumn();
    void Plan(std::optional<std::int32_t> loadedBlockFuelKg);

    void ShowLimitLines();

    FuelPlannerModel m_model;
    bool m_initialised = false;
    int m_unitLabelWidth = 0;  // the widest unit text's, in the dialog's font

    QLineEdit* m_distance = nullptr;
    QLineEdit* m_altitude = nullptr;
    QLineEdit* m_costIndex = nullptr;
    QLineEdit* m_zeroFuelWeight = nullptr;
    QLineEdit* m_taxiFuel = nullptr;
    QLineEdit* m_tripFuel = nullptr;
    QLineEdit* m_routeReserve = nullptr;
    QLineEdit* m_finalFuel = nullptr;
    QLineEdit* m_alternateFuel = nullptr;
    QLineEdit* m_extraFuel = nullptr;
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
    QLabel* m_alternateFuelUnit = nullptr;
    QLabel* m_extraFuelUnit = nullptr;
    QLabel* m_fobUnit = nullptr;
    QRadioButton* m_metric = nullptr;
    QRadioButton* m_imperial = nullptr;
    QPushButton* m_validate = nullptr;
    QPushButton* m_close = nullptr;

    QPushButton* m_importOfp = nullptr;
    QLabel* m_ofpComparison = nullptr;
    QLabel* m_ofpNotices = nullptr;
    QPushButton* m_loadPlanBlock = nullptr;
    QGroupBox* m_planFuel = nullptr;
    QLabel* m_planFuelHeader = nullptr;
    std::array<QLineEdit*, kFuelComponentRows> m_ourFigures{};
    std::array<QLineEdit*, kFuelComponentRows> m_planFigures{};
    std::array<QLineEdit*, kFuelComponentRows> m_differences{};
    std::optional<OfpData> m_ofp;  // the last plan imported

    ui::LimitLine* m_takeoffLimit = nullptr;
    ui::LimitLine* m_landingLimit = nullptr;
};

}  // namespace quorvane::config
