// SPDX-License-Identifier: GPL-3.0-or-later
// "Import OFP…" in the load manager and the fuel planner, end to end: the
// chooser, the sliders or fields it moves, the comparison line, refusals.
#include "QuorvaneConfig/fuel/ui/FuelPlanner.h"
#include "QuorvaneConfig/ofp/OfpImport.h"
#include "QuorvaneConfig/payload/ui/CAircraftLoadManagers.h"
#include "common/ui/CColorField.h"
#include "common/ui/DialogControls.h"
#include "common/ui/FileDialog.h"
#include "common/ui/ValueLabel.h"
#include "tests/support/Accessibility.h"
#include "tests/support/ConfigWindowTest.h"
#include "tests/support/EnvironmentScope.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <map>
#include <vector>

namespace quorvane::test {
namespace {

using config::AircraftType;
using config::WeightUnit;

// Drives the real load manager and fuel planner windows from a click on the import button to the
// widgets that change, with the file chooser and the message boxes replaced by recorders. A test
// names a sample plan, clicks, then reads sliders, fields, labels, the shared window state and the
// recorded messages. The chooser's answer must be set before the click, since the window asks for
// it while handling the click. Refused plans are checked by what stays as it was, accepted ones by
// figures worked out from the A320, A321 and ACJ samples.
const QString kShortfall = QStringLiteral("This aircraft can not take enough fuel for this trip !!");

// Built from the source directory known at compile time, so a sample is found whatever the working
// directory of the test run.
QString Sample(const char* name) {
    return QString::fromUtf8(QUORVANE_SOURCE_DIR) + QStringLiteral("/tests/data/ofp/") + QString::fromUtf8(name);
}

// Answers the file chooser with the next path given (empty: cancelled) and keeps the requests.
class ChooserAnswers {
public:
    ChooserAnswers() {
        ui::SetOpenFileHandler([this](const ui::OpenFileRequest& request) {
            requests.push_back(request);
            return next;
        });
    }
    // The installed handler points into this object, so it has to be replaced before the object
    // goes; a later test's chooser would otherwise call into a destroyed one.
    ~ChooserAnswers() { ui::SetOpenFileHandler({}); }
    QString next;
    std::vector<ui::OpenFileRequest> requests;
};

// Holds what an import needs around it: a HOME of its own and a chooser that answers at once. The
// base class's directory exists before these members, so HOME can point into it. The Downloads
// folder is made here because the chooser starts there only when it exists; without it the start
// folder would be HOME itself.
class OfpImportTest : public ConfigWindowTest {
protected:
    OfpImportTest() : home("HOME", dir / "home") { dir.MakeDir("home/Downloads"); }

    // The simulated mouse click is handled before it returns and the chooser answers without
    // waiting, so callers can check the result on the next line. Clicks by key or screen reader
    // come later and need a wait.
    void Import(QWidget* dialog, const char* sample) {
        chooser.next = Sample(sample);
        QTest::mouseClick(Find<QPushButton>(dialog, "importOfpButton"), Qt::LeftButton);
    }
    // The A320 sample with one piece of text replaced, imported.
    void ImportEdited(QWidget* dialog, const char* from, const char* to) {
        // The edit is made on a copy in the test's directory; the sample itself is opened read
        // only. Text that does not occur in the sample replaces nothing, and the plain plan is
        // then imported, so the piece to replace must match the file exactly. A failed open leaves
        // only this helper, not the test that called it.
        QFile sample(Sample("a320_kgs.xml"));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        const QByteArray edited = sample.readAll().replace(from, to);
        chooser.next = QString::fromStdString(dir.Write("edited.xml", edited.toStdString()));
        QTest::mouseClick(Find<QPushButton>(dialog, "importOfpButton"), Qt::LeftButton);
    }
    static QString Comparison(QWidget* dialog) { return Find<QLabel>(dialog, "ofpComparison")->text(); }
    // Passengers for the two station sliders, whole percent of the hold for the two cargo sliders.
    static int Slider(QWidget* dialog, const char* name) { return Find<QSlider>(dialog, name)->value(); }
    static QString Text(QWidget* dialog, const char* name) { return Find<QLineEdit>(dialog, name)->text(); }

