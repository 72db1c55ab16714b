// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The load manager dialog shared by the five aircraft types: sliders for the
// two cabin stations and the two holds, coloured figures, fill bars laid over
// the aircraft views, and the display unit. The figures come from
// LoadManagerModel; the dialog only binds controls to it.
#include "QuorvaneConfig/payload/LoadManagerModel.h"
#include "QuorvaneConfig/shell/AppState.h"

#include <QDialog>
#include <QFont>
#include <cstdint>
#include <optional>

class QColor;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QVBoxLayout;

namespace quorvane::ui {
class CColorField;
class LimitLine;
}  // namespace quorvane::ui

namespace quorvane::config {

class CLoadManagerBase : public QDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        kFirstSlider = 1018,
        kSecondSlider = 1010,
        kForwardSlider = 1013,
        kAftSlider = 1014,
        kFirstPax = 1012,
        kSecondPax = 1015,
        kForwardPercent = 1016,
        kAftPercent = 1017,
        kFirstWeight = 1019,
        kSecondWeight = 1020,
        kForwardWeight = 1021,
        kAftWeight = 1022,
        kPaxWeight = 1028,
        kCargoWeight = 1029,
        kAircraftWeight = 1035,
        kZeroFuelWeight = 1030,
        kFirstBar = 1025,
        kSecondBar = 1026,
        kForwardBar = 1033,
        kAftBar = 1034,
        kMetric = 1031,
        kImperial = 1032,
        kOk = 1,
        kCancel = 2,
        kTopView = 1024,
        kSideView = 1027,
        kImportOfp = 1050,
        kOfpComparison = 1051,
        kOfpNotices = 1053,

        kZeroFuelWeightLimit = 1040,
        kEmptyLoad = 1041,
        kFullLoad = 1042,
        kRandomLoad = 1043,
    };

    ~CLoadManagerBase() override;

    AircraftType Type() const { return m_model.Type(); }
    // Settled at construction: one of the type's aircraft files is present.
    bool Installed() const { return m_model.Installed(); }
    const LoadManagerModel& Model() const { return m_model; }

    // The bold face of the zero fuel weight field.
    static QFont ZeroFuelWeightFont();
    // Finds the load managers' fonts and draws their figures once, so that a
    // first opening does not (the main menu calls it while the user reads it).
    static void PrepareFirstOpening();

public slots:
    // "Import OFP…": a flight plan's passengers and cargo onto the sliders.
    void OnImportOfp();

    // The controls exist from the first show on.
    void setVisible(bool visible) override;

    // OK: the payload into each present aircraft file of the type. A failed
    // save shows why and keeps the dialog open with what the user set.
    void accept() override;

protected:
    CLoadManagerBase(AircraftType type, AppState& state, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    QSlider* MakeSlider(const char* objectName, const QString& caption, int id);
    ui::CColorField* MakeField(const char* objectName, const QString& caption, int id, int width,
                               const QColor& background);
    static QProgressBar* MakeBar(QLabel* view, const char* objectName, const QString& caption, int id,
                                 const QColor& colour);
    QString StationLabel(bool first) const;
    void BuildPayloadControls();
    void LayOutPayloadBlocks(QGroupBox* payload, QGridLayout* payloadLayout);
    void BuildAircraftViews(QGroupBox* payload, QGridLayout* payloadLayout);
    QGroupBox* BuildTotals();
    QGroupBox* BuildUnitGroup();
    QLayout* BuildOkCancel();
    void InitDialog();
    void InitPayloadControls();
    void RefreshPayload();
    void ShowModelPayload();
    void RecomputeWeights();
    void OnSliderMoved();
    void OnMetric();
    void OnImperial();
    void BuildOfpRow(QVBoxLayout* body);
    void ShowOfpComparison();

    QLayout* BuildQuickLoadRow();
    void OnQuickLoad(int id);
    void PlaceBars(QLabel* view, const QString& image, QProgressBar* first, const QString& firstId,
                   QProgressBar* second, const QString& secondId);

    AppState& m_state;
    LoadManagerModel m_model;
    bool m_built = false;
    bool m_initialised = false;

    // Display fields, in binding order: 1012, 1030, 1015, 1019, 1020, 1016, 1017, 1021, 1022, 1028, 1029.
    ui::CColorField* m_firstPax = nullptr;
    ui::CColorField* m_zeroFuelWeight = nullptr;
    ui::CColorField* m_secondPax = nullptr;
    ui::CColorField* m_firstWeight = nullptr;
    ui::CColorField* m_secondWeight = nullptr;
    ui::CColorField* m_forwardPercent = nullptr;
    ui::CColorField* m_aftPercent = nullptr;
    ui::CColorField* m_forwardWeight = nullptr;
    ui::CColorField* m_aftWeight = nullptr;
    ui::CColorField* m_paxWeight = nullptr;
    ui::CColorField* m_cargoWeight = nullptr;
    QLabel* m_aircraftWeight = nullptr;
    // Bars 1026, 1025, 1033, 1034.
    QProgressBar* m_secondBar = nullptr;
    QProgressBar* m_firstBar = nullptr;
    QProgressBar* m_forwardBar = nullptr;
    QProgressBar* m_aftBar = nullptr;

    QSlider* m_firstSlider = nullptr;
    QSlider* m_secondSlider = nullptr;
    QSlider* m_forwardSlider = nullptr;
    QSlider* m_aftSlider = nullptr;
    QRadioButton* m_metric = nullptr;
    QRadioButton* m_imperial = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;

    QPushButton* m_importOfp = nullptr;
    QLabel* m_ofpComparison = nullptr;
    QLabel* m_ofpNotices = nullptr;                     // what of the plan's load found no room
    std::optional<std::int32_t> m_ofpZeroFuelWeightKg;  // the last plan imported

    ui::LimitLine* m_zeroFuelWeightLimit = nullptr;
    QPushButton* m_emptyLoad = nullptr;
    QPushButton* m_fullLoad = nullptr;
    QPushButton* m_randomLoad = nullptr;
};

}  // namespace quorvane::config
