// SPDX-License-Identifier: GPL-3.0-or-later
// The load manager windows: opening, sliders, units, OK and Cancel, and the
// Load Manager command's notices.
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/payload/ui/CAircraftLoadManagers.h"
#include "QuorvaneConfig/payload/ui/LoadBar.h"
#include "QuorvaneConfig/shell/ui/CConfiguratorDlg.h"
#include "common/ui/CColorField.h"
#include "common/ui/DialogControls.h"
#include "tests/support/Accessibility.h"
#include "tests/support/ConfigWindowTest.h"
#include "tests/support/FaultInjection.h"

#include <sys/stat.h>
#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <filesystem>
#include <map>

namespace quorvane::test {
namespace {

using config::AircraftType;
using config::CConfiguratorDlg;
using config::CLoadManagerBase;
using ui::CColorField;
using ui::MessageIcon;

// Drives the load manager dialogs through real widgets: each test writes aircraft files with
// weights in pounds, opens a dialog, moves sliders or presses keys, then checks the figures, the
// files, the message boxes and the shared `state`. Some tests construct a dialog directly. Others
// use the RunCommand helpers, which open it from the main menu's Load Manager command through the
// aircraft selector. Handlers for modal windows must be registered before the call that opens
// those windows, because that call blocks until they close. Expected weights follow from 75 kg a
// passenger and about 2.2046 lb to the kilogram.
class LoadManagerTest : public ConfigWindowTest {
protected:
    // The texts of every figure of the dialog, by object name.
    static std::map<std::string, QString> Texts(QWidget* dialog) {
        // A widget that is not found adds no entry, so comparing the result with a complete
        // expected map also fails when a control is missing. Bar values are stored as text to fit
        // the same map.
        std::map<std::string, QString> texts;
        for (const char* name : {"firstPaxField", "secondPaxField", "forwardPercentField", "aftPercentField",
                                 "firstWeightField", "secondWeightField", "forwardWeightField", "aftWeightField",
                                 "paxWeightField", "cargoWeightField", "zfwField"})
            if (auto* field = Find<QLineEdit>(dialog, name)) texts[name] = field->text();
        // The empty weight is a label and not a line edit, so the loop above could not find it.
        if (auto* label = Find<QLabel>(dialog, "aircraftWeightField")) texts["aircraftWeightField"] = label->text();
        for (const char* name : {"firstStationBar", "secondStationBar", "forwardCargoBar", "aftCargoBar"})
            if (auto* bar = Find<QProgressBar>(dialog, name)) texts[name] = QString::number(bar->value());
        return texts;
    }

    // A full A320 without an empty weight key: 42411 kg empty, 61599 kg ZFW.
    void WriteFullA320() {
        // The loads are in pounds: 1984 is about 900 kg (12 x 75), 22817 about 10350 kg (138 x
        // 75), 7500 about 3402 kg and 10000 about 4536 kg. Together that is 19188 kg, and 42411 +
        // 19188 gives 61599.
        WriteAircraft(AircraftType::kA320, 0,
                      "station_load.4=\"1984,   26.0, 0.0, 0.0, First\"\n"
                      "station_load.5=\"22817,  0.0, 0.0, 0.0, Coach\"\n"
                      "station_load.2=\"7500,   16.0, 0.0, 0.0, Baggage\"\n"
                      "station_load.3=\"10000,   0.0, 0.0, 0.0, Cargo\"\n");
    }

