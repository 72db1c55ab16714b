// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/tools/OfpScreenshots.h"

#include "QuorvaneConfig/fuel/ui/FuelPlanner.h"
#include "QuorvaneConfig/payload/ui/CAircraftLoadManagers.h"
#include "QuorvaneConfig/shell/AppState.h"
#include "common/ui/FileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace quorvane::config {
namespace {

// A short A320 flight, only the fields an import reads.
constexpr char kDemoPlan[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<OFP>
  <params><units>kgs</units></params>
  <general><costindex>30</costindex><initial_altitude>35000</initial_altitude><air_distance>742</air_distance></general>
  <aircraft><icaocode>A320</icaocode><name>A320-200</name></aircraft>
  <fuel><taxi>200</taxi><plan_ramp>8201</plan_ramp><reserve>1120</reserve></fuel>
  <weights><pax_count>142</pax_count><cargo>2365</cargo><est_zfw>55426</est_zfw></weights>
</OFP>
)";

// Writes a demo flight plan to a temporary file, imports it into an A320 load manager and a fuel
// planner, and saves a picture of each. The open-file handler is replaced, so that OnImportOfp
// receives the plan's path without asking anyone. Each window is shown, given the import, then
// passed to Save, which grabs and hides it.
bool Save(QWidget& window, const QString& dir, const QString& name) {
    window.show();
    // Handling one batch of events can post others, such as layout and paint requests, hence
    // several passes before the grab.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    const bool ok = window.grab().save(QDir(dir).filePath(name), "PNG");
    window.hide();
    return ok;
}

}  // namespace

bool SaveOfpScreenshots(const QString& dir, AppState& state) {
    QTemporaryDir temp;
    QFile plan(QDir(temp.path()).filePath(QStringLiteral("QVN412_EDDF-LEPA.xml")));
    // The tests run left to right, so the plan is opened only once both folders exist. The size of
    // the array counts its closing null, which is not part of the XML, hence the minus one.
    if (!temp.isValid() || !QDir().mkpath(dir) || !plan.open(QIODevice::WriteOnly) ||
        plan.write(kDemoPlan, sizeof kDemoPlan - 1) != static_cast<qint64>(sizeof kDemoPlan - 1))
        return false;
    // Closing flushes the text to disk before the import opens the file by name.
    plan.close();
    // The chooser answered with the plan, as the pilot would pick it.
    ui::SetOpenFileHandler([&plan](const ui::OpenFileRequest&) { return plan.fileName(); });
    bool ok = true;
    {
        auto manager = CreateLoadManager(AircraftType::kA320, state);
        if (!manager) return false;
        manager->show();
        manager->OnImportOfp();
        ok &= Save(*manager, dir, QStringLiteral("load_manager_a320_ofp.png"));
    }
    // The planner is given no type of its own and gets it through the state, so it is set before
    // the planner is built and the caller's value put back afterwards.
    const AircraftType selected = state.selectedAircraft;
    state.selectedAircraft = AircraftType::kA320;
    {
        FuelPlanner planner(state);
        planner.show();
        planner.OnImportOfp();
        ok &= Save(planner, dir, QStringLiteral("fuel_planner_a320_ofp.png"));
    }
    state.selectedAircraft = selected;
    ui::SetOpenFileHandler({});
    return ok;
}

}  // namespace quorvane::config