    EnvironmentScope home;
    ChooserAnswers chooser;
};

TEST_F(OfpImportTest, LoadManagerMovesTheSlidersAndComparesTheZfw) {
    const std::string file = WriteAircraft(AircraftType::kA320, 0, "");
    // Read before the window is built, so the comparison at the end covers opening the window as
    // well as importing and moving sliders.
    const std::string before = ReadFile(file);
    config::CA320LoadManager dialog(state);
    dialog.show();
    auto* button = Find<QPushButton>(&dialog, "importOfpButton");
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Import OFP\u2026"));
    EXPECT_EQ(Find<QLabel>(&dialog, "ofpComparison")->accessibleName(), "OFP comparison");
    EXPECT_EQ(Comparison(&dialog), "");

    Import(&dialog, "a320_kgs.xml");
    // An assertion that stops the test, because the lines below index the first request.
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(chooser.requests[0].parent, &dialog);
    EXPECT_EQ(chooser.requests[0].caption, "Import OFP");
    EXPECT_EQ(chooser.requests[0].filter, "Flight plans (*.xml)");
    EXPECT_EQ(chooser.requests[0].startFolder, QString::fromStdString(dir / "home/Downloads"));
    EXPECT_TRUE(messages.messages.empty());

    // 142 passengers as 11 + 131, 2365 kg as 30 % of each hold; every figure follows.
    EXPECT_EQ(Slider(&dialog, "firstStationSlider"), 11);
    EXPECT_EQ(Slider(&dialog, "secondStationSlider"), 131);
    EXPECT_EQ(Slider(&dialog, "forwardCargoSlider"), 30);
    EXPECT_EQ(Slider(&dialog, "aftCargoSlider"), 30);
    EXPECT_EQ(Text(&dialog, "secondPaxField"), "131");
    EXPECT_EQ(Find<QProgressBar>(&dialog, "aftCargoBar")->value(), 30);
    // The holds take 3402 and 4536 kg, and 30 % of them is 1020.6 and 1360.8. Whole kilograms of
    // each give 1020 + 1360 = 2380, not the plan's 2365, since the sliders move in whole percents.
    EXPECT_EQ(Text(&dialog, "cargoWeightField"), "2380");
    // The 15 kg above the plan's 55426 are the hold rounding: 2380 - 2365.
    EXPECT_EQ(Text(&dialog, "zfwField"), "55441");
    // The shared state follows the import at once, without OK; only the aircraft's file waits for
    // it.
    EXPECT_EQ(state.currentZeroFuelWeightKg, 55441);
    const QString kilograms = QStringLiteral("OFP est. ZFW 55,426 kg \u00b7 ours 55,441 kg \u00b7 difference +15 kg");
    EXPECT_EQ(Comparison(&dialog), kilograms);
    // The label's own accessible name stays the bare title checked before the import; what a
    // screen reader gets is the title with the current line behind it.
    EXPECT_EQ(AccessibleText(Find<QLabel>(&dialog, "ofpComparison"), QAccessible::Name),
              "OFP comparison: " + kilograms);

    // The line follows the unit and every later move.
    QTest::mouseClick(Find<QRadioButton>(&dialog, "imperialRadio"), Qt::LeftButton);
    // The two weights go in with different units: the plan's in kilograms, to be converted, ours
    // as the window already shows it, here in pounds.
    EXPECT_EQ(Comparison(&dialog), ui::FromView(config::ZeroFuelWeightComparison(
                                       55426, Text(&dialog, "zfwField").toLongLong(), WeightUnit::kPounds)));
    QTest::mouseClick(Find<QRadioButton>(&dialog, "metricRadio"), Qt::LeftButton);
    // One more passenger is 75 kg: 55441 + 75 = 55516, and the difference grows from 15 to 90.
    Find<QSlider>(&dialog, "firstStationSlider")->setValue(12);
    EXPECT_EQ(Comparison(&dialog),
              QStringLiteral("OFP est. ZFW 55,426 kg \u00b7 ours 55,516 kg \u00b7 difference +90 kg"));
    EXPECT_EQ(AccessibleText(Find<QLabel>(&dialog, "ofpComparison"), QAccessible::Name),
              "OFP comparison: " + Comparison(&dialog));

    // The import wrote nothing: only OK does.
    EXPECT_EQ(ReadFile(file), before);
}

TEST_F(OfpImportTest, LoadManagerRefusalsChangeNothing) {
    WriteAircraft(AircraftType::kA320, 0, "");
    config::CA320LoadManager dialog(state);
    dialog.show();
    // A good import first, so the sliders and the line hold values that a refused plan could
    // visibly disturb. On a fresh window a reset to the start values would pass unnoticed.
    Import(&dialog, "a320_kgs.xml");
    const QString line = Comparison(&dialog);
    const struct {
        const char* file;
        QString message;
    } cases[] = {
        {"a321_lbs.xml", "This flight plan is for the A321; the aircraft chosen is the A320. Nothing was changed."},
        {"acj_kgs.xml", "This flight plan is for the ACJ; the aircraft chosen is the A320. Nothing was changed."},
        {"missing_zfw.xml", "The flight plan has no field weights/est_zfw."},
        {"not_ofp.xml", "The file is not a flight plan (OFP): its root element is <flightplan>, not <OFP>."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Cleared for each file, so that the count of one and the first message belong to this
        // import alone.
        messages.messages.clear();
        Import(&dialog, c.file);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.message);
        EXPECT_EQ(messages.messages[0].caption, "ERROR");
        EXPECT_EQ(messages.messages[0].icon, ui::MessageIcon::kError);
        EXPECT_EQ(Slider(&dialog, "firstStationSlider"), 11);
        EXPECT_EQ(Slider(&dialog, "secondStationSlider"), 131);
        EXPECT_EQ(Slider(&dialog, "forwardCargoSlider"), 30);
        EXPECT_EQ(Comparison(&dialog), line);
    }
    // A chooser closed without a file: nothing at all.
    messages.messages.clear();
    // An empty path is the chooser's answer for a cancel. The click is made directly because the
    // import helper would set a sample's path again.
    chooser.next.clear();
    QTest::mouseClick(Find<QPushButton>(&dialog, "importOfpButton"), Qt::LeftButton);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(Comparison(&dialog), line);
}

// The screen reader's press and the keyboard's Alt+I import as the mouse does;
// the button stays out of the Tab chain.
TEST_F(OfpImportTest, LoadManagerImportsByScreenReaderAndKeyboardToo) {
    WriteAircraft(AircraftType::kACJ, 0, "");
    config::CACJLoadManager dialog(state);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    chooser.next = Sample("acj_kgs.xml");
    ASSERT_TRUE(
        DoAccessibleAction(Find<QPushButton>(&dialog, "importOfpButton"), QAccessibleActionInterface::pressAction()));
    // A press is a click a moment later, as on screen.
    EXPECT_TRUE(QTest::qWaitFor([this] { return chooser.requests.size() == 1; }, 5000));
    // 22 passengers over 6 + 36 seats are 3.14 and 18.86. The whole parts make 21, and the last
    // passenger goes to the second cabin, whose remainder is larger.
    EXPECT_EQ(Slider(&dialog, "firstStationSlider"), 3);
    EXPECT_EQ(Slider(&dialog, "secondStationSlider"), 19);
    EXPECT_EQ(Slider(&dialog, "aftCargoSlider"), 11);

    // Moved away from 3 so that the same value afterwards can only come from the second import.
    Find<QSlider>(&dialog, "firstStationSlider")->setValue(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return chooser.requests.size() == 2; }, 5000));
    EXPECT_EQ(Slider(&dialog, "firstStationSlider"), 3);
    EXPECT_EQ(Find<QPushButton>(&dialog, "importOfpButton")->focusPolicy() & Qt::TabFocus, 0);
}