    // Opens the Load Manager command for a type, runs `inDialog` in its dialog, then closes it with OK or Cancel.
    void RunCommand(const char* typeButton, const std::function<void(QWidget*)>& inDialog, bool ok) {
        // Wraps the caller's steps and the final click into one handler for the two-argument
        // overload. Capturing `inDialog` by reference is fine because that overload returns after
        // the dialog has closed, while the argument still exists.
        RunCommand(typeButton, [&inDialog, ok](QWidget* dialog) {
            inDialog(dialog);
            QTest::mouseClick(Find<QPushButton>(dialog, ok ? "okButton" : "cancelButton"), Qt::LeftButton);
        });
    }
    // The same where OK fails to save: the dialog stays open after the box, and is cancelled.
    void RunRefusedCommand(const char* typeButton, const std::function<void(QWidget*)>& inDialog) {
        RunCommand(typeButton, [&inDialog](QWidget* dialog) {
            inDialog(dialog);
            QTest::mouseClick(Find<QPushButton>(dialog, "okButton"), Qt::LeftButton);
            // The refused OK must leave the dialog open. The Cancel click that follows is what
            // ends its modal loop and lets OnLoadManager return.
            EXPECT_TRUE(dialog->isVisible());
            QTest::mouseClick(Find<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
        });
    }
    // Runs the whole command: the selector opens first and the load manager second, and the
    // handlers are registered in that order. `closeDialog` has to close the load manager itself,
    // otherwise the modal loop keeps running and OnLoadManager does not return.
    void RunCommand(const char* typeButton, const std::function<void(QWidget*)>& closeDialog) {
        CConfiguratorDlg menu(state);
        modals.Expect("quorvane::config::CAircraftSelector", [typeButton](QWidget* dialog) {
            QTest::mouseClick(Find<QAbstractButton>(dialog, typeButton), Qt::LeftButton);
            dialog->close();
        });
        modals.Expect("quorvane::config::CLoadManagerBase", closeDialog);
        menu.OnLoadManager();
        // Both expected windows must have appeared; without this check, a command that opened
        // nothing would skip the checks inside the handlers unnoticed.
        EXPECT_TRUE(modals.Done());
        // The type picked for this command must not remain as the selected aircraft in the shared
        // state.
        EXPECT_EQ(state.selectedAircraft, AircraftType::kNone);
    }
};

// Runs one set of checks over each catalogue entry, so a type added to the catalogue is covered
// without touching the test. A failed ASSERT ends the whole test, and the types after it are then
// not checked.
TEST_F(LoadManagerTest, OpensWithTheControlsOfItsType) {
    // Labels and seats are the catalogue's, checked there against their values.
    for (const config::AircraftCatalogueEntry& aircraft : config::AircraftCatalogue()) {
        const QString title = ui::FromView(aircraft.label) + " Load Manager";
        const int firstSeats = static_cast<int>(aircraft.firstStationSeats);
        const int secondSeats = static_cast<int>(aircraft.secondStationSeats);
        SCOPED_TRACE(title.toStdString());
        WriteAircraft(aircraft.type, 0, "empty_weight=90000\n");
        auto dialog = config::CreateLoadManager(aircraft.type, state);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->Installed());
        dialog->show();
        EXPECT_EQ(dialog->windowTitle(), title);
        EXPECT_FALSE(dialog->windowIcon().isNull());

        auto* first = Find<QSlider>(dialog.get(), "firstStationSlider");
        auto* second = Find<QSlider>(dialog.get(), "secondStationSlider");
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->accessibleName(), ui::FromView(aircraft.firstStationLabel));
        EXPECT_EQ(second->accessibleName(), ui::FromView(aircraft.secondStationLabel));
        EXPECT_EQ(first->maximum(), firstSeats);
        EXPECT_EQ(second->maximum(), secondSeats);
        EXPECT_EQ(first->tickPosition(), QSlider::NoTicks);
        // Each bar has the same maximum as its slider, so an equal value fills an equal share of
        // both. Passenger stations count seats, while the holds below count percent.
        EXPECT_EQ(Find<QProgressBar>(dialog.get(), "firstStationBar")->maximum(), firstSeats);
        EXPECT_EQ(Find<QProgressBar>(dialog.get(), "secondStationBar")->maximum(), secondSeats);
        for (const char* name : {"forwardCargoSlider", "aftCargoSlider"})
            EXPECT_EQ(Find<QSlider>(dialog.get(), name)->maximum(), 100);
        for (const char* name : {"forwardCargoBar", "aftCargoBar"})
            EXPECT_EQ(Find<QProgressBar>(dialog.get(), name)->maximum(), 100);
        EXPECT_TRUE(Find<QRadioButton>(dialog.get(), "metricRadio")->isChecked());
        EXPECT_FALSE(Find<QRadioButton>(dialog.get(), "imperialRadio")->isChecked());
        // The default button is the one that Return triggers from elsewhere in the dialog.
        EXPECT_TRUE(Find<QPushButton>(dialog.get(), "okButton")->isDefault());
        EXPECT_FALSE(Find<QLabel>(dialog.get(), "topViewImage")->pixmap().isNull());
        EXPECT_FALSE(Find<QLabel>(dialog.get(), "sideViewImage")->pixmap().isNull());
        EXPECT_FALSE(Find<QLabel>(dialog.get(), "headerImage")->pixmap().isNull());
        // The bars lie over the views.
        EXPECT_EQ(Find<QProgressBar>(dialog.get(), "firstStationBar")->parentWidget()->objectName(), "topViewImage");
        EXPECT_EQ(Find<QProgressBar>(dialog.get(), "aftCargoBar")->parentWidget()->objectName(), "sideViewImage");
    }
}

// The main menu makes a load manager also only to ask whether the type is
// installed: that reads no file and builds no control; the first show does both.
TEST_F(LoadManagerTest, TheInstalledCheckBuildsNothingUntilTheFirstShow) {
    // The full payload makes the later ZFW check meaningful: 61599 can appear only if the first
    // show has read the stations, since the empty weight alone is 42411.
    WriteFullA320();
    // Created after the file is written and before the dialog is constructed, so that reads made
    // by the constructor or by Installed() would be counted.
    ReadCounter counter;
    config::CA320LoadManager dialog(state);
    EXPECT_TRUE(dialog.Installed());
    EXPECT_EQ(dialog.windowTitle(), "A320 Load Manager");
    EXPECT_TRUE(dialog.findChildren<QWidget*>().isEmpty());
    EXPECT_TRUE(counter.reads.empty());

    dialog.show();
    EXPECT_EQ(Find<QLineEdit>(&dialog, "zfwField")->text(), "61599");
    // One read has to serve the empty weight and all four stations.
    EXPECT_EQ(counter.ReadsOf(AircraftFile(AircraftType::kA320)), 1);
    // Counted after the first show; if the second show built the controls again, the number would
    // grow.
    const auto controls = dialog.findChildren<QWidget*>().size();
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.findChildren<QWidget*>().size(), controls) << "built once";
}

