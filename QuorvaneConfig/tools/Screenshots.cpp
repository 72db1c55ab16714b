// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every window of the configurator to PNG files, on a simulator
// folder made up for the purpose: quorvane_config_screenshots OUTPUT_DIR
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/fuel/ui/FuelPlanner.h"
#include "QuorvaneConfig/payload/PayloadFile.h"
#include "QuorvaneConfig/payload/ui/CAircraftLoadManagers.h"
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "QuorvaneConfig/shell/ui/CAircraftSelector.h"
#include "QuorvaneConfig/shell/ui/CConfiguratorDlg.h"

#include "QuorvaneConfig/tools/OfpScreenshots.h"
#include "QuorvaneConfig/tools/OptionsKeysScreenshots.h"
#include "common/Ini.h"
#include "common/ui/DialogControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>

using namespace quorvane::config;

namespace {

// Makes up a simulator folder with demo aircraft files, then opens the configurator's windows on
// it in turn and saves each as a PNG. One AppState runs through all of main: its root lies in a
// temporary folder, and its selectedAircraft tells each fuel planner which type to show. Order
// matters, as SaveLimitScreenshots overwrites the A320's empty weight and so comes after the
// pictures of the catalogue's types. Results are gathered in ok without stopping at a failed
// picture.
struct DemoPayload {
    AircraftType type;
    std::uint32_t first, second, forward, aft;
};

// Roughly three quarters full, holds part loaded.
constexpr DemoPayload kDemo[] = {
    {AircraftType::kA318, 6, 78, 55, 40},     {AircraftType::kA319, 8, 96, 60, 45},
    {AircraftType::kA320, 12, 138, 100, 100}, {AircraftType::kA321, 14, 150, 70, 65},
    {AircraftType::kACJ, 4, 22, 35, 50},
};

// Gives each demo type a minimal aircraft file holding the catalogue's default empty weight, then
// lets WritePayload add the load. Stops with false at the first type without a catalogue entry or
// the first payload that cannot be written.
bool MakeDemoRoot(const std::string& root) {
    for (const DemoPayload& demo : kDemo) {
        const AircraftCatalogueEntry* aircraft = FindCatalogueEntry(demo.type);
        if (!aircraft) return false;
        for (const std::string& path : AircraftFilePaths(root, demo.type)) {
            // An ofstream does not create folders, so the file's parent is made first.
            QDir().mkpath(QFileInfo(QFile::decodeName(path.c_str())).path());
            // The stream is a temporary, closed at the end of this statement, so WritePayload
            // finds the finished file on disk.
            std::ofstream(path) << "[GENERAL]\natc_type=DEMO\n\n[WEIGHT_AND_BALANCE]\nempty_weight="
                                << aircraft->defaultEmptyWeightLb << "\n";
            if (!WritePayload(path, *aircraft, demo.first, demo.second, demo.forward, demo.aft)) return false;
        }
    }
    return true;
}

// A flight for the fuel planner of each type shown.
struct DemoFlight {
    AircraftType type;
    // Kept as text because the values are put into line edits, as if typed.
    const char* distanceNm;
    const char* altitudeFt;
    const char* zeroFuelWeightKg;
};

constexpr DemoFlight kDemoFlights[] = {
    {AircraftType::kA320, "500", "33000", "55000"},
    {AircraftType::kA321, "1200", "35000", "68000"},
};

// "a318" ... "acj", for the file names.
QString FileKey(AircraftType type) { return quorvane::ui::FromView(AircraftTypeLabel(type)).toLower(); }

// The name comes without its extension; the image format follows from the .png added here. Each
// path is printed with its outcome, so a failed picture can be told from the rest.
bool Save(QWidget& window, const QString& dir, const QString& name) {
    window.show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    const bool ok = window.grab().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    window.hide();
    return ok;
}

// The limit lines in red: a heavy A320 loaded full, above its MZFW, and a
// long A320 flight above its MTOW (within its tanks, so no box opens).
bool SaveLimitScreenshots(AppState& state, const QString& out) {
    bool ok = true;
    // Written before the manager is built, so that it opens on the heavy aircraft. The demo files
    // hold this weight in pounds, so 97000 is about 43,998 kg.
    for (const std::string& path : AircraftFilePaths(state.simulatorRoot, AircraftType::kA320))
        ok &= quorvane::ini::WriteString(path, kWeightAndBalanceSection, "empty_weight", "97000");
    {
        CA320LoadManager manager(state);
        manager.show();
        // A click runs the button's own handler, as it would for a user. The dialog is grabbed but
        // never accepted.
        manager.findChild<QPushButton*>(QStringLiteral("fullButton"))->click();
        ok &= Save(manager, out, QStringLiteral("load_manager_a320_above_mzfw"));
    }
    // Set before the planner is built, since the planner takes its type from the state.
    state.selectedAircraft = AircraftType::kA320;
    FuelPlanner planner(state);
    planner.findChild<QLineEdit*>(QStringLiteral("distanceField"))->setText(QStringLiteral("2000"));
    planner.findChild<QLineEdit*>(QStringLiteral("altitudeField"))->setText(QStringLiteral("35000"));
    planner.findChild<QLineEdit*>(QStringLiteral("zeroFuelWeightField"))->setText(QStringLiteral("62500"));
    // Works from the field texts, so all three are filled in first: 2000 for the distance, 35000
    // for the altitude and 62500 for the zero fuel weight.
    planner.OnValidate();
    ok &= Save(planner, out, QStringLiteral("fuel_planner_a320_above_mtow"));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when the QApplication is made, so this has to come before it. The
    // offscreen platform needs no display; a value already in the environment is kept, for
    // instance to watch the windows on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out));
        return 1;
    }
    // Deleted with all it holds when main returns, so it is declared ahead of the windows that
    // work on its files.
    QTemporaryDir temp;
    if (!temp.isValid()) return 1;
    // The folder shows as "~/FSX": the same pictures from run to run.
    qputenv("HOME", QFile::encodeName(temp.path()));
    AppState state;
    state.simulatorRoot = QDir(temp.path()).filePath(QStringLiteral("FSX")).toStdString();
    state.prefsFilePath = PrefsFilePath(state.simulatorRoot);
    if (!MakeDemoRoot(state.simulatorRoot)) {
        std::fprintf(stderr, "cannot write the demo aircraft files\n");
        return 1;
    }
    bool ok = true;