TEST_F(OfpImportTest, FuelPlannerFillsTheFlightValidatesAndComparesTheRampFuel) {
    state.selectedAircraft = AircraftType::kA320;
    config::FuelPlanner planner(state);
    planner.show();
    EXPECT_EQ(Find<QPushButton>(&planner, "importOfpButton")->accessibleName(), QStringLiteral("Import OFP\u2026"));
    // Typed in beforehand to show that the import replaces a value already there: the plan's
    // reserve makes it 1120.
    Find<QLineEdit>(&planner, "finalFuelField")->setText("1100");

    Import(&planner, "a320_kgs.xml");
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(chooser.requests[0].filter, "Flight plans (*.xml)");
    const std::map<std::string, QString> filled = {
        {"distanceField", "742"},         {"altitudeField", "35000"},     {"costIndexField", "30"},
        {"zeroFuelWeightField", "55426"}, {"taxiFuelField", "200"},       {"routeReserveField", "5"},
        {"finalFuelField", "1120"},       {"alternateFuelField", "1190"}, {"extraFuelField", "0"}};
    // The route reserve is worked out, not read from the plan: contingency 271 over trip 5420 is 5
    // %. The extra fuel is written as 0, not left empty.
    for (const auto& [name, text] : filled) EXPECT_EQ(Text(&planner, name.c_str()), text) << name;
    // Validate ran: the plan is the one of these inputs.
    EXPECT_EQ(planner.Model().Input().distanceNm, 742);
    // The fields alone would be filled without Validate; the model's input shows that they were
    // also taken up for planning.
    EXPECT_EQ(planner.Model().Input().finalFuelKg, 1120);
    EXPECT_EQ(planner.Model().Input().alternateFuelKg, 1190);
    // Its fuel adds up to its ramp fuel: no notice.
    EXPECT_FALSE(Find<QLabel>(&planner, "ofpNotices")->isVisible());
    const QString fob = Text(&planner, "fobField");
    EXPECT_EQ(fob, QString::number(planner.Model().Plan().blockFuelKg));
    EXPECT_EQ(Comparison(&planner),
              ui::FromView(config::RampFuelComparison(8201, fob.toInt(), WeightUnit::kKilograms)));
    // The line above builds its expected text with the same function the comparison is tested
    // against, so this literal pins the wording and the plan's figure.
    EXPECT_TRUE(Comparison(&planner).startsWith(QStringLiteral("OFP ramp fuel 8,201 kg \u00b7 our block fuel ")));

    // The line follows the unit.
    QTest::mouseClick(Find<QRadioButton>(&planner, "imperialRadio"), Qt::LeftButton);
    // Unlike the zero fuel weight line, this one takes both weights in kilograms whatever the
    // unit, hence the model's block fuel and not the text of the field.
    EXPECT_EQ(Comparison(&planner),
              ui::FromView(config::RampFuelComparison(8201, planner.Model().Plan().blockFuelKg, WeightUnit::kPounds)));
    EXPECT_TRUE(Comparison(&planner).startsWith(QStringLiteral("OFP ramp fuel 18,079 lb")));

    // Imported in pounds, the weights are typed in pounds.
    Import(&planner, "a320_kgs.xml");
    // 55426 kg converted and cut to whole pounds. The unit chosen at the moment of the import
    // decides what is typed.
    EXPECT_EQ(Text(&planner, "zeroFuelWeightField"), "122191");
    EXPECT_EQ(Text(&planner, "taxiFuelField"), "440");
    EXPECT_EQ(AccessibleText(Find<QLabel>(&planner, "ofpComparison"), QAccessible::Name),
              "OFP comparison: " + Comparison(&planner));
}