TEST_F(LoadManagerTest, EnterConfirmsAndEscapeOrTheCloseBoxCancel) {
    WriteAircraft(AircraftType::kA321, 0, "");
    const std::pair<const char*, int> ways[] = {
        {"enter", QDialog::Accepted}, {"escape", QDialog::Rejected}, {"closeBox", QDialog::Rejected}};
    // Each way gets a new dialog, so the result of one exec() cannot carry over to the next.
    for (const auto& [way, result] : ways) {
        SCOPED_TRACE(way);
        config::CA321LoadManager dialog(state);
        const std::string how = way;
        // Registered before exec(), which blocks until this handler has closed the dialog. The
        // parameter hides the outer `dialog` of the same name, and `how` is captured by copy.
        modals.Expect<config::CA321LoadManager>([how](config::CA321LoadManager& dialog) {
            // Keys go to the focused widget, as they do for a user, and reach the dialog when that
            // widget does not use them. With no focus widget the dialog gets them directly.
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
            if (how == "enter")
                QTest::keyClick(focus, Qt::Key_Return);
            else if (how == "escape")
                QTest::keyClick(focus, Qt::Key_Escape);
            else
                dialog.close();
        });
        EXPECT_EQ(dialog.exec(), result);
    }
}

TEST_F(LoadManagerTest, FieldsCarryTheirColoursAndTheBoldZeroFuelWeight) {
    WriteAircraft(AircraftType::kA318, 0, "");
    config::CA318LoadManager dialog(state);
    dialog.show();
    // Passenger counts, passenger weights, hold percentages and hold weights each have their own
    // background, and the two totals repeat the colour of the weights they add up. The ZFW stands
    // apart in dark blue.
    const struct {
        const char* name;
        QColor background;
    } fields[] = {{"firstPaxField", {255, 255, 128}},
                  {"secondPaxField", {255, 255, 128}},
                  {"firstWeightField", {255, 200, 130}},
                  {"secondWeightField", {255, 200, 130}},
                  {"forwardPercentField", {192, 255, 192}},
                  {"aftPercentField", {192, 255, 192}},
                  {"forwardWeightField", {128, 255, 128}},
                  {"aftWeightField", {128, 255, 128}},
                  {"paxWeightField", {255, 200, 130}},
                  {"cargoWeightField", {128, 255, 128}},
                  {"zfwField", {0, 0, 150}}};
    for (const auto& field : fields) {
        SCOPED_TRACE(field.name);
        auto* colour = Find<CColorField>(&dialog, field.name);
        // These two checks are fatal because the lines below dereference the pointer and the
        // optional.
        ASSERT_NE(colour, nullptr);
        ASSERT_TRUE(colour->BkColour().has_value());
        EXPECT_EQ(*colour->BkColour(), field.background);
        // Checked besides BkColour() because the palette is what the field is painted with; the
        // stored colour alone would not prove that it shows.
        EXPECT_EQ(colour->palette().color(QPalette::Base), field.background);
        EXPECT_TRUE(colour->isReadOnly());
        // The mask picks out the horizontal flag, so any vertical alignment is accepted.
        EXPECT_EQ(colour->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        // The ZFW needs white text on its dark blue background; the other fields have light
        // backgrounds and keep black.
        const QColor text = std::string(field.name) == "zfwField" ? QColor(255, 255, 255) : QColor(0, 0, 0);
        EXPECT_EQ(colour->palette().color(QPalette::Text), text);
    }
    const QFont zfw = Find<QLineEdit>(&dialog, "zfwField")->font();
    EXPECT_EQ(zfw.pointSize(), 9);
    EXPECT_EQ(zfw.weight(), QFont::Bold);
    EXPECT_EQ(zfw.families().value(0), "Tahoma");
    // QFont holds what was requested, while QFontInfo reports the font actually found, so this
    // confirms that the bold survives font matching.
    EXPECT_TRUE(QFontInfo(zfw).bold());
    // White bars in a dark frame (their look is LoadBarTest's).
    for (const char* name : {"firstStationBar", "forwardCargoBar"})
        EXPECT_NE(Find<config::LoadBar>(&dialog, name), nullptr) << name;
}

TEST_F(LoadManagerTest, A320ClampsAnOverfullCabinAtOpeningAndOkWritesTheClampedPayload) {
    // 20 business passengers and a forward hold at 150 percent in the file.
    WriteAircraft(AircraftType::kA320, 0,
                  "empty_weight=93500\n"
                  "station_load.4=\"3306,   26.0, 0.0, 0.0, First\"\n"
                  "station_load.2=\"11250,   16.0, 0.0, 0.0, Baggage\"\n");
    // The 3306 lb in the file are about 1500 kg, or 20 passengers of 75 kg, and 11250 lb is one
    // and a half times 7500. The handler changes nothing, so what OK writes comes from the
    // clamping at opening.
    RunCommand(
        "a320Button",
        [](QWidget* dialog) {
            EXPECT_EQ(Find<QSlider>(dialog, "firstStationSlider")->value(), 12);
            EXPECT_EQ(Find<QLineEdit>(dialog, "firstPaxField")->text(), "12");
            auto* bar = Find<QProgressBar>(dialog, "firstStationBar");
            EXPECT_EQ(bar->value(), bar->maximum());
            EXPECT_EQ(Find<QLineEdit>(dialog, "forwardPercentField")->text(), "100");
        },
        true);
    const std::string file = AircraftFile(AircraftType::kA320);
    // 12 x 75 kg is 900 kg, or 1984.2 lb, written as 1984. The other parts of the entry, the
    // position and the name, are kept.
    EXPECT_EQ(ValueOf(file, "station_load.4"), "\"1984,   26.0, 0.0, 0.0, First\"");
    EXPECT_EQ(ValueOf(file, "station_load.2"), "\"7499,   16.0, 0.0, 0.0, Baggage\"");
}

TEST_F(LoadManagerTest, OkWritesBothFilesOfATwoFileTypeWithQuotedValuesInOrder) {
    const std::string payload =
        "empty_weight=89500\n"
        "station_load.4=\"1322,   26.0, 0.0, 0.0, First\"\n"
        "station_load.5=1000\n";
    // Both files start with the same payload. The last argument of WriteAircraft picks the file, 0
    // for the first and 1 for the second, and one OK must update both.
    const std::string cfm = WriteAircraft(AircraftType::kA319, 0, payload);
    const std::string iae = WriteAircraft(AircraftType::kA319, 1, payload);
    RunCommand(
        "a319Button", [](QWidget*) {}, true);
    for (const std::string& file : {cfm, iae}) {
        SCOPED_TRACE(file);
        const std::string text = ReadFile(file);
        // 1322 lb reads as 8 passengers; 8 x 75 kg is 600 kg, or 1322.8 lb, and 1322 is expected
        // back, so the fraction is dropped and not rounded up.
        EXPECT_EQ(ValueOf(file, "station_load.4"), "\"1322,   26.0, 0.0, 0.0, First\"");
        // 1000 lb reads as 6 passengers (6.048 rounded) and is written back as 6 x 75 kg.
        EXPECT_EQ(ValueOf(file, "station_load.5"), "\"992,  0.0, 0.0, 0.0, Coach\"");
        EXPECT_EQ(ValueOf(file, "station_load.2"), "\"0,   16.0, 0.0, 0.0, Baggage\"");
        EXPECT_EQ(ValueOf(file, "station_load.3"), "\"0,   0.0, 0.0, 0.0, Cargo\"");
        // The new keys are added at the end of the section, 2 before 3; the other sections stay.
        EXPECT_LT(text.find("station_load.2"), text.find("station_load.3"));
        EXPECT_LT(text.find("station_load.3"), text.find("[FLAPS]"));
        EXPECT_NE(text.find("atc_type=TEST"), std::string::npos);
    }
    // Two files are saved but one box is expected, and the notice of a successful save carries the
    // caption WARNING.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].caption, "WARNING");
}

TEST_F(LoadManagerTest, CancelWritesNothingButKeepsTheCurrentZeroFuelWeight) {
    const std::string file = WriteAircraft(AircraftType::kA318, 0, "empty_weight=86650\n");
    const std::string before = ReadFile(file);
    // Filled inside the handler and checked later, because the dialog is gone once RunCommand
    // returns.
    QString shownZfw;
    RunCommand(
        "a318Button",
        [&shownZfw](QWidget* dialog) {
            auto* slider = Find<QSlider>(dialog, "secondStationSlider");
            // The slider needs the focus for the arrow keys; each Right adds one passenger.
            slider->setFocus();
            for (int i = 0; i < 3; ++i) QTest::keyClick(slider, Qt::Key_Right);
            EXPECT_EQ(Find<QLineEdit>(dialog, "secondPaxField")->text(), "3");
            shownZfw = Find<QLineEdit>(dialog, "zfwField")->text();
        },
        false);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_TRUE(messages.messages.empty());
    // 39304 kg empty and three passengers.
    EXPECT_EQ(shownZfw, "39529");
    // 86650 lb is 39304 kg, and 3 x 75 kg adds 225. Cancel keeps this current figure, while the
    // saved one, index 0 for the A318, stays at zero because OK was not pressed.
    EXPECT_EQ(state.currentZeroFuelWeightKg, 39529);
    EXPECT_EQ(state.savedZeroFuelWeightKg[0], 0);
}

TEST_F(LoadManagerTest, EverySliderChangeRefreshesTheFigures) {
    WriteAircraft(AircraftType::kA318, 0, "empty_weight=86650\n");
    config::CA318LoadManager dialog(state);
    dialog.show();
    EXPECT_EQ(state.currentZeroFuelWeightKg, 39304) << "refreshed once at opening";
    Find<QSlider>(&dialog, "firstStationSlider")->setValue(8);
    Find<QSlider>(&dialog, "secondStationSlider")->setValue(99);
    Find<QSlider>(&dialog, "forwardCargoSlider")->setValue(50);
    auto* aft = Find<QSlider>(&dialog, "aftCargoSlider");
    aft->setFocus();
    // The aft hold is moved by keyboard, unlike the three sliders above: End goes to the maximum
    // of 100 and fifty Left steps come back to 50.
    QTest::keyClick(aft, Qt::Key_End);
    for (int i = 0; i < 50; ++i) QTest::keyClick(aft, Qt::Key_Left);
    const auto texts = Texts(&dialog);
    // 8 x 75 is 600 and 99 x 75 is 7425, together 8025; the holds give 807 + 1065 = 1872. With
    // 39304 empty, the ZFW is 39304 + 8025 + 1872 = 49201.
    const std::map<std::string, QString> expected = {
        {"firstPaxField", "8"},       {"secondPaxField", "99"},         {"forwardPercentField", "50"},
        {"aftPercentField", "50"},    {"firstWeightField", "600"},      {"secondWeightField", "7425"},
        {"paxWeightField", "8025"},   {"forwardWeightField", "807"},    {"aftWeightField", "1065"},
        {"cargoWeightField", "1872"}, {"aircraftWeightField", "39304"}, {"zfwField", "49201"},
        {"firstStationBar", "8"},     {"secondStationBar", "99"},       {"forwardCargoBar", "50"},
        {"aftCargoBar", "50"}};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(state.currentZeroFuelWeightKg, 49201);
}

TEST_F(LoadManagerTest, SwitchingUnitsChangesOnlyTheWeights) {
    // The default empty weight without the key: 42411 kg.
    WriteFullA320();
    config::CA320LoadManager dialog(state);
    dialog.show();
    const auto kilograms = Texts(&dialog);
    const std::map<std::string, QString> expectedKg = {
        {"firstPaxField", "12"},      {"secondPaxField", "138"},        {"forwardPercentField", "100"},
        {"aftPercentField", "100"},   {"firstWeightField", "900"},      {"secondWeightField", "10350"},
        {"paxWeightField", "11250"},  {"forwardWeightField", "3402"},   {"aftWeightField", "4536"},
        {"cargoWeightField", "7938"}, {"aircraftWeightField", "42411"}, {"zfwField", "61599"},
        {"firstStationBar", "12"},    {"secondStationBar", "138"},      {"forwardCargoBar", "100"},
        {"aftCargoBar", "100"}};
    EXPECT_EQ(kilograms, expectedKg);
    EXPECT_EQ(state.currentZeroFuelWeightKg, 61599);

    QTest::mouseClick(Find<QRadioButton>(&dialog, "imperialRadio"), Qt::LeftButton);
    // Starts from the kilogram figures and replaces the eight weights, so passenger counts,
    // percentages and bar values are required to stay the same.
    auto pounds = expectedKg;
    pounds["firstWeightField"] = "1984";
    pounds["secondWeightField"] = "22817";
    pounds["paxWeightField"] = "24801";
    pounds["forwardWeightField"] = "7500";
    pounds["aftWeightField"] = "10000";
    pounds["cargoWeightField"] = "17500";
    pounds["aircraftWeightField"] = "93498";
    // The parts shown add up to 93498 + 24801 + 17500 = 135799, one more than the expected total,
    // so the ZFW cannot be a sum of the displayed pound figures.
    pounds["zfwField"] = "135798";
    EXPECT_EQ(Texts(&dialog), pounds);
    // The state stays in kilograms while pounds are shown. 135798 lb is 61598 kg, one below the
    // 61599 held before the switch.
    EXPECT_EQ(state.currentZeroFuelWeightKg, 61598);
    EXPECT_FALSE(Find<QRadioButton>(&dialog, "metricRadio")->isChecked());

    QTest::mouseClick(Find<QRadioButton>(&dialog, "metricRadio"), Qt::LeftButton);
    // Going back must restore the exact starting figures, so the one-kilogram difference does not
    // build up with repeated switching.
    EXPECT_EQ(Texts(&dialog), expectedKg);
    EXPECT_EQ(state.currentZeroFuelWeightKg, 61599);
}

// A screen reader reads every figure with its name and switches the unit
// through the radios' toggle action, as a click does.
TEST_F(LoadManagerTest, ScreenReaderReadsEveryFigureAndSwitchesTheUnit) {
    WriteFullA320();
    config::CA320LoadManager dialog(state);
    dialog.show();
    const std::map<std::string, QString> names = {{"firstPaxField", "Business Class Pax"},
                                                  {"secondPaxField", "Economy Class Pax"},
                                                  {"forwardPercentField", "Forward Cargo %"},
                                                  {"aftPercentField", "Aft Cargo %"},
                                                  {"firstWeightField", "Business Class Weight"},
                                                  {"secondWeightField", "Economy Class Weight"},
                                                  {"paxWeightField", "Pax Weight"},
                                                  {"forwardWeightField", "Forward Cargo Weight"},
                                                  {"aftWeightField", "Aft Cargo Weight"},
                                                  {"cargoWeightField", "Cargo Weight"},
                                                  {"aircraftWeightField", "Aircraft Weight"},
                                                  {"zfwField", "ZFW"}};
    // Every figure as the screen reader hears it must be the one shown: a
    // field's as its value, the Aircraft Weight label's in its name, with the unit.
    auto expectReadable = [&](const char* when, const QString& unit) {
        SCOPED_TRACE(when);
        // Read anew on each call, so the accessible texts are compared with what the dialog shows
        // at that moment and not with fixed numbers.
        const auto shown = Texts(&dialog);
        for (const auto& [name, accessibleName] : names) {
            auto* field = Find<QWidget>(&dialog, name.c_str());
            // Without this check, an empty field and an empty accessible value would match and
            // pass.
            EXPECT_FALSE(shown.at(name).isEmpty()) << name;
            // For the label the figure is expected in the accessible name, such as "Aircraft
            // Weight: 42411 kg", so there is no separate value to check.
            if (qobject_cast<QLabel*>(field) != nullptr) {
                EXPECT_EQ(AccessibleText(field, QAccessible::Name), accessibleName + ": " + shown.at(name) + " " + unit)
                    << name;
                continue;
            }
            EXPECT_EQ(AccessibleText(field, QAccessible::Name), accessibleName) << name;
            EXPECT_EQ(AccessibleText(field, QAccessible::Value), shown.at(name)) << name;
        }
    };
    expectReadable("at opening", "kg");
    // Taken with the cabin full, for comparison after the unit has been switched there and back.
    const auto kilograms = Texts(&dialog);

    Find<QSlider>(&dialog, "firstStationSlider")->setValue(3);
    expectReadable("after a slider move", "kg");
    EXPECT_EQ(AccessibleText(Find<QWidget>(&dialog, "firstPaxField"), QAccessible::Value), "3");
    // Puts the full cabin back; the totals expected below, 135798 lb and 61599 kg, depend on 12
    // business passengers.
    Find<QSlider>(&dialog, "firstStationSlider")->setValue(12);

    const QString toggle = QAccessibleActionInterface::toggleAction();
    ASSERT_TRUE(DoAccessibleAction(Find<QRadioButton>(&dialog, "imperialRadio"), toggle));
    EXPECT_TRUE(Find<QRadioButton>(&dialog, "imperialRadio")->isChecked());
    EXPECT_EQ(Texts(&dialog)["zfwField"], "135798");
    EXPECT_EQ(Texts(&dialog)["aircraftWeightField"], "93498");
    EXPECT_EQ(state.currentZeroFuelWeightKg, 61598);
    expectReadable("in pounds", "lb");

    ASSERT_TRUE(DoAccessibleAction(Find<QRadioButton>(&dialog, "metricRadio"), toggle));
    EXPECT_EQ(Texts(&dialog), kilograms);
    EXPECT_EQ(state.currentZeroFuelWeightKg, 61599);
    expectReadable("back in kilograms", "kg");
}

// Tab follows the window from top to bottom and left to right: the four
// sliders, the unit (its checked radio), OK, Cancel, and round again.
TEST_F(LoadManagerTest, TabFollowsTheWindowAndEntersTheUnitAtItsCheckedRadio) {
    WriteAircraft(AircraftType::kA320, 0, "empty_weight=90000\n");
    // Run with either radio checked, because Tab enters the pair at the checked one and the
    // expected stop differs.
    for (const bool pounds : {false, true}) {
        SCOPED_TRACE(pounds ? "pounds" : "kilograms");
        config::CA320LoadManager dialog(state);
        dialog.show();
        // Keyboard focus belongs to the active window, so the dialog is made active before the
        // focus is set and Tab is pressed.
        QApplication::setActiveWindow(&dialog);
        if (pounds) QTest::mouseClick(Find<QRadioButton>(&dialog, "imperialRadio"), Qt::LeftButton);
        // The walk starts here, so the expected list begins with the next control and ends with
        // this slider, which proves that the order wraps round.
        Find<QSlider>(&dialog, "firstStationSlider")->setFocus();
        const std::vector<std::string> expected = {"secondStationSlider",
                                                   "forwardCargoSlider",
                                                   "aftCargoSlider",
                                                   pounds ? "imperialRadio" : "metricRadio",
                                                   "okButton",
                                                   "cancelButton",
                                                   "firstStationSlider"};
        EXPECT_EQ(TabWalk(static_cast<int>(expected.size())), expected);
    }
}

TEST_F(LoadManagerTest, OnlyTheIaeFilePresentOpensEmptyAndWritesThatFileAlone) {
    // Index 1 is the second file, and the first is left out. Its values, an empty weight of 1 and
    // a load of 5000, would show up in the figures below if the dialog took them from this file.
    const std::string iae = WriteAircraft(AircraftType::kA321, 1, "empty_weight=1\nstation_load.4=5000\n");
    RunCommand(
        "a321Button",
        [](QWidget* dialog) {
            // Every key of the absent first file reads as missing: default empty weight, empty payload.
            EXPECT_EQ(Find<QLabel>(dialog, "aircraftWeightField")->text(), "48217");
            EXPECT_EQ(Find<QLineEdit>(dialog, "firstPaxField")->text(), "0");
        },
        true);
    // OK must not create the file that was absent.
    EXPECT_FALSE(std::filesystem::exists(AircraftFile(AircraftType::kA321, 0)));
    // The 5000 is replaced by zero, because OK writes the payload shown, which opened empty.
    EXPECT_EQ(ValueOf(iae, "station_load.4"), "\"0,   26.0, 0.0, 0.0, First\"");
    // The default empty weight of 48217 with no payload is saved under index 3, the A321.
    EXPECT_EQ(state.savedZeroFuelWeightKg[3], 48217);
}

TEST_F(LoadManagerTest, UnwritableFilesAreReportedInsteadOfTheSuccess) {
    struct Case {
        const char* what;
        bool cfmReadOnly, iaeReadOnly;
    };
    for (const Case& c : {Case{"IAE file read-only", false, true}, Case{"both read-only", true, true}}) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, removed at the end of the pass. The saved weights and the
        // recorded messages are cleared as well, since `state` and `messages` outlive the loop
        // body.
        TempDir local;
        state.simulatorRoot = local.Path() + "/FSX";
        state.savedZeroFuelWeightKg = {};
        messages.messages.clear();
        const std::string cfm = WriteAircraft(AircraftType::kA319, 0, "empty_weight=89500\n");
        const std::string iae = WriteAircraft(AircraftType::kA319, 1, "empty_weight=89500\n");
        // The mode is changed after both files are written, as WriteAircraft needs to write them
        // first.
        if (c.cfmReadOnly) ::chmod(cfm.c_str(), 0444);
        if (c.iaeReadOnly) ::chmod(iae.c_str(), 0444);
        const std::string iaeBefore = ReadFile(iae);

        RunRefusedCommand("a319Button",
                          [](QWidget* dialog) { Find<QSlider>(dialog, "firstStationSlider")->setValue(4); });

        ASSERT_EQ(messages.messages.size(), 1u);
        // One box lists each file that failed on its own line, the first file before the second.
        // The second is read-only in both cases, so its line is added without a condition.
        QString expected = "The new payload could not be saved in the aircraft file (aircraft.cfg):";
        if (c.cfmReadOnly) expected += "\n" + QString::fromStdString(cfm) + " (the file is read-only)";
        expected += "\n" + QString::fromStdString(iae) + " (the file is read-only)";
        EXPECT_EQ(messages.messages[0].text, expected);
        EXPECT_EQ(messages.messages[0].caption, "ERROR");
        EXPECT_EQ(messages.messages[0].icon, MessageIcon::kError);
        EXPECT_EQ(ReadFile(iae), iaeBefore);
        if (!c.cfmReadOnly) {
            // A failure on one file does not hold back the other: the writable first file still
            // gets the new payload. 4 x 75 kg is 300 kg, or 661.4 lb, written as 661.
            EXPECT_EQ(ValueOf(cfm, "station_load.4"), "\"661,   26.0, 0.0, 0.0, First\"");
        }
        // Not saved, so not confirmed: the fuel planner is not offered this figure.
        EXPECT_EQ(state.savedZeroFuelWeightKg[1], 0);
    }
}