    {
        // The menu's constructor reads the home folder from the environment, so HOME must have
        // been replaced by now.
        CConfiguratorDlg menu(state);
        ok &= Save(menu, out, QStringLiteral("main_menu"));
    }
    {
        CAircraftSelector selector(state);
        // TypeButton may give null; the selector is then pictured as it opened.
        if (auto* button = selector.TypeButton(AircraftType::kA320)) button->setChecked(true);
        ok &= Save(selector, out, QStringLiteral("aircraft_selector"));
    }
    for (const AircraftCatalogueEntry& aircraft : AircraftCatalogue()) {
        auto manager = CreateLoadManager(aircraft.type, state);
        ok &= Save(*manager, out, QStringLiteral("load_manager_") + FileKey(aircraft.type));
        if (aircraft.type == AircraftType::kA320) {
            // The same window is switched to imperial units and grabbed again, so the A320 gives
            // two pictures, load_manager_a320 and load_manager_a320_lb.
            manager->findChild<QRadioButton*>(QStringLiteral("imperialRadio"))->click();
            ok &= Save(*manager, out, QStringLiteral("load_manager_a320_lb"));
        }
    }
    // One planner gives three pictures per flight: fields filled but not yet validated, validated,
    // then switched to imperial units. The A320 flight gives fuel_planner_a320_empty,
    // fuel_planner_a320_kg and fuel_planner_a320_lb.
    for (const DemoFlight& flight : kDemoFlights) {
        state.selectedAircraft = flight.type;
        FuelPlanner planner(state);
        const QString key = FileKey(flight.type);
        planner.findChild<QLineEdit*>(QStringLiteral("distanceField"))->setText(flight.distanceNm);
        planner.findChild<QLineEdit*>(QStringLiteral("altitudeField"))->setText(flight.altitudeFt);
        planner.findChild<QLineEdit*>(QStringLiteral("zeroFuelWeightField"))->setText(flight.zeroFuelWeightKg);
        ok &= Save(planner, out, QStringLiteral("fuel_planner_%1_empty").arg(key));
        planner.OnValidate();
        ok &= Save(planner, out, QStringLiteral("fuel_planner_%1_kg").arg(key));
        planner.findChild<QRadioButton*>(QStringLiteral("imperialRadio"))->click();
        ok &= Save(planner, out, QStringLiteral("fuel_planner_%1_lb").arg(key));
    }
    ok &= SaveLimitScreenshots(state, out);
    // The flights and the limit pictures leave a type selected; the dialogs that follow start with
    // none.
    state.selectedAircraft = AircraftType::kNone;

    SaveOptionsKeysScreenshots(out, state);
    ok &= SaveOfpScreenshots(out, state);
    return ok ? 0 : 1;
}