TEST_F(OfpImportTest, FuelPlannerRefusalsChangeNoFieldAndAShortfallStillCompares) {
    state.selectedAircraft = AircraftType::kA320;
    config::FuelPlanner planner(state);
    planner.show();
    // Inputs and results together, so a refused plan is seen to have neither filled the flight nor
    // started a calculation.
    const char* const names[] = {"distanceField", "altitudeField", "costIndexField", "zeroFuelWeightField",
                                 "taxiFuelField", "tripFuelField", "fobField",       "centerTank"};
    std::map<std::string, QString> before;
    for (const char* name : names) before[name] = Text(&planner, name);
    for (const char* file : {"a321_lbs.xml", "not_xml.xml", "external_entity.xml"}) {
        SCOPED_TRACE(file);
        messages.messages.clear();
        Import(&planner, file);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].caption, "ERROR");
        for (const char* name : names) EXPECT_EQ(Text(&planner, name), before[name]) << name;
        EXPECT_EQ(Comparison(&planner), "");
    }

    // An A321 plan beyond the tanks: the results, the line, then the shortfall box.
    state.selectedAircraft = AircraftType::kA321;
    config::FuelPlanner a321(state);
    a321.show();
    // The plan's final reserve (3300 lb, 1497 kg) puts the block beyond the tanks.
    messages.messages.clear();
    QString lineWhenWarned;
    // Runs while the shortfall message is being raised and keeps the line as it stood then.
    // Reading it after the import could not tell whether the line came before the box or after it.
    messages.onMessage = [&](const ui::MessageRequest&) { lineWhenWarned = Comparison(&a321); };
    Import(&a321, "a321_lbs.xml");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, kShortfall);
    EXPECT_TRUE(lineWhenWarned.startsWith(QStringLiteral("OFP ramp fuel 20,267 kg"))) << lineWhenWarned.toStdString();
    // With more fuel than the tanks take there is no split to show, so the tank holds dashes while
    // the comparison line is still filled.
    EXPECT_EQ(Text(&a321, "leftOuterTank"), "---");
    // Its fuel does not add up to its ramp fuel: the notice says so, readable as a value.
    auto* notices = Find<QLabel>(&a321, "ofpNotices");
    EXPECT_TRUE(notices->isVisible());
    EXPECT_TRUE(notices->text().startsWith(QStringLiteral("The flight plan's fuel components add up to ")));
    EXPECT_EQ(AccessibleText(notices, QAccessible::Name),
              ui::ValueLabelName(QStringLiteral("OFP notices"), notices->text()));
}