TEST_F(LoadManagerTest, AFolderThatVanishedBeforeOkIsReportedToo) {
    const std::string file = WriteAircraft(AircraftType::kACJ, 0, "empty_weight=89500\n");
    // The folder is removed from inside the open dialog, so opening succeeds and the failure comes
    // at OK.
    RunRefusedCommand("acjButton",
                      [&file](QWidget*) { std::filesystem::remove_all(std::filesystem::path(file).parent_path()); });
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "The new payload could not be saved in the aircraft file (aircraft.cfg):\n" +
                                             QString::fromStdString(file) + " (the folder does not exist)");
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::kError);
    EXPECT_FALSE(std::filesystem::exists(file)) << "no folder or file is created";
}

// The box names the file the user has to fix: aircraft.cfg as it is on disk, not the program's Aircraft.cfg.
TEST_F(LoadManagerTest, TheBoxNamesTheFileAsItIsOnDisk) {
    // WriteAircraft returns the path in the program's spelling; the rename below changes the file
    // name to lower case, and the box must show that name.
    const std::string programSpelling = WriteAircraft(AircraftType::kA318, 0, "empty_weight=89500\n");
    const std::string onDisk = std::filesystem::path(programSpelling).replace_filename("aircraft.cfg").string();
    std::filesystem::rename(programSpelling, onDisk);
    // Fatal, because with a writable file OK would save and close the dialog, and the refusal
    // under test would not happen.
    ASSERT_EQ(::chmod(onDisk.c_str(), 0444), 0);
    RunRefusedCommand("a318Button", [](QWidget* dialog) { Find<QSlider>(dialog, "firstStationSlider")->setValue(4); });
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "The new payload could not be saved in the aircraft file (aircraft.cfg):\n" +
                                             QString::fromStdString(onDisk) + " (the file is read-only)");
}

