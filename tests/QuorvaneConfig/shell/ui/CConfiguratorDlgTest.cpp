// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu and the aircraft selector, driven through their real windows.
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/fuel/ui/FuelPlanner.h"
#include "QuorvaneConfig/payload/ui/CLoadManagerBase.h"
#include "QuorvaneConfig/shell/ui/CAircraftSelector.h"
#include "QuorvaneConfig/shell/ui/CConfiguratorDlg.h"
#include "common/ui/DialogControls.h"
#include "tests/support/Accessibility.h"
#include "tests/support/ConfigWindowTest.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace quorvane::test {
namespace {

using config::AircraftType;
using config::CAircraftSelector;
using config::CConfiguratorDlg;
using ui::MessageIcon;

// The tests run the menu's commands as a user would and answer the modal windows that they open. A
// command blocks until its window closes, so each test first queues a step with modals.Expect,
// then calls the command, and afterwards checks that the steps were used and which messages
// appeared. Pick builds the usual step for the selector: press some types, then close it in a
// given way. The shared state carries the selected aircraft from the selector to the command,
// which clears it again when it ends, and the saved weight from the load manager to the fuel
// planner.
const QString kNotInstalled = QStringLiteral("Sorry, this aircraft is not installed on your system");

// Steps for the selector.
ModalDialogDriver::Step Pick(std::initializer_list<const char*> buttons, const char* closeWith = "closeButton") {
    // Copied into strings because the step runs later, when the array behind the initializer list
    // no longer exists. The returned function owns its copies.
    std::vector<std::string> names(buttons.begin(), buttons.end());
    std::string close = closeWith;
    return [names, close](QWidget* dialog) {
        // The types are pressed in the order given, before the window is closed. With an empty
        // list the selector is closed with nothing chosen.
        for (const std::string& name : names)
            if (auto* button = Find<QAbstractButton>(dialog, name.c_str())) QTest::mouseClick(button, Qt::LeftButton);
        // Three words stand for ways of closing without a button. Any other text is taken as the
        // object name of the button to click, so no button used here may bear one of these names.
        if (close == "escape") {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else if (close == "enter") {
            QTest::keyClick(dialog, Qt::Key_Return);
        } else if (close == "closeBox") {
            dialog->close();
        } else if (auto* button = Find<QAbstractButton>(dialog, close.c_str())) {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    };
}

using MainMenuTest = ConfigWindowTest;

TEST_F(MainMenuTest, ShowsFourCommandsAboveExit) {
    CConfiguratorDlg menu(state);
    menu.show();
    EXPECT_EQ(menu.windowTitle(), "FSX Quorvane Config");
    EXPECT_FALSE(menu.windowIcon().isNull());

    // Listed from top to bottom, as the loop compares each button's position with the one before
    // it.
    const struct {
        const char* name;
        const char* accessible;
        int id;
    } commands[] = {{"configurationButton", "Configuration", 1000},
                    {"loadManagerButton", "Load Manager", 1001},
                    {"fuelPlannerButton", "Fuel Planner", 1002},
                    {"keyConfigButton", "Key Config", 1003},
                    {"exitButton", "Exit", 2}};
    // Starts below zero so that a first button at the very top still passes.
    int lastY = -1;
    for (const auto& command : commands) {
        auto* button = Find<QPushButton>(&menu, command.name);
        if (!button) continue;
        EXPECT_EQ(button->accessibleName(), command.accessible);
        EXPECT_EQ(button->property("controlId").toInt(), command.id);
        EXPECT_GT(button->y(), lastY) << command.name << " is not below the one before";
        lastY = button->y();
        // Exit is the one with a caption instead of a picture, so the icon checks leave it out.
        if (command.id != 2) {
            EXPECT_FALSE(button->icon().isNull()) << command.name;
            EXPECT_EQ(button->iconSize(), QSize(450, 69));
        }
    }
    EXPECT_EQ(Find<QPushButton>(&menu, "exitButton")->text(), "Exit");
}

TEST_F(MainMenuTest, ExitEscapeAndCloseBoxEndTheMenu) {
    for (const char* way : {"exit", "escape", "closeBox"}) {
        SCOPED_TRACE(way);
        CConfiguratorDlg menu(state);
        // A std::string, so that the comparisons in the step compare the text and not the
        // addresses of literals.
        const std::string how = way;
        // Must be queued before exec, which does not return until this step has closed the menu.
        modals.Expect<CConfiguratorDlg>([how](CConfiguratorDlg& menu) {
            if (how == "exit")
                QTest::mouseClick(menu.findChild<QPushButton*>("exitButton"), Qt::LeftButton);
            else if (how == "escape")
                QTest::keyClick(&menu, Qt::Key_Escape);
            else
                menu.close();
        });
        // None of the three ways may count as accepting the dialog.
        EXPECT_EQ(menu.exec(), QDialog::Rejected);
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(MainMenuTest, SelectorLooksLikeAStackOfTypes) {
    CAircraftSelector selector(state);
    selector.show();
    EXPECT_EQ(selector.windowTitle(), "Aircraft Selector");
    const char* names[] = {"a318Button", "a319Button", "a320Button", "a321Button", "acjButton"};
    // The loop uses one index for the names and the catalogue, so the two must have the same
    // length and the same order. A type added to the catalogue stops the test here.
    ASSERT_EQ(std::size(names), config::AircraftCatalogue().size());
    int lastY = -1;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // Labels and button ids are the catalogue's, checked there against their values.
        const config::AircraftCatalogueEntry& aircraft = config::AircraftCatalogue()[i];
        auto* button = Find<QPushButton>(&selector, names[i]);
        if (!button) continue;
        EXPECT_EQ(button->accessibleName(), ui::FromView(aircraft.label));
        EXPECT_EQ(button->property("controlId").toInt(), aircraft.selectorButtonId);
        EXPECT_TRUE(button->isCheckable());
        // The state has no aircraft yet, so the selector has none to show as chosen.
        EXPECT_FALSE(button->isChecked()) << "no type is pressed at first";
        EXPECT_EQ(button->iconSize(), QSize(200, 65));
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_GT(button->y(), lastY);
        lastY = button->y();
    }
    auto* close = Find<QPushButton>(&selector, "closeButton");
    ASSERT_NE(close, nullptr);
    // The button that closes the window carries the instruction as its caption, and sits below the
    // last type.
    EXPECT_EQ(close->text(), "Select an aircraft...");
    EXPECT_GT(close->y(), lastY);
}

TEST_F(MainMenuTest, SelectorReopensUntilATypeIsClicked) {
    CConfiguratorDlg menu(state);
    // Button 2, Escape, Enter and the close box without a type: the selector comes back each time.
    modals.Expect("quorvane::config::CAircraftSelector", Pick({}));
    modals.Expect("quorvane::config::CAircraftSelector", Pick({}, "escape"));
    modals.Expect("quorvane::config::CAircraftSelector", Pick({}, "enter"));
    modals.Expect("quorvane::config::CAircraftSelector", Pick({}, "closeBox"));
    modals.Expect("quorvane::config::CAircraftSelector", [this](QWidget* dialog) {
        auto* a319 = Find<QAbstractButton>(dialog, "a319Button");
        auto* a321 = Find<QAbstractButton>(dialog, "a321Button");
        if (!a319 || !a321) return;
        QTest::mouseClick(a319, Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible()) << "a click does not close the selector";
        // The second click must release the first type, so that exactly one stays chosen.
        QTest::mouseClick(a321, Qt::LeftButton);
        EXPECT_FALSE(a319->isChecked());
        EXPECT_TRUE(a321->isChecked());
        // The state already has the type while the selector is still open: the click sets it, not
        // the closing.
        EXPECT_EQ(state.selectedAircraft, AircraftType::kA321);
        dialog->close();
    });
    menu.OnLoadManager();
    // Steps left over would mean that the selector gave up before a type was chosen.
    EXPECT_TRUE(modals.Done());
    // Nothing installed: the message, and the selection is gone again.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, kNotInstalled);
    EXPECT_EQ(messages.messages[0].caption, "ERROR");
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::kExclamation);
    // The message belongs to the menu, as the selector has already closed when it appears.
    EXPECT_EQ(messages.messages[0].parent, &menu);
    EXPECT_EQ(state.selectedAircraft, AircraftType::kNone);
}

// A screen reader checks a type with the toggle action and closes the
// selector with the press action: the type is chosen, as with clicks.
TEST_F(MainMenuTest, ScreenReaderChoosesATypeAndClosesTheSelector) {
    const std::pair<const char*, AircraftType> cases[] = {{"a318Button", AircraftType::kA318},
                                                          {"a319Button", AircraftType::kA319},
                                                          {"a320Button", AircraftType::kA320},
                                                          {"a321Button", AircraftType::kA321},
                                                          {"acjButton", AircraftType::kACJ}};
    for (const auto& [name, type] : cases) {
        SCOPED_TRACE(name);
        // The selector is called directly here, without a menu command to clear the choice
        // afterwards. The type from the case before would otherwise still be set.
        state.selectedAircraft = AircraftType::kNone;
        modals.Expect("quorvane::config::CAircraftSelector", [name](QWidget* dialog) {
            auto* button = Find<QAbstractButton>(dialog, name);
            auto* close = Find<QAbstractButton>(dialog, "closeButton");
            if (!button || !close) return;
            EXPECT_TRUE(DoAccessibleAction(button, QAccessibleActionInterface::toggleAction()));
            EXPECT_TRUE(button->isChecked());
            EXPECT_TRUE(DoAccessibleAction(close, QAccessibleActionInterface::pressAction()));
            // The press is animated, so the selector closes a moment later. The step waits for
            // that before it returns, and fails after 5000 ms.
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 5000));
        });
        // True means that a type was chosen, and the choice stays in the state for the caller to
        // use and clear.
        EXPECT_TRUE(config::ShowAircraftSelector(state, nullptr));
        EXPECT_TRUE(modals.Done());
        EXPECT_EQ(state.selectedAircraft, type);
    }
}

// Tab runs down the windows in the order they show their buttons; the
// selector's types are one group, entered at the type chosen.
TEST_F(MainMenuTest, TabRunsDownTheMenuAndTheSelector) {
    CConfiguratorDlg menu(state);
    menu.show();
    // Keyboard focus moves only within the active window, so each window is activated before its
    // walk.
    QApplication::setActiveWindow(&menu);
    Find<QWidget>(&menu, "configurationButton")->setFocus();
    // The walk starts on Configuration, so that button comes last: the sixth Tab wraps round from
    // Exit to the top.
    const std::vector<std::string> commands = {"loadManagerButton",  "fuelPlannerButton", "keyConfigButton",
                                               "changeFolderButton", "exitButton",        "configurationButton"};
    EXPECT_EQ(TabWalk(6), commands);

    CAircraftSelector selector(state);
    selector.show();
    QApplication::setActiveWindow(&selector);
    Find<QWidget>(&selector, "a318Button")->setFocus();
    // Two stops for six buttons, as the five types share one. With none chosen, Tab comes back to
    // the first.
    EXPECT_EQ(TabWalk(2), (std::vector<std::string>{"closeButton", "a318Button"}));
    QTest::mouseClick(Find<QAbstractButton>(&selector, "a320Button"), Qt::LeftButton);
    // Focus starts outside the group, so the next Tab shows where the group is entered: at the
    // A320 just clicked and no longer at the A318.
    Find<QWidget>(&selector, "closeButton")->setFocus();
    EXPECT_EQ(TabWalk(2), (std::vector<std::string>{"a320Button", "closeButton"}));
}

// Which files make a type installed, for both commands that need a type.
TEST_F(MainMenuTest, InstalledTestDecidesWhetherTheCommandOpens) {
    struct Case {
        const char* what;
        AircraftType type;
        const char* button;
        // These say which files to write: the first or second engine's aircraft file, or just a
        // folder with no file in it.
        bool cfm, iae, emptyFolder;
        bool installed;
    };
    // Either engine's file alone is enough, as the A319 and ACJ cases show with one each. A folder
    // without aircraft.cfg is not.
    const Case cases[] = {
        {"A318 folder without aircraft.cfg", AircraftType::kA318, "a318Button", false, false, true, false},
        {"A319 with only the IAE file", AircraftType::kA319, "a319Button", false, true, false, true},
        {"A321 with nothing", AircraftType::kA321, "a321Button", false, false, false, false},
        {"ACJ file present", AircraftType::kACJ, "acjButton", true, false, false, true},
    };
    for (const Case& c : cases) {
        // Both commands go through the same cases, which makes eight runs and shows that they
        // agree on what is installed.
        for (const bool loadManager : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (loadManager ? " / Load Manager" : " / Fuel Planner"));
            TempDir local;
            // A new simulator folder for each run, so that files written for one cannot make a
            // type installed in the next.
            state.simulatorRoot = local.Path() + "/FSX";
            if (c.cfm) WriteAircraft(c.type, 0, "empty_weight=89500\n");
            if (c.iae) WriteAircraft(c.type, 1, "empty_weight=89500\n");
            if (c.emptyFolder) local.MakeDir("FSX/SimObjects/Airplanes/Halvorn ZKT A318");
            // Needed because the messages are counted below and the list lives for the whole test.
            messages.messages.clear();

            CConfiguratorDlg menu(state);
            modals.Expect("quorvane::config::CAircraftSelector", Pick({c.button}));
            // The second window is expected only for an installed type. Otherwise the command must
            // stop at the message.
            if (c.installed) {
                // The load manager is expected under its base class's name, which serves for the
                // A319 and the ACJ alike.
                modals.Expect(loadManager ? "quorvane::config::CLoadManagerBase" : "quorvane::config::FuelPlanner",
                              [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
            }
            if (loadManager)
                menu.OnLoadManager();
            else
                menu.OnFuelPlanner();
            EXPECT_TRUE(modals.Done());
            if (c.installed) {
                EXPECT_TRUE(messages.messages.empty());
            } else {
                ASSERT_EQ(messages.messages.size(), 1u);
                EXPECT_EQ(messages.messages[0].text, kNotInstalled);
                EXPECT_EQ(messages.messages[0].icon, MessageIcon::kExclamation);
            }
            // The selection is cleared on both paths, after the window closes and after the
            // message, so the next command asks again.
            EXPECT_EQ(state.selectedAircraft, AircraftType::kNone);
        }
    }
}

TEST_F(MainMenuTest, SelectorThatCannotRunEndsTheCommandWithoutAType) {
    WriteAircraft(AircraftType::kA320, 0, "empty_weight=93500\n");
    CConfiguratorDlg menu(state);
    // A selector taken off the screen without being closed by the user.
    modals.Expect("quorvane::config::CAircraftSelector", [](QWidget* dialog) { dialog->hide(); });
    menu.OnLoadManager();
    EXPECT_TRUE(modals.Done());
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(state.selectedAircraft, AircraftType::kNone);

    // A selector that cannot be shown at all.
    int shown = 0;
    // Replaces the function that shows the selector. Returning false reports that it could not
    // run, and the count shows that the command did not try a second time.
    menu.SetSelectorRunner([&shown](config::AppState&, QWidget*) {
        ++shown;
        return false;
    });
    menu.OnFuelPlanner();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(state.selectedAircraft, AircraftType::kNone);
}

TEST_F(MainMenuTest, LoadManagerOkThenFuelPlannerAsksAgainAndCarriesTheWeight) {
    // Station 4 holds 1984 lb, which is about 900 kg or 12 passengers of 75 kg. The load manager
    // reads this load and OK saves it unchanged.
    WriteAircraft(AircraftType::kA320, 0, "empty_weight=93500\nstation_load.4=\"1984,   26.0, 0.0, 0.0, First\"\n");
    CConfiguratorDlg menu(state);
    modals.Expect("quorvane::config::CAircraftSelector", Pick({"a320Button"}));
    modals.Expect("quorvane::config::CLoadManagerBase",
                  [](QWidget* dialog) { QTest::mouseClick(Find<QPushButton>(dialog, "okButton"), Qt::LeftButton); });
    menu.OnLoadManager();
    // The note comes from the menu once the load manager has closed with OK.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].caption, "WARNING");
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::kInformation);
    EXPECT_EQ(messages.messages[0].text,
              "The new payload has been saved in the aircraft file (aircraft.cfg).\n"
              "It will be taken into account next time the aircraft is loaded in FS.");
    // 93500 lb empty (42412 kg with the added half) plus 12 passengers of 75 kg.
    EXPECT_EQ(state.savedZeroFuelWeightKg[2], 43312);
    // The type is forgotten between commands but the saved weight is not, which is why a second
    // selector is queued next.
    EXPECT_EQ(state.selectedAircraft, AircraftType::kNone);

    modals.Expect("quorvane::config::CAircraftSelector", Pick({"a320Button"}));
    modals.Expect("quorvane::config::FuelPlanner", [](QWidget* dialog) {
        // The planner opens with the weight that the load manager saved, found again through the
        // type chosen anew.
        EXPECT_EQ(Find<QLineEdit>(dialog, "zeroFuelWeightField")->text(), "43312");
        static_cast<QDialog*>(dialog)->reject();
    });
    menu.OnFuelPlanner();
    EXPECT_TRUE(modals.Done());
    // The list was not cleared, so the one message is still the load manager's.
    EXPECT_EQ(messages.messages.size(), 1u) << "the fuel planner writes nothing and says nothing";
}

TEST_F(MainMenuTest, ConfigurationShowsTheNoteOnlyAfterOk) {
    CConfiguratorDlg menu(state);
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        // Cleared on each pass, or the note from the OK pass would still be there when Cancel is
        // checked.
        messages.messages.clear();
        modals.Expect("quorvane::config::CAircraftConfig", [ok](QWidget* dialog) {
            // The driver hands over a plain widget. The cast reaches accept and reject, which
            // close the dialog with the result that the menu acts on.
            auto* d = static_cast<QDialog*>(dialog);
            ok ? d->accept() : d->reject();
        });
        menu.OnConfiguration();
        EXPECT_TRUE(modals.Done());
        if (ok) {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text,
                      "NOTE: Any change made in the configuration window will be taken into account\n"
                      "           only next time the aircraft is loaded in Flight Simulator.");
            EXPECT_EQ(messages.messages[0].caption, "WARNING");
            EXPECT_EQ(messages.messages[0].icon, MessageIcon::kInformation);
        } else {
            EXPECT_TRUE(messages.messages.empty());
        }
    }
    // Neither this command nor Key Config asks for an aircraft.
    state.selectedAircraft = AircraftType::kA319;
    modals.Expect("quorvane::config::CKeyConfig", [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    menu.OnKeyConfig();
    EXPECT_TRUE(modals.Done());
    EXPECT_EQ(state.selectedAircraft, AircraftType::kA319);
}

}  // namespace
}  // namespace quorvane::test