TEST_F(OfpImportTest, FuelPlannerRefusesAPlanWhoseCostIndexIsZeroNamingTheField) {
    state.selectedAircraft = AircraftType::kA320;
    config::FuelPlanner planner(state);
    planner.show();
    ImportEdited(&planner, "<costindex>30<", "<costindex>0<");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("The flight plan's general/costindex is 0; the fuel planner needs a cost index from 1."));
    // The plan's distance of 742 is valid, yet the field stays empty: the zero is found before the
    // first field is written. The cost index keeps the planner's starting 50.
    EXPECT_EQ(Text(&planner, "distanceField"), "");
    EXPECT_EQ(Text(&planner, "costIndexField"), "50");
    EXPECT_EQ(Text(&planner, "fobField"), "");
}

// After an import the plan's fuel stands beside ours, readable by a screen reader; "Load the plan's block fuel"
// (mouse, Alt+L, accessibility press) makes the FOB the plan's ramp fuel, split over the tanks, with the limit
// lines following and our computed figures kept.
TEST_F(OfpImportTest, FuelPlannerShowsThePlanColumnAndLoadsThePlansBlockFuel) {
    state.selectedAircraft = AircraftType::kA320;
    config::FuelPlanner planner(state);
    planner.show();
    QApplication::setActiveWindow(&planner);
    // No plan column, nor its button, before a plan.
    auto* group = planner.findChild<QWidget*>(QStringLiteral("planFuelGroup"));
    // Either way of having no column passes, not built yet or built and hidden; the null check
    // must come first.
    EXPECT_TRUE(group == nullptr || !group->isVisible());
    auto* unloaded = planner.findChild<QPushButton*>(QStringLiteral("loadPlanBlockButton"));
    EXPECT_TRUE(unloaded == nullptr || !unloaded->isVisible());

    Import(&planner, "a320_kgs.xml");
    EXPECT_TRUE(messages.messages.empty());
    auto* load = Find<QPushButton>(&planner, "loadPlanBlockButton");
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->isVisible());
    EXPECT_TRUE(load->isEnabled());
    EXPECT_TRUE(Find<QWidget>(&planner, "planFuelGroup")->isVisible());
    struct Row {
        const char* key;
        QString ours, plan, difference;
    };
    // Ours is 5272 + 263 + 1190 + 1120 + 0 + 200 = 8045, the plan's 5420 + 271 + 1190 + 1120 + 0 +
    // 200 = 8201. Differences are ours less the plan's, so the block's -156 is the trip's -148 and
    // the contingency's -8.
    const Row rows[] = {
        {"tripFuel", "5272", "5420", "-148"},   {"contingencyFuel", "263", "271", "-8"},
        {"alternateFuel", "1190", "1190", "0"}, {"finalFuel", "1120", "1120", "0"},
        {"extraFuel", "0", "0", "0"},           {"taxiFuel", "200", "200", "0"},
        {"blockFuel", "8045", "8201", "-156"},
    };
    auto expectRows = [&] {
        for (const Row& r : rows) {
            const std::string key(r.key);  // "tripFuel"
            // Makes the widget names from one key: "tripFuel" gives "planTripFuel", "ourTripFuel"
            // and "tripFuelDifference". The arithmetic holds for a key that begins with a small
            // ASCII letter.
            const std::string capitalised = static_cast<char>(key[0] - 'a' + 'A') + key.substr(1);
            auto* plan = Find<QLineEdit>(&planner, ("plan" + capitalised).c_str());
            ASSERT_NE(plan, nullptr) << key;
            EXPECT_TRUE(plan->isReadOnly());
            EXPECT_EQ(Text(&planner, ("our" + capitalised).c_str()), r.ours) << key;
            EXPECT_EQ(plan->text(), r.plan) << key;
            EXPECT_EQ(Text(&planner, (key + "Difference").c_str()), r.difference) << key;
            EXPECT_EQ(AccessibleText(plan, QAccessible::Value), r.plan) << key;
        }
    };
    expectRows();
    EXPECT_EQ(Find<QLineEdit>(&planner, "planTripFuel")->accessibleName(), "Plan trip fuel");
    EXPECT_EQ(Text(&planner, "fobField"), "8045");
    const QString towComputed = Find<QLabel>(&planner, "towLimitLine")->text();

    // Run after each of the three ways to press the button. FOB and tanks must show the plan's
    // 8201, while the trip fuel and the whole comparison column, our block of 8045 included, stay
    // as computed.
    auto expectLoaded = [&](const char* how) {
        SCOPED_TRACE(how);
        EXPECT_EQ(Text(&planner, "fobField"), "8201");
        EXPECT_EQ(Text(&planner, "leftInnerTank"), "4100 (75.4%)");
        // The odd kilogram of 8201 ends up here; 8201 - 4100 - 1 leaves 4100 for the tanks not
        // read.
        EXPECT_EQ(Text(&planner, "centerTank"), "1 (0.0%)");
        // TOW = 55426 + 8201 - 200.
        EXPECT_TRUE(Find<QLabel>(&planner, "towLimitLine")->text().startsWith("TOW 63,427 kg"));
        EXPECT_EQ(Text(&planner, "tripFuelField"), "5272");
        expectRows();
    };
    QTest::mouseClick(load, Qt::LeftButton);
    expectLoaded("mouse");

    // Validate plans the computed block again.
    QTest::mouseClick(Find<QPushButton>(&planner, "validateButton"), Qt::LeftButton);
    // Back at 8045, so the 8201 awaited next has to come from the key and is not left over from
    // the mouse.
    EXPECT_EQ(Text(&planner, "fobField"), "8045");
    EXPECT_EQ(Find<QLabel>(&planner, "towLimitLine")->text(), towComputed);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Text(&planner, "fobField") == "8201"; }, 5000));
    expectLoaded("keyboard");

    // Puts the computed block back once more; otherwise the wait below would be met at once by the
    // keyboard's result.
    QTest::mouseClick(Find<QPushButton>(&planner, "validateButton"), Qt::LeftButton);
    ASSERT_TRUE(DoAccessibleAction(load, QAccessibleActionInterface::pressAction()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Text(&planner, "fobField") == "8201"; }, 5000));
    expectLoaded("screen reader");
    EXPECT_TRUE(messages.messages.empty());

    // The column follows the unit.
    QTest::mouseClick(Find<QRadioButton>(&planner, "imperialRadio"), Qt::LeftButton);
    EXPECT_EQ(Text(&planner, "planBlockFuel"), "18079");
    EXPECT_EQ(Find<QLabel>(&planner, "planFuelUnit")->text(), "lb");
}

// Passengers of the plan without a seat are named beside the sliders, readable as a value; a plan that fits shows none.
TEST_F(OfpImportTest, LoadManagerNamesPassengersWithoutASeat) {
    WriteAircraft(AircraftType::kA320, 0, "");
    config::CA320LoadManager dialog(state);
    dialog.show();
    // The A320 has 12 + 138 = 150 seats, so 164 passengers leave 14 without one. The plan is still
    // imported, with a notice and not a refusal.
    ImportEdited(&dialog, "<pax_count>142<", "<pax_count>164<");
    auto* notices = Find<QLabel>(&dialog, "ofpNotices");
    ASSERT_NE(notices, nullptr);
    EXPECT_TRUE(notices->isVisible());
    EXPECT_EQ(notices->text(), "14 passengers of the plan have no seat on the A320");
    EXPECT_EQ(AccessibleText(notices, QAccessible::Name),
              "OFP notices: 14 passengers of the plan have no seat on the A320");
    // Importing a plan that fits into the same window shows that the earlier notice is taken away,
    // not merely absent at the start.
    Import(&dialog, "a320_kgs.xml");
    EXPECT_FALSE(notices->isVisible());
}

}  // namespace
}  // namespace quorvane::test