// A refused save loses nothing: the box, then the dialog as the user left it;
// once the file is writable, OK saves those positions and closes.
TEST_F(LoadManagerTest, RefusedSaveKeepsTheDialogOpenWithThePositionsSet) {
    const std::string file = WriteAircraft(AircraftType::kA320, 0, "empty_weight=93500\n");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    const std::string before = ReadFile(file);
    // The keys are pointers and are ordered as such, not by their text. The order of setting does
    // not matter, because the sliders are independent.
    const std::map<const char*, int> positions{
        {"firstStationSlider", 7}, {"secondStationSlider", 90}, {"forwardCargoSlider", 40}, {"aftCargoSlider", 65}};
    // Uses the two-argument overload directly, since OK is pressed twice here and the second press
    // is what closes the dialog.
    RunCommand("a320Button", [&](QWidget* dialog) {
        for (const auto& [name, value] : positions) Find<QSlider>(dialog, name)->setValue(value);
        // Taken before the first OK, so that the comparison after the refusal covers the fields
        // and bars as well as the slider positions.
        const auto texts = Texts(dialog);
        QTest::mouseClick(Find<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].caption, "ERROR");
        EXPECT_TRUE(dialog->isVisible());
        for (const auto& [name, value] : positions) EXPECT_EQ(Find<QSlider>(dialog, name)->value(), value) << name;
        EXPECT_EQ(Texts(dialog), texts);
        EXPECT_EQ(ReadFile(file), before);

        ::chmod(file.c_str(), 0644);
        // The sliders are not touched again, so what gets saved is what the dialog kept through
        // the refusal.
        QTest::mouseClick(Find<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
    });
    // The first box is the refusal and the second the notice of the successful save.
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].caption, "WARNING");
    // 7 of 12 first and 90 of 138 second at 75 kg, the holds at 40 % and 65 %.
    EXPECT_EQ(ValueOf(file, "station_load.4"), "\"1157,   26.0, 0.0, 0.0, First\"");
    // Index 2 is the A320. The saved weight is set by the second OK, once the file could be
    // written.
    EXPECT_GT(state.savedZeroFuelWeightKg[2], 0);
}

}  // namespace
}  // namespace quorvane::test
